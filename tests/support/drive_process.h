// Runs the game program in its drive mode and talks to it line by line.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class DriveProcess {
 public:
  // Starts `program --headless --drive` plus `args`, with extra environment
  // entries ("NAME=value"). Stderr goes to a file readable through log().
  DriveProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env = {});
  ~DriveProcess();
  DriveProcess(const DriveProcess&) = delete;
  DriveProcess& operator=(const DriveProcess&) = delete;

  // Sends one command and returns its reply; a null json when the program
  // ended without answering.
  nlohmann::json Send(const nlohmann::json& command);
  // Closes stdin and waits; returns the exit status (or -signal).
  int Wait();
  std::string log() const;

 private:
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string logPath_;
  std::string buffer_;
  int status_ = 0;
  bool waited_ = false;
};
