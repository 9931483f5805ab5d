#include "game/state/local_data_manager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "game/state/const_class.h"
#include "tests/support/temp_dir.h"

using game::LocalDataManager;
using game::LocalRoleData;
using game::LocalRoomData;
using game::LocalRoomDataItem;
namespace fs = std::filesystem;
namespace objfile = game::objfile;

namespace {

LocalRoleData Outfit(int n) {
  LocalRoleData r;
  r.SaveNameID = n;
  r.BodyColor = 2;
  r.HairColor = "FFC0A0";
  r.NickName = "小公主 " + std::to_string(n);
  for (int i = 0; i < 18; ++i) r.roleData.push_back(1000 + i * 37);
  return r;
}

LocalRoomData Room(int items) {
  LocalRoomData room;
  room.BGID = 100501;
  for (int i = 0; i < items; ++i) {
    LocalRoomDataItem it;
    it.SaveNameID = i % 4 == 0 ? i : 0;
    it.type = i % 4 == 0 ? 1 : 3 + i % 3;
    it.ID = it.type == 1 ? 0 : 100000 + i;
    it.posX = -120.5f + static_cast<float>(i);
    it.posY = 33.25f * static_cast<float>(i);
    it.Text = it.type == 4 ? "你好 " + std::to_string(i) : "";
    it.scale = 0.75f + 0.01f * static_cast<float>(i);
    it.isTurn = i % 2 == 1;
    room.localRoomDataItems.push_back(it);
  }
  return room;
}

class LocalDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetPersistentRoot(dir.path());
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    fs::create_directory(dir / "BodyDir");
  }
  void TearDown() override {
    mgr.Flush();  // nothing may still be writing into the folder being removed
    engine::Log::SetSink(nullptr);
    engine::Log::SetStderrEnabled(true);
    engine::Resources::SetPersistentRoot("");
  }
  static std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
  }
  static void Write(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()),
                                                                   static_cast<std::streamsize>(b.size()));
  }
  // Files in a folder other than the given ones (left-over temporaries).
  std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  }
  test_support::TempDir dir{"state"};
  std::vector<std::string> logs;
  LocalDataManager& mgr = LocalDataManager::Instance();
};

TEST_F(LocalDataTest, OutfitSavedWithDoubledSlashReadsBackFromTheSingleSlashPath) {
  const LocalRoleData outfit = Outfit(3);
  ASSERT_TRUE(mgr.SaveData(outfit, "//BodyDir/BodySave_"));
  mgr.Flush();  // the file reaches its place on the writer thread
  EXPECT_TRUE(fs::exists(dir / "BodyDir/BodySave_3.data"));
  auto back = mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_3.data");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, outfit);
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("//BodyDir/BodySave_3.data"), outfit);
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_3.data"});  // no temporaries left
  EXPECT_TRUE(logs.empty());
}

TEST_F(LocalDataTest, RoomRoundTripsEveryField) {
  LocalRoomData room = Room(50);
  room.localRoomDataItems[1].posX = -0.0f;
  room.localRoomDataItems[2].Text = std::string("nul\0inside", 10);
  ASSERT_TRUE(mgr.SaveData(room, game::ConstClass::RoomSave));
  auto back = mgr.ReadData<LocalRoomData>("/RoomSave_0.data");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, room);
  EXPECT_TRUE(std::signbit(back->localRoomDataItems[1].posX));
  // An empty room and an outfit with no items round-trip too.
  EXPECT_TRUE(mgr.SaveData(LocalRoomData{}, "RoomSave_"));
  EXPECT_EQ(mgr.ReadData<LocalRoomData>("/RoomSave_0.data"), LocalRoomData{});
  LocalRoleData bare;
  bare.SaveNameID = 8;
  ASSERT_TRUE(mgr.SaveData(bare, "//BodyDir/BodySave_"));
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_8.data"), bare);
}

TEST_F(LocalDataTest, SavingAgainReplacesTheFile) {
  LocalRoleData outfit = Outfit(4);
  ASSERT_TRUE(mgr.SaveData(outfit, "//BodyDir/BodySave_"));
  outfit.NickName = "renamed";
  outfit.roleData.resize(2);
  ASSERT_TRUE(mgr.SaveData(outfit, "//BodyDir/BodySave_"));
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_4.data"), outfit);
}

