/*
 * Turns the command line into a FrontOptions, walking the arguments once from left to right and
 * stopping at the first bad one with a message for the user. Text values are stored as given,
 * while numbers and sizes are parsed in full before they are stored. Pairs of options that depend
 * on each other are checked after the walk.
 */
#include "engine/front/options.h"

#include <charconv>

#include "engine/base/clock.h"

namespace engine {

std::string FrontUsage() {
  return "usage: dressup [--headless] [--drive] [--data-dir DIR] [--seed N] [--lang NAME]\n"
         "               [--now \"YYYY-MM-DD HH:MM:SS\"] [--size WxH] [--draw-every-frame]\n"
         "               [--frames N] [--show PATH] [--render-template PATH --out FILE.png]\n";
}

// On failure `out` keeps the options read before the bad one, so use it only after true. A
// repeated option overwrites its earlier value.
bool ParseFrontOptions(const std::vector<std::string>& args, FrontOptions& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value so the loop steps past it. The next argument is taken whatever it
    // looks like: "--lang --drive" sets the language to "--drive".
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--drive") {
      out.drive = true;
    } else if (a == "--debug") {
      out.debug = true;
    } else if (a == "--draw-every-frame") {
      out.drawEveryFrame = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir) || out.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--lang") {
      if (!value(out.lang) || out.lang.empty()) return fail("--lang needs a language name");
    } else if (a == "--now") {
      CivilTime t;
      // The parsed time is only a check; `out.now` keeps the text.
      if (!value(out.now) || !ParseIsoLocal(out.now, t)) return fail("--now needs \"YYYY-MM-DD HH:MM:SS\"");
    } else if (a == "--seed") {
      std::string v;
      uint64_t n = 0;
      if (!value(v)) return fail("--seed needs a number");
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character that does not fit, so the end pointer must be
      // compared too: "12x" parses 12 but is refused.
      if (ec != std::errc() || p != v.data() + v.size()) return fail("--seed needs a number, got '" + v + "'");
      out.seed = n;
    } else if (a == "--size") {
      std::string v;
      if (!value(v)) return fail("--size needs WxH");
      const size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos) return fail("--size needs WxH, got '" + v + "'");
      auto r1 = std::from_chars(v.data(), v.data() + x, w);
      auto r2 = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
      // For "540x960" the `x` is at 3, so the halves are 0 to 3 and 4 to 7, and each must be used
      // up; "540x960x2" fails on the second.
      if (r1.ec != std::errc() || r2.ec != std::errc() || r1.ptr != v.data() + x || r2.ptr != v.data() + v.size() ||
          w < 16 || h < 16 || w > 8192 || h > 8192) {
        return fail("--size needs WxH between 16 and 8192, got '" + v + "'");
      }
      out.width = w;
      out.height = h;
    } else if (a == "--show") {
      if (!value(out.show) || out.show.empty()) return fail("--show needs a template path");
    } else if (a == "--frames") {
      std::string v;
      int64_t n = 0;
      if (!value(v)) return fail("--frames needs a number");
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // Zero is accepted. Negatives are refused, so the default of -1 cannot be typed in.
      if (ec != std::errc() || p != v.data() + v.size() || n < 0) return fail("--frames needs a number, got '" + v + "'");
      out.frames = n;
    } else if (a == "--render-template") {
      if (!value(out.renderTemplate) || out.renderTemplate.empty()) return fail("--render-template needs a path");
    } else if (a == "--out") {
      if (!value(out.out) || out.out.empty()) return fail("--out needs a file name");
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (!out.renderTemplate.empty() && out.out.empty()) return fail("--render-template needs --out FILE.png");
  if (out.renderTemplate.empty() && !out.out.empty()) return fail("--out is only used with --render-template");
  return true;
}

}  // namespace engine
