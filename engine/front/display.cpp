#include "engine/front/display.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/log.h"

namespace engine {
namespace {

// The render driver SDL's own hint asks for (SDL_RENDER_DRIVER), if any.
std::string AskedRenderDriver() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked ? asked : "";
}

SDL_Renderer* CreateBestRenderer(SDL_Window* window, const std::string& asked, std::string& name) {
  // Preferred drivers in order, after the one asked for first; batching must
  // be asked for explicitly once a driver is chosen by name.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  std::vector<std::string> wanted = {"opengl", "opengles2", "software"};
  if (!asked.empty()) {
    std::erase(wanted, asked);
    wanted.insert(wanted.begin(), asked);
  }
  for (const std::string& want : wanted) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) != 0 || want != info.name) continue;
      const Uint32 flags = want == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
      SDL_Renderer* r = SDL_CreateRenderer(window, i, flags | SDL_RENDERER_TARGETTEXTURE);
      if (r) {
        name = want;
        return r;
      }
      Log::Warn("renderer '{}' unavailable: {}", want, SDL_GetError());
    }
  }
  return nullptr;
}

}  // namespace

std::string PreferredRenderDriver(const std::string& asked, bool headless, bool gpuPresent) {
  if (!asked.empty()) return asked;
  if (!headless && !gpuPresent) return "software";
  return "opengl";
}

bool GpuPresent(const std::string& dev) {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Mesa's drivers open a render node or card under /dev/dri; NVIDIA's own
  // driver its /dev/nvidia devices.
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dev) / "dri", ec)) {
    const std::string n = e.path().filename().string();
    if (n.starts_with("renderD") || n.starts_with("card")) return true;
  }
  ec.clear();
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dev), ec)) {
    const std::string n = e.path().filename().string();
    if (n.starts_with("nvidia") && n.size() > 6 && std::isdigit(static_cast<unsigned char>(n[6]))) return true;
  }
  return false;
#else
  (void)dev;
  return true;
#endif
}

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, Failure* failure, std::string* error) {
  auto fail = [&](Failure f, std::string why) -> std::unique_ptr<Display> {
    if (failure) *failure = f;
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (options.headless) {
    // The offscreen driver renders through EGL without any display server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
#if !defined(__EMSCRIPTEN__)  // in a browser the page is the display
  if (!options.headless && !std::getenv("SDL_VIDEODRIVER")) {
    // Without a display server SDL would fall back to its offscreen driver
    // (and the Wayland client library prints its own complaint): refuse early.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
      return fail(Failure::NoDisplay, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // Only the display servers that are named; nothing falls back to offscreen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? (x11 && *x11 ? "wayland,x11" : "wayland") : "x11");
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return fail(options.headless ? Failure::Error : Failure::NoDisplay, SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
#if !defined(__EMSCRIPTEN__)
  if (!options.headless && (driverName == "offscreen" || driverName == "dummy" || driverName.empty())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(Failure::NoDisplay, "no display server reachable");
  }
#endif

  std::unique_ptr<Display> d(new Display());
  d->headless_ = options.headless;
  // The UI draws in painter's order: a depth buffer would only cost memory
  // (a whole screen's worth at 1080 x 1920).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // With SDL's software renderer the window loads no GL at all, neither for
  // itself nor for the picture SDL would otherwise keep of it in a GL
  // texture. Against Mesa's software GL that leaves out LLVM and the
  // driver, about 80 MB.
  const std::string asked = AskedRenderDriver();
  // The device probe only matters for a window whose renderer is not named.
  const bool gpu = !asked.empty() || options.headless || GpuPresent();
  const std::string preferred = PreferredRenderDriver(asked, options.headless, gpu);
  const bool softwareAsked = preferred == "software";
  if (softwareAsked) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = (softwareAsked ? 0 : SDL_WINDOW_OPENGL) | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!d->window_) {
    // Without OpenGL the window can still carry the software renderer.
    d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags & ~SDL_WINDOW_OPENGL);
  }
  if (!d->window_) return fail(Failure::Error, std::string("cannot create window: ") + SDL_GetError());
  d->renderer_ = CreateBestRenderer(d->window_, preferred, d->rendererName_);
  if (!d->renderer_) return fail(Failure::Error, std::string("cannot create a renderer: ") + SDL_GetError());
  if (d->softwareRenderer() && !softwareAsked) Log::Warn("using SDL's software renderer: drawing will be slow");
  if (softwareAsked && asked.empty()) Log::Info("no GPU found: drawing with SDL's software renderer (SDL_RENDER_DRIVER=opengl asks for GL)");
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  if (!d->softwareRenderer()) d->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));

  if (options.headless) {
    d->dpi_ = 160.0f;
  } else {
    float ddpi = 0;
    const int index = SDL_GetWindowDisplayIndex(d->window_);
    if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
      d->dpi_ = ddpi;
    } else {
      Log::Info("display density unknown ({}); assuming 96 dpi", SDL_GetError());
      d->dpi_ = 96.0f;
    }
  }
  Log::Info("video driver {}, renderer {}, {}x{}", driverName, d->rendererName_, d->width(), d->height());
  if (failure) *failure = Failure::None;
  return d;
}

Display::~Display() {
  if (spare_) SDL_DestroyTexture(spare_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Display::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Display::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void Display::Flush() {
  SDL_RenderFlush(renderer_);
  if (glFlush_) glFlush_();
}

void Display::ReleaseFreedMemory() {
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (target) SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The last texture drawn stays bound in the driver until another is drawn.
  if (!spare_) {
    spare_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 black = 0xff000000u;
    if (spare_) SDL_UpdateTexture(spare_, nullptr, &black, 4);
  }
  if (spare_) {
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderCopy(renderer_, spare_, nullptr, &one);
  }
  Flush();
  if (target) SDL_SetRenderTarget(renderer_, target);
#if defined(__GLIBC__)
  // What the driver freed was many small blocks as well (its compiled
  // drawing, glyphs): glibc keeps their pages in its heap unless asked.
  malloc_trim(0);
#endif
}

void Display::ToggleFullscreen() {
  if (headless_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
