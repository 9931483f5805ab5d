/*
 * Judges a soak from what the program shows: each class takes one kind of evidence and appends a
 * line of text to the caller's fault list. Nothing here stops the run. Apart from SaveFileCheck,
 * which just counts files, the classes compare new evidence with what they kept from earlier
 * calls, so the same objects must be used throughout. When a process ends, LogCheck needs
 * EndOfProcess, and PanelCheck and MemoryCheck need Restart before the next one's samples;
 * PrefsCheck keeps its memory, since preferences must survive a restart.
 */
#include "tools/soak/checks.h"

#include <fstream>
#include <iterator>

#include "game/state/int_list.h"
#include "game/state/local_data_manager.h"

namespace soak {

using nlohmann::json;

namespace {

// Currencies and counters the player can never owe.
const char* const kNonNegative[] = {"WishGold", "WishFreeNum", "WishAdsNum", "TurnAdsNum", "Energy",
                                    "Power",    "Appoint",     "BodySaveSum", "SuitUnlockNum"};
// Counters that only ever count up: outfit numbers are never reused, paid
// step unlocks are never taken back, won suits stay won.
const char* const kCountsUp[] = {"BodySaveSum", "Appoint", "SuitUnlockNum"};
const char* const kCountsUpPrefixes[] = {"BookAdsID", "WishSuitIsUnlock"};
// Lists of what the player owns.
const char* const kOwnedLists[] = {"ShopADSSuit", "UnlockWishItem", "SigninItem", "TaskItem", "DiceRandomDress"};

// substr stops at the end of `s`, so text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void PrefsCheck::Check(const json& reply, Faults& faults) {
  if (!reply.is_object() || !reply.value("ok", false) || !reply.contains("keys")) {
    faults.push_back("prefs keys: no answer (" + reply.dump().substr(0, 200) + ")");
    return;
  }
  if (auto u = reply.find("unreadable"); u != reply.end() && u->is_array() && !u->empty()) {
    faults.push_back("preference rows that cannot be read: " + u->dump().substr(0, 300));
  }
  const json& keys = reply["keys"];
  // Returns false for a missing key or a value that is not an integer, so a counter that is absent
  // is passed over and not taken as a fall to 0.
  auto intOf = [&](const std::string& key, int& out) {
    auto it = keys.find(key);
    if (it == keys.end() || !(*it)["value"].is_number_integer()) return false;
    out = (*it)["value"].get<int>();
    return true;
  };
  for (const char* key : kNonNegative) {
    int v = 0;
    if (intOf(key, v) && v < 0) faults.push_back(std::string(key) + " is negative: " + std::to_string(v));
  }
  auto countsUp = [&](const std::string& key) {
    int v = 0;
    if (!intOf(key, v)) return;
    // The first sighting sets the mark and later ones can only raise it. With 3, 5, 4 the last
    // reports "went down from 5 to 4"; the mark stays at 5, so another 4 is reported again.
    auto [it, fresh] = lastCounts_.emplace(key, v);
    if (!fresh && v < it->second) {
      faults.push_back(key + " went down from " + std::to_string(it->second) + " to " + std::to_string(v));
    }
    it->second = std::max(it->second, v);
  };
  for (const char* key : kCountsUp) countsUp(key);
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    for (const char* prefix : kCountsUpPrefixes) {
      // The key must be longer than the prefix: BookAdsID7 is followed as a counter of its own,
      // while a bare BookAdsID is not.
      if (StartsWith(it.key(), prefix) && it.key().size() > std::string_view(prefix).size()) countsUp(it.key());
    }
  }
  for (const char* key : kOwnedLists) {
    // Unlike the counters, a missing key or a value that is not text leaves this set empty, so
    // everything owned before counts as lost.
    std::set<int> now;
    if (auto it = keys.find(key); it != keys.end() && (*it)["value"].is_string()) {
      for (int v : game::ParseIntList((*it)["value"].get<std::string>()).values) now.insert(v);
    }
    std::set<int>& had = owned_[key];
    std::vector<int> lost;
    // set_difference needs both ranges sorted, which std::set provides.
    std::set_difference(had.begin(), had.end(), now.begin(), now.end(), std::back_inserter(lost));
    if (!lost.empty()) {
      std::string ids;
      for (int v : lost) ids += (ids.empty() ? "" : ",") + std::to_string(v);
      faults.push_back(std::string("owned list ") + key + " lost " + ids);
    }
    // Lost entries stay in the set: after 1,2,3 a list of 1,3,4 reports 2 and keeps 1,2,3,4, so 2
    // is reported at each check until it is back.
    had.insert(now.begin(), now.end());
  }
}

