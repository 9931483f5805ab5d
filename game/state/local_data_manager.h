// Writes and reads object-file records below the persistent data folder.
//
//   LocalDataManager::Instance().SaveData(role, "//BodyDir/BodySave_");   // -> <root>//BodyDir/BodySave_3.data
//   auto role = LocalDataManager::Instance().ReadData<LocalRoleData>("/BodyDir/BodySave_3.data");
//
// Saving writes the whole record into a temporary file next to its file
// ("<file>.tmp-XXXXXX") and returns; a writer thread then flushes that file
// to disk, renames it over the old one and flushes the folder. So a save
// costs the frame no flush, and at every moment the disk holds either the
// old file or the new one, never a torn one. What the thread has not
// finished is still seen by this manager at once: ReadData, ListFolder and
// DeleteData answer as if every save were already in place. A save that
// cannot be written (missing folder, full disk, a folder in the file's
// place) leaves the previous file as it was, logs "Write:" + reason and
// answers false. Reading answers none for a missing file, a file that is not
// a valid record, or a record of another class.
//
// A process killed after a save answered true leaves its temporary file
// complete (the kernel has it): RecoverTemporaries(), run once at start-up,
// moves such a file into place when it is a whole record newer than its
// file, and removes every other temporary of ours (saves cut short). Flush()
// waits for the writer (exit, tests, the drive mode's file listing).
//
// File layout (little-endian), our own lossless format:
//   8 bytes  magic "DULOCAL\0"
//   u32      format version (1)
//   str      class name of the root record ("LocalRoleData", "LocalRoomData")
//   object   u32 member count, then per member: str name, u8 tag, value
//              tag 1 i32, 2 f32, 3 bool (u8 0/1), 4 str, 5 int list (u32 n, n x i32),
//              6 record list (u32 n, n x (str class name, object))
//   u32      CRC-32 of every byte before it
// where str is u32 byte length + UTF-8 bytes. Every member of the record must
// be present exactly once (any order); unknown members, trailing bytes, a
// wrong class or a bad checksum reject the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/singleton.h"
#include "game/state/local_data.h"

namespace game {

namespace objfile {

inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kMaxFileBytes = 16u << 20;  // far above any real record

std::vector<uint8_t> Encode(const LocalRoleData& record);
std::vector<uint8_t> Encode(const LocalRoomData& record);
std::optional<LocalRoleData> DecodeRole(const uint8_t* data, size_t size);
std::optional<LocalRoomData> DecodeRoom(const uint8_t* data, size_t size);
uint32_t Crc32(const uint8_t* data, size_t size);

template <typename T>
std::optional<T> Decode(const uint8_t* data, size_t size);
template <>
inline std::optional<LocalRoleData> Decode<LocalRoleData>(const uint8_t* data, size_t size) {
  return DecodeRole(data, size);
}
template <>
inline std::optional<LocalRoomData> Decode<LocalRoomData>(const uint8_t* data, size_t size) {
  return DecodeRoom(data, size);
}

// Atomic replace of path with bytes, flushed before it returns; on failure
// sets *error and leaves any old file untouched.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
// The two halves of it: the bytes into a fresh temporary next to path (no
// flush; *tmp names it), then that temporary flushed and renamed over path.
bool WriteTemporary(const std::string& path, const std::vector<uint8_t>& bytes, std::string* tmp,
                    std::string* error);
bool CommitTemporary(const std::string& tmp, const std::string& path, std::string* error);
// Whole file, at most kMaxFileBytes. nullopt when missing, unreadable or too big.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
// Whether bytes are a whole object file of our format (magic, version and
// checksum; any record class).
bool IsCompleteRecord(const uint8_t* data, size_t size);

// What start-up recovery did below a folder.
struct Recovery {
  int completed = 0;  // temporaries of finished saves moved into place
  int removed = 0;    // temporaries of saves cut short, removed
};
// Walks `root` (not following links) for temporaries of our saves; see above.
Recovery RecoverTemporaries(const std::string& root);

// One entry of a folder listing.
struct FileInfo {
  std::string name;
  bool isFolder = false;
  int64_t size = 0;
  int64_t createdMicros = 0;  // birth time where the file system records it, else last change
};

}  // namespace objfile

class LocalDataManager : public SingleTon<LocalDataManager> {
 public:
  LocalDataManager();
  // Finishes every save still being flushed.
  ~LocalDataManager();
  LocalDataManager(const LocalDataManager&) = delete;
  LocalDataManager& operator=(const LocalDataManager&) = delete;

  // Writes <root>/<prefix><SaveNameID>.data. True when written (the flush
  // to disk follows on the writer thread).
  template <typename T>
  bool SaveData(const T& record, std::string_view prefix) {
    return SaveBytes(FilePath(prefix, record.SaveNameID), objfile::Encode(record));
  }

  // Reads <root>/<relativePath> (the path carries ".data" itself), seeing
  // saves and deletions the writer has not finished.
  template <typename T>
  std::optional<T> ReadData(std::string_view relativePath) {
    const std::string path = ReadPath(relativePath);
    if (path.empty()) return std::nullopt;
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return objfile::Decode<T>(bytes->data(), bytes->size());
  }

  // Deletes <root>/<relativePath>; true when it is gone (or was not there).
  bool DeleteData(std::string_view relativePath);
  // The files and folders of <root>/<relativeDir>, sorted by name, with the
  // saves not yet flushed and without deleted files or our temporaries.
  // False when the folder cannot be read.
  bool ListFolder(std::string_view relativeDir, std::vector<objfile::FileInfo>& out);

  // Waits until every save and deletion so far is on disk.
  void Flush();
  // Tests: while held, the writer starts nothing new (saves stay pending).
  void HoldFlushes(bool hold);

  // "<root>/<prefix><id>.data"; empty when no persistent folder is set.
  static std::string FilePath(std::string_view prefix, int saveNameId);
  static std::string ReadPath(std::string_view relativePath);

 private:
  class Writer;
  bool SaveBytes(const std::string& path, std::vector<uint8_t> bytes);
  std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
  std::unique_ptr<Writer> writer_;
};

}  // namespace game
