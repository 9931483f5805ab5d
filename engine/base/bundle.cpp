/*
 * Reads and writes sprite bundles as byte buffers in memory, and moves whole buffers to and from
 * disk. Parse walks the index with a bounds-checked Reader, rejects the file at the first
 * inconsistency and keeps sorted entries holding offsets into the caller's buffer, which Find then
 * searches by name. WriteBundle emits the same fields in the same order through the Put helpers,
 * so a layout change on one side must be matched on the other.
 */
#include "engine/base/bundle.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// The closing zero is one of the eight bytes compared, so the check uses memcmp rather than a
// string comparison.
constexpr char kMagic[8] = {'D', 'U', 'B', 'N', 'D', 'L', '1', '\0'};
constexpr uint32_t kVersion = 1;

// Forward-only cursor over memory it does not own. A failed read leaves both the position and the
// target value unchanged.
class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : data_(d), size_(n) {}
  bool Bytes(void* out, size_t n) {
    // pos_ never exceeds size_, so this subtraction cannot wrap, whereas pos_ + n could.
    if (n > size_ - pos_) return false;
    // An empty buffer may come with a null pointer, which memcpy does not accept even for zero
    // bytes.
    if (n > 0) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool U16(uint16_t& v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    // Widening before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
    v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
        (static_cast<uint32_t>(b[3]) << 24);
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u;
    if (!U32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }
  bool F32(float& v) {
    uint32_t u;
    if (!U32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }
  size_t pos() const { return pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void PutU16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutI32(std::vector<uint8_t>& o, int32_t v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(o, u);
}
void PutF32(std::vector<uint8_t>& o, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(o, u);
}

// Returns false so that bool functions can report and leave in one statement; Parse ignores the
// result and returns nullopt itself.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

std::optional<BundleIndex> BundleIndex::Parse(const std::vector<uint8_t>& file, std::string* error) {
  return Parse(file.data(), file.size(), error);
}

std::optional<BundleIndex> BundleIndex::Parse(const uint8_t* data, size_t size, std::string* error) {
  Reader r(data, size);
  char magic[8];
  if (!r.Bytes(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) {
    Fail(error, "not a sprite bundle (bad magic)");
    return std::nullopt;
  }
  uint32_t version = 0, count = 0;
  if (!r.U32(version) || !r.U32(count)) {
    Fail(error, "truncated header");
    return std::nullopt;
  }
  if (version != kVersion) {
    Fail(error, "unsupported bundle version " + std::to_string(version));
    return std::nullopt;
  }
  // Every entry takes at least 38 bytes, so a count beyond that is a lie;
  // checking first keeps a hostile count from reserving unbounded memory.
  constexpr size_t kMinEntry = 2 + 4 + 4 + 4 * 4 + 4 * 2;
  // The 16 header bytes are already read, so the subtraction cannot wrap. A 50-byte file has 34
  // bytes left and may claim at most one sprite.
  if (count > (size - r.pos()) / kMinEntry) {
    Fail(error, "sprite count " + std::to_string(count) + " does not fit the file");
    return std::nullopt;
  }
  BundleIndex index;
  index.entries_.reserve(count);
  std::set<std::string, std::less<>> names;
  for (uint32_t i = 0; i < count; ++i) {
    BundleEntry e;
    uint16_t nameLen = 0;
    if (!r.U16(nameLen)) {
      Fail(error, "truncated entry " + std::to_string(i));
      return std::nullopt;
    }
    // Bytes writes straight into the string, so it needs its full size first. A 16-bit length
    // limits this allocation to 65535 bytes.
    e.name.resize(nameLen);
    if (!r.Bytes(e.name.data(), nameLen) || !r.U32(e.offset) || !r.U32(e.length) || !r.I32(e.nativeWidth) ||
        !r.I32(e.nativeHeight) || !r.I32(e.trimX) || !r.I32(e.trimY) || !r.F32(e.pivotX) || !r.F32(e.pivotY)) {
      Fail(error, "truncated entry " + std::to_string(i));
      return std::nullopt;
    }
    // The sum is taken in 64 bits: offset 0xFFFFFFFF plus length 2 would wrap to 1 in 32 bits and
    // pass.
    if (static_cast<uint64_t>(e.offset) + e.length > size) {
      Fail(error, "sprite '" + e.name + "' lies outside the file");
      return std::nullopt;
    }
    if (e.nativeWidth < 0 || e.nativeHeight < 0 || e.nativeWidth > 16384 || e.nativeHeight > 16384) {
      Fail(error, "sprite '" + e.name + "' has an impossible size");
      return std::nullopt;
    }
    if (!names.insert(e.name).second) {
      Fail(error, "sprite '" + e.name + "' appears twice");
      return std::nullopt;
    }
    index.entries_.push_back(std::move(e));
  }
  // Needs its own pass, because the end of the index is known only once the last entry is read.
  // Empty sprites are exempt since they own no bytes.
  for (auto& e : index.entries_) {
    if (e.offset < r.pos() && e.length > 0) {
      Fail(error, "sprite '" + e.name + "' overlaps the index");
      return std::nullopt;
    }
  }
  // Find does a binary search, so the entries must be in name order whatever order the file had.
  std::sort(index.entries_.begin(), index.entries_.end(),
            [](const BundleEntry& a, const BundleEntry& b) { return a.name < b.name; });
  return index;
}

const BundleEntry* BundleIndex::Find(std::string_view name) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                             [](const BundleEntry& e, std::string_view n) { return e.name < n; });
  // For a missing name lower_bound stops at the next larger one, hence the equality test. The
  // returned pointer refers into entries_ and must not outlive the index.
  if (it == entries_.end() || it->name != name) return nullptr;
  return &*it;
}

bool WriteBundle(std::vector<BundleSprite> sprites, std::vector<uint8_t>& out, std::string* error) {
  // Sorting also puts equal names side by side, so the duplicate check need only look at the
  // previous one.
  std::sort(sprites.begin(), sprites.end(), [](const BundleSprite& a, const BundleSprite& b) { return a.name < b.name; });
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (sprites[i].name.empty() || sprites[i].name.size() > 0xFFFF) return Fail(error, "bad sprite name");
    if (i > 0 && sprites[i].name == sprites[i - 1].name) return Fail(error, "duplicate sprite '" + sprites[i].name + "'");
  }
  // Entries store offsets from the file start, so the full index size must be known before the
  // first entry is written. One sprite with a 5-byte name gives 16 + 39 = 55, where its data
  // begins.
  size_t indexSize = 8 + 4 + 4;
  for (auto& s : sprites) indexSize += 2 + s.name.size() + 4 + 4 + 4 * 4 + 4 * 2;
  size_t offset = indexSize;
  out.clear();
  out.insert(out.end(), kMagic, kMagic + 8);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(sprites.size()));
  for (auto& s : sprites) {
    // Checked before the casts below, so neither offset nor length loses bits. A failure here
    // leaves a partial index in out.
    if (offset + s.png.size() > 0xFFFFFFFFull) return Fail(error, "bundle larger than 4 GiB");
    PutU16(out, static_cast<uint16_t>(s.name.size()));
    out.insert(out.end(), s.name.begin(), s.name.end());
    PutU32(out, static_cast<uint32_t>(offset));
    PutU32(out, static_cast<uint32_t>(s.png.size()));
    PutI32(out, s.nativeWidth);
    PutI32(out, s.nativeHeight);
    PutI32(out, s.trimX);
    PutI32(out, s.trimY);
    PutF32(out, s.pivotX);
    PutF32(out, s.pivotY);
    offset += s.png.size();
  }
  // Must follow the same order as the entry loop, since the offsets were added up in that order.
  for (auto& s : sprites) out.insert(out.end(), s.png.begin(), s.png.end());
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail(error, path + ": " + std::strerror(errno));
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose.
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return Fail(error, path + ": read error");
  return true;
}

bool WriteWholeFileAtomic(const std::string& path, const std::vector<uint8_t>& data, std::string* error) {
  // The process id keeps two processes that save the same path from sharing a temporary file.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, tmp + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < data.size()) {
    // write may accept fewer bytes than asked, so the loop continues from what was actually taken.
    const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close and unlink may overwrite errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return Fail(error, tmp + ": " + why);
    }
    done += static_cast<size_t>(w);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return Fail(error, tmp + ": flush failed");
  }
  // Replaces an existing file in one step, so a reader opening the path gets the old contents or
  // the new, not a mixture.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return Fail(error, path + ": " + why);
  }
  return true;
}

std::string BundleFileName(std::string_view bundleName) {
  std::string s(bundleName);
  // Only ASCII letters change, independent of locale; slashes and UTF-8 bytes pass through.
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s + ".bytes";
}

}  // namespace engine
