// Writes and reads object-file records below the persistent data folder.
//
//   LocalDataManager::Instance().SaveData(role, "//BodyDir/BodySave_");   // -> <root>//BodyDir/BodySave_3.data
//   auto role = LocalDataManager::Instance().ReadData<LocalRoleData>("/BodyDir/BodySave_3.data");
//
// Saving goes through a temporary file in the same folder that is flushed to
// disk and then renamed over the old file, so a failed save (missing folder,
// full disk) leaves the previous file as it was; the failure is logged as
// "Write:" + reason and reported as false. Reading answers none for a missing
// file, a file that is not a valid record, or a record of another class.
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

// Atomic replace of path with bytes; on failure sets *error and leaves any
// old file untouched.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
// Whole file, at most kMaxFileBytes. nullopt when missing, unreadable or too big.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);

}  // namespace objfile

class LocalDataManager : public SingleTon<LocalDataManager> {
 public:
  // Writes <root>/<prefix><SaveNameID>.data. True when written.
  template <typename T>
  bool SaveData(const T& record, std::string_view prefix) {
    return SaveBytes(FilePath(prefix, record.SaveNameID), objfile::Encode(record));
  }

  // Reads <root>/<relativePath> (the path carries ".data" itself).
  template <typename T>
  std::optional<T> ReadData(std::string_view relativePath) {
    const std::string path = ReadPath(relativePath);
    if (path.empty()) return std::nullopt;
    auto bytes = objfile::ReadFile(path);
    if (!bytes) return std::nullopt;
    return objfile::Decode<T>(bytes->data(), bytes->size());
  }

  // "<root>/<prefix><id>.data"; empty when no persistent folder is set.
  static std::string FilePath(std::string_view prefix, int saveNameId);
  static std::string ReadPath(std::string_view relativePath);

 private:
  static bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);
};

}  // namespace game
