#include "game/state/prefs_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "tests/support/temp_dir.h"

using game::BigInt;
using game::PrefsData;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level >= engine::LogLevel::Warn) problems.emplace_back(line);
    });
    engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 10, 20, 30, 0});
    ASSERT_TRUE(prefs.Open(dir.path()));
  }
  void TearDown() override {
    prefs.Close();
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderrEnabled(true);
    engine::WallClock::Reset();
  }
  void Reopen() {
    prefs.Close();
    ASSERT_TRUE(prefs.Open(dir.path()));
  }
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name.find(".damaged-") != std::string::npos) names.push_back(name);
    }
    return names;
  }
  test_support::TempDir dir{"state"};
  PrefsData prefs;
  std::vector<std::string> problems;
};

TEST_F(PrefsTest, TypedValuesPersistAcrossReopen) {
  prefs.SetInt("WishGold", 120);
  prefs.SetInt("Neg", -7);
  prefs.SetFloat("Volume", 0.1f);
  prefs.SetString("Signin", "2026/3/4 10:20:30");
  prefs.SetString("Unicode", "小公主 ✨");
  prefs.SetString("Empty", "");
  prefs.SetInt("WishGold", 130);  // overwrite
  Reopen();
  EXPECT_EQ(prefs.GetInt("WishGold", 0), 130);
  EXPECT_EQ(prefs.GetInt("Neg", 0), -7);
  EXPECT_EQ(prefs.GetFloat("Volume", 0), 0.1f);  // exact: stored without loss
  EXPECT_EQ(prefs.GetString("Signin", "x"), "2026/3/4 10:20:30");
  EXPECT_EQ(prefs.GetString("Unicode", "x"), "小公主 ✨");
  EXPECT_EQ(prefs.GetString("Empty", "x"), "");
  EXPECT_TRUE(problems.empty());
}

