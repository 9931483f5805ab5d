// A few threads that run jobs off the main thread (decoding pictures,
// encoding screenshots).
//
//   WorkerPool pool(2);
//   pool.Post([bytes] { Decode(*bytes); }, /*priority=*/1);
//
// Jobs run highest priority first, in posting order within a priority. A
// job must not touch scene objects or the renderer: it works on data it owns
// and hands results back through a queue the main thread reads.
//
// With 0 threads (a build without threads, DRESSUP_SINGLE_THREAD, gets 0
// whatever it asks for; or a test that wants every step in its hands)
// nothing runs until the owner calls RunQueued or WaitIdle on its thread.
// The destructor drops jobs that have not started and waits for running ones.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Post(std::function<void()> job, int priority = 0);
  // Runs queued jobs on the calling thread, at most `maxJobs` of them (the
  // threads keep taking jobs too). Returns how many ran here.
  int RunQueued(int maxJobs = 1 << 30);
  // Waits until no job is queued or running; with `help`, runs queued jobs
  // on the calling thread meanwhile (then jobs may finish out of order).
  void WaitIdle(bool help = true);
  // Holds the threads before their next job (tests: a decode that has not
  // finished yet). Queued jobs wait; RunQueued still runs them.
  void SetPaused(bool paused);

  int threads() const { return static_cast<int>(threads_.size()); }
  size_t queued() const;

  // Threads for pictures on this machine: a share of the cores, at least one.
  static int DefaultThreads();

 private:
  struct Job {
    std::function<void()> run;
    int priority;
    uint64_t order;
  };
  bool PopLocked(Job& out);
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job was posted, or stopping
  std::condition_variable idle_;  // a job finished
  std::vector<Job> heap_;
  uint64_t nextOrder_ = 0;
  int running_ = 0;
  bool stopping_ = false;
  bool paused_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
