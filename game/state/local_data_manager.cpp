#include "game/state/local_data_manager.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/threads.h"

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

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Makes a rename or removal in `dir` itself durable.
void FlushFolder(const std::string& dir) {
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

// Temporaries are numbered in the order of the saves of this run (six
// digits of 0-9A-Za-z, which sort like the numbers), so that start-up can
// tell the newest of several left for one file.
std::string TemporaryName(const std::string& path, uint64_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  char suffix[7] = {};
  for (int i = 5; i >= 0; --i, n /= 62) suffix[i] = kDigits[n % 62];
  return path + std::string(engine::Resources::kSaveTemporaryInfix) + suffix;
}

bool WriteTemporary(const std::string& path, const std::vector<uint8_t>& bytes, std::string* tmpOut,
                    std::string* error) {
  static std::atomic<uint64_t> next{0};
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 64; ++attempt) {
    tmp = TemporaryName(path, next++);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;  // a name taken by another run: the next number
  }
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
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    *error = Reason(path, "close", err);
    return false;
  }
  *tmpOut = std::move(tmp);
  return true;
}

bool CommitTemporary(const std::string& tmp, const std::string& path, std::string* error) {
  // The data reaches the disk before the name does: a power cut leaves the
  // old file or the new one, never a torn one.
  const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = Reason(path, "reopen the temporary file", errno);
    return false;
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    *error = Reason(path, "flush", err);
    return false;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    *error = Reason(path, "rename", errno);
    return false;
  }
  FlushFolder(FolderOf(path));
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::string tmp;
  if (!WriteTemporary(path, bytes, &tmp, error)) return false;
  if (!CommitTemporary(tmp, path, error)) {
    ::unlink(tmp.c_str());
    return false;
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

namespace {

int64_t CreatedMicros(const std::string& full, const struct stat& st) {
#if defined(STATX_BTIME)
  struct statx sx;
  if (::statx(AT_FDCWD, full.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    return static_cast<int64_t>(sx.stx_btime.tv_sec) * 1000000 + sx.stx_btime.tv_nsec / 1000;
  }
#else
  (void)full;
#endif
  return static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000 + st.st_ctim.tv_nsec / 1000;
}

int64_t ModifiedNanos(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Entries of one folder, without "." and ".."; links are not followed.
bool ListEntries(const std::string& dir, std::vector<std::pair<std::string, struct stat>>& out) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st {};
    if (::lstat((dir + "/" + e->d_name).c_str(), &st) != 0) continue;  // gone meanwhile
    out.emplace_back(e->d_name, st);
  }
  ::closedir(d);
  return true;
}

void RecoverIn(const std::string& dir, int depth, Recovery& done) {
  std::vector<std::pair<std::string, struct stat>> entries;
  if (depth > 8 || !ListEntries(dir, entries)) return;
  // Temporaries by the file they were to replace; the names sort in the
  // order of their saves, so the last is the newest.
  std::map<std::string, std::vector<std::pair<std::string, int64_t>>> byTarget;
  for (const auto& [name, st] : entries) {
    if (S_ISDIR(st.st_mode)) {
      RecoverIn(dir + "/" + name, depth + 1, done);
      continue;
    }
    if (!S_ISREG(st.st_mode) || !engine::Resources::IsSaveTemporary(name)) continue;
    const std::string target = name.substr(0, name.size() - engine::Resources::kSaveTemporaryInfix.size() - 6);
    byTarget[target].emplace_back(name, ModifiedNanos(st));
  }
  for (auto& [target, temps] : byTarget) {
    std::sort(temps.begin(), temps.end(), std::greater<>());
    const std::string targetPath = dir + "/" + target;
    struct stat current {};
    const bool haveTarget = ::lstat(targetPath.c_str(), &current) == 0;
    bool placed = false;
    for (const auto& [name, mtime] : temps) {
      const std::string tmp = dir + "/" + name;
      if (!placed && (!haveTarget || (S_ISREG(current.st_mode) && mtime >= ModifiedNanos(current)))) {
        // A whole record written by a save that had answered, before the
        // process was stopped: it is the newest state of that file.
        auto bytes = ReadFile(tmp);
        std::string error;
        if (bytes && IsCompleteRecord(bytes->data(), bytes->size()) && CommitTemporary(tmp, targetPath, &error)) {
          engine::Log::Warn("finished the save of {} that a stopped run had left in {}", targetPath, name);
          placed = true;
          ++done.completed;
          continue;
        }
      }
      if (::unlink(tmp.c_str()) == 0) ++done.removed;
    }
  }
}

}  // namespace

Recovery RecoverTemporaries(const std::string& root) {
  Recovery done;
  if (!root.empty()) RecoverIn(root, 0, done);
  if (done.removed) engine::Log::Info("removed {} temporary files of saves that were cut short", done.removed);
  return done;
}

}  // namespace objfile

