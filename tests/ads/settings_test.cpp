// The ad settings file: the shipped one is valid, bad lines are reported with
// their line and key, and the environment overrides the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/ads/ads_settings.h"
#include "game/config/table_error.h"

namespace {

using game::AdsSettings;

// Every test here runs text through AdsSettings::Parse, then checks the returned fields or the
// thrown TableError; the environment test also calls ApplyEnvironment on the parsed result. Two
// tests expect these exact values, so an edit here must be matched in both. The text leaves out
// reload_seconds so that its default shows.
const char* kGood =
    "# comment\n"
    "rewarded_unit = 0123456789ABCDEF0123456789ABCDEF\n"
    "\n"
    "banner_unit=FEDCBA9876543210FEDCBA9876543210  # trailing comment\n"
    "video_seconds=4.5\n";

TEST(AdsSettings, ShippedFileHasTwoDistinctWellFormedUnits) {
  std::ifstream in(std::string(ADS_SOURCE_CONTENT) + "/Config/ads.txt");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const AdsSettings s = AdsSettings::Parse(text.str(), "Config/ads.txt");
  EXPECT_TRUE(AdsSettings::IsUnitId(s.rewardedUnitId));
  EXPECT_TRUE(AdsSettings::IsUnitId(s.bannerUnitId));
  EXPECT_NE(s.rewardedUnitId, s.bannerUnitId);
  EXPECT_FALSE(s.applicationId.empty());
  EXPECT_GT(s.videoSeconds, 0);
  EXPECT_FALSE(s.analyticsLog);
}

TEST(AdsSettings, CommentsBlanksAndSpacesAreAllowed) {
  const AdsSettings s = AdsSettings::Parse(kGood, "f");
  EXPECT_EQ(s.rewardedUnitId, "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(s.bannerUnitId, "FEDCBA9876543210FEDCBA9876543210");
  EXPECT_FLOAT_EQ(s.videoSeconds, 4.5f);
  EXPECT_FLOAT_EQ(s.reloadSeconds, 3.0f);  // default
}

TEST(AdsSettings, BadLinesNameTheirLineAndKey) {
  const std::string units = "rewarded_unit=0123456789ABCDEF0123456789ABCDEF\nbanner_unit=FEDCBA9876543210FEDCBA9876543210\n";
  struct Case {
    std::string text;
    // 0 when a required key is missing from the whole text, as there is no line to blame; empty
    // text reports rewarded_unit, not banner_unit.
    int line;
    // Empty when the line has no '=' and so yields no key, as in "video_seconds 5".
    std::string field;
  } cases[] = {
      {units + "video_seconds 5\n", 3, ""},
      {units + "colour=red\n", 3, "colour"},
      {"rewarded_unit=0123456789ABCDEF0123456789ABCDE\nbanner_unit=FEDCBA9876543210FEDCBA9876543210\n", 1, "rewarded_unit"},
      {"rewarded_unit=0123456789abcdef0123456789abcdef\n", 1, "rewarded_unit"},
      {units + "video_seconds=0\n", 3, "video_seconds"},
      {units + "reload_seconds=-1\n", 3, "reload_seconds"},
      {units + "video_seconds=5s\n", 3, "video_seconds"},
      {units + "analytics_log=maybe\n", 3, "analytics_log"},
      {units + "application_id=\n", 3, "application_id"},
      {"rewarded_unit=0123456789ABCDEF0123456789ABCDEF\n", 0, "banner_unit"},
      {"", 0, "rewarded_unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      AdsSettings::Parse(c.text, "Config/ads.txt");
      // Non-fatal, so the remaining cases still run after one is wrongly accepted.
      ADD_FAILURE() << "accepted";
    } catch (const game::TableError& e) {
      EXPECT_EQ(e.file(), "Config/ads.txt");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.field(), c.field);
    }
  }
}

// The variables belong to the whole process, so the checks are EXPECTs: a failing ASSERT would
// return before the unsetenv calls and leave them set for later tests.
TEST(AdsSettings, EnvironmentOverridesTheFile) {
  AdsSettings s = AdsSettings::Parse(kGood, "f");
  ::setenv("DRESSUP_REWARDED_UNIT", "11111111111111111111111111111111", 1);
  ::setenv("DRESSUP_ANALYTICS_LOG", "yes", 1);
  s.ApplyEnvironment();
  EXPECT_EQ(s.rewardedUnitId, "11111111111111111111111111111111");
  EXPECT_EQ(s.bannerUnitId, "FEDCBA9876543210FEDCBA9876543210");  // not set: the file's
  EXPECT_TRUE(s.analyticsLog);
  ::setenv("DRESSUP_BANNER_UNIT", "not-a-unit", 1);
  try {
    s.ApplyEnvironment();
    ADD_FAILURE() << "accepted";
  } catch (const game::TableError& e) {
    // A bad override is reported under the variable's name in place of a file name.
    EXPECT_EQ(e.file(), "DRESSUP_BANNER_UNIT");
  }
  ::unsetenv("DRESSUP_REWARDED_UNIT");
  ::unsetenv("DRESSUP_BANNER_UNIT");
  ::unsetenv("DRESSUP_ANALYTICS_LOG");
}

}  // namespace
