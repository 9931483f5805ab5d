// The drive tool itself: preference writes through the game's state, value
// ranges, rows it cannot decode, the clock's range, listings that stay in
// the data folder, frames cut short by a quit, taps on windows that close,
// and the targets a finger reaches.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/drive_test.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class DriveTool : public test_support::DriveTest {
 protected:
  std::unique_ptr<DriveProcess> Start(std::vector<std::string> env = {}) {
    Run run;
    run.env = std::move(env);
    return DriveTest::Start(run);
  }
  static json Set(DriveProcess& p, const std::string& key, const json& value) {
    return p.Send({{"cmd", "prefs"}, {"op", "set"}, {"key", key}, {"value", value}});
  }
  static json Get(DriveProcess& p, const std::string& key) {
    return p.Send({{"cmd", "prefs"}, {"op", "get"}, {"key", key}});
  }
  // The English text of a text ID, straight from the shipped table.
  static std::string EnglishText(int id) {
    std::ifstream in(Content() + "/Table/language_en.txt");
    std::string line;
    const std::string tag = "{\"ID\":" + std::to_string(id) + ",";
    while (std::getline(in, line)) {
      if (line.rfind(tag, 0) != 0) continue;
      const json row = json::parse(line.substr(0, line.find_last_of('}') + 1));
      return row["text"];
    }
    return "";
  }
};

// The game had read its dice power (30, the default) before the drive set it:
// the refill on the next focus regain must start from the value set.
TEST_F(DriveTool, PrefsSetGoesThroughTheGameStateSoCachedValuesFollow) {
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 6}});
  EXPECT_EQ(Set(*game, "Power", 5)["ok"], true);
  game->Send({{"cmd", "focus"}, {"state", "lost"}});
  game->Send({{"cmd", "clock"}, {"add_seconds", 1200}});
  game->Send({{"cmd", "focus"}, {"state", "gained"}});
  EXPECT_EQ(Get(*game, "Power")["value"], 7);
  // The game's own rule for a counter applies to a value set from outside too.
  json capped = Set(*game, "TaskUnclaimedSum", 400);
  EXPECT_EQ(capped["ok"], true);
  EXPECT_EQ(capped["stored"]["value"], 0);
  // A key the game reads as an int is refused as a text.
  json text = Set(*game, "WishGold", "lots");
  EXPECT_EQ(text["ok"], false);
  EXPECT_NE(text["error"].get<std::string>().find("int"), std::string::npos) << text;
  // Keys the game does not cache are stored as they come.
  EXPECT_EQ(Set(*game, "SomeTextKey", "x")["ok"], true);
  EXPECT_EQ(Get(*game, "SomeTextKey")["value"], "x");
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

TEST_F(DriveTool, NumbersOutsideTheKindsRangeAreRefusedNotWrapped) {
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 6}});
  ASSERT_EQ(Set(*game, "WishGold", 120)["ok"], true);
  struct Case {
    json value;
    bool accepted;
  };
  const Case cases[] = {
      {json(3000000000LL), false},  {json(-2147483649LL), false}, {json(18446744073709551615ULL), false},
      {json(1e39), false},          {json(2147483647), true},     {json(-2147483648LL), true},
  };
  for (const Case& c : cases) {
    json reply = Set(*game, "Probe", c.value);
    EXPECT_EQ(reply["ok"], c.accepted) << c.value << ": " << reply;
    if (!c.accepted) {
      EXPECT_NE(reply["error"].get<std::string>().find("range"), std::string::npos) << reply;
    }
  }
  EXPECT_EQ(Set(*game, "WishGold", 3000000000LL)["ok"], false);
  EXPECT_EQ(Get(*game, "WishGold")["value"], 120);  // untouched, never negative gold
  EXPECT_EQ(Get(*game, "Probe")["value"], -2147483648LL);
  game->Send({{"cmd", "quit"}});
  game->Wait();
}

// Rows written by something else (a damaged or foreign store) do not stop
// the listing: each is named.
TEST_F(DriveTool, PrefsKeysNamesARowItCannotDecodeAndGoesOn) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data_ / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('BadInt', 0, 'abc'), ('HugeInt', 0, '99999999999999999999'),"
        " ('OddKind', 7, 'x'), ('WishGold', 0, 42);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 6}});
  json keys = game->Send({{"cmd", "prefs"}, {"op", "keys"}});
  ASSERT_EQ(keys["ok"], true) << keys;
  EXPECT_EQ(keys["keys"]["WishGold"]["value"], 42);
  EXPECT_EQ(keys["unreadable"], (json{"BadInt", "HugeInt", "OddKind"}));
  EXPECT_EQ(keys["keys"]["BadInt"]["kind"], "unreadable");
  EXPECT_EQ(keys["keys"]["BadInt"]["raw"], "abc");
  json one = Get(*game, "OddKind");
  EXPECT_EQ(one["ok"], true);
  EXPECT_EQ(one["kind"], "unreadable");
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

