// Shared bits of the catalog builders.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/tables.h"

namespace artgen {

inline void AddJob(std::vector<Job>& jobs, const std::string& bundle, const std::string& name, int w, int h,
                   const std::string& recipe, std::function<void(cairo_t*)> draw, bool trim = true) {
  jobs.push_back({bundle, name, w, h, trim, recipe, std::move(draw)});
}

// Soft rounded panel in the window style (used by windows, cards, cells).
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r, Color top, Color bottom, Color rim,
               double rimWidth);

// A mannequin wearing `suit` (with the default body, face and hair where the
// suit has none), the doll canvas scaled to height h, centred at cx. The hair
// takes `hair`, or a colour picked by the suit.
void DrawMannequin(cairo_t* cr, int canvasW, int canvasH, const Style& style, const Content& content,
                   const std::vector<int>& suit, double cx, double top, double h, const Color* hair = nullptr);

// Seeded pseudo-random numbers (splitmix64); the same seed gives the same art.
struct Rand {
  uint64_t s;
  explicit Rand(uint64_t seed) : s(seed) {}
  uint64_t Next();
  double Uniform();
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

}  // namespace artgen