namespace {

// One spelling per file: "a//b" and "a/b" are the same file.
std::string Normal(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

// The thread that flushes saves and deletions in the order they were made.
// Until it has finished one, the manager answers from `pending_`.
class LocalDataManager::Writer {
 public:
  struct Pending {
    uint64_t seq = 0;
    bool removed = false;
    std::string tmp;  // the temporary holding `bytes` (saves)
    std::vector<uint8_t> bytes;
  };

  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Save(const std::string& path, std::string tmp, std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    StartLocked();
    const uint64_t seq = ++seq_;
    jobs_.push_back({seq, path, tmp, false});
    pending_[path] = Pending{seq, false, std::move(tmp), std::move(bytes)};
    work_.notify_one();
  }

  void Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    StartLocked();
    const uint64_t seq = ++seq_;
    jobs_.push_back({seq, path, {}, true});
    pending_[path] = Pending{seq, true, {}, {}};
    work_.notify_one();
  }

  std::optional<Pending> Find(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(path);
    if (it == pending_.end()) return std::nullopt;
    return it->second;
  }

  // Pending saves and deletions of files directly in `dir`, by file name.
  std::map<std::string, Pending> In(const std::string& dir) {
    std::lock_guard lock(mutex_);
    std::map<std::string, Pending> out;
    for (const auto& [path, p] : pending_) {
      const size_t slash = path.find_last_of('/');
      if (slash != std::string::npos && path.compare(0, slash, dir) == 0 && slash == dir.size()) {
        out.emplace(path.substr(slash + 1), Pending{p.seq, p.removed, p.tmp, {}});
      }
    }
    return out;
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return (jobs_.empty() || held_) && !busy_; });
  }

  void Hold(bool hold) {
    {
      std::lock_guard lock(mutex_);
      held_ = hold;
    }
    work_.notify_all();
  }

 private:
  struct Job {
    uint64_t seq;
    std::string path;
    std::string tmp;
    bool remove;
  };

  void StartLocked() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }

  void Run() {
    while (true) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stop_ || (!jobs_.empty() && !held_); });
        if (jobs_.empty() || (held_ && stop_)) return;  // stopping, and nothing left to write
        job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
      }
      std::string error;
      bool ok = true;
      if (job.remove) {
        if (::unlink(job.path.c_str()) != 0 && errno != ENOENT) {
          ok = false;
          error = job.path + ": delete: " + std::strerror(errno);
        } else {
          objfile::FlushFolder(objfile::FolderOf(job.path));
        }
      } else if (!objfile::CommitTemporary(job.tmp, job.path, &error)) {
        ok = false;
        ::unlink(job.tmp.c_str());
      }
      if (!ok) engine::Log::Error("Write:{}", error);
      {
        std::lock_guard lock(mutex_);
        busy_ = false;
        // A failed flush stays pending: this run goes on seeing what it saved.
        auto it = pending_.find(job.path);
        if (ok && it != pending_.end() && it->second.seq == job.seq) pending_.erase(it);
        if (jobs_.empty()) idle_.notify_all();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable work_, idle_;
  std::deque<Job> jobs_;
  std::map<std::string, Pending> pending_;  // by normal path
  uint64_t seq_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  bool held_ = false;
  std::thread thread_;
};

LocalDataManager::LocalDataManager() : writer_(std::make_unique<Writer>()) {}

LocalDataManager::~LocalDataManager() = default;  // the writer finishes its queue first

