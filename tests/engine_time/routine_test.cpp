/*
 * Checks coroutine routines attached to host objects: when waits resume, how sub-routines run
 * inline, and how stopping, destruction and exceptions end a routine. Starting a routine runs it
 * straight away to its first wait; after that, stepping frames resumes it. The coroutines report
 * through pointers to locals of the test, which therefore have to outlive them. Scope guards make
 * the teardown visible, since they run even when the lines after a wait are not reached.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/calls.h"
#include "engine/core/tween.h"
#include "time_fixture.h"

namespace engine::testing {
namespace {

using RoutineTest = TimeTest;

// Lets the case table name a wait as data; WaitOnce turns it into the matching co_await.
enum class W { NextFrame, Seconds, Realtime, EndOfFrame };

struct WaitCase {
  const char* name;
  W wait;
  double seconds;
  float timeScale;
  int64_t resumesAfter;  // frames after the one the routine started in
};

// Writes the frame number only after the wait, so the caller's initial -1 means "still waiting".
Routine WaitOnce(W w, double seconds, int64_t* resumedOn) {
  switch (w) {
    case W::NextFrame: co_await NextFrame(); break;
    case W::Seconds: co_await WaitSeconds(seconds); break;
    case W::Realtime: co_await WaitSecondsRealtime(seconds); break;
    case W::EndOfFrame: co_await EndOfFrame(); break;
  }
  *resumedOn = Time::frameCount();
}

TEST_F(RoutineTest, WaitsCountedInFramesAt60Fps) {
  // At half speed a frame adds 1/120 s of game time, so 1 s takes 120 frames. Real-time waits
  // ignore the scale and take 60 frames even with time stopped.
  const WaitCase cases[] = {
      {"next frame", W::NextFrame, 0, 1, 1},
      {"0 s", W::Seconds, 0, 1, 1},
      {"one frame of seconds", W::Seconds, 1.0 / 60, 1, 1},
      {"0.1 s", W::Seconds, 0.1, 1, 6},
      {"0.5 s", W::Seconds, 0.5, 1, 30},
      {"1 s", W::Seconds, 1.0, 1, 60},
      {"4.5 s", W::Seconds, 4.5, 1, 270},
      {"1 s at half speed", W::Seconds, 1.0, 0.5f, 120},
      {"1 s real time at half speed", W::Realtime, 1.0, 0.5f, 60},
      {"1 s real time, time stopped", W::Realtime, 1.0, 0.0f, 60},
  };
  for (const auto& c : cases) {
    Frame::ResetTiming();
    Frames(7);  // start mid-run, not at 0
    Time::SetTimeScale(c.timeScale);
    GameObject* host = scene.Create("Host");
    int64_t resumedOn = -1;
    const int64_t startFrame = Time::frameCount();
    StartRoutineDetached(*host, WaitOnce(c.wait, c.seconds, &resumedOn));
    // Stops one frame short of the expected one, so that a wait ending early is told apart from
    // one ending on time. For 1 s that is 59 silent frames, then the 60th.
    Frames(static_cast<int>(c.resumesAfter) - 1);
    EXPECT_EQ(resumedOn, -1) << c.name << ": resumed early";
    Frames(1);
    EXPECT_EQ(resumedOn, startFrame + c.resumesAfter) << c.name;
    Destroy(host);
  }
}

// The frame order seen from routines: calls run before routines, routines
// before tweens, end-of-frame routines after the tweens of the same frame.
TEST_F(RoutineTest, EndOfFrameRoutineSeesThisFramesTweenValuesAndCallsComeFirst) {
  GameObject* obj = scene.Create("Obj");
  RectTransform& rt = obj->rect();
  (void)TweenAnchoredPositionX(rt, 60, 1).SetEase(Ease::Linear);  // x = frame number after frame 0

  struct Seen {
    int64_t frame;
    float x;
  };
  std::vector<Seen> seen;
  bool flag = false;
  // State goes in as pointer parameters, which the coroutine frame copies; captures would live in
  // the lambda object and dangle if it went away before the routine.
  auto routine = [](bool* flagp, RectTransform* r, std::vector<Seen>* out) -> Routine {
    co_await WaitUntil([flagp] { return *flagp; });
    out->push_back({Time::frameCount(), r->anchoredPosition().x});  // before this frame's tweens
    co_await EndOfFrame();
    out->push_back({Time::frameCount(), r->anchoredPosition().x});  // after them
  };
  StartRoutineDetached(*obj, routine(&flag, &rt, &seen));
  Invoke(*obj, "set", [&] { flag = true; }, 10.0f / 60);  // frame 10, before the routines step
  Frames(12);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].frame, 10);
  // The tween moves x by 1 per frame. On frame 10 the routines step first, so x is still the 9
  // left by frame 9; after the tweens it is 10.
  EXPECT_FLOAT_EQ(seen[0].x, 9);
  EXPECT_EQ(seen[1].frame, 10);
  EXPECT_FLOAT_EQ(seen[1].x, 10);
}

// The tag is taken by value so that the coroutine frame owns it across waits. There is a wait
// after the last entry too, so n entries take n frames to finish.
Routine Steps(std::vector<std::string>* log, std::string tag, int n) {
  for (int i = 0; i < n; ++i) {
    log->push_back(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
  }
}

Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer start@" + std::to_string(Time::frameCount()));
  co_await Steps(log, "inner", 2);  // inline, same host
  log->push_back("outer end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndInlineSubRoutinesShareTheWaits) {
  GameObject* host = scene.Create("Host");
  std::vector<std::string> log;
  RoutineHandle h = StartRoutine(*host, Outer(&log));
  // No frame has run yet: both entries were written inside StartRoutine, which went through the
  // outer routine into the inner one up to its first wait.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start@0", "inner0@0"}));
  EXPECT_TRUE(h.IsRunning());
  Frames(3);
  // The inner routine ends on frame 2 after its second wait, and the outer one goes on in that
  // same frame, so returning from a sub-routine costs no extra frame.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start@0", "inner0@0", "inner1@1", "outer end@2"}));
  EXPECT_FALSE(h.IsRunning());
}

Routine Worker(int frames, int64_t* endedOn) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  *endedOn = Time::frameCount();
}

// Takes a pointer to the handle because the waiter can be started before the worker exists. The
// skipped frame delays reading the handle until the caller has assigned it.
Routine Waiter(RoutineHandle* other, int64_t* resumedOn, bool skipFrame) {
  if (skipFrame) co_await NextFrame();
  co_await WaitFor(*other);
  *resumedOn = Time::frameCount();
}

TEST_F(RoutineTest, WaitForAnotherRoutineResumesInTheSameStepItEnds) {
  GameObject* host = scene.Create("Host");
  int64_t workerEnded = -1, waiterResumed = -1, lateWaiterResumed = -1;
  RoutineHandle worker;
  // The waiter is started first, so the routines step reaches it before the worker.
  StartRoutineDetached(*host, Waiter(&worker, &waiterResumed, true));
  worker = StartRoutine(*host, Worker(5, &workerEnded));
  Frames(5);
  EXPECT_EQ(workerEnded, 5);
  // The waiter was stepped before the worker on frame 5, when the worker was still running. It
  // must be resumed again once the worker ends, or it would report frame 6.
  EXPECT_EQ(waiterResumed, 5);
  // Waiting for a routine that has ended does not suspend at all.
  StartRoutineDetached(*host, Waiter(&worker, &lateWaiterResumed, false));
  // No frame is stepped between the start and this check, so the waiter ran to its end inside the
  // start.
  EXPECT_EQ(lateWaiterResumed, 5);
}

TEST_F(RoutineTest, StoppedRoutineRunsItsScopeGuardsAndNeverItsLastLine) {
  GameObject* host = scene.Create("Host");
  std::vector<std::string> log;
  auto body = [](std::vector<std::string>* out) -> Routine {
    auto guard = OnScopeExit([out] { out->push_back("cleanup"); });
    co_await WaitSeconds(10);
    out->push_back("last line");
  };
  RoutineHandle h = StartRoutine(*host, body(&log));
  Frames(3);
  h.Stop();
  EXPECT_EQ(log, (std::vector<std::string>{"cleanup"}));  // at once, inside Stop
  EXPECT_FALSE(h.IsRunning());
  // 700 frames are more than the 600 that the 10 s wait needs, so a routine still scheduled would
  // have reached its last line.
  Frames(700);
  EXPECT_EQ(log, (std::vector<std::string>{"cleanup"}));
  EXPECT_EQ(routines::Count(), 0u);
}

Routine GuardedInner(std::vector<std::string>* out) {
  auto guard = OnScopeExit([out] { out->push_back("inner cleanup"); });
  co_await WaitSeconds(5);
  out->push_back("inner end");
}

Routine GuardedOuter(std::vector<std::string>* out) {
  auto guard = OnScopeExit([out] { out->push_back("outer cleanup"); });
  co_await GuardedInner(out);
  out->push_back("outer end");
}

// The outer routine is suspended on the inner one, which holds the actual wait. Stopping the
// host's routines has to tear down the whole chain, inner frame first, as nested scopes unwind.
TEST_F(RoutineTest, KillingARoutineInsideASubRoutineUnwindsInnermostFirst) {
  GameObject* host = scene.Create("Host");
  std::vector<std::string> log;
  RoutineHandle h = StartRoutine(*host, GuardedOuter(&log));
  Frames(10);
  StopAllRoutines(*host);
  EXPECT_EQ(log, (std::vector<std::string>{"inner cleanup", "outer cleanup"}));
  EXPECT_FALSE(h.IsRunning());
}

// Ends without suspending, so awaiting it enters and leaves a sub-routine within a single step.
Routine Immediate(int* count) {
  ++*count;
  co_return;
}

// The large amount added at the end marks completion: a total of n alone would mean that the loop
// ran but the routine did not finish.
Routine ManyInOrder(int n, int* count, bool waitAtEnd) {
  for (int i = 0; i < n; ++i) co_await Immediate(count);
  if (waitAtEnd) co_await NextFrame();
  *count += 1000000;
}

// Counts on the way back out, so the count stays 0 while the innermost level waits. A depth of
// 100000 gives 100001 levels, because depth 0 counts as well.
Routine Nested(int depth, int* count) {
  if (depth > 0) co_await Nested(depth - 1, count);
  else co_await NextFrame();
  ++*count;
}

// Entering and leaving inline sub-routines must not grow the C stack: a
// routine that runs a hundred thousand of them in a row, or nests that deep,
// would overflow it if each hand-over were a nested call (no tail calls in
// debug builds or in wasm without the tail-call feature).
TEST_F(RoutineTest, LongChainsOfInlineSubRoutinesKeepTheStackFlat) {
  constexpr int kMany = 100000;
  GameObject* host = scene.Create("Host");
  int inRow = 0;
  RoutineHandle a = StartRoutine(*host, ManyInOrder(kMany, &inRow, false));
  // Checked without stepping a frame: with no wait at the end, the whole run takes place inside
  // StartRoutine.
  EXPECT_EQ(inRow, kMany + 1000000);
  EXPECT_FALSE(a.IsRunning());

  int nested = 0;
  RoutineHandle b = StartRoutine(*host, Nested(kMany, &nested));
  EXPECT_EQ(nested, 0);  // waiting at the innermost level
  // One frame resumes the innermost level, and the return through all the outer levels happens in
  // that same frame.
  Frames(1);
  EXPECT_EQ(nested, kMany + 1);
  EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineTest, DestroyedHostsRoutinesAreNeverResumed) {
  GameObject* panel = scene.Create("LoadingPanel");
  Component* comp = &panel->rect();
  std::vector<std::string> log;
  auto ticker = [](std::vector<std::string>* out, std::string tag) -> Routine {
    auto guard = OnScopeExit([out, tag] { out->push_back(tag + " cleanup"); });
    for (;;) {
      out->push_back(tag);
      co_await NextFrame();
    }
  };
  StartRoutineDetached(*panel, ticker(&log, "obj"));
  StartRoutineDetached(*comp, ticker(&log, "comp"));
  Frames(1);
  // Each ticker logged once when started and once on frame 1.
  ASSERT_EQ(log.size(), 4u);
  Destroy(panel);
  // The count drops to 0 at once, before another frame is stepped.
  EXPECT_EQ(RoutineCount(panel), 0u);
  // Starting on a destroyed (not yet freed) host starts nothing.
  bool ran = false;
  auto once = [](bool* r) -> Routine {
    *r = true;
    co_return;
  };
  // The host is marked destroyed but its memory is still there, so it may be passed here; that
  // holds only until the next frame frees it.
  RoutineHandle h = StartRoutine(*panel, once(&ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h.IsRunning());
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"obj", "comp", "obj", "comp", "obj cleanup", "comp cleanup"}));
}

TEST_F(RoutineTest, StopAllRoutinesOfAHostLeavesOthersRunning) {
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  int64_t endA = -1, endB = -1, endA2 = -1;
  StartRoutineDetached(*a, Worker(10, &endA));
  StartRoutineDetached(*a, Worker(20, &endA2));
  StartRoutineDetached(*b, Worker(10, &endB));
  EXPECT_EQ(RoutineCount(a), 2u);
  Frames(2);
  StopAllRoutines(*a);
  EXPECT_EQ(RoutineCount(a), 0u);
  EXPECT_EQ(RoutineCount(b), 1u);
  // Runs past frame 20, where the longer of a's two stopped workers would have ended.
  Frames(30);
  EXPECT_EQ(endA, -1);
  EXPECT_EQ(endA2, -1);
  EXPECT_EQ(endB, 10);
}

// Throws after a wait, so the exception comes out of a frame step and not out of StartRoutine.
Routine Thrower(int* before) {
  ++*before;
  co_await NextFrame();
  ++*before;
  throw std::runtime_error("sprite missing");
}

Routine Catcher(bool* caught) {
  try {
    // Lives in this coroutine's frame, which outlasts the sub-routine that writes to it.
    int dummy = 0;
    co_await Thrower(&dummy);
  } catch (const std::runtime_error& e) {
    *caught = std::string(e.what()) == "sprite missing";
  }
}

TEST_F(RoutineTest, ExceptionIsLoggedWithTheHostsNameAndEndsThatRoutineOnly) {
  CaptureLog();
  GameObject* launcher = scene.Create("GameLanuch");
  int steps = 0;
  int64_t otherEnded = -1;
  bool caught = false;
  RoutineHandle bad = StartRoutine(*launcher, Thrower(&steps));
  StartRoutineDetached(*launcher, Worker(3, &otherEnded));
  StartRoutineDetached(*launcher, Catcher(&caught));
  Frames(4);
  // Both increments ran, so the routine was resumed once and failed at the throw.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_EQ(otherEnded, 3);
  EXPECT_TRUE(caught);  // an inline sub-routine's exception reaches its caller
  EXPECT_TRUE(LogHas("GameLanuch")) << ::testing::PrintToString(logLines);
  EXPECT_TRUE(LogHas("sprite missing"));
  EXPECT_EQ(logLines.size(), 1u);  // the caught one is not logged
}

TEST_F(RoutineTest, SelfStopEndsAtTheNextWaitAndCooperativeStopIsObserved) {
  GameObject* host = scene.Create("Host");
  std::vector<std::string> log;
  RoutineHandle self;
  auto selfStopper = [](RoutineHandle* me, std::vector<std::string>* out) -> Routine {
    auto guard = OnScopeExit([out] { out->push_back("guard"); });
    // The handle behind me is assigned when StartRoutine returns, so this wait is needed before
    // Stop can use it.
    co_await NextFrame();
    me->Stop();
    out->push_back("after stop");  // still runs: it is executing
    co_await NextFrame();
    out->push_back("never");
  };
  self = StartRoutine(*host, selfStopper(&self, &log));
  Frames(3);
  // Stop does not cut off the code that is executing. The routine goes on to its next wait and is
  // torn down there, which runs the guard after the "after stop" line.
  EXPECT_EQ(log, (std::vector<std::string>{"after stop", "guard"}));

  int loops = 0;
  auto polite = [](int* n) -> Routine {
    for (;;) {
      // Asking for the stop flag costs no frame: the start and four frames give five loops.
      if (co_await StopRequested()) co_return;
      ++*n;
      co_await NextFrame();
    }
  };
  RoutineHandle p = StartRoutine(*host, polite(&loops));
  Frames(4);
  p.RequestStop();
  // RequestStop only leaves a request; the routine counts as running until it is resumed, sees the
  // flag and returns.
  EXPECT_TRUE(p.IsRunning());
  Frames(1);
  EXPECT_FALSE(p.IsRunning());
  // Frame 5 sees the request before the increment, so the count stays at 5.
  EXPECT_EQ(loops, 5);
}

TEST_F(RoutineTest, BadWaitEndsTheRoutineWithALogLine) {
  CaptureLog();
  GameObject* host = scene.Create("Host");
  bool after = false;
  auto bad = [](bool* a) -> Routine {
    // A negative wait is refused during the first run, so the routine has already ended when
    // StartRoutine returns, and the error goes to the log instead of to the caller.
    co_await WaitSeconds(-1);
    *a = true;
  };
  RoutineHandle h = StartRoutine(*host, bad(&after));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(after);
  EXPECT_TRUE(LogHas("WaitSeconds"));
}

}  // namespace
}  // namespace engine::testing
