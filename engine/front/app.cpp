#include "engine/front/app.h"

#include <SDL2/SDL.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/frame.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/front/services.h"

#if defined(__SANITIZE_ADDRESS__)
// Leak-checked builds: Mesa's GL/EGL stack keeps allocations for the whole
// process. Its driver is unloaded when the display closes, after which those
// allocations can no longer be told apart from ours; so these builds keep the
// display open to the end and name the driver's libraries here.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n"
         "leak:libdrm\n";
}
static constexpr bool kKeepDisplayAtExit = true;
#else
static constexpr bool kKeepDisplayAtExit = false;
#endif

namespace engine {
namespace {

FrontApp* g_current = nullptr;
// The display kept open at exit in leak-checked builds (reachable, so not a leak).
Display* g_keptDisplay = nullptr;

std::string ExecutableFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.parent_path().string();
}

// Lines from standard input, read on a thread so a window keeps drawing
// while no command arrives.
class LineReader {
 public:
  LineReader() : state_(std::make_shared<State>()) {
    // The thread shares the queue, so it may outlive the reader: it can sit
    // in getline after the session ended and wake when the input closes.
    std::thread([state = state_] {
      std::string line;
      while (std::getline(std::cin, line)) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
        state->cv.notify_one();
      }
      std::lock_guard lock(state->mutex);
      state->eof = true;
      state->cv.notify_one();
    }).detach();
  }
  // Next line; false at end of input. With wait=false returns false at once when none is queued.
  bool Next(std::string& out, bool wait, bool* eof) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    if (wait) s.cv.wait(lock, [&] { return !s.lines.empty() || s.eof; });
    *eof = s.lines.empty() && s.eof;
    if (s.lines.empty()) return false;
    out = std::move(s.lines.front());
    s.lines.pop_front();
    return true;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::string> lines;
    bool eof = false;
  };
  std::shared_ptr<State> state_;
};

GameObject* CanvasRootOf(Scene& scene) {
  if (GameObject* r = scene.Find("CanvasRoot")) return r;
  for (auto& root : scene.roots()) {
    if (!root->IsDestroyed() && root->GetComponent<Canvas>()) return root.get();
  }
  return nullptr;
}

bool ShowsAndTakesInput(const GameObject& o) {
  return o.activeInHierarchy() && CanvasGroup::EffectiveAlpha(o) > 0 && CanvasGroup::AllowsRaycasts(o);
}

// True when something in the tree can take a tap: an active, enabled graphic
// that is a raycast target. Touch effects and toasts take none, so they never
// hide the window below them from the back key.
bool TakesPointer(const GameObject& o) {
  if (o.IsDestroyed() || !o.activeInHierarchy()) return false;
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget) return true;
  for (const auto& child : o.children())
    if (TakesPointer(*child)) return true;
  return false;
}


// Runs one piece of the frame loop. An exception that gets this far (each
// update, call, routine, tween and pointer handler already catches its own)
// is logged with where it came from and the loop goes on with the next
// frame: the game keeps running instead of ending without a word. The same
// failure every frame is logged a few times, then once every 600 frames.
template <class F>
void Guarded(const char* origin, F&& f) {
  static std::string lastMessage;
  static int64_t repeats = 0;
  try {
    f();
  } catch (const std::exception& e) {
    const std::string message = std::string(origin) + ": " + e.what();
    repeats = message == lastMessage ? repeats + 1 : 0;
    lastMessage = message;
    if (repeats < 3 || repeats % 600 == 0) {
      Log::Error("{} threw: {}{}; the game goes on", origin, e.what(),
                 repeats >= 3 ? fmt::format(" ({} times in a row)", repeats + 1) : std::string());
    }
  }
}

}  // namespace

Button* FrontGame::BackButton(Scene& scene) { return FindBackButton(scene); }

Button* CloseButtonOf(GameObject& window) {
  for (const char* path : {"Close", "BG/Close", "closeBtn"}) {
    GameObject* c = window.Find(path);
    if (!c || !c->activeInHierarchy()) continue;
    if (auto* b = c->GetComponent<Button>(); b && b->IsInteractable()) return b;
  }
  return nullptr;
}

