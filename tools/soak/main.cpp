// soak: plays the game program for a stretch of game time and checks it
// after every step (tools/soak/soak.h). Exit status 1 when it found faults.
//
//   soak --program build/game/dressup --work /tmp/soak [--minutes 60] [--seed N]
//        [--steady-minutes M] [--warmup-minutes 10] [--restart-every 2.5]
//        [--now "2027-01-05 09:30:00"] [--size 540x960] [--keep-going] [--verbose]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/soak/soak.h"

int main(int argc, char** argv) {
  soak::Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "soak: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--program") o.program = value();
    else if (a == "--work") o.work = value();
    else if (a == "--minutes") o.minutes = std::stod(value());
    else if (a == "--seed") o.seed = std::stoull(value());
    else if (a == "--steady-minutes") o.steadyMinutes = std::stod(value());
    else if (a == "--warmup-minutes") o.memoryWarmupMinutes = std::stod(value());
    else if (a == "--restart-every") o.restartEveryMinutes = std::stod(value());
    else if (a == "--now") o.now = value();
    else if (a == "--size") o.size = value();
    else if (a == "--keep-going") o.keepGoing = true;
    else if (a == "--verbose") o.verbose = true;
    else {
      std::fprintf(stderr, "soak: unknown option %s (see tools/soak/main.cpp)\n", a.c_str());
      return 2;
    }
  }
  if (o.program.empty() || o.work.empty()) {
    std::fprintf(stderr, "usage: soak --program PATH --work FOLDER [--minutes N] [--seed N] [--keep-going] [--verbose]\n");
    return 2;
  }
  soak::Soak s(o);
  return s.Run() == 0 ? 0 : 1;
}