TEST_F(PrefsTest, ReadsOfMissingKeysAnswerTheDefaultWithoutStoring) {
  EXPECT_EQ(prefs.GetInt("Missing", 6), 6);
  EXPECT_EQ(prefs.GetFloat("MissingF", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetBigInt("MissingB", "-12345678901234567890").ToString(), "-12345678901234567890");
  EXPECT_TRUE(prefs.GetIntList("MissingL").empty());
  for (const char* key : {"Missing", "MissingF", "MissingB", "MissingL"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
}

TEST_F(PrefsTest, GetStringStoresItsDefaultOnFirstRead) {
  EXPECT_EQ(prefs.GetString("Task", "2026/3/3 0:00:00"), "2026/3/3 0:00:00");
  EXPECT_TRUE(prefs.HasKey("Task"));
  // The stored default now wins over another default.
  EXPECT_EQ(prefs.GetString("Task", "other"), "2026/3/3 0:00:00");
  Reopen();
  EXPECT_EQ(prefs.GetString("Task", "other"), "2026/3/3 0:00:00");
}

TEST_F(PrefsTest, IntListAppendsInOrderKeepsDuplicatesAndDeletes) {
  prefs.SetList("ShopADSSuit", 5);
  prefs.SetList("ShopADSSuit", 7);
  prefs.SetList("ShopADSSuit", 5);
  EXPECT_EQ(prefs.GetString("ShopADSSuit", ""), "5,7,5");
  EXPECT_EQ(prefs.GetIntList("ShopADSSuit"), (std::vector<int>{5, 7, 5}));
  prefs.SetList("Negative", -3);
  prefs.SetList("Negative", 2147483647);
  EXPECT_EQ(prefs.GetIntList("Negative"), (std::vector<int>{-3, 2147483647}));
  prefs.Delete("ShopADSSuit");
  EXPECT_FALSE(prefs.HasKey("ShopADSSuit"));
  EXPECT_TRUE(prefs.GetIntList("ShopADSSuit").empty());
  prefs.SetList("ShopADSSuit", 9);
  EXPECT_EQ(prefs.GetIntList("ShopADSSuit"), std::vector<int>{9});
}

TEST_F(PrefsTest, BadListPiecesAreSkippedWithAnError) {
  prefs.SetString("L", "1,x,3,,4");
  EXPECT_EQ(prefs.GetIntList("L"), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(problems.size(), 1u);  // one report per read, not per piece
}

TEST_F(PrefsTest, AKeyHoldsOneKindAtATime) {
  prefs.SetInt("K", 3);
  EXPECT_EQ(prefs.GetString("K", "d"), "d");  // an int is not a text...
  EXPECT_EQ(prefs.GetInt("K", 0), 3);         // ...and reading it so did not overwrite it
  EXPECT_EQ(prefs.GetFloat("K", 1.f), 1.f);
  prefs.SetString("K", "now text");
  EXPECT_EQ(prefs.GetInt("K", -1), -1);
  prefs.SetList("K", 4);  // a list append onto a non-list starts the list
  EXPECT_EQ(prefs.GetIntList("K"), std::vector<int>{4});
}

TEST_F(PrefsTest, BigIntegersAsDecimalText) {
  const auto big = BigInt::Parse("-98765432109876543210").value();
  prefs.SetBigInt("B", big);
  EXPECT_EQ(prefs.GetString("B", ""), "-98765432109876543210");
  EXPECT_EQ(prefs.GetBigInt("B", "0"), big);
  prefs.SetBigInt("Small", BigInt::FromInt64(INT64_MIN));
  EXPECT_EQ(prefs.GetBigInt("Small", "0").ToInt64(), INT64_MIN);
  EXPECT_FALSE(BigInt::Parse("12e3").has_value());
  EXPECT_EQ(BigInt::Parse("+007")->ToString(), "7");
  EXPECT_EQ(BigInt::Parse("-0")->ToString(), "0");
  EXPECT_LT(BigInt::Parse("-100").value(), BigInt::Parse("-99").value());
  EXPECT_LT(BigInt::Parse("99").value(), BigInt::Parse("100").value());
}

TEST_F(PrefsTest, ListingShowsEveryKeyWithItsKind) {
  prefs.SetInt("b", 1);
  prefs.SetFloat("a", 0.5f);
  prefs.SetString("c", "t");
  const auto entries = prefs.List();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].kind, game::PrefsKind::Float);
  EXPECT_EQ(entries[0].value, "0.5");
  EXPECT_EQ(entries[1].kind, game::PrefsKind::Int);
  EXPECT_EQ(entries[2].value, "t");
}

TEST_F(PrefsTest, CheckpointFoldsTheLogIntoTheDatabase) {
  for (int i = 0; i < 500; ++i) prefs.SetInt("k" + std::to_string(i), i);
  const std::string wal = prefs.Path() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  const auto mainBefore = fs::file_size(prefs.Path());
  prefs.Checkpoint();
  EXPECT_GT(fs::file_size(prefs.Path()), mainBefore);
  // After a checkpoint the log is reused from its start instead of growing.
  const auto walAfterFold = fs::file_size(wal);
  for (int i = 0; i < 500; ++i) prefs.SetInt("k" + std::to_string(i), i + 1);
  EXPECT_LE(fs::file_size(wal), walAfterFold);
}

TEST_F(PrefsTest, SafetyCheckpointBoundsTheLogWhenNobodyCheckpoints) {
  prefs.SetSafetyCheckpointPages(50);
  for (int i = 0; i < 3000; ++i) {
    prefs.SetString("key" + std::to_string(i % 300), std::string(200, 'x'));
    // The folder thread works between the game's frames: a frame's few
    // writes, then the moment before the next frame.
    if (i % 10 == 9) prefs.WaitForBackgroundCheckpoint();
  }
  EXPECT_LT(fs::file_size(prefs.Path() + "-wal"), 60u * 4096 + 200 * 1024);
  EXPECT_GT(prefs.BackgroundCheckpoints(), 0);
}

// The fold of a focus loss runs on the store's folder thread: the call
// returns at once, the log reaches the database, and every write is still
// there after a restart, including those made while the fold ran.
TEST_F(PrefsTest, AFocusLossFoldRunsOffTheCallingThreadAndLosesNothing) {
  for (int i = 0; i < 500; ++i) prefs.SetInt("k" + std::to_string(i), i);
  const auto mainBefore = fs::file_size(prefs.Path());
  const int before = prefs.BackgroundCheckpoints();
  prefs.CheckpointInBackground();
  for (int i = 0; i < 500; ++i) prefs.SetInt("during" + std::to_string(i), i);  // writes go on meanwhile
  prefs.WaitForBackgroundCheckpoint();
  EXPECT_GT(prefs.BackgroundCheckpoints(), before);
  EXPECT_GT(fs::file_size(prefs.Path()), mainBefore);
  EXPECT_EQ(prefs.GetInt("during499", -1), 499);
  Reopen();
  for (int i = 0; i < 500; i += 37) {
    EXPECT_EQ(prefs.GetInt("k" + std::to_string(i), -1), i);
    EXPECT_EQ(prefs.GetInt("during" + std::to_string(i), -1), i);
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(PrefsTest, AFileThatIsNotADatabaseIsMovedAsideOnce) {
  prefs.Close();
  const std::string path = dir / PrefsData::kFileName;
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(5000, 'Z');
  ASSERT_TRUE(prefs.Open(dir.path()));
  EXPECT_EQ(problems.size(), 1u);
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(aside[0].find("prefs.sqlite3.damaged-20260304-102030"), std::string::npos);
  EXPECT_EQ(fs::file_size(dir / aside[0]), 5000u);  // kept as it was
  // The fresh store works.
  prefs.SetInt("after", 1);
  Reopen();
  EXPECT_EQ(prefs.GetInt("after", 0), 1);
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(PrefsTest, ADatabaseWithDamagedPagesIsMovedAside) {
  for (int i = 0; i < 2000; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  prefs.Close();  // checkpoints everything into the main file
  const std::string path = dir / PrefsData::kFileName;
  {
    // Overwrite the middle of the file (b-tree pages) with noise.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
    for (int i = 0; i < 20000; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
  }
  ASSERT_TRUE(prefs.Open(dir.path()));
  EXPECT_EQ(AsideFiles().size(), 1u);
  EXPECT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  // Rows before the damaged pages are still readable, so they are kept.
  EXPECT_EQ(prefs.GetString("key1", ""), std::string(100, 'a' + 1));
  prefs.SetInt("fresh", 2);
  EXPECT_EQ(prefs.GetInt("fresh", 0), 2);
}

// One damaged page no longer costs every key: each row that a plain read
// still finds, on either side of the damage, is copied into the fresh store.
TEST_F(PrefsTest, ADamagedPageCostsOnlyTheRowsOnIt) {
  std::map<std::string, std::string> written;
  for (int i = 0; i < 302; ++i) {
    const std::string key = "Key" + std::to_string(1000 + i);
    written[key] = std::string(60, static_cast<char>('a' + i % 26)) + std::to_string(i);
    prefs.SetString(key, written[key]);
  }
  prefs.SetInt("WishGold", 777);
  prefs.SetFloat("Volume", 0.25f);
  prefs.Close();
  const std::string path = dir / PrefsData::kFileName;
  const auto pageSize = 4096u;
  const auto pages = fs::file_size(path) / pageSize;
  ASSERT_GE(pages, 6u);
  {
    // Noise over one whole b-tree page in the middle of the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>((pages / 2) * pageSize));
    for (unsigned i = 0; i < pageSize; ++i) f.put(static_cast<char>((i * 7919 + 13) & 0xff));
  }
  ASSERT_TRUE(prefs.Open(dir.path()));
  ASSERT_EQ(AsideFiles().size(), 1u);  // moved aside as before, and nothing added next to it
  int kept = 0;
  for (const auto& [key, value] : written) {
    if (!prefs.HasKey(key)) continue;
    ++kept;
    EXPECT_EQ(prefs.GetString(key, ""), value) << key;  // a kept row holds what was written
  }
  // One 4 KiB page holds at most ~50 of these rows.
  EXPECT_GE(kept, 302 - 60);
  EXPECT_LT(kept, 302);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("rows that could still be read"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(std::to_string(prefs.List().size())), std::string::npos) << problems[0];
  // The fresh store is a working store.
  prefs.SetInt("after", 1);
  Reopen();
  EXPECT_EQ(prefs.GetInt("after", 0), 1);
}

TEST_F(PrefsTest, SecondDamagedFileGetsItsOwnAsideName) {
  const std::string path = dir / PrefsData::kFileName;
  for (int round = 0; round < 2; ++round) {
    prefs.Close();
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a database, round " << round;
    ASSERT_TRUE(prefs.Open(dir.path()));
  }
  EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(PrefsTest, AForeignDatabaseWithAnotherPrefsTableIsNotUsed) {
  prefs.Close();
  const std::string path = dir / PrefsData::kFileName;
  fs::remove(path);
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(prefs.Open(dir.path()));
  EXPECT_EQ(AsideFiles().size(), 1u);
  prefs.SetInt("x", 1);
  EXPECT_EQ(prefs.GetInt("x", 0), 1);
}

// No store can be opened: the values are kept in memory for the run (reads
// see the writes), nothing is written anywhere, and the game hears it once.
TEST(PrefsNoStore, AStoreThatCannotBeOpenedKeepsTheValuesInMemoryAndSaysSoOnce) {
  engine::Log::SetStderrEnabled(false);
  test_support::TempDir dir{"state"};
  fs::create_directories(dir / PrefsData::kFileName);  // a folder in the file's place
  std::ofstream(dir / PrefsData::kFileName + "/keep") << "the folder's own file";
  struct Case {
    const char* name;
    std::string folder;
  };
  for (const Case& c : {Case{"folder in the file's place", dir.path()},
                        Case{"missing folder", "/nonexistent-folder-for-prefs/sub"}}) {
    SCOPED_TRACE(c.name);
    PrefsData prefs;
    EXPECT_FALSE(prefs.Open(c.folder));
    EXPECT_TRUE(prefs.IsOpen());
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_NE(prefs.SaveProblem().find(c.folder), std::string::npos) << prefs.SaveProblem();
    prefs.SetInt("a", 1);
    prefs.SetString("s", "t");
    prefs.SetList("l", 4);
    EXPECT_EQ(prefs.GetInt("a", 9), 1);
    EXPECT_EQ(prefs.GetString("s", "d"), "t");
    EXPECT_EQ(prefs.GetIntList("l"), std::vector<int>{4});
    EXPECT_EQ(prefs.List().size(), 3u);
    EXPECT_TRUE(prefs.TakeSaveProblemNotice());
    EXPECT_FALSE(prefs.TakeSaveProblemNotice());  // once
  }
  // The folder in the way is left as it was; nothing was moved aside or created next to it.
  EXPECT_TRUE(fs::is_directory(dir / PrefsData::kFileName));
  EXPECT_TRUE(fs::exists(dir / PrefsData::kFileName + "/keep"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  engine::Log::SetStderrEnabled(true);
}

TEST_F(PrefsTest, AWorkingStoreReportsNoSaveProblem) {
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.IsPersistent());
  EXPECT_EQ(prefs.SaveProblem(), "");
  EXPECT_FALSE(prefs.TakeSaveProblemNotice());
}

TEST(PrefsNoStore, OpensInThePersistentFolderOnceItIsSet) {
  engine::Log::SetStderrEnabled(false);
  test_support::TempDir dir{"state"};
  engine::Resources::SetPersistentRoot("");
  PrefsData prefs;
  EXPECT_EQ(prefs.GetInt("a", 4), 4);  // too early: defaults, no store
  EXPECT_FALSE(prefs.IsOpen());
  engine::Resources::SetPersistentRoot(dir.path());
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.IsOpen());
  EXPECT_EQ(prefs.Path(), dir / PrefsData::kFileName);
  EXPECT_EQ(prefs.GetInt("a", 4), 1);
  prefs.Close();
  engine::Resources::SetPersistentRoot("");
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
