// Desktop stand-ins for the phone's system services, and file helpers the
// game needs beyond engine/base.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// ---- folders ---------------------------------------------------------------

// The per-user persistent data folder (SDL's preference path), created if
// missing; empty when SDL cannot give one.
std::string DefaultPersistentFolder();
// Creates a folder and its parents; false (with *error) when impossible.
bool MakeFolders(const std::string& path, std::string* error);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
  bool isLink = false;  // a symbolic link: listed as itself, never followed
  int64_t size = 0;
  // Creation time in microseconds since the Unix epoch (file system birth
  // time where the file system records it, otherwise the last status change).
  int64_t createdMicros = 0;
};

// Lists a folder (no "." or ".."), sorted by name. False with *error when the
// folder cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& out, std::string* error);

// ---- asynchronous reads ----------------------------------------------------

// A read of a whole file that completes on a later frame: the front end
// performs pending reads at the start of the next frame, so a routine that
// starts a read and waits for done() resumes one frame later. Deterministic
// on purpose: headless runs give the same frame counts every time.
class AsyncRead {
 public:
  bool done() const { return done_; }
  bool ok() const { return ok_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  friend class AsyncReads;
  std::string path_;
  bool done_ = false, ok_ = false;
  std::vector<uint8_t> bytes_;
  std::string error_;
};

class AsyncReads {
 public:
  // Starts reading a file below the streaming-assets folder ("TestPrincessData/Princess_1.data").
  static std::shared_ptr<AsyncRead> ReadStreaming(const std::string& relativePath);
  // Starts reading any file by full path.
  static std::shared_ptr<AsyncRead> Read(const std::string& path);
  // Completes every read started before this call (the front end calls it once per frame).
  static void Poll();
  static size_t pending();
};

// ---- phone services --------------------------------------------------------

class Services {
 public:
  static bool SetClipboard(const std::string& text);
  static std::string Clipboard();
  // Opens an address with the system's handler (browser, mail client).
  static bool OpenUrl(const std::string& url);
  // The share sheet: on the desktop the picture stays where it is and the
  // request is logged ("share: <path> title=<t> text=<x>"); nothing opens.
  static void ShareImage(const std::string& path, const std::string& title, const std::string& text);
  // The media scanner: on the desktop pictures need no indexing; each path is
  // logged ("media scan: <path>").
  static void ScanFiles(const std::vector<std::string>& paths);

  // Observers for tests and the drive mode (what would have been shared or scanned).
  struct Record {
    std::string what;  // "share", "scan", "url", "clipboard"
    std::string detail;
  };
  static const std::vector<Record>& records();
  static void ClearRecords();
};

}  // namespace engine