TEST_F(DriveTool, TheClockRefusesTimesOutsideTheYears1970To9999) {
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 1}});
  struct Case {
    json command;
    bool accepted;
  };
  const Case cases[] = {
      {{{"cmd", "clock"}, {"add_seconds", -9223372036854775807LL}}, false},
      {{{"cmd", "clock"}, {"add_seconds", 1e300}}, false},
      {{{"cmd", "clock"}, {"add_seconds", -1800000000.0}}, false},  // before 1970
      {{{"cmd", "clock"}, {"set", "10000-01-01 00:00:00"}}, false},
      {{{"cmd", "clock"}, {"set", "1969-12-31 23:59:59"}}, false},
      {{{"cmd", "clock"}, {"set", "-2147483648-01-01 00:00:00"}}, false},
      {{{"cmd", "clock"}, {"set", "9999-12-31 23:59:00"}}, true},
      {{{"cmd", "clock"}, {"add_seconds", 59}}, true},
      {{{"cmd", "clock"}, {"add_seconds", 1}}, false},  // past 9999-12-31 23:59:59
      {{{"cmd", "clock"}, {"set", "1970-01-01 00:00:00"}}, true},
  };
  std::string now = game->Send({{"cmd", "clock"}})["now"];
  for (const Case& c : cases) {
    json reply = game->Send(c.command);
    EXPECT_EQ(reply["ok"], c.accepted) << c.command << ": " << reply;
    const std::string after = game->Send({{"cmd", "clock"}})["now"];
    if (!c.accepted) {
      EXPECT_EQ(after, now) << c.command << " moved the clock";
    }
    now = after;
  }
  EXPECT_EQ(now, "1970-01-01 00:00:00");
  game->Send({{"cmd", "advance"}, {"seconds", 1}});  // the game runs on at the edge of the range
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

TEST_F(DriveTool, FilesDoesNotFollowSymbolicLinksOutOfTheDataFolder) {
  const fs::path outside = data_.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "not the game's";
  fs::create_directories(data_ / "BodyDir");
  std::ofstream(data_ / "BodyDir/BodySave_1.data") << "x";
  fs::create_directory_symlink(outside, data_ / "out");
  fs::create_directory_symlink(data_ / "BodyDir", data_ / "inside");
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 1}});
  json out = game->Send({{"cmd", "files"}, {"dir", "out"}});
  EXPECT_EQ(out["ok"], false) << out;
  EXPECT_EQ(out.dump().find("secret"), std::string::npos);
  // A link that stays inside is followed; the listing names links as links.
  json inside = game->Send({{"cmd", "files"}, {"dir", "inside"}});
  ASSERT_EQ(inside["ok"], true) << inside;
  ASSERT_EQ(inside["files"].size(), 1u);
  EXPECT_EQ(inside["files"][0]["name"], "BodySave_1.data");
  json top = game->Send({{"cmd", "files"}, {"dir", ""}});
  bool sawLink = false;
  for (const auto& f : top["files"]) {
    if (f["name"] == "out") sawLink = f.value("link", false) && f["folder"] == false;
  }
  EXPECT_TRUE(sawLink) << top;
  game->Send({{"cmd", "quit"}});
  game->Wait();
  fs::remove_all(outside);
}

// A broken table stops start-up in the first frame: the advance that was
// running says how far it got.
TEST_F(DriveTool, AnAdvanceCutShortByAQuitSaysHowManyFramesRan) {
  const fs::path content = data_ / "content";
  fs::copy(Content(), content, fs::copy_options::recursive);
  fs::remove(content / "Table/signin.txt");
  auto game = Start({"DRESSUP_CONTENT=" + content.string()});
  json reply = game->Send({{"cmd", "advance"}, {"seconds", 2}});
  ASSERT_EQ(reply["ok"], true) << reply;
  EXPECT_EQ(reply["requested"], 120);
  EXPECT_EQ(reply["quit"], true);
  EXPECT_GE(reply["frames"].get<int>(), 1);
  EXPECT_LT(reply["frames"].get<int>(), 120);
  EXPECT_EQ(game->Wait(), 2);
}

