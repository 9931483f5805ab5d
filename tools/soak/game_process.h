// The game program in its drive mode, as the soak runs it: commands and
// replies over pipes with a time limit, its log in a file read as it grows,
// its resident memory, and a hard kill.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <string>
#include <vector>

namespace soak {

class GameProcess {
 public:
  // Starts `program --headless --drive args...`; stderr goes to logPath
  // (appended), `env` entries ("NAME=value") are added to the environment.
  GameProcess(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
              const std::string& logPath);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Sends one command and waits up to timeoutSeconds (real time) for its
  // reply. A null json when the program ended, hung or answered garbage;
  // problem() then says which.
  nlohmann::json Send(const nlohmann::json& command, double timeoutSeconds = 120);
  // Sends without waiting for the reply (the reply is dropped later).
  bool SendOnly(const nlohmann::json& command);
  const std::string& problem() const { return problem_; }

  // SIGKILL, then reaps the process.
  void Kill();
  // Closes stdin and waits up to timeoutSeconds for the exit; returns the
  // exit status, -signal, or -1000 when it did not exit in time (then killed).
  int Wait(double timeoutSeconds = 60);
  bool running() const { return !reaped_; }
  pid_t pid() const { return pid_; }

  // Resident and peak resident size in KiB (-1 when unknown).
  long ResidentKiB() const;
  long PeakResidentKiB() const;
  // The resident pages that are the program's own allocations (heap, thread
  // stacks, the GL driver's buffers), not pages mapped from files (-1 when unknown).
  long AnonymousKiB() const;

  // Log text written since the last call.
  std::string NewLog();

 private:
  bool ReadLine(std::string& line, double timeoutSeconds);

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string logPath_;
  long logOffset_ = 0;
  std::string buffer_;
  std::string problem_;
  int pendingReplies_ = 0;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace soak
