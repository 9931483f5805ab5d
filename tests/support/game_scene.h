// The game scene the screen suites start from: the shipped tables, texts and
// templates, a preference store in a fresh folder, a frozen clock
// (2026-03-04 10:20:30, UTC), a seeded random stream, "CanvasRoot" with its
// four layers and the panel controller, the core screens and a scripted ad
// service. A suite adds its components, loader and screens in SetUpScreens()
// and resets its own singletons in TearDownScreens().
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/support/scripted_ads.h"
#include "tests/support/temp_dir.h"

namespace test_support {

class GameSceneTest : public ::testing::Test {
 protected:
  // `tag` names the temporary folder; the preference store and the object
  // files live in its sub-folder `saveFolder` (the folder itself when empty).
  explicit GameSceneTest(const std::string& tag, const std::string& saveFolder = "");

  void SetUp() override;
  void TearDown() override;

  // Between the canvas root and the ad service: the suite's components,
  // loader and screens (the core screens are registered already).
  virtual void SetUpScreens() {}
  // After the scene is gone, before the common singletons are reset.
  virtual void TearDownScreens() {}
  // The canvas root: by default BuildCanvasRoot at 1080 x 1920.
  virtual engine::GameObject* BuildRoot(engine::Scene& scene);

  TempDir saves_;
  const std::string dir_ = saves_.str();
  const std::string saveDir_;
  std::unique_ptr<engine::Scene> scene_;
  std::shared_ptr<ScriptedAds> ads_;
};

}  // namespace test_support
