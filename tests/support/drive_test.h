// A test that runs the real game program in its drive mode, on a data folder
// of its own, with the short forms every drive suite uses.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/drive_process.h"
#include "tests/support/temp_dir.h"

namespace test_support {

class DriveTest : public ::testing::Test {
 protected:
  struct Run {
    std::string now = "2027-01-05 09:30:00";  // the wall clock at start
    std::string lang = "English";
    std::vector<std::string> env;   // extra "NAME=value" entries
    std::vector<std::string> args;  // extra program options
    std::string seed = "7";
    // The contact panel's own show 3 s after start (it covers the home
    // screen): off unless a test is about it, as a player who chose "never".
    bool welcome = false;
  };

  // The game program on data_, headless, in the drive mode, without sound.
  std::unique_ptr<DriveProcess> Start(const Run& run) const;
  std::unique_ptr<DriveProcess> Start() const { return Start(Run{}); }
  // Empties data_: the next Start is a fresh install.
  void FreshInstall() const { dataDir_.Clear(); }

  // The built game program and the shipped content folder.
  static std::string Program();
  static std::string Content();

  // Names of the open or cached panels (a failure when the reply has none).
  static std::vector<std::string> Panels(DriveProcess& game);
  static bool Has(DriveProcess& game, const std::string& panel);
  // A tap on a panel's object, then the 0.25 s of the press effect.
  static nlohmann::json Tap(DriveProcess& game, const std::string& panel, const std::string& path);
  // Runs `seconds` of game time; a fatal failure (with the log) when refused.
  static void Advance(DriveProcess& game, double seconds);
  // An int preference, or `absent` when the key is missing.
  static int PrefInt(DriveProcess& game, const std::string& key, int absent = -1);

 private:
  TempDir dataDir_{"drive"};

 protected:
  const std::filesystem::path data_ = dataDir_.path();
};

}  // namespace test_support
