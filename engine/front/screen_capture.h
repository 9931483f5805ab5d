// The front end's capture service (engine/core/capture.h).
//
// The frame after a request is drawn into a picture of the screen's size
// (a target texture) which is then copied onto the screen, so what is
// written is exactly what is shown. Its pixels are read back from the second
// frame after it on, when the drawing has long finished, a band of rows per
// frame (SetReadBand), and encoded and written on a worker thread;
// callbacks come at the start of a later frame. No frame waits for the
// drawing to finish, none reads a whole large screen, and none encodes.
//
// The front end calls, per frame:
//   ReadBack(renderer)                input step: a band of a captured frame's pixels, two frames on
//   DeliverFinished()                 input step: callbacks of written pictures
//   wanted()                          draw this frame even when headless
//   BeginFrame(renderer, w, h)        before drawing: the target to draw into (null: the screen)
//   EndFrame(renderer)                after drawing: the captured frame onto the screen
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
  size_t pending() const override { return waiting_.size() + drawn_.size() + reading_.size() + inFlight_; }

  // Bytes of pixels read back per frame (2 MiB by default: 485 rows of a
  // 1080-wide screen); at least one row a frame.
  void SetReadBand(size_t bytes) { readBand_ = bytes; }

  // Some request waits for a frame.
  bool wanted() const { return !waiting_.empty(); }
  // A captured frame is still being read back.
  bool reading() const { return !drawn_.empty() || !reading_.empty(); }
  // When a request waits: makes it this frame's, and returns the picture the
  // frame is to be drawn into (the renderer's target is set to it). Null
  // when none waits, and when no picture can be made: the frame is then
  // drawn onto the screen as usual and read back at once by EndFrame.
  SDL_Texture* BeginFrame(SDL_Renderer* renderer, int width, int height);
  // After the frame is drawn: copies the captured picture onto the screen
  // (the renderer's target is the screen again).
  void EndFrame(SDL_Renderer* renderer);
  // At the start of a frame: once the captured frame is two frames old,
  // reads the next band of its pixels for its requests (all of them with
  // `now`), and hands each request whose pixels are all read to the worker.
  void ReadBack(SDL_Renderer* renderer, bool now = false);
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
  // A request of the captured frame whose pixels are being read.
  struct Reading {
    CaptureDone done;
    CaptureResult result;
    SDL_Rect area;  // SDL pixels of the target
    Uint32 format = 0;
    int rowsRead = 0;
    std::vector<uint8_t> pixels;
  };
  // Queues a callback (any thread).
  void Finish(CaptureDone done, CaptureResult result);
  // Queues the callback of a request that failed before reaching the worker.
  void Fail(CaptureDone done, CaptureResult result);
  // Turns the drawn requests into readings (failing the ones that cannot be
  // served), for the renderer's current target.
  void StartReading(SDL_Renderer* renderer);
  // Reads up to `budget` bytes of rows from the renderer's current target
  // (SIZE_MAX: everything), and posts each finished reading to the worker.
  void ReadRows(SDL_Renderer* renderer, size_t budget);

  std::vector<Waiting> waiting_;  // for the next frame
  std::vector<Waiting> drawn_;    // in the captured frame, reading not begun
  std::vector<Reading> reading_;  // in the captured frame, being read
  SDL_Texture* picture_ = nullptr;  // the captured frame (while drawn_ waits)
  int width_ = 0, height_ = 0;
  int age_ = 0;          // frames begun since the captured one
  size_t inFlight_ = 0;  // handed to the worker or failed, callback not run yet
  std::mutex mutex_;     // guards finished_
  std::vector<Finished> finished_;
  size_t readBand_ = size_t{2} << 20;
  WorkerPool worker_{1};  // one thread: writes to one path happen in request order
};

}  // namespace engine
