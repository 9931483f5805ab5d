#include "engine/core/routine.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace detail {

struct RoutineState {
  Host host;
  RoutineCoro root;  // owned; empty once ended
  RoutineCoro leaf;  // innermost frame, the one to resume
  WaitKind wait = WaitKind::None;
  int64_t frame = 0;  // frame the wait began in (end-of-frame: the frame whose end it waits for)
  double due = 0;
  std::function<bool()> pred;
  std::shared_ptr<RoutineState> other;
  bool ended = false;
  bool running = false;  // inside resume(): cannot be destroyed now
  bool transfer = false;  // `leaf` changed to a frame that runs next, in the same resume
  bool killRequested = false;
  bool stopRequested = false;
};

namespace {

struct Runner {
  std::vector<std::shared_ptr<RoutineState>> states;
  bool inEndOfFrame = false;
  bool stepping = false;
};

// Never destroyed: routines still alive at exit keep their frames (reachable,
// so leak checkers stay quiet) instead of running clean-up code against a
// half torn-down program.
Runner& TheRunner() {
  static Runner* runner = new Runner;
  return *runner;
}

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "non-standard exception";
  }
}

// Destroys the frames of a routine that is not executing right now. The frame's
// destructors (scope guards) may start or stop other routines.
void KillRoutine(RoutineState& s) {
  if (s.ended) return;
  if (s.running) {
    s.killRequested = true;
    return;
  }
  s.ended = true;
  s.wait = WaitKind::None;
  s.pred = {};
  s.other.reset();
  s.leaf = {};
  if (auto root = std::exchange(s.root, {})) root.destroy();
}

void Resume(const std::shared_ptr<RoutineState>& keep) {
  RoutineState& s = *keep;
  s.wait = WaitKind::None;
  s.pred = {};
  s.other.reset();
  s.running = true;
  // A trampoline instead of symmetric transfer: entering an inline sub-routine
  // or returning from one suspends the current frame and names the next in
  // `leaf`; this loop resumes it. The stack stays flat without relying on tail
  // calls, which not every target (wasm without the tail-call feature) has.
  do {
    s.transfer = false;
    s.leaf.resume();
  } while (s.transfer);
  s.running = false;
  if (s.root.done()) {
    if (auto error = s.root.promise().error) {
      Log::Error("routine on '{}' failed: {}", s.host.Name(), Describe(error));
    }
    KillRoutine(s);
  } else if (s.killRequested) {
    KillRoutine(s);
  }
}

bool Ready(RoutineState& s) {
  const int64_t frame = Time::frameCount();
  switch (s.wait) {
    case WaitKind::NextFrame: return frame > s.frame;
    case WaitKind::Seconds: return frame > s.frame && Time::timeAsDouble() + kTimeEpsilon >= s.due;
    case WaitKind::RealSeconds: return frame > s.frame && Time::realtimeAsDouble() + kTimeEpsilon >= s.due;
    case WaitKind::Until: return frame > s.frame && s.pred();
    case WaitKind::ForRoutine: return HasEnded(s.other);
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

// Resume `s` if its wait is over; a throwing predicate ends the routine.
void Step(const std::shared_ptr<RoutineState>& s) {
  if (s->ended || s->running) return;
  if (!s->host.Alive()) {
    KillRoutine(*s);
    return;
  }
  bool ready = false;
  try {
    ready = Ready(*s);
  } catch (const std::exception& e) {
    Log::Error("routine on '{}' failed in its wait condition: {}", s->host.Name(), e.what());
    KillRoutine(*s);
    return;
  }
  if (ready) Resume(s);
}

}  // namespace

RoutineState& StateOf(RoutineCoro h) {
  RoutineState* s = h.promise().state;
  if (!s) throw std::logic_error("a Routine awaited outside a started routine");
  s->leaf = h;
  return *s;
}

void WaitFrames(RoutineCoro h, WaitKind kind) {
  RoutineState& s = StateOf(h);
  s.wait = kind;
  s.frame = Time::frameCount();
  if (kind == WaitKind::EndOfFrame && TheRunner().inEndOfFrame) s.frame += 1;
}

void WaitTime(RoutineCoro h, WaitKind kind, double seconds) {
  RoutineState& s = StateOf(h);
  s.wait = kind;
  s.frame = Time::frameCount();
  s.due = (kind == WaitKind::Seconds ? Time::timeAsDouble() : Time::realtimeAsDouble()) + seconds;
}

void WaitPredicate(RoutineCoro h, std::function<bool()> pred) {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::Until;
  s.frame = Time::frameCount();
  s.pred = std::move(pred);
}

void WaitRoutine(RoutineCoro h, std::shared_ptr<RoutineState> other) {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::ForRoutine;
  s.frame = Time::frameCount();
  s.other = std::move(other);
}

bool IsStopRequested(RoutineCoro h) {
  const RoutineState* s = h.promise().state;
  return s && s->stopRequested;
}

bool HasEnded(const std::shared_ptr<RoutineState>& s) { return !s || s->ended; }

double CheckedSeconds(const char* what, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument(std::string(what) + ": seconds must be finite and >= 0, got " +
                                std::to_string(seconds));
  }
  return seconds;
}

