// Routines: frame-driven C++20 coroutines that belong to a host.
//
//   Routine Blink(Image* img) {                 // any function returning Routine
//     auto restore = OnScopeExit([img] { ... });  // clean-up also runs when killed
//     for (;;) { ...; co_await WaitSeconds(0.1f); }
//   }
//   RoutineHandle h = StartRoutine(host, Blink(img));   // runs now up to its first wait
//   StartRoutineDetached(host, Intro());                // fire and forget
//   h.Stop();                                           // hard kill
//   StopAllRoutines(host);
//
// Index
//   Routine                     the coroutine type; co_await another Routine to run
//                               it inline, as part of this one (a sub-step)
//   StartRoutine / StartRoutineDetached / StopAllRoutines / RoutineHandle
//   NextFrame, EndOfFrame, WaitSeconds, WaitSecondsRealtime, WaitUntil,
//   WaitWhile, WaitFor(handle), StopRequested    awaitables (only inside a Routine)
//   OnScopeExit                 scope guard for clean-up
//
// Rules (frame order in frame.h: updates, calls, ROUTINES, tweens, END-OF-FRAME)
// - StartRoutine runs the routine at once, inside the caller, up to its first
//   wait, and returns. It is then resumed by the routines step of later frames.
// - NextFrame: resumed in the next frame's routines step.
// - EndOfFrame: resumed in this frame's end-of-frame step (after the tweens);
//   awaited from the end-of-frame step itself, in the next frame's.
// - WaitSeconds(s): resumed in the routines step of the first frame whose game
//   time is >= the time of the wait + s; scaled by Time::timeScale. At 60 fps
//   WaitSeconds(1) started on frame N resumes on frame N + 60; WaitSeconds(0)
//   on frame N + 1. WaitSecondsRealtime: the same on real time, unscaled.
// - WaitUntil(pred) / WaitWhile(pred): pred is tested at once (no suspension
//   when already satisfied), then once per frame in the routines step.
// - WaitFor(handle): resumed when that routine ends (finishes, fails or is
//   stopped), in the same routines step when it ends there, else in the next.
//   Already ended or empty handle: no suspension.
// - co_await Sub(): Sub runs inline with the same host; its waits are this
//   routine's waits, its exception propagates into the caller.
// - A routine never resumes after its host is destroyed. It is killed (its
//   frame destroyed, so scope guards run) at the latest in the frame its host
//   was destroyed, before the host's memory is freed: a guard may still touch
//   its host object then (it reads IsDestroyed() true). After
//   DestroyImmediate, or when a whole scene is torn down, the host is gone
//   before the guard runs: call routines::Clear() (Frame::ResetTiming) before
//   tearing a scene down. Routines keep running while their host is inactive.
// - Stop / StopAllRoutines: hard kill, at once; the routine's frame is
//   destroyed and its scope guards run inside the Stop call. A routine that
//   stops itself (or its own host's routines) runs on to its next wait and is
//   destroyed there. RequestStop: cooperative; the routine reads it with
//   `co_await StopRequested()` and ends itself.
// - An exception escaping a routine is logged with the host's name and ends
//   that routine only; other routines, and the frame, go on.
// - A routine's arguments are copied into its frame; do not write routines as
//   capturing lambdas (the lambda object dies before the routine resumes).
// - Dropping a RoutineHandle does not stop the routine; the host owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/std_compat.h"
#include "engine/core/time.h"

namespace engine {

class Routine;
class RoutineHandle;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, ForRoutine };

struct RoutinePromise;
struct RoutineState;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

// Sets the wait of the routine `h` belongs to; used by the awaitables below.
RoutineState& StateOf(RoutineCoro h);
void WaitFrames(RoutineCoro h, WaitKind kind);
void WaitTime(RoutineCoro h, WaitKind kind, double seconds);
void WaitPredicate(RoutineCoro h, std::function<bool()> pred);
void WaitRoutine(RoutineCoro h, std::shared_ptr<RoutineState> other);
bool IsStopRequested(RoutineCoro h);
bool HasEnded(const std::shared_ptr<RoutineState>& s);
double CheckedSeconds(const char* what, double seconds);  // throws on < 0 or non-finite

struct RoutinePromise {
  RoutineState* state = nullptr;  // the started routine this frame runs for
  RoutineCoro continuation;       // the caller when awaited inline
  std::exception_ptr error;

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro h) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

}  // namespace detail

