/*
 * Checks how the language manager picks a text table for a system language, looks up and fills
 * texts, and converts language names and locales. The fixture writes small tables into a
 * throw-away folder and loads the index of languages; each test then sets a language and lets Init
 * load the texts. The language manager, the common data and the log sink are shared by the whole
 * process, so a test that changes them puts them back. The format and name tests call static
 * functions only and need no fixture.
 */
#include "game/config/language_manager.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/config/table_error.h"
#include "game/config/table_manager.h"
#include "tests/support/temp_content.h"

namespace game {
namespace {

class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommonData::Reset();
    // Rows 11 (English), 19 (Hungarian), 42 (Chinese traditional); no row 43.
    content.Write("Table/default_language",
                  "[\n{\"ID\":11,\"jsonName\":\"lang_en\"},\n{\"ID\":19,\"jsonName\":\"lang_hu\"},\n"
                  "{\"ID\":42,\"jsonName\":\"lang_tw\"}\n]");
    content.Write("Table/lang_en", "[\n{\"ID\":1,\"text\":\"Hello\"},\n{\"ID\":2,\"text\":\"Day {0} of {1}\"}\n]");
    content.Write("Table/lang_hu", "[\n{\"ID\":1,\"text\":\"Szia\"}\n]");
    content.Write("Table/lang_tw", "[\n{\"ID\":1,\"text\":\"你好\"}\n]");
    // Only the index is loaded here. The text file that a row names in jsonName is left for Init
    // to load.
    TableManager::Instance().LoadTable("Table/default_language", CommonData::Instance().LanguageTable);
  }
  void TearDown() override {
    CommonData::Reset();
    // The manager outlives the fixture, so a language set by one test would still be set in the
    // next.
    LanguageManager::Instance().SetSystemLanguage(SystemLanguage::Unknown);
  }

  std::string InitAndGreet(SystemLanguage language) {
    auto& lm = LanguageManager::Instance();
    lm.SetSystemLanguage(language);
    // All three text tables hold ID 1, and a load into a filled table treats a repeated key as an
    // error, so the old texts must go before Init.
    CommonData::Instance().LanguageData.clear();
    lm.Init();
    return lm.Text(1);
  }

  test_support::TempContent content;
};

TEST_F(LanguageManagerTest, PicksTheRowOfTheSystemLanguagePlusOne) {
  struct Case {
    SystemLanguage language;
    int row;
    const char* greeting;
    bool chinese;
  };
  // The row is the enum value plus one: Hungarian is 18, so row 19. Without such a row, row 11 is
  // used.
  const Case cases[] = {
      {SystemLanguage::ChineseTraditional, 42, "你好", true},
      {SystemLanguage::Hungarian, 19, "Szia", false},
      {SystemLanguage::English, 11, "Hello", false},
      {SystemLanguage::Unknown, 11, "Hello", false},  // row 43 missing: English
      {SystemLanguage::Chinese, 11, "Hello", true},   // row 7 missing: English text, still "cn" art
      {SystemLanguage::ChineseSimplified, 11, "Hello", true},
  };
  auto& lm = LanguageManager::Instance();
  for (const Case& c : cases) {
    EXPECT_EQ(InitAndGreet(c.language), c.greeting) << LanguageManager::LanguageName(c.language);
    EXPECT_EQ(lm.LoadedNumber(), c.row) << LanguageManager::LanguageName(c.language);
    // IsChinese follows the system language, not the loaded row: Chinese loads row 11 and still
    // answers true.
    EXPECT_EQ(lm.IsChinese(), c.chinese) << LanguageManager::LanguageName(c.language);
  }
  lm.SetSystemLanguage(SystemLanguage::ChineseTraditional);
  EXPECT_EQ(lm.LanguageNumber(), 42);
  lm.SetSystemLanguage(SystemLanguage::Unknown);
  // LanguageNumber is the row asked for, even when the table lacks it; LoadedNumber is the row
  // really used.
  EXPECT_EQ(lm.LanguageNumber(), 43);
}

