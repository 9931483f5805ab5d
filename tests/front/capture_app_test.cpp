// The front end's own wiring of the capture service, in a headless run that
// draws nothing unless asked: the capture draws its frame, the callback comes
// on the main thread in a later frame, and the file is that frame. The
// pictures and text lines that frame made are freed like those of any screen
// no longer drawn, though the run draws no frame after it.
// (Its own program: the front end opens and closes the display itself.)
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "engine/base/bundle.h"
#include "engine/base/resources.h"
#include "engine/core/calls.h"
#include "engine/core/capture.h"
#include "engine/core/components.h"
#include "engine/core/template.h"
#include "engine/front/app.h"
#include "engine/front/application.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/sprite_bundles.h"
#include "tests/front/test_support.h"
#include "tools/bundlepack/fixture_art.h"

namespace {

class CaptureGame final : public engine::FrontGame {
 public:
  explicit CaptureGame(std::string path) : path_(std::move(path)) {}

  void Start(engine::FrontApp& app) override {
    engine::GameObject* shown = engine::Templates::Instantiate("Fixture/Showcase");
    ASSERT_NE(shown, nullptr);
    shown->SetName("CanvasRoot");
    mainThread = std::this_thread::get_id();
    // Once the layout has settled (a few frames in), as a screenshot button would.
    engine::Invoke(engine::Host::Global(this, "capture test"), "Shot", [this, &app] {
      engine::CaptureService::Capture({path_, {}}, [this, &app](const engine::CaptureResult& r) {
        ++calls;
        result = r;
        onMainThread = std::this_thread::get_id() == mainThread;
        // What the screen shows now, drawn again into an off-screen picture
        // (the capture draws the same way, then shows its picture).
        std::string err;
        EXPECT_TRUE(app.Capture(screen, &err)) << err;
        picturesAfterCapture = engine::SpriteTextures::bytes();
        linesAfterCapture = app.renderer().textCache().bytes();
        // Twelve seconds without a drawn frame: past the ten a picture held
        // but not drawn is kept, and the two of a text line.
        engine::Invoke(engine::Host::Global(this, "capture test"), "Later", [this, &app] {
          picturesLater = engine::SpriteTextures::bytes();
          linesLater = app.renderer().textCache().bytes();
          engine::Application::Quit();
        }, 12.0f);
      });
    }, 0.1f);
  }

  int calls = 0;
  size_t picturesAfterCapture = 0, linesAfterCapture = 0;
  size_t picturesLater = SIZE_MAX, linesLater = SIZE_MAX;
  bool onMainThread = false;
  engine::CaptureResult result;
  engine::Picture screen;

 private:
  std::string path_;
  std::thread::id mainThread;
};

TEST(CaptureApp, AHeadlessRunDrawsTheFrameACaptureAsksForAndReportsOnTheMainThread) {
  fronttest::TempDir dir;
  engine::Resources::SetBuiltinRoot(DRESSUP_CONTENT_DIR);
  engine::Resources::SetStreamingRoot(dir.path());
  std::vector<uint8_t> bundle;
  std::string err;
  ASSERT_TRUE(bundlepack::MakeFixtureBundle(bundle, &err)) << err;
  ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "fixture.bytes", bundle, &err)) << err;

  CaptureGame game(dir / "screenshot/shot.jpg");
  const std::string data = dir / "data";
  std::vector<std::string> args = {"capture_app", "--headless", "--size", "540x960", "--data-dir", data,
                                   "--frames", "60000"};  // a bound only: the callback quits the run
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(engine::FrontApp::Main(static_cast<int>(argv.size()), argv.data(), &game), 0);
  ASSERT_EQ(game.calls, 1) << "the callback came before the run ended";
  EXPECT_TRUE(game.onMainThread);
  ASSERT_TRUE(game.result.ok) << game.result.error;
  std::vector<uint8_t> png;
  ASSERT_TRUE(engine::ReadWholeFile(dir / "screenshot/shot.jpg", png, &err)) << err;
  engine::Picture written;
  ASSERT_TRUE(engine::DecodePngRGB24(png, written, &err)) << err;
  ASSERT_EQ(written.width, 540);
  ASSERT_EQ(written.height, 960);
  ASSERT_EQ(game.screen.rgb.size(), written.rgb.size());
  EXPECT_TRUE(written.rgb == game.screen.rgb) << "the file holds the screen's pixels";
  // The showcase's card shows: the picture is not the bare background.
  size_t notBackground = 0;
  for (size_t i = 0; i + 2 < written.rgb.size(); i += 3) {
    notBackground += !(written.rgb[i] == 0x2B && written.rgb[i + 1] == 0x2F && written.rgb[i + 2] == 0x45);
  }
  EXPECT_GT(notBackground, written.rgb.size() / 3 / 4);

  // The drawn frames made textures of the showcase's pictures and text, and
  // the frames that drew nothing after them freed every one.
  EXPECT_GT(game.picturesAfterCapture, 0u);
  EXPECT_GT(game.linesAfterCapture, 0u);
  EXPECT_EQ(game.picturesLater, 0u);
  EXPECT_EQ(game.linesLater, 0u);
}

}  // namespace
