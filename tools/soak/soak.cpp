/*
 * Drives one game process after another with randomly chosen commands and checks the game's state
 * after each step. Run loops over Step, which draws a weighted action, lets game time pass through
 * Advance and then calls CheckAll. Commands normally go through Soak::Send, which notices a dead
 * program and keeps now_ current, so that the next process starts at the clock the last one
 * reported. The checks fill lists of faults that all end in Fault, which saves a report and,
 * unless keepGoing is set, throws Stopped to unwind to Run.
 */
#include "tools/soak/soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace soak {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Ends the run at the first fault (unless it is to go on).
struct Stopped {};

std::string Fixed(double v, int digits = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// The last `n` lines of a text file.
std::string Tail(const fs::path& file, size_t n) {
  std::ifstream in(file);
  std::deque<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
    if (lines.size() > n) lines.pop_front();
  }
  std::string out;
  for (const auto& l : lines) out += "    " + l + "\n";
  return out;
}

}  // namespace

// o_ is declared first in the class, so the seed and the warm-up length can be read from it here.
// The warm-up is given in minutes but compared with process time in seconds, hence the factor 60.
Soak::Soak(Options options)
    : o_(std::move(options)),
      rng_(o_.seed),
      memory_(o_.memoryWarmupMinutes * 60, 16384, 0.03, "resident memory"),
      anonymous_(o_.memoryWarmupMinutes * 60, 4096, 0.03, "anonymous memory") {
  if (o_.steadyMinutes < 0) o_.steadyMinutes = o_.minutes >= 40 ? 25 : 0;
  dataDir_ = o_.work / "data";
  logPath_ = o_.work / "game.log";
  now_ = o_.now;
}

Soak::~Soak() = default;

double Soak::Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
bool Soak::Chance(double p) { return Uniform(0, 1) < p; }

void Soak::Note(const std::string& action) {
  const std::string line = "[" + Fixed(played_) + " s, process " + std::to_string(processes_) + "] " + action;
  trail_.push_back(line);
  if (trail_.size() > 40) trail_.pop_front();
  if (o_.verbose) std::printf("%s\n", line.c_str());
}

// Records one fault and keeps the evidence beside it: a copy of the data folder and, if the
// program still answers, a picture. Without keepGoing it does not return, so callers must set
// their state, such as dead_, before calling it.
void Soak::Fault(const std::string& what) {
  faults_.push_back("[" + Fixed(played_) + " s, step " + std::to_string(steps_) + ", process " +
                    std::to_string(processes_) + "] " + what);
  std::printf("FAULT %s\n", faults_.back().c_str());
  const fs::path report = o_.work / ("fault-" + std::to_string(faults_.size()));
  std::error_code ec;
  fs::remove_all(report, ec);
  fs::create_directories(report, ec);
  fs::copy(dataDir_, report / "data", fs::copy_options::recursive, ec);
  if (game_ && game_->running() && !dead_) {
    // Goes straight to the process: Soak::Send reports a missing reply through Fault, which would
    // bring us back here.
    game_->Send({{"cmd", "screenshot"}, {"file", (report / "screen.png").string()}}, 60);
    // Drawing it paid costs the play did not (the first drawing of a screen):
    // memory is compared anew from the next samples.
    memory_.Restart();
    anonymous_.Restart();
  }
  std::printf("  seed %llu; the last actions:\n", static_cast<unsigned long long>(o_.seed));
  for (const auto& t : trail_) std::printf("    %s\n", t.c_str());
  std::printf("  the end of the log (%s):\n%s", logPath_.c_str(), Tail(logPath_, 25).c_str());
  std::printf("  data folder and picture kept in %s\n", report.c_str());
  std::fflush(stdout);
  if (!o_.keepGoing) throw Stopped{};
}

