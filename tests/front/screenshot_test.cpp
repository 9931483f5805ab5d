// The showcase layout drawn headless against a stored picture, plus probes
// of single pixels whose colour follows from the layout itself (so a wrong
// stored picture cannot hide a drawing fault).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/bundle.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"
#include "tests/front/test_support.h"
#include "tools/bundlepack/fixture_art.h"

namespace {

using fronttest::kH;
using fronttest::kW;
using fronttest::Rgb;

Rgb At(const engine::Picture& p, int x, int yFromTop) {
  const uint8_t* px = &p.rgb[(static_cast<size_t>(yFromTop) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3];
  return {px[0], px[1], px[2]};
}

bool Near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetBuiltinRoot(DRESSUP_CONTENT_DIR);
    engine::Resources::SetStreamingRoot(dir.path());
    std::vector<uint8_t> bundle;
    std::string err;
    ASSERT_TRUE(bundlepack::MakeFixtureBundle(bundle, &err)) << err;
    ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "fixture.bytes", bundle, &err)) << err;
    auto& display = fronttest::HeadlessDisplay();
    sprites = std::make_shared<engine::BundleSpriteSource>(display.renderer());
    engine::SpriteSource::Install(sprites);
    measurer = std::make_shared<engine::FontTextMeasurer>(fonts);
    engine::TextMeasurer::Install(measurer);
    engine::Templates::ClearCache();
  }
  void TearDown() override {
    scene.reset();
    engine::Frame::ResetTiming();
    engine::SpriteSource::Install(nullptr);
    engine::TextMeasurer::Install(nullptr);
    engine::Templates::ClearCache();
    sprites->ReleaseEverything();
  }

  // Builds the layout with a camera of the picture's size and draws it.
  engine::Picture Draw(const char* templatePath) {
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    auto* cam = scene->Create("Main Camera")->AddComponent<engine::Camera>();
    cam->screenSize = engine::Vector2(kW, kH);
    engine::Camera::SetMain(cam);
    engine::GameObject* root = engine::Templates::Instantiate(templatePath);
    EXPECT_NE(root, nullptr);
    engine::Frame::Step(scene.get(), 1.0 / 60);
    scene->RunLayout();

    engine::SceneRenderer renderer(fronttest::HeadlessDisplay().renderer(), fonts);
    renderer.waitForPictures = true;  // a picture to compare shows everything
    return fronttest::DrawOffscreen(renderer, *scene);
  }

  fronttest::TempDir dir;
  engine::FontLibrary fonts;
  std::shared_ptr<engine::BundleSpriteSource> sprites;
  std::shared_ptr<engine::FontTextMeasurer> measurer;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(ShowcaseTest, MatchesTheStoredPicture) {
  ASSERT_TRUE(fonts.available());
  const engine::Picture pic = Draw("Fixture/Showcase");
  const std::string golden = std::string(DRESSUP_FRONT_TEST_DIR) + "/golden/showcase_540x960.png";
  std::string err;
  if (std::getenv("DRESSUP_UPDATE_GOLDEN")) {
    ASSERT_TRUE(engine::WritePng(pic, golden, &err)) << err;
    GTEST_SKIP() << "stored picture rewritten: " << golden;
  }
  // What was drawn goes next to the test binary for a look when this fails.
  engine::WritePng(pic, "showcase_actual.png", &err);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(engine::ReadWholeFile(golden, bytes, &err)) << err;
  engine::Picture want;
  ASSERT_TRUE(engine::DecodePngRGB24(bytes, want, &err)) << err;
  ASSERT_EQ(want.width, kW);
  ASSERT_EQ(want.height, kH);
  // Small tolerance: drivers may round blending and edges differently.
  size_t off = 0;
  double sum = 0;
  for (size_t i = 0; i < pic.rgb.size(); ++i) {
    const int d = std::abs(static_cast<int>(pic.rgb[i]) - static_cast<int>(want.rgb[i]));
    sum += d;
    if (d > 48) ++off;
  }
  const double mean = sum / static_cast<double>(pic.rgb.size());
  EXPECT_LT(mean, 1.0) << "mean channel difference";
  EXPECT_LT(static_cast<double>(off) / static_cast<double>(pic.rgb.size()), 0.002) << off << " channels far off";
}

// Canvas (1080x1920, y up, origin at the centre) -> picture pixel (half size, y down).
int PX(float canvasX) { return static_cast<int>(std::lround(kW / 2.0f + canvasX / 2.0f)); }
int PY(float canvasY) { return static_cast<int>(std::lround(kH / 2.0f - canvasY / 2.0f)); }

