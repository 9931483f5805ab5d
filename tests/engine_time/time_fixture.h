// Shared fixture: a fresh scene and clean timing state for every test, plus
// a log capture for the tests that provoke errors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine::testing {

inline constexpr double kStep = 1.0 / 60;

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Frame::ResetTiming();
    Scene::SetCurrent(&scene);
  }
  void TearDown() override {
    Log::SetSink({});
    Log::SetStderrEnabled(true);
    Frame::ResetTiming();
    Scene::FlushDestroyed();
  }

  // Captures error and warning lines from here on (and keeps them off stderr).
  void CaptureLog() {
    Log::SetStderrEnabled(false);
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warn) logLines.emplace_back(line);
    });
  }
  bool LogHas(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  static void Frames(int n) { Frame::Run(n, kStep); }

  Scene scene;
  std::vector<std::string> logLines;
};

}  // namespace engine::testing
