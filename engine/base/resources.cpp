/*
 * Holds the three root folders and turns resource names into paths below the built-in one. Each
 * root is a static string set up on first use, from the environment or a build default except for
 * the persistent one, and replaced by its setter. The path checks work on text alone and look
 * nothing up on disk.
 */
#include "engine/base/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef DRESSUP_DEFAULT_CONTENT_DIR
#define DRESSUP_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef DRESSUP_DEFAULT_STREAMING_DIR
#define DRESSUP_DEFAULT_STREAMING_DIR "streaming"
#endif

namespace engine {
namespace {

std::string FromEnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return (v && *v) ? std::string(v) : std::string(fallback);
}

// The environment is read once, at the first call. A setter also passes through here first and
// then overwrites the result, so it takes precedence.
std::string& Builtin() {
  static std::string dir = FromEnvOr("DRESSUP_CONTENT", DRESSUP_DEFAULT_CONTENT_DIR);
  return dir;
}
std::string& Streaming() {
  static std::string dir = FromEnvOr("DRESSUP_STREAMING", DRESSUP_DEFAULT_STREAMING_DIR);
  return dir;
}
std::string& Persistent() {
  static std::string dir;
  return dir;
}

}  // namespace

const std::string& Resources::BuiltinRoot() { return Builtin(); }
const std::string& Resources::StreamingRoot() { return Streaming(); }
const std::string& Resources::PersistentRoot() { return Persistent(); }
void Resources::SetBuiltinRoot(std::string dir) { Builtin() = std::move(dir); }
void Resources::SetStreamingRoot(std::string dir) { Streaming() = std::move(dir); }
void Resources::SetPersistentRoot(std::string dir) { Persistent() = std::move(dir); }

bool Resources::StaysInside(std::string_view relativePath, bool leadingSlash) {
  if (relativePath.empty()) return false;
  if (!leadingSlash && relativePath.front() == '/') return false;
  // A zero byte would cut the path short at the C file functions, and a backslash separates
  // folders on Windows.
  if (relativePath.find('\0') != std::string_view::npos || relativePath.find('\\') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= relativePath.size()) {
    size_t end = relativePath.find('/', start);
    if (end == std::string_view::npos) end = relativePath.size();
    // Whole segments are compared, so "a..b" passes while "a/../b" is refused.
    if (relativePath.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Resources::IsSaveTemporary(std::string_view fileName) {
  const size_t slash = fileName.find_last_of('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  constexpr size_t kTail = 6;
  // At least one character must precede the infix: "a.tmp-abc123" qualifies with 12 characters,
  // ".tmp-abc123" with 11 does not.
  if (fileName.size() <= kSaveTemporaryInfix.size() + kTail) return false;
  const std::string_view infix = fileName.substr(fileName.size() - kTail - kSaveTemporaryInfix.size(),
                                                 kSaveTemporaryInfix.size());
  if (infix != kSaveTemporaryInfix) return false;
  for (char c : fileName.substr(fileName.size() - kTail)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

std::optional<std::string> Resources::BuiltinPath(std::string_view resourcePath, std::string_view extension) {
  // Resource paths come from data files and must stay inside the root.
  if (!StaysInside(resourcePath)) return std::nullopt;
  // Only the resource path is checked; the extension is appended as given, and the file need not
  // exist.
  std::string path = Builtin();
  path += '/';
  path += resourcePath;
  path += extension;
  return path;
}

std::optional<std::string> Resources::ReadBuiltinText(std::string_view resourcePath, std::string_view extension) {
  auto path = BuiltinPath(resourcePath, extension);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it yields an empty string rather than
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

}  // namespace engine
