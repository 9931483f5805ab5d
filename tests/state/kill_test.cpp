// The preference store survives its process being killed at any moment:
// every write acknowledged before the kill is found afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "game/state/prefs_data.h"
#include "tests/support/temp_dir.h"

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the child's stdout
};

Child Spawn(const std::string& dir, int run) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    const std::string runText = std::to_string(run);
    ::execl(STATE_KILL_WRITER, STATE_KILL_WRITER, dir.c_str(), runText.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Collects the child's acknowledgements; acked() is the number of groups
// acknowledged so far.
class AckReader {
 public:
  explicit AckReader(int fd) : fd_(fd) {}
  // Takes whatever is in the pipe now, without waiting.
  void Pump() {
    char buf[4096];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    while (true) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) return;
      for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] == '\n') {
          acked_ = std::stoi(line_) + 1;
          line_.clear();
        } else {
          line_.push_back(buf[i]);
        }
      }
    }
  }
  int acked() const { return acked_; }

 private:
  int fd_;
  std::string line_;
  int acked_ = 0;
};

TEST(PrefsKill, AcknowledgedWritesSurviveSigkill) {
  test_support::TempDir dir{"state"};
  std::mt19937 rng(20261229);
  std::uniform_int_distribution<int> delayMs(5, 120);
  constexpr int kRuns = 10;
  std::vector<int> acked(kRuns, 0);
  for (int run = 0; run < kRuns; ++run) {
    Child child = Spawn(dir.path(), run);
    ASSERT_GT(child.pid, 0);
    AckReader reader(child.out);
    // Wait for the first acknowledgement so that the child is really writing.
    const auto start = std::chrono::steady_clock::now();
    while (reader.acked() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      reader.Pump();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_GT(reader.acked(), 0) << "the writer never acknowledged a write";
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;
    // Whatever reached the pipe before the kill was acknowledged.
    reader.Pump();
    ::close(child.out);
    acked[run] = reader.acked();
  }

  // Consistency, checked with a plain connection.
  const std::string path = dir / game::PrefsData::kFileName;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
  }

  std::vector<std::string> problems;
  engine::Log::SetStderrEnabled(false);
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level >= engine::LogLevel::Warn) problems.emplace_back(line);
  });
  game::PrefsData prefs;
  ASSERT_TRUE(prefs.Open(dir.path()));
  for (int run = 0; run < kRuns; ++run) {
    for (int i = 0; i < acked[run]; ++i) {
      const std::string suffix = std::to_string(run) + "_" + std::to_string(i);
      ASSERT_EQ(prefs.GetInt("i" + suffix, -1), i) << suffix;
      ASSERT_EQ(prefs.GetString("s" + suffix, "lost"), "value " + suffix + std::string(static_cast<size_t>(i % 50), '.'));
    }
  }
  // The list holds, run after run, every acknowledged number and at most the
  // one in flight when the kill came.
  const auto list = prefs.GetIntList("list");
  size_t at = 0;
  for (int run = 0; run < kRuns; ++run) {
    for (int i = 0; i < acked[run]; ++i, ++at) {
      ASSERT_LT(at, list.size());
      ASSERT_EQ(list[at], run * 1000000 + i) << "run " << run << " item " << i;
    }
    if (at < list.size() && list[at] == run * 1000000 + acked[run]) ++at;
  }
  EXPECT_EQ(at, list.size());
  const int last = kRuns - 1;
  const int counter = prefs.GetInt("counter", -1);
  EXPECT_TRUE(counter == last * 1000000 + acked[last] - 1 || counter == last * 1000000 + acked[last]) << counter;
  prefs.Close();
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
  }
  engine::Log::SetSink(nullptr);
  engine::Log::SetStderrEnabled(true);
  int total = 0;
  for (int a : acked) total += a;
  RecordProperty("acknowledged_groups", total);
  EXPECT_GT(total, kRuns);
}

}  // namespace
