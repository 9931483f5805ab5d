// The program's front end: options, folders, window, frame loop, input,
// drawing, and the headless and drive modes.
//
//   class MyGame : public engine::FrontGame { void Start(engine::FrontApp& app) override { ... } };
//   int main(int argc, char** argv) { MyGame g; return engine::FrontApp::Main(argc, argv, &g); }
//
// One frame: pending file reads complete and input events are delivered
// (pointer, wheel, keys, text), then the core's frame runs (updates, calls,
// routines, tweens, end of frame, deferred destruction), layout runs, and the
// frame is drawn (windowed: always; headless: only when a picture is asked for
// or --draw-every-frame is given).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/front/application.h"
#include "engine/front/audio.h"
#include "engine/front/display.h"
#include "engine/front/drive.h"
#include "engine/front/options.h"
#include "engine/front/picture.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/screen_capture.h"
#include "engine/front/sprite_bundles.h"
#include "engine/front/text.h"

namespace engine {

class FrontApp;

// What the game plugs into the front end.
class FrontGame {
 public:
  virtual ~FrontGame() = default;
  // Builds the scene: called once, after the window, folders, fonts, sprite
  // source and main camera exist, before the first frame.
  virtual void Start(FrontApp& app) = 0;
  // Game-specific drive commands (panels, toasts, events, prefs, ads).
  virtual DriveHooks* driveHooks() { return nullptr; }
  // The button the phone's back key (Escape) presses, or null for none.
  // Default: FindBackButton.
  virtual Button* BackButton(Scene& scene);
};

// A window's own answer to the back key: the button to press (null: the key
// does nothing), or nullopt to let the key through to the window below it
// (a window that only floats over the others, as a drifting gift box does).
using BackHook = std::function<std::optional<Button*>(GameObject& window)>;

// Default back-key target: below the top-most layer that shows anything, the
// top-most open window (visible and taking input) and in it an active,
// interactable button named "Close", "BG/Close" or "closeBtn" (a window shrunk
// to nothing is not open). Layers are the children of
// "CanvasRoot" (or of the first root canvas), the last drawn on top. Null when
// the top-most window has no such button. With `ask`, each open window from
// the top answers instead (CloseButtonOf is the usual answer).
Button* FindBackButton(Scene& scene, const BackHook& ask = {});
// The window's active, interactable "Close", "BG/Close" or "closeBtn" button, or null.
Button* CloseButtonOf(GameObject& window);

// SDL window coordinates (window points, origin top-left, y down) to screen
// pixels (origin bottom-left, y up) of a renderer output of pixelW x pixelH;
// high-density windows have more pixels than points.
Vector2 WindowToScreen(float wx, float wy, int windowW, int windowH, int pixelW, int pixelH);

class FrontApp {
 public:
  // Runs the program; returns the process exit status.
  static int Main(int argc, char** argv, FrontGame* game);
  // The running front end (null outside Main).
  static FrontApp* Current();

  const FrontOptions& options() const { return options_; }
  Scene& scene() { return *scene_; }
  Display& display() { return *display_; }
  PointerInput& pointer() { return *pointer_; }
  MusicPlayer& music() { return *music_; }
  BundleSpriteSource& sprites() { return *sprites_; }
  SceneRenderer& renderer() { return *renderer_; }
  FontLibrary& fonts() { return *fonts_; }
  // The capture service the front end installed (engine/core/capture.h).
  ScreenCapture& capture() { return *capture_; }
  Camera& camera();

  // Screen facts for the launcher's screen rule.
  int screenWidth() const;
  int screenHeight() const;
  float screenDpi() const;

  // Runs one frame of `seconds` (the fixed 1/60 s in headless and drive
  // modes) and, when `draw`, draws it.
  void StepFrame(double seconds, bool draw);
  // Runs ceil(seconds * 60) fixed frames without drawing, stopping early
  // when something asks the program to quit. Returns the frames that ran.
  int AdvanceSeconds(double seconds);
  // Runs n fixed frames the same way. Returns the frames that ran.
  int RunFrames(int n);
  // The number of fixed frames AdvanceSeconds(seconds) asks for.
  static int FramesFor(double seconds);
  // Whether the program is ending (a quit was asked for).
  bool quitting() const { return quit_; }
  // Draws the current state into an off-screen picture of the screen's size
  // (nothing is presented) and reads it back as RGB.
  bool Capture(Picture& out, std::string* error);
  // Draws the current state into the window's own back buffer and reads it
  // back (what the player sees); presents it when windowed.
  bool CaptureWindow(Picture& out, std::string* error);
  // Presses the phone's back key. Returns the button pressed (null: none).
  Button* PressBack();
  // Delivers a focus change (no-op when unchanged).
  void SetFocus(bool focused);
  // Handles every event waiting in SDL's queue as the window's loop does
  // (the drive mode pushes keys and text there, then delivers them).
  void DeliverEvents();

  static constexpr double kFixedStep = 1.0 / 60.0;

 private:
  int Run(const std::vector<std::string>& args, FrontGame* game);
  bool SetUpFolders(std::string* error);
  void SetUpClock();
  void EnsureCamera();
  void ShowFixture();
  int RenderTemplate();
  void RunWindowed(bool drive);
  void RunHeadless();
  void RunDrive();
  // The browser: the page's animation frames drive the loop (see web.cpp).
  void RunWeb();
  void WebFrame();

 public:
  // One drive command from the page (web builds); the reply as JSON text.
  std::string HandleWebDrive(const std::string& line);

 private:
  void HandleEvent(const union SDL_Event& e);
  void EditKeyDown(InputField& field, int sym, int mod);
  // Starts or stops text input with the field being edited and keeps the
  // input method's window at its caret.
  void SyncTextInput();
  void Draw();
  void Present();
  void Shutdown();
  void AdvanceWallClock(double seconds);

  FrontOptions options_;
  FrontGame* game_ = nullptr;
  std::unique_ptr<Display> display_;
  std::unique_ptr<FontLibrary> fonts_;
  std::shared_ptr<BundleSpriteSource> sprites_;
  std::unique_ptr<MusicPlayer> music_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::shared_ptr<ScreenCapture> capture_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PointerInput> pointer_;
  Weak<Camera> camera_;
  bool fixedClock_ = false;
  int64_t clockRemainder_ = 0;  // sub-microsecond carry, in 1/60 us units
  bool quit_ = false;
  bool pointerDown_ = false;
  int64_t activeFinger_ = -1;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } imeRect_;
  std::unique_ptr<DriveSession> webDrive_;
  std::chrono::steady_clock::time_point webLast_{};
};

}  // namespace engine
