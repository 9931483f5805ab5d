// Child of the kill test: writes preference keys for ever and acknowledges
// every completed group of writes on stdout ("<n>\n"), until it is killed.
//   state_kill_writer <folder> <run>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "game/state/prefs_data.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  engine::Log::SetStderrEnabled(false);
  const std::string dir = argv[1];
  const int run = std::atoi(argv[2]);
  game::PrefsData prefs;
  if (!prefs.Open(dir)) return 3;
  // Small enough that kills also land inside log folds.
  prefs.SetSafetyCheckpointPages(64);
  for (int i = 0;; ++i) {
    const std::string suffix = std::to_string(run) + "_" + std::to_string(i);
    prefs.SetInt("i" + suffix, i);
    prefs.SetString("s" + suffix, "value " + suffix + std::string(static_cast<size_t>(i % 50), '.'));
    prefs.SetList("list", run * 1000000 + i);
    prefs.SetInt("counter", run * 1000000 + i);
    if (i % 300 == 299) prefs.Checkpoint();
    const std::string ack = std::to_string(i) + "\n";
    if (::write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 4;
  }
}
