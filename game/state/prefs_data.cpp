#include "game/state/prefs_data.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/threads.h"
#include "game/state/int_list.h"

namespace game {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Resets a statement when the scope ends, whatever path leaves it.
struct Resetter {
  sqlite3_stmt* s;
  ~Resetter() {
    if (s) {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct PrefsData::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* append = nullptr;
  sqlite3_stmt* insertIfAbsent = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* list = nullptr;
  ~Statements() {
    for (sqlite3_stmt* s : {get, put, append, insertIfAbsent, del, list}) sqlite3_finalize(s);
  }
};

PrefsData::PrefsData() = default;

PrefsData::~PrefsData() { Close(); }

bool PrefsData::IsOpen() const { return db_ != nullptr; }

int PrefsData::WalHook(void* self, sqlite3*, const char*, int pages) {
  static_cast<PrefsData*>(self)->OnWalCommit(pages);
  return SQLITE_OK;
}

// The folder thread: its own connection to the store file, used only by it;
// each request folds what the log holds at that moment.
class PrefsData::Folder {
 public:
  explicit Folder(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
  ~Folder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Request() {
    {
      std::lock_guard lock(mutex_);
      if (requested_) return;  // one fold still to come covers this one too
      requested_ = true;
    }
    wake_.notify_one();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !requested_ && !busy_; });
  }
  int Done() const {
    std::lock_guard lock(mutex_);
    return done_;
  }

 private:
  void Run() {
    sqlite3* db = nullptr;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || requested_; });
        if (stop_) break;
        requested_ = false;
        busy_ = true;
      }
      if (!db && sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        engine::Log::Warn("PrefsData: the folder thread cannot open {}: {}", path_, db ? sqlite3_errmsg(db) : "?");
        sqlite3_close(db);
        db = nullptr;
      }
      if (db) {
        sqlite3_busy_timeout(db, 2000);
        // A fresh connection learns that the store is in log mode only from
        // its header: read it before asking for a fold.
        sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
        // Writes made during a fold are folded by another round, so that the
        // log is folded to its end and the next write can start it afresh.
        // A fold that finds the store busy (the game's connection restarting
        // the log) tries again a moment later; it never waits on the game.
        for (int round = 0; round < 8; ++round) {
          int inLog = 0, folded = 0;
          const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog, &folded);
          if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
          }
          if (rc != SQLITE_OK) {
            engine::Log::Warn("PrefsData: folding the log failed: {}", sqlite3_errmsg(db));
            break;
          }
          if (folded >= inLog) break;
        }
      }
      {
        std::lock_guard lock(mutex_);
        busy_ = false;
        ++done_;
        if (!requested_) idle_.notify_all();
      }
    }
    // Leave the log to the game's own connection: no fold on this close.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    std::lock_guard lock(mutex_);
    idle_.notify_all();
  }

  const std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool requested_ = false, busy_ = false, stop_ = false;
  int done_ = 0;
  std::thread thread_;  // last: it starts running in the constructor
};

void PrefsData::OnWalCommit(int pages) {
  // Normally the log is folded when the game loses focus; this keeps it from
  // growing without bound when that does not happen, without a fold here
  // (a build without threads folds in place, as SQLite itself would).
  if (pages < safetyPages_) return;
  if (folder_) {
    folder_->Request();
  } else {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
}

PrefsData::Outcome PrefsData::OpenFile(const std::string& path, std::string* reason) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return Outcome::Failed;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);

  auto fail = [&](int code) {
    *reason = sqlite3_errmsg(db);
    const bool damaged = IsDamage(code) || IsDamage(sqlite3_extended_errcode(db));
    sqlite3_close(db);
    return damaged ? Outcome::Damaged : Outcome::Failed;
  };

  // The first statement reads the header: a file that is not a database fails here.
  char* err = nullptr;
