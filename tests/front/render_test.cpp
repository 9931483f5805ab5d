// What the scene renderer collects each frame: culling by masks and the
// screen, the draw order and alpha it carries down the tree, pictures that
// decode off the main thread, and the texture budget.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/bundle.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"
#include "tests/front/test_support.h"
#include "tools/bundlepack/fixture_art.h"

namespace {

using fronttest::kH;
using fronttest::kW;
using fronttest::Rgb;

// Fixture that draws a small scene offscreen, one frame at a time, so a test can check the
// renderer's counts, the pixels and which sprites hold a texture. A test adds boxes under `root`,
// calls Frame() to step the scene and draw it, then reads a colour through At(). The sprite
// source, current scene, main camera and texture settings are static state shared by the whole
// process, so SetUp installs them and TearDown undoes what would leak into the next test. A step
// is a sixtieth of a second, which is how tests turn frame counts into time.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The streaming root has to point at the temporary directory before a sprite is asked for,
    // since the tests name the bundle just "fixture" and its file is written there as
    // fixture.bytes.
    engine::Resources::SetStreamingRoot(dir.path());
    std::vector<uint8_t> bundle;
    std::string err;
    ASSERT_TRUE(bundlepack::MakeFixtureBundle(bundle, &err)) << err;
    ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "fixture.bytes", bundle, &err)) << err;
    // Built on the same SDL renderer as the scene renderer below: an SDL texture can be drawn only
    // by the renderer that created it.
    sprites = std::make_shared<engine::BundleSpriteSource>(fronttest::HeadlessDisplay().renderer());
    engine::SpriteSource::Install(sprites);
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    auto* cam = scene->Create("Main Camera")->AddComponent<engine::Camera>();
    cam->screenSize = engine::Vector2(kW, kH);
    engine::Camera::SetMain(cam);
    root = scene->Create("CanvasRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    renderer = std::make_unique<engine::SceneRenderer>(fronttest::HeadlessDisplay().renderer(), fonts);
    // Black stands for "nothing was drawn here" in the pixel checks, so boxes use other colours.
    renderer->clearColor = engine::Color::black();
  }
  void TearDown() override {
    // Decoding is resumed before the wait, because a test may stop at a failed ASSERT while it
    // still holds decoding paused.
    engine::SpriteTextures::SetPaused(false);
    engine::SpriteTextures::WaitDecoded();
    // The budget and idle span are static and outlive the fixture, so the values read when it was
    // constructed are put back.
    engine::SpriteTextures::SetBudget(budget0);
    engine::SpriteTextures::SetIdleFrames(idle0);
    // The renderer goes before the scene it draws, and both go before the sprite source is
    // uninstalled and its sprites released.
    renderer.reset();
    scene.reset();
    engine::Frame::ResetTiming();
    engine::SpriteSource::Install(nullptr);
    sprites->ReleaseEverything();
  }

  // A plain rectangle (no sprite) of a colour, in canvas units from the centre.
  engine::Image* Box(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                     engine::Color c) {
    // A new box becomes the last child, so under one parent a later box draws over an earlier one,
    // and GetChild(i) follows the order of the Box calls.
    engine::GameObject* o = parent->AddChild(name);
    o->rect().SetAnchoredPosition({x, y});
    o->rect().SetSizeDelta({w, h});
    auto* img = o->AddComponent<engine::Image>();
    img->color = c;
    return img;
  }

  // Stepping comes before drawing, so changes a test made since the last call are in this picture.
  // The wait flag is set on each call, so Frame(true) affects that one frame and a following
  // Frame() draws without waiting.
  engine::Picture Frame(bool waitForPictures = false) {
    engine::Frame::Step(scene.get(), 1.0 / 60);
    renderer->waitForPictures = waitForPictures;
    return fronttest::DrawOffscreen(*renderer, *scene);
  }
  // The pixel at canvas point (x, y).
  static Rgb At(const engine::Picture& p, float x, float y) {
    // Two canvas units make one pixel, and canvas y grows upwards while picture rows grow
    // downwards. Point (-200, 100) is thus 100 pixels left of the centre and 50 rows above it.
    const int px = static_cast<int>(std::lround(kW / 2.0f + x / 2.0f));
    const int py = static_cast<int>(std::lround(kH / 2.0f - y / 2.0f));
    // Rows are packed with three bytes a pixel, so the offset is (row * width + column) * 3. There
    // is no bounds check: the point must lie on the screen.
    const uint8_t* c = &p.rgb[(static_cast<size_t>(py) * static_cast<size_t>(p.width) + static_cast<size_t>(px)) * 3];
    return {c[0], c[1], c[2]};
  }

  fronttest::TempDir dir;
  // Declared before `renderer`, which is constructed with it; members are destroyed in reverse
  // order, so the fonts outlast the renderer.
  engine::FontLibrary fonts;
  std::shared_ptr<engine::BundleSpriteSource> sprites;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::SceneRenderer> renderer;
  engine::GameObject* root = nullptr;
  // Read while the fixture is constructed, before SetUp or a test body can change the setting.
  const size_t budget0 = engine::SpriteTextures::budget();
  const uint64_t idle0 = engine::SpriteTextures::idleFrames();
};

