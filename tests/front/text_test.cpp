/*
 * Checks text handling from the font file up to pixels on a screen: glyph coverage, measuring,
 * line breaking, the cache of rendered lines and best-fit labels. The tests that need a working
 * font share one library and assert that it is available first, so a missing font fails there
 * rather than as a string of odd widths. Tests of closing, eviction and failure build their own
 * library or cache, because they count what it holds or logs. The label test goes furthest: it
 * builds a small scene, draws it offscreen and looks for glyph pixels outside the label's box.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <SDL2/SDL_ttf.h>

#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/text.h"
#include "tests/front/test_support.h"

namespace {

// The static is built on the first call and then reused, so sizes opened by one test may still be
// open in the next.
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
  // Checked glyph by glyph because a font lacking one would still draw a placeholder, which
  // measuring alone would not reveal.
  for (uint32_t cp : {uint32_t('A'), uint32_t(0x91D1) /*金*/, uint32_t(0x5E63) /*幣 (traditional)*/, uint32_t(0x8863)}) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << std::hex << cp;
  }
}

// Only a few sizes stay open: a size closed to make room and opened again
// measures and draws exactly as a font opened at that size alone.
TEST(Text, SizesClosedToMakeRoomAndOpenedAgainMeasureAsAFontOpenedAtThatSizeAlone) {
  ASSERT_TRUE(Fonts().available());
  const std::string text = "Gold 1,250 金币 幣";
  engine::FontLibrary fonts;
  std::vector<int> sizes = {16, 72, 23};
  // Adds exactly kMaxFaces sizes: 8, 11, 14 and so on. Steps of 3 from 8 never land on 16 or 72,
  // so more distinct sizes are asked for than may stay open and some must be closed.
  for (int s = 8; s < 8 + 3 * static_cast<int>(engine::FontLibrary::kMaxFaces); s += 3) sizes.push_back(s);
  sizes.insert(sizes.end(), {16, 72, 23, 40});  // closed by now: opened again
  for (int size : sizes) {
    SCOPED_TRACE(size);
    // A new library each round has opened no other size, which makes it the reference for the
    // long-lived one.
    engine::FontLibrary alone;
    EXPECT_EQ(fonts.LineWidth(size, text), alone.LineWidth(size, text));
    EXPECT_EQ(fonts.LineSkip(size), alone.LineSkip(size));
    // The font is fetched again each round: a pointer kept from an earlier round could belong to a
    // size closed since.
    SDL_Surface* a = TTF_RenderUTF8_Blended(fonts.Get(size), text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* b = TTF_RenderUTF8_Blended(alone.Get(size), text.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->w, b->w);
    EXPECT_EQ(a->h, b->h);
    // The size checks above do not stop the test, and memcmp reads pitch * height bytes from both
    // surfaces. Without this guard a mismatch would read past the end of the smaller one.
    if (a->w == b->w && a->h == b->h && a->pitch == b->pitch) {
      EXPECT_EQ(0, std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * static_cast<size_t>(a->h)));
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // Checked after every size, so the limit has to hold throughout and not just at the end.
    EXPECT_LE(fonts.openFaces(), engine::FontLibrary::kMaxFaces);
  }
}

TEST(Text, WrapsAtSpacesAndBetweenChineseCharacters) {
  ASSERT_TRUE(Fonts().available());
  const int size = 20;
  // Wrap widths come from the font itself, so the expected lines do not depend on its exact
  // metrics. The cases add one pixel so that they do not turn on whether an exact fit counts as
  // fitting.
  const int wordW = Fonts().LineWidth(size, "hello");
  const int twoWords = Fonts().LineWidth(size, "hello hello");
  struct Case {
    std::string text;
    // In pixels; 0 means no limit, so only a newline breaks the text.
    int wrap;
    std::vector<std::string> lines;
  };
  // Two characters and one pixel fit on a line. In "你好，世界。" the comma would be third, so 好 leaves
  // the first line to join it, giving 你 and then 好，.
  const int cjk = Fonts().LineWidth(size, "金");
  const std::vector<Case> cases = {
      {"hello hello hello", twoWords + 1, {"hello hello", "hello"}},
      {"hello hello hello", wordW + 1, {"hello", "hello", "hello"}},
      {"hello\nhello", 0, {"hello", "hello"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      // A word wider than the box keeps a line of its own instead of being cut.
      {"incomprehensibilities ok", wordW, {"incomprehensibilities", "ok"}},
      // Chinese breaks between any two characters, but a closing mark never
      // starts a line: the character before it moves down with it.
      {"金币金币金币", cjk * 2 + 1, {"金币", "金币", "金币"}},
      {"你好，世界。", cjk * 2 + 1, {"你", "好，", "世", "界。"}},
      {"我爱（小猫）", cjk * 2 + 1, {"我爱", "（小", "猫）"}},
      {"hello hello", 0, {"hello hello"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text + " @ " + std::to_string(c.wrap));
    auto lines = engine::LayoutText(Fonts(), size, c.text, c.wrap);
    EXPECT_EQ(Texts(lines), c.lines);
    for (auto& l : lines) {
      // Only a line holding a space must fit, since it could have been broken there. A single long
      // word may exceed the wrap width.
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
  // The reference is read before the next call to Line, because a later call may evict the entry
  // behind it.
  const auto& a = cache.Line(30, "你好 world");
  ASSERT_NE(a.texture, nullptr);
  EXPECT_GT(a.width, 0);
  EXPECT_EQ(cache.renders(), 1u);
  cache.Line(30, "你好 world");
  EXPECT_EQ(cache.renders(), 1u) << "a cached line is not rendered again";
  // Fifty different strings far exceed the budget of 96,000 bytes, so lines must be evicted along
  // the way.
  for (int i = 0; i < 50; ++i) cache.Line(30, "line number " + std::to_string(i));
  EXPECT_LE(cache.bytes(), 3u * 200 * 40 * 4);
  EXPECT_GE(cache.count(), 1u);
  // The first line was evicted long ago and renders afresh.
  const size_t before = cache.renders();
  cache.Line(30, "你好 world");
  EXPECT_EQ(cache.renders(), before + 1);
}

TEST(Text, CacheDropsLinesNotDrawnForItsIdleFramesAndKeepsOnesDrawnEachFrame) {
  ASSERT_TRUE(Fonts().available());
  auto& display = fronttest::HeadlessDisplay();
  engine::TextCache cache(display.renderer(), Fonts());
  // Traced below: both lines are drawn in frame 1, and frames 2 to 4 draw only "Gold 100". In
  // frame 4 "Gold 101" is three frames old and still kept; the start of frame 5 drops it.
  cache.SetIdleFrames(3);
  cache.BeginFrame();
  cache.Line(30, "Gold 100");
  cache.Line(30, "Gold 101");  // a counter rolling on: drawn once
  const size_t both = cache.bytes();
  for (int frame = 0; frame < 3; ++frame) {
    cache.BeginFrame();
    cache.Line(30, "Gold 100");
  }
  EXPECT_EQ(cache.count(), 2u) << "a line drawn three frames ago is still within its idle frames";
  cache.BeginFrame();
  cache.Line(30, "Gold 100");
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_LT(cache.bytes(), both);
  // The line drawn every frame was never rendered again.
  EXPECT_EQ(cache.renders(), 2u);
  // Nothing drawn for a while (a closed screen): the cache empties.
  for (int frame = 0; frame < 5; ++frame) cache.BeginFrame();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
  cache.Line(30, "Gold 101");
  // Two renders from the first frame, and one more because "Gold 101" had been dropped.
  EXPECT_EQ(cache.renders(), 3u);
}

TEST(Text, MissingFontLogsOnceAndMeasuresNothing) {
  // Declared before the library so that a warning given while it is being built is captured too.
  fronttest::LogCapture log;
  engine::FontLibrary none({"/no/such/font.ttf", "/no/other.ttc"});
  EXPECT_FALSE(none.available());
  // One warning covers the whole list of candidates, not one for each path that fails.
  ASSERT_EQ(log.CountAtLeast(engine::LogLevel::Warn), 1u);
  EXPECT_NE(log.lines.back().text.find("/no/such/font.ttf"), std::string::npos);
  EXPECT_EQ(none.LineWidth(20, "hello"), 0);
  EXPECT_EQ(none.Get(20), nullptr);
  auto& display = fronttest::HeadlessDisplay();
  engine::TextCache cache(display.renderer(), none);
  EXPECT_EQ(cache.Line(20, "hello").texture, nullptr);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warn), 1u) << "no further complaints per string";
}

// A best-fit label drawn on a screen of the given size: white text on black
// in a box of 420 x 80 canvas units at the centre of a 1080 x 1920 canvas.
// Returns the picture and the box in screen pixels (top-left origin).
struct Drawn {
  engine::Picture pic;
  SDL_Rect box;
  // The font size best fit settled on, from minSize up to fontSize.
  int size = 0;
};

// Scene, camera and measurer are reached through global pointers, so they are installed first and
// cleared again before the local scene goes away.
Drawn DrawLabel(const std::string& text, int w, int h) {
  engine::Scene scene;
  engine::Scene::SetCurrent(&scene);
  auto measurer = std::make_shared<engine::FontTextMeasurer>(Fonts());
  // Must precede resolvedFontSize below, as best fit needs measured text to choose a size.
  engine::TextMeasurer::Install(measurer);
  auto* cam = scene.Create("Main Camera")->AddComponent<engine::Camera>();
  cam->screenSize = engine::Vector2(static_cast<float>(w), static_cast<float>(h));
  engine::Camera::SetMain(cam);
  engine::GameObject* root = scene.Create("CanvasRoot");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>()->Apply(cam->screenSize);
  engine::GameObject* label = scene.Create("Label");
  label->SetParent(root, false);
  label->rect().SetSizeDelta({420, 80});
  auto* t = label->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = 44;
  t->bestFit = true;
  t->minSize = 20;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // With overflow allowed both ways, a size chosen too large shows up as pixels outside the box
  // instead of being cut off.
  t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
  t->verticalOverflow = engine::Text::VerticalOverflow::Overflow;
  Drawn d;
  d.size = t->resolvedFontSize();
  // Pixels per canvas unit. The width alone is enough because the tested screens share the
  // canvas's 9:16 shape. At 540 x 960 k is 0.5 and the box is 210 x 40 at (165, 460).
  const float k = static_cast<float>(w) / 1080.0f;
  d.box = {static_cast<int>(std::lround(w / 2.0 - 210 * k)), static_cast<int>(std::lround(h / 2.0 - 40 * k)),
           static_cast<int>(std::lround(420 * k)), static_cast<int>(std::lround(80 * k))};
  SDL_Renderer* r = fronttest::HeadlessDisplay().renderer();
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(r, target);
  {
    engine::SceneRenderer renderer(r, Fonts());
    renderer.clearColor = engine::Color(0, 0, 0, 1);
    renderer.Draw(scene, w, h);
    std::string err;
    // Reads from the current render target, so it has to come before the target is reset.
    EXPECT_TRUE(engine::ReadPixelsRGB24(r, w, h, d.pic, &err)) << err;
  }
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(target);
  engine::TextMeasurer::Install(nullptr);
  engine::Camera::SetMain(nullptr);
  engine::Scene::SetCurrent(nullptr);
  return d;
}

TEST(Text, BestFitLabelStaysInsideItsBoxOnEveryScreen) {
  ASSERT_TRUE(Fonts().available());
  struct Case {
    const char* language;
    std::string text;
    // True for text too long for the box even at the minimum size; it may stick out, so its
    // outside pixels are not checked.
    bool atMinimum;
  };
  const std::vector<Case> cases = {
      {"English", "Watch video: +1 more", false},
      {"Chinese", "观看视频：再得一次奖励", false},
      {"Hungarian", "Videó megtekintése: még egy jutalomért", false},
      {"Hungarian at the minimum", "Megszentségteleníthetetlenségeskedéseitekért jutalom", true},
  };
  for (const Case& c : cases) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{720, 1280}}) {
      SCOPED_TRACE(std::string(c.language) + " at " + std::to_string(w) + "x" + std::to_string(h));
      const Drawn d = DrawLabel(c.text, w, h);
      EXPECT_LT(d.size, 44) << "the text does not fit at its set size";
      if (c.atMinimum) {
        EXPECT_EQ(d.size, 20);
      } else {
        EXPECT_GT(d.size, 20);
      }
      int inside = 0, outside = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint8_t* p = &d.pic.rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
          // White on black makes the three channels equal, so red alone gives the brightness.
          if (p[0] < 96) continue;  // background (or faint edges)
          // One pixel of slack on each side absorbs rounding of the box: at 540 x 960, x from 164
          // to 375 counts as inside.
          const bool in = x >= d.box.x - 1 && x < d.box.x + d.box.w + 1 && y >= d.box.y - 1 && y < d.box.y + d.box.h + 1;
          (in ? inside : outside)++;
        }
      }
      // Without this, a blank picture would pass the check for outside pixels.
      EXPECT_GT(inside, 50) << "the label is drawn";
      if (!c.atMinimum) {
        EXPECT_EQ(outside, 0) << "glyph pixels outside the box";
      }
    }
  }
}

}  // namespace
