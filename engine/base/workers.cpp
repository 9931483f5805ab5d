/*
 * Runs posted jobs by priority, on the pool's own threads or on a caller that helps out. Post
 * pushes onto a heap, Loop and RunQueued take from it through PopLocked, and running_ counts jobs
 * taken but not finished, which is what WaitIdle relies on. The mutex guards this state and is
 * released while a job runs, so jobs may post more jobs.
 */
#include "engine/base/workers.h"

#include <algorithm>

namespace engine {
namespace {

// Heap order: the top is the highest priority, oldest first.
struct Later {
  template <class J>
  bool operator()(const J& a, const J& b) const {
    // The standard heap keeps its largest element on top, so true means a runs after b. Jobs
    // posted with priorities 1, 5, 5 run second, third, first.
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order > b.order;
  }
};

}  // namespace

WorkerPool::WorkerPool(int threads) {
#if defined(DRESSUP_SINGLE_THREAD)
  (void)threads;  // no threads in this build: the owner runs the queue
#else
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
#endif
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Jobs still waiting are dropped unrun; those already running are finished, as join waits for
    // them.
    heap_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

int WorkerPool::DefaultThreads() {
#if defined(DRESSUP_SINGLE_THREAD)
  return 0;
#endif
  // May be 0 when unknown, which the clamp lifts to 1. Eight hardware threads give 2 workers,
  // sixteen give 3.
  const unsigned n = std::thread::hardware_concurrency();
  // Leave the main thread and the driver's own threads room.
  return static_cast<int>(std::clamp(n / 4, 1u, 3u));
}

void WorkerPool::Post(std::function<void()> job, int priority) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    heap_.push_back(Job{std::move(job), priority, nextOrder_++});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  wake_.notify_one();
}

// The caller must hold mutex_. Counting the job as running under the same lock leaves no moment
// where a taken job looks finished to WaitIdle.
bool WorkerPool::PopLocked(Job& out) {
  if (heap_.empty()) return false;
  std::pop_heap(heap_.begin(), heap_.end(), Later{});
  out = std::move(heap_.back());
  heap_.pop_back();
  ++running_;
  return true;
}

void WorkerPool::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || (!paused_ && !heap_.empty()); });
    if (stopping_) return;
    Job job;
    if (!PopLocked(job)) continue;
    lock.unlock();
    job.run();
    job.run = nullptr;  // whatever the job held goes before the pool counts it done
    lock.lock();
    --running_;
    idle_.notify_all();
  }
}

// Does not look at paused_, so the owner can still drain a paused pool.
int WorkerPool::RunQueued(int maxJobs) {
  int ran = 0;
  while (ran < maxJobs) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (!PopLocked(job)) break;
    }
    job.run();
    job.run = nullptr;
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    idle_.notify_all();
    ++ran;
  }
  return ran;
}

// Must not be called from inside a job, whose own count in running_ would keep it waiting forever.
void WorkerPool::WaitIdle(bool help) {
  help = help || threads_.empty();  // nobody else would run the queue
  std::unique_lock lock(mutex_);
  while (true) {
    if (help && !heap_.empty()) {
      lock.unlock();
      RunQueued();
      lock.lock();
      continue;
    }
    if (heap_.empty() && running_ == 0) return;
    idle_.wait(lock);
  }
}

// Pausing holds back jobs not yet started; running ones carry on.
void WorkerPool::SetPaused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    paused_ = paused;
  }
  wake_.notify_all();
}

size_t WorkerPool::queued() const {
  std::lock_guard lock(mutex_);
  return heap_.size();
}

}  // namespace engine
