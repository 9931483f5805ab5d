// What must hold after every step of a soak, whatever the player did: each
// check takes what the program showed (drive replies, its log, its save
// files) and adds a line to `faults` for everything wrong.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

using Faults = std::vector<std::string>;

// The preference store ({"cmd":"prefs","op":"keys"}): currencies never
// negative, counters that only count up never lower, owned lists never lose
// an entry, no unreadable row. Remembers what it saw across restarts.
class PrefsCheck {
 public:
  void Check(const nlohmann::json& reply, Faults& faults);

 private:
  std::map<std::string, int> lastCounts_;
  std::map<std::string, std::set<int>> owned_;
};

// The panels ({"cmd":"panels"}, every open or cached one): each is on
// screen (shown, not fully transparent for long) or caching, and none
// caches for longer than its 5 s. Observations come with the game time.
class PanelCheck {
 public:
  // Panels may keep caching this long past their 5 s (observation spacing).
  static constexpr double kCacheSlack = 0.6;
  // A shown panel may be fully transparent this long (fading in or out).
  static constexpr double kTransparentGrace = 3.0;
  // A panel may be registered and hidden, not caching, this long (a frame
  // inside its own opening or closing).
  static constexpr double kHiddenGrace = 0.5;

  void Check(const nlohmann::json& reply, double gameTime, Faults& faults);
  // A new process: its panels and game time start over.
  void Restart();

 private:
  std::map<std::string, double> cachingSince_, transparentSince_, hiddenSince_;
  std::set<std::string> reported_;
};

// The program's log: no error line but the expected ones, no sanitizer
// report. Text arrives in pieces; a line is judged once it is complete.
class LogCheck {
 public:
  struct Expected {
    std::regex pattern;
    std::string why;
  };
  LogCheck();
  explicit LogCheck(std::vector<Expected> expected) : expected_(std::move(expected)) {}
  void Feed(std::string_view text, Faults& faults);
  // The end of a process: its last line is complete. After a kill a cut
  // line is expected and not judged.
  void EndOfProcess(bool killed, Faults& faults);
  int errorLines() const { return errorLines_; }
  int expectedLines() const { return expectedLines_; }

  // The error lines the game writes on purpose in a soak (forced ad
  // failures, the data a kill cut short, clocks set back...), with why.
  static std::vector<Expected> GameExpected();

 private:
  void Line(const std::string& line, Faults& faults);
  std::vector<Expected> expected_;
  std::string partial_;
  int errorLines_ = 0, expectedLines_ = 0;
};

// The save files: the room, every saved outfit and every princess doll in
// the data folder decode (an absent file is fine: nothing saved yet).
class SaveFileCheck {
 public:
  void Check(const std::filesystem::path& dataDir, Faults& faults);
  int filesChecked() const { return filesChecked_; }

 private:
  int filesChecked_ = 0;
};

// Memory at rest (only the base screen open, caches expired), keyed by what
// was open: after the warm-up, a key's samples stay within a tolerance of its
// first sample after the warm-up. The soak checks the anonymous resident
// memory (what the program allocated) closely, and the whole resident size,
// whose pages mapped from files come and go with the sprite bundles mapped at
// the moment (a few MB either way), with a wider margin.
class MemoryCheck {
 public:
  explicit MemoryCheck(double warmupSeconds, long toleranceKiB = 4096, double toleranceRatio = 0.03,
                       std::string what = "memory")
      : warmup_(warmupSeconds), toleranceKiB_(toleranceKiB), ratio_(toleranceRatio), what_(std::move(what)) {}
  void Sample(const std::string& key, double processSeconds, long residentKiB, Faults& faults);
  // A new process: its memory starts over. Also after something outside the
  // game's own play changed it (the soak drew a fault's picture).
  void Restart() { first_.clear(); }
  int samplesAfterWarmup() const { return after_; }
  long largestGrowthKiB() const { return growth_; }

 private:
  double warmup_;
  long toleranceKiB_;
  double ratio_;
  std::string what_;
  std::map<std::string, long> first_;
  int after_ = 0;
  long growth_ = 0;
};

}  // namespace soak
