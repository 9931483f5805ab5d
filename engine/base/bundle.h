// The sprite-bundle file format: one file holding named PNG sprites.
//
// A bundle lives at  <streaming assets>/<lower-case bundle name>.bytes  and is
// written by the packer in tools/ and read by the front end. Layout, all
// integers little-endian:
//
//   bytes 0..7   magic "DUBNDL1\0"
//   u32          format version (1)
//   u32          sprite count N
//   N entries:   u16 name length, name bytes (UTF-8, no terminator)
//                u32 data offset (from file start), u32 data length
//                i32 native width, i32 native height  (the untrimmed canvas)
//                i32 trim x, i32 trim y  (where the stored picture sits on it)
//                f32 pivot x, f32 pivot y (0..1 of the native size; 0.5 = centre)
//   data blobs:  PNG files, each trimmed to its visible pixels
//
// Doll layers share one big canvas; storing them trimmed with their offset keeps
// the files small while drawing at native size still places them exactly.
// The reader checks every length against the file size and never reads out of
// bounds; any inconsistency rejects the whole file with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BundleEntry {
  std::string name;
  uint32_t offset = 0;
  uint32_t length = 0;
  int32_t nativeWidth = 0, nativeHeight = 0;
  int32_t trimX = 0, trimY = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
};

// Parsed index of a bundle held in memory. Sprite bytes are views into the
// buffer given to Parse, which must outlive the index.
class BundleIndex {
 public:
  // Parses a whole bundle file. On failure returns nullopt and sets *error.
  static std::optional<BundleIndex> Parse(const std::vector<uint8_t>& file, std::string* error);
  static std::optional<BundleIndex> Parse(const uint8_t* file, size_t size, std::string* error);

  const std::vector<BundleEntry>& entries() const { return entries_; }
  const BundleEntry* Find(std::string_view name) const;

 private:
  std::vector<BundleEntry> entries_;
};

// One sprite to pack: already trimmed PNG bytes plus placement.
struct BundleSprite {
  std::string name;
  std::vector<uint8_t> png;
  int32_t nativeWidth = 0, nativeHeight = 0;
  int32_t trimX = 0, trimY = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
};

// Serialises sprites into the bundle format (names must be unique; sorted by
// name for deterministic output). Returns false and sets *error on bad input.
bool WriteBundle(std::vector<BundleSprite> sprites, std::vector<uint8_t>& out, std::string* error);

// File helpers shared by tools and the front end.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string* error);
// Writes via a temporary file in the same folder and renames it into place.
bool WriteWholeFileAtomic(const std::string& path, const std::vector<uint8_t>& data, std::string* error);

// "thumb/DressCommon" -> "thumb/dresscommon.bytes" (relative to streaming assets).
std::string BundleFileName(std::string_view bundleName);

}  // namespace engine
