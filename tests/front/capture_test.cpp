// The screen capture service: what it writes is the frame that was drawn,
// pixel for pixel; requests that cannot be served say why, once, later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/bundle.h"
#include "engine/base/resources.h"
#include "engine/core/capture.h"
#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/screen_capture.h"
#include "engine/front/sprite_bundles.h"
#include "tests/front/test_support.h"
#include "tools/bundlepack/fixture_art.h"

namespace {

using fronttest::kH;
using fronttest::kW;

// These tests draw a fixture scene into a frame that ScreenCapture covers, read the same screen
// themselves, and compare that reading with the files the capture wrote. Requests go in through
// CaptureService; DrawFrame then runs BeginFrame, the drawing and EndFrame in that order, and
// plays the starts of later frames with ReadBack. Results stay queued until DeliverFinished runs
// the callbacks, so tests with a service installed call WaitWritten and then DeliverFinished
// before they look at results. The service, sprite source and text measurer sit in global slots,
// which the fixture fills before a test and empties after it.
engine::Picture ReadPng(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string err;
  engine::Picture pic;
  EXPECT_TRUE(engine::ReadWholeFile(path, bytes, &err)) << err;
  EXPECT_TRUE(engine::DecodePngRGB24(bytes, pic, &err)) << err;
  return pic;
}

// The part of a picture from (x, y) (top-left origin), w x h.
engine::Picture Crop(const engine::Picture& p, int x, int y, int w, int h) {
  engine::Picture out;
  out.width = w;
  out.height = h;
  for (int row = 0; row < h; ++row) {
    // Rows are packed with three bytes a pixel and no padding, so pixel (40, 560) starts at byte
    // (560 * width + 40) * 3. Nothing is clipped here: the area must lie wholly inside the
    // picture.
    const uint8_t* from = &p.rgb[(static_cast<size_t>(y + row) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3];
    out.rgb.insert(out.rgb.end(), from, from + static_cast<size_t>(w) * 3);
  }
  return out;
}

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetBuiltinRoot(DRESSUP_CONTENT_DIR);
    engine::Resources::SetStreamingRoot(dir.path());
    std::vector<uint8_t> bundle;
    std::string err;
    ASSERT_TRUE(bundlepack::MakeFixtureBundle(bundle, &err)) << err;
    ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "fixture.bytes", bundle, &err)) << err;
    // The member keeps its own reference beside the installed one, because TearDown empties the
    // slot first and still has to release the textures afterwards.
    sprites = std::make_shared<engine::BundleSpriteSource>(fronttest::HeadlessDisplay().renderer());
    engine::SpriteSource::Install(sprites);
    engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(fonts));
    engine::Templates::ClearCache();
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    auto* cam = scene->Create("Main Camera")->AddComponent<engine::Camera>();
    // The camera gets the same size that DrawFrame passes to the renderer and the capture, so
    // layout and pixels use one scale.
    cam->screenSize = engine::Vector2(kW, kH);
    engine::Camera::SetMain(cam);
    ASSERT_NE(engine::Templates::Instantiate("Fixture/Showcase"), nullptr);
    // One step runs before the test body, so no test draws a scene that has never been stepped.
    engine::Frame::Step(scene.get(), 1.0 / 60);
  }
  void TearDown() override {
    engine::CaptureService::Install(nullptr);
    // The scene goes while the sprite source and text measurer are still installed; its objects
    // may refer to both.
    scene.reset();
    engine::Frame::ResetTiming();
    engine::SpriteSource::Install(nullptr);
    engine::TextMeasurer::Install(nullptr);
    engine::Templates::ClearCache();
    sprites->ReleaseEverything();
  }

  // One frame as the front end draws it, then (here) the test reads what
  // the screen shows; then the starts of the next frames, where the capture
  // reads its picture back (from the second on; with `readAll`, until all
  // of it is read).
  engine::Picture DrawFrame(engine::ScreenCapture& capture, bool readAll = true) {
    SDL_Renderer* r = fronttest::HeadlessDisplay().renderer();
    // A null target means the screen itself, which is also what the test reads below.
    SDL_SetRenderTarget(r, nullptr);
    engine::SceneRenderer renderer(r, fonts);
    // Decoding runs on workers, so a frame that did not wait could lack pictures, and what it
    // shows would depend on timing.
    renderer.waitForPictures = true;
    capture.BeginFrame(r, kW, kH);
    renderer.Draw(*scene, kW, kH);
    capture.EndFrame(r);
    const size_t pendingBefore = capture.pending();
    EXPECT_EQ(SDL_GetRenderTarget(r), nullptr) << "the screen is the target again";
    engine::Picture screen;
    std::string err;
    // This reading is the reference for the files. It is taken before the capture reads anything
    // back and before another frame can change the screen.
    EXPECT_TRUE(engine::ReadPixelsRGB24(r, kW, kH, screen, &err)) << err;
    capture.ReadBack(r);
    EXPECT_EQ(capture.pending(), pendingBefore) << "read two frames on, not one";
    capture.ReadBack(r);
    // The limit of 100 further calls turns a capture that never finishes into a failed expectation
    // below instead of a hang.
    for (int frame = 0; readAll && capture.reading() && frame < 100; ++frame) capture.ReadBack(r);
    EXPECT_TRUE(!readAll || !capture.reading());
    return screen;
  }

  // Declared first and so destroyed last: the folder with the bundle outlives the sprite source
  // that was pointed at it.
  fronttest::TempDir dir;
  engine::FontLibrary fonts;
  std::shared_ptr<engine::BundleSpriteSource> sprites;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(CaptureTest, WritesTheDrawnFrameAndAnAreaOfItOffTheMainThreadAndReportsLater) {
  auto capture = std::make_shared<engine::ScreenCapture>();
  engine::CaptureService::Install(capture);
  std::vector<engine::CaptureResult> results;
  // The list has no lock. That holds because the callbacks run inside DeliverFinished, on the
  // test's own thread.
  auto record = [&](const engine::CaptureResult& r) { results.push_back(r); };
  const std::string whole = dir / "shots/20270105093000.jpg";  // the folder does not exist yet
  // An empty area asks for the whole screen, as the kW x kH result below confirms.
  engine::CaptureService::Capture({whole, {}}, record);
  // An area in screen pixels with the origin at the lower-left: 200 x 100
  // whose lower-left corner is at (40, 300), i.e. SDL rows 560..659.
  engine::CaptureService::Capture({dir / "area.png", engine::Rect{40, 300, 200, 100}}, record);
  EXPECT_EQ(capture->pending(), 2u);
  EXPECT_TRUE(capture->wanted());

  const engine::Picture screen = DrawFrame(*capture);
  EXPECT_FALSE(capture->wanted()) << "served by that frame";
  EXPECT_TRUE(results.empty()) << "callbacks run at the start of a frame, not while drawing";
  // The order matters: delivering before the files are written could find nothing finished and
  // leave the results short.
  capture->WaitWritten();
  capture->DeliverFinished();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(capture->pending(), 0u);
  for (const auto& r : results) EXPECT_TRUE(r.ok) << r.path << ": " << r.error;
  EXPECT_EQ(results[0].path, whole);
  EXPECT_EQ(results[0].width, kW);
  EXPECT_EQ(results[0].height, kH);
  EXPECT_EQ(results[1].width, 200);
  EXPECT_EQ(results[1].height, 100);

  // The name ends in .jpg, yet the file decodes as a PNG: the ending does not choose the format.
  const engine::Picture written = ReadPng(whole);
  ASSERT_EQ(written.width, kW);
  ASSERT_EQ(written.height, kH);
  EXPECT_TRUE(written.rgb == screen.rgb) << "the file holds exactly the screen's pixels";
  const engine::Picture area = ReadPng(dir / "area.png");
  ASSERT_EQ(area.width, 200);
  ASSERT_EQ(area.height, 100);
  // Requests count y from the bottom and pictures from the top. The area covers rows 300 to 399
  // from below, so its top row is kH - 300 - 100, which is 560 for a height of 960.
  EXPECT_TRUE(area.rgb == Crop(screen, 40, kH - 300 - 100, 200, 100).rgb);
  // The showcase is not one colour: a blank or shifted picture would not match.
  EXPECT_NE(Crop(screen, 40, 560, 200, 100).rgb, Crop(screen, 41, 560, 200, 100).rgb);

  // Nothing waits any more: the next frame reads nothing.
  DrawFrame(*capture);
  capture->WaitWritten();
  capture->DeliverFinished();
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(CaptureTest, ALargeCaptureIsReadABandOfRowsPerFrameAndAnotherCaptureFinishesItFirst) {
  auto capture = std::make_shared<engine::ScreenCapture>();
  engine::CaptureService::Install(capture);
  // The band is given in bytes, at four bytes a pixel.
  capture->SetReadBand(static_cast<size_t>(kW) * 4 * 100);  // 100 rows a frame
  std::vector<engine::CaptureResult> results;
  auto record = [&](const engine::CaptureResult& r) { results.push_back(r); };
  engine::CaptureService::Capture({dir / "banded.png", {}}, record);
  // A narrow area reads 200 x 100: all of it fits one band after the screen's.
  engine::CaptureService::Capture({dir / "narrow.png", engine::Rect{40, 300, 200, 100}}, record);
  const engine::Picture screen = DrawFrame(*capture, /*readAll=*/false);  // the first band read
  // Starts at one because DrawFrame has already read the first band.
  int frames = 1;
  while (capture->reading() && frames < 50) {
    capture->ReadBack(fronttest::HeadlessDisplay().renderer());
    ++frames;
  }
  // Nine bands take 900 rows and the tenth the last 60. That leaves room for 40 rows of kW * 4
  // bytes, enough for the area's 200 * 100 * 4 = 80000 bytes when kW is 500 or more.
  EXPECT_EQ(frames, 10) << "960 rows at 100 a frame; the area fits beside the last 60";
  capture->WaitWritten();
  capture->DeliverFinished();
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) EXPECT_TRUE(r.ok) << r.path << ": " << r.error;
  EXPECT_TRUE(ReadPng(dir / "banded.png").rgb == screen.rgb) << "every band in its place";
  EXPECT_TRUE(ReadPng(dir / "narrow.png").rgb == Crop(screen, 40, kH - 300 - 100, 200, 100).rgb);

  // A capture asked for while the last is still being read: the last is read
  // whole before the new frame draws, and both files are right.
  results.clear();
  engine::CaptureService::Capture({dir / "first.png", {}}, record);
  const engine::Picture before = DrawFrame(*capture, /*readAll=*/false);
  // Guards the setup: with only 100 rows read, the first capture must still be open, or the
  // overlap below would not be tested.
  ASSERT_TRUE(capture->reading());
  engine::GameObject* moved = scene->GetRoot(scene->rootCount() - 1)->Find("Title");
  ASSERT_NE(moved, nullptr);
  // Moving the title makes the two frames differ, so a file holding the wrong frame, or a mix of
  // both, cannot pass.
  moved->rect().SetAnchoredPosition(moved->rect().anchoredPosition() + engine::Vector2{60, 0});
  engine::Frame::Step(scene.get(), 1.0 / 60);
  engine::CaptureService::Capture({dir / "second.png", {}}, record);
  const engine::Picture after = DrawFrame(*capture, /*readAll=*/false);
  while (capture->reading()) capture->ReadBack(fronttest::HeadlessDisplay().renderer());
  capture->WaitWritten();
  capture->DeliverFinished();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NE(before.rgb, after.rgb);
  EXPECT_TRUE(ReadPng(dir / "first.png").rgb == before.rgb);
  EXPECT_TRUE(ReadPng(dir / "second.png").rgb == after.rgb);
  EXPECT_EQ(capture->pending(), 0u);
}

