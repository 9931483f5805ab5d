/*
 * Handles folders, whole-file reads and system services such as the clipboard and links. Reads are
 * two-step: starting one only queues a shared handle, and a later Poll loads the file on the
 * calling thread and marks the handle done. Service calls append to one process-wide record list
 * before acting, so a failed or suppressed attempt is recorded too. Neither the read queue nor the
 * record list has a lock, so calls that touch either must not run concurrently.
 */
#include "engine/front/services.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "engine/base/bundle.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/front/web.h"

namespace engine {

std::string DefaultPersistentFolder() {
#if defined(__EMSCRIPTEN__)
  // The page mounts its IndexedDB-backed folder here before the game starts.
  return "/save";
#else
  char* p = SDL_GetPrefPath("dressup", "dressup");
  if (!p) return {};
  // Copied before SDL's buffer is freed. Trailing slashes are then dropped, but the size test
  // keeps a lone "/" intact.
  std::string path(p);
  SDL_free(p);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
#endif
}

bool MakeFolders(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The return value of create_directories is no use here: it is false for a folder that already
  // exists. A set ec short-circuits the second test, which keeps its message for the error text.
  if (ec || !std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + ": " + (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

namespace {

int64_t CreatedMicros(const std::string& full, const struct stat& st) {
#if defined(STATX_BTIME)
  struct statx sx;
  // statx can succeed without supplying a birth time, so the returned mask is checked as well.
  if (::statx(AT_FDCWD, full.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    return static_cast<int64_t>(sx.stx_btime.tv_sec) * 1000000 + sx.stx_btime.tv_nsec / 1000;
  }
#else
  (void)full;
#endif
  // Seconds and nanoseconds become whole microseconds, rounded down: 2 s and 5000999 ns give
  // 2005000.
  return static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000 + st.st_ctim.tv_nsec / 1000;
}

}  // namespace

bool ListFolder(const std::string& path, std::vector<FolderEntry>& out, std::string* error) {
  // Cleared before opening, so a failed call leaves an empty list rather than old entries.
  out.clear();
  DIR* d = ::opendir(path.c_str());
  if (!d) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    const std::string full = path + "/" + e->d_name;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) continue;  // vanished meanwhile
    FolderEntry fe;
    fe.name = e->d_name;
    fe.isFolder = S_ISDIR(st.st_mode);
    fe.isLink = S_ISLNK(st.st_mode);
    fe.size = static_cast<int64_t>(st.st_size);
    fe.createdMicros = CreatedMicros(full, st);
    out.push_back(std::move(fe));
  }
  ::closedir(d);
  // readdir promises no order. Names compare byte by byte, so "Z.png" comes before "a.png".
  std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

// ---- asynchronous reads ----------------------------------------------------

namespace {
std::vector<std::shared_ptr<AsyncRead>>& PendingReads() {
  static std::vector<std::shared_ptr<AsyncRead>> reads;
  return reads;
}
}  // namespace

std::shared_ptr<AsyncRead> AsyncReads::ReadStreaming(const std::string& relativePath) {
  return Read(Resources::StreamingRoot() + "/" + relativePath);
}

std::shared_ptr<AsyncRead> AsyncReads::Read(const std::string& path) {
  auto r = std::make_shared<AsyncRead>();
  r->path_ = path;
  // The queue shares ownership, so the read still runs if the caller drops its handle. Asking
  // twice for one path reads it twice.
  PendingReads().push_back(r);
  return r;
}

void AsyncReads::Poll() {
  // Reads started by the work below wait for the next frame.
  auto batch = std::move(PendingReads());
  // A moved-from vector has unspecified contents; clearing makes it surely empty for new reads.
  PendingReads().clear();
  for (auto& r : batch) {
    r->ok_ = ReadWholeFile(r->path_, r->bytes_, &r->error_);
    if (!r->ok_) Log::Warn("asynchronous read failed: {}", r->error_);
    // Set after a failure as well, so whoever waits on done() must still check ok().
    r->done_ = true;
  }
}

size_t AsyncReads::pending() { return PendingReads().size(); }

// ---- phone services --------------------------------------------------------

namespace {
std::vector<Services::Record>& Records() {
  static std::vector<Services::Record> records;
  return records;
}
}  // namespace

bool Services::SetClipboard(const std::string& text) {
  Records().push_back({"clipboard", text});
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warn("clipboard unavailable: {}", SDL_GetError());
    return false;
  }
  return true;
}

std::string Services::Clipboard() {
  char* t = SDL_GetClipboardText();
  std::string s = t ? t : "";
  SDL_free(t);
  return s;
}

bool Services::OpenUrl(const std::string& url) {
  Records().push_back({"url", url});
  Log::Info("open address: {}", url);
  // The variable's presence is what counts, whatever its value; the caller sees success and the
  // record is already made.
  if (std::getenv("DRESSUP_NO_URL")) return true;  // tests and drive runs do not start a browser
#if defined(__EMSCRIPTEN__)
  if (!OpenUrlInBrowser(url)) {
    Log::Warn("cannot open {}: only http, https and mailto addresses open in the browser", url);
    return false;
  }
#else
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warn("cannot open {}: {}", url, SDL_GetError());
    return false;
  }
#endif
  return true;
}

void Services::ShareImage(const std::string& path, const std::string& title, const std::string& text) {
  Records().push_back({"share", path});
  Log::Info("share: {} title={} text={} (no share sheet on the desktop; the picture stays in place)", path, title,
            text);
}

void Services::ScanFiles(const std::vector<std::string>& paths) {
  for (auto& p : paths) {
    Records().push_back({"scan", p});
    Log::Info("media scan: {} (nothing to index on the desktop)", p);
  }
}

// This is the live list, not a copy: later service calls may invalidate references to its
// elements.
const std::vector<Services::Record>& Services::records() { return Records(); }
void Services::ClearRecords() { Records().clear(); }

}  // namespace engine
