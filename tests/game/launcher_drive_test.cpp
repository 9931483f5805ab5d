// The launcher and start-up, driven through the game program's drive mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <fstream>

#include "tests/support/drive_test.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each test runs the game as a process of its own, sends it JSON commands through Send, and judges
// the replies, the stored preferences and, for broken tables, the log. Start fixes the clock,
// environment and language, so results don't hang on the machine. Time moves by frames or seconds
// that a test asks for, so a wait is an exact number of steps. A test that starts the game twice
// relies on the data folder lasting between the runs, and calls FreshInstall where the second run
// must not see the first.
class LauncherDrive : public test_support::DriveTest {
 protected:
  // The default clock is a fixed morning, so tests about days and time away can work out their
  // second start from it.
  std::unique_ptr<DriveProcess> Start(const std::string& now = "2027-01-05 09:30:00",
                                      std::vector<std::string> env = {}, const std::string& lang = "English") {
    Run run;
    run.now = now;
    run.env = std::move(env);
    run.lang = lang;
    // The qualified name is needed: this class's own Start hides the base one, and a Run is not a
    // valid first argument for it.
    return DriveTest::Start(run);
  }
  // Takes the whole reply of the panels command and compares full names, so the name of one panel
  // inside another's does not match.
  static bool HasPanel(const json& panels, const std::string& name) {
    for (const auto& p : panels["panels"]) if (p["name"] == name) return true;
    return false;
  }
  // A row of the shipped "global" table, read straight from the file.
  static std::string Global(const std::string& key) {
    // Rows stand one to a line, so a text search finds the row without the game's own table
    // reader, which keeps the expected value independent of the code under test.
    std::ifstream in(Content() + "/Table/global.txt");
    std::string line;
    while (std::getline(in, line)) {
      // The quotes are part of the search, so InsertTime does not match a longer key that merely
      // begins with it.
      if (line.find("\"" + key + "\"") == std::string::npos) continue;
      // The searched text is 10 characters long, so this lands on the first character of the
      // value; the row must hold param1 as a quoted text.
      const size_t at = line.find("\"param1\":\"") + 10;
      return line.substr(at, line.find('"', at) - at);
    }
    // No such row gives an empty text; std::stoi then throws in the caller, so the test fails
    // instead of going on with a made-up number.
    return "";
  }
  // Returns the whole reply, not the value, so callers pick "value" themselves.
  static json Pref(DriveProcess& p, const std::string& key) {
    return p.Send({{"cmd", "prefs"}, {"op", "get"}, {"key", key}});
  }
};

