// Objects come and go while calls, routines, tweens and sequences run on
// them, stop each other and destroy things from their callbacks. Nothing may
// ever run for a destroyed host, and nothing may be left once all is gone.
// (Run under AddressSanitizer, this also catches any touch of freed memory.)
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/calls.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "time_fixture.h"

namespace engine::testing {
namespace {

using ChurnTest = TimeTest;

int g_violations = 0;

void Check(const Weak<GameObject>& w) {
  if (!w) ++g_violations;
}

Routine Wanderer(Weak<GameObject> self, int frames) {
  auto guard = OnScopeExit([] {});
  for (int i = 0; i < frames; ++i) {
    Check(self);
    if (Random::Range(0, 4) == 0) {
      co_await WaitSeconds(Random::Range(0.0f, 0.2f));
    } else {
      co_await NextFrame();
    }
    Check(self);
    if (Random::Range(0, 50) == 0 && self) {
      Destroy(self.get());  // a routine destroying its own host runs on to its next wait
      co_return;
    }
  }
}

TEST_F(ChurnTest, NothingRunsForADestroyedHostAndNothingIsLeftBehind) {
  Random::Seed(99);
  g_violations = 0;
  std::vector<Weak<GameObject>> objects;
  std::vector<RoutineHandle> handles;
  for (int frame = 0; frame < 1500; ++frame) {
    // New objects, some under others.
    for (int k = Random::Range(0, 4); k > 0; --k) {
      GameObject* parent = nullptr;
      if (!objects.empty() && Random::Range(0, 3) == 0) parent = objects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(objects.size())))].get();
      GameObject* o = scene.Create("O", parent);
      Weak<GameObject> w(o);
      objects.push_back(w);
      RectTransform& rt = o->rect();
      switch (Random::Range(0, 5)) {
        case 0:
          (void)TweenScale(rt, Random::Range(0.5f, 2.0f), Random::Range(0.0f, 0.5f))
              .SetLoops(Random::Range(-1, 4), LoopType::Yoyo)
              .OnUpdate([w] { Check(w); })
              .OnComplete([w] { Check(w); });
          break;
        case 1: {
          Sequence s = MakeSequence();
          s.Append(TweenAnchoredPositionX(rt, 10, 0.1f).OnUpdate([w] { Check(w); }))
              .AppendCallback([w] {
                Check(w);
                if (Random::Range(0, 10) == 0 && w) Destroy(w.get());  // destroyed from its own sequence
              })
              .Append(TweenRotationZ(rt, 90, 0.1f))
              .SetLoops(Random::Range(1, 4));
          break;
        }
        case 2:
          InvokeRepeating(*o, "tick", [w] { Check(w); }, Random::Range(0.0f, 0.1f), Random::Range(0.02f, 0.2f));
          break;
        case 3:
          handles.push_back(StartRoutine(*o, Wanderer(w, Random::Range(1, 60))));
          break;
        default:
          (void)ShakePosition(rt, 0.3f, 5).OnUpdate([w] { Check(w); });
          break;
      }
    }
    // Random destruction, kills and stops.
    for (auto& w : objects) {
      if (!w) continue;
      const int r = Random::Range(0, 100);
      if (r < 3) Destroy(w.get());
      else if (r < 4) KillTweens(*w.get(), Random::Range(0, 2) == 0);
      else if (r < 5) CancelInvoke(*w.get());
      else if (r < 6) StopAllRoutines(*w.get());
      else if (r < 7) w->SetActive(!w->activeSelf());
    }
    if (!handles.empty() && Random::Range(0, 5) == 0) handles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(handles.size())))].Stop();
    Frames(1);
    std::erase_if(objects, [](const Weak<GameObject>& w) { return !w; });
  }
  ASSERT_GT(tweens::Count() + routines::Count() + calls::PendingCount(), 0u) << "the churn kept things running";
  for (auto& w : objects) {
    if (w) Destroy(w.get());
  }
  Frames(1);
  EXPECT_EQ(g_violations, 0);
  EXPECT_EQ(tweens::Count(), 0u);
  EXPECT_EQ(routines::Count(), 0u);
  EXPECT_EQ(calls::PendingCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
