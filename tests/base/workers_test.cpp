// The worker pool: priorities first, posting order within one, and a pause
// that holds the threads but not the owner.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/workers.h"

namespace {

TEST(WorkerPool, RunsHigherPrioritiesFirstAndPostingOrderWithinOne) {
  engine::WorkerPool pool(0);  // nothing runs until asked: the order is observable
  std::vector<int> ran;
  const std::vector<std::pair<int, int>> posts = {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {5, 1}, {6, 2}};
  for (auto [id, priority] : posts) pool.Post([&ran, id = id] { ran.push_back(id); }, priority);
  EXPECT_EQ(pool.queued(), posts.size());
  EXPECT_EQ(pool.RunQueued(2), 2);
  EXPECT_EQ(ran, (std::vector<int>{4, 6}));
  pool.Post([&ran] { ran.push_back(7); }, 2);  // arrives later, still ahead of lower priorities
  pool.WaitIdle();
  EXPECT_EQ(ran, (std::vector<int>{4, 6, 7, 2, 5, 1, 3}));
  EXPECT_EQ(pool.queued(), 0u);
}

TEST(WorkerPool, PausedThreadsWaitWhileTheOwnerCanStillRunTheQueue) {
  engine::WorkerPool pool(2);
  pool.SetPaused(true);
  std::atomic<int> done{0};
  for (int i = 0; i < 8; ++i) pool.Post([&] { ++done; });
  // Nothing is taken by the held threads (no sleep can prove a negative; the
  // queue length can).
  EXPECT_EQ(pool.queued(), 8u);
  EXPECT_EQ(pool.RunQueued(3), 3);
  EXPECT_EQ(done.load(), 3);
  pool.SetPaused(false);
  pool.WaitIdle(/*help=*/false);
  EXPECT_EQ(done.load(), 8);
}

TEST(WorkerPool, DestroyingDropsJobsNotBegun) {
  std::atomic<int> done{0};
  {
    engine::WorkerPool pool(1);
    pool.SetPaused(true);
    for (int i = 0; i < 4; ++i) pool.Post([&] { ++done; });
  }
  EXPECT_EQ(done.load(), 0);
}

}  // namespace