Button* FindBackButton(Scene& scene, const BackHook& ask) {
  GameObject* root = CanvasRootOf(scene);
  if (!root) return nullptr;
  for (int li = root->childCount() - 1; li >= 0; --li) {
    GameObject* layer = root->GetChild(li);
    if (layer->IsDestroyed() || !layer->activeInHierarchy()) continue;
    for (int pi = layer->childCount() - 1; pi >= 0; --pi) {
      GameObject* window = layer->GetChild(pi);
      if (window->IsDestroyed() || !ShowsAndTakesInput(*window) || !TakesPointer(*window)) continue;
      // A window shrunk to nothing (one waiting to pop open) is not on screen.
      const Vector3 scale = window->transform().lossyScale();
      if (scale.x == 0 || scale.y == 0) continue;
      // The top-most open window decides (its close button, or nothing)
      // unless it lets the key through.
      if (!ask) return CloseButtonOf(*window);
      if (std::optional<Button*> answer = ask(*window)) return *answer;
    }
  }
  return nullptr;
}

Vector2 WindowToScreen(float wx, float wy, int windowW, int windowH, int pixelW, int pixelH) {
  const float sx = static_cast<float>(pixelW) / static_cast<float>(std::max(windowW, 1));
  const float sy = static_cast<float>(pixelH) / static_cast<float>(std::max(windowH, 1));
  return Vector2(wx * sx, static_cast<float>(pixelH) - wy * sy);
}

FrontApp* FrontApp::Current() { return g_current; }

namespace {
// Start-up milestones, logged once when the first frame has been drawn.
struct StartupClock {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double displayMs = 0, gameMs = 0;
  // Where the first frame's own time goes: the first update (the components'
  // start-up), its layout, and its drawing.
  double updateMs = 0, layoutMs = 0, drawMs = 0;
  bool firstFrameLogged = false;
  double Since() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};
StartupClock g_startup;
}  // namespace

int FrontApp::Main(int argc, char** argv, FrontGame* game) {
  g_startup = StartupClock{};
#if defined(__GLIBC__)
  // Decoded pictures are large and short-lived, and made on worker threads:
  // with the defaults each thread's arena keeps what they freed. Large blocks
  // go straight back to the system, and the driver's many threads share two arenas.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
  std::vector<std::string> args(argv, argv + argc);
  FrontApp app;
  g_current = &app;
  const int rc = app.Run(args, game);
  g_current = nullptr;
  return rc;
}

Camera& FrontApp::camera() {
  EnsureCamera();
  return *camera_.get();
}

int FrontApp::screenWidth() const { return display_ ? display_->width() : options_.width; }
int FrontApp::screenHeight() const { return display_ ? display_->height() : options_.height; }
float FrontApp::screenDpi() const { return display_ ? display_->Dpi() : 160.0f; }

bool FrontApp::SetUpFolders(std::string* error) {
  const std::string exe = ExecutableFolder();
  std::error_code ec;
  // Installed layout: content/ and streaming/ next to the binary (or one up,
  // as in the build tree: build/game/dressup with build/streaming).
  if (!std::getenv("DRESSUP_CONTENT") && !exe.empty() && std::filesystem::is_directory(exe + "/content", ec)) {
    Resources::SetBuiltinRoot(exe + "/content");
  }
  if (!std::getenv("DRESSUP_STREAMING") && !exe.empty()) {
    if (std::filesystem::is_directory(exe + "/streaming", ec)) Resources::SetStreamingRoot(exe + "/streaming");
  }
  std::string data = options_.dataDir;
  if (data.empty()) data = DefaultPersistentFolder();
  if (data.empty()) {
    if (error) *error = std::string("no per-user data folder: ") + SDL_GetError() + " (use --data-dir DIR)";
    return false;
  }
  if (!MakeFolders(data, error)) return false;
  Resources::SetPersistentRoot(std::filesystem::absolute(data, ec).string());
#if defined(__EMSCRIPTEN__)
  // The browser's console has the log; a file in the save folder would only
  // grow in IndexedDB and be written back after every line.
  const std::string logFile = "/tmp/game.log";
#else
  const std::string logFile = Resources::PersistentRoot() + "/game.log";
#endif
  if (!Log::OpenFile(logFile)) {
    Log::Warn("cannot write the log file in {}", Resources::PersistentRoot());
  }
  return true;
}