TEST_F(ShowcaseTest, PixelsFollowFromTheLayout) {
  ASSERT_TRUE(fonts.available());
  const engine::Picture pic = Draw("Fixture/Showcase");
  const Rgb bg{0x2B, 0x2F, 0x45};
  const Rgb flag{242, 77, 77};  // the arrow's flag colour (0.95, 0.3, 0.3)
  struct Probe {
    const char* what;
    float x, y;  // canvas units
    Rgb want;
    int tol;
  };
  // Arrow sprite (200x200 on screen for a 128 px picture): its flag covers
  // picture x 16..40, y 76..104 (from the bottom), i.e. offsets -75..-37 and
  // +19..+62 from the centre in canvas units.
  const std::vector<Probe> probes = {
      {"background corner", -530, 950, bg, 2},
      {"plain arrow flag, upper left", -390 - 56, 330 + 40, flag, 12},
      {"mirrored arrow: the flag moved to the upper right", 130 + 56, 330 + 40, flag, 12},
      {"mirrored arrow: nothing where the flag was", 130 - 56, 330 + 40, bg, 4},
      {"squashed and flipped arrow: flag below the centre, cyan tint", 390 - 73, 330 - 24, {242 * 96 / 255, 77 * 224 / 255, 77}, 14},
      {"gradient lower-left corner is red", -270 - 215, 620 - 95, {255, 48, 48}, 24},
      {"gradient upper-right corner is green", -270 + 215, 620 + 95, {64, 224, 96}, 24},
      {"horizontal fill: the right 40% is empty", -130 + 100, 60, bg, 4},
      {"vertical fill from the top: the bottom is empty", 130, 60 - 60, bg, 4},
      {"radial fill: the upper left quarter is empty", 390 - 40, 60 + 40, bg, 4},
      {"star trimmed on its canvas: the box's lower left is only the box", -300 - 80, -170 - 80,
       {(0x2B * 207 + 255 * 48) / 255, (0x2F * 207 + 255 * 48) / 255, (0x45 * 207 + 255 * 48) / 255}, 4},
      {"star at the upper right of its canvas", -300 + 50, -170 + 50, {255, 217, 26}, 30},
      {"scroll view clips its rows at the bottom edge", 0, -560 - 240 - 30, bg, 4},
      {"scroll view shows its first row", 300, -560 + 240 - 80, {0x3E, 0x7C, 0xB1}, 3},
  };
  for (const auto& p : probes) {
    const Rgb got = At(pic, PX(p.x), PY(p.y));
    EXPECT_TRUE(Near(got, p.want, p.tol)) << p.what << ": got " << Show(got) << ", want " << Show(p.want);
  }
  // Half-transparent group over a half-visible disc: the disc's centre mixes
  // with what is behind it (the white bar at 0.5 group alpha over the background).
  const Rgb mid = At(pic, PX(-390), PY(60));
  EXPECT_FALSE(Near(mid, bg, 10)) << "the faded disc is visible: " << Show(mid);
  EXPECT_LT(mid.r, 230) << "and not opaque: " << Show(mid);
  // The title's Chinese glyphs leave light pixels in the upper band.
  int light = 0;
  for (int x = PX(0); x < PX(500); ++x) {
    for (int y = PY(880); y < PY(820); ++y) light += At(pic, x, y).r > 200;
  }
  EXPECT_GT(light, 200) << "Chinese text in the title draws";
}

TEST_F(ShowcaseTest, SpritesReleasedWhileShownAreResolvedAgainAndMissingOnesShowNothing) {
  engine::Picture before = Draw("Fixture/Showcase");
  const Rgb card = At(before, PX(270), PY(620));
  const Rgb bg{0x2B, 0x2F, 0x45};
  ASSERT_FALSE(Near(card, bg, 10));
  engine::Image* image = nullptr;
  for (const auto& root : scene->roots()) {
    for (engine::Image* img : root->GetComponentsInChildren<engine::Image>()) {
      if (img->sprite && img->spriteRef.sprite == "card") image = img;
    }
  }
  ASSERT_NE(image, nullptr);
  const engine::SpritePtr old = image->sprite;
  auto redraw = [&] {
    engine::SceneRenderer renderer(fronttest::HeadlessDisplay().renderer(), fonts);
    renderer.waitForPictures = true;
    return fronttest::DrawOffscreen(renderer, *scene);
  };

  // Release every sprite while the objects still show them: the sprites
  // handed out are dead, but what is on screen stays.
  sprites->UnloadAll(true);
  engine::Picture after = redraw();
  EXPECT_TRUE(old->released);
  EXPECT_EQ(old->texture, nullptr);
  EXPECT_NE(image->sprite, old) << "the image resolved its picture again";
  EXPECT_TRUE(Near(At(after, PX(270), PY(620)), card, 2)) << Show(At(after, PX(270), PY(620)));

  // Released again with the bundle gone: nothing can be resolved, so the
  // picture shows nothing (and is not looked for on every frame).
  sprites->UnloadAll(true);
  std::filesystem::remove(dir / "fixture.bytes");
  fronttest::LogCapture log;
  after = redraw();
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_TRUE(Near(At(after, PX(270), PY(620)), bg, 2)) << Show(At(after, PX(270), PY(620)));
  const size_t lines = log.lines.size();
  redraw();
  EXPECT_EQ(log.lines.size(), lines) << "a missing bundle is not asked for again";
  // Plain images (no sprite) still draw.
  EXPECT_TRUE(Near(At(after, PX(-270 - 215), PY(620 - 95)), {255, 48, 48}, 24));
}

}  // namespace