const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(RenderTest, CellsWhollyOutsideTheirMaskOrTheScreenAreCulledAndOnesPartlyInsideStillDraw) {
  // A list's viewport 400 x 400 at the centre, its cells 100 x 100.
  engine::GameObject* view = root->AddChild("View");
  // Centred, the mask spans -200 to 200 on both axes, and the children's positions below are
  // measured from its centre.
  view->rect().SetSizeDelta({400, 400});
  view->AddComponent<engine::RectMask2D>();
  Box(view, "Inside", 0, 100, 100, 100, kRed);
  Box(view, "Straddling", 0, -200, 100, 100, kGreen);  // -250..-150 against the mask's -200
  Box(view, "Below", 0, -400, 100, 100, kBlue);        // on screen, outside the mask
  engine::GameObject* label = view->AddChild("Label");
  // Spans -550 to -490, wholly below the mask. It shows that text is culled and counted like a
  // box.
  label->rect().SetAnchoredPosition({0, -520});
  label->rect().SetSizeDelta({300, 60});
  label->AddComponent<engine::Text>()->SetText("out of view");
  Box(root, "OffScreen", 1400, 0, 100, 100, kBlue);  // beyond the right edge, no mask

  const engine::Picture pic = Frame();
  const auto& st = renderer->lastStats();
  EXPECT_EQ(st.graphics, 2) << "the inside and the straddling cell";
  EXPECT_EQ(st.culled, 3) << "the cell below, its label, the one off screen";
  EXPECT_EQ(At(pic, 0, 100), (Rgb{255, 0, 0}));
  // The cell covers -250 to -150 and the mask ends at -200. So -180 lies in both and is green,
  // while -230 lies in the cell only and must stay black.
  EXPECT_EQ(At(pic, 0, -180), (Rgb{0, 255, 0})) << "the straddling cell's visible half";
  EXPECT_EQ(At(pic, 0, -230), (Rgb{0, 0, 0})) << "and nothing past the mask";
  EXPECT_EQ(At(pic, 0, -400), (Rgb{0, 0, 0}));

  // Scrolled so the straddling cell is wholly out of view as well.
  view->GetChild(1)->rect().SetAnchoredPosition({0, -260});
  // Moved to -260, the cell spans -310 to -210, past the mask's edge at -200. It leaves the drawn
  // count and joins the three already culled.
  Frame();
  EXPECT_EQ(renderer->lastStats().graphics, 1);
  EXPECT_EQ(renderer->lastStats().culled, 4);
  // A mask scrolled off the screen culls everything below it.
  view->rect().SetAnchoredPosition({0, -2400});
  // The mask now spans -2600 to -2200. Even "Inside", still at its place within the view, is no
  // longer drawn.
  Frame();
  EXPECT_EQ(renderer->lastStats().graphics, 0);
}

