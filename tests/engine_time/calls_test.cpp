/*
 * Checks when named calls on a host object run, in what order, and what ends them. The tests queue
 * calls, step frames (usually of 1/60 s) and let the callbacks write frame numbers, counts or
 * labels into locals captured by reference, which are compared once the stepping is done. Due
 * times are in game time, so a call runs on the first frame whose time reaches them. Several tests
 * end by checking that no finished, cancelled or refused call stays queued.
 */
#include "engine/core/calls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "time_fixture.h"

namespace engine::testing {
namespace {

using CallsTest = TimeTest;

// The frame on which a call started before frame 1 (game time 0) runs.
TEST_F(CallsTest, DelayedCallRunsOnTheFirstFrameThatReachesItsDueTime) {
  struct Case {
    float delay;
    int64_t frame;
  };
  // With 1/60 s frames, 0.02 s lies between frame 1 (0.0167 s) and frame 2 (0.0333 s), so it runs
  // on frame 2.
  const Case cases[] = {{0.0f, 1}, {1.0f / 60, 1}, {0.02f, 2}, {0.1f, 6}, {1.0f, 60}, {6.0f, 360}};
  GameObject* host = scene.Create("Host");
  std::vector<int64_t> ranOn(std::size(cases), -1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Invoke(*host, "c" + std::to_string(i), [&ranOn, i] {
      // The slot still holds -1 on the first run, so a second run of the same one-shot call fails
      // here.
      EXPECT_EQ(ranOn[i], -1) << "ran twice";
      ranOn[i] = Time::frameCount();
    }, cases[i].delay);
  }
  Frames(400);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ranOn[i], cases[i].frame) << "delay " << cases[i].delay;
  }
  EXPECT_EQ(calls::PendingCount(), 0u);
}

TEST_F(CallsTest, RepeatingCallTicksOncePerElapsedSecondWithoutDrift) {
  GameObject* panel = scene.Create("TurnPanel");
  std::vector<int64_t> ticks;
  InvokeRepeating(*panel, "SubTime", [&] { ticks.push_back(Time::frameCount()); }, 0, 1.0f);
  Frames(60 * 600);  // ten minutes at 60 fps
  // Due at 0, 1, ..., 600 s: the first on frame 1, then on frames 60, 120, ...
  ASSERT_EQ(ticks.size(), 601u);
  EXPECT_EQ(ticks[0], 1);
  // Exact frame numbers would show an error that builds up: the tick due at 600 s must still land
  // on frame 36000.
  for (std::size_t k = 1; k < ticks.size(); ++k) ASSERT_EQ(ticks[k], 60 * static_cast<int64_t>(k)) << k;
}

TEST_F(CallsTest, FrameSpanningSeveralPeriodsRunsTheCallOncePerPeriodInDueOrder) {
  // The default limit cuts a long frame to 1/3 s, so without this the 2.5 s step would not reach
  // even the first due time.
  Time::SetMaximumDeltaTime(10);
  GameObject* host = scene.Create("Host");
  std::vector<std::string> order;
  InvokeRepeating(*host, "tick", [&] { order.push_back("tick@" + std::to_string(Time::frameCount())); }, 1, 1);
  Invoke(*host, "once", [&] { order.push_back("once@" + std::to_string(Time::frameCount())); }, 1.5f);
  Frame::Step(2.5);  // due: tick 1.0, once 1.5, tick 2.0
  Frame::Step(0.5);  // due: tick 3.0
  // Calls are merged by due time, not grouped by name: the one-shot due at 1.5 s falls between two
  // ticks of the same frame.
  EXPECT_EQ(order, (std::vector<std::string>{"tick@1", "once@1", "tick@1", "tick@2"}));
}

TEST_F(CallsTest, CancelOneNameCancelsEveryPendingCopyAndNothingElse) {
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  std::vector<std::string> ran;
  Invoke(*a, "Delet", [&] { ran.push_back("a.Delet1"); }, 1);
  // Reusing a name adds a second pending call rather than replacing the first, so the cancel below
  // has two to remove.
  Invoke(*a, "Delet", [&] { ran.push_back("a.Delet2"); }, 2);
  Invoke(*a, "Other", [&] { ran.push_back("a.Other"); }, 1);
  Invoke(*b, "Delet", [&] { ran.push_back("b.Delet"); }, 1);
  EXPECT_TRUE(IsInvoking(*a, "Delet"));
  CancelInvoke(*a, "Delet");
  EXPECT_FALSE(IsInvoking(*a, "Delet"));
  EXPECT_TRUE(IsInvoking(*a, "Other"));
  EXPECT_TRUE(IsInvoking(*b, "Delet"));
  // Three seconds go past the latest due time of 2 s, so a copy that survived the cancel would
  // show up in the list.
  Frames(180);
  EXPECT_EQ(ran, (std::vector<std::string>{"a.Other", "b.Delet"}));
  EXPECT_FALSE(IsInvoking(*a));
}

