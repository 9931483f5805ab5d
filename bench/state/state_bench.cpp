// Latency of the preference store and the object files, against a bare
// SQLite upsert and a whole-file rewrite (what phone preference stores do).
// Prints one line per measurement: median, 99th percentile and worst write.
//
//   state_bench [--dir <folder>] [--writes N]
//
// The folder must be on the disk the game would use (not a RAM disk), since
// flushes are part of what is measured. Targets on the development machine:
// preference write p99 < 100 us and within 1.5x of the bare upsert, also
// while the folder thread folds the log; read < 20 us; outfit and room save
// on the game's thread p99 < 1 ms (the flush runs on the writer thread).
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Percentile;
using bench_support::Worst;

struct Stats {
  double median = 0, p99 = 0, worst = 0, mean = 0;
};

Stats Summarise(const std::vector<double>& us) {
  Stats s;
  s.median = Median(us);
  s.p99 = Percentile(us, 99);
  s.worst = Worst(us);
  double sum = 0;
  for (double v : us) sum += v;
  s.mean = us.empty() ? 0 : sum / static_cast<double>(us.size());
  return s;
}

Stats Time(int n, const std::function<void(int)>& op) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto t0 = Clock::now();
    op(i);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  return Summarise(us);
}

void Print(const char* name, int n, const Stats& s) {
  std::printf("%-44s n=%-6d median %9.1f us   p99 %9.1f us   worst %9.1f us   mean %8.1f us\n", name, n, s.median,
              s.p99, s.worst, s.mean);
}

// The same table, pragmas and upsert as the store, without its layer.
class BareStore {
 public:
  BareStore(const std::string& path, bool autoCheckpoint) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (!autoCheckpoint) sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT "
                 "NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = "
                       "excluded.kind, value = excluded.value",
                       -1, &put_, nullptr);
  }
  ~BareStore() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
  }
  void Put(const std::string& key, int v) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, 0);
    sqlite3_bind_int(put_, 3, v);
    if (sqlite3_step(put_) != SQLITE_DONE) std::abort();
    sqlite3_reset(put_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
};