TEST_F(LanguageManagerTest, NoRowAndNoEnglishRowIsAClearError) {
  // Row 11 is the fallback. Thai is 36, so with row 37 absent too, Init has nothing left to load.
  CommonData::Instance().LanguageTable.erase(11);
  LanguageManager::Instance().SetSystemLanguage(SystemLanguage::Thai);
  try {
    LanguageManager::Instance().Init();
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), "Table/default_language.txt");
    EXPECT_NE(e.expected().find("37"), std::string::npos) << e.what();
  }
}

TEST_F(LanguageManagerTest, MissingTextShowsAMarkerAndIsLoggedOnce) {
  InitAndGreet(SystemLanguage::English);
  int warnings = 0;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warn && line.find("10999") != std::string_view::npos) ++warnings;
  });
  auto& lm = LanguageManager::Instance();
  EXPECT_EQ(lm.Text(10999), "#10999");
  EXPECT_EQ(lm.Text(10999), "#10999");
  // The sink refers to the local counter, so it must be removed before the test returns. The
  // checks above are EXPECTs, which don't return early on a failure.
  engine::Log::SetSink({});
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(lm.Text(2, 3, 7), "Day 3 of 7");
}

TEST(LanguageFormat, FillsPlaceholdersInOrderAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* result;
  };
  // The number in the braces selects the argument, so one argument may appear twice and an index
  // may have two digits. In "{{0}}" only the inner "{0}" is replaced, which leaves the outer
  // braces.
  const Case cases[] = {
      {"Doll {0}", {"12"}, "Doll 12"},
      {"{1}/{0} {1}", {"a", "b"}, "b/a b"},
      {"{0}{1}{2}", {"x", "y"}, "xy{2}"},       // no argument: left alone
      {"{ 0} {0 } {} {x}", {"a"}, "{ 0} {0 } {} {x}"},
      {"{{0}}", {"a"}, "{a}"},
      {"no marks", {"a"}, "no marks"},
      {"第{0}天", {"3"}, "第3天"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"trailing {", {}, "trailing {"},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageManager::Format(c.pattern, c.args), c.result) << c.pattern;
  EXPECT_EQ(LanguageManager::FormatArgs("{0} of {1}: {2}", 3, 7, "ok"), "3 of 7: ok");
}

TEST(LanguageNames, NamesAndLocalesMapToLanguageNumbers) {
  struct Case {
    const char* name;
    int value;
  };
  // These are enum values, one below the row numbers. Names match whatever their case, and
  // "chinese, traditional" shows that punctuation doesn't matter either.
  const Case names[] = {{"English", 10},        {"ChineseSimplified", 40}, {"ChineseTraditional", 41},
                        {"Hungarian", 18},      {"chinese, traditional", 41}, {"serbo-croatian", 31},
                        {"Afrikaans", 0},       {"Unknown", 42},           {"Chinese", 6}};
  for (const Case& c : names) {
    auto language = LanguageManager::LanguageFromName(c.name);
    ASSERT_TRUE(language.has_value()) << c.name;
    EXPECT_EQ(static_cast<int>(*language), c.value) << c.name;
  }
  EXPECT_FALSE(LanguageManager::LanguageFromName("Klingon").has_value());
  // Runs up to 42, which is Unknown, so each number must survive the trip to its name and back.
  for (int v = 0; v <= 42; ++v) {
    auto language = static_cast<SystemLanguage>(v);
    EXPECT_EQ(LanguageManager::LanguageFromName(LanguageManager::LanguageName(language)), language);
  }

  // The country decides between the Chinese variants: TW and HK give 41, CN gives 40, and a bare
  // "zh" gives 6. The "C" locale names no language and gives 42, Unknown.
  const Case locales[] = {{"hu_HU.UTF-8", 18}, {"zh_TW.UTF-8", 41}, {"zh_HK", 41}, {"zh_CN.UTF-8", 40},
                          {"zh", 6},           {"en_US", 10},       {"C", 42},     {"", 42},
                          {"nb_NO", 26},       {"pt_BR", 28}};
  for (const Case& c : locales) {
    EXPECT_EQ(static_cast<int>(LanguageManager::LanguageFromLocale(c.name)), c.value) << c.name;
  }
}

}  // namespace
}  // namespace game