std::string LocalDataManager::FilePath(std::string_view prefix, int saveNameId) {
  const std::string& root = engine::Resources::PersistentRoot();
  if (root.empty()) return {};
  // Paths may be made from table fields: none may lead out of the data folder.
  if (!engine::Resources::StaysInside(prefix, true)) {
    engine::Log::Error("object file '{}{}.data' refused: the path leads out of the data folder", prefix, saveNameId);
    return {};
  }
  return fmt::format("{0}/{1}{2}.data", root, prefix, saveNameId);
}

std::string LocalDataManager::ReadPath(std::string_view relativePath) {
  const std::string& root = engine::Resources::PersistentRoot();
  if (root.empty()) return {};
  if (!engine::Resources::StaysInside(relativePath, true)) {
    engine::Log::Error("object file '{}' refused: the path leads out of the data folder", relativePath);
    return {};
  }
  return fmt::format("{0}/{1}", root, relativePath);
}

bool LocalDataManager::SaveBytes(const std::string& path, std::vector<uint8_t> bytes) {
  if (path.empty()) {
    engine::Log::Error("Write:{}", engine::Resources::PersistentRoot().empty() ? "no persistent data folder is set"
                                                                                : "the path is refused");
    return false;
  }
  // Refused now rather than by the writer later: a folder in the file's place.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    engine::Log::Error("Write:{}: a folder is in the file's place", path);
    return false;
  }
  std::string tmp, error;
  if constexpr (!engine::kThreads) {
    // No writer thread in this build: the whole save, flush included, here.
    if (!objfile::WriteFileAtomic(path, bytes, &error)) {
      engine::Log::Error("Write:{}", error);
      return false;
    }
    return true;
  }
  if (!objfile::WriteTemporary(path, bytes, &tmp, &error)) {
    engine::Log::Error("Write:{}", error);
    return false;
  }
  writer_->Save(Normal(path), std::move(tmp), std::move(bytes));
  return true;
}

std::optional<std::vector<uint8_t>> LocalDataManager::ReadBytes(const std::string& path) {
  if (auto pending = writer_->Find(Normal(path))) {
    if (pending->removed) return std::nullopt;
    return std::move(pending->bytes);
  }
  return objfile::ReadFile(path);
}

bool LocalDataManager::DeleteData(std::string_view relativePath) {
  const std::string path = ReadPath(relativePath);
  if (path.empty()) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;  // only files are ours to delete
  if constexpr (!engine::kThreads) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      engine::Log::Error("Write:{}: delete: {}", path, std::strerror(errno));
      return false;
    }
    objfile::FlushFolder(objfile::FolderOf(path));
    return true;
  }
  writer_->Remove(Normal(path));
  return true;
}

bool LocalDataManager::ListFolder(std::string_view relativeDir, std::vector<objfile::FileInfo>& out) {
  out.clear();
  const std::string dir = Normal(relativeDir.empty() ? engine::Resources::PersistentRoot() : ReadPath(relativeDir));
  if (dir.empty()) return false;
  std::vector<std::pair<std::string, struct stat>> entries;
  if (!objfile::ListEntries(dir, entries)) return false;
  std::map<std::string, objfile::FileInfo> files;
  auto info = [&](const std::string& name, const std::string& full, const struct stat& st) {
    return objfile::FileInfo{name, S_ISDIR(st.st_mode), static_cast<int64_t>(st.st_size),
                             objfile::CreatedMicros(full, st)};
  };
  for (const auto& [name, st] : entries) {
    if (engine::Resources::IsSaveTemporary(name)) continue;
    files[name] = info(name, dir + "/" + name, st);
  }
  for (const auto& [name, p] : writer_->In(dir)) {
    if (p.removed) {
      files.erase(name);
      continue;
    }
    // Not yet renamed into place: the temporary is the file-to-be.
    struct stat st {};
    if (::lstat(p.tmp.c_str(), &st) == 0) files[name] = info(name, p.tmp, st);
  }
  for (auto& [name, f] : files) out.push_back(std::move(f));
  return true;
}

void LocalDataManager::Flush() { writer_->Flush(); }

void LocalDataManager::HoldFlushes(bool hold) { writer_->Hold(hold); }

}  // namespace game
