// Command-line options of the game program.
//
//   --headless                 no window: SDL's offscreen driver, fixed 60 frames per
//                              second of game time, run as fast as possible
//   --drive                    JSON-lines automation on stdin/stdout (implies nothing
//                              about --headless; combine them for scripted runs)
//   --data-dir DIR             persistent data folder (default: SDL's per-user folder)
//   --seed N                   seed of the game's random numbers
//   --lang NAME                system language (English, ChineseSimplified, ...)
//   --now "YYYY-MM-DD HH:MM:SS"  start the wall clock frozen at this local time
//   --size WxH                 window / picture size in pixels (default 540x960)
//   --render-template PATH --out FILE.png   draw one template alone and exit
//   --draw-every-frame         headless: draw every frame (for timing the renderer)
//   --frames N                 headless without --drive: run N frames, then quit
//   --show PATH                start by showing this template (when no game is plugged in)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FrontOptions {
  bool headless = false;
  bool drive = false;
  bool debug = false;  // --debug or DRESSUP_DEBUG=1: developer tools in the game
  bool drawEveryFrame = false;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::string lang;
  std::string now;
  int width = 540;
  int height = 960;
  std::string renderTemplate;
  std::string out;
  std::string show;
  int64_t frames = -1;  // -1: until quit
  bool help = false;
};

// Parses argv (argv[0] is skipped). False with *error naming the bad option.
bool ParseFrontOptions(const std::vector<std::string>& args, FrontOptions& out, std::string* error);
std::string FrontUsage();

}  // namespace engine