TEST_F(CallsTest, CancelAllOfAHostLeavesOtherHostsAlone) {
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  int ranA = 0, ranB = 0;
  InvokeRepeating(*a, "x", [&] { ++ranA; }, 0, 0.5f);
  Invoke(*a, "y", [&] { ++ranA; }, 0.5f);
  InvokeRepeating(*b, "x", [&] { ++ranB; }, 0, 0.5f);
  Frames(1);
  CancelInvoke(*a);
  Frames(60);
  EXPECT_EQ(ranA, 1);
  // 61 frames have passed, a little over 1 s, so the repeats due at 0, 0.5 and 1.0 s have run.
  EXPECT_EQ(ranB, 3);  // 0, 0.5, 1.0
  EXPECT_FALSE(IsInvoking(*a));
  EXPECT_TRUE(IsInvoking(*b, "x"));
}

TEST_F(CallsTest, DestroyedHostsCallsNeverRun) {
  GameObject* panel = scene.Create("Panel");
  GameObject* child = scene.Create("Child", panel);
  Component* rect = &child->rect();
  int ran = 0;
  Invoke(*panel, "later", [&] { ++ran; }, 0.5f);
  InvokeRepeating(*child, "tick", [&] { ++ran; }, 0, 0.1f);
  // A component can be a host too, and its calls must end when the object that owns it is
  // destroyed.
  Invoke(*rect, "onComponent", [&] { ++ran; }, 0.5f);
  Frames(1);
  EXPECT_EQ(ran, 1);  // the first tick
  Destroy(panel);     // the child and its components go with it
  // These checks still dereference the destroyed objects, so they must come before the next frame,
  // which frees them.
  EXPECT_FALSE(IsInvoking(*panel));
  EXPECT_FALSE(IsInvoking(*child));
  Frames(120);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(calls::PendingCount(), 0u);
}

TEST_F(CallsTest, HostDestroyedByAnEarlierCallOfTheSameFrameStopsItsLaterCalls) {
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  int ranB = 0;
  Invoke(*a, "kill", [&] { Destroy(b); }, 0.1f);
  // Both calls fall due on frame 6, and the one that destroys b was started first. This one is
  // already due when its host goes, so the host must be checked again just before it runs.
  Invoke(*b, "late", [&] { ++ranB; }, 0.1f);
  Frames(10);
  EXPECT_EQ(ranB, 0);
}

TEST_F(CallsTest, RepeatingCallCanCancelItselfAndCallsStartedInsideACallWaitForTheNextFrame) {
  GameObject* host = scene.Create("Host");
  int runs = 0;
  InvokeRepeating(*host, "tick", [&] {
    // Cancels the call that is executing at that moment; without the cancel, 60 frames would give
    // far more than three runs.
    if (++runs == 3) CancelInvoke(*host, "tick");
  }, 0, 0.1f);
  std::vector<int64_t> chain;
  std::function<void()> again = [&] {
    chain.push_back(Time::frameCount());
    // With a delay of 0 the new call is due at once. If it ran in the same frame, the chain would
    // read 1, 1, 1 instead of 1, 2, 3.
    if (chain.size() < 3) Invoke(*host, "again", again, 0);
  };
  Invoke(*host, "again", again, 0);
  Frames(60);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(chain, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(CallsTest, ThrowingCallIsLoggedWithHostAndNameAndKeepsRepeating) {
  CaptureLog();
  GameObject* host = scene.Create("DicePanel(Clone)");
  int runs = 0;
  InvokeRepeating(*host, "PowerTick", [&] {
    ++runs;
    throw std::runtime_error("table missing");
  }, 0, 0.5f);
  Frames(60);
  EXPECT_EQ(runs, 3);  // 0, 0.5 and 1.0 s
  EXPECT_TRUE(LogHas("PowerTick")) << ::testing::PrintToString(logLines);
  EXPECT_TRUE(LogHas("DicePanel(Clone)"));
  EXPECT_TRUE(LogHas("table missing"));
}

TEST_F(CallsTest, ScaledTimeDrivesCalls) {
  GameObject* host = scene.Create("Host");
  int64_t ranOn = -1;
  Invoke(*host, "x", [&] { ranOn = Time::frameCount(); }, 1);
  // Set after the call was started: the due time stays at 1 s of game time, but a frame now adds
  // 1/120 s, so it is reached on frame 120.
  Time::SetTimeScale(0.5f);
  Frames(119);
  EXPECT_EQ(ranOn, -1);
  Frames(1);
  EXPECT_EQ(ranOn, 120);
}

TEST_F(CallsTest, BadArgumentsAreRefused) {
  GameObject* host = scene.Create("Host");
  auto fn = [] {};
  EXPECT_THROW(Invoke(*host, "x", fn, -1), std::invalid_argument);
  // NaN compares false with every number, so a plain check for a delay below zero would let it
  // through.
  EXPECT_THROW(Invoke(*host, "x", fn, std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  // A period of 0 would never move the due time forward, so the call would stay due within one
  // frame without end.
  EXPECT_THROW(InvokeRepeating(*host, "x", fn, 0, 0), std::invalid_argument);
  EXPECT_THROW(InvokeRepeating(*host, "x", fn, 0, -1), std::invalid_argument);
  EXPECT_THROW(Invoke(Host(), "x", fn, 1), std::invalid_argument);
  EXPECT_EQ(calls::PendingCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