json Soak::Send(const json& command) {
  if (!game_ || dead_) return nullptr;
  json reply = game_->Send(command);
  if (reply.is_null()) {
    // Set before the reports below, so that Fault does not ask a silent program for a screenshot
    // and later calls return null at once.
    dead_ = true;
    // Whatever the program logged before it fell silent is checked first, ahead of the general
    // fault.
    CheckLog();
    Fault("the program stopped answering (" + game_->problem() + ") to " + command.dump().substr(0, 200));
    return reply;
  }
  if (auto n = reply.find("now"); n != reply.end() && n->is_string()) now_ = n->get<std::string>();
  if (auto e = reply.find("error"); e != reply.end() && e->is_string() &&
      e->get<std::string>().rfind("command failed", 0) == 0) {
    Fault("a drive command failed inside the game: " + command.dump().substr(0, 200) + " -> " + e->get<std::string>());
  }
  return reply;
}

void Soak::Start() {
  ++processes_;
  // Each process takes the next language in turn: with the default list, process 1 gets the first,
  // process 3 the third and process 4 the first again.
  const std::string& lang = o_.languages[static_cast<size_t>(processes_ - 1) % o_.languages.size()];
  // The game's own seed differs per process yet follows from the run's seed: seed 1 gives 1003 to
  // process 3. The data folder is the same each time, so a process finds what the one before it
  // left.
  std::vector<std::string> args = {"--data-dir", dataDir_.string(), "--now", now_, "--seed",
                                   std::to_string(o_.seed * 1000 + static_cast<uint64_t>(processes_)), "--lang", lang,
                                   "--size", o_.size};
  // The GL driver's one-time allocations are not ours to leak-check here.
  std::string asan = "detect_leaks=0";
  if (const char* a = std::getenv("ASAN_OPTIONS")) asan = std::string(a) + ":detect_leaks=0";
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "DRESSUP_NO_URL=1", "ASAN_OPTIONS=" + asan};
  Note("start (" + lang + ", clock " + now_ + ")");
  game_ = std::make_unique<GameProcess>(o_.program, args, env, logPath_.string());
  dead_ = false;
  processTime_ = 0;
  // No memory sample is due until the warm-up is over, at 600 s of process time with the default
  // 10 minutes.
  nextRest_ = o_.memoryWarmupMinutes * 60;
  panels_.Restart();
  memory_.Restart();
  anonymous_.Restart();
  Advance(5);  // the splash
  // A window draws every frame; headless draws only the pictures asked for.
  // One picture now pays what a window pays in its first frames (fonts at
  // the screen's pixel sizes, the driver's compiled drawing), so that cost
  // lands in the warm-up and not at the first room picture.
  if (!dead_) Send({{"cmd", "screenshot"}, {"file", (o_.work / "start.png").string()}});
  CheckAll();
}

// Ends the current process by SIGKILL, by the quit command, or by collecting one already marked
// dead. In each case the rest of the log is checked before game_ is dropped, because CheckLog
// reads through it.
void Soak::Stop(bool kill) {
  if (!game_) return;
  if (kill) {
    game_->Kill();
  } else if (!dead_) {
    // Sent past Soak::Send so that a missing reply and the exit status are reported as one fault.
    // A clean quit must both answer and end with status 0.
    const json r = game_->Send({{"cmd", "quit"}});
    const int status = game_->Wait(120);
    if (r.is_null() || status != 0) {
      CheckLog();
      Fault("quit: the program ended with status " + std::to_string(status) + (r.is_null() ? " without answering" : ""));
    }
  } else {
    // A dead program may be hung rather than ended; Wait kills it after 10 s.
    game_->Wait(10);
  }
  CheckLog();
  Faults faults;
  // Tells the log check whether the end was abrupt, by a kill or a death, or an orderly quit.
  log_.EndOfProcess(kill || dead_, faults);
  for (const auto& f : faults) Fault(f);
  game_.reset();
}

void Soak::Advance(double seconds) {
  // Time passes in pieces of at most 0.5 s, so 1.2 s becomes 0.5, 0.5 and 0.2 with a panel check
  // after each. The small bound keeps a rounding remainder from causing one more tiny piece.
  while (seconds > 1e-9 && !dead_) {
    const double piece = std::min(0.5, seconds);
    const json r = Send({{"cmd", "advance"}, {"seconds", piece}});
    if (r.is_null()) return;
    seconds -= piece;
    played_ += piece;
    processTime_ = r.value("time", processTime_);
    if (r.value("quit", false)) {
      // The game has left its loop on its own, so no more commands may be sent; Stop will collect
      // it.
      dead_ = true;
      Fault("the game quit by itself");
      return;
    }
    const json p = Send({{"cmd", "panels"}});
    if (p.is_null()) return;
    Faults faults;
    panels_.Check(p, processTime_, faults);
    for (const auto& f : faults) Fault(f);
    for (const auto& panel : p["panels"]) panelsSeen_.insert(panel.value("name", "?"));
  }
}