#if defined(__EMSCRIPTEN__)
  // In a browser the file lives in memory and reaches IndexedDB as a whole,
  // between frames, never inside a transaction: a log beside it (which needs
  // shared memory) or syncing to a disk would buy nothing. A rollback
  // journal kept in memory still undoes a failed statement.
  rc = sqlite3_exec(db, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
#else
  rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) return fail(rc);
  // NORMAL: a committed write is in the log before the call returns, which
  // survives the process dying; only a power cut may lose the last writes.
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
#endif
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  // A damaged page shows up here rather than on some later write.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::string verdict;
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) verdict = ColumnText(check, 0);
  const int stepRc = rc;
  sqlite3_finalize(check);
  if (stepRc != SQLITE_ROW && stepRc != SQLITE_DONE) return fail(stepRc);
  if (verdict != "ok") {
    *reason = "integrity check: " + verdict;
    sqlite3_close(db);
    return Outcome::Damaged;
  }

  auto st = std::make_unique<Statements>();
  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } const statements[] = {
      {&st->get, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&st->put,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&st->append,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, 2, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = CASE WHEN kind = 2 AND value <> '' "
       "THEN value || ',' || excluded.value ELSE excluded.value END, kind = 2"},
      {&st->insertIfAbsent, "INSERT INTO prefs(key, kind, value) VALUES(?1, 2, ?2) ON CONFLICT(key) DO NOTHING"},
      {&st->del, "DELETE FROM prefs WHERE key = ?1"},
      {&st->list, "SELECT key, kind, value FROM prefs ORDER BY key"},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
    if (rc != SQLITE_OK) {
      // A database with a "prefs" table of some other shape is not ours.
      st.reset();
      *reason = sqlite3_errmsg(db);
      sqlite3_close(db);
      return Outcome::Damaged;
    }
  }
  sqlite3_wal_hook(db, &PrefsData::WalHook, this);
  db_ = db;
  st_ = std::move(st);
  path_ = path;
  if constexpr (engine::kThreads) {
    if (path != ":memory:") folder_ = std::make_unique<Folder>(path);
  }
  return Outcome::Ok;
}

