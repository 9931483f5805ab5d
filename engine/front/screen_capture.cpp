#include "engine/front/screen_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/bundle.h"
#include "engine/base/log.h"
#include "engine/front/picture.h"

namespace engine {
namespace {

// The request's area as an SDL rectangle (top-left origin) clipped to the
// target; empty when nothing of it is on screen.
SDL_Rect AreaOnScreen(const Rect& area, int width, int height) {
  if (area.width == 0 || area.height == 0) return SDL_Rect{0, 0, width, height};
  const float x0 = std::min(area.x, area.x + area.width), x1 = std::max(area.x, area.x + area.width);
  const float y0 = std::min(area.y, area.y + area.height), y1 = std::max(area.y, area.y + area.height);
  const int left = std::clamp(static_cast<int>(std::lround(x0)), 0, width);
  const int right = std::clamp(static_cast<int>(std::lround(x1)), 0, width);
  // Screen y grows upwards; SDL rows grow downwards.
  const int top = std::clamp(height - static_cast<int>(std::lround(y1)), 0, height);
  const int bottom = std::clamp(height - static_cast<int>(std::lround(y0)), 0, height);
  return SDL_Rect{left, top, right - left, bottom - top};
}

// The pixel format of the renderer's current target: the window's, or the
// target texture's. 32 bits per pixel either way.
Uint32 TargetFormat(SDL_Renderer* renderer) {
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  } else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
    format = SDL_GetWindowPixelFormat(window);
  }
  return SDL_BYTESPERPIXEL(format) == 4 ? format : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
}

// Encodes 32-bit pixels of `format` as a 24-bit PNG and writes it whole; the
// reason on failure. (Worker thread: plain pixel conversion, no SDL state.)
bool EncodeAndWrite(std::vector<uint8_t>& pixels, Uint32 format, int w, int h, const std::string& path,
                    std::string* error) {
  // To RGB in place (each pixel shrinks from four bytes to three, so nothing
  // is overwritten before it is read); the screen's alpha means nothing.
  Uint32 rm = 0, gm = 0, bm = 0, am = 0;
  int bpp = 0;
  SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am);
  auto shift = [](Uint32 mask) {
    int s = 0;
    while (mask && !(mask & 1u)) {
      mask >>= 1;
      ++s;
    }
    return s;
  };
  const int rs = shift(rm), gs = shift(gm), bs = shift(bm);
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < n; ++i) {
    Uint32 v;
    std::memcpy(&v, &pixels[i * 4], 4);
    pixels[i * 3 + 0] = static_cast<uint8_t>(v >> rs);
    pixels[i * 3 + 1] = static_cast<uint8_t>(v >> gs);
    pixels[i * 3 + 2] = static_cast<uint8_t>(v >> bs);
  }
  std::vector<uint8_t> png;
  if (!EncodePngFast(pixels.data(), w, h, 3, static_cast<size_t>(w) * 3, png, error)) return false;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      if (error) *error = "cannot create folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  return WriteWholeFileAtomic(path, png, error);
}

// SDL's OpenGL renderers keep a framebuffer per target size and leave the
// last texture drawn into attached to it, so a destroyed picture's pixels (a
// whole screen's worth) would stay alive until the renderer closes. Detaches
// it from the framebuffer bound now (the renderer's target is the picture);
// SDL attaches its target again whenever it sets one.
void DetachFromFramebuffer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
  if (std::strcmp(info.name, "opengl") != 0 && std::strcmp(info.name, "opengles2") != 0) return;
  if (!SDL_GL_GetCurrentContext()) return;
  using Attach = void (*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture, int level);
  auto attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
  if (!attach) attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress("glFramebufferTexture2DEXT"));
  if (!attach) return;
  SDL_RenderFlush(renderer);
  constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
  attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
}

}  // namespace

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture() {
  if (picture_) SDL_DestroyTexture(picture_);
  WaitWritten();
}

void ScreenCapture::Request(CaptureRequest request, CaptureDone done) {
  waiting_.push_back(Waiting{std::move(request), std::move(done)});
}

void ScreenCapture::Finish(CaptureDone done, CaptureResult result) {
  std::lock_guard lock(mutex_);
  finished_.push_back(Finished{std::move(done), std::move(result)});
}

void ScreenCapture::Fail(CaptureDone done, CaptureResult result) {
  ++inFlight_;
  Finish(std::move(done), std::move(result));
}