std::vector<Soak::Target> Soak::Targets() {
  std::vector<Target> out;
  const json r = Send({{"cmd", "targets"}});
  if (!r.is_object() || !r.contains("targets")) return out;
  for (const json& t : r["targets"]) {
    Target target;
    target.path = t.value("path", "");
    // When the path is not unique, or the reply does not say, the target is addressed by its
    // coordinates instead.
    target.unique = t.value("unique", false);
    target.x = t.value("x", 0.0);
    target.y = t.value("y", 0.0);
    for (const json& k : t["kinds"]) {
      target.taps = target.taps || k == "tap";
      target.drags = target.drags || k == "drag";
    }
    out.push_back(std::move(target));
  }
  return out;
}

void Soak::TapSomething() {
  std::vector<Target> all = Targets();
  std::vector<Target> taps;
  for (auto& t : all) {
    if (t.taps) taps.push_back(t);
  }
  if (taps.empty()) {
    Note("nothing to tap");
    return;
  }
  // What was tapped least is likelier next, so the walk reaches every screen.
  std::vector<double> weights;
  // A target never tapped weighs 1 and one tapped three times weighs 0.25, so the first is four
  // times as likely.
  for (const auto& t : taps) weights.push_back(1.0 / (1.0 + tapped_[t.path]));
  const Target& t = taps[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
  ++tapped_[t.path];
  const json tap = t.unique ? json{{"cmd", "tap"}, {"path", t.path}} : json{{"cmd", "tap"}, {"x", t.x}, {"y", t.y}};
  const int times = Chance(0.12) ? 2 : 1;  // now and then a double tap
  // The second tap is sent without an Advance in between.
  for (int i = 0; i < times; ++i) {
    const json r = Send(tap);
    Note(std::string(i ? "tap again " : "tap ") + t.path + (t.unique ? "" : " at (" + Fixed(t.x, 0) + ", " + Fixed(t.y, 0) + ")") +
         (r.value("ok", false) ? "" : " -> " + r.value("error", std::string("?"))));
  }
  if (Chance(0.05)) {
    Send({{"cmd", "back"}});
    Note("back at once");
  }
}

void Soak::DragSomething() {
  std::vector<Target> drags;
  for (auto& t : Targets()) {
    if (t.drags) drags.push_back(t);
  }
  if (drags.empty()) {
    Note("nothing to drag");
    return;
  }
  // Unlike taps, drags are picked evenly, with no count of what was dragged before.
  const Target& t = drags[std::uniform_int_distribution<size_t>(0, drags.size() - 1)(rng_)];
  const double dx = Uniform(-400, 400), dy = Uniform(-600, 600);
  const int steps = std::uniform_int_distribution<int>(1, 12)(rng_);
  json c = {{"cmd", "drag"}, {"dx", dx}, {"dy", dy}, {"steps", steps}};
  if (t.unique) {
    c["path"] = t.path;
  } else {
    c["x"] = t.x;
    c["y"] = t.y;
  }
  const json r = Send(c);
  Note("drag " + t.path + " by (" + Fixed(dx, 0) + ", " + Fixed(dy, 0) + ") in " + std::to_string(steps) + " steps" +
       (r.value("ok", false) ? "" : " -> " + r.value("error", std::string("?"))));
}

std::string Soak::RandomText() {
  static const char* const kTexts[] = {"hello", "你好，世界！", "繁體中文測試", "🎀👗✨", "a", "", "  spaces  ",
                                       "שלום", "line\nbreak", "\t", "0123456789", "％＄＃", "ÅÄÖ åäö"};
  std::string text = kTexts[std::uniform_int_distribution<size_t>(0, std::size(kTexts) - 1)(rng_)];
  // One text in ten is repeated until it has at least 600 bytes: "hello" is taken 120 times. The
  // empty text is replaced by "x", since appending nothing would never end the loop.
  if (Chance(0.1)) {
    std::string longer;
    while (longer.size() < 600) longer += text.empty() ? "x" : text;
    text = longer;
  }
  return text;
}

void Soak::TypeSomething() {
  json c = {{"cmd", "type"}, {"text", RandomText()}};
  static const char* const kKeys[] = {"Backspace", "Left", "shift+Home", "ctrl+a", "Return", "ctrl+v"};
  if (Chance(0.3)) c["keys"] = json::array({kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng_)]});
  if (Chance(0.2)) c["compose"] = "ni";
  if (Chance(0.4)) c["submit"] = true;
  const json r = Send(c);
  Note("type " + c.dump().substr(0, 120) + (r.value("ok", false) ? "" : " -> " + r.value("error", std::string("?"))));
}

