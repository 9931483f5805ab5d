// Per-frame cost of the timing systems: tweens, sequences and routines.
//   build/bench/engine_time/bench_engine_time
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/frame.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

constexpr double kStep = 1.0 / 60;

// N objects, each with an endless yoyo scale tween (they never finish).
void BM_TweenStep(benchmark::State& state) {
  Frame::ResetTiming();
  Scene scene;
  Scene::SetCurrent(&scene);
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* obj = scene.Create("Obj");
    (void)TweenScale(obj->rect(), 1.2f, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
  Frame::Step(kStep);  // past the creation frame
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    tweens::RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * n);
  Frame::ResetTiming();
}
BENCHMARK(BM_TweenStep)->Arg(1000);

// The same tweens inside 3-step sequences (move, scale, pause), endless.
void BM_SequenceStep(benchmark::State& state) {
  Frame::ResetTiming();
  Scene scene;
  Scene::SetCurrent(&scene);
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    RectTransform& rt = scene.Create("Obj")->rect();
    Sequence s = MakeSequence();
    s.Append(TweenAnchoredPositionX(rt, 65, 0.5f)).Join(TweenScale(rt, 0.8f, 0.5f)).AppendInterval(0.5f).SetLoops(-1);
  }
  Frame::Step(kStep);
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    tweens::RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * n);
  Frame::ResetTiming();
}
BENCHMARK(BM_SequenceStep)->Arg(1000);

// A whole frame (updates, calls, routines, tweens, flush, layout) with N tweens.
void BM_FrameWithTweens(benchmark::State& state) {
  Frame::ResetTiming();
  Scene scene;
  Scene::SetCurrent(&scene);
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* obj = scene.Create("Obj");
    (void)TweenAnchoredPosition(obj->rect(), {100, 50}, 2).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) Frame::Step(kStep);
  state.SetItemsProcessed(state.iterations() * n);
  Frame::ResetTiming();
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000);

Routine Ticker(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

// Resuming N routines that each wait one frame.
void BM_RoutineResume(benchmark::State& state) {
  Frame::ResetTiming();
  Scene scene;
  Scene::SetCurrent(&scene);
  const auto n = static_cast<int>(state.range(0));
  int counter = 0;
  GameObject* host = scene.Create("Launcher");
  for (int i = 0; i < n; ++i) StartRoutineDetached(*host, Ticker(&counter));
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    routines::RunFrame();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * n);
  Frame::ResetTiming();
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

// Resuming N routines waiting on seconds (checked every frame, resumed every 0.1 s).
Routine Waiter(int* counter) {
  for (;;) {
    ++*counter;
    co_await WaitSeconds(0.1);
  }
}

void BM_RoutineWaitSeconds(benchmark::State& state) {
  Frame::ResetTiming();
  Scene scene;
  Scene::SetCurrent(&scene);
  const auto n = static_cast<int>(state.range(0));
  int counter = 0;
  GameObject* host = scene.Create("Launcher");
  for (int i = 0; i < n; ++i) StartRoutineDetached(*host, Waiter(&counter));
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    routines::RunFrame();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * n);
  Frame::ResetTiming();
}
BENCHMARK(BM_RoutineWaitSeconds)->Arg(1000);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
