/*
 * Checks the tween engine from the ease formulas up to nested sequences, mostly by stepping a
 * simulated clock and comparing values with hand-worked ones. A tween reads its start value, eases
 * towards its target as frames pass and writes through its target's setter; a sequence places such
 * tweens, pauses and callbacks on one shared timeline. The later tests cover control by handle and
 * by target, and what ends or pauses a tween: destroyed or inactive targets, time scale and
 * throwing callbacks. Live tweens are kept in a common registry, so several tests finish by
 * checking that its count is back to zero.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "time_fixture.h"

namespace engine::testing {
namespace {

using TweenTest = TimeTest;

// Plain TEST, as EaseValue is a pure function and needs neither scene nor clock.
TEST(EaseTest, EachCurveAtFixedPoints) {
  // Expected values at a quarter, half and three quarters of the time; InQuad at 0.25, for
  // example, is 0.25 * 0.25 = 0.0625.
  struct Case {
    Ease ease;
    float at25, at50, at75;
  };
  // Hand-computed from the textbook formulas (Back: overshoot s = 1.70158).
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f, 0.75f},
      {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
      {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
      {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
      {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
      {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
      {Ease::InSine, 0.07612047f, 0.29289322f, 0.61731657f},
      {Ease::OutSine, 0.38268343f, 0.70710678f, 0.92387953f},
      {Ease::InOutSine, 0.14644661f, 0.5f, 0.85355339f},
      {Ease::InBack, -0.06413656f, -0.08769750f, 0.18259031f},
      {Ease::OutBack, 0.81740969f, 1.08769750f, 1.06413656f},
      {Ease::InOutBack, -0.09968184f, 0.5f, 1.09968184f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, not nearly: a finished tween has to land on its target
    // without a rounding remainder.
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at25, 2e-7);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at50, 2e-7);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at75, 2e-7);
    EXPECT_EQ(EaseValue(c.ease, -3), 0.0f) << "t is clamped";
    EXPECT_EQ(EaseValue(c.ease, 7), 1.0f) << "t is clamped";
  }
  // OutBack peaks at about 1.1 before settling on 1.
  float peak = 0;
  // The top lies near t = 0.58, between the points in the table, so it takes a fine scan to find
  // it.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.0998, 1e-3);
}

// A tween made before frame 1 advances from frame 1 on: at 60 fps a 0.5 s tween
// is at k/30 of its time on frame k, and done on frame 30.
TEST_F(TweenTest, ValuesAtGivenFramesFollowTheEaseExactly) {
  GameObject* obj = scene.Create("Obj");
  RectTransform& rt = obj->rect();
  rt.SetAnchoredPosition({20, 5});
  int completed = 0;
  Tween t = TweenAnchoredPositionX(rt, 120, 0.5f).OnComplete([&] { ++completed; });  // default ease OutQuad
  for (int k = 1; k <= 30; ++k) {
    Frames(1);
    // Frame 15 is half the time, where OutQuad gives 0.75, so x should be 20 + 100 * 0.75 = 95.
    const float expected = 20 + 100 * EaseValue(Ease::OutQuad, static_cast<float>(k) / 30);
    ASSERT_FLOAT_EQ(rt.anchoredPosition().x, expected) << "frame " << k;
    ASSERT_EQ(rt.anchoredPosition().y, 5) << "other axis untouched";
  }
  EXPECT_EQ(rt.anchoredPosition().x, 120.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());  // killed once complete
  // Extra frames after the end show that the completion callback does not fire a second time.
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayThenTweenAndLeftoverTimeOfTheDelayFrameCounts) {
  GameObject* obj = scene.Create("Obj");
  RectTransform& rt = obj->rect();
  // Step 0.07 s so the delay ends inside a frame: 0.21 - 0.2 = 0.01 s of tween.
  (void)TweenScale(rt, 3, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear);
  // Two steps make 0.14 s, still inside the 0.2 s delay, so the scale must not have moved.
  Frame::Step(0.07);
  Frame::Step(0.07);
  EXPECT_EQ(rt.localScale(), Vector3(1, 1, 1));
  Frame::Step(0.07);
  // 0.01 s of a 0.5 s tween from 1 to 3 gives 1.04. Dropping the remainder of the delay would
  // leave it at 1.
  EXPECT_NEAR(rt.localScale().x, 1 + 2 * 0.01 / 0.5, 1e-5);
  EXPECT_NEAR(rt.localScale().z, 1 + 2 * 0.01 / 0.5, 1e-5);
}

// Loop types on scale 1 -> 2 over 0.2 s, linear, sampled at 60 fps.
TEST_F(TweenTest, LoopTypesRestartYoyoIncremental) {
  // Frames in frameValue count from the start of the case and must ascend, because the loop below
  // steps by the difference between neighbours.
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> frameValue;  // frame -> scale x
    int completeFrame;                              // -1: never
  };
  // One loop is 12 frames. On frame 12 a restarting tween still shows its end value 2, and only
  // frame 13 is one step into the next loop, 1 + 1/12. Incremental loops begin where the last one
  // ended, so three loops of +1 reach 4. A yoyo repeats every 24 frames: 606 = 25 * 24 + 6 is
  // halfway up again, and 1200 = 50 * 24 is back at 1.
  const Case cases[] = {
      {"restart x2", 2, LoopType::Restart, {{6, 1.5f}, {12, 2}, {13, 1 + 1.0f / 12}, {18, 1.5f}, {24, 2}}, 24},
      {"yoyo x4", 4, LoopType::Yoyo,
       {{6, 1.5f}, {12, 2}, {18, 1.5f}, {24, 1}, {30, 1.5f}, {36, 2}, {42, 1.5f}, {48, 1}}, 48},
      {"incremental x3", 3, LoopType::Incremental, {{6, 1.5f}, {12, 2}, {18, 2.5f}, {24, 3}, {30, 3.5f}, {36, 4}}, 36},
      {"endless yoyo", -1, LoopType::Yoyo, {{6, 1.5f}, {18, 1.5f}, {24, 1}, {606, 1.5f}, {1200, 1}}, -1},
  };
  for (const auto& c : cases) {
    // Each case starts from fresh timing, so the time stepped in one does not carry over into the
    // next.
    Frame::ResetTiming();
    GameObject* obj = scene.Create(c.name);
    RectTransform& rt = obj->rect();
    int completes = 0;
    Tween t = TweenScaleX(rt, 2, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    int frame = 0;
    for (auto [f, v] : c.frameValue) {
      Frames(f - frame);
      frame = f;
      EXPECT_NEAR(rt.localScale().x, v, 1e-5) << c.name << " frame " << f;
      EXPECT_EQ(rt.localScale().y, 1) << c.name;
      // The callback fires once after the last loop, not once per loop, and never for the endless
      // case.
      EXPECT_EQ(completes, (c.completeFrame >= 0 && f >= c.completeFrame) ? 1 : 0) << c.name << " frame " << f;
    }
    EXPECT_EQ(t.IsActive(), c.completeFrame < 0) << c.name;
    // The endless tween would otherwise live on into the next case; for the others the handle is
    // already dead and Kill changes nothing.
    t.Kill();
    Destroy(obj);
  }
}

TEST_F(TweenTest, FromValueRelativeTargetAndFloatTween) {
  GameObject* obj = scene.Create("Obj");
  RectTransform& rt = obj->rect();
  rt.SetLocalPosition({5, 7, 0});
  (void)TweenLocalPositionX(rt, 10, 0.1f).SetRelative().SetEase(Ease::Linear);  // 5 -> 15
  float alpha = 1;
  // The getter returns 1 and the target is 1 too, so without From there would be nothing to see.
  Tween fade = TweenFloat(*obj, [&] { return alpha; }, [&](float a) { alpha = a; }, 1, 1).From(0).SetEase(Ease::Linear);
  EXPECT_EQ(alpha, 0) << "From sets the start value at once";
  Frames(3);
  // 3 of 6 frames with linear ease: 5 + 10 * 0.5 = 10.
  EXPECT_NEAR(rt.localPosition().x, 5 + 10 * 0.5, 1e-5);
  EXPECT_NEAR(alpha, 3.0f / 60, 1e-6);
  Frames(3);
  EXPECT_EQ(rt.localPosition().x, 15);
  EXPECT_EQ(rt.localPosition().y, 7);
  // A start value must have the same shape as the tweened value: two numbers do not fit a float
  // tween.
  EXPECT_THROW(fade.From(Vector2{1, 2}), std::invalid_argument);
}

// Board hop: x and y together, then y down, then a pause and a callback.
TEST_F(TweenTest, SequenceWithJoinIntervalsAndCallbacks) {
  GameObject* role = scene.Create("Role");
  RectTransform& rt = role->rect();
  rt.SetLocalPosition({0, 0, 0});
  std::vector<std::pair<std::string, int64_t>> events;
  Sequence s = MakeSequence();
  // Append goes to the end, Join starts together with the last appended step, and PrependInterval
  // shifts what is already there. The two inserts come after it, so their times count from the
  // final start. The result: pause 0 to 0.05, x and y 0.05 to 0.15, y down 0.15 to 0.25, pause to
  // 0.45 with "end" there; "mid" at 0.1 and the scale from 0.25 to 0.45. Moving PrependInterval
  // below the inserts would delay them by 0.05 s.
  s.Append(TweenLocalPositionX(rt, 10, 0.1f))
      .Join(TweenLocalPositionY(rt, 5, 0.1f))
      .Append(TweenLocalPositionY(rt, 0, 0.1f))
      .AppendInterval(0.2f)
      .AppendCallback([&] { events.emplace_back("end", Time::frameCount()); })
      .PrependInterval(0.05f)
      .InsertCallback(0.1f, [&] { events.emplace_back("mid", Time::frameCount()); })
      .Insert(0.25f, TweenScaleX(rt, 2, 0.2f).SetEase(Ease::Linear))
      .OnComplete([&] { events.emplace_back("complete", Time::frameCount()); });
  // 0.05 + 0.1 + 0.1 + 0.2 = 0.45. The inserted scale also ends at 0.45 and adds no length.
  EXPECT_NEAR(s.Duration(), 0.45f, 1e-6);
  // OutQuad at half time is 0.75, so the first check is x = 7.5 and y = 3.75, and the way down is
  // at 5 - 3.75 = 1.25.
  const float e = EaseValue(Ease::OutQuad, 0.5f);
  Frames(3);  // 0.05 s: still in the prepended pause
  EXPECT_EQ(rt.localPosition(), Vector3(0, 0, 0));
  Frames(3);  // 0.10 s: half of the first step
  EXPECT_NEAR(rt.localPosition().x, 10 * e, 1e-5);
  EXPECT_NEAR(rt.localPosition().y, 5 * e, 1e-5);
  EXPECT_EQ(events.size(), 1u);  // "mid" at 0.1
  Frames(3);  // 0.15 s: first step done
  EXPECT_NEAR(rt.localPosition().x, 10, 1e-5);
  EXPECT_NEAR(rt.localPosition().y, 5, 1e-5);
  Frames(3);  // 0.20 s: half of the second step, which starts from y = 5
  EXPECT_NEAR(rt.localPosition().y, 5 - 5 * e, 1e-5);
  Frames(3);  // 0.25 s
  EXPECT_NEAR(rt.localPosition().y, 0, 1e-5);
  EXPECT_EQ(rt.localScale().x, 1) << "the inserted tween starts at 0.25 s";
  Frames(6);  // 0.35 s
  EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-5);
  // Frame 26, one short of the end: neither "end" nor "complete" may have fired yet.
  Frames(5);
  EXPECT_EQ(events.size(), 1u);
  Frames(1);  // 0.45 s
  // 0.1 s is frame 6 and 0.45 s is frame 27. The step callback at the very end runs before the
  // sequence's own completion, both in the same frame.
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int64_t>>{{"mid", 6}, {"end", 27}, {"complete", 27}}));
  EXPECT_EQ(rt.localScale().x, 2);
  EXPECT_FALSE(s.IsActive());
}

// The value at any frame depends only on the total time, whatever the step:
// leftover time crosses from one step into the next and into the next loop.
TEST_F(TweenTest, SequenceDoesNotDriftWithUnevenSteps) {
  // Raises the cap on a single step; the largest one below is 0.77 s and must count in full.
  Time::SetMaximumDeltaTime(1);
  GameObject* obj = scene.Create("Flow");
  RectTransform& rt = obj->rect();
  rt.SetAnchoredPosition({0, 0});
  Sequence s = MakeSequence();
  s.Append(TweenAnchoredPositionX(rt, 65, 0.5f).SetEase(Ease::Linear)).AppendInterval(0.25f).SetLoops(-1);
  // Expected x at time t: linear over the first 0.5 s of every 0.75 s loop, then 65.
  auto expected = [](double t) {
    // At t = 0.9, for example, the second loop is 0.15 s old and x should be 65 * 0.15 / 0.5 =
    // 19.5.
    const double inLoop = std::fmod(t, 0.75);
    return inLoop < 0.5 ? 65 * inLoop / 0.5 : 65.0;
  };
  double t = 0;
  // Uneven on purpose: 0.77 is longer than a whole 0.75 s loop, so one step can cross several
  // boundaries. The 40 rounds add up to about 87 s, long enough for lost remainders to show.
  const double steps[] = {0.013, 0.31, 0.0999, 0.41, 0.021, 0.5, 0.77, 0.05};
  for (int round = 0; round < 40; ++round) {
    for (double dt : steps) {
      Frame::Step(dt);
      t += dt;
      const double want = expected(t);
      // Skips samples at the corner at 0.5 s and just after a wrap. There a tiny rounding
      // difference can put the sequence on the other side of the jump from 65 to 0.
      if (std::fabs(std::fmod(t, 0.75) - 0.5) > 1e-4 && std::fmod(t, 0.75) > 1e-4) {
        ASSERT_NEAR(rt.anchoredPosition().x, want, 2e-3) << "t = " << t;
      }
    }
  }
  EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, SequenceRestartLoopPutsChildrenBackAndYoyoPlaysBackward) {
  GameObject* obj = scene.Create("Obj");
  RectTransform& rt = obj->rect();
  int callbacks = 0;
  Sequence s = MakeSequence();
  // One loop lasts 0.2 s: x first, then y, with the callback at its very end.
  s.Append(TweenScaleX(rt, 2, 0.1f).SetEase(Ease::Linear))
      .Append(TweenScaleY(rt, 3, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2, LoopType::Restart);
  Frames(15);  // 0.25: second loop, half into the x step; y back to its start
  EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-5);
  EXPECT_NEAR(rt.localScale().y, 1, 1e-5);
  EXPECT_EQ(callbacks, 1);
  // Frame 24 is 0.4 s, the end of the second and last loop, so the callback has run once per loop.
  Frames(9);
  EXPECT_EQ(callbacks, 2);
  EXPECT_NEAR(rt.localScale().y, 3, 1e-5);

  GameObject* obj2 = scene.Create("Obj2");
  RectTransform& r2 = obj2->rect();
  Sequence y = MakeSequence();
  // The backward pass undoes the steps in reverse order: y goes from 3 to 1 before x starts back
  // from 2.
  y.Append(TweenScaleX(r2, 2, 0.1f).SetEase(Ease::Linear))
      .Append(TweenScaleY(r2, 3, 0.1f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Frames(15);  // 0.25 = 0.05 into the backward pass: y half way back, x still 2
  EXPECT_NEAR(r2.localScale().y, 2, 1e-5);
  EXPECT_NEAR(r2.localScale().x, 2, 1e-5);
  Frames(9);  // 0.4: back at the start
  EXPECT_NEAR(r2.localScale().x, 1, 1e-5);
  EXPECT_NEAR(r2.localScale().y, 1, 1e-5);
  EXPECT_FALSE(y.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenBeforeItTouchesIt) {
  GameObject* obj = scene.Create("Obj");
  int sets = 0;
  int completes = 0;
  float v = 0;
  Tween t = TweenFloat(*obj, [&] { return v; }, [&](float x) { v = x; ++sets; }, 1, 1).OnComplete([&] { ++completes; });
  Frames(10);
  // One setter call per frame, and none when the tween was made.
  EXPECT_EQ(sets, 10);
  Destroy(obj);
  // Well past the 60 frames the tween would have needed. A kill through its target neither writes
  // again nor counts as completion.
  Frames(100);
  EXPECT_EQ(sets, 10);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
  // The dead tween has also left the registry; it is not merely idle there.
  EXPECT_EQ(tweens::Count(), 0u);
}

TEST_F(TweenTest, DestroyedChildTargetKillsItsWholeSequenceAndKillByTargetReachesSequences) {
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  GameObject* c = scene.Create("C");
  Sequence s1 = MakeSequence();
  // The step on the second object begins at 0.5 s, frame 30, long after that object is destroyed
  // below.
  s1.Append(TweenScale(a->rect(), 2, 0.5f)).Append(TweenScale(b->rect(), 2, 0.5f));
  Sequence s2 = MakeSequence();
  s2.Append(TweenScale(c->rect(), 2, 5));
  Tween loose = TweenScale(c->rect(), 3, 5);
  Frames(5);
  Destroy(b);  // its step has not started yet: the whole sequence still dies
  Frames(1);
  EXPECT_FALSE(s1.IsActive());
  // Read after the frame in which the sequence died, so later frames have a fixed value to be
  // compared with.
  const float aScale = a->rect().localScale().x;
  Frames(60);
  EXPECT_EQ(a->rect().localScale().x, aScale) << "a dead sequence moves nothing";

  // By object: matches tweens on its components, and the sequence holding one.
  EXPECT_EQ(KillTweens(*c), 2);
  EXPECT_FALSE(s2.IsActive());
  EXPECT_FALSE(loose.IsActive());
  EXPECT_EQ(tweens::Count(), 0u);
}

TEST_F(TweenTest, InactiveTargetPausesAndResumesWhereItWas) {
  GameObject* parent = scene.Create("Panel");
  GameObject* obj = scene.Create("Obj", parent);
  RectTransform& rt = obj->rect();
  (void)TweenAnchoredPositionY(rt, 60, 1).SetEase(Ease::Linear);
  // 60 units in 1 s is one unit per frame, so y equals the number of active frames.
  Frames(10);
  EXPECT_NEAR(rt.anchoredPosition().y, 10, 1e-4);
  // The parent is switched off, not the target itself: activity in the hierarchy decides.
  parent->SetActive(false);
  Frames(30);
  EXPECT_NEAR(rt.anchoredPosition().y, 10, 1e-4);
  parent->SetActive(true);
  // The 30 inactive frames do not count, so y goes on from 10 to 15 and does not jump to 45.
  Frames(5);
  EXPECT_NEAR(rt.anchoredPosition().y, 15, 1e-4);
}

TEST_F(TweenTest, CompleteRestartRewindByHandleAndByTarget) {
  GameObject* obj = scene.Create("Obj");
  RectTransform& rt = obj->rect();
  int completes = 0;
  // Without SetAutoKill(false) the tween would be killed on completion and the handle could not
  // restart it.
  Tween t = TweenScale(rt, 2, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
  Frames(30);
  // Called halfway through: it jumps to the end value and runs the callback at once, without
  // waiting for a frame.
  t.Complete();
  EXPECT_EQ(rt.localScale().x, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  t.Restart();
  EXPECT_EQ(rt.localScale().x, 1) << "back to the start at once";
  Frames(15);
  EXPECT_NEAR(rt.localScale().x, 1.25f, 1e-5);
  // Unlike Restart, Rewind also pauses, so it takes the Play below to move the tween again.
  t.Rewind();
  EXPECT_EQ(rt.localScale().x, 1);
  Frames(15);
  EXPECT_EQ(rt.localScale().x, 1) << "rewound tweens stay paused";
  t.Play();
  Frames(15);
  EXPECT_NEAR(rt.localScale().x, 1.25f, 1e-5);

  // Control by target works with the object as well as with its rect, and each call returns the
  // number of tweens it reached.
  EXPECT_EQ(CompleteTweens(*obj), 1);
  EXPECT_EQ(rt.localScale().x, 2);
  EXPECT_EQ(completes, 2);
  // The tween is complete but still registered, so it can be found and rewound.
  EXPECT_EQ(RewindTweens(rt), 1);
  EXPECT_EQ(rt.localScale().x, 1);
  EXPECT_EQ(RestartTweens(rt), 1);
  Frames(30);
  EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-5);
  // The true flag completes before killing: the end value is set and the callback runs a third
  // time. It also ends a tween that has auto-kill off.
  EXPECT_EQ(KillTweens(rt, true), 1);
  EXPECT_EQ(rt.localScale().x, 2);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
  GameObject* obj = scene.Create("TouchEffect");
  RectTransform& rt = obj->rect();
  (void)TweenScaleX(rt, 2, 1).SetEase(Ease::Linear).SetUnscaled();
  (void)TweenScaleY(rt, 2, 1).SetEase(Ease::Linear);
  // With scaled time stopped, only the unscaled tween moves: 30 of 60 frames from 1 to 2 is 1.5.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-5);
  EXPECT_EQ(rt.localScale().y, 1);
}

TEST_F(TweenTest, ShakeEndsExactlyOnItsStartValueAndStaysWithinItsStrength) {
  // A fixed seed makes the random directions repeatable, so the limits below are tested on the
  // same path in each run.
  Random::Seed(7);
  GameObject* obj = scene.Create("ToLucky");
  RectTransform& rt = obj->rect();
  // An uneven start scale shows that the shake returns to the object's own values, not to 1.
  rt.SetLocalScale({1.2f, 0.8f, 1});
  (void)ShakeScale(rt, 1, 0.3f, 5, 90, true);
  float maxDev = 0;
  bool moved = false;
  // Stops one frame short of the 1 s duration; the last frame is checked on its own for an exact
  // landing.
  for (int i = 0; i < 59; ++i) {
    Frames(1);
    const Vector3 s = rt.localScale();
    const float dev = std::hypot(s.x - 1.2f, s.y - 0.8f);
    maxDev = std::max(maxDev, dev);
    // Without this a shake that never moves would pass the upper limit and the final check.
    moved = moved || dev > 0.05f;
    EXPECT_EQ(s.z, 1);
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(maxDev, 0.3f + 1e-5);
  Frames(1);
  EXPECT_EQ(rt.localScale(), Vector3(1.2f, 0.8f, 1));

  // Endless, restarting: back on the start value at the end of every loop.
  GameObject* o2 = scene.Create("Endless");
  (void)ShakePosition(o2->rect(), 0.5f, 10, 10, 90, false).SetLoops(-1);
  // 30 frames are exactly one 0.5 s loop.
  Frames(30);
  EXPECT_NEAR(o2->rect().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(o2->rect().localPosition().y, 0, 1e-4);
  // Ten frames into the second loop the object must be off its start again, which shows the shake
  // did go on.
  Frames(10);
  EXPECT_GT(o2->rect().localPosition().magnitude(), 0.01f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
  CaptureLog();
  GameObject* obj = scene.Create("Star");
  RectTransform& rt = obj->rect();
  // Throws on its first update. The other tween shares the target and is made later, so it reaches
  // its end only if the exception stays contained.
  Tween bad = TweenScaleX(rt, 2, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  Tween good = TweenScaleY(rt, 2, 0.1f).SetEase(Ease::Linear);
  Frames(6);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(rt.localScale().y, 2);
  // The message names the target object as well as the exception text, so the failing tween can be
  // traced.
  EXPECT_TRUE(LogHas("Star"));
  EXPECT_TRUE(LogHas("boom"));
}

TEST_F(TweenTest, ChildOfASequenceCannotBeControlledAlone) {
  CaptureLog();
  GameObject* obj = scene.Create("Obj");
  Tween child = TweenScale(obj->rect(), 2, 0.1f);
  Sequence s = MakeSequence();
  s.Append(child);
  // Once appended, the tween belongs to the sequence's timeline. Kill on the child is refused with
  // a log line and leaves it active.
  child.Kill();
  EXPECT_TRUE(child.IsActive());
  EXPECT_TRUE(LogHas("sequence"));
  // The sequence still plays the child through its 6 frames to the full scale.
  Frames(6);
  EXPECT_EQ(obj->rect().localScale().x, 2);
}

}  // namespace
}  // namespace engine::testing