TEST_F(CaptureTest, RequestsThatCannotBeServedFailOnceWithTheirReason) {
  auto capture = std::make_shared<engine::ScreenCapture>();
  engine::CaptureService::Install(capture);
  {
    // The temporary stream closes at the end of the statement, leaving an ordinary file where the
    // last case needs a folder.
    std::ofstream(dir / "plainfile") << "x";
  }
  struct Case {
    const char* what;
    engine::CaptureRequest request;
    const char* reasonPart;
  };
  // The first area starts 10 pixels past the right edge; the second spans y from -80 to -30,
  // wholly under the screen. Neither shares a pixel with it.
  const std::vector<Case> cases = {
      {"no path", {"", {}}, "no file"},
      {"area beside the screen", {dir / "beside.png", engine::Rect{kW + 10, 0, 50, 50}}, "outside the screen"},
      {"area below the screen", {dir / "below.png", engine::Rect{0, -80, 50, 50}}, "outside the screen"},
      {"folder that is a file", {dir / "plainfile/shot.png", {}}, "plainfile"},
  };
  std::vector<engine::CaptureResult> results;
  for (const auto& c : cases) {
    engine::CaptureService::Capture(c.request, [&](const engine::CaptureResult& r) { results.push_back(r); });
  }
  DrawFrame(*capture);
  capture->WaitWritten();
  capture->DeliverFinished();
  ASSERT_EQ(results.size(), cases.size());
  // Results are matched to cases by index, so this also requires failures to be delivered in the
  // order of the requests.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_FALSE(results[i].ok);
    EXPECT_NE(results[i].error.find(cases[i].reasonPart), std::string::npos) << results[i].error;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "beside.png"));
  EXPECT_EQ(capture->pending(), 0u);
}

TEST_F(CaptureTest, WithoutAServiceTheCallerHearsSoInTheComingFrame) {
  engine::CaptureService::Install(nullptr);
  int calls = 0;
  engine::CaptureResult got;
  engine::CaptureService::Capture({dir / "x.png", {}}, [&](const engine::CaptureResult& r) {
    ++calls;
    got = r;
  });
  EXPECT_EQ(calls, 0) << "never inside the request";
  engine::Frame::Step(scene.get(), 1.0 / 60);
  ASSERT_EQ(calls, 1);
  EXPECT_FALSE(got.ok);
  EXPECT_NE(got.error.find("no capture service"), std::string::npos) << got.error;
  // A second step shows that the failure was taken off the queue when it was delivered.
  engine::Frame::Step(scene.get(), 1.0 / 60);
  EXPECT_EQ(calls, 1);
}

}  // namespace