void PanelCheck::Restart() {
  cachingSince_.clear();
  transparentSince_.clear();
  hiddenSince_.clear();
  reported_.clear();
}

void PanelCheck::Check(const json& reply, double t, Faults& faults) {
  if (!reply.is_object() || !reply.contains("panels") || !reply["panels"].is_array()) {
    faults.push_back("panels: no answer (" + reply.dump().substr(0, 200) + ")");
    return;
  }
  std::set<std::string> present;
  // Times how long a condition has held for a panel. emplace keeps the first time, and `reported_`
  // limits a lasting condition to one fault. With a limit of 5.6 and a start at 10.0, 15.5 is
  // silent, 15.7 adds the fault and 16.0 adds nothing. Once the condition is seen to be off, both
  // are cleared and a new spell counts afresh.
  auto track = [&](std::map<std::string, double>& since, const std::string& name, bool on, double limit,
                   const std::string& what) {
    // The description is part of the key, so that one panel can be reported for different
    // conditions.
    const std::string id = name + "\n" + what;
    if (!on) {
      since.erase(name);
      reported_.erase(id);
      return;
    }
    const double start = since.emplace(name, t).first->second;
    if (t - start > limit && reported_.insert(id).second) {
      faults.push_back("panel " + name + " " + what + " since game time " + std::to_string(start) + " (now " +
                       std::to_string(t) + ")");
    }
  };
  for (const json& p : reply["panels"]) {
    const std::string name = p.value("name", "?");
    present.insert(name);
    const bool caching = p.value("isCaching", false);
    // Only the Cache policy promises an end; an Always panel is kept hidden for good.
    const bool timed = p.value("cacheType", "") == "Cache";
    track(cachingSince_, name, caching && timed, 5.0 + kCacheSlack, "has been caching for more than its 5 s");
    // The defaults, active and alpha 1.0, mean that a reply without these fields raises no fault.
    // Hidden and transparent exclude each other, because the second asks for an active panel.
    track(hiddenSince_, name, !caching && !p.value("active", true), kHiddenGrace,
          "is registered, not caching and not shown");
    track(transparentSince_, name, !caching && p.value("active", true) && p.value("alpha", 1.0) <= 0.001,
          kTransparentGrace, "is shown fully transparent, not caching");
  }
  // A panel missing from the reply loses its start times; otherwise one closed and opened again
  // later would be charged for the time in between.
  for (auto* since : {&cachingSince_, &hiddenSince_, &transparentSince_}) {
    for (auto it = since->begin(); it != since->end();) {
      it = present.count(it->first) ? std::next(it) : since->erase(it);
    }
  }
}

LogCheck::LogCheck() : expected_(GameExpected()) {}

// Joins the pieces and judges whole lines: "[err" followed by "or] x\ny" judges "[error] x" and
// keeps "y" for the next call.
void LogCheck::Feed(std::string_view text, Faults& faults) {
  partial_.append(text);
  size_t start = 0;
  for (size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1) {
    Line(partial_.substr(start, nl - start), faults);
  }
  partial_.erase(0, start);
}

