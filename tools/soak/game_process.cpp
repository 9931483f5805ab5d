/*
 * Runs the game program as a child process and trades JSON lines with it over two pipes, one line
 * per command and one per reply. SendOnly counts the replies still owed; Send reads until that
 * count is zero and parses the last line, so answers to earlier unwaited commands are dropped.
 * Kill and Wait both reap the child and set reaped_, after which its pid is no longer signalled or
 * looked up. The child's stderr goes to a log file, which NewLog reads from a moving offset.
 */
#include "tools/soak/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Finds the line that starts with, say, "VmRSS:" and reads its number; atol skips the blanks and
// stops before the unit. Gives -1 when the file cannot be opened or has no such line.
long StatusKiB(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& logPath)
    : logPath_(logPath) {
  int in[2], out[2];
  // Close-on-exec keeps these descriptors out of the program, while the dup2 copies on 0, 1 and 2
  // stay open. If it inherited the write end of its own stdin, closing toChild_ in Wait would not
  // give it an end of input.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (logFd < 0) throw std::runtime_error("cannot open the log file " + logPath);
  {
    std::ifstream existing(logPath, std::ios::ate);
    // The log is appended to, so reading starts at its present end; otherwise NewLog would return
    // the text of earlier processes again.
    logOffset_ = existing ? static_cast<long>(existing.tellg()) : 0;
  }
  std::vector<std::string> all = {program, "--headless", "--drive"};
  all.insert(all.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(logFd, 2);
    for (const auto& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  // With the parent's copy closed, read returns 0 once the program ends, and ReadLine need not
  // wait out its timeout.
  close(out[1]);
  close(logFd);
  toChild_ = in[1];
  fromChild_ = out[0];
  // A write to an ended program then returns an error that SendOnly can report, instead of ending
  // the soak itself.
  signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
  if (!reaped_) Kill();
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
}

bool GameProcess::SendOnly(const nlohmann::json& command) {
  if (toChild_ < 0) return false;
  const std::string line = command.dump() + "\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(toChild_, line.data() + done, line.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  ++pendingReplies_;
  return true;
}

bool GameProcess::ReadLine(std::string& line, double timeoutSeconds) {
  const auto start = Clock::now();
  for (;;) {
    const size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    const double left = timeoutSeconds - SecondsSince(start);
    if (left <= 0) {
      problem_ = "no reply within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s (hung?)";
      return false;
    }
    pollfd p{fromChild_, POLLIN, 0};
    // The extra millisecond rounds up: with 0.0004 s left the cast gives 0, and poll would return
    // at once and spin.
    const int ready = poll(&p, 1, static_cast<int>(left * 1000) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) {
      problem_ = "the program ended without answering";
      return false;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::json GameProcess::Send(const nlohmann::json& command, double timeoutSeconds) {
  problem_.clear();
  if (!SendOnly(command)) {
    problem_ = "the program no longer reads commands";
    return nullptr;
  }
  std::string line;
  // After one SendOnly two replies are owed here: the first line is overwritten, the second
  // answers this command. The time limit applies to each line, not to the whole loop.
  while (pendingReplies_ > 0) {
    if (!ReadLine(line, timeoutSeconds)) return nullptr;
    --pendingReplies_;
  }
  try {
    return nlohmann::json::parse(line);
  } catch (const nlohmann::json::exception&) {
    problem_ = "a reply that is not JSON: " + line.substr(0, 200);
    return nullptr;
  }
}

void GameProcess::Kill() {
  if (reaped_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int st = 0;
  waitpid(pid_, &st, 0);
  reaped_ = true;
  status_ = -SIGKILL;
}

int GameProcess::Wait(double timeoutSeconds) {
  if (reaped_) return status_;
  if (toChild_ >= 0) {
    close(toChild_);
    toChild_ = -1;
  }
  const auto start = Clock::now();
  for (;;) {
    int st = 0;
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      reaped_ = true;
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
      return status_;
    }
    if (SecondsSince(start) > timeoutSeconds) {
      Kill();
      // Replaces the -SIGKILL that Kill has just stored, so a timeout can be told from a requested
      // kill.
      status_ = -1000;
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

long GameProcess::ResidentKiB() const { return reaped_ ? -1 : StatusKiB(pid_, "VmRSS"); }
long GameProcess::PeakResidentKiB() const { return reaped_ ? -1 : StatusKiB(pid_, "VmHWM"); }
long GameProcess::AnonymousKiB() const { return reaped_ ? -1 : StatusKiB(pid_, "RssAnon"); }

std::string GameProcess::NewLog() {
  std::ifstream in(logPath_, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  // The end is fixed before reading, so text appended meanwhile is left for the next call.
  const long end = static_cast<long>(in.tellg());
  if (end <= logOffset_) return {};
  in.seekg(logOffset_);
  std::string text(static_cast<size_t>(end - logOffset_), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  logOffset_ = end;
  return text;
}

}  // namespace soak
