// Encoding and decoding of object files; no file access here, so that the
// fuzz target can build it on its own.
#include "game/state/local_data_manager.h"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace game {
namespace objfile {

namespace {

// The closing zero is one of the eight magic bytes, not a string terminator, so sizeof kMagic is 8
// both when it is written and when it is compared.
constexpr char kMagic[8] = {'D', 'U', 'L', 'O', 'C', 'A', 'L', '\0'};

// These numbers are stored in the files. Renumbering one makes existing files fail to decode, so a
// new kind of value needs a new number.
enum Tag : uint8_t { kInt = 1, kFloat = 2, kBool = 3, kString = 4, kIntList = 5, kRecordList = 6 };

// ---- writing ------------------------------------------------------------

class Writer {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  void U8(uint8_t v) { out_.push_back(v); }
  // Low byte first by shifting, so the file does not depend on the byte order of the machine:
  // 0x01020304 is stored as 04 03 02 01.
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  // Stores the bit pattern of the float rather than text, so the reader gets back exactly the
  // value that was saved.
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void Str(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Writes only the name and the tag; the caller must append the matching value straight after.
  // Int("ID", 5) takes 11 bytes: 4 for the name length, 2 for the name, 1 for the tag and 4 for
  // the value.
  void Member(std::string_view name, Tag tag) {
    Str(name);
    U8(tag);
  }
  void Int(std::string_view name, int32_t v) { Member(name, kInt), I32(v); }
  void Float(std::string_view name, float v) { Member(name, kFloat), F32(v); }
  void Bool(std::string_view name, bool v) { Member(name, kBool), U8(v ? 1 : 0); }
  void Text(std::string_view name, std::string_view v) { Member(name, kString), Str(v); }
  void IntList(std::string_view name, const std::vector<int>& v) {
    Member(name, kIntList);
    U32(static_cast<uint32_t>(v.size()));
    for (int x : v) I32(x);
  }
  void Header(std::string_view className) {
    Bytes(kMagic, sizeof kMagic);
    U32(kVersion);
    Str(className);
  }
  // Must be the last call: the checksum covers what has been written so far, and the buffer is
  // then moved out of the writer.
  std::vector<uint8_t> Finish() {
    U32(Crc32(out_.data(), out_.size()));
    return std::move(out_);
  }

 private:
  std::vector<uint8_t> out_;
};

void WriteItem(Writer& w, const LocalRoomDataItem& item) {
  w.Str(LocalRoomDataItem::kClassName);
  // The count must equal the number of members written below and the count ReadItem expects. A
  // further member also needs a larger kMaxMembers in ReadObject, which is already reached here.
  w.U32(8);
  w.Int("SaveNameID", item.SaveNameID);
  w.Float("posX", item.posX);
  w.Float("posY", item.posY);
  w.Int("type", item.type);
  w.Int("ID", item.ID);
  w.Text("Text", item.Text);
  w.Float("scale", item.scale);
  w.Bool("isTurn", item.isTurn);
}

// ---- reading ------------------------------------------------------------

// Bounds-checked cursor; every read fails instead of running past the end.
class Reader {
 public:
  // Keeps a pointer only, so the buffer must outlive the reader and the views it hands out.
  Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  size_t Remaining() const { return n_ - pos_; }
  bool Bytes(void* out, size_t n) {
    // Compared with what is left rather than by adding n to pos_, which could wrap for a huge n.
    // This keeps pos_ at or below n_, so Remaining() cannot underflow.
    if (n > Remaining()) return false;
    std::memcpy(out, p_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool U8(uint8_t& v) { return Bytes(&v, 1); }
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    v = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool F32(float& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
  }
  // A str as a view into the buffer.
  bool View(std::string_view& s) {
    uint32_t len = 0;
    // The order matters: U32 moves past the length first, so Remaining() counts only the bytes
    // after it.
    if (!U32(len) || len > Remaining()) return false;
    s = std::string_view(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len;
    return true;
  }
  // Unlike View, this copies the text, so a decoded record stays valid after the file's bytes are
  // freed.
  bool Str(std::string& s) {
    uint32_t len = 0;
    if (!U32(len) || len > Remaining()) return false;
    s.assign(reinterpret_cast<const char*>(p_ + pos_), len);
    pos_ += len;
    return true;
  }
  // A count of elements each at least minBytes long that must fit in the rest.
  bool Count(uint32_t& n, size_t minBytes) {
    if (!U32(n)) return false;
    // Dividing avoids the overflow that n * minBytes could have. With 10 bytes left and 4 per
    // element, at most 2 are accepted, so a corrupt count fails before the caller sizes a vector
    // by it.
    return n <= Remaining() / minBytes;
  }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t pos_ = 0;
};

// Reads an object's members; onMember consumes each value and returns false
// for an unknown name or a wrong tag. Duplicates and missing members fail
// (the count is exact and no name may repeat, so every member is there).
template <typename OnMember>
bool ReadObject(Reader& r, size_t expectedMembers, OnMember&& onMember) {
  constexpr size_t kMaxMembers = 8;
  uint32_t count = 0;
  // The second bound keeps the index into seen within the array, whatever count the caller passes.
  if (!r.U32(count) || count != expectedMembers || count > kMaxMembers) return false;
  std::string_view seen[kMaxMembers];
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view name;
    uint8_t tag = 0;
    if (!r.View(name) || !r.U8(tag)) return false;
    for (uint32_t k = 0; k < i; ++k) {
      if (seen[k] == name) return false;
    }
    seen[i] = name;
    if (!onMember(name, tag, r)) return false;
  }
  return true;
}

bool ReadBool(Reader& r, bool& v) {
  uint8_t b = 0;
  if (!r.U8(b) || b > 1) return false;
  v = b == 1;
  return true;
}

bool ReadIntList(Reader& r, std::vector<int>& v) {
  uint32_t n = 0;
  if (!r.Count(n, 4)) return false;
  // On a later failure the list is left partly filled; the decoders then drop the whole record.
  v.resize(n);
  for (auto& x : v) {
    int32_t i = 0;
    if (!r.I32(i)) return false;
    x = i;
  }
  return true;
}

bool ReadItem(Reader& r, LocalRoomDataItem& item) {
  std::string_view cls;
  if (!r.View(cls) || cls != LocalRoomDataItem::kClassName) return false;
  // In each line the tag is tested before the value is read, so a value is not read as another
  // type.
  return ReadObject(r, 8, [&](std::string_view name, uint8_t tag, Reader& in) {
    if (name == "SaveNameID") return tag == kInt && in.I32(item.SaveNameID);
    if (name == "posX") return tag == kFloat && in.F32(item.posX);
    if (name == "posY") return tag == kFloat && in.F32(item.posY);
    if (name == "type") return tag == kInt && in.I32(item.type);
    if (name == "ID") return tag == kInt && in.I32(item.ID);
    if (name == "Text") return tag == kString && in.Str(item.Text);
    if (name == "scale") return tag == kFloat && in.F32(item.scale);
    if (name == "isTurn") return tag == kBool && ReadBool(in, item.isTurn);
    return false;
  });
}

// Checks magic, version, checksum and root class; returns a reader over the
// root object (checksum excluded).
std::optional<Reader> OpenRoot(const uint8_t* data, size_t size, std::string_view className) {
  if (data == nullptr || size < sizeof kMagic + 4 + 4 + 4 + 4 || size > kMaxFileBytes) return std::nullopt;
  const size_t body = size - 4;
  Reader tail(data + body, 4);
  uint32_t crc = 0;
  // Cannot fail, since the size test above leaves at least these four bytes.
  tail.U32(crc);
  if (crc != Crc32(data, body)) return std::nullopt;
  // The reader ends before the checksum, so a decoder can take Remaining() == 0 to mean that the
  // root object filled the body exactly.
  Reader r(data, body);
  char magic[sizeof kMagic];
  uint32_t version = 0;
  std::string cls;
  if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return std::nullopt;
  if (!r.U32(version) || version != kVersion) return std::nullopt;
  if (!r.Str(cls) || cls != className) return std::nullopt;
  return r;
}

}  // namespace

// Looks at neither the class nor the members, so it serves outfits and rooms alike. RecoverIn uses
// it to tell a whole temporary from one cut short.
bool IsCompleteRecord(const uint8_t* data, size_t size) {
  // The minimum is 20 bytes: magic, version, class name length and checksum. It also keeps size -
  // 4 from wrapping.
  if (data == nullptr || size < sizeof kMagic + 4 + 4 + 4 || size > kMaxFileBytes) return false;
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return false;
  Reader tail(data + size - 4, 4);
  uint32_t crc = 0;
  tail.U32(crc);
  return crc == Crc32(data, size - 4);
}

// The common reflected CRC-32, one table lookup per byte; the table is built on the first call.
// The text "123456789" gives 0xCBF43926, and empty input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> Encode(const LocalRoleData& record) {
  Writer w;
  w.Header(LocalRoleData::kClassName);
  // Must match the number of members written below and the count in DecodeRole, which rejects any
  // other.
  w.U32(5);
  w.Int("SaveNameID", record.SaveNameID);
  w.Int("BodyColor", record.BodyColor);
  w.Text("HairColor", record.HairColor);
  w.Text("NickName", record.NickName);
  w.IntList("roleData", record.roleData);
  return w.Finish();
}

std::vector<uint8_t> Encode(const LocalRoomData& record) {
  Writer w;
  w.Header(LocalRoomData::kClassName);
  w.U32(3);
  w.Int("SaveNameID", record.SaveNameID);
  w.Int("BGID", record.BGID);
  // The list is written by hand: the member head, the item count, then each item with its own
  // class name and member count, in the order of the vector.
  w.Member("localRoomDataItems", kRecordList);
  w.U32(static_cast<uint32_t>(record.localRoomDataItems.size()));
  for (const auto& item : record.localRoomDataItems) WriteItem(w, item);
  return w.Finish();
}

std::optional<LocalRoleData> DecodeRole(const uint8_t* data, size_t size) {
  auto r = OpenRoot(data, size, LocalRoleData::kClassName);
  if (!r) return std::nullopt;
  LocalRoleData rec;
  const bool ok = ReadObject(*r, 5, [&](std::string_view name, uint8_t tag, Reader& in) {
    if (name == "SaveNameID") return tag == kInt && in.I32(rec.SaveNameID);
    if (name == "BodyColor") return tag == kInt && in.I32(rec.BodyColor);
    if (name == "HairColor") return tag == kString && in.Str(rec.HairColor);
    if (name == "NickName") return tag == kString && in.Str(rec.NickName);
    if (name == "roleData") return tag == kIntList && ReadIntList(in, rec.roleData);
    return false;
  });
  // Bytes left over after the last member also reject the file, even though the checksum matched.
  if (!ok || r->Remaining() != 0) return std::nullopt;
  return rec;
}

std::optional<LocalRoomData> DecodeRoom(const uint8_t* data, size_t size) {
  auto r = OpenRoot(data, size, LocalRoomData::kClassName);
  if (!r) return std::nullopt;
  LocalRoomData rec;
  const bool ok = ReadObject(*r, 3, [&](std::string_view name, uint8_t tag, Reader& in) {
    if (name == "SaveNameID") return tag == kInt && in.I32(rec.SaveNameID);
    if (name == "BGID") return tag == kInt && in.I32(rec.BGID);
    if (name == "localRoomDataItems") {
      // The smallest item: class name and member count.
      constexpr size_t kMinItemBytes = 4 + 17 + 4;
      uint32_t n = 0;
      // An item takes at least 25 bytes, so with 100 bytes left a count above 4 is refused before
      // the resize below allocates anything.
      if (tag != kRecordList || !in.Count(n, kMinItemBytes)) return false;
      rec.localRoomDataItems.resize(n);
      for (auto& item : rec.localRoomDataItems) {
        if (!ReadItem(in, item)) return false;
      }
      return true;
    }
    return false;
  });
  if (!ok || r->Remaining() != 0) return std::nullopt;
  return rec;
}

}  // namespace objfile
}  // namespace game