bool RewriteWholeFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "state-bench-files";
  int writes = 20000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--dir") dir = argv[i + 1];
    if (a == "--writes") writes = std::atoi(argv[i + 1]);
  }
  namespace fs = std::filesystem;
  fs::remove_all(dir);
  fs::create_directories(dir + "/BodyDir");
  engine::Log::SetStderrEnabled(false);
  engine::Resources::SetPersistentRoot(dir);

  game::PrefsData prefs;
  if (!prefs.Open(dir)) return 1;
  // A store of a realistic size: a few hundred keys of every kind.
  for (int i = 0; i < 300; ++i) prefs.SetInt("CollectData" + std::to_string(i), i);
  for (int i = 0; i < 50; ++i) prefs.SetString("DiceRewardDayNum2026/3/" + std::to_string(i % 28 + 1) + " 0:00:00Gold", "1");
  prefs.Checkpoint();

  std::printf("state_bench: %d writes per series, files in %s\n", writes, fs::absolute(dir).c_str());
  // Flush times depend on what else uses the disk: show the machine's load.
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    char load[128] = {};
    if (std::fgets(load, sizeof load, f)) std::printf("load average: %s", load);
    std::fclose(f);
  }
  Stats bare;
  {
    BareStore store(dir + "/bare.sqlite3", false);
    for (int i = 0; i < 300; ++i) store.Put("k" + std::to_string(i), i);
    const std::string key = "WishGold";
    bare = Time(writes, [&](int i) { store.Put(key, i); });
    Print("bare SQLite upsert, existing key", writes, bare);
  }
  {
    BareStore store(dir + "/bare_auto.sqlite3", true);
    const std::string key = "WishGold";
    Print("bare SQLite upsert, automatic checkpoints", writes, Time(writes, [&](int i) { store.Put(key, i); }));
  }

  // Back to back, with the in-write fold as the only checkpoint.
  const Stats existing = Time(writes, [&](int i) { prefs.SetInt("WishGold", i); });
  Print("PrefsData.SetInt, existing key", writes, existing);
  {
    // As the game runs: the log folded on focus loss, here every 500 writes
    // (untimed), so that writes never fold it themselves.
    std::vector<double> us;
    for (int i = 0; i < writes; ++i) {
      if (i % 500 == 0) prefs.Checkpoint();
      const auto t0 = Clock::now();
      prefs.SetInt("WishGold", i);
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    Print("PrefsData.SetInt, existing, focus-loss folds", writes, Summarise(us));
  }
  {
    const auto t0 = Clock::now();
    prefs.Checkpoint();
    std::printf("%-44s %.1f us (after %d writes)\n", "PrefsData.Checkpoint on this thread (exit)",
                std::chrono::duration<double, std::micro>(Clock::now() - t0).count(), writes);
  }
  {
    // As the game runs now: the folder thread folds on focus loss (here every
    // 500 writes) and whenever the log passes its safety size; each write is
    // timed while a fold may be running next to it.
    prefs.SetSafetyCheckpointPages(100);
    std::vector<double> us, asks;
    const int folds = prefs.BackgroundCheckpoints();
    for (int i = 0; i < writes; ++i) {
      if (i % 500 == 0) {
        const auto a = Clock::now();
        prefs.CheckpointInBackground();
        asks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
      }
      const auto t0 = Clock::now();
      prefs.SetInt("WishGold", i);
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    prefs.WaitForBackgroundCheckpoint();
    Print("PrefsData.SetInt, folds on the folder thread", writes, Summarise(us));
    Print("PrefsData.CheckpointInBackground (focus loss)", static_cast<int>(asks.size()), Summarise(asks));
    std::printf("%-44s %d\n", "folds done by the folder thread", prefs.BackgroundCheckpoints() - folds);
    prefs.SetSafetyCheckpointPages(1000);
  }
  std::vector<std::string> newKeys;
  for (int i = 0; i < writes; ++i) newKeys.push_back("TaskEvent" + std::to_string(i));
  const Stats fresh = Time(writes, [&](int i) { prefs.SetInt(newKeys[static_cast<size_t>(i)], i); });
  Print("PrefsData.SetInt, new key", writes, fresh);
  prefs.Checkpoint();
  volatile int sink = 0;
  Print("PrefsData.GetInt", writes, Time(writes, [&](int) { sink = sink + prefs.GetInt("WishGold", 0); }));
  Print("PrefsData.GetInt, missing key", writes, Time(writes, [&](int) { sink = sink + prefs.GetInt("Nope", 0); }));

  std::string list200;
  for (int i = 0; i < 200; ++i) list200 += (i ? "," : "") + std::to_string(100000 + i);
  const int listRuns = std::max(1, writes / 10);
  // Each sample appends one number to a list of 200 (reset untimed before it).
  std::vector<double> appendOnly;
  for (int i = 0; i < listRuns; ++i) {
    prefs.SetString("ShopADSSuit", list200);
    const auto t0 = Clock::now();
    prefs.SetList("ShopADSSuit", i);
    appendOnly.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  Print("PrefsData.SetList onto 200 numbers", listRuns, Summarise(appendOnly));
  Print("PrefsData.GetIntList of 201 numbers", listRuns,
        Time(listRuns, [&](int) { sink = sink + static_cast<int>(prefs.GetIntList("ShopADSSuit").size()); }));

  // What a whole-file preference store pays per write: ~350 keys as text.
  std::string wholeFile;
  for (int i = 0; i < 350; ++i) wholeFile += "<int name=\"CollectData" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\" />\n";
  const int rewrites = std::max(1, writes / 40);
  const Stats rewrite = Time(rewrites, [&](int) { RewriteWholeFile(dir + "/prefs.xml", wholeFile); });
  Print("whole-file rewrite + fsync + rename", rewrites, rewrite);

  game::LocalRoleData outfit;
  outfit.SaveNameID = 3;
  outfit.BodyColor = 2;
  outfit.HairColor = "FFC0A0";
  outfit.NickName = "Doll 3";
  for (int i = 0; i < 18; ++i) outfit.roleData.push_back(1000 + i);
  game::LocalRoomData room;
  room.BGID = 100501;
  for (int i = 0; i < 50; ++i) {
    game::LocalRoomDataItem it;
    it.type = 3 + i % 3;
    it.ID = 100000 + i;
    it.posX = static_cast<float>(i);
    it.posY = static_cast<float>(-i);
    it.Text = it.type == 4 ? "speech bubble text" : "";
    it.scale = 0.9f;
    room.localRoomDataItems.push_back(it);
  }
  auto& mgr = game::LocalDataManager::Instance();
  const int saves = std::max(1, writes / 40);
  // A save on the game's thread (the flush follows on the writer thread),
  // one save per frame as the studios do: each sample waits for the previous
  // flush untimed, so it measures the save alone, not a queue.
  auto saveSeries = [&](const char* name, auto&& save) {
    std::vector<double> us;
    for (int i = 0; i < saves; ++i) {
      mgr.Flush();
      const auto t0 = Clock::now();
      save();
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    Print(name, saves, Summarise(us));
  };
  saveSeries("SaveData outfit of 18 items (game thread)", [&] {
    if (!mgr.SaveData(outfit, "//BodyDir/BodySave_")) std::abort();
  });
  Print("SaveData outfit of 18 items until on disk", saves, Time(saves, [&](int) {
          if (!mgr.SaveData(outfit, "//BodyDir/BodySave_")) std::abort();
          mgr.Flush();
        }));
  Print("ReadData outfit of 18 items", saves, Time(saves, [&](int) {
          if (!mgr.ReadData<game::LocalRoleData>("/BodyDir/BodySave_3.data")) std::abort();
        }));
  saveSeries("SaveData room of 50 items (game thread)", [&] {
    if (!mgr.SaveData(room, "RoomSave_")) std::abort();
  });
  Print("SaveData room of 50 items until on disk", saves, Time(saves, [&](int) {
          if (!mgr.SaveData(room, "RoomSave_")) std::abort();
          mgr.Flush();
        }));
  Print("ReadData room of 50 items", saves, Time(saves, [&](int) {
          if (!mgr.ReadData<game::LocalRoomData>("/RoomSave_0.data")) std::abort();
        }));
  mgr.Flush();

  std::printf("ratio SetInt existing p99 / bare upsert p99: %.2f (target <= 1.5)\n", existing.p99 / bare.p99);
  std::printf("ratio SetInt existing median / whole-file rewrite median: %.3f\n", existing.median / rewrite.median);
  prefs.Close();
  fs::remove_all(dir);
  return 0;
}