namespace {

// A plain white 400x400 image (200x200 px) cut by each fill rule; probes at
// points of the image's unit square (y up) must be covered or not.
TEST_F(ShowcaseTest, FillRulesCoverTheExpectedParts) {
  using FM = engine::Image::FillMethod;
  struct Pt {
    float u, v;
    bool covered;
  };
  struct Case {
    const char* what;
    FM method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Pt> points;
  };
  const std::vector<Case> cases = {
      {"horizontal from the left", FM::Horizontal, 0, true, 0.5f, {{0.25f, 0.5f, true}, {0.75f, 0.5f, false}}},
      {"horizontal from the right", FM::Horizontal, 1, true, 0.5f, {{0.25f, 0.5f, false}, {0.75f, 0.5f, true}}},
      {"vertical from the bottom", FM::Vertical, 0, true, 0.3f, {{0.5f, 0.2f, true}, {0.5f, 0.45f, false}}},
      {"vertical from the top", FM::Vertical, 1, true, 0.3f, {{0.5f, 0.8f, true}, {0.5f, 0.55f, false}}},
      {"radial 360 from the bottom, clockwise quarter: lower left",
       FM::Radial360, 0, true, 0.25f,
       {{0.25f, 0.25f, true}, {0.75f, 0.25f, false}, {0.25f, 0.75f, false}, {0.75f, 0.75f, false}}},
      {"radial 360 from the top, clockwise quarter: upper right",
       FM::Radial360, 2, true, 0.25f,
       {{0.75f, 0.75f, true}, {0.25f, 0.75f, false}, {0.75f, 0.25f, false}}},
      {"radial 360 from the top, counter-clockwise quarter: upper left",
       FM::Radial360, 2, false, 0.25f,
       {{0.25f, 0.75f, true}, {0.75f, 0.75f, false}, {0.25f, 0.25f, false}}},
      {"radial 360 nearly full leaves a sliver",
       FM::Radial360, 0, true, 0.9f,
       {{0.25f, 0.75f, true}, {0.75f, 0.75f, true}, {0.6f, 0.1f, false}}},
      {"radial 90 from the lower-left corner, half", FM::Radial90, 0, true, 0.5f,
       {{0.6f, 0.9f, true}, {0.9f, 0.6f, false}}},
      {"radial 180 from the bottom edge, half: left", FM::Radial180, 0, true, 0.5f,
       {{0.25f, 0.25f, true}, {0.25f, 0.75f, true}, {0.75f, 0.25f, false}, {0.75f, 0.75f, false}}},
      {"nothing at amount 0", FM::Radial360, 0, true, 0.0f, {{0.25f, 0.25f, false}, {0.75f, 0.75f, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    auto* cam = scene->Create("Main Camera")->AddComponent<engine::Camera>();
    cam->screenSize = engine::Vector2(kW, kH);
    engine::Camera::SetMain(cam);
    engine::GameObject* root = scene->Create("CanvasRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    engine::GameObject* o = root->AddChild("Fill");
    o->rect().SetSizeDelta({400, 400});
    auto* img = o->AddComponent<engine::Image>();
    img->type = engine::Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    engine::Frame::Step(scene.get(), 1.0 / 60);
    scene->RunLayout();
    SDL_Renderer* r = fronttest::HeadlessDisplay().renderer();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_SetRenderTarget(r, target);
    engine::SceneRenderer renderer(r, fonts);
    renderer.waitForPictures = true;
    renderer.clearColor = engine::Color::black();
    renderer.Draw(*scene, kW, kH);
    engine::Picture pic;
    std::string err;
    ASSERT_TRUE(engine::ReadPixelsRGB24(r, kW, kH, pic, &err)) << err;
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    for (const auto& p : c.points) {
      const Rgb got = At(pic, PX(-200 + 400 * p.u), PY(-200 + 400 * p.v));
      EXPECT_EQ(got.r > 128, p.covered) << "at (" << p.u << ", " << p.v << "): " << Show(got);
    }
  }
}

}  // namespace