SDL_Texture* ScreenCapture::BeginFrame(SDL_Renderer* renderer, int width, int height) {
  if (waiting_.empty()) return nullptr;
  if (reading()) ReadBack(renderer, /*now=*/true);  // captured frames in a row
  drawn_.swap(waiting_);
  age_ = 0;
  width_ = width;
  height_ = height;
  // BGRA in memory: what GL drivers keep, so reading it back converts nothing.
  picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (picture_ && SDL_SetRenderTarget(renderer, picture_) != 0) {
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
  }
  if (!picture_) Log::Warn("screen capture draws on the screen itself: {}", SDL_GetError());
  return picture_;
}

void ScreenCapture::EndFrame(SDL_Renderer* renderer) {
  if (drawn_.empty()) return;
  if (!picture_) {
    // Drawn on the screen: read it all now, before it is presented.
    StartReading(renderer);
    ReadRows(renderer, SIZE_MAX);
    return;
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
}

void ScreenCapture::ReadBack(SDL_Renderer* renderer, bool now) {
  if (!reading() || !picture_) return;
  // Two frames on, the driver has long finished drawing it: reading waits for nothing.
  if (!now && ++age_ < 2) return;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, picture_);
  if (!drawn_.empty()) StartReading(renderer);
  ReadRows(renderer, now ? SIZE_MAX : std::max<size_t>(readBand_, 1));
  if (reading_.empty()) DetachFromFramebuffer(renderer);
  SDL_SetRenderTarget(renderer, previous);
  if (reading_.empty()) {
    SDL_DestroyTexture(picture_);
    picture_ = nullptr;
  }
}

void ScreenCapture::StartReading(SDL_Renderer* renderer) {
  std::vector<Waiting> batch;
  batch.swap(drawn_);
  // In the target's own format: any other costs a conversion on this thread.
  const Uint32 format = TargetFormat(renderer);
  for (Waiting& w : batch) {
    CaptureResult result;
    result.path = w.request.path;
    if (w.request.path.empty()) {
      result.error = "no file to write the picture to";
      Fail(std::move(w.done), std::move(result));
      continue;
    }
    const SDL_Rect r = AreaOnScreen(w.request.area, width_, height_);
    if (r.w <= 0 || r.h <= 0) {
      result.error = "the area to capture lies outside the screen";
      Fail(std::move(w.done), std::move(result));
      continue;
    }
    result.width = r.w;
    result.height = r.h;
    Reading reading{std::move(w.done), std::move(result), r, format, 0, {}};
    reading.pixels.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    reading_.push_back(std::move(reading));
  }
}

void ScreenCapture::ReadRows(SDL_Renderer* renderer, size_t budget) {
  size_t left = budget;
  while (!reading_.empty() && left > 0) {
    Reading& rd = reading_.front();
    const size_t rowBytes = static_cast<size_t>(rd.area.w) * 4;
    // At least one row a frame, whatever the budget.
    const size_t fits = std::max<size_t>(1, left / rowBytes);
    const int rows = static_cast<int>(std::min<size_t>(fits, static_cast<size_t>(rd.area.h - rd.rowsRead)));
    const SDL_Rect band{rd.area.x, rd.area.y + rd.rowsRead, rd.area.w, rows};
    uint8_t* into = rd.pixels.data() + static_cast<size_t>(rd.rowsRead) * rowBytes;
    if (SDL_RenderReadPixels(renderer, &band, rd.format, into, static_cast<int>(rowBytes)) != 0) {
      rd.result.error = std::string("cannot read the screen: ") + SDL_GetError();
      Fail(std::move(rd.done), std::move(rd.result));
      reading_.erase(reading_.begin());
      continue;
    }
    rd.rowsRead += rows;
    if (budget != SIZE_MAX) left -= std::min(left, static_cast<size_t>(rows) * rowBytes);
    if (rd.rowsRead < rd.area.h) continue;
    ++inFlight_;
    worker_.Post([this, format = rd.format, pixels = std::move(rd.pixels), done = std::move(rd.done),
                  result = std::move(rd.result)]() mutable {
      std::string error;
      result.ok = EncodeAndWrite(pixels, format, result.width, result.height, result.path, &error);
      if (!result.ok) result.error = error.empty() ? "cannot write the picture" : error;
      Finish(std::move(done), std::move(result));
    });
    reading_.erase(reading_.begin());
  }
}

void ScreenCapture::DeliverFinished() {
  // Without threads the pictures are encoded here, one a frame.
  if (worker_.threads() == 0) worker_.RunQueued(1);
  std::vector<Finished> batch;
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    batch.swap(finished_);
  }
  for (Finished& f : batch) {
    --inFlight_;
    if (!f.result.ok) Log::Warn("screen capture to '{}' failed: {}", f.result.path, f.result.error);
    if (f.done) {
      try {
        f.done(f.result);
      } catch (const std::exception& e) {
        Log::Error("screen capture callback for '{}' threw: {}", f.result.path, e.what());
      }
    }
  }
}

}  // namespace engine