void FrontApp::SetUpClock() {
  // Headless and drive runs keep a frozen clock that moves 1/60 s per frame,
  // so a minute of game time is a minute on the wall clock too.
  fixedClock_ = options_.headless || options_.drive;
  CivilTime start;
  const bool given = !options_.now.empty() && ParseIsoLocal(options_.now, start);
  if (fixedClock_) {
    WallClock::Set(given ? ToLocalMicros(start) : WallClock::NowMicros());
  } else if (given) {
    WallClock::Reset();
    WallClock::Advance(ToLocalMicros(start) - WallClock::NowMicros());
  }
}

void FrontApp::AdvanceWallClock(double seconds) {
  if (!fixedClock_) return;
  // Whole microseconds, carrying the remainder so 60 frames are exactly one second.
  const double micros = seconds * 1e6 + static_cast<double>(clockRemainder_) / 1e6;
  const auto whole = static_cast<int64_t>(std::floor(micros));
  clockRemainder_ = static_cast<int64_t>(std::llround((micros - static_cast<double>(whole)) * 1e6));
  WallClock::Advance(whole);
}

void FrontApp::EnsureCamera() {
  if (!camera_) {
    if (Camera* main = Camera::Main()) {
      camera_ = main;
    } else {
      GameObject* cam = scene_->Create("Main Camera");
      camera_ = cam->AddComponent<Camera>();
      Camera::SetMain(camera_.get());
    }
  }
  const Vector2 screen(static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
  if (Camera* cam = camera_.get()) cam->screenSize = screen;
  if (pointer_) pointer_->dragThreshold = PointerInput::DragThresholdFor(screen);
}

void FrontApp::StepFrame(double seconds, bool draw) {
  // Input step: reads started last frame complete now, and so do pictures
  // written since.
  AsyncReads::Poll();
  capture_->ReadBack(display_->renderer());
  capture_->DeliverFinished();
  EnsureCamera();
  const bool first = !g_startup.firstFrameLogged;
  const double t0 = first ? g_startup.Since() : 0;
  Frame::Step(scene_.get(), seconds);
  AdvanceWallClock(seconds);
  const double t1 = first ? g_startup.Since() : 0;
  scene_->RunLayout();
  if (first) {
    g_startup.updateMs += t1 - t0;
    g_startup.layoutMs += g_startup.Since() - t1;
  }
  SyncTextInput();
  // A capture asked for during the frame is served by drawing it, even headless.
  if (draw || capture_->wanted()) {
    Draw();
  } else if (renderer_ && renderer_->SkipFrame() && display_->headless()) {
    display_->ReleaseFreedMemory();
  }
  if (Application::quitRequested()) quit_ = true;
}

int FrontApp::FramesFor(double seconds) {
  return std::max(0, static_cast<int>(std::ceil(seconds / kFixedStep - 1e-6)));
}

int FrontApp::AdvanceSeconds(double seconds) { return RunFrames(FramesFor(seconds)); }

int FrontApp::RunFrames(int n) {
  int ran = 0;
  for (; ran < n && !quit_; ++ran) {
    StepFrame(kFixedStep, options_.drawEveryFrame);
    // A window shows the frames it draws; unpresented, its queued drawing would pile up.
    if (options_.drawEveryFrame && !display_->headless()) Present();
  }
  return ran;
}

void FrontApp::Draw() {
  EnsureCamera();
  scene_->RunLayout();
  SDL_Renderer* r = display_->renderer();
  SDL_SetRenderTarget(r, nullptr);
  // The first frame shows its pictures (the start cover); so does a captured one.
  renderer_->waitForPictures = !g_startup.firstFrameLogged || capture_->wanted();
  const double drawStart = g_startup.firstFrameLogged ? 0 : g_startup.Since();
  const double pictures0 = g_startup.firstFrameLogged ? 0 : SpriteTextures::stats().finishMs;
  capture_->BeginFrame(r, screenWidth(), screenHeight());
  renderer_->Draw(*scene_, screenWidth(), screenHeight());
  capture_->EndFrame(r);
  renderer_->waitForPictures = false;
  if (display_->headless()) display_->Flush();
  if (!g_startup.firstFrameLogged) {
    // Reading one pixel waits for the renderer to finish the frame.
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(display_->renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    g_startup.firstFrameLogged = true;
    g_startup.drawMs = g_startup.Since() - drawStart;
    Log::Info("first frame drawn {:.1f} ms after start (window and renderer ready at {:.1f} ms, game built at {:.1f} ms; "
              "first update {:.1f} ms, layout {:.1f} ms, drawing {:.1f} ms of which {:.1f} ms waiting for pictures)",
              g_startup.Since(), g_startup.displayMs, g_startup.gameMs, g_startup.updateMs, g_startup.layoutMs,
              g_startup.drawMs, SpriteTextures::stats().finishMs - pictures0);
  }
}

void FrontApp::Present() { SDL_RenderPresent(display_->renderer()); }

bool FrontApp::Capture(Picture& out, std::string* error) {
  EnsureCamera();
  scene_->RunLayout();
  const int w = screenWidth(), h = screenHeight();
  SDL_Renderer* r = display_->renderer();
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    if (error) *error = std::string("no off-screen picture: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderTarget(r, target);
  renderer_->waitForPictures = true;
  renderer_->Draw(*scene_, w, h);
  renderer_->waitForPictures = false;
  const bool ok = ReadPixelsRGB24(r, w, h, out, error);
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(target);
  return ok;
}

bool FrontApp::CaptureWindow(Picture& out, std::string* error) {
  EnsureCamera();
  scene_->RunLayout();
  SDL_SetRenderTarget(display_->renderer(), nullptr);
  renderer_->waitForPictures = true;
  renderer_->Draw(*scene_, screenWidth(), screenHeight());
  renderer_->waitForPictures = false;
  const bool ok = ReadPixelsRGB24(display_->renderer(), screenWidth(), screenHeight(), out, error);
  if (!display_->headless()) Present();
  return ok;
}

Button* FrontApp::PressBack() {
  if (InputField* f = InputField::Focused()) {
    // The back key first closes the keyboard.
    f->DeactivateInputField();
    return nullptr;
  }
  Button* b = game_ ? game_->BackButton(*scene_) : FindBackButton(*scene_);
  if (b) {
    PointerEventData e;
    e.pointerPress = b->gameObject();
    b->OnPointerClick(e);
  }
  return b;
}

void FrontApp::SetFocus(bool focused) {
  // A finger or button held while the game loses focus gets no release we
  // can trust: it is let go without a click, and the next press starts afresh.
  if (!focused) {
    if (pointer_) pointer_->CancelAll();
    pointerDown_ = false;
    activeFinger_ = -1;
  }
  Application::SetFocused(focused);
}

void FrontApp::ShowFixture() {
  // Until the game's launcher exists the program shows the showcase layout.
  const std::string path = options_.show.empty() ? "Fixture/Showcase" : options_.show;
  GameObject* shown = Templates::Instantiate(path);
  if (!shown) {
    Log::Error("nothing to show: template '{}' is missing", path);
    return;
  }
  shown->SetName("CanvasRoot");  // the scene's root canvas, as the game's scene names it
}

int FrontApp::RenderTemplate() {
  GameObject* obj = nullptr;
  try {
    obj = Templates::Instantiate(options_.renderTemplate);
  } catch (const std::exception& e) {
    Log::Error("cannot render template '{}': {}", options_.renderTemplate, e.what());
    return 1;
  }
  if (!obj) return 1;  // Templates logged the missing file
  // A bare panel gets a canvas of the reference size around it.
  if (!obj->GetComponentInParent<Canvas>()) {
    GameObject* root = scene_->Create("CanvasRoot");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    obj->SetParent(root, false);
  }
  StepFrame(kFixedStep, false);
  StepFrame(kFixedStep, false);
  Picture pic;
  std::string err;
  if (!Capture(pic, &err) || !WritePng(pic, options_.out, &err)) {
    Log::Error("cannot write {}: {}", options_.out, err);
    return 1;
  }
  Log::Info("rendered '{}' to {}", options_.renderTemplate, options_.out);
  return 0;
}

int FrontApp::Run(const std::vector<std::string>& args, FrontGame* game) {
  game_ = game;
  std::string err;
  if (!ParseFrontOptions(args, options_, &err)) {
    std::fprintf(stderr, "dressup: %s\n%s", err.c_str(), FrontUsage().c_str());
    return 2;
  }
  if (options_.help) {
    std::fputs(FrontUsage().c_str(), stdout);
    return 0;
  }
  if (!options_.renderTemplate.empty()) options_.headless = true;
  if (options_.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);

  if (!SetUpFolders(&err)) {
    std::fprintf(stderr, "dressup: %s\n", err.c_str());
    return 2;
  }
  SetUpClock();
  if (options_.seed) Random::Seed(*options_.seed);
  if (!options_.lang.empty()) {
    Application::SetSystemLanguage(options_.lang);
  } else {
    const char* loc = std::getenv("LC_ALL");
    if (!loc || !*loc) loc = std::getenv("LANG");
    Application::SetSystemLanguage(Application::LanguageFromLocale(loc ? loc : ""));
  }
  if (options_.drive) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Input-method compositions of any length arrive whole.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");

  DisplayOptions dopt;
  dopt.headless = options_.headless;
  dopt.width = options_.width;
  dopt.height = options_.height;
  Display::Failure failure = Display::Failure::None;
  display_ = Display::Open(dopt, &failure, &err);
  if (!display_) {
    if (failure == Display::Failure::NoDisplay) {
      std::fprintf(stderr, "dressup: no display to open a window on (%s); run with --headless to play without one\n",
                   err.c_str());
      return 3;
    }
    std::fprintf(stderr, "dressup: %s\n", err.c_str());
    return 1;
  }
  g_startup.displayMs = g_startup.Since();
  fonts_ = std::make_unique<FontLibrary>();
  TextMeasurer::Install(std::make_shared<FontTextMeasurer>(*fonts_));
  sprites_ = std::make_shared<BundleSpriteSource>(display_->renderer());
  SpriteSource::Install(sprites_);
  renderer_ = std::make_unique<SceneRenderer>(display_->renderer(), *fonts_);
  capture_ = std::make_shared<ScreenCapture>();
  CaptureService::Install(capture_);
  music_ = std::make_unique<MusicPlayer>();
  scene_ = std::make_unique<Scene>();
  Scene::SetCurrent(scene_.get());
  pointer_ = std::make_unique<PointerInput>(*scene_);
  EnsureCamera();

  int rc = 0;
  if (!options_.renderTemplate.empty()) {
    rc = RenderTemplate();
  } else {
    try {
      // --show puts a layout on screen instead of the game (fixtures, tests).
      if (game_ && options_.show.empty()) {
        game_->Start(*this);
        g_startup.gameMs = g_startup.Since();
      } else {
        ShowFixture();
      }
      // The game is built: it gains focus once, before its first frame.
      SetFocus(true);
    } catch (const std::exception& e) {
      Log::Error("start-up failed: {}", e.what());
      rc = 1;
    }
    if (rc == 0) {
#if defined(__EMSCRIPTEN__)
      // Never returns: the page calls the loop once per animation frame.
      RunWeb();
#endif
      if (options_.drive && options_.headless) {
        RunDrive();
      } else if (options_.headless) {
        RunHeadless();
      } else {
        RunWindowed(options_.drive);
      }
    }
  }
  Shutdown();
  return rc;
}

void FrontApp::RunHeadless() {
  // As fast as the machine allows, 60 frames per second of game time, until
  // something asks to quit (or the process is stopped).
  for (int64_t n = 0; !quit_ && (options_.frames < 0 || n < options_.frames); ++n) {
    Guarded("a frame", [&] { StepFrame(kFixedStep, options_.drawEveryFrame); });
  }
  SetFocus(false);
  Application::onQuitting.Invoke();
}

void FrontApp::RunDrive() {
  LineReader reader;
  DriveSession session(*this, (game_ && options_.show.empty()) ? game_->driveHooks() : nullptr);
  std::string line;
  bool eof = false;
  while (!quit_) {
    if (!reader.Next(line, true, &eof)) {
      if (eof) break;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    bool quit = false;
    const std::string reply = session.HandleLine(line, &quit);
    std::fwrite(reply.data(), 1, reply.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (quit) quit_ = true;
  }
  if (Application::isFocused()) SetFocus(false);
  Application::onQuitting.Invoke();
}

void FrontApp::RunWindowed(bool drive) {
  std::unique_ptr<LineReader> reader;
  std::unique_ptr<DriveSession> session;
  if (drive) {
    reader = std::make_unique<LineReader>();
    session = std::make_unique<DriveSession>(*this, (game_ && options_.show.empty()) ? game_->driveHooks() : nullptr);
  }
  auto last = std::chrono::steady_clock::now();
  while (!quit_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Guarded("an input event", [&] { HandleEvent(e); });
    if (quit_) break;
    if (session) {
      std::string line;
      bool eof = false;
      while (reader->Next(line, false, &eof)) {
        bool quit = false;
        const std::string reply = session->HandleLine(line, &quit);
        std::fwrite(reply.data(), 1, reply.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (quit) quit_ = true;
      }
      if (quit_) break;
    }
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    Guarded("a frame", [&] {
      StepFrame(dt, true);
      Present();
    });
    // Pace to about 60 frames per second when the driver does not wait for vsync.
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
    if (spent < kFixedStep) SDL_Delay(static_cast<Uint32>((kFixedStep - spent) * 1000));
  }
  if (Application::isFocused()) SetFocus(false);
  Application::onQuitting.Invoke();
}

void FrontApp::HandleEvent(const SDL_Event& e) {
  // SDL window coordinates (top-left origin, window points) -> screen pixels, y up.
  auto toScreen = [&](float wx, float wy) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(display_->window(), &ww, &wh);
    return WindowToScreen(wx, wy, ww, wh, screenWidth(), screenHeight());
  };
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit_ = true;
      break;
    // A phone sends the app to the background and back with these.
    case SDL_APP_WILLENTERBACKGROUND:
      SetFocus(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocus(true);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointerDown_ = true;
      pointer_->PointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown_) break;
      pointer_->PointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
      pointerDown_ = false;
      pointer_->PointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      // Multi-touch off: only the first finger is tracked. The same finger
      // down again lost its release: the new touch replaces it.
      if (activeFinger_ >= 0 && e.tfinger.fingerId != activeFinger_) break;
      activeFinger_ = e.tfinger.fingerId;
      pointer_->PointerDown(Vector2(e.tfinger.x * static_cast<float>(screenWidth()),
                                    (1 - e.tfinger.y) * static_cast<float>(screenHeight())));
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId != activeFinger_) break;
      pointer_->PointerMove(Vector2(e.tfinger.x * static_cast<float>(screenWidth()),
                                    (1 - e.tfinger.y) * static_cast<float>(screenHeight())));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId != activeFinger_) break;
      activeFinger_ = -1;
      pointer_->PointerUp(Vector2(e.tfinger.x * static_cast<float>(screenWidth()),
                                  (1 - e.tfinger.y) * static_cast<float>(screenHeight())));
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const Vector2 at = toScreen(static_cast<float>(mx), static_cast<float>(my));
      // Notches (fractions from a touchpad), y > 0 away from the user.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      pointer_->Scroll(at, Vector2(e.wheel.preciseX * flip, e.wheel.preciseY * flip));
      break;
    }
    case SDL_KEYDOWN: {
      InputField* f = InputField::Focused();
      // While an input method composes, its keys (Escape cancels, Enter
      // chooses) are its own.
      const bool composing = f && !f->composition().empty();
      if (e.key.keysym.sym == SDLK_F11) display_->ToggleFullscreen();
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !composing) PressBack();
      if (f && !composing) EditKeyDown(*f, e.key.keysym.sym, e.key.keysym.mod);
      break;
    }
    case SDL_TEXTINPUT:
      if (InputField* f = InputField::Focused()) f->InsertText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (InputField* f = InputField::Focused()) f->SetComposition(e.edit.text, e.edit.start);
      break;
    case SDL_TEXTEDITING_EXT:
      // Compositions longer than an event's own buffer; the text is ours to free.
      if (InputField* f = InputField::Focused()) f->SetComposition(e.editExt.text ? e.editExt.text : "", e.editExt.start);
      SDL_free(e.editExt.text);
      break;
    default:
      break;
  }
  SyncTextInput();
}

