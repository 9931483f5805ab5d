/*
 * Runs timing, callbacks and scene work in one fixed order, with a flag that lets only one Step
 * run at a time.
 */
#include "engine/core/frame.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/calls.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"

namespace engine {
namespace {
bool g_inFrame = false;
}

void Frame::Step(double realSeconds) { Step(Scene::Current(), realSeconds); }

void Frame::Step(Scene* scene, double realSeconds) {
  if (g_inFrame) throw std::logic_error("Frame::Step called from inside a frame");
  g_inFrame = true;
  // Clears the flag on every way out, an exception included, so that the next Step is not refused.
  struct Leave {
    ~Leave() { g_inFrame = false; }
  } leave;
  Time::BeginFrame(realSeconds);
  if (scene) scene->RunUpdates();
  calls::RunDue();
  routines::RunFrame();
  tweens::RunFrame();
  routines::RunEndOfFrame();
  routines::KillOrphans();  // clean-up of routines on destroyed hosts, before the memory goes
  Scene::FlushDestroyed();
  if (scene) scene->RunLayout();  // lists settle after this frame's changes, before drawing
}

void Frame::Run(int frames, double step) {
  for (int i = 0; i < frames; ++i) Step(step);
}

void Frame::RunFor(double seconds, double step) {
  // Written as a negation so that NaN is refused too.
  if (!(step > 0)) throw std::invalid_argument("Frame::RunFor: step must be > 0");
  // Taking the epsilon off before rounding up keeps a quotient a hair above a whole number, say
  // 6.0000000001, at 6 frames instead of 7.
  const auto frames = static_cast<int>(std::ceil(seconds / step - kTimeEpsilon / step));
  Run(frames, step);
}

void Frame::ResetTiming() {
  tweens::Clear();
  routines::Clear();
  calls::Clear();
  Time::Reset();
}

}  // namespace engine
