// Line breaking (punctuation rules for Chinese and Latin text), UTF-8 and
// grapheme stepping, and best-fit text sizes, with fonts left out: every
// code point is one unit wide, or the headless estimate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/core/text_layout.h"

namespace {

using namespace engine;

// Every code point (spaces too) one unit wide.
float Units(std::string_view run) { return static_cast<float>(CodePointCount(run)); }

std::vector<std::string> Lines(std::string_view text, float wrap) {
  std::vector<std::string> out;
  for (const LineSpan& l : BreakLines(text, wrap, Units)) out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

uint32_t FirstCodePoint(std::string_view s) {
  size_t i = 0;
  return s.empty() ? 0 : NextCodePoint(s, i);
}

uint32_t LastCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  size_t i = PrevCodePointStart(s, s.size());
  return NextCodePoint(s, i);
}

TEST(LineBreak, PunctuationNeverStartsOrEndsALine) {
  struct Case {
    std::string text;
    float wrap;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      // The character before a closing mark moves down with it.
      {"你好，世界。", 2, {"你", "好，", "世", "界。"}},
      {"金币不足！请稍后再试？", 4, {"金币不", "足！请稍", "后再试？"}},
      {"一、二、三、四", 2, {"一、", "二、", "三、", "四"}},
      // Opening marks go down with what follows them.
      {"我爱（小猫）", 4, {"我爱（小", "猫）"}},
      {"他说「好」了", 3, {"他说", "「好」", "了"}},
      {"第『一』【二】", 3, {"第", "『一』", "【二】"}},
      {"點擊「觀看影片」獲得獎勵。", 6, {"點擊「觀看影", "片」獲得獎", "勵。"}},
      {"好！！！", 2, {"好！！！"}},
      // Latin text breaks at spaces; its marks stay with the word.
      {"Hello, world! (ok)", 6, {"Hello,", "world!", "(ok)"}},
      // Even after a space a closing mark does not start the next line.
      {"ab !", 2, {"ab !"}},
      {"( ab", 1, {"( ab"}},
      // ASCII marks in Chinese text follow the same rules.
      {"金币,钻石.门票!", 2, {"金", "币,", "钻", "石.", "门", "票!"}},
      {"领取(3)次", 2, {"领取", "(3)", "次"}},
      {"点击Watch按钮", 6, {"点击", "Watch按", "钮"}},
      // A word wider than the box keeps a line of its own rather than being cut.
      {"Megszentségteleníthetetlenségeskedéseitekért ok", 10, {"Megszentségteleníthetetlenségeskedéseitekért", "ok"}},
      {"a\nb\r\nc", 0, {"a", "b", "c"}},
      {"\n", 0, {"", ""}},
      // Unwrapped lines keep their trailing spaces; wrapped ones hang them.
      {"ab  ", 0, {"ab  "}},
      {"ab  cd", 3, {"ab", "cd"}},
      {"，开头", 1, {"，", "开", "头"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @ " + std::to_string(c.wrap));
    const auto lines = Lines(c.text, c.wrap);
    EXPECT_EQ(lines, c.lines);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0 && !lines[i].empty()) {
        EXPECT_FALSE(IsNoLineStart(FirstCodePoint(lines[i]))) << lines[i];
      }
      if (i + 1 < lines.size() && !lines[i].empty()) {
        EXPECT_FALSE(IsNoLineEnd(LastCodePoint(lines[i]))) << lines[i];
      }
    }
  }
}

TEST(LineBreak, LinesHoldTheirRunsAndCoverTheText) {
  const std::string text = "The quick brown fox 敏捷的棕色狐狸（跳过）了懒狗。\nSecond  line, with  spaces.";
  for (float wrap : {0.0f, 1.0f, 5.0f, 8.0f, 13.0f, 100.0f}) {
    SCOPED_TRACE(wrap);
    const auto spans = BreakLines(text, wrap, Units);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().begin, 0u);
    EXPECT_EQ(spans.back().next, text.size());
    for (size_t i = 0; i < spans.size(); ++i) {
      const LineSpan& s = spans[i];
      EXPECT_LE(s.begin, s.end);
      EXPECT_LE(s.end, s.next);
      if (i + 1 < spans.size()) {
        EXPECT_EQ(s.next, spans[i + 1].begin) << "no text is lost between lines";
      }
      // The width is what the breaker measured: the drawn part, spaces between runs included.
      EXPECT_FLOAT_EQ(s.width, Units(std::string_view(text).substr(s.begin, s.end - s.begin)));
      const bool oneRun = BreakLines(std::string_view(text).substr(s.begin, s.end - s.begin), 0.5f, Units).size() == 1;
      if (wrap > 0 && !oneRun) {
        EXPECT_LE(s.width, wrap);
      }
    }
  }
}