void FrontApp::EditKeyDown(InputField& f, int sym, int mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (sym) {
    case SDLK_LEFT: return f.KeyDown(EditKey::Left, shift, ctrl);
    case SDLK_RIGHT: return f.KeyDown(EditKey::Right, shift, ctrl);
    case SDLK_UP: return f.KeyDown(EditKey::Up, shift, ctrl);
    case SDLK_DOWN: return f.KeyDown(EditKey::Down, shift, ctrl);
    case SDLK_HOME: return f.KeyDown(EditKey::Home, shift, ctrl);
    case SDLK_END: return f.KeyDown(EditKey::End, shift, ctrl);
    case SDLK_BACKSPACE: return f.KeyDown(EditKey::Backspace, shift, ctrl);
    case SDLK_DELETE: return f.KeyDown(EditKey::Delete, shift, ctrl);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return f.KeyDown(EditKey::Enter, shift, ctrl);
    default: break;
  }
  if (!ctrl) return;
  switch (sym) {
    case SDLK_a: return f.KeyDown(EditKey::SelectAll);
    case SDLK_c:
      if (f.hasSelection()) Services::SetClipboard(f.SelectedText());
      return;
    case SDLK_x:
      if (f.hasSelection() && Services::SetClipboard(f.SelectedText())) f.DeleteSelection();
      return;
    case SDLK_v: return f.InsertText(Services::Clipboard());
    default: return;
  }
}

