// Analytics: both channels reach the in-memory log the drive mode reads, an
// installed backend gets each event once, and the optional JSON-lines file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_fixture.h"

namespace ads_test {
namespace {

using game::AnalyticsAdapter;
using game::AnalyticsController;
using game::AnalyticsEvent;

// Flattens each call into one string, in the same form EventNames gives, so the backend's record
// and the in-memory log can be compared with the same kind of list.
class RecordingBackend final : public game::IAnalytics {
 public:
  void InitAnalytics() override { ++inits; }
  void SetProperty(const std::string& name, const game::AnalyticsValue& v, game::PropertyType) override {
    seen.push_back("prop " + name + "=" + v.ToText());
  }
  void EventTrack(const std::string& e) override { seen.push_back(e); }
  void EventTrack(const std::string& e, const std::string& k, const std::string& v) override {
    seen.push_back(e + "/" + k + "/" + v);
  }
  int inits = 0;
  std::vector<std::string> seen;
};

class AnalyticsTest : public AdsScene {};

TEST_F(AnalyticsTest, WithNoBackendEveryChannelStillReachesTheLog) {
  // The fixture installs no backend, so both entry points must record events without one.
  ASSERT_EQ(AnalyticsController::Instance().analyticsInstance(), nullptr);
  AnalyticsController::Instance().EventTrack("ClickGO");
  AnalyticsAdapter::Instance().EventTrack("DiceReward", "ID", "3");
  AnalyticsController::Instance().EventTrack("BookUnlock", "AdsUnlockBook", "12");
  AnalyticsAdapter::Instance().EventTrack("ClickMusic");
  // The last field names the entry point used. Alternating the two shows that they share one log
  // and that it keeps the order of the calls.
  const std::vector<AnalyticsEvent> want{{"ClickGO", "", "", "IAnalytics"},
                                         {"DiceReward", "ID", "3", "AnalyticsAdapter"},
                                         {"BookUnlock", "AdsUnlockBook", "12", "IAnalytics"},
                                         {"ClickMusic", "", "", "AnalyticsAdapter"}};
  EXPECT_EQ(AnalyticsAdapter::Instance().TakeEvents(), want);
  // Taking the events also clears them; a second take returns nothing.
  EXPECT_TRUE(AnalyticsAdapter::Instance().TakeEvents().empty());
}

TEST_F(AnalyticsTest, AnInstalledBackendIsInitialisedOnceAndGetsEachEventOnce) {
  auto backend = std::make_shared<RecordingBackend>();
  AnalyticsController::Instance().Init(backend);
  auto other = std::make_shared<RecordingBackend>();
  AnalyticsController::Instance().Init(other);  // one is installed already: ignored
  EXPECT_EQ(AnalyticsController::Instance().analyticsInstance(), backend.get());
  // Init calls InitAnalytics on the backend it accepts. The ignored one must stay untouched, hence
  // its count of 0.
  EXPECT_EQ(backend->inits, 1);
  EXPECT_EQ(other->inits, 0);

  AnalyticsController::Instance().EventTrack("OpenWish");
  AnalyticsController::Instance().EventTrack("BookReward", "Book", "4");
  AnalyticsController::Instance().SetProperty("level", 3, game::PropertyType::Replace);
  // The backend sees three calls but the log below holds two, because a property is passed on
  // without being recorded as an event.
  EXPECT_EQ(backend->seen, (std::vector<std::string>{"OpenWish", "BookReward/Book/4", "prop level=3"}));
  EXPECT_EQ(EventNames(AnalyticsAdapter::Instance().TakeEvents()),
            (std::vector<std::string>{"OpenWish", "BookReward/Book/4"}));
}

TEST_F(AnalyticsTest, TheLogKeepsOnlyTheLatestEvents) {
  // Five more than the log holds. Events 0 to 4 are pushed out, so the first one left carries "5"
  // and the last one n - 1.
  const size_t n = AnalyticsAdapter::kKeptEvents + 5;
  for (size_t i = 0; i < n; ++i) AnalyticsAdapter::Instance().EventTrack("E", "i", std::to_string(i));
  const auto events = AnalyticsAdapter::Instance().TakeEvents();
  ASSERT_EQ(events.size(), AnalyticsAdapter::kKeptEvents);
  EXPECT_EQ(events.front().value, "5");
  EXPECT_EQ(events.back().value, std::to_string(n - 1));
}

TEST_F(AnalyticsTest, PropertiesFollowTheirType) {
  auto& a = AnalyticsAdapter::Instance();
  struct Step {
    const char* name;
    game::AnalyticsValue value;
    game::PropertyType type;
    const char* after;
  };
  // The rows run in order on one adapter, so each result builds on the rows before it. Once keeps
  // the first value, "a", until Replace overwrites it; Add gives 2, then 2 + 3 = 5, then 5 + 0.5 =
  // 5.5. Whole numbers print without a decimal part.
  const Step steps[] = {
      {"first", "a", game::PropertyType::Once, "a"},
      {"first", "b", game::PropertyType::Once, "a"},
      {"first", "c", game::PropertyType::Replace, "c"},
      {"count", 2, game::PropertyType::Add, "2"},
      {"count", 3, game::PropertyType::Add, "5"},
      {"count", 0.5, game::PropertyType::Add, "5.5"},
      {"flag", true, game::PropertyType::Replace, "true"},
  };
  for (const Step& s : steps) {
    a.SetProperty(s.name, s.value, s.type);
    EXPECT_EQ(a.Property(s.name), s.after) << s.name;
  }
  EXPECT_TRUE(a.TakeEvents().empty());  // properties are not events
}

// Which setting turns the JSON-lines file on.
struct FileCase {
  const char* name;
  // When set, the variable wins over the config row in both directions; the row counts only while
  // the variable is unset.
  const char* env;         // DRESSUP_ANALYTICS_LOG, or null for unset
  const char* configLine;  // analytics_log row of Config/ads
  bool written;
};
class FileLog : public AdsScene, public ::testing::WithParamInterface<FileCase> {
 protected:
  // The environment belongs to the whole process, so the variable is removed here or it would
  // carry over into later tests.
  void TearDown() override {
    ::unsetenv("DRESSUP_ANALYTICS_LOG");
    AdsScene::TearDown();
  }
};

TEST_P(FileLog, AppendsOneJsonLinePerEventWhenAsked) {
  const FileCase c = GetParam();
  // Replaces the settings file that SetUp copied, so that the row under test decides.
  WriteFile(content.path() / "Config/ads.txt",
            std::string("rewarded_unit=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\nbanner_unit=BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB\n") +
                c.configLine + "\n");
  if (c.env) ::setenv("DRESSUP_ANALYTICS_LOG", c.env, 1);
  else ::unsetenv("DRESSUP_ANALYTICS_LOG");
  // Must come after both the file and the variable are in place, because the adapter created on
  // the next use reads them then.
  AnalyticsAdapter::ResetInstance();  // reads the setting afresh on first use

  // The quotes inside the value check the escaping: the line has to parse as JSON and give back
  // the same text.
  AnalyticsAdapter::Instance().EventTrack("WishReward", "DressRateID", "7\"quoted\"");
  AnalyticsController::Instance().EventTrack("Signin3");
  const fs::path file = save.path() / "analytics.jsonl";
  // The file is expected in the save folder, which starts out empty. In the cases that are
  // switched off its absence is the whole result, and the test ends after this check.
  ASSERT_EQ(fs::exists(file), c.written);
  if (!c.written) return;
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // Each line is parsed as a document of its own; a record broken over two lines would throw here.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "WishReward");
  EXPECT_EQ(lines[0]["key"], "DressRateID");
  EXPECT_EQ(lines[0]["value"], "7\"quoted\"");
  EXPECT_EQ(lines[1]["name"], "Signin3");
  // Both entry points write to the same file, and the channel is kept in the record.
  EXPECT_EQ(lines[1]["channel"], "IAnalytics");
  // The in-memory log is kept as well.
  EXPECT_EQ(AnalyticsAdapter::Instance().TakeEvents().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FileLog,
    ::testing::Values(FileCase{"Off", nullptr, "analytics_log=0", false},
                      FileCase{"ConfigRow", nullptr, "analytics_log=1", true},
                      FileCase{"Environment", "1", "analytics_log=0", true},
                      FileCase{"EnvironmentSwitchesOff", "0", "analytics_log=1", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ads_test
