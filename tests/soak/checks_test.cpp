// The soak's checks on small fixtures: each must report the fault it is
// there for, and stay quiet on what a healthy game does.
#include <gtest/gtest.h>

#include <fstream>

#include "game/state/local_data_manager.h"
#include "tests/support/temp_dir.h"
#include "tools/soak/checks.h"

namespace {

using nlohmann::json;
using soak::Faults;

// Builds the answer that PrefsCheck reads: {"WishGold": 40} becomes an entry under keys with kind
// int and value 40. Whatever is not a string is labelled int. Rows that could not be read travel
// in a list of their own.
json Keys(const json& rows, const json& unreadable = json::array()) {
  json keys = json::object();
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    keys[it.key()] = {{"kind", it.value().is_string() ? "text" : "int"}, {"value", it.value()}};
  }
  return {{"ok", true}, {"keys", keys}, {"unreadable", unreadable}};
}

// Puts one fault on each line, for failure messages and for searches that should not depend on the
// order of the faults.
std::string Joined(const Faults& f) {
  std::string s;
  for (const auto& x : f) s += x + "\n";
  return s;
}

TEST(SoakPrefs, ReportsWhatAPlayerCouldNeverSeeAndNothingElse) {
  // Lists are compared by entry and not by position: going from 3,5 to 5,3,9 loses nothing, while
  // 1001,1003 after 1001,1002,1003 has lost 1002. A key that vanishes counts as losing its
  // entries. Gold may fall but not below zero, whereas TaskUnclaimedSum may even be negative, so
  // -1 there is no fault.
  struct Case {
    const char* name;
    json before, after;
    const char* fault;  // a part of the one fault expected, or null for none
  } const cases[] = {
      {"gold spent to the last coin", {{"WishGold", 40}}, {{"WishGold", 0}}, nullptr},
      {"gold below zero", {{"WishGold", 40}}, {{"WishGold", -10}}, "WishGold is negative: -10"},
      {"wheel tickets below zero", {{"TurnAdsNum", 1}}, {{"TurnAdsNum", -1}}, "TurnAdsNum is negative"},
      {"an owned list grows and reorders", {{"ShopADSSuit", "3,5"}}, {{"ShopADSSuit", "5,3,9"}}, nullptr},
      {"an owned list loses an entry", {{"SigninItem", "1001,1002,1003"}}, {{"SigninItem", "1001,1003"}},
       "owned list SigninItem lost 1002"},
      {"an owned list is gone", {{"UnlockWishItem", "7"}}, json::object(), "owned list UnlockWishItem lost 7"},
      {"an outfit number reused", {{"BodySaveSum", 4}}, {{"BodySaveSum", 3}}, "BodySaveSum went down from 4 to 3"},
      {"a book card's ads forgotten", {{"BookAdsID12", 2}}, {{"BookAdsID12", 1}}, "BookAdsID12 went down"},
      {"a counter that may go down", {{"TaskUnclaimedSum", 3}}, {{"TaskUnclaimedSum", -1}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checker remembers the values it last saw, so each case needs a new one or it would be
    // compared with the case before.
    soak::PrefsCheck check;
    Faults faults;
    check.Check(Keys(c.before), faults);
    // The first answer only sets the baseline; a fault here would mean the starting values are
    // themselves unacceptable.
    ASSERT_TRUE(faults.empty()) << Joined(faults);
    check.Check(Keys(c.after), faults);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << Joined(faults);
    } else {
      // Exactly one fault: gold going from 40 to -10 is reported as negative and not also as a
      // drop. The assertion also guards the index below.
      ASSERT_EQ(faults.size(), 1u) << Joined(faults);
      EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
  }
}

TEST(SoakPrefs, AnUnreadableRowAndAMissingAnswerAreFaults) {
  soak::PrefsCheck check;
  Faults faults;
  check.Check(Keys(json::object(), json::array({{{"key", "WishGold"}, {"kind", "unreadable"}}})), faults);
  // A null pointer becomes a null json, which stands for a reply that never came.
  check.Check(nullptr, faults);
  ASSERT_EQ(faults.size(), 2u) << Joined(faults);
  EXPECT_NE(faults[0].find("cannot be read"), std::string::npos);
  EXPECT_NE(faults[1].find("no answer"), std::string::npos);
}

// The defaults describe a panel that is active and fully opaque, so a test names only what
// differs.
json Panel(const std::string& name, const std::string& cache, bool caching, bool active = true, double alpha = 1) {
  return {{"name", name}, {"cacheType", cache}, {"isCaching", caching}, {"active", active}, {"alpha", alpha}};
}
json Panels(std::initializer_list<json> list) {
  // Starting from an explicit array keeps the field an array even for an empty list, where a
  // default json would be null.
  json panels = json::array();
  for (const json& p : list) panels.push_back(p);
  return {{"ok", true}, {"panels", panels}};
}

TEST(SoakPanels, ACachedPanelPastItsFiveSecondsIsReportedOnce) {
  soak::PanelCheck check;
  Faults faults;
  // The samples run from 10 to 15, so the oldest caching seen here is exactly 5 s.
  for (double t = 10; t <= 15.4; t += 0.5) check.Check(Panels({Panel("TurnPanel", "Cache", true)}), t, faults);
  EXPECT_TRUE(faults.empty()) << "within its 5 s and the slack: " << Joined(faults);
  // The first of these samples finds the panel 5.9 s old, past the limit and its slack. Nine
  // samples follow the same stretch of caching but give one fault, so the check has to remember
  // what it has reported.
  for (double t = 15.9; t <= 20; t += 0.5) check.Check(Panels({Panel("TurnPanel", "Cache", true)}), t, faults);
  ASSERT_EQ(faults.size(), 1u) << Joined(faults);
  EXPECT_NE(faults[0].find("TurnPanel has been caching"), std::string::npos) << faults[0];
}

TEST(SoakPanels, ReopeningStartsTheCacheTimeAgainAndAlwaysPanelsMayWait) {
  soak::PanelCheck check;
  Faults faults;
  // TurnPanel is open again at 4, so the caching seen at 4.5 is a new stretch: at 9 it is 4.5 s
  // old, while counting from 0 would give 9 s and a fault. Help stays cached throughout and is
  // never reported, because its type is Always.
  check.Check(Panels({Panel("TurnPanel", "Cache", true), Panel("Help", "Always", true)}), 0, faults);
  check.Check(Panels({Panel("TurnPanel", "Cache", false), Panel("Help", "Always", true)}), 4, faults);
  check.Check(Panels({Panel("TurnPanel", "Cache", true), Panel("Help", "Always", true)}), 4.5, faults);
  check.Check(Panels({Panel("TurnPanel", "Cache", true), Panel("Help", "Always", true)}), 9, faults);
  // Gone, then back: a new panel.
  check.Check(Panels({Panel("Help", "Always", true)}), 9.5, faults);
  check.Check(Panels({Panel("TurnPanel", "Cache", true), Panel("Help", "Always", true)}), 10, faults);
  // Its absence at 9.5 ended the earlier stretch, so the panel is now 4 s old; counted from 4.5 it
  // would be 9.5 s and a fault.
  check.Check(Panels({Panel("TurnPanel", "Cache", true), Panel("Help", "Always", true)}), 14, faults);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(SoakPanels, APanelNeitherShownNorCachingIsReportedAfterItsGrace) {
  // An inactive panel is let off at 0.4 s and reported by 2 s. A transparent but active one gets
  // longer, quiet at 2.5 s and reported by 4 s, because a fade-in starts from zero alpha. Caching
  // excuses being hidden; that case lasts 4 s to stay below the separate 5 s cache limit.
  struct Case {
    const char* name;
    json panel;
    double lasting;
    bool fault;
  } const cases[] = {
      {"hidden a moment", Panel("DicePanel", "RealTime", false, false), 0.4, false},
      {"hidden for good", Panel("DicePanel", "RealTime", false, false), 2, true},
      {"fading in", Panel("BookPanel", "RealTime", false, true, 0), 2.5, false},
      {"transparent for good", Panel("BookPanel", "RealTime", false, true, 0), 4, true},
      {"hidden while caching", Panel("TurnPanel", "Cache", true, false, 0), 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    soak::PanelCheck check;
    Faults faults;
    // The 1e-9 keeps the last sample when repeated adding of 0.1 drifts just above the bound.
    // Starting at 100 makes sure the grace is counted from the first sighting and not from time
    // zero.
    for (double t = 0; t <= c.lasting + 1e-9; t += 0.1) check.Check(Panels({c.panel}), 100 + t, faults);
    EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << Joined(faults);
  }
}

TEST(SoakLog, OnlyUnexpectedErrorLinesAndSanitizerReportsAreFaults) {
  // An error line that matches this pattern is still counted, but as expected, and gives no fault.
  soak::LogCheck check({{std::regex("no rewarded video"), "forced"}});
  Faults faults;
  // Pieces cut anywhere, the last line completed by the next piece.
  check.Feed("[info] started\n[warn] slow frame\n[error] no rewarded vi", faults);
  EXPECT_TRUE(faults.empty()) << "a line is judged once it is complete";
  // The first few letters complete the line held back from the previous piece; only when joined
  // does it match the expected pattern. The sanitizer line carries no [error] tag and has to be
  // recognised by its own wording.
  check.Feed("deo ready\n[error] panel X: template 'Y' not found\n==7==ERROR: AddressSanitizer: heap-use-after-free\n",
             faults);
  check.Feed("game/x.cpp:3:5: runtime error: signed integer overflow\n[err", faults);
  check.EndOfProcess(/*killed=*/true, faults);  // a line a kill cut short
  ASSERT_EQ(faults.size(), 3u) << Joined(faults);
  EXPECT_NE(faults[0].find("template 'Y' not found"), std::string::npos);
  EXPECT_NE(faults[1].find("AddressSanitizer"), std::string::npos);
  EXPECT_NE(faults[2].find("runtime error"), std::string::npos);
  // Four complete lines count: the expected one, the missing template and the two sanitizer
  // reports. The warning and the cut "[err" do not.
  EXPECT_EQ(check.errorLines(), 4);
  EXPECT_EQ(check.expectedLines(), 1);
  check.Feed("[error] the end", faults);
  // This line has no newline either, yet it is judged: the killed flag alone decides whether an
  // unfinished last line is dropped or read.
  check.EndOfProcess(/*killed=*/false, faults);
  EXPECT_EQ(faults.size(), 4u) << "the last line of a process that quit is judged";
}

TEST(SoakSaveFiles, EveryOutfitRoomAndPrincessFileMustDecode) {
  test_support::TempDir dir("soak-files");
  namespace fs = std::filesystem;
  auto write = [&](const fs::path& rel, const std::vector<uint8_t>& bytes) {
    // An output stream does not create missing folders, so they are made first.
    fs::create_directories((dir.path() / rel).parent_path());
    std::ofstream(dir.path() / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
  };
  game::LocalRoleData outfit;
  outfit.SaveNameID = 1;
  outfit.roleData = {1001, 2001};
  game::LocalRoomData room;
  room.BGID = 900001;
  room.localRoomDataItems.resize(3);
  std::vector<uint8_t> cut = game::objfile::Encode(outfit);
  // Half of a valid encoding begins correctly but ends too soon, as an interrupted write would
  // leave it.
  cut.resize(cut.size() / 2);

  soak::SaveFileCheck check;
  Faults faults;
  write("BodyDir/BodySave_1.data", game::objfile::Encode(outfit));
  write("RoomSave_0.data", game::objfile::Encode(room));
  write("TestPrincessData/Princess_1.data", game::objfile::Encode(outfit));
  write("BodyDir/BodySave_2.data.tmp-Ab12Cd", cut);  // a save a kill cut short: not a save file
  check.Check(dir.path(), faults);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
  // Three files count; the temporary one is passed over, although its content could not be
  // decoded.
  EXPECT_EQ(check.filesChecked(), 3);

  write("BodyDir/BodySave_3.data", cut);
  // The bytes are a complete outfit, so this fails only because the file's name decides which type
  // it is decoded as.
  write("RoomSave_0.data", game::objfile::Encode(outfit));  // an outfit where the room belongs
  check.Check(dir.path(), faults);
  ASSERT_EQ(faults.size(), 2u) << Joined(faults);
  // Both names are looked for in the joined text, so the test does not depend on the order in
  // which files are visited.
  EXPECT_NE(Joined(faults).find("RoomSave_0.data"), std::string::npos);
  EXPECT_NE(Joined(faults).find("BodySave_3.data"), std::string::npos);
}

TEST(SoakMemory, GrowthAtRestAfterTheWarmUpIsAFault) {
  // The arguments are a warm-up of 600 s, a fixed allowance of 4096 KiB and a further 3 % of the
  // baseline.
  soak::MemoryCheck check(600, 4096, 0.03);
  Faults faults;
  check.Sample("DicePanel", 100, 50000, faults);   // warming up: anything goes
  check.Sample("DicePanel", 700, 100000, faults);  // the first after the warm-up
  check.Sample("RoomPanel", 760, 180000, faults);  // another screen, its own baseline
  check.Sample("DicePanel", 820, 106000, faults);  // within 4 MiB + 3 %
  EXPECT_TRUE(faults.empty()) << Joined(faults);
  // The baseline is 100000, taken at 700 s, so the limit is 100000 + 4096 + 3000 = 107096: the
  // earlier 106000 passed and 110000 does not.
  check.Sample("DicePanel", 880, 110000, faults);
  ASSERT_EQ(faults.size(), 1u) << Joined(faults);
  EXPECT_NE(faults[0].find("[DicePanel]"), std::string::npos);
  check.Restart();
  // Without the restart this would be compared with 100000 and reported. The time is lower than
  // the last one because it belongs to the new process.
  check.Sample("DicePanel", 700, 150000, faults);  // a new process: a new baseline
  EXPECT_EQ(faults.size(), 1u);
  // This is 110000 - 100000; neither the warm-up sample of 50000 nor the new process's 150000
  // enters into it.
  EXPECT_EQ(check.largestGrowthKiB(), 10000);
}

}  // namespace
