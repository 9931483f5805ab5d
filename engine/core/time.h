// Frame time, and the host reference that every timed thing is keyed to.
//
//   Time      - one clock sample per frame: scaled and unscaled delta, time
//               since start, real time since start-up, frame count, time scale.
//   Host      - who owns a delayed call, a routine or a tween: an identity key,
//               an alive test, an active test and a name for log lines.
//
// Rules
// - Time moves only in Frame::Step (frame.h), once per frame, before anything
//   of the frame runs; everything inside one frame reads the same values.
// - Scaled and real time are separate streams: deltaTime = unscaledDeltaTime x
//   timeScale. Tests and the headless mode step exactly 1/60 s.
// - A long frame (a hitch, the app coming back to the foreground) is clamped to
//   maximumDeltaTime for deltaTime/unscaledDeltaTime, so game time never jumps
//   by seconds at once; realtimeSinceStartup still moves by the whole span,
//   since offline and focus logic measure real absence with it.
// - Times are accumulated in double: 3,600 frames of 1/60 s land on 60 s, not
//   on 59.9999. Comparisons against due times allow kTimeEpsilon (10 us), so a
//   fixed 1/60 step reaches whole seconds on the frame a player would expect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

// Due times within this many seconds count as reached.
inline constexpr double kTimeEpsilon = 1e-5;

class Time {
 public:
  static float deltaTime() { return static_cast<float>(deltaTime_); }                  // scaled, seconds
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }  // seconds
  static float time() { return static_cast<float>(time_); }                            // scaled, since start
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }            // since start
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }        // unclamped real time
  static int64_t frameCount() { return frameCount_; }                                  // 0 before the first frame

  // Full-precision reads for schedulers and tests.
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static double realtimeAsDouble() { return realtime_; }
  static double deltaTimeAsDouble() { return deltaTime_; }
  static double unscaledDeltaTimeAsDouble() { return unscaledDeltaTime_; }

  // 1 = normal, 0 = game time stands still (unscaled things go on). Negative
  // and non-finite values are refused (std::invalid_argument).
  static float timeScale() { return static_cast<float>(timeScale_); }
  static void SetTimeScale(float scale);

  // Longest delta one frame may carry (default 1/3 s). Must be > 0.
  static float maximumDeltaTime() { return static_cast<float>(maxDelta_); }
  static void SetMaximumDeltaTime(float seconds);

  // Starts a new frame that lasted `realSeconds` of real time: frameCount + 1,
  // deltas set, clocks advanced. Called by Frame::Step only. Negative or
  // non-finite spans are refused (std::invalid_argument).
  static void BeginFrame(double realSeconds);

  // Back to the state before the first frame (tests; a scene reload).
  static void Reset();

 private:
  static inline double deltaTime_ = 0;
  static inline double unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double realtime_ = 0;
  static inline double timeScale_ = 1;
  static inline double maxDelta_ = 1.0 / 3.0;
  static inline int64_t frameCount_ = 0;
};

// The owner of a call, routine or tween as the timing systems see it: the
// identity of a scene object or component plus its liveness token.
//   key     - identity; "cancel all of a host" and "kill by target" compare it
//             (the object's or component's address, never dereferenced).
//   Alive() - false from the moment the object (or component) is destroyed.
//   Active()- the object is active in the hierarchy (tweens pause while not;
//             calls and routines ignore it).
// Host::Of(obj) / Host::Of(component) build one; a Host converts implicitly
// from GameObject& / Component& so StartRoutine(*obj, ...) reads naturally.
// Host::Global(key) has no object: it never dies (tests, engine services).
class Host {
 public:
  Host() = default;
  Host(const GameObject& obj);  // NOLINT: implicit by design
  Host(const Component& c);     // NOLINT: implicit by design
  static Host Of(const GameObject& obj) { return Host(obj); }
  static Host Of(const Component& c) { return Host(c); }
  static Host Global(const void* key, std::string name = "<global>");

  const void* key() const { return key_; }
  // The scene object behind the host (itself, or a component's owner); null for Global.
  const void* objectKey() const { return object_; }
  bool Alive() const { return !life_ || life_->alive; }
  bool Active() const;
  // The object's name while alive, "<destroyed>" after.
  std::string Name() const;

 private:
  const void* key_ = nullptr;
  std::shared_ptr<LifeState> life_;  // null: never dies
  const GameObject* object_ = nullptr;  // read only while alive
  std::string globalName_;
};

}  // namespace engine