void FrontApp::SyncTextInput() {
  // Text input is on while a field is being edited, and the input method's
  // window sits at its caret.
  InputField* f = InputField::Focused();
  const bool wantText = f != nullptr;
  if (wantText != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wantText) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  if (!f || !display_) return;
  const Rect r = f->caretScreenRect();
  // Screen pixels (y up) to window points (y down).
  int ww = 1, wh = 1;
  if (display_->window()) SDL_GetWindowSize(display_->window(), &ww, &wh);
  const float sx = static_cast<float>(ww) / static_cast<float>(std::max(screenWidth(), 1));
  const float sy = static_cast<float>(wh) / static_cast<float>(std::max(screenHeight(), 1));
  SDL_Rect rect{static_cast<int>(std::floor(r.x * sx)),
                static_cast<int>(std::floor((static_cast<float>(screenHeight()) - r.yMax()) * sy)),
                std::max(1, static_cast<int>(std::ceil(r.width * sx))), std::max(1, static_cast<int>(std::ceil(r.height * sy)))};
  if (rect.x != imeRect_.x || rect.y != imeRect_.y || rect.w != imeRect_.w || rect.h != imeRect_.h) {
    imeRect_ = {rect.x, rect.y, rect.w, rect.h};
    SDL_SetTextInputRect(&rect);
  }
}

