/*
 * Advances the static frame clocks in Time and answers whether a Host's owner is still alive and
 * active. The setters change only what the next BeginFrame uses, so deltas already set for the
 * current frame stay as they are.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    throw std::invalid_argument("Time::SetTimeScale: scale must be finite and >= 0, got " + std::to_string(scale));
  }
  timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) {
    throw std::invalid_argument("Time::SetMaximumDeltaTime: must be finite and > 0, got " + std::to_string(seconds));
  }
  maxDelta_ = seconds;
}

void Time::BeginFrame(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0) {
    throw std::invalid_argument("Time::BeginFrame: frame span must be finite and >= 0, got " +
                                std::to_string(realSeconds));
  }
  // Reached only after validation, so a refused span changes no clock. A 2 s frame at scale 0.5
  // with the default maximum adds 2 to real time, 1/3 to unscaled time and 1/6 to scaled time.
  ++frameCount_;
  realtime_ += realSeconds;
  unscaledDeltaTime_ = std::min(realSeconds, maxDelta_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = realtime_ = 0;
  timeScale_ = 1;
  maxDelta_ = 1.0 / 3.0;
  frameCount_ = 0;
}

Host::Host(const GameObject& obj) : key_(&obj), life_(obj.lifeState()), object_(&obj) {}

Host::Host(const Component& c) : key_(&c), life_(c.lifeState()), object_(c.gameObject()) {}

Host Host::Global(const void* key, std::string name) {
  Host h;
  h.key_ = key;
  h.globalName_ = std::move(name);
  return h;
}

bool Host::Active() const {
  // Liveness must be tested first, since object_ is a raw pointer that may dangle once the owner
  // is destroyed.
  if (!Alive()) return false;
  return !object_ || object_->activeInHierarchy();
}

std::string Host::Name() const {
  if (!Alive()) return "<destroyed>";
  return object_ ? object_->name() : globalName_;
}

}  // namespace engine