TEST_F(RenderTest, PicturesNearTheViewAreDecodedAheadOfNeedAndFarOnesAreNot) {
  engine::GameObject* view = root->AddChild("View");
  view->rect().SetSizeDelta({400, 400});
  view->AddComponent<engine::RectMask2D>();
  // Spans -500 to -400, so its nearest edge is 200 below the mask, less than the view's own height
  // of 400. "Far" starts at -1250, over 1000 below the mask.
  engine::Image* near = Box(view, "Near", 0, -450, 100, 100, engine::Color::white());  // within one view below
  near->SetSprite("fixture", "card");
  engine::Image* far = Box(view, "Far", 0, -1300, 100, 100, engine::Color::white());
  far->SetSprite("fixture", "disc");
  ASSERT_NE(near->sprite, nullptr);
  ASSERT_NE(far->sprite, nullptr);
  // Holding the decoder keeps a requested picture pending, so the checks below don't depend on how
  // fast the worker runs.
  engine::SpriteTextures::SetPaused(true);
  Frame();
  EXPECT_EQ(renderer->lastStats().culled, 2);
  EXPECT_EQ(renderer->lastStats().prefetched, 1);
  EXPECT_TRUE(engine::SpriteDecodePending(*near->sprite));
  EXPECT_FALSE(engine::SpriteDecodePending(*far->sprite));
  engine::SpriteTextures::SetPaused(false);
  engine::SpriteTextures::WaitDecoded();
  Frame();
  EXPECT_NE(near->sprite->texture, nullptr) << "ready before it scrolls in";
  EXPECT_EQ(far->sprite->texture, nullptr);
}

TEST_F(RenderTest, APictureNotDecodedYetShowsItsFrameWithoutWaitingAndAppearsOnceDecoded) {
  engine::Image* frameImage = Box(root, "Frame", 0, 0, 300, 300, engine::Color{0.5f, 0.5f, 0.5f, 1});
  engine::Image* thumb = Box(frameImage->gameObject(), "Thumb", 0, 0, 200, 200, engine::Color::white());
  thumb->SetSprite("fixture", "card");
  ASSERT_NE(thumb->sprite, nullptr);
  // Half grey is 0.5 * 255 = 127.5, which comes out as 128.
  const Rgb frame{128, 128, 128};

  // The decode is held: the frame is drawn at once, twice, without the picture.
  engine::SpriteTextures::SetPaused(true);
  // The second pass shows that a picture still undecoded is counted as waiting again and still
  // doesn't hold up the frame.
  for (int i = 0; i < 2; ++i) {
    const engine::Picture pic = Frame();
    EXPECT_EQ(At(pic, 0, 0), frame);
    EXPECT_EQ(renderer->lastStats().waiting, 1);
  }
  EXPECT_EQ(thumb->sprite->texture, nullptr);
  // Decoded: the next drawn frame shows it.
  engine::SpriteTextures::SetPaused(false);
  engine::SpriteTextures::WaitDecoded();
  const engine::Picture pic = Frame();
  EXPECT_NE(thumb->sprite->texture, nullptr);
  EXPECT_EQ(renderer->lastStats().waiting, 0);
  EXPECT_NE(At(pic, 0, 0), frame);
  EXPECT_NE(At(pic, 0, 0), (Rgb{0, 0, 0}));
}

