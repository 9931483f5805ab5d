// A store in a fresh folder, a fresh player state and a frozen clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "game/config/common_data.h"
#include "game/core/event_center.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"
#include "tests/support/temp_dir.h"

namespace state_test {

// Gives each test clean global state. SetUp fixes the clock, points the persistent root at the
// temporary folder, opens the preference store there and then drops what the other singletons
// hold. TearDown resets them again and restores the clock, root and log output, since these are
// shared by the whole test process.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 10, 20, 30, 0});
    engine::WallClock::SetUtcOffset(0);
    engine::Resources::SetPersistentRoot(dir.path());
    game::PrefsData::ResetInstance();
    // A failed open ends SetUp here and the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(game::PrefsData::Instance().Open(dir.path()));
    game::GameData::ResetInstance();
    game::CommonData::Reset();
    game::EventCenter::Clear();
  }
  void TearDown() override {
    game::EventCenter::Clear();
    game::GameData::ResetInstance();
    game::CommonData::Reset();
    game::PrefsData::ResetInstance();
    engine::Resources::SetPersistentRoot("");
    engine::WallClock::Reset();
    engine::Log::SetStderrEnabled(true);
  }
  static game::PrefsData& Prefs() { return game::PrefsData::Instance(); }
  static game::GameData& Data() { return game::GameData::Instance(); }
  // A new GameData reading the same store (the scene reload).
  static game::GameData& Reload() {
    game::GameData::ResetInstance();
    return game::GameData::Instance();
  }
  // Destroyed with the fixture, after TearDown, so the folder outlasts the singleton resets.
  test_support::TempDir dir{"state"};
};

}  // namespace state_test
