// libFuzzer target for the object-file reader. Besides the raw input it also
// decodes the input with a valid checksum appended, so that the structural
// checks behind the checksum are explored too. Whatever decodes must survive
// an encode/decode round trip unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/state/local_data_manager.h"

namespace {

template <typename T>
void Check(const uint8_t* data, size_t size) {
  auto record = game::objfile::Decode<T>(data, size);
  if (!record) return;
  const auto bytes = game::objfile::Encode(*record);
  auto again = game::objfile::Decode<T>(bytes.data(), bytes.size());
  if (!again || game::objfile::Encode(*again) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check<game::LocalRoleData>(data, size);
  Check<game::LocalRoomData>(data, size);
  std::vector<uint8_t> sealed(data, data + size);
  const uint32_t crc = game::objfile::Crc32(sealed.data(), sealed.size());
  for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  Check<game::LocalRoleData>(sealed.data(), sealed.size());
  Check<game::LocalRoomData>(sealed.data(), sealed.size());
  return 0;
}
