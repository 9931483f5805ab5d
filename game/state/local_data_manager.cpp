#include "game/state/local_data_manager.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace game {
namespace objfile {

namespace {

std::string Reason(const std::string& path, const char* step, int err) {
  return path + ": " + step + ": " + std::strerror(err);
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string tmp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    *error = Reason(path, "cannot create a temporary file", errno);
    return false;
  }
  auto fail = [&](const char* step, int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    *error = Reason(path, step, err);
    return false;
  };
  if (::fchmod(fd, 0644) != 0) return fail("chmod", errno);
  if (!WriteAll(fd, bytes.data(), bytes.size())) return fail("write", errno);
  if (::fsync(fd) != 0) return fail("flush", errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    *error = Reason(path, "close", err);
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    *error = Reason(path, "rename", err);
    return false;
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  // Non-blocking so that a pipe or device put in the file's place cannot hang
  // the game; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> out(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != out.size()) return std::nullopt;  // changed under us
  return out;
}

}  // namespace objfile

std::string LocalDataManager::FilePath(std::string_view prefix, int saveNameId) {
  const std::string& root = engine::Resources::PersistentRoot();
  if (root.empty()) return {};
  return fmt::format("{0}/{1}{2}.data", root, prefix, saveNameId);
}

std::string LocalDataManager::ReadPath(std::string_view relativePath) {
  const std::string& root = engine::Resources::PersistentRoot();
  if (root.empty()) return {};
  return fmt::format("{0}/{1}", root, relativePath);
}

bool LocalDataManager::SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) {
    engine::Log::Error("Write:no persistent data folder is set");
    return false;
  }
  std::string error;
  if (!objfile::WriteFileAtomic(path, bytes, &error)) {
    engine::Log::Error("Write:{}", error);
    return false;
  }
  return true;
}

}  // namespace game
