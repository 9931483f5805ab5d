/*
 * Checks the order of steps inside one frame, the moment destroyed objects are freed, and how the
 * clocks treat long or scaled frames. Components, calls, routines and tweens append labels to one
 * list, so the order of the labels shows the order of the steps. Destroy marks an object at once
 * but its memory stays until the end of the frame, which lets routine cleanup still touch the
 * host. The last test shows that a frame cannot be stepped from within another.
 */
#include "engine/core/frame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/calls.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "time_fixture.h"

namespace engine::testing {
namespace {

using FrameTest = TimeTest;

// Points at a local of the running test, so it must be null again before that local goes out of
// scope.
std::vector<std::string>* g_order = nullptr;

class Recorder final : public ComponentT<Recorder> {
 public:
  std::string tag;
  GameObject* destroyOnUpdate = nullptr;

 protected:
  void Update() override {
    // A recorder without a tag stays silent here and reports only its destruction, which is how
    // the victim is used.
    if (tag.empty()) return;
    g_order->push_back(tag);
    // The pointer is cleared before Destroy is called, so later updates cannot destroy the same
    // object again.
    if (destroyOnUpdate) Destroy(std::exchange(destroyOnUpdate, nullptr));
  }
  void OnDestroy() override {
    // The recorder on the surviving object is destroyed after the test body has ended, when the
    // list is gone, hence the null check.
    if (g_order) g_order->push_back("freed");
  }
};

Routine RecordSteps() {
  // A routine runs to its first wait as soon as it is started; this wait moves the first label
  // into the frame under test.
  co_await NextFrame();
  g_order->push_back("routine");
  co_await EndOfFrame();
  g_order->push_back("end of frame");
}

TEST_F(FrameTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  std::vector<std::string> order;
  g_order = &order;
  GameObject* obj = scene.Create("Obj");
  GameObject* victim = scene.Create("Victim");
  victim->AddComponent<Recorder>();
  auto* rec = obj->AddComponent<Recorder>();
  rec->tag = "update";
  rec->destroyOnUpdate = victim;
  Invoke(*obj, "call", [&] { order.push_back("call"); }, 0);
  StartRoutineDetached(*obj, RecordSteps());
  (void)TweenScale(obj->rect(), 2, 1).OnUpdate([&] { order.push_back("tween"); });
  Frames(1);
  // The victim is destroyed during "update", yet "freed" comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"update", "call", "routine", "tween", "end of frame", "freed"}));
  rec->tag.clear();
  g_order = nullptr;
}

class Burst final : public ComponentT<Burst> {
 public:
  bool isPlaying = false;
  std::vector<std::string>* log = nullptr;

 protected:
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

Routine PlayBurst(Burst* self) {
  self->isPlaying = true;
  auto done = OnScopeExit([self] {
    self->isPlaying = false;  // touches the host: it must still be in memory
    self->log->push_back(self->IsDestroyed() ? "guard on destroyed host" : "guard on live host");
  });
  // The loop has no exit, so the guard above can run only when the routine itself is torn down.
  for (;;) co_await WaitSeconds(10);
}

TEST_F(FrameTest, RoutineOfADestroyedHostCleansUpBeforeTheHostIsFreed) {
  std::vector<std::string> log;
  GameObject* panel = scene.Create("WheelRewardPanel");
  auto* burst = scene.Create("Collect", panel)->AddComponent<Burst>();
  burst->log = &log;
  StartRoutineDetached(*burst, PlayBurst(burst));
  Frames(3);
  EXPECT_TRUE(burst->isPlaying);
  // Destroyed in the update step of a frame, by a routine on another host
  // (nothing would look at the orphan again before the memory is freed).
  GameObject* other = scene.Create("Closer");
  // The victim is a parameter because parameters are copied into the coroutine frame, while
  // captures would stay in the lambda object.
  auto closer = [](GameObject* victim) -> Routine {
    co_await NextFrame();
    Destroy(victim);
  };
  StartRoutineDetached(*other, closer(panel));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"guard on destroyed host", "OnDestroy"}));
}

TEST_F(FrameTest, TimeClampsLongFramesButRealTimeKeepsTheWholeSpan) {
  Frame::Step(1.0 / 60);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
  Time::SetTimeScale(0.5f);
  Frame::Step(5);  // the app was away for 5 s
  EXPECT_EQ(Time::frameCount(), 2);
  // The 5 s step is cut to 1/3 s, and the time scale of 0.5 halves that to 1/6 s of game time.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5 + 1.0f / 60);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 60 + 1.0f / 6);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f / 60 + 1.0f / 3);
  Frames(3600);
  // Summing 3,600 float steps would be off by about 1e-4 s.
  EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.0 / 60 + 1.0 / 3 + 60, 1e-9) << "no drift over a minute";
  EXPECT_THROW(Frame::Step(-1), std::invalid_argument);
  EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
  // 2 + 3600 frames: the refused negative step was not counted.
  EXPECT_EQ(Time::frameCount(), 3602);
}

TEST_F(FrameTest, StepFromInsideAFrameIsRefused) {
  CaptureLog();
  GameObject* obj = scene.Create("Obj");
  bool refused = false;
  Invoke(*obj, "nested", [&] {
    // The exception is caught inside the callback so that the test sees it itself.
    try {
      Frame::Step(kStep);
    } catch (const std::logic_error&) {
      refused = true;
    }
  }, 0);
  Frames(1);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
}  // namespace engine::testing