TEST_F(LauncherDrive, StartUpTakesFiveFramesAndTheSplashStaysFourAndAHalfSeconds) {
  auto game = Start();
  // One step per frame: the launcher starts in the first frame's updates.
  ASSERT_TRUE(game->Send({{"cmd", "frames"}, {"n", 3}})["ok"]);
  // The step equals the number of frames run, which shows that no step shares a frame with
  // another.
  EXPECT_EQ(game->Send({{"cmd", "startup"}})["step"], 3);
  game->Send({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game->Send({{"cmd", "startup"}})["step"], 5);
  EXPECT_TRUE(HasPanel(game->Send({{"cmd", "panels"}}), "SplashPanel"));
  // The five frames already run count as well: at 60 a second, 5 + 258 frames are about 4.38 s,
  // just short of 4.5 s.
  game->Send({{"cmd", "advance"}, {"seconds", 4.3}});  // 4.4 s since start
  EXPECT_TRUE(HasPanel(game->Send({{"cmd", "panels"}}), "SplashPanel"));
  // Another 18 frames bring it to about 4.68 s, past the 4.5 s the splash stays.
  game->Send({{"cmd", "advance"}, {"seconds", 0.3}});
  EXPECT_FALSE(HasPanel(game->Send({{"cmd", "panels"}}), "SplashPanel"));
  // The start-up cover is gone and the touch effect sits under the top layer.
  EXPECT_FALSE(game->Send({{"cmd", "query"}, {"path", "CanvasRoot/Canvas/StartLoading"}})["exists"]);
  EXPECT_TRUE(game->Send({{"cmd", "query"}, {"path", "CanvasRoot/CanvasTips/clickPtc(Clone)"}})["exists"]);
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

TEST_F(LauncherDrive, EveryScreenIsRegisteredByNameAndOpensByIt) {
  auto game = Start();
  // Longer than the splash's 4.5 s, so the home screen is up before panels are queried and opened.
  game->Send({{"cmd", "advance"}, {"seconds", 5.0}});
  const json panels = game->Send({{"cmd", "panels"}});
  std::vector<std::string> registered = panels["registered"];
  // The names must be among those registered; further ones do not fail the test.
  for (const char* name : {"SplashPanel", "LoadingPanel", "ToastTip", "DiceStartPanel", "LuckyPanel", "GMPanel",
                           "DicePanel", "AddappointPanel", "AddappointAdsPanel", "BookRewardPanel",
                           "BookRewardSuitPanel", "TurnRewardPanel", "RateAwardPanel", "TurnPanel", "WishPanel",
                           "BookPanel", "RoomPanel", "DressPanel"}) {
    EXPECT_NE(std::find(registered.begin(), registered.end(), name), registered.end()) << name;
  }
  // A registered panel that is not open, and a name nobody registered.
  const json closed = game->Send({{"cmd", "query"}, {"panel", "LuckyPanel"}, {"path", "BG"}});
  // The default is true, so a reply that lacks the field fails the check instead of passing for a
  // closed panel.
  EXPECT_FALSE(closed.value("exists", true));
  EXPECT_NE(closed.value("reason", "").find("not open"), std::string::npos) << closed.dump();
  const json unknown = game->Send({{"cmd", "open"}, {"panel", "NoSuchPanel"}});
  EXPECT_FALSE(unknown["ok"]);
  // The error has to repeat the name asked for, so that a mistyped panel in a drive script can be
  // found from the reply.
  EXPECT_NE(unknown.value("error", "").find("NoSuchPanel"), std::string::npos) << unknown.dump();
  const json opened = game->Send({{"cmd", "open"}, {"panel", "LuckyPanel"}});
  EXPECT_TRUE(opened["opened"]) << opened.dump();
  EXPECT_TRUE(HasPanel(game->Send({{"cmd", "panels"}}), "LuckyPanel"));
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

TEST_F(LauncherDrive, TheStartCoverPicksItsChineseOrOtherArtByTheSystemLanguage) {
  struct Case {
    const char* lang;
    bool chinese;
  };
  // Both Chinese settings share one picture; Hungarian stands for a language that is neither
  // Chinese nor English and still gets the "en" art.
  for (const Case& c : {Case{"ChineseTraditional", true}, Case{"ChineseSimplified", true}, Case{"English", false},
                        Case{"Hungarian", false}}) {
    auto game = Start("2027-01-05 09:30:00", {}, c.lang);
    game->Send({{"cmd", "frames"}, {"n", 1}});  // the cover lives until start-up step 4
    const std::string cover = "CanvasRoot/Canvas/StartLoading/";
    // Both pictures are queried, since one check alone would miss a cover that shows both or
    // neither.
    EXPECT_EQ(game->Send({{"cmd", "query"}, {"path", cover + "cn"}})["activeSelf"], c.chinese) << c.lang;
    EXPECT_EQ(game->Send({{"cmd", "query"}, {"path", cover + "en"}})["activeSelf"], !c.chinese) << c.lang;
    game->Send({{"cmd", "quit"}});
    game->Wait();
    // The next language starts as a new install, so nothing stored in this run can decide its
    // cover.
    FreshInstall();
  }
}

TEST_F(LauncherDrive, PicturesHandedOutByTheLoaderAreDrawn) {
  auto game = Start();
  game->Send({{"cmd", "advance"}, {"seconds", 5}});
  ASSERT_TRUE(game->Send({{"cmd", "tap"}, {"panel", "DiceStartPanel"}, {"path", "BG/ToDice"}})["ok"]);
  // Gives the dice window time to open before its button is tapped.
  game->Send({{"cmd", "advance"}, {"seconds", 1.5}});
  ASSERT_TRUE(game->Send({{"cmd", "tap"}, {"panel", "DicePanel"}, {"path", "BG/DiceGO/GOButton"}})["ok"]);
  game->Send({{"cmd", "advance"}, {"seconds", 0.5}});  // the die spins through the loader's frames
  // The picture is not compared with anything; the checks below read the sprite from the query's
  // reply.
  game->Send({{"cmd", "screenshot"}, {"file", (data_ / "die.png").string()}});
  const json die = game->Send({{"cmd", "query"}, {"panel", "DicePanel"}, {"path", "BG/DiceGO/GOButton/dice"}});
  EXPECT_EQ(die["sprite"]["decoded"], true) << die;
  // Part of the name is enough, because which frame of the spin is showing depends on the moment
  // of the query.
  EXPECT_NE(die["sprite"]["name"].get<std::string>().find("骰子转动"), std::string::npos) << die;
  game->Send({{"cmd", "quit"}});
  game->Wait();
}

TEST_F(LauncherDrive, TaskLogInCounterIsZeroOnTheFirstDayAndOneOnTheNext) {
  {
    // The inner block ends this process before the second start; both use the same data folder,
    // which is how the second run knows of the first day.
    auto game = Start("2027-01-05 09:30:00");
    game->Send({{"cmd", "frames"}, {"n", 6}});
    EXPECT_EQ(Pref(*game, "TaskNO6")["value"], 0);
    game->Send({{"cmd", "advance"}, {"seconds", 1}});  // same day: unchanged
    EXPECT_EQ(Pref(*game, "TaskNO6")["value"], 0);
    game->Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);
  }
  // Just 22.5 hours after the first start, so the counter must follow the calendar date and not a
  // full 24 hours.
  auto game = Start("2027-01-06 08:00:00");
  game->Send({{"cmd", "frames"}, {"n", 6}});
  EXPECT_EQ(Pref(*game, "TaskNO6")["value"], 1);
  game->Send({{"cmd", "quit"}});
  game->Wait();
}

TEST_F(LauncherDrive, OfflinePowerOnFocusRegain) {
  // The refill is one power for each whole 600 s, up to 10. With 7 and 3000 s, 7 + 5 = 12 is cut
  // to 10; with 9 and 1200 s, 9 + 2 = 11 is cut to 10; 599 s holds no whole span. A power already
  // above 10 is left alone. For -1300 s the division drops the fraction towards zero, giving -2
  // and so 5 - 2 = 3; rounding down would give 2.
  struct Case {
    int power;
    int away;
    int expected;
  };
  // 3000 s with power 7 -> 10; 599 s changes nothing; 12 stays 12; clock set
  // back 1,300 s lowers a power of at most 9 by the whole ten-minute spans.
  const Case cases[] = {{7, 3000, 10}, {7, 599, 7}, {12, 6000, 12}, {9, 1200, 10}, {5, -1300, 3}};
  for (const auto& c : cases) {
    auto game = Start();
    game->Send({{"cmd", "frames"}, {"n", 6}});
    // Set after start-up, whose own focus gain could otherwise change the value, and before the
    // loss of focus that begins the time away.
    game->Send({{"cmd", "prefs"}, {"op", "set"}, {"key", "Power"}, {"value", c.power}});
    game->Send({{"cmd", "focus"}, {"state", "lost"}});
    // The clock jumps between loss and gain without running frames, so the time away is the case's
    // number exactly.
    game->Send({{"cmd", "clock"}, {"add_seconds", c.away}});
    game->Send({{"cmd", "focus"}, {"state", "gained"}});
    EXPECT_EQ(Pref(*game, "Power")["value"], c.expected) << c.power << " away " << c.away;
    game->Send({{"cmd", "quit"}});
    game->Wait();
    // Quitting stores a leaving time, and the next case must not be refilled from it.
    FreshInstall();
  }
}

// The phone delivers a focus gain when the game starts; so does the desktop,
// without any focus command: the banner comes and time away refills power.
TEST_F(LauncherDrive, StartUpGainsFocusOnceSoTheBannerAndOfflinePowerCome) {
  {
    auto game = Start("2027-01-05 09:30:00");
    game->Send({{"cmd", "frames"}, {"n", 6}});
    // Well below the cap of 10, so the refill at the second start is visible.
    game->Send({{"cmd", "prefs"}, {"op", "set"}, {"key", "Power"}, {"value", 3}});
    // Just past the banner's six seconds, and far too short for a ten-minute span to add power.
    game->Send({{"cmd", "advance"}, {"seconds", 6.1}});
    const json ads = game->Send({{"cmd", "ads"}})["ads"];
    EXPECT_EQ(ads["bannerVisible"], true);
    EXPECT_EQ(game->Send({{"cmd", "focus"}, {"state", "gained"}})["focused"], true);  // already focused
    game->Send({{"cmd", "quit"}});  // loses focus: the leaving time is stored
    EXPECT_EQ(game->Wait(), 0);
  }
  // 7200 s are 12 spans: 3 + 12 = 15, cut to 10.
  auto game = Start("2027-01-05 11:30:00");  // two hours later
  // A single frame must do, as the focus gain belongs to the start itself.
  game->Send({{"cmd", "frames"}, {"n", 1}});
  EXPECT_EQ(Pref(*game, "Power")["value"], 10);
  game->Send({{"cmd", "quit"}});
  game->Wait();
}

TEST_F(LauncherDrive, BannerComesSixSecondsAfterFocusReturnsUnlessFocusGoesFirst) {
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 6}});
  // Start-up's focus gain has begun a banner wait of its own; losing focus first leaves the wait
  // begun by the next gain as the one measured.
  game->Send({{"cmd", "focus"}, {"state", "lost"}});
  game->Send({{"cmd", "focus"}, {"state", "gained"}});
  game->Send({{"cmd", "advance"}, {"seconds", 5}});
  game->Send({{"cmd", "focus"}, {"state", "lost"}});  // within 6 s: cancelled
  // 5 + 2 = 7 s since that gain, so a wait that was not cancelled would have shown the banner by
  // now.
  game->Send({{"cmd", "advance"}, {"seconds", 2}});
  EXPECT_EQ(game->Send({{"cmd", "ads"}})["ads"]["bannerVisible"], false);
  game->Send({{"cmd", "focus"}, {"state", "gained"}});
  // The six seconds count afresh from the new gain; the five spent before do not carry over.
  game->Send({{"cmd", "advance"}, {"seconds", 6.1}});
  const json ads = game->Send({{"cmd", "ads"}})["ads"];
  EXPECT_EQ(ads["bannerVisible"], true);
  EXPECT_EQ(ads["bannerPosition"], "top");
  game->Send({{"cmd", "quit"}});
  game->Wait();
}