void LogCheck::EndOfProcess(bool killed, Faults& faults) {
  if (!partial_.empty() && !killed) Line(partial_, faults);
  // Dropped after a kill too, so that the fragment is not joined to the first line of the next
  // process.
  partial_.clear();
}

void LogCheck::Line(const std::string& line, Faults& faults) {
  static const char* const kReports[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                         "WARNING: ThreadSanitizer", "terminate called", "Assertion `"};
  // The [error] tag counts only at the start of a line, whereas the report texts may stand
  // anywhere in it.
  bool error = StartsWith(line, "[error]");
  for (const char* r : kReports) error = error || line.find(r) != std::string::npos;
  if (!error) return;
  // Counts expected and unexpected lines alike, so errorLines_ minus expectedLines_ is the number
  // of log faults raised.
  ++errorLines_;
  for (const Expected& e : expected_) {
    if (std::regex_search(line, e.pattern)) {
      ++expectedLines_;
      return;
    }
  }
  faults.push_back("log: " + line.substr(0, 400));
}

std::vector<LogCheck::Expected> LogCheck::GameExpected() {
  auto e = [](const char* pattern, const char* why) { return Expected{std::regex(pattern), why}; };
  return {
      // Screens still being built: their buttons log that they are not there yet.
      e(R"(cannot open '(SigninPanel|CollectTextPanel|TaskPanel|ContactPanel|TestPrincessPanel|WishPanel)': no panel is registered)",
        "a screen not built yet"),
      e(R"(template not found: 'WishPanel'|panel WishPanel: template 'WishPanel' not found)", "the wish pool's stand-in"),
  };
}

void SaveFileCheck::Check(const std::filesystem::path& dataDir, Faults& faults) {
  namespace fs = std::filesystem;
  auto decode = [&](const fs::path& file, bool room) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // deleted meanwhile
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Counted once the file is open, so files that are absent or vanish meanwhile do not raise the
    // number.
    ++filesChecked_;
    const bool ok = room ? game::objfile::DecodeRoom(bytes.data(), bytes.size()).has_value()
                         : game::objfile::DecodeRole(bytes.data(), bytes.size()).has_value();
    if (!ok) faults.push_back("save file cannot be read: " + file.string() + " (" + std::to_string(bytes.size()) + " bytes)");
  };
  // The forms taking `ec` answer false on an error, so a folder that is not there yet is passed
  // over.
  std::error_code ec;
  if (fs::exists(dataDir / "RoomSave_0.data", ec)) decode(dataDir / "RoomSave_0.data", true);
  for (const char* folder : {"BodyDir", "TestPrincessData"}) {
    if (!fs::is_directory(dataDir / folder, ec)) continue;
    for (const auto& e : fs::directory_iterator(dataDir / folder, ec)) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file(ec) && e.path().extension() == ".data") decode(e.path(), false);
    }
  }
}

void MemoryCheck::Sample(const std::string& key, double processSeconds, long kib, Faults& faults) {
  if (processSeconds < warmup_ || kib <= 0) return;
  // Counts each sample that is used, including the first of a key, which serves only as the base
  // for later ones.
  ++after_;
  auto [it, fresh] = first_.emplace(key, kib);
  if (fresh) return;
  const long grown = kib - it->second;
  // Measured from the key's current base, which moves after a fault, so this is the largest single
  // rise and not the total.
  growth_ = std::max(growth_, grown);
  // With the default tolerance of 4096 KiB and ratio of 0.03, a base of 100000 KiB allows about
  // 7096 KiB of growth: 107000 passes, 108000 is reported and becomes the new base.
  if (grown > toleranceKiB_ + static_cast<long>(ratio_ * static_cast<double>(it->second))) {
    faults.push_back(what_ + " grew at rest with [" + key + "] open: " + std::to_string(it->second) + " KiB after the warm-up, " +
                     std::to_string(kib) + " KiB at " + std::to_string(static_cast<int>(processSeconds)) + " s");
    it->second = kib;  // report further growth from here
  }
}

}  // namespace soak