// A full-screen window's plain opaque backdrop hides the screen beneath it:
// what lies under it is not drawn, but its pictures stay decoded for when the
// window closes. Anything that lets the screen show through draws it all.
TEST_F(RenderTest, WhatLiesUnderAPlainOpaqueFillOverTheWholeScreenIsNotDrawn) {
  struct Case {
    const char* what;
    std::function<void(engine::Image* cover)> setUp;
    bool hides;
  };
  // Each case starts from an opaque green cover of 1080 x 1920 and changes one thing. The short
  // one, 1800 high and centred, leaves a strip of 60 units open at the top and at the bottom.
  const std::vector<Case> cases = {
      {"opaque, over the whole screen", [](engine::Image*) {}, true},
      {"larger than the screen", [](engine::Image* c) { c->gameObject()->rect().SetSizeDelta({1400, 2400}); }, true},
      {"translucent", [](engine::Image* c) { c->color.a = 0.9f; }, false},
      {"faded by its group", [](engine::Image* c) { c->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f; },
       false},
      {"a corner shaded translucent",
       [](engine::Image* c) { c->vertexColors = {kGreen, kGreen, kGreen, engine::Color{0, 1, 0, 0.5f}}; }, false},
      {"short of the bottom edge", [](engine::Image* c) { c->gameObject()->rect().SetSizeDelta({1080, 1800}); }, false},
      {"turned", [](engine::Image* c) {
         // Big enough that the screen is still covered after the turn: the screen corner (540,
         // 960) falls at most about 1039 from the centre along the cover's axes, within its half
         // size of 1200. It is the turn itself that rules the cover out.
         c->gameObject()->rect().SetSizeDelta({2400, 2400});
         c->gameObject()->transform().SetLocalEulerAngles({0, 0, 10});
       }, false},
      {"a picture, not a plain fill", [](engine::Image* c) { c->SetSprite("fixture", "card"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed from the last index down, so removing one child doesn't shift the indices still to
    // be visited.
    for (int i = root->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(root->GetChild(i));
    engine::Image* under = Box(root, "Under", -200, 0, 200, 200, engine::Color::white());
    under->SetSprite("fixture", "card");
    Box(root, "UnderFill", 200, 0, 200, 200, kRed);
    engine::Image* cover = Box(root, "Cover", 0, 0, 1080, 1920, kGreen);
    Box(root, "OnTop", 0, 400, 200, 200, kBlue);
    c.setUp(cover);
    // This frame waits for the card, so the next one is measured with the pictures ready.
    Frame(true);
    const engine::Picture pic = Frame();
    // The two are "Under" and "UnderFill". In the other cases nothing may be culled, even where
    // the cover hides most of the screen.
    EXPECT_EQ(renderer->lastStats().culled, c.hides ? 2 : 0);
    EXPECT_EQ(At(pic, 0, 400), (Rgb{0, 0, 255})) << "what lies on the cover draws";
    if (c.hides) {
      EXPECT_EQ(At(pic, 200, 0), (Rgb{0, 255, 0}));
      // Hidden for longer than a picture may go undrawn: still decoded.
      for (int i = 0; i < 90; ++i) Frame();
      // Ninety frames are 1.5 seconds. The image is active and still holds its sprite, so being
      // covered must not cost it the texture.
      EXPECT_NE(under->sprite->texture, nullptr);
    } else if (c.what == std::string("translucent")) {
      EXPECT_NE(At(pic, 200, 0), (Rgb{0, 255, 0})) << "the red shows through";
    }
  }
}

// A frame that must show its pictures (the first one, a capture) waits for
// what it shows, not for a window still scaled to nothing before it pops up.
TEST_F(RenderTest, AFrameThatMustShowItsPicturesDoesNotWaitForOnesScaledToNothing) {
  engine::Image* shown = Box(root, "Shown", -200, 0, 200, 200, engine::Color::white());
  shown->SetSprite("fixture", "card");
  engine::Image* popping = Box(root, "Popping", 200, 0, 200, 200, engine::Color::white());
  popping->SetSprite("fixture", "disc");
  popping->gameObject()->transform().SetLocalScale({0, 0, 1});
  engine::SpriteTextures::SetPaused(true);  // only what the frame itself decodes is ready
  Frame(true);
  EXPECT_NE(shown->sprite->texture, nullptr);
  EXPECT_EQ(popping->sprite->texture, nullptr);
  engine::SpriteTextures::SetPaused(false);
  // Only the scale changes between the two waiting frames, so the scale alone decides whether the
  // picture is waited for.
  popping->gameObject()->transform().SetLocalScale({1, 1, 1});
  Frame(true);
  EXPECT_NE(popping->sprite->texture, nullptr) << "shown now: waited for";
}

TEST_F(RenderTest, DrawOrderAndAlphaFollowCanvasesAndGroups) {
  // A (red) first, B (green) after it, overlapping at the centre; what wraps A changes.
  struct Case {
    const char* what;
    std::function<void(engine::GameObject* wrapA)> setUp;
    Rgb want;
  };
  const std::vector<Case> cases = {
      {"later sibling on top", [](engine::GameObject*) {}, {0, 255, 0}},
      {"a nested canvas that overrides sorting draws on a higher layer",
       [](engine::GameObject* w) {
         // The order 5 counts only together with overrideSorting; the next case sets the same
         // order without it and green stays on top.
         auto* c = w->AddComponent<engine::Canvas>();
         c->overrideSorting = true;
         c->sortingOrder = 5;
       },
       {255, 0, 0}},
      {"a nested canvas without override stays in its parent's layer",
       [](engine::GameObject* w) { w->AddComponent<engine::Canvas>()->sortingOrder = 5; }, {0, 255, 0}},
      {"a group at alpha 0 hides what is below it",
       [](engine::GameObject* w) {
         // Without this move B would cover A anyway, and green at the centre would say nothing
         // about the group's alpha.
         w->rect().SetSiblingIndex(1);  // A above B
         w->AddComponent<engine::CanvasGroup>()->alpha = 0;
       },
       {0, 255, 0}},
      {"a group ignoring its parents shows below one at alpha 0",
       [](engine::GameObject* w) {
         w->rect().SetSiblingIndex(1);
         w->AddComponent<engine::CanvasGroup>()->alpha = 0;
         // Child 0 is box A itself. Its own group cuts it off from the wrapper's alpha of 0, so
         // red shows although its parent is hidden.
         w->GetChild(0)->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
       },
       {255, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = root->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(root->GetChild(i));
    engine::GameObject* wrapA = root->AddChild("WrapA");
    wrapA->rect().SetSizeDelta({200, 200});
    Box(wrapA, "A", 0, 0, 200, 200, kRed);
    Box(root, "B", 0, 0, 200, 200, kGreen);
    c.setUp(wrapA);
    EXPECT_EQ(At(Frame(), 0, 0), c.want);
  }
}

TEST_F(RenderTest, TexturesBeyondTheBudgetGoLeastRecentlyDrawnFirstButNeverWhileShown) {
  engine::Image* a = Box(root, "A", -200, 0, 200, 200, engine::Color::white());
  a->SetSprite("fixture", "card");
  engine::Image* b = Box(root, "B", 200, 0, 200, 200, engine::Color::white());
  b->SetSprite("fixture", "disc");
  ASSERT_NE(a->sprite, nullptr);
  ASSERT_NE(b->sprite, nullptr);
  // Counts four bytes for each pixel of the trimmed picture. The budget is set relative to what is
  // already loaded, as the total is static: a card of 400 bytes would leave room for 500 more.
  const size_t cardBytes = static_cast<size_t>(a->sprite->trim.width * a->sprite->trim.height) * 4;
  // Room for the card and a little: not for both.
  engine::SpriteTextures::SetBudget(engine::SpriteTextures::bytes() + cardBytes + cardBytes / 4);

  // Both shown: both stay, over budget or not.
  Frame(true);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_NE(a->sprite->texture, nullptr);
  EXPECT_NE(b->sprite->texture, nullptr);

  // A hidden: it goes once it has not been drawn for a few frames.
  const size_t evicted = engine::SpriteTextures::stats().evicted;
  // The hidden image still holds its sprite, so the texture goes because of the budget and not
  // because nobody holds it; the `evicted` counter checks that.
  a->gameObject()->SetActive(false);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(a->sprite->texture, nullptr);
  EXPECT_NE(b->sprite->texture, nullptr);
  EXPECT_EQ(engine::SpriteTextures::stats().evicted, evicted + 1);
  EXPECT_LE(engine::SpriteTextures::bytes(), engine::SpriteTextures::budget());

  // Shown again: decoded again, and it shows.
  a->gameObject()->SetActive(true);
  // This frame asks for the decode but doesn't wait, so the picture is still pending after it. It
  // is the frame after WaitDecoded that must show it.
  Frame();
  EXPECT_TRUE(engine::SpriteDecodePending(*a->sprite));
  engine::SpriteTextures::WaitDecoded();
  const engine::Picture pic = Frame();
  EXPECT_NE(a->sprite->texture, nullptr);
  EXPECT_NE(At(pic, -200, 0), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, APictureOfAClosedScreenGoesASecondAfterItWasLastDrawnAndAHiddenOneStays) {
  engine::Image* closed = Box(root, "Closed", -200, 0, 200, 200, engine::Color::white());
  closed->SetSprite("fixture", "card");
  engine::Image* hidden = Box(root, "Hidden", 200, 0, 200, 200, engine::Color::white());
  hidden->SetSprite("fixture", "disc");
  Frame(true);
  // A raw pointer on purpose: a SpritePtr here would count as a holder and keep the card from
  // being treated as unheld. The weak pointer below checks that the sprite is alive before `card`
  // is read.
  engine::Sprite* card = closed->sprite.get();
  const engine::SpritePtr disc = hidden->sprite;
  ASSERT_NE(card->texture, nullptr);
  ASSERT_NE(disc->texture, nullptr);
  std::weak_ptr<engine::Sprite> cardSeen = closed->sprite;
  engine::DestroyImmediate(closed->gameObject());  // the screen closes: only the bundle holds the card now
  hidden->gameObject()->SetActive(false);          // a cached screen: hidden, still holding its picture
  const size_t unheld = engine::SpriteTextures::stats().unheld;
  // 45 frames are 0.75 seconds, short of the limit. The 60 after them bring the total to 105, or
  // 1.75 seconds, well past it.
  for (int i = 0; i < 45; ++i) Frame();
  ASSERT_FALSE(cardSeen.expired()) << "the bundle still has it";
  EXPECT_NE(card->texture, nullptr) << "not before a second";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(card->texture, nullptr);
  EXPECT_EQ(engine::SpriteTextures::stats().unheld, unheld + 1);
  EXPECT_NE(disc->texture, nullptr) << "a hidden image still holds its picture";
  // Shown again by a new screen: decoded again.
  engine::Image* again = Box(root, "Again", -200, 0, 200, 200, engine::Color::white());
  again->SetSprite("fixture", "card");
  // Only the texture was freed. The bundle kept the sprite object, so the new image gets the very
  // same one.
  EXPECT_EQ(again->sprite.get(), card);
  Frame(true);
  EXPECT_NE(card->texture, nullptr);
}

TEST_F(RenderTest, ALargePictureNothingShowsAnyMoreGoesAtOnceWhileASmallOneWaitsItsSecond) {
  engine::Image* background = Box(root, "Background", 0, 0, 512, 320, engine::Color::white());
  background->SetSprite("fixture", "card");
  engine::Image* other = Box(root, "Other", -200, 300, 128, 80, engine::Color::white());
  other->SetSprite("fixture", "card");
  engine::Image* icon = Box(root, "Icon", 200, 300, 100, 100, engine::Color::white());
  icon->SetSprite("fixture", "arrow");
  engine::Sprite* card = background->sprite.get();
  engine::Sprite* arrow = icon->sprite.get();
  const auto bytes = [](const engine::Sprite& s) { return static_cast<size_t>(s.trim.width * s.trim.height) * 4; };
  ASSERT_GT(bytes(*card), bytes(*arrow));
  const size_t threshold0 = engine::SpriteTextures::releaseAtOnceBytes();
  // The limit is inclusive: a picture of exactly this many bytes counts as large. The ASSERT above
  // makes sure the arrow falls below it.
  engine::SpriteTextures::SetReleaseAtOnceBytes(bytes(*card));  // the card counts as large, the arrow not
  Frame(true);
  ASSERT_NE(card->texture, nullptr);
  ASSERT_NE(arrow->texture, nullptr);

  // The background switched for another: the card still shows elsewhere, so it stays.
  background->SetSprite("fixture", "disc");
  for (int i = 0; i < 3; ++i) Frame(true);
  EXPECT_NE(card->texture, nullptr) << "another image still shows it";

  // Its last image closes with the icon: the card goes at once, the arrow after its second.
  const size_t unheld = engine::SpriteTextures::stats().unheld;
  engine::DestroyImmediate(other->gameObject());
  engine::DestroyImmediate(icon->gameObject());
  Frame();
  Frame();
  EXPECT_EQ(card->texture, nullptr);
  EXPECT_FALSE(card->released) << "freed, not released: it decodes again";
  EXPECT_NE(arrow->texture, nullptr) << "a small picture waits its second";
  // Just one so far, the card; the arrow has lost its last image too but keeps its texture for
  // now.
  EXPECT_EQ(engine::SpriteTextures::stats().unheld, unheld + 1);
  EXPECT_NE(background->sprite->texture, nullptr) << "the new background shows";
  // TearDown restores the budget and the idle span but not this threshold, so the test puts it
  // back itself.
  engine::SpriteTextures::SetReleaseAtOnceBytes(threshold0);
}

TEST_F(RenderTest, APictureHiddenLongerThanTheIdleSpanGoesAndComesBackWhenShownAgain) {
  engine::SpriteTextures::SetIdleFrames(60);
  engine::Image* shown = Box(root, "Shown", -200, 0, 200, 200, engine::Color::white());
  shown->SetSprite("fixture", "card");
  engine::Image* tab = Box(root, "Tab", 200, 0, 200, 200, engine::Color::white());
  tab->SetSprite("fixture", "disc");
  Frame(true);
  // Holding both sprites here, as the hidden image does too, leaves the idle span as the only
  // reason for the disc to go.
  const engine::SpritePtr card = shown->sprite, disc = tab->sprite;
  ASSERT_NE(disc->texture, nullptr);
  tab->gameObject()->SetActive(false);  // a list behind another tab
  const size_t idle = engine::SpriteTextures::stats().idle;
  for (int i = 0; i < 55; ++i) Frame();
  EXPECT_NE(disc->texture, nullptr) << "within the idle span";
  // 55 and 45 make 100 frames undrawn, past the span of 60.
  for (int i = 0; i < 45; ++i) Frame();
  EXPECT_EQ(disc->texture, nullptr);
  EXPECT_EQ(engine::SpriteTextures::stats().idle, idle + 1);
  EXPECT_NE(card->texture, nullptr) << "a picture drawn every frame stays";
  EXPECT_FALSE(disc->released) << "freed, not released: it decodes again";
  // The tab again: its picture comes back, decoded again.
  const size_t decoded = engine::SpriteTextures::stats().decoded;
  tab->gameObject()->SetActive(true);
  Frame(true);
  EXPECT_NE(disc->texture, nullptr);
  EXPECT_EQ(tab->sprite, disc);
  // Exactly one more: the disc is decoded again, while the card kept its texture and needs no
  // decode.
  EXPECT_EQ(engine::SpriteTextures::stats().decoded, decoded + 1);
}

TEST_F(RenderTest, ReleasingUnusedClosesBundlesNobodyShowsAndForgetsUnheldSprites) {
  std::vector<uint8_t> bytes;
  std::string err;
  ASSERT_TRUE(engine::ReadWholeFile(dir / "fixture.bytes", bytes, &err)) << err;
  // The same bytes under a second name make a separate bundle, so one can close while the other
  // stays open.
  ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "other.bytes", bytes, &err)) << err;
  engine::SpritePtr held = sprites->GetSprite("fixture", "card");
  // The returned pointer is dropped at once and only a weak one kept, so from here the bundle
  // alone keeps the sprite alive.
  std::weak_ptr<engine::Sprite> dropped = sprites->GetSprite("fixture", "disc");
  std::weak_ptr<engine::Sprite> droppedOther = sprites->GetSprite("other", "card");
  std::weak_ptr<engine::SpriteBundle> fixture = sprites->Bundle("fixture");
  std::weak_ptr<engine::SpriteBundle> other = sprites->Bundle("other");
  ASSERT_NE(engine::EnsureSpriteTexture(*held), nullptr);
  EXPECT_FALSE(dropped.expired()) << "the bundle keeps what it handed out";

  sprites->ReleaseUnused();
  EXPECT_TRUE(other.expired()) << "nothing of it is shown: closed";
  EXPECT_TRUE(droppedOther.expired());
  EXPECT_FALSE(fixture.expired()) << "a sprite of it is still held";
  EXPECT_TRUE(dropped.expired()) << "its unheld sprites are forgotten";
  EXPECT_FALSE(held->released);
  EXPECT_NE(held->texture, nullptr);
  // Compares the pointers: had the bundle forgotten this sprite as well, a second object for the
  // same picture would be handed out beside the held one.
  EXPECT_EQ(sprites->GetSprite("fixture", "card"), held) << "the held one is still the one handed out";
  EXPECT_NE(sprites->GetSprite("other", "card"), nullptr) << "a closed bundle opens again when asked";
}

}  // namespace