TEST_F(LocalDataTest, MissingFileReadsAsNoneWithoutLogging) {
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_99.data").has_value());
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir").has_value());  // a folder
  ASSERT_EQ(::mkfifo((dir / "BodyDir/BodySave_5.data").c_str(), 0644), 0);
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_5.data").has_value());  // a pipe: no hang
  EXPECT_TRUE(logs.empty());
}

TEST_F(LocalDataTest, AWrongClassReadsAsNone) {
  ASSERT_TRUE(mgr.SaveData(Room(3), "RoomSave_"));
  ASSERT_TRUE(mgr.SaveData(Outfit(0), "//BodyDir/BodySave_"));
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/RoomSave_0.data").has_value());
  EXPECT_FALSE(mgr.ReadData<LocalRoomData>("/BodyDir/BodySave_0.data").has_value());
}

TEST_F(LocalDataTest, EveryTruncationAndEveryFlippedByteIsRejected) {
  for (const auto& bytes : {objfile::Encode(Outfit(5)), objfile::Encode(Room(4))}) {
    const bool isRole = objfile::DecodeRole(bytes.data(), bytes.size()).has_value();
    ASSERT_TRUE(isRole || objfile::DecodeRoom(bytes.data(), bytes.size()).has_value());
    auto decodes = [&](const std::vector<uint8_t>& b) {
      return isRole ? objfile::DecodeRole(b.data(), b.size()).has_value()
                    : objfile::DecodeRoom(b.data(), b.size()).has_value();
    };
    for (size_t n = 0; n < bytes.size(); ++n) {
      EXPECT_FALSE(decodes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n))))
          << "truncated to " << n;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
      auto garbled = bytes;
      garbled[i] ^= 0x20;
      EXPECT_FALSE(decodes(garbled)) << "byte " << i;
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodes(longer));
  }
}

// Builds a file with a valid checksum around a hand-made body, to reach the
// structural checks behind the checksum.
std::vector<uint8_t> WithChecksum(std::vector<uint8_t> body) {
  const uint32_t crc = objfile::Crc32(body.data(), body.size());
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return body;
}

TEST_F(LocalDataTest, StructurallyBadFilesWithValidChecksumsAreRejected) {
  const auto good = objfile::Encode(Outfit(1));
  std::vector<uint8_t> body(good.begin(), good.end() - 4);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases;
  {
    auto b = body;
    b[8] = 2;  // version 2
    cases.push_back({"unknown version", WithChecksum(b)});
  }
  {
    auto b = body;
    b.push_back(0);  // trailing byte inside the checksummed part
    cases.push_back({"trailing byte", WithChecksum(b)});
  }
  {
    // Member count patched from 5 to 4: the last member becomes trailing.
    auto b = body;
    const size_t countAt = 8 + 4 + 4 + std::string("LocalRoleData").size();
    b[countAt] = 4;
    cases.push_back({"member count", WithChecksum(b)});
  }
  {
    // A huge int-list count: must fail without allocating it.
    auto b = body;
    const size_t listCountAt = b.size() - 18 * 4 - 4;
    b[listCountAt] = 0xff, b[listCountAt + 1] = 0xff, b[listCountAt + 2] = 0xff, b[listCountAt + 3] = 0x7f;
    cases.push_back({"list count", WithChecksum(b)});
  }
  {
    // A huge string length (the class name's).
    auto b = body;
    b[12] = 0xff, b[13] = 0xff, b[14] = 0xff, b[15] = 0xff;
    cases.push_back({"string length", WithChecksum(b)});
  }
  {
    // A member renamed: "BodyColor" -> "BodyColoX" is unknown.
    auto b = body;
    const std::string name = "BodyColor";
    auto it = std::search(b.begin(), b.end(), name.begin(), name.end());
    ASSERT_NE(it, b.end());
    *(it + 8) = 'X';
    cases.push_back({"unknown member", WithChecksum(b)});
  }
  {
    // The same member twice: an item's "posY" renamed to "posX" (both floats).
    auto room = objfile::Encode(Room(1));
    std::vector<uint8_t> rb(room.begin(), room.end() - 4);
    const std::string name = "posY";
    auto it = std::search(rb.begin(), rb.end(), name.begin(), name.end());
    ASSERT_NE(it, rb.end());
    *(it + 3) = 'X';
    cases.push_back({"duplicate member", WithChecksum(rb)});
  }
  {
    // A bool that is neither 0 nor 1.
    auto room = objfile::Encode(Room(1));
    std::vector<uint8_t> rb(room.begin(), room.end() - 4);
    rb[rb.size() - 1] = 2;  // the last member is isTurn
    cases.push_back({"bool value", WithChecksum(rb)});
  }
  for (const auto& c : cases) {
    EXPECT_FALSE(objfile::DecodeRole(c.file.data(), c.file.size()).has_value()) << c.what;
    EXPECT_FALSE(objfile::DecodeRoom(c.file.data(), c.file.size()).has_value()) << c.what;
  }
  // The untouched body still decodes, so the cases above fail for their own reason.
  EXPECT_TRUE(objfile::DecodeRole(WithChecksum(body).data(), good.size()).has_value());
}