// The coroutine type. Lazy: nothing runs until it is started on a host or
// awaited by another routine. Move-only; destroying an unstarted Routine
// destroys its frame.
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineCoro h) noexcept : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  detail::RoutineCoro Release() { return std::exchange(handle_, {}); }

  // co_await Sub(): runs Sub inline.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(detail::RoutineCoro caller) noexcept;
  void await_resume();

 private:
  detail::RoutineCoro handle_;
};

// A reference to a started routine. Move-only. Empty after the routine ends
// (IsRunning false). Destroying it leaves the routine running.
class [[nodiscard]] RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  RoutineHandle(RoutineHandle&&) noexcept = default;
  RoutineHandle& operator=(RoutineHandle&&) noexcept = default;
  RoutineHandle(const RoutineHandle&) = delete;
  RoutineHandle& operator=(const RoutineHandle&) = delete;

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Stop();          // hard kill, see rules above
  void RequestStop();   // cooperative: sets the flag StopRequested() reads
  void Reset() { state_.reset(); }  // forget the routine (it keeps running)

  std::shared_ptr<detail::RoutineState> Lock() const { return state_.lock(); }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

// Start `r` on `host`: runs it now up to its first wait. A host that is
// already destroyed gets nothing started (an empty handle).
[[nodiscard]] RoutineHandle StartRoutine(const Host& host, Routine r);
// The same, for routines nobody stops by handle (they end with their host).
void StartRoutineDetached(const Host& host, Routine r);
// Hard-kill every routine started on this host.
void StopAllRoutines(const void* hostKey);
inline void StopAllRoutines(const Host& host) { StopAllRoutines(host.key()); }
// Number of live routines of this host.
std::size_t RoutineCount(const void* hostKey);

// ---- awaitables ----------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineCoro h) const { detail::WaitFrames(h, detail::WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineCoro h) const { detail::WaitFrames(h, detail::WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

// Scaled seconds. Negative or non-finite values throw std::invalid_argument
// inside the routine (so it is logged and ends, like any other fault).
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(detail::CheckedSeconds("WaitSeconds", s)) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineCoro h) const { detail::WaitTime(h, detail::WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(double s) : seconds(detail::CheckedSeconds("WaitSecondsRealtime", s)) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineCoro h) const { detail::WaitTime(h, detail::WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(detail::RoutineCoro h) { detail::WaitPredicate(h, std::move(pred)); }
  void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> p) {
  return WaitUntil([p = std::move(p)] { return !p(); });
}

struct WaitFor {
  explicit WaitFor(const RoutineHandle& h) : other(h.Lock()) {}
  std::shared_ptr<detail::RoutineState> other;
  bool await_ready() const { return detail::HasEnded(other); }
  void await_suspend(detail::RoutineCoro h) { detail::WaitRoutine(h, std::move(other)); }
  void await_resume() const noexcept {}
};

// `if (co_await StopRequested()) co_return;` - never suspends.
struct StopRequested {
  bool value = false;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(detail::RoutineCoro h) noexcept {
    value = detail::IsStopRequested(h);
    return false;  // do not suspend
  }
  bool await_resume() const noexcept { return value; }
};

// Runs `fn` when the scope ends: normal exit, exception, or the routine being
// killed while it waits. Dismiss() cancels it.
template <typename Fn>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(Fn fn) : fn_(std::move(fn)) {}
  ScopeGuard(ScopeGuard&& o) noexcept : fn_(std::move(o.fn_)), armed_(std::exchange(o.armed_, false)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ScopeGuard& operator=(ScopeGuard&&) = delete;
  ~ScopeGuard() {
    if (armed_) fn_();
  }
  void Dismiss() { armed_ = false; }

 private:
  Fn fn_;
  bool armed_ = true;
};

template <typename Fn>
ScopeGuard<Fn> OnScopeExit(Fn fn) {
  return ScopeGuard<Fn>(std::move(fn));
}

namespace routines {
// The routines step and the end-of-frame step (frame.h calls them).
void RunFrame();
void RunEndOfFrame();
// Kills every routine whose host is destroyed, at once. Frame::Step calls it
// right before the destroyed objects are freed, so scope guards of those
// routines still find their host's memory in place.
void KillOrphans();
// Live routines in all (diagnostics, tests).
std::size_t Count();
// Kill every routine (scene teardown, tests).
void Clear();
}  // namespace routines

}  // namespace engine