void Soak::SetAds() {
  // One draw decides between true, false and null. For "ready" below, a draw under 0.6 gives true,
  // one from there up to 0.85 false, and the rest null; 0.7 gives false.
  auto pick = [&](double pTrue, double pFalse) -> json {
    const double u = Uniform(0, 1);
    return u < pTrue ? json(true) : u < pTrue + pFalse ? json(false) : json(nullptr);
  };
  const json c = {{"cmd", "ads"}, {"ready", pick(0.6, 0.25)}, {"pay", pick(0.35, 0.3)}};
  Send(c);
  Note("ads ready " + c["ready"].dump() + " pay " + c["pay"].dump());
}

void Soak::ChangeDay() {
  // The date is the first ten characters of now_, so a shorter clock text takes the other branch.
  if (Chance(0.5) && now_.size() >= 10) {
    // Just before midnight: the next frames cross it.
    const std::string at = now_.substr(0, 10) + " 23:59:5" + std::to_string(std::uniform_int_distribution<int>(0, 8)(rng_));
    Send({{"cmd", "clock"}, {"set", at}});
    Note("clock set to " + at);
  } else {
    // A day give or take three hours, that is 21 to 27 hours forward.
    const double s = 86400 + Uniform(-3 * 3600, 3 * 3600);
    Send({{"cmd", "clock"}, {"add_seconds", std::round(s)}});
    Note("clock forward " + Fixed(s / 3600) + " h");
  }
}

void Soak::SetClockBack() {
  // Half the time a short step of one minute to three hours, otherwise one to three whole days, so
  // the date goes back too.
  const double s = Chance(0.5) ? Uniform(60, 3 * 3600) : Uniform(86400, 3 * 86400);
  Send({{"cmd", "clock"}, {"add_seconds", -std::round(s)}});
  Note("clock back " + Fixed(s / 3600) + " h");
}

void Soak::FocusOffAndOn() {
  Send({{"cmd", "focus"}, {"state", "lost"}});
  const double away = Chance(0.7) ? Uniform(0.05, 2) : Uniform(2, 40);
  Note("focus lost for " + Fixed(away) + " s");
  // The game keeps running while it has no focus, and the panels are checked during that time as
  // well.
  Advance(away);
  Send({{"cmd", "focus"}, {"state", "gained"}});
}

void Soak::Restart() {
  Note("restart");
  ++restarts_;
  Stop(false);
  Start();
}

// Sends work without waiting for the answer, sleeps a few milliseconds and kills the program. The
// sleep is real time, so the seed fixes its length but not the exact point the program has
// reached.
void Soak::KillDuringSave() {
  // Something that saves is under way when the kill comes: a tap's action,
  // the saves of a focus loss, or the frames of a walk or an outfit being written.
  const int how = std::uniform_int_distribution<int>(0, 2)(rng_);
  std::string what;
  if (how == 0) {
    std::vector<Target> taps;
    for (auto& t : Targets()) {
      if (t.taps) taps.push_back(t);
    }
    if (!taps.empty()) {
      const Target& t = taps[std::uniform_int_distribution<size_t>(0, taps.size() - 1)(rng_)];
      game_->SendOnly(t.unique ? json{{"cmd", "tap"}, {"path", t.path}} : json{{"cmd", "tap"}, {"x", t.x}, {"y", t.y}});
      what = "tap " + t.path;
    }
    game_->SendOnly({{"cmd", "advance"}, {"seconds", 0.5}});
  } else if (how == 1) {
    game_->SendOnly({{"cmd", "focus"}, {"state", "lost"}});
    what = "focus lost";
  } else {
    game_->SendOnly({{"cmd", "advance"}, {"seconds", 3}});
    what = "3 s of frames";
  }
  const double ms = how == 1 ? Uniform(0, 8) : Uniform(0, 40);
  // Counted in microseconds to keep the fraction: 3.7 ms sleeps 3700 µs, where whole milliseconds
  // would give 3.
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(ms * 1000)));
  Note("SIGKILL " + Fixed(ms) + " ms into " + what);
  ++kills_;
  Stop(true);
  // What is on disk now is what the next start finds.
  Faults faults;
  // This must come before Start, because a new process may rewrite the files the kill left behind.
  files_.Check(dataDir_, faults);
  for (const auto& f : faults) Fault(f);
  Start();
}

