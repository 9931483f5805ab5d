/*
 * Forks the program with pipes on its stdin and stdout and exchanges one JSON document per line
 * with it. Send writes a command and blocks until a whole line has come back, keeping surplus
 * bytes for the next call. Wait ends the conversation by closing the pipe, and the destructor
 * kills a child nobody waited for.
 */
#include "tests/support/drive_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

DriveProcess::DriveProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  char tmpl[] = "/tmp/drive-log-XXXXXX";
  const int logFd = mkstemp(tmpl);
  if (logFd < 0) throw std::runtime_error("mkstemp failed");
  logPath_ = tmpl;
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(logFd, 2);
    close(in[1]);
    close(out[0]);
    // The GL driver is unloaded before the leak check runs, so its one-time
    // allocations cannot be told apart from ours in the child; the game's own
    // code is leak-checked by the unit tests.
    std::string asan = "detect_leaks=0";
    // Later options win in this list, so the appended entry overrides a caller's own leak setting.
    if (const char* a = std::getenv("ASAN_OPTIONS")) asan = std::string(a) + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    // putenv keeps the pointer itself, so each entry needs a copy that lasts until the exec.
    for (const auto& e : env) putenv(strdup(e.c_str()));
    std::vector<std::string> all = {program, "--headless", "--drive"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream flushing inherited
    // from the parent.
    _exit(127);
  }
  // The parent must drop its copy of the child's write end, or read would never report end of file
  // after the child exits.
  close(in[0]);
  close(out[1]);
  close(logFd);
  toChild_ = in[1];
  fromChild_ = out[0];
  // Writing to an ended child then fails in Send instead of killing the test process; the setting
  // is process-wide.
  signal(SIGPIPE, SIG_IGN);
}

DriveProcess::~DriveProcess() {
  if (!waited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  unlink(logPath_.c_str());
}

nlohmann::json DriveProcess::Send(const nlohmann::json& command) {
  const std::string line = command.dump() + "\n";
  if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
  for (;;) {
    // One read may bring half a line or several, so the buffer is searched before reading more.
    const size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string reply = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return nlohmann::json::parse(reply);
    }
    char chunk[4096];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return nullptr;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

int DriveProcess::Wait() {
  if (waited_) return status_;
  // Closing stdin comes before waitpid, as a child still reading commands would otherwise never
  // see their end.
  if (toChild_ >= 0) {
    close(toChild_);
    toChild_ = -1;
  }
  int st = 0;
  waitpid(pid_, &st, 0);
  waited_ = true;
  // An exit with code 3 gives 3, while a death by SIGKILL gives -9.
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
  return status_;
}

std::string DriveProcess::log() const {
  std::ifstream in(logPath_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