void PrefsData::CloseDb() {
  folder_.reset();  // its connection goes before ours: the last close folds the log
  st_.reset();
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

void PrefsData::Close() {
  folder_.reset();  // its last fold ends first: the final one below must not find the store busy
  if (db_) Checkpoint();
  CloseDb();
  path_.clear();
  persistent_ = true;
  unavailableReason_.clear();
  lastWriteError_.clear();
  triedDefault_ = false;  // a later use opens the persistent folder again
}

bool PrefsData::Open(const std::string& dir) {
  Close();
  triedDefault_ = true;
  const std::string path = dir.empty() ? std::string(kFileName) : dir + "/" + kFileName;
  std::string reason;
  switch (OpenFile(path, &reason)) {
    case Outcome::Ok:
      return true;
    case Outcome::Damaged:
      path_ = path;
      return RecoverFrom(reason);
    case Outcome::Failed:
      break;
  }
  engine::Log::Error("PrefsData: cannot open {}: {}", path, reason);
  StartInMemory("cannot open " + path + ": " + reason);
  return false;
}

void PrefsData::StartInMemory(const std::string& reason) {
  CloseDb();
  path_.clear();
  std::string why;
  if (OpenFile(":memory:", &why) != Outcome::Ok) {
    engine::Log::Error("PrefsData: not even an in-memory store could be started: {}", why);
    return;
  }
  path_.clear();
  persistent_ = false;
  unavailableReason_ = reason;
  engine::Log::Error("PrefsData: preferences are kept in memory for this run and will not be saved ({})", reason);
}

std::string PrefsData::SaveProblem() const {
  if (db_ && !persistent_) return unavailableReason_;
  return lastWriteError_;
}

bool PrefsData::TakeSaveProblemNotice() {
  if (noticeGiven_ || SaveProblem().empty()) return false;
  noticeGiven_ = true;
  return true;
}

struct SalvagedPrefsRow {
  std::string key;
  int kind = 0;
  int64_t i = 0;
  double f = 0;
  std::string text;
};

namespace {

using SalvagedRow = SalvagedPrefsRow;

// Reads one row of `SELECT key, kind, value`; false when its kind and value
// do not go together (damaged bytes that still parse).
bool ReadSalvaged(sqlite3_stmt* s, SalvagedRow& row) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
  row.key = ColumnText(s, 0);
  row.kind = sqlite3_column_int(s, 1);
  const int type = sqlite3_column_type(s, 2);
  switch (row.kind) {
    case static_cast<int>(PrefsKind::Int):
      if (type != SQLITE_INTEGER) return false;
      row.i = sqlite3_column_int64(s, 2);
      return row.i >= INT32_MIN && row.i <= INT32_MAX;
    case static_cast<int>(PrefsKind::Float):
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      row.f = sqlite3_column_double(s, 2);
      return true;
    case static_cast<int>(PrefsKind::Text):
      if (type != SQLITE_TEXT) return false;
      row.text = ColumnText(s, 2);
      return true;
    default:
      return false;
  }
}

// Every row of a damaged store that can still be read. A scan in key order
// stops at the first damaged page; a second scan from the other end reads
// back down to it, so rows on both sides of the damage are kept.
std::vector<SalvagedRow> SalvageRows(const std::string& path) {
  std::vector<SalvagedRow> rows;
  // Reading a store in log mode makes its index (and an empty log) next to
  // it; those are removed again, so the file set aside stays as it was found.
  const bool hadWal = FileExists(path + "-wal"), hadShm = FileExists(path + "-shm");
  struct Tidy {
    const std::string& path;
    bool hadWal, hadShm;
    ~Tidy() {
      if (!hadWal) ::unlink((path + "-wal").c_str());
      if (!hadShm) ::unlink((path + "-shm").c_str());
    }
  } tidy{path, hadWal, hadShm};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  // Leave the damaged file as it is: no fold of its log when closing.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, 2000);
  auto scan = [&](const char* sql, const std::string* after) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s);
      return false;
    }
    if (after) sqlite3_bind_text(s, 1, after->data(), static_cast<int>(after->size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      SalvagedRow row;
      if (ReadSalvaged(s, row)) rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
  };
  if (!scan("SELECT key, kind, value FROM prefs ORDER BY key", nullptr)) {
    const size_t forward = rows.size();
    const std::string last = forward ? rows.back().key : std::string();
    scan(forward ? "SELECT key, kind, value FROM prefs WHERE key > ?1 ORDER BY key DESC"
                 : "SELECT key, kind, value FROM prefs ORDER BY key DESC",
         forward ? &last : nullptr);
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace

bool PrefsData::RecoverFrom(const std::string& reason) {
  const std::string path = path_;
  CloseDb();
  const engine::CivilTime now = engine::WallClock::Now();
  const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day, now.hour,
                                        now.minute, now.second);
  std::string aside = path + ".damaged-" + stamp;
  for (int n = 2; FileExists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::string moved = "moved aside to " + aside;
  bool isAside = true;
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    moved = std::string("could not be moved aside (") + std::strerror(errno) + ")";
    isAside = false;
  }
  // The log files belong to the damaged store; a fresh store must not replay them.
  if (isAside) {
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::string from = path + suffix;
      if (FileExists(from)) ::rename(from.c_str(), (aside + suffix).c_str());
    }
  }
  // What can still be read goes into whatever store comes next.
  const std::vector<SalvagedPrefsRow> rows = SalvageRows(isAside ? aside : path);
  std::string again;
  const Outcome outcome = FileExists(path) ? Outcome::Failed : OpenFile(path, &again);
  bool fresh = outcome == Outcome::Ok;
  if (!fresh) {
    const std::string why = again.empty() ? "the old file is still in place" : again;
    engine::Log::Error("PrefsData: store {} is damaged ({}); {}; no fresh store could be started: {}", path, reason,
                       moved, why);
    StartInMemory("the store " + path + " is damaged and no fresh one could be started: " + why);
  }
  const int kept = CopyIn(rows);
  if (fresh) {
    engine::Log::Error("PrefsData: store {} is damaged ({}); {}; started a fresh store with the {} rows that could "
                       "still be read",
                       path, reason, moved, kept);
  } else {
    engine::Log::Error("PrefsData: kept the {} rows of the damaged store that could still be read, in memory", kept);
  }
  return fresh;
}

int PrefsData::CopyIn(const std::vector<SalvagedPrefsRow>& rows) {
  if (!db_ || rows.empty()) return 0;
  int kept = 0;
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  for (const SalvagedPrefsRow& row : rows) {
    sqlite3_stmt* s = st_->put;
    Resetter r{s};
    BindText(s, 1, row.key);
    sqlite3_bind_int(s, 2, row.kind);
    switch (static_cast<PrefsKind>(row.kind)) {
      case PrefsKind::Int: sqlite3_bind_int64(s, 3, row.i); break;
      case PrefsKind::Float: sqlite3_bind_double(s, 3, row.f); break;
      case PrefsKind::Text: BindText(s, 3, row.text); break;
    }
    if (sqlite3_step(s) == SQLITE_DONE) ++kept;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
  }
  return kept;
}

