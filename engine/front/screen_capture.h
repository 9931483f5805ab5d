// The front end's capture service (engine/core/capture.h): the frame drawn
// after a request is read back on the main thread, then encoded as PNG and
// written on a worker thread; results come back at the start of a frame.
//
// The front end calls, per frame:
//   DeliverFinished()             input step: callbacks of written pictures
//   wanted()                      draw this frame even when headless
//   TakeFrame(renderer, w, h)     after drawing, before presenting
// Tests drive the same calls on a renderer of their own.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/workers.h"
#include "engine/core/capture.h"

namespace engine {

class ScreenCapture final : public CaptureService {
 public:
  ScreenCapture();
  // Waits for the pictures handed to the worker (a screenshot taken just
  // before quitting is still written); their callbacks do not run.
  ~ScreenCapture() override;

  void Request(CaptureRequest request, CaptureDone done) override;
  size_t pending() const override { return waiting_.size() + inFlight_; }

  // Some request waits for a frame.
  bool wanted() const { return !waiting_.empty(); }
  // Reads, from the renderer's current target of width x height pixels (the
  // frame just drawn), the pixels of every waiting request and hands them to
  // the worker.
  void TakeFrame(SDL_Renderer* renderer, int width, int height);
  // Runs the callbacks of requests the worker finished (main thread).
  void DeliverFinished();
  // Blocks until the worker has finished everything handed to it (tests, shutdown).
  void WaitWritten() { worker_.WaitIdle(/*help=*/false); }

 private:
  struct Waiting {
    CaptureRequest request;
    CaptureDone done;
  };
  struct Finished {
    CaptureDone done;
    CaptureResult result;
  };
  void Finish(CaptureDone done, CaptureResult result);

  std::vector<Waiting> waiting_;
  size_t inFlight_ = 0;  // handed to the worker, callback not run yet
  std::mutex mutex_;     // guards finished_
  std::vector<Finished> finished_;
  WorkerPool worker_{1};  // one thread: writes to one path happen in request order
};

}  // namespace engine
