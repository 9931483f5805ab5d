// One logging facility for the whole program.
//
//   Log::Info("opened {}", path);   // fmt-style formatting
//
// Lines go to stderr (never stdout: the drive mode owns stdout) and, once a
// log file is opened with Log::OpenFile, to that file as well. Tests can
// capture lines with Log::SetSink.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <typename... Args>
  static void Debug(fmt::format_string<Args...> f, Args&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(a)...)); }
  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<Args>(a)...)); }
  template <typename... Args>
  static void Warn(fmt::format_string<Args...> f, Args&&... a) { Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(a)...)); }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<Args>(a)...)); }

  static void Write(LogLevel level, std::string_view message);

  // Lines below this level are dropped (default Info; DRESSUP_LOG=debug lowers it).
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();

  // Also append every line to this file (created if missing). Returns false
  // when the file cannot be opened; logging to stderr goes on regardless.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // Extra receiver of every line that passes the level filter (for tests).
  // Pass an empty function to remove it.
  static void SetSink(Sink sink);

  // Silence stderr output (tests that provoke many errors use this).
  static void SetStderrEnabled(bool enabled);
};

}  // namespace engine
