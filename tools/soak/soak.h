// The soak: the real game program played through its drive mode for a long
// stretch of game time by a seeded random player (taps and drags on what is
// reachable, the back key, typing, ads ready or not, paying or closed early,
// day changes, clocks set back, focus changes, restarts on the same data
// folder and kills in the middle of saves), with every check of checks.h
// after every step.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/soak/checks.h"
#include "tools/soak/game_process.h"

namespace soak {

struct Options {
  std::string program;            // the game program
  std::filesystem::path work;     // data folder, logs and fault reports go below
  double minutes = 5;             // game time to play
  uint64_t seed = 1;
  std::string now = "2027-01-05 09:30:00";  // the wall clock at the first start
  // The first stretch is played by one process (no restarts or kills), so
  // that memory can be watched past its warm-up. Negative: chosen from the
  // length (25 minutes of a run of 40 or more, else none).
  double steadyMinutes = -1;
  double memoryWarmupMinutes = 10;
  double restartEveryMinutes = 2.5;  // mean game time between restarts or kills afterwards
  bool keepGoing = false;            // go on after a fault (all are reported at the end)
  bool verbose = false;              // print every action
  std::vector<std::string> languages = {"English", "ChineseSimplified", "ChineseTraditional"};
  std::string size = "540x960";
};

class Soak {
 public:
  explicit Soak(Options options);
  ~Soak();
  // Plays the whole run; returns the number of faults found.
  int Run();

 private:
  struct Target {
    std::string path;
    bool unique = true, taps = false, drags = false;
    double x = 0, y = 0;
  };

  void Start();
  void Stop(bool kill);
  nlohmann::json Send(const nlohmann::json& command);
  // Runs `seconds` of game time in short pieces, checking the panels after each.
  void Advance(double seconds);
  std::vector<Target> Targets();

  void Step();
  void TapSomething();
  void DragSomething();
  void TypeSomething();
  void SetAds();
  void ChangeDay();
  void SetClockBack();
  void FocusOffAndOn();
  void Restart();
  void KillDuringSave();
  void Rest();

  void CheckAll();
  void CheckLog();
  void Fault(const std::string& what);
  void Note(const std::string& action);
  void Summary() const;
  std::string RandomText();
  double Uniform(double lo, double hi);
  bool Chance(double p);

  Options o_;
  std::mt19937_64 rng_;
  std::unique_ptr<GameProcess> game_;
  std::filesystem::path dataDir_, logPath_;
  PrefsCheck prefs_;
  PanelCheck panels_;
  LogCheck log_;
  SaveFileCheck files_;
  MemoryCheck memory_, anonymous_;

  double played_ = 0;        // game seconds over every process
  double processTime_ = 0;   // game seconds of the running process
  double nextRest_ = 0;      // process time of the next memory sample
  std::string now_;          // the wall clock as last reported
  int processes_ = 0, kills_ = 0, restarts_ = 0, steps_ = 0;
  bool dead_ = false;        // the running process ended on its own
  std::map<std::string, int> actions_;
  std::map<std::string, int> tapped_;
  std::set<std::string> panelsSeen_;
  std::deque<std::string> trail_;
  std::vector<std::string> faults_;
};

}  // namespace soak