TEST_F(LocalDataTest, FilesOnDiskThatAreDamagedReadAsNone) {
  ASSERT_TRUE(mgr.SaveData(Outfit(6), "//BodyDir/BodySave_"));
  mgr.Flush();
  const std::string path = dir / "BodyDir/BodySave_6.data";
  auto bytes = Bytes(path);
  Write(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)));
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_6.data").has_value());
  Write(path, std::vector<uint8_t>(300, 0xAB));
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_6.data").has_value());
  Write(path, {});
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_6.data").has_value());
}

TEST_F(LocalDataTest, SavingIntoAMissingFolderFailsWithAWriteLog) {
  EXPECT_FALSE(mgr.SaveData(Outfit(2), "//NoSuchDir/BodySave_"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("Write:", 0), 0u) << logs[0];
  EXPECT_NE(logs[0].find("No such file or directory"), std::string::npos) << logs[0];
}

TEST_F(LocalDataTest, AFailedSaveLeavesTheOldFileUntouched) {
  const LocalRoleData old = Outfit(7);
  ASSERT_TRUE(mgr.SaveData(old, "//BodyDir/BodySave_"));
  mgr.Flush();
  const auto oldBytes = Bytes(dir / "BodyDir/BodySave_7.data");

  // A full disk: file writes beyond a small size fail (EFBIG instead of a signal).
  LocalRoleData bigger = Outfit(7);
  bigger.NickName = std::string(64 * 1024, 'n');
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved_ok = mgr.SaveData(bigger, "//BodyDir/BodySave_");
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(saved_ok);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("Write:", 0), 0u) << logs[0];
  EXPECT_EQ(Bytes(dir / "BodyDir/BodySave_7.data"), oldBytes);
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_7.data"), old);
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_7.data"});  // temporary removed
}

