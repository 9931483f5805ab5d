// The window and its renderer.
//
// Windowed: a resizable portrait window (540x960 by default). Headless: SDL's
// offscreen video driver with an accelerated renderer (Mesa's EGL without a
// display). The window draws with OpenGL where the machine has a GPU, and
// with SDL's own software renderer where it has none: there Mesa's GL would
// be a software rasteriser too, and it costs about 80 MB more (LLVM and the
// driver) for the same pictures. SDL_RENDER_DRIVER (SDL's own hint) names
// the renderer to try first whatever the machine; with "software" no GL is
// loaded at all. F11 toggles fullscreen.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer to try first: the one SDL_RENDER_DRIVER names, else SDL's
// software renderer for a window on a machine without a GPU (Linux desktops:
// no device under /dev/dri or /dev/nvidia*, or LIBGL_ALWAYS_SOFTWARE set),
// else OpenGL. Phones and browsers always have a GPU.
std::string PreferredRenderDriver(const std::string& asked, bool headless, bool gpuPresent);
// Whether the machine shows a GPU device under `dev` (Linux; elsewhere true).
bool GpuPresent(const std::string& dev = "/dev");

struct DisplayOptions {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Dress Up";
};

class Display {
 public:
  enum class Failure { None, NoDisplay, Error };

  // Initialises SDL video and opens the window and renderer. On failure
  // returns null, sets *failure and *error. NoDisplay means a window was
  // asked for but there is no display to put it on.
  static std::unique_ptr<Display> Open(const DisplayOptions& options, Failure* failure, std::string* error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool headless() const { return headless_; }
  // Renderer output size in pixels.
  int width() const;
  int height() const;
  void ToggleFullscreen();
  // Sends the drawing queued so far to the GPU without presenting. Headless
  // runs call it after every drawn frame: nothing else would ever flush, and
  // the queued work would grow without limit.
  void Flush();
  // After textures were freed in a frame that drew nothing (headless): a
  // software GL driver keeps every texture its last drawing used until it
  // draws again, so a clear of the unshown screen and one pixel of another
  // texture, flushed, let it free them; then the heap's free pages go back
  // to the system.
  void ReleaseFreedMemory();

  // Diagonal dots per inch of the window's display. SDL cannot tell it for
  // the offscreen driver; headless reports a phone-like 160 so screen rules
  // stay deterministic. Windowed, an unknown value falls back to 96 (logged).
  float Dpi() const { return dpi_; }
  const std::string& rendererName() const { return rendererName_; }
  bool softwareRenderer() const { return rendererName_ == "software"; }

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool headless_ = false;
  float dpi_ = 96.0f;
  std::string rendererName_;
  void (*glFlush_)() = nullptr;
  SDL_Texture* spare_ = nullptr;  // 1x1, drawn by ReleaseFreedMemory
};

}  // namespace engine