TEST(LineBreak, LineOfAPosition) {
  const std::string text = "ab cd\nef";
  const auto spans = BreakLines(text, 2, Units);  // "ab" "cd" "ef"
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(LineIndexOf(spans, 0), 0u);
  EXPECT_EQ(LineIndexOf(spans, 2), 0u) << "the hanging space belongs to the first line";
  EXPECT_EQ(LineIndexOf(spans, 3), 1u) << "a wrapped line's start belongs to it";
  EXPECT_EQ(LineIndexOf(spans, 5), 1u);
  EXPECT_EQ(LineIndexOf(spans, 6), 2u);
  EXPECT_EQ(LineIndexOf(spans, 8), 2u);
}

TEST(Utf8, SteppingOverCodePointsAndBrokenBytes) {
  const std::string s = "a\xC3\xA9\xE9\x87\x91\xF0\x9F\x98\x80";  // a é 金 😀
  EXPECT_EQ(CodePointCount(s), 4u);
  EXPECT_EQ(ByteOffsetOfCodePoint(s, 2), 3u);
  EXPECT_EQ(ByteOffsetOfCodePoint(s, 9), s.size());
  EXPECT_EQ(PrevCodePointStart(s, s.size()), 6u);
  EXPECT_EQ(PrevCodePointStart(s, 6), 3u);
  EXPECT_EQ(PrevCodePointStart(s, 3), 1u);
  EXPECT_EQ(PrevCodePointStart(s, 1), 0u);
  // Stray continuation bytes and a cut sequence count one byte each.
  const std::string broken = "a\x80\x80\xE9\x87";
  EXPECT_EQ(CodePointCount(broken), 5u);
  EXPECT_EQ(PrevCodePointStart(broken, broken.size()), broken.size() - 1);
  std::string out;
  for (uint32_t cp : {0x41u, 0xE9u, 0x91D1u, 0x1F600u, 0xD800u}) AppendUtf8(out, cp);
  EXPECT_EQ(out, "A\xC3\xA9\xE9\x87\x91\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(Utf8, GraphemesKeepMarksAndSequencesTogether) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<size_t> boundaries;  // from the start, excluding 0
  };
  const std::vector<Case> cases = {
      {"precomposed", "\xC5\x91z", {2, 3}},                                      // ő z
      {"combining acute", "e\xCC\x81z", {3, 4}},                                 // e + U+0301, z
      {"two marks", "a\xCC\x81\xCC\xA3!", {5, 6}},                               // a + 2 marks
      {"flag pair", "\xF0\x9F\x87\xAD\xF0\x9F\x87\xBA" "a", {8, 9}},             // HU flag
      {"zwj family", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x", {11, 12}},  // woman ZWJ girl
      {"skin tone", "\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD.", {8, 9}},
      {"crlf", "a\r\nb", {1, 3, 4}},
      {"cjk", "金币", {3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<size_t> forward;
    for (size_t i = 0; i < c.text.size();) forward.push_back(i = NextGraphemeBoundary(c.text, i));
    EXPECT_EQ(forward, c.boundaries);
    std::vector<size_t> backward;
    for (size_t i = c.text.size(); i > 0;) backward.insert(backward.begin(), i), i = PrevGraphemeBoundary(c.text, i);
    EXPECT_EQ(backward, c.boundaries);
  }
}

// ----------------------------------------------------------------- best fit

// The headless estimate, counting what it measures.
struct CountingMeasurer : TextMeasurer {
  mutable int calls = 0;
  float Width(std::string_view run, int size) const override {
    ++calls;
    return TextMeasurer::Width(run, size);
  }
};

class BestFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    measurer = std::make_shared<CountingMeasurer>();
    TextMeasurer::Install(measurer);
    GameObject* o = scene.Create("Label");
    label = o->AddComponent<Text>();
    label->fontSize = 40;
    label->bestFit = true;
    label->minSize = 12;
    label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    o->rect().SetSizeDelta({300, 60});
  }
  void TearDown() override { TextMeasurer::Install(nullptr); }

  bool FitsAt(int size) const {
    const Vector2 box = label->transform().size();
    const bool wrap = label->horizontalOverflow == Text::HorizontalOverflow::Wrap;
    const TextSize s = measurer->TextMeasurer::Measure(label->text, size, wrap ? box.x : 0);
    return s.width <= box.x + 0.5f && s.height * label->lineSpacing <= box.y + 0.5f;
  }

  Scene scene;
  std::shared_ptr<CountingMeasurer> measurer;
  Text* label = nullptr;
};

TEST_F(BestFitTest, TheLargestSizeThatFitsBetweenMinimumAndSetSize) {
  struct Case {
    const char* language;
    std::string text;
    bool wrap;
    int expected;  // 0: somewhere strictly between the limits
    bool fits;
  };
  const std::vector<Case> cases = {
      {"short English", "OK", false, 40, true},
      {"English", "Watch video: +1 more", false, 30, true},  // 20 narrow characters of 0.5 x size in 300
      {"Chinese", "观看视频：再得一次", false, 33, true},          // 9 wide characters in 300
      {"Hungarian", "Videó megtekintése: még +1 jutalomért", false, 0, true},
      {"Hungarian, too long even at the minimum", "Megszentségteleníthetetlenségeskedéseitekért jutalom", false, 12,
       false},
      {"Hungarian, wrapped", "Nézz meg egy videót még egy jutalomért", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    label->text = c.text;
    label->horizontalOverflow = c.wrap ? Text::HorizontalOverflow::Wrap : Text::HorizontalOverflow::Overflow;
    const int size = label->resolvedFontSize();
    EXPECT_EQ(label->fitsAtResolvedSize(), c.fits);
    if (c.expected) {
      EXPECT_EQ(size, c.expected);
    }
    else EXPECT_TRUE(size > label->minSize && size < label->fontSize) << size;
    if (c.fits) {
      EXPECT_TRUE(FitsAt(size));
      if (size < label->fontSize) {
        EXPECT_FALSE(FitsAt(size + 1)) << "one size up would still fit";
      }
    }
  }
}

TEST_F(BestFitTest, OffMeansTheSetSizeAndMaxSizeCapsTheFit) {
  label->text = "OK";
  label->maxSize = 24;
  EXPECT_EQ(label->resolvedFontSize(), 24);
  label->bestFit = false;
  label->text = "a text far too long for its box at this size";
  EXPECT_EQ(label->resolvedFontSize(), 40);
  EXPECT_TRUE(label->fitsAtResolvedSize());
}

TEST_F(BestFitTest, RememberedUntilTextOrBoxChange) {
  label->text = "Watch video: +1 more";
  const int first = label->resolvedFontSize();
  const int work = measurer->calls;
  EXPECT_GT(work, 0);
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(label->resolvedFontSize(), first);
  EXPECT_EQ(measurer->calls, work) << "an unchanged label is not measured again";
  label->transform().SetSizeDelta({150, 60});
  EXPECT_LT(label->resolvedFontSize(), first) << "a narrower box shrinks the text";
  label->text = "OK";
  EXPECT_EQ(label->resolvedFontSize(), 40);
}

}  // namespace
