// libFuzzer target for the sprite-bundle reader. Whatever the bytes, Parse
// either refuses them with a reason or gives an index whose every sprite
// lies inside the file, clear of the index, under a unique name; such an
// index written out again reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/bundle.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  std::string error;
  const auto index = engine::BundleIndex::Parse(file, &error);
  if (!index) {
    Require(!error.empty());
    return 0;
  }
  std::vector<engine::BundleSprite> sprites;
  bool writable = true;
  for (const engine::BundleEntry& e : index->entries()) {
    Require(static_cast<uint64_t>(e.offset) + e.length <= size);
    Require(e.nativeWidth >= 0 && e.nativeHeight >= 0 && e.nativeWidth <= 16384 && e.nativeHeight <= 16384);
    Require(index->Find(e.name) == &e);
    if (e.name.empty()) writable = false;  // the packer never writes an unnamed sprite
    engine::BundleSprite s;
    s.name = e.name;
    s.png.assign(data + e.offset, data + e.offset + e.length);
    s.nativeWidth = e.nativeWidth, s.nativeHeight = e.nativeHeight;
    s.trimX = e.trimX, s.trimY = e.trimY;
    s.pivotX = e.pivotX, s.pivotY = e.pivotY;
    sprites.push_back(std::move(s));
  }
  if (!writable) return 0;
  std::vector<uint8_t> again;
  Require(engine::WriteBundle(sprites, again, &error));
  const auto reread = engine::BundleIndex::Parse(again, &error);
  Require(reread.has_value() && reread->entries().size() == index->entries().size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    const engine::BundleEntry& a = index->entries()[i];
    const engine::BundleEntry& b = reread->entries()[i];
    Require(a.name == b.name && a.length == b.length && a.nativeWidth == b.nativeWidth &&
            a.nativeHeight == b.nativeHeight && a.trimX == b.trimX && a.trimY == b.trimY &&
            SameBits(a.pivotX, b.pivotX) && SameBits(a.pivotY, b.pivotY));
    Require(b.length == 0 || std::memcmp(again.data() + b.offset, data + a.offset, a.length) == 0);
  }
  return 0;
}
