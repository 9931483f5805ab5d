// The work list: every sprite is one job (bundle, name, canvas size, a recipe
// text naming everything that decides its pixels, and the drawing itself).
// Jobs are drawn in parallel, cached by the hash of generator + recipe, and
// packed into bundles; a bundle whose sprites are all unchanged is not rewritten.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/tables.h"

namespace artgen {

struct Job {
  std::string bundle;  // "item/1001", "thumb/dicecommon"
  std::string sprite;
  int width = 0, height = 0;
  bool trim = true;
  std::string recipe;
  std::function<void(cairo_t*)> draw;
};

// The art descriptions of content/art (palette, doll geometry, UI kit).
struct Style {
  nlohmann::json palette, doll, ui;
  std::string hash;  // of the three files' text
  Color C(const std::string& name) const;  // palette colour by name
  double D(const char* a, const char* b, double fallback) const;  // doll.json number
};
bool LoadStyle(const std::string& contentDir, Style& out, std::string* error);

struct RunOptions {
  std::string streamingDir;
  std::string cacheDir;
  int threads = 2;
  bool verbose = false;
};

struct RunStats {
  int sprites = 0, drawn = 0, bundles = 0, bundlesWritten = 0, bundlesRemoved = 0;
  uint64_t totalBytes = 0, largestBytes = 0;
  std::string largestBundle;
};

bool RunJobs(const std::vector<Job>& jobs, const RunOptions& opt, RunStats& stats, std::string* error);

// Content hash used in every redraw key: FNV-1a 64 as 16 hex digits.
std::string HashHex(const std::string& text);
uint64_t Hash64(const std::string& text, uint64_t seed = 1469598103934665603ULL);

// Identity of the running generator (hash of its own executable), so that a
// changed drawing routine redraws everything it may have changed.
const std::string& GeneratorHash();

}  // namespace artgen
