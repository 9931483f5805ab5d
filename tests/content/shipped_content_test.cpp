// The shipped content through the game's own start-up path.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/resources.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"

namespace game {
namespace {

// Runs against the real content folder instead of a temporary one. The old root is kept and
// restored, because the root is shared by all tests of the process.
class ShippedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::Resources::BuiltinRoot();
    engine::Resources::SetBuiltinRoot(DRESSUP_SOURCE_CONTENT);
    CommonData::Reset();
  }
  void TearDown() override {
    CommonData::Reset();
    LanguageManager::Instance().SetSystemLanguage(SystemLanguage::Unknown);
    engine::Resources::SetBuiltinRoot(previous_);
  }
  std::string previous_;
};

TEST_F(ShippedContent, StartUpLoadsEveryTableAndTheTextsOfEachLanguage) {
  struct Case {
    SystemLanguage language;
    const char* dollName;  // text 10022 with 3
  };
  // Unknown is here because it needs a row of its own, 43, in the shipped table.
  const Case cases[] = {{SystemLanguage::English, "Doll 3"},         {SystemLanguage::ChineseSimplified, "娃娃3"},
                        {SystemLanguage::Chinese, "娃娃3"},          {SystemLanguage::ChineseTraditional, "娃娃3"},
                        {SystemLanguage::Hungarian, "Doll 3"},       {SystemLanguage::Unknown, "Doll 3"}};
  for (const Case& c : cases) {
    // Loading doesn't empty a table first, so without a fresh start the second pass would meet its
    // own keys as duplicates.
    CommonData::Reset();
    CommonData& data = CommonData::Instance();
    ASSERT_NO_THROW(data.Init());
    LanguageManager& lm = LanguageManager::Instance();
    lm.SetSystemLanguage(c.language);
    ASSERT_NO_THROW(lm.Init());
    // Equal numbers mean that Init found the row it asked for and didn't fall back to the English
    // one.
    EXPECT_EQ(lm.LoadedNumber(), lm.LanguageNumber()) << "every language number has its own row";
    EXPECT_EQ(lm.Text(10022, 3), c.dollName) << LanguageManager::LanguageName(c.language);
  }
}

TEST_F(ShippedContent, TraditionalChineseReadsItsOwnTexts) {
  CommonData::Instance().Init();
  auto& lm = LanguageManager::Instance();
  lm.SetSystemLanguage(SystemLanguage::ChineseTraditional);
  lm.Init();
  EXPECT_EQ(lm.LoadedNumber(), 42);
  EXPECT_TRUE(lm.IsChinese());
  EXPECT_EQ(lm.Text(10216), "儲存");
  EXPECT_EQ(lm.Text(10134, 3, 7), "已簽到 3/7 天，明天記得再來喔！");
}

TEST_F(ShippedContent, GlobalRowsParseAndPointAtRealRows) {
  CommonData& data = CommonData::Instance();
  data.Init();
  // The global value is itself an ID, so this checks both that the dress row exists and that it
  // has type 1.
  EXPECT_EQ(data.DressTableData.at(data.GlobalInt("DefaultBodyID")).BigEquipTypeID, 1);
  EXPECT_GT(data.GlobalInt("InsertTime"), 0);
  EXPECT_LE(data.GlobalInt("BGsmallID"), data.GlobalInt("BGbigId"));
  std::set<int> days;
  for (int d = 1; d <= 7; ++d) {
    // Builds the keys "1day" to "7day", each of which lists sign-in rows.
    for (int id : data.GlobalInts(std::to_string(d) + "day")) {
      EXPECT_TRUE(data.SigninTypeTable.contains(id)) << id;
      days.insert(id);
    }
  }
  const auto& signSuit = data.BookTable.at(data.GlobalInt("signsuit")).group.suitId;
  // Compared as sets, so order and repeats don't matter: the seven days together must give exactly
  // the pieces of the sign-in suit, none missing and none extra.
  EXPECT_EQ(days, std::set<int>(signSuit.begin(), signSuit.end()));
  EXPECT_EQ(data.GlobalInts("wishweek1suit").size(), 3u);
  EXPECT_EQ(data.GlobalInts("wishweek2suit").size(), 3u);
}

}  // namespace
}  // namespace game