bool PrefsData::EnsureOpen() {
  if (db_) return true;
  if (triedDefault_) return false;
  const std::string& root = engine::Resources::PersistentRoot();
  if (root.empty()) {
    // Used before the front end set the folder: nothing is kept until it is.
    if (!reportedNoRoot_) engine::Log::Error("PrefsData: no persistent data folder is set; preferences are not kept");
    reportedNoRoot_ = true;
    return false;
  }
  triedDefault_ = true;
  Open(root);
  return db_ != nullptr;
}

template <typename Op>
bool PrefsData::Run(const char* what, std::string_view key, Op op) {
  if (!EnsureOpen()) {
    lastWriteError_ = "no preference store is open";
    return false;
  }
  int rc = op();
  if (IsDamage(rc)) {
    RecoverFrom(sqlite3_errstr(rc));  // a fresh store, or the values in memory
    if (db_) rc = op();
  }
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    lastWriteError_ = fmt::format("{} \"{}\" failed: {}", what, key, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    engine::Log::Error("PrefsData: {}", lastWriteError_);
    return false;
  }
  return true;
}

template <typename Op>
void PrefsData::Write(const char* what, std::string_view key, Op op) {
  if (Run(what, key, op)) lastWriteError_.clear();
}

namespace {

// Reads one row: kind and raw column; returns the step result.
struct Row {
  bool found = false;
  PrefsKind kind = PrefsKind::Int;
  int64_t i = 0;
  double f = 0;
  std::string text;
};

}  // namespace

void PrefsData::SetInt(std::string_view key, int value) {
  Write("SetInt", key, [&] {
    sqlite3_stmt* s = st_->put;
    Resetter r{s};
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PrefsKind::Int));
    sqlite3_bind_int64(s, 3, value);
    return sqlite3_step(s);
  });
}

void PrefsData::SetFloat(std::string_view key, float value) {
  Write("SetFloat", key, [&] {
    sqlite3_stmt* s = st_->put;
    Resetter r{s};
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PrefsKind::Float));
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    return sqlite3_step(s);
  });
}

void PrefsData::SetString(std::string_view key, std::string_view value) {
  Write("SetString", key, [&] {
    sqlite3_stmt* s = st_->put;
    Resetter r{s};
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PrefsKind::Text));
    BindText(s, 3, value);
    return sqlite3_step(s);
  });
}

// Shared read of one key.
static int ReadRow(sqlite3_stmt* s, std::string_view key, Row& row) {
  Resetter r{s};
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  row = Row{};
  if (rc != SQLITE_ROW) return rc;
  row.found = true;
  row.kind = static_cast<PrefsKind>(sqlite3_column_int(s, 0));
  switch (row.kind) {
    case PrefsKind::Int: row.i = sqlite3_column_int64(s, 1); break;
    case PrefsKind::Float: row.f = sqlite3_column_double(s, 1); break;
    case PrefsKind::Text: row.text = ColumnText(s, 1); break;
  }
  return SQLITE_DONE;
}

int PrefsData::GetInt(std::string_view key, int defaultValue) {
  Row row;
  Run("GetInt", key, [&] { return ReadRow(st_->get, key, row); });
  return row.found && row.kind == PrefsKind::Int ? static_cast<int>(row.i) : defaultValue;
}

float PrefsData::GetFloat(std::string_view key, float defaultValue) {
  Row row;
  Run("GetFloat", key, [&] { return ReadRow(st_->get, key, row); });
  return row.found && row.kind == PrefsKind::Float ? static_cast<float>(row.f) : defaultValue;
}

std::string PrefsData::GetString(std::string_view key, std::string_view defaultValue) {
  Row row;
  Run("GetString", key, [&] {
    int rc = ReadRow(st_->get, key, row);
    if (rc != SQLITE_DONE || row.found) return rc;
    sqlite3_stmt* s = st_->insertIfAbsent;
    Resetter r{s};
    BindText(s, 1, key);
    BindText(s, 2, defaultValue);
    return sqlite3_step(s);
  });
  if (!row.found) return std::string(defaultValue);
  return row.kind == PrefsKind::Text ? row.text : std::string(defaultValue);
}

