#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "engine/front/text.h"
#include "tests/front/test_support.h"

namespace {

engine::FontLibrary& Fonts() {
  static engine::FontLibrary fonts;
  return fonts;
}

std::vector<std::string> Texts(const std::vector<engine::TextLine>& lines) {
  std::vector<std::string> out;
  for (auto& l : lines) out.push_back(l.text);
  return out;
}

TEST(Text, FontCoversLatinAndChinese) {
  ASSERT_TRUE(Fonts().available());
  TTF_Font* f = Fonts().Get(32);
  ASSERT_NE(f, nullptr);
  for (uint32_t cp : {uint32_t('A'), uint32_t(0x91D1) /*金*/, uint32_t(0x5E63) /*幣 (traditional)*/, uint32_t(0x8863)}) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << std::hex << cp;
  }
}

TEST(Text, WrapsAtSpacesAndBetweenChineseCharacters) {
  ASSERT_TRUE(Fonts().available());
  const int size = 20;
  const int wordW = Fonts().LineWidth(size, "hello");
  const int twoWords = Fonts().LineWidth(size, "hello hello");
  struct Case {
    std::string text;
    int wrap;
    std::vector<std::string> lines;
  };
  const int cjk = Fonts().LineWidth(size, "金");
  const std::vector<Case> cases = {
      {"hello hello hello", twoWords + 1, {"hello hello", "hello"}},
      {"hello hello hello", wordW + 1, {"hello", "hello", "hello"}},
      {"hello\nhello", 0, {"hello", "hello"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      // A word wider than the box keeps a line of its own instead of being cut.
      {"incomprehensibilities ok", wordW, {"incomprehensibilities", "ok"}},
      // Chinese breaks between any two characters.
      {"金币金币金币", cjk * 2 + 1, {"金币", "金币", "金币"}},
      {"hello hello", 0, {"hello hello"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text + " @ " + std::to_string(c.wrap));
    auto lines = engine::LayoutText(Fonts(), size, c.text, c.wrap);
    EXPECT_EQ(Texts(lines), c.lines);
    for (auto& l : lines) {
      if (c.wrap > 0 && l.text.find(' ') != std::string::npos) {
        EXPECT_LE(l.width, c.wrap) << l.text;
      }
    }
  }
}

TEST(Text, CacheRendersEachLineOnceAndStaysWithinBudget) {
  ASSERT_TRUE(Fonts().available());
  auto& display = fronttest::HeadlessDisplay();
  // A budget of about three 200x40 lines.
  engine::TextCache cache(display.renderer(), Fonts(), 3 * 200 * 40 * 4);
  const auto& a = cache.Line(30, "你好 world");
  ASSERT_NE(a.texture, nullptr);
  EXPECT_GT(a.width, 0);
  EXPECT_EQ(cache.renders(), 1u);
  cache.Line(30, "你好 world");
  EXPECT_EQ(cache.renders(), 1u) << "a cached line is not rendered again";
  for (int i = 0; i < 50; ++i) cache.Line(30, "line number " + std::to_string(i));
  EXPECT_LE(cache.bytes(), 3u * 200 * 40 * 4);
  EXPECT_GE(cache.count(), 1u);
  // The first line was evicted long ago and renders afresh.
  const size_t before = cache.renders();
  cache.Line(30, "你好 world");
  EXPECT_EQ(cache.renders(), before + 1);
}

TEST(Text, MissingFontLogsOnceAndMeasuresNothing) {
  fronttest::LogCapture log;
  engine::FontLibrary none({"/no/such/font.ttf", "/no/other.ttc"});
  EXPECT_FALSE(none.available());
  ASSERT_EQ(log.CountAtLeast(engine::LogLevel::Warn), 1u);
  EXPECT_NE(log.lines.back().text.find("/no/such/font.ttf"), std::string::npos);
  EXPECT_EQ(none.LineWidth(20, "hello"), 0);
  EXPECT_EQ(none.Get(20), nullptr);
  auto& display = fronttest::HeadlessDisplay();
  engine::TextCache cache(display.renderer(), none);
  EXPECT_EQ(cache.Line(20, "hello").texture, nullptr);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warn), 1u) << "no further complaints per string";
}

}  // namespace