TEST_F(LocalDataTest, AFolderInTheWayOfTheFileFailsAndStaysAsItIs) {
  fs::create_directory(dir / "BodyDir/BodySave_9.data");
  EXPECT_FALSE(mgr.SaveData(Outfit(9), "//BodyDir/BodySave_"));
  EXPECT_TRUE(fs::is_directory(dir / "BodyDir/BodySave_9.data"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("Write:", 0), 0u);
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_9.data"});
}

TEST_F(LocalDataTest, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(mgr.SaveData(Outfit(1), "//BodyDir/BodySave_"));
  mgr.Flush();
  const auto oldBytes = Bytes(dir / "BodyDir/BodySave_1.data");
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "BodyDir", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  LocalRoleData changed = Outfit(1);
  changed.NickName = "changed";
  // Root ignores folder permissions, so the save runs in a child that has
  // given up root; otherwise in this process.
  bool savedNew = true, savedChanged = true;
  if (::geteuid() == 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      const bool a = mgr.SaveData(Outfit(2), "//BodyDir/BodySave_");
      const bool b = mgr.SaveData(changed, "//BodyDir/BodySave_");
      ::_exit((a ? 1 : 0) | (b ? 2 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not drop root";
    savedNew = WEXITSTATUS(status) & 1;
    savedChanged = WEXITSTATUS(status) & 2;
  } else {
    savedNew = mgr.SaveData(Outfit(2), "//BodyDir/BodySave_");
    savedChanged = mgr.SaveData(changed, "//BodyDir/BodySave_");
    EXPECT_EQ(logs.size(), 2u);
  }
  EXPECT_FALSE(savedNew);
  EXPECT_FALSE(savedChanged);
  EXPECT_EQ(Bytes(dir / "BodyDir/BodySave_1.data"), oldBytes);
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_1.data"});
}

TEST_F(LocalDataTest, NoPersistentFolderMeansNoFileAnywhere) {
  engine::Resources::SetPersistentRoot("");
  EXPECT_FALSE(mgr.SaveData(Outfit(1), "//BodyDir/BodySave_"));
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_1.data").has_value());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("Write:", 0), 0u);
}

}  // namespace

namespace {

// Saves answer before their flush; everything the manager answers already
// sees them, and the disk gets them in order.
TEST_F(LocalDataTest, ASaveIsSeenByReadListAndDeleteBeforeItsFlush) {
  ASSERT_TRUE(mgr.SaveData(Outfit(1), "//BodyDir/BodySave_"));
  mgr.Flush();
  mgr.HoldFlushes(true);
  LocalRoleData renamed = Outfit(1);
  renamed.NickName = "renamed";
  ASSERT_TRUE(mgr.SaveData(renamed, "//BodyDir/BodySave_"));
  ASSERT_TRUE(mgr.SaveData(Outfit(2), "//BodyDir/BodySave_"));
  // Nothing is in place yet, but the room sees what the studio just saved.
  EXPECT_FALSE(fs::exists(dir / "BodyDir/BodySave_2.data"));
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_1.data"), renamed);
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("//BodyDir/BodySave_2.data"), Outfit(2));
  std::vector<objfile::FileInfo> listed;
  ASSERT_TRUE(mgr.ListFolder("/BodyDir", listed));
  ASSERT_EQ(listed.size(), 2u);  // the two outfits, no temporaries
  EXPECT_EQ(listed[0].name, "BodySave_1.data");
  EXPECT_EQ(listed[1].name, "BodySave_2.data");
  EXPECT_EQ(listed[1].size, static_cast<int64_t>(objfile::Encode(Outfit(2)).size()));
  // Deleted after the save: gone at once, and the later flush keeps it gone.
  ASSERT_TRUE(mgr.DeleteData("/BodyDir/BodySave_2.data"));
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_2.data").has_value());
  ASSERT_TRUE(mgr.ListFolder("//BodyDir", listed));
  ASSERT_EQ(listed.size(), 1u);
  mgr.HoldFlushes(false);
  mgr.Flush();
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_1.data"});
  EXPECT_EQ(objfile::DecodeRole(Bytes(dir / "BodyDir/BodySave_1.data").data(),
                                Bytes(dir / "BodyDir/BodySave_1.data").size()),
            renamed);
  EXPECT_TRUE(logs.empty()) << ::testing::PrintToString(logs);
}

// A run killed after its saves answered true, before the writer put them in
// place: the next start finishes them, newest first, and removes the rest.
TEST_F(LocalDataTest, SavesAcknowledgedBeforeAKillAreFinishedAtTheNextStart) {
  LocalRoleData last = Outfit(3);
  last.NickName = "third version";
  int acks[2];
  ASSERT_EQ(::pipe(acks), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(acks[0]);
    LocalDataManager child;  // a manager of the child's own, with its own writer
    child.HoldFlushes(true);
    LocalRoleData v = Outfit(3);
    bool ok = true;
    for (const char* name : {"first version", "second version", "third version"}) {
      v.NickName = name;
      ok = ok && child.SaveData(v, "//BodyDir/BodySave_");
    }
    ok = ok && child.SaveData(Room(5), "RoomSave_");
    const char ack = ok ? 'y' : 'n';
    if (::write(acks[1], &ack, 1) != 1) ::_exit(2);
    ::pause();  // killed here, with every save answered and none in place
    ::_exit(0);
  }
  ::close(acks[1]);
  char ack = 0;
  ASSERT_EQ(::read(acks[0], &ack, 1), 1);
  ::close(acks[0]);
  ASSERT_EQ(ack, 'y');
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ASSERT_FALSE(fs::exists(dir / "BodyDir/BodySave_3.data"));

  const objfile::Recovery done = objfile::RecoverTemporaries(dir.path());
  EXPECT_EQ(done.completed, 2);
  EXPECT_EQ(done.removed, 2);  // the first and second version of outfit 3
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_3.data"), last);
  EXPECT_EQ(mgr.ReadData<LocalRoomData>("/RoomSave_0.data"), Room(5));
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_3.data"});
}

// Temporaries of saves cut short (killed mid-write, or from an older run)
// pile up no more: start-up removes every one of our pattern, and listings
// never show them. Other files that merely look alike stay.
TEST_F(LocalDataTest, StaleTemporariesAreRemovedAtStartUpAndNeverListed) {
  ASSERT_TRUE(mgr.SaveData(Outfit(1), "//BodyDir/BodySave_"));
  mgr.Flush();
  const auto whole = objfile::Encode(Outfit(2));
  Write(dir / "BodyDir/BodySave_2.data.tmp-Ab3dE9", std::vector<uint8_t>(whole.begin(), whole.begin() + 20));  // cut short
  Write(dir / "BodyDir/BodySave_5.data.tmp-zzzzzz", {});                                                  // empty
  Write(dir / "RoomSave_0.data.tmp-000000", std::vector<uint8_t>(64, 0xAB));                             // not a record
  fs::create_directories(dir / "TestPrincessData/deeper");
  Write(dir / "TestPrincessData/deeper/Princess_1.data.tmp-Q1w2E3", {1, 2, 3});
  // A whole record that is older than its file: an outdated save, not the newest.
  Write(dir / "BodyDir/BodySave_1.data.tmp-OLDOLD", objfile::Encode(Outfit(9)));
  const auto older = fs::last_write_time(dir / "BodyDir/BodySave_1.data") - std::chrono::seconds(10);
  fs::last_write_time(dir / "BodyDir/BodySave_1.data.tmp-OLDOLD", older);
  // Not ours: other suffix lengths or characters.
  for (const char* name : {"notes.tmp-12", "keep.tmp-abcdefg", "BodySave_4.data.tmp-ab_cd!"}) Write(dir / name, {7});

  std::vector<objfile::FileInfo> listed;
  ASSERT_TRUE(mgr.ListFolder("BodyDir", listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "BodySave_1.data");

  const objfile::Recovery done = objfile::RecoverTemporaries(dir.path());
  EXPECT_EQ(done.completed, 0);
  EXPECT_EQ(done.removed, 5);
  EXPECT_EQ(FilesIn(dir / "BodyDir"), std::vector<std::string>{"BodySave_1.data"});
  EXPECT_EQ(mgr.ReadData<LocalRoleData>("/BodyDir/BodySave_1.data"), Outfit(1));
  EXPECT_TRUE(fs::is_empty(dir / "TestPrincessData/deeper"));
  for (const char* name : {"notes.tmp-12", "keep.tmp-abcdefg", "BodySave_4.data.tmp-ab_cd!"}) {
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
}

// Object-file paths can be made from table fields (a princess's file name):
// one that climbs out of the data folder is refused, for reads and saves.
TEST_F(LocalDataTest, PathsThatLeaveTheDataFolderAreRefused) {
  const fs::path outside = fs::path(dir.path()).parent_path() / (fs::path(dir.path()).filename().string() + "-out.data");
  Write(outside.string(), objfile::Encode(Outfit(1)));
  const std::string climb = "/TestPrincessData/../../" + outside.filename().string();
  EXPECT_FALSE(mgr.ReadData<LocalRoleData>(climb).has_value());
  EXPECT_FALSE(mgr.SaveData(Outfit(4), "/../escaped_"));
  EXPECT_FALSE(mgr.DeleteData(climb));
  mgr.Flush();
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(fs::path(dir.path()).parent_path() / "escaped_4.data"));
  ASSERT_EQ(logs.size(), 4u) << ::testing::PrintToString(logs);
  EXPECT_NE(logs[0].find("refused"), std::string::npos) << logs[0];
  fs::remove(outside);
}

}  // namespace