void PrefsData::SetBigInt(std::string_view key, const BigInt& value) { SetString(key, value.ToString()); }

BigInt PrefsData::GetBigInt(std::string_view key, std::string_view defaultText) {
  Row row;
  Run("GetBigInt", key, [&] { return ReadRow(st_->get, key, row); });
  const std::string text = row.found && row.kind == PrefsKind::Text ? row.text : std::string(defaultText);
  if (auto parsed = BigInt::Parse(text)) return *parsed;
  engine::Log::Error("PrefsData: \"{}\" holds \"{}\", which is not a decimal integer", key, text);
  return BigInt();
}

std::vector<int> PrefsData::GetIntList(std::string_view key) {
  Row row;
  Run("GetIntList", key, [&] { return ReadRow(st_->get, key, row); });
  if (!row.found || row.kind != PrefsKind::Text) return {};
  IntListParse list = ParseIntList(row.text);
  if (!list.rejected.empty()) {
    engine::Log::Error("PrefsData: list \"{}\" holds \"{}\", which is not a decimal int; skipped", key,
                       list.rejected.front());
  }
  return std::move(list.values);
}

void PrefsData::SetList(std::string_view key, int value) {
  const std::string text = std::to_string(value);
  // One statement, so the append is a single atomic change.
  Write("SetList", key, [&] {
    sqlite3_stmt* s = st_->append;
    Resetter r{s};
    BindText(s, 1, key);
    BindText(s, 2, text);
    return sqlite3_step(s);
  });
}

void PrefsData::Delete(std::string_view key) {
  Write("Delete", key, [&] {
    sqlite3_stmt* s = st_->del;
    Resetter r{s};
    BindText(s, 1, key);
    return sqlite3_step(s);
  });
}

bool PrefsData::HasKey(std::string_view key) {
  Row row;
  Run("HasKey", key, [&] { return ReadRow(st_->get, key, row); });
  return row.found;
}

std::optional<PrefsEntry> PrefsData::Entry(std::string_view key) {
  std::optional<PrefsEntry> out;
  Run("Entry", key, [&] {
    out.reset();
    sqlite3_stmt* s = st_->get;
    Resetter r{s};
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) return rc;
    PrefsEntry e;
    e.key = std::string(key);
    e.kind = static_cast<PrefsKind>(sqlite3_column_int(s, 0));
    e.value = e.kind == PrefsKind::Float ? fmt::format("{}", static_cast<float>(sqlite3_column_double(s, 1)))
                                         : ColumnText(s, 1);
    out = std::move(e);
    return SQLITE_DONE;
  });
  return out;
}

std::vector<PrefsEntry> PrefsData::List() {
  std::vector<PrefsEntry> out;
  Run("List", "", [&] {
    out.clear();
    sqlite3_stmt* s = st_->list;
    Resetter r{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      PrefsEntry e;
      e.key = ColumnText(s, 0);
      e.kind = static_cast<PrefsKind>(sqlite3_column_int(s, 1));
      if (e.kind == PrefsKind::Float) {
        e.value = fmt::format("{}", static_cast<float>(sqlite3_column_double(s, 2)));
      } else {
        e.value = ColumnText(s, 2);
      }
      out.push_back(std::move(e));
    }
    return rc;
  });
  return out;
}

void PrefsData::Checkpoint() {
  if (!db_) return;
  if (folder_) folder_->Wait();  // not both at once: one of them would find the store busy
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) engine::Log::Warn("PrefsData: checkpoint failed: {}", sqlite3_errmsg(db_));
}

void PrefsData::CheckpointInBackground() {
  if (folder_) {
    folder_->Request();
  } else {
    Checkpoint();  // a build without threads (the browser's store has no log to fold)
  }
}

void PrefsData::WaitForBackgroundCheckpoint() {
  if (folder_) folder_->Wait();
}

int PrefsData::BackgroundCheckpoints() const { return folder_ ? folder_->Done() : 0; }

}  // namespace game
