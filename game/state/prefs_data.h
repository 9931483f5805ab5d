// The player's preference store: a flat map from text keys to one int, float
// or text value each, kept in an SQLite database in the persistent data folder
// (prefs.sqlite3).
//
// Every write is its own committed transaction in write-ahead-log mode, so a
// write that has returned survives the process being killed, and every read
// sees every write before it. Folding the log back into the database (a
// checkpoint: it flushes to disk and takes from several to 25 milliseconds)
// never runs on the game's thread while it plays: a folder thread with its
// own connection does it when the game loses focus (CheckpointInBackground)
// and whenever the log passes 1000 pages. Only Close() (the end of the
// program) folds on the calling thread.
//
// A store file that is not a database, or is damaged, is moved aside with a
// timestamped name (kept, never deleted), a fresh store is started with every
// row of the old one that can still be read, and the log says so once, with
// the number of rows kept.
//
// When no store can be opened at all (a folder in the file's place, a folder
// that cannot be written), the values live in memory for the run instead:
// reads see every write, nothing reaches the disk, IsPersistent() is false
// and TakeSaveProblemNotice() tells the game once, so it can tell the player.
//
// On top of the three native kinds: integer lists as comma-joined decimal
// text ("3,17,3"), big integers as decimal text. GetString stores its default
// on a first read; GetInt, GetFloat and GetBigInt never write. A typed read of
// a key that holds another kind answers the default.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/singleton.h"
#include "game/state/big_int.h"

struct sqlite3;
struct sqlite3_stmt;

namespace game {

enum class PrefsKind : int { Int = 0, Float = 1, Text = 2 };

struct SalvagedPrefsRow;  // a row read back from a damaged store (prefs_data.cpp)

struct PrefsEntry {
  std::string key;
  PrefsKind kind = PrefsKind::Int;  // as stored: a damaged or foreign row may hold any number
  std::string value;  // the value as text (ints and floats in decimal)
};

class PrefsData : public SingleTon<PrefsData> {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens lazily in engine::Resources::PersistentRoot() on first use (once
  // that folder is set; until then reads give defaults and writes are lost,
  // with one error in the log).
  PrefsData();
  ~PrefsData();
  PrefsData(const PrefsData&) = delete;
  PrefsData& operator=(const PrefsData&) = delete;

  // Opens (creating if needed) the store in `dir`; closes any open one first.
  // A damaged file is moved aside and a fresh store started. False when no
  // store at all could be opened (the folder is missing or unwritable, a
  // folder is in the file's place): the values are then kept in memory.
  bool Open(const std::string& dir);
  // Folds the log and closes; a later use reopens in the persistent folder.
  void Close();
  bool IsOpen() const;
  // Full path of the open store file ("" when none or in memory).
  const std::string& Path() const { return path_; }
  // False while the values are kept in memory only (see above).
  bool IsPersistent() const { return db_ != nullptr && persistent_; }
  // Why writes are not saved ("" while they are): the store could not be
  // opened, or the last write failed.
  std::string SaveProblem() const;
  // True once per run, the first time writes stopped reaching the disk.
  bool TakeSaveProblemNotice();

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0);
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "");
  void SetBigInt(std::string_view key, const BigInt& value);
  // Parses the stored text, or defaultText when absent; an unparsable text
  // gives zero and logs an error.
  BigInt GetBigInt(std::string_view key, std::string_view defaultText);
  // Absent key: empty list. Pieces that are not decimal ints are skipped
  // with an error in the log.
  std::vector<int> GetIntList(std::string_view key);
  // Appends one number to the list under key.
  void SetList(std::string_view key, int value);
  void Delete(std::string_view key);
  bool HasKey(std::string_view key);

  // Every key with its kind and value, sorted by key (drive mode, tests).
  std::vector<PrefsEntry> List();
  // One key's row, as List() gives it; nullopt when absent.
  std::optional<PrefsEntry> Entry(std::string_view key);

  // Folds the write-ahead log into the database now, on this thread (exit).
  void Checkpoint();
  // Asks the folder thread to fold the log; returns at once (focus loss).
  void CheckpointInBackground();
  // Waits until the folder thread has done what it was asked (tests, benchmarks).
  void WaitForBackgroundCheckpoint();
  // Folds the folder thread has completed since the store was opened.
  int BackgroundCheckpoints() const;

  // Log pages from which a write asks the folder thread to fold the log (the
  // safety net when the game keeps focus for long). Default 1000 (4 MiB).
  void SetSafetyCheckpointPages(int pages) { safetyPages_ = pages; }

 private:
  struct Statements;
  class Folder;
  enum class Outcome { Ok, Damaged, Failed };
  bool EnsureOpen();
  // Opens path as the store; on Damaged the caller moves it aside.
  Outcome OpenFile(const std::string& path, std::string* reason);
  void CloseDb();
  // Moves the damaged store (and its log files) aside and opens a fresh one
  // holding every row that could still be read.
  bool RecoverFrom(const std::string& reason);
  // Writes salvaged rows into the open store in one transaction; the count kept.
  int CopyIn(const std::vector<SalvagedPrefsRow>& rows);
  // Keeps the values in memory for the rest of the run.
  void StartInMemory(const std::string& reason);
  // Runs one operation; when it finds the store damaged, recovers once and
  // runs it again on the fresh store. op returns an SQLite result code.
  // False when it failed (logged; writes note it in lastWriteError_).
  template <typename Op>
  bool Run(const char* what, std::string_view key, Op op);
  template <typename Op>
  void Write(const char* what, std::string_view key, Op op);
  void OnWalCommit(int pages);

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::string path_;
  bool triedDefault_ = false;
  bool reportedNoRoot_ = false;
  int safetyPages_ = 1000;
  std::unique_ptr<Folder> folder_;  // the folder thread, while a file store is open
  bool persistent_ = true;
  std::string unavailableReason_;  // why the store is in memory
  std::string lastWriteError_;     // the last write's failure, "" after a success
  bool noticeGiven_ = false;
  static int WalHook(void* self, sqlite3* db, const char* name, int pages);
};

}  // namespace game