Routine RoutinePromise::get_return_object() noexcept { return Routine(RoutineCoro::from_promise(*this)); }

void RoutinePromise::FinalAwaiter::await_suspend(RoutineCoro h) noexcept {
  // A finished sub-routine hands control back to its caller through the
  // runner's loop; a finished root just stops there (Resume sees it done).
  RoutinePromise& p = h.promise();
  if (p.continuation && p.state) {
    p.state->leaf = p.continuation;
    p.state->transfer = true;
  }
}

}  // namespace detail

// ---- Routine ---------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(detail::RoutineCoro caller) noexcept {
  detail::RoutinePromise& p = handle_.promise();
  p.state = caller.promise().state;
  p.continuation = caller;
  if (!p.state) {
    // Not inside a started routine: run the sub-routine here, as a plain call;
    // its first wait throws (no routine to wait in) and ends it at once.
    handle_.resume();
    return false;
  }
  // The caller suspends; the runner's loop resumes the sub-routine next.
  p.state->leaf = handle_;
  p.state->transfer = true;
  return true;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

// ---- handles and starting ----------------------------------------------------

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->ended;
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) detail::KillRoutine(*s);
}

void RoutineHandle::RequestStop() {
  if (auto s = state_.lock()) s->stopRequested = true;
}

RoutineHandle StartRoutine(const Host& host, Routine r) {
  if (!r.valid()) return {};
  if (!host.Alive()) return {};  // r's frame is destroyed unrun
  auto s = std::make_shared<detail::RoutineState>();
  s->host = host;
  s->root = r.Release();
  s->leaf = s->root;
  s->root.promise().state = s.get();
  detail::TheRunner().states.push_back(s);
  detail::Resume(s);
  return RoutineHandle(s);
}

void StartRoutineDetached(const Host& host, Routine r) { (void)StartRoutine(host, std::move(r)); }

void StopAllRoutines(const void* hostKey) {
  std::vector<std::shared_ptr<detail::RoutineState>> victims;
  for (auto& s : detail::TheRunner().states) {
    if (!s->ended && s->host.key() == hostKey) victims.push_back(s);
  }
  for (auto& s : victims) detail::KillRoutine(*s);
}

std::size_t RoutineCount(const void* hostKey) {
  std::size_t n = 0;
  for (auto& s : detail::TheRunner().states) {
    if (!s->ended && s->host.key() == hostKey && s->host.Alive()) ++n;
  }
  return n;
}

namespace routines {

void RunFrame() {
  auto& runner = detail::TheRunner();
  if (runner.stepping) return;
  runner.stepping = true;
  const std::size_t n = runner.states.size();  // routines started during the step wait for later frames
  for (std::size_t i = 0; i < n; ++i) {
    auto s = runner.states[i];
    if (s->wait != detail::WaitKind::EndOfFrame) detail::Step(s);
  }
  // Routines waiting for one that ended in this step go on in this step too.
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t i = 0; i < runner.states.size(); ++i) {
      auto s = runner.states[i];
      if (!s->ended && !s->running && s->wait == detail::WaitKind::ForRoutine && detail::HasEnded(s->other)) {
        detail::Step(s);
        progress = true;
      }
    }
  }
  std::erase_if(runner.states, [](const auto& s) { return s->ended; });
  runner.stepping = false;
}

void RunEndOfFrame() {
  auto& runner = detail::TheRunner();
  if (runner.stepping) return;
  runner.stepping = true;
  runner.inEndOfFrame = true;
  const int64_t frame = Time::frameCount();
  const std::size_t n = runner.states.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto s = runner.states[i];
    if (s->ended || s->wait != detail::WaitKind::EndOfFrame || s->frame > frame) continue;
    if (!s->host.Alive()) {
      detail::KillRoutine(*s);
      continue;
    }
    detail::Resume(s);
  }
  runner.inEndOfFrame = false;
  runner.stepping = false;
}

void KillOrphans() {
  std::vector<std::shared_ptr<detail::RoutineState>> orphans;
  for (auto& s : detail::TheRunner().states) {
    if (!s->ended && !s->host.Alive()) orphans.push_back(s);
  }
  for (auto& s : orphans) detail::KillRoutine(*s);
}

std::size_t Count() {
  std::size_t n = 0;
  for (auto& s : detail::TheRunner().states) n += s->ended ? 0 : 1;
  return n;
}

void Clear() {
  // Clean-up code may start new routines; kill until none is left.
  for (int round = 0; round < 100; ++round) {
    auto states = detail::TheRunner().states;
    bool any = false;
    for (auto& s : states) {
      if (!s->ended) {
        detail::KillRoutine(*s);
        any = true;
      }
    }
    if (!any) break;
  }
  if (!detail::TheRunner().stepping) {
    std::erase_if(detail::TheRunner().states, [](const auto& s) { return s->ended; });
  }
}

}  // namespace routines
}  // namespace engine
