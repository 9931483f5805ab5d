// The one frame order. Game timings (a 0.1 s press effect, a 1 s toast, a
// routine that waits a frame) are counted against it.
//
//   Frame::Step(1.0 / 60);   // one frame of 1/60 s real time
//
// Order of one frame:
//   0. input                      - the front end delivers pointer events before Step
//   1. Time::BeginFrame(dt)       - frameCount + 1; deltaTime, time, realtime move
//   2. Scene::RunUpdates          - Start of new components, then every Update
//   3. calls::RunDue              - delayed and repeating calls that are due
//   4. routines::RunFrame         - routines whose wait is over (NextFrame, seconds, ...)
//   5. tweens::RunFrame           - every playing tween and sequence advances by dt
//   6. routines::RunEndOfFrame    - routines waiting for the end of the frame
//   7. routines::KillOrphans      - routines of hosts destroyed this frame end (scope guards run)
//      Scene::FlushDestroyed      - objects destroyed during the frame are freed
//   8. Scene::RunLayout           - layouts changed during the frame settle (each once)
//   9. drawing                    - the front end draws after Step returns
// Consequences worth knowing:
// - Something started in step 2 or 3 with a delay of 0 can run in the same
//   frame (a call in step 3, a routine immediately at start); a tween created
//   in any step first advances in the next frame's step 5.
// - Destroy() anywhere in the frame takes effect for weak handles at once;
//   the memory goes in step 7, so code later in the same frame may still hold
//   raw pointers it got before.
// - A routine waiting for the end of the frame sees this frame's tween values.
#pragma once

#include "engine/core/time.h"

namespace engine {

class Scene;

class Frame {
 public:
  // Runs one frame of `realSeconds` on the current scene (Scene::Current(),
  // which may be null: then only the timing steps run). Refuses a negative or
  // non-finite span (std::invalid_argument). Not re-entrant: a Step from
  // inside a frame throws std::logic_error.
  static void Step(double realSeconds);
  // The same on a given scene.
  static void Step(Scene* scene, double realSeconds);
  // Runs `frames` frames of a fixed step (tests, headless mode).
  static void Run(int frames, double step = 1.0 / 60);
  // Runs ceil(seconds / step) fixed frames (within kTimeEpsilon).
  static void RunFor(double seconds, double step = 1.0 / 60);

  // Drops every pending call, routine and tween and resets Time (tests, a
  // scene reload). Does not touch scene objects. Call it before a scene is
  // torn down, so routine clean-up still finds its objects.
  static void ResetTiming();
};

}  // namespace engine