// The store cannot be opened (a folder in its place): the player is told
// once, the game keeps its values for the run, and the drive mode says the
// write was not saved.
TEST_F(DriveTool, AStoreThatCannotBeOpenedIsToldOnceAndKeptForTheRun) {
  fs::create_directories(data_ / "prefs.sqlite3");
  const std::string notice = EnglishText(10600);
  ASSERT_FALSE(notice.empty());
  auto game = Start();
  game->Send({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(game->Send({{"cmd", "toasts"}})["toasts"], json::array({notice}));
  game->Send({{"cmd", "advance"}, {"seconds", 3}});
  EXPECT_EQ(game->Send({{"cmd", "toasts"}})["toasts"], json::array());  // once
  json set = Set(*game, "WishGold", 55);
  EXPECT_EQ(set["ok"], false);
  EXPECT_NE(set["error"].get<std::string>().find("prefs.sqlite3"), std::string::npos) << set;
  EXPECT_EQ(Get(*game, "WishGold")["value"], 55);  // kept for the run
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
  EXPECT_TRUE(fs::is_directory(data_ / "prefs.sqlite3"));
}

// Saves a kill cut short leave temporaries; the next start removes them and
// no listing shows them.
TEST_F(DriveTool, StaleSaveTemporariesAreGoneAfterStartUp) {
  fs::create_directories(data_ / "BodyDir");
  for (const char* name : {"BodyDir/BodySave_1.data.tmp-aB3xY9", "BodyDir/BodySave_2.data.tmp-000001",
                           "RoomSave_0.data.tmp-QQQQQQ"}) {
    std::ofstream(data_ / name) << "cut short";
  }
  std::ofstream(data_ / "BodyDir/notes.tmp-1") << "not ours";
  auto game = Start();
  game->Send({{"cmd", "frames"}, {"n", 2}});
  json listed = game->Send({{"cmd", "files"}, {"dir", "BodyDir"}});
  ASSERT_EQ(listed["ok"], true) << listed;
  ASSERT_EQ(listed["files"].size(), 1u) << listed;
  EXPECT_EQ(listed["files"][0]["name"], "notes.tmp-1");
  EXPECT_FALSE(fs::exists(data_ / "BodyDir/BodySave_1.data.tmp-aB3xY9"));
  EXPECT_FALSE(fs::exists(data_ / "RoomSave_0.data.tmp-QQQQQQ"));
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

}  // namespace

// A tap whose two frames see an earlier press close the window: the objects
// it pressed are gone when it answers (they were read after being freed).
TEST_F(DriveTool, ATapOnAWindowThatClosesMeanwhileAnswersWithoutItsObjects) {
  auto game = Start();
  Advance(*game, 6);
  ASSERT_EQ(game->Send({{"cmd", "open"}, {"panel", "LuckyPanel"}})["opened"], true);
  Advance(*game, 1);
  ASSERT_EQ(game->Send({{"cmd", "tap"}, {"panel", "LuckyPanel"}, {"path", "BG/Close"}})["ok"], true);
  // The close runs after the 0.2 s press effect: inside the next tap's frames.
  Advance(*game, 0.15);
  const json tap = game->Send({{"cmd", "tap"}, {"panel", "LuckyPanel"}, {"path", "BG/No"}});
  ASSERT_TRUE(tap.is_object()) << game->log();
  EXPECT_EQ(tap["ok"], true) << tap;
  EXPECT_EQ(tap["target"], "<destroyed>") << tap;
  EXPECT_FALSE(Has(*game, "LuckyPanel"));
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}

// Targets are what a finger reaches: the home screen's buttons, and with a
// window over it only the window's; a tap at a target's point presses it.
TEST_F(DriveTool, TargetsAreWhatTheHitTestReachesAndATapAtTheirPointPressesThem) {
  auto game = Start();
  Advance(*game, 6);
  auto targets = [&] {
    const json r = game->Send({{"cmd", "targets"}});
    EXPECT_EQ(r["ok"], true) << r;
    return r["targets"];
  };
  auto inside = [](const json& list, const std::string& panel) {
    for (const json& t : list) {
      if (t["path"].get<std::string>().find("/" + panel + "(Clone)/") == std::string::npos) return false;
    }
    return !list.empty();
  };
  const json home = targets();
  EXPECT_TRUE(inside(home, "DiceStartPanel")) << home;
  EXPECT_NE(home.dump().find("DiceStartPanel(Clone)/BG/Start\""), std::string::npos) << home;

  ASSERT_EQ(game->Send({{"cmd", "open"}, {"panel", "LuckyPanel"}})["opened"], true);
  Advance(*game, 1);
  const json window = targets();
  EXPECT_TRUE(inside(window, "LuckyPanel")) << "the window covers the home screen: " << window;
  const json* close = nullptr;
  for (const json& t : window) {
    if (t["path"].get<std::string>().ends_with("/BG/Close")) close = &t;
  }
  ASSERT_NE(close, nullptr) << window;
  EXPECT_EQ((*close)["kinds"], json::array({"tap"}));
  const json tap = game->Send({{"cmd", "tap"}, {"x", (*close)["x"]}, {"y", (*close)["y"]}});
  EXPECT_EQ(tap["hit"], (*close)["path"]) << tap;
  Advance(*game, 1);
  EXPECT_FALSE(Has(*game, "LuckyPanel")) << "the tap at the point pressed Close";
  EXPECT_EQ(game->Send({{"cmd", "tap"}, {"x", -5}, {"y", 10}})["ok"], false) << "off screen";
  game->Send({{"cmd", "quit"}});
  EXPECT_EQ(game->Wait(), 0);
}