TEST_F(LauncherDrive, InterstitialGateOpensAfterInsertTimeAndAPaidVideoRestartsIt) {
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 6}});
  // Read from the shipped table, so the test follows when the interval there is changed.
  const int insertTime = std::stoi(Global("InsertTime"));
  // With the 0.1 s of the six frames above, the timer stands about 0.9 s short of the limit.
  game->Send({{"cmd", "advance"}, {"seconds", insertTime - 1}});
  json s = game->Send({{"cmd", "startup"}});
  EXPECT_FALSE(s["canPlayInsert"]);
  // The margin of 1.2 s leaves room for the first frames of start-up while still proving that the
  // timer ran from the start.
  EXPECT_GT(s["insertTimer"].get<double>(), insertTime - 1.2);
  // Now about 0.2 s past the limit.
  game->Send({{"cmd", "advance"}, {"seconds", 1.1}});
  s = game->Send({{"cmd", "startup"}});
  EXPECT_TRUE(s["canPlayInsert"]);
  // Exactly zero although the limit passed some frames ago: the timer is reset when the gate opens
  // and does not count on while it stays open.
  EXPECT_EQ(s["insertTimer"], 0.0);
  game->Send({{"cmd", "quit"}});
  game->Wait();
}

// A broken configuration stops start-up before anything is shown: exit status
// 2 and one message naming the file, the line and what is wrong.
TEST_F(LauncherDrive, BrokenConfigurationStopsStartUpWithStatusTwoAndSaysWhere) {
  struct Case {
    const char* what;
    const char* file;                                  // below content/Table
    // Gets the whole file as one text, so an edit can break the lines around the rows as well as a
    // row.
    std::function<void(std::string&)> edit;            // applied to the file's text; null: delete the file
    std::vector<std::string> mentions;                 // in the log
  };
  // Returns an edit that keeps its own copies of both texts, since the parameters are gone by the
  // time it runs. If the table no longer holds the text, the assertion records a failure and
  // leaves the edit, but the case still runs on with an unchanged file.
  auto replaceFirst = [](const std::string& from, const std::string& to) {
    return [from, to](std::string& text) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
  };
  const std::vector<Case> cases = {
      {"wrong type", "global.txt", replaceFirst("\"param1\"", "\"param1\":7,\"x\""), {"Table/global.txt:2", "param1"}},
      {"not JSON", "signin.txt", replaceFirst("{", "{oops"), {"Table/signin.txt:2"}},
      {"duplicate key", "total_color.txt", [](std::string& text) {
         const size_t a = text.find('\n') + 1;
         const size_t b = text.find('\n', a) + 1;
         text.insert(b, text.substr(a, b - a));  // the first data line twice
       }, {"Table/total_color.txt:3"}},
      {"missing file", "wishrewards.txt", nullptr, {"Table/wishrewards"}},
      {"missing InsertTime row", "global.txt", replaceFirst("\"InsertTime\"", "\"InsertTimeGone\""), {"InsertTime"}},
      {"number beyond every type", "deploy_book.txt", replaceFirst("\"istype\":1", "\"istype\":1e999"),
       {"Table/deploy_book.txt:4", "istype"}},
      // Rows read only later in a game (the wish cost, the board's suit
      // reward) are checked at start-up too, instead of ending a frame.
      {"missing row read later", "global.txt", replaceFirst("\"wishcostcoin\"", "\"wishcostcoinGone\""),
       {"wishcostcoin"}},
      {"malformed row read later", "global.txt", replaceFirst("\"diceawards\",\"param1\":\"", "\"diceawards\",\"param1\":\"x#"),
       {"Table/global.txt", "diceawards"}},
      // Broken tables that used to start silently.
      {"row without ID", "deploy_dressup.txt", replaceFirst("{\"ID\":1001,", "{"), {"Table/deploy_dressup.txt:3", "ID"}},
      {"negative ID", "sieve_map.txt", replaceFirst("{\"ID\":1,", "{\"ID\":-1,"), {"Table/sieve_map.txt", "no row 1"}},
      {"cell beyond the board", "sieve_map.txt", replaceFirst("{\"ID\":5,", "{\"ID\":50,"), {"Table/sieve_map.txt", "no row 5"}},
      {"empty table", "deploy_dressup.txt", [](std::string& text) { text.clear(); },
       {"Table/deploy_dressup.txt:1", "an empty file"}},
      {"truncated table", "deploy_dressup.txt", [](std::string& text) { text.resize(text.size() / 2); },
       {"Table/deploy_dressup.txt", "\"]\" alone on the last line"}},
      {"missing [ line", "deploy_shopsuit.txt", replaceFirst("[\n", ""), {"Table/deploy_shopsuit.txt:1", "\"[\""}},
      {"missing ] line", "total_color.txt", [](std::string& text) { text.resize(text.rfind('\n')); },
       {"Table/total_color.txt", "\"]\""}},
      {"unknown item", "signin.txt", replaceFirst("{\"ID\":15021,", "{\"ID\":15999,"), {"Table/signin.txt", "15999"}},
      {"unknown colour", "deploy_dressup.txt", replaceFirst("\"colorId\":2}", "\"colorId\":99}"),
       {"Table/deploy_dressup.txt:3", "colorId", "99"}},
  };
  for (const auto& c : cases) {
    // The tables are copied to be edited; everything else is linked.
    const fs::path content = data_ / "content";
    // Clears the previous case's folder, so a start fails for one broken table and not for
    // several.
    fs::remove_all(content);
    fs::create_directories(content);
    for (const auto& entry : fs::directory_iterator(Content())) {
      // A real copy is needed here: writing through a link would change the shipped table.
      if (entry.path().filename() == "Table") {
        fs::copy(entry.path(), content / "Table", fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry.path(), content / entry.path().filename());
      }
    }
    const fs::path file = content / "Table" / c.file;
    if (c.edit) {
      std::ifstream in(file);
      std::stringstream ss;
      ss << in.rdbuf();
      std::string text = ss.str();
      c.edit(text);
      // The unnamed stream closes at the end of the statement, so the text is on disk before the
      // game starts.
      std::ofstream(file, std::ios::trunc) << text;
    } else {
      fs::remove(file);
    }
    auto game = Start("2027-01-05 09:30:00", {"DRESSUP_CONTENT=" + content.string()});
    // The reply is not checked, because the game may stop before both frames have run. No quit is
    // sent either: the game has to end by itself.
    game->Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(game->Wait(), 2) << c.what << ": " << game->log();  // status 2, no crash on the way out
    const std::string log = game->log();
    for (const auto& m : c.mentions) EXPECT_NE(log.find(m), std::string::npos) << c.what << ": " << log;
    EXPECT_NE(log.find("cannot start"), std::string::npos) << c.what;
  }
}

}  // namespace
