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
  return (v && *v) ? std::string(v) : std::string(fallback);
}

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

std::optional<std::string> Resources::BuiltinPath(std::string_view resourcePath, std::string_view extension) {
  if (resourcePath.empty() || resourcePath.front() == '/') return std::nullopt;
  // No ".." segments: resource paths come from data files and must stay inside the root.
  size_t start = 0;
  while (start <= resourcePath.size()) {
    size_t end = resourcePath.find('/', start);
    if (end == std::string_view::npos) end = resourcePath.size();
    if (resourcePath.substr(start, end - start) == "..") return std::nullopt;
    start = end + 1;
  }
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
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

}  // namespace engine
