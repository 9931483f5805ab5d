/*
 * Sends each log line that passes the level filter to stderr, an optional file and an optional
 * sink. All settings sit in one lazily created state, and a single mutex covers both the settings
 * and the output, so lines from different threads do not interleave.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // the art tools log from worker threads
  LogLevel minLevel = LogLevel::Info;
  std::FILE* file = nullptr;
  Log::Sink sink;
  bool toStderr = true;
  // Runs once, on the first use of the log; later changes to the environment variable have no
  // effect.
  LogState() {
    if (const char* env = std::getenv("DRESSUP_LOG"); env && std::strcmp(env, "debug") == 0) {
      minLevel = LogLevel::Debug;
    }
  }
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Held while the sink runs too, so a sink must not call back into Log: the mutex is not
  // recursive and would deadlock.
  std::lock_guard lock(s.mutex);
  if (level < s.minLevel) return;
  if (s.toStderr) {
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    // Flushed per line so that lines logged before a crash are already handed to the system.
    std::fflush(s.file);
  }
  if (s.sink) s.sink(level, message);
}

void Log::SetMinLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minLevel = level;
}

LogLevel Log::MinLevel() {
  std::lock_guard lock(State().mutex);
  return State().minLevel;
}

bool Log::OpenFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  if (State().file) std::fclose(State().file);
  // The previous file is closed by now, so a failed open leaves file logging off.
  State().file = std::fopen(path.c_str(), "a");
  return State().file != nullptr;
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStderr = enabled;
}

}  // namespace engine