void Soak::Rest() {
  // Back to the base screen: windows closed, caches expired (a closed
  // panel caches 5 s; the textures of a picture drawn last, a room picture
  // or a fault's, go 10 s after it).
  for (int i = 0; i < 8 && !dead_; ++i) {
    const json r = Send({{"cmd", "back"}});
    Advance(0.4);
    // Null means the back key found nothing to act on, so there is nothing more to close. The
    // limit of 8 ends the loop even if the game keeps answering.
    if (r.is_null() || r["pressed"].is_null()) break;
  }
  Advance(12);
  const json p = Send({{"cmd", "panels"}});
  if (p.is_null()) return;
  std::vector<std::string> open;
  for (const auto& panel : p["panels"]) {
    if (!panel.value("isCaching", false)) open.push_back(panel.value("name", "?"));
  }
  // Sorted so that the same set of open panels gives the same key in whatever order the game lists
  // them; B and A both ways give "A,B". Samples are passed on under this key.
  std::sort(open.begin(), open.end());
  std::string key;
  for (const auto& n : open) key += (key.empty() ? "" : ",") + n;
  const long kib = game_->ResidentKiB(), anon = game_->AnonymousKiB();
  Note("at rest with [" + key + "]: " + std::to_string(kib) + " KiB resident, " + std::to_string(anon) +
       " KiB of it anonymous");
  Faults faults;
  anonymous_.Sample(key, processTime_, anon, faults);
  // The resident size is checked with a wider margin: its pages mapped from
  // files (the sprite bundles open at the moment, a few MB either way; the GL
  // driver's code) come and go with what the screens read, but a mapping that
  // is never let go still shows here and nowhere else.
  memory_.Sample(key, processTime_, kib, faults);
  for (const auto& f : faults) Fault(f);
}

void Soak::CheckLog() {
  // NewLog moves its offset on, so a stretch of log is fed to the check once. Called without a
  // process it does nothing.
  if (!game_) return;
  Faults faults;
  log_.Feed(game_->NewLog(), faults);
  for (const auto& f : faults) Fault(f);
}

void Soak::CheckAll() {
  if (dead_) return;
  Faults faults;
  const json keys = Send({{"cmd", "prefs"}, {"op", "keys"}});
  if (!keys.is_null()) prefs_.Check(keys, faults);
  files_.Check(dataDir_, faults);
  // The preference and file checks are both done before anything is reported. When the run stops
  // at the first fault, only the first in this list is recorded.
  for (const auto& f : faults) Fault(f);
  CheckLog();
}