void FrontApp::DeliverEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void FrontApp::Shutdown() {
  // Objects go first (they hold sprites), then every texture, then the renderer.
  if (scene_) {
    Scene::SetCurrent(nullptr);
    pointer_.reset();
    scene_.reset();
  }
  Frame::ResetTiming();
  SpriteSource::Install(nullptr);
  TextMeasurer::Install(nullptr);
  // Pictures asked for are written before the program ends.
  CaptureService::Install(nullptr);
  if (capture_) capture_->ReadBack(display_->renderer(), /*now=*/true);  // a frame captured just before quitting
  capture_.reset();
  const SpriteTextures::Stats pictures = SpriteTextures::stats();
  Log::Info("pictures: {} decoded, {} freed by the budget, {} when no longer held, {} when not drawn for a while, "
            "textures peaked at {:.1f} MiB, decodes waiting for them at {:.1f} MiB; text lines {:.1f} MiB",
            pictures.decoded, pictures.evicted, pictures.unheld, pictures.idle,
            static_cast<double>(pictures.peakBytes) / (1 << 20),
            static_cast<double>(pictures.peakDecodingBytes) / (1 << 20),
            renderer_ ? static_cast<double>(renderer_->textCache().bytes()) / (1 << 20) : 0.0);
  SpriteTextures::Shutdown();
  if (sprites_) sprites_->ReleaseEverything();
  sprites_.reset();
  renderer_.reset();
  music_.reset();
  fonts_.reset();
  Log::CloseFile();
  if (kKeepDisplayAtExit) {
    g_keptDisplay = display_.release();
    return;
  }
  display_.reset();
  SDL_Quit();
}

}  // namespace engine
