// Pictures of the screen written as PNG files, as a service the front end
// installs, so game code (the room studio's screenshot mode) never reaches
// into the drawing layer and runs the same windowed, headless and in tests.
//
//   CaptureService::Capture({.path = folder + "/20270105093000.jpg"}, [](const CaptureResult& r) {
//     if (!r.ok) Log::Warn("screenshot failed: {}", r.error);
//   });
//
// Rules:
// - The picture is the next frame the front end draws after the request (a
//   headless run that does not draw every frame draws that frame because of
//   it). Everything the frame shows is in it: pictures still being decoded
//   are waited for.
// - Only reading the pixels happens in that frame, on the main thread;
//   encoding and writing the file run on a worker thread.
// - `done` runs on the main thread in a later frame, never inside Capture,
//   exactly once per request: with ok and the picture's size, or with the
//   reason it failed (no service installed, an empty area, a folder that
//   cannot be created, a file that cannot be written). Writing replaces the
//   file whole (a reader never sees half a picture).
// - Requests of the same frame are all served from that frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct CaptureRequest {
  // The file to write; its folder is created when missing. The contents are
  // PNG whatever the name ends with.
  std::string path;
  // Screen pixels, origin at the lower-left like pointer positions, clipped
  // to the screen. Width or height 0 (the default): the whole screen.
  Rect area;
};

struct CaptureResult {
  bool ok = false;
  std::string path;
  int width = 0, height = 0;  // of the written picture
  std::string error;          // why it failed; empty when ok
};

using CaptureDone = std::function<void(const CaptureResult&)>;

class CaptureService {
 public:
  virtual ~CaptureService() = default;

  // Queues a request (see the rules above).
  virtual void Request(CaptureRequest request, CaptureDone done) = 0;
  // Requests whose `done` has not run yet.
  virtual size_t pending() const = 0;

  // The installed service (null when none). Installing replaces the previous one.
  static void Install(std::shared_ptr<CaptureService> service);
  static CaptureService* Get();
  // Through the installed service; without one, `done` gets a failure in the
  // calls step of the coming frame.
  static void Capture(CaptureRequest request, CaptureDone done);
};

}  // namespace engine