void Soak::Step() {
  ++steps_;
  const bool steady = played_ < o_.steadyMinutes * 60;
  // Restarts and kills come about every restartEveryMinutes of game time
  // (a step plays about a second).
  const double lifeEvents = steady ? 0 : 100.0 / (o_.restartEveryMinutes * 60);
  struct Choice {
    const char* name;
    double weight;
  };
  const Choice choices[] = {
      {"tap", 60},       {"drag", 6},        {"back", 6},
      {"type", 2},       {"ads", 4},         {"wait", 4},
      {"day", 1.5},      {"clock back", 1},  {"focus", 2},
      {"restart", lifeEvents * 0.4}, {"kill", lifeEvents * 0.6},
  };
  std::vector<double> weights;
  for (const auto& c : choices) weights.push_back(c.weight);
  const std::string action = choices[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)].name;
  ++actions_[action];
  if (action == "tap") TapSomething();
  else if (action == "drag") DragSomething();
  else if (action == "back") {
    const json r = Send({{"cmd", "back"}});
    Note("back" + (r.is_object() && r.contains("pressed") && !r["pressed"].is_null() ? " -> " + r["pressed"].get<std::string>() : std::string()));
  } else if (action == "type") TypeSomething();
  else if (action == "ads") SetAds();
  else if (action == "wait") {
    const double s = Uniform(5, 40);
    Note("wait " + Fixed(s) + " s");
    Advance(s);
  } else if (action == "day") ChangeDay();
  else if (action == "clock back") SetClockBack();
  else if (action == "focus") FocusOffAndOn();
  else if (action == "restart") Restart();
  else if (action == "kill") KillDuringSave();
  // Then a little time: often the last frames of an animation, now and then more.
  const double u = Uniform(0, 1);
  // Seven times in ten under 0.6 s, a quarter of the time up to 2 s, otherwise up to 6 s.
  Advance(u < 0.7 ? Uniform(0.02, 0.6) : u < 0.95 ? Uniform(0.6, 2) : Uniform(2, 6));
  CheckAll();
  // Samples are taken only in the steady stretch, where one process lives long enough: with 25
  // steady and 10 warm-up minutes, from 600 s up to 1500 s. A run without a steady stretch takes
  // none.
  if (processTime_ >= nextRest_ && played_ < o_.steadyMinutes * 60) {
    // Set before Rest, which plays more than 12 s itself, so that time counts towards the 60 s to
    // the next sample.
    nextRest_ = processTime_ + 60;
    Rest();
  }
}

int Soak::Run() {
  std::error_code ec;
  // Everything in the work folder is deleted first, including the reports of an earlier run, so it
  // must not hold anything else worth keeping.
  fs::remove_all(o_.work, ec);
  fs::create_directories(dataDir_);
  const auto started = std::chrono::steady_clock::now();
  try {
    Start();
    while (played_ < o_.minutes * 60) Step();
    Stop(false);
    // The last state on disk, read by a fresh start.
    Start();
    Stop(false);
  } catch (const Stopped&) {
    // Stopped may be thrown while the program still runs or after it was reaped; Kill does nothing
    // in the second case.
    if (game_) game_->Kill();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Summary();
  std::printf("real time %.0f s\n", wall);
  return static_cast<int>(faults_.size());
}

void Soak::Summary() const {
  // The steady time is cut to what was really played: a run that stopped after 12 of 25 steady
  // minutes shows 12.
  std::printf("soak: seed %llu, %.1f min of game time (%.1f steady), %d steps, %d processes (%d restarts, %d kills)\n",
              static_cast<unsigned long long>(o_.seed), played_ / 60, std::min(played_, o_.steadyMinutes * 60) / 60,
              steps_, processes_, restarts_, kills_);
  std::string acts;
  for (const auto& [name, n] : actions_) acts += " " + name + " " + std::to_string(n) + ";";
  std::printf("actions:%s distinct things tapped: %zu\n", acts.c_str(), tapped_.size());
  std::string seen;
  for (const auto& p : panelsSeen_) seen += " " + p;
  std::printf("panels seen (%zu):%s\n", panelsSeen_.size(), seen.c_str());
  std::printf("log: %d error lines, %d of them expected; save files read: %d\n", log_.errorLines(),
              log_.expectedLines(), files_.filesChecked());
  // Rest samples both memory checks together, so the count of one stands for both.
  if (anonymous_.samplesAfterWarmup() > 0) {
    std::printf("memory: %d samples at rest after the %.0f min warm-up, largest growth %ld KiB anonymous, %ld KiB resident\n",
                anonymous_.samplesAfterWarmup(), o_.memoryWarmupMinutes, anonymous_.largestGrowthKiB(),
                memory_.largestGrowthKiB());
  } else {
    std::printf("memory: not checked (no process lived past the %.0f min warm-up in the steady stretch)\n",
                o_.memoryWarmupMinutes);
  }
  std::printf("%zu faults\n", faults_.size());
  for (const auto& f : faults_) std::printf("  %s\n", f.c_str());
}

}  // namespace soak
