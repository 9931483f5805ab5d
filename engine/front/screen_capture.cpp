#include "engine/front/screen_capture.h"

#include <algorithm>
#include <cmath>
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

// Encodes RGBA pixels as a 24-bit PNG and writes it whole; the reason on failure.
bool EncodeAndWrite(std::vector<uint8_t>& rgba, int w, int h, const std::string& path, std::string* error) {
  // Drop alpha in place: the screen's alpha channel means nothing.
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < n; ++i) {
    rgba[i * 3 + 0] = rgba[i * 4 + 0];
    rgba[i * 3 + 1] = rgba[i * 4 + 1];
    rgba[i * 3 + 2] = rgba[i * 4 + 2];
  }
  std::vector<uint8_t> png;
  if (!EncodePngFast(rgba.data(), w, h, 3, static_cast<size_t>(w) * 3, png, error)) return false;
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

}  // namespace

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture() { WaitWritten(); }

void ScreenCapture::Request(CaptureRequest request, CaptureDone done) {
  waiting_.push_back(Waiting{std::move(request), std::move(done)});
}

void ScreenCapture::Finish(CaptureDone done, CaptureResult result) {
  std::lock_guard lock(mutex_);
  finished_.push_back(Finished{std::move(done), std::move(result)});
}

void ScreenCapture::TakeFrame(SDL_Renderer* renderer, int width, int height) {
  if (waiting_.empty()) return;
  std::vector<Waiting> batch;
  batch.swap(waiting_);
  for (Waiting& w : batch) {
    ++inFlight_;
    CaptureResult result;
    result.path = w.request.path;
    if (w.request.path.empty()) {
      result.error = "no file to write the picture to";
      Finish(std::move(w.done), std::move(result));
      continue;
    }
    const SDL_Rect r = AreaOnScreen(w.request.area, width, height);
    if (r.w <= 0 || r.h <= 0) {
      result.error = "the area to capture lies outside the screen";
      Finish(std::move(w.done), std::move(result));
      continue;
    }
    // The only work of the capture frame: reading the pixels back.
    std::vector<uint8_t> rgba(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba.data(), r.w * 4) != 0) {
      result.error = std::string("cannot read the screen: ") + SDL_GetError();
      Finish(std::move(w.done), std::move(result));
      continue;
    }
    result.width = r.w;
    result.height = r.h;
    worker_.Post([this, rgba = std::move(rgba), done = std::move(w.done), result = std::move(result)]() mutable {
      std::string error;
      result.ok = EncodeAndWrite(rgba, result.width, result.height, result.path, &error);
      if (!result.ok) result.error = error.empty() ? "cannot write the picture" : error;
      Finish(std::move(done), std::move(result));
    });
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
