/*
 * Keeps one list of timed calls for the whole process and runs the due ones when RunDue is
 * stepped. Invoke and InvokeRepeating check their input and hand it to Add, which files the call
 * in `calls`, or in `added` while RunDue is at work, so the list being walked keeps its shape.
 * Cancelling only sets a flag; RunDue throws flagged calls out at its end, so a call may cancel
 * itself or others while it runs. There is no lock, so all of it belongs on one thread.
 */
#include "engine/core/calls.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <queue>
#include <stdexcept>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

struct PendingCall {
  Host host;
  std::string name;
  std::function<void()> fn;
  double due = 0;
  double interval = 0;  // 0 = runs once
  uint64_t order = 0;   // start order, breaks due-time ties
  bool cancelled = false;
};

struct CallState {
  std::vector<std::unique_ptr<PendingCall>> calls;  // looked at by RunDue
  std::vector<std::unique_ptr<PendingCall>> added;  // started during RunDue, merged after it
  bool running = false;
  uint64_t nextOrder = 0;
};

CallState& State() {
  static CallState state;
  return state;
}

// NaN compares false with everything, so `value < 0` alone would let it in; isfinite catches it.
void CheckDelay(const char* what, const Host& host, float value) {
  if (!host.key()) throw std::invalid_argument(std::string(what) + ": host has no key");
  if (!std::isfinite(value) || value < 0) {
    throw std::invalid_argument(std::string(what) + ": delay must be finite and >= 0, got " + std::to_string(value));
  }
}

void Add(const Host& host, const std::string& name, std::function<void()> fn, double delay, double interval) {
  CallState& s = State();
  auto call = std::make_unique<PendingCall>();
  call->host = host;
  call->name = name;
  call->fn = std::move(fn);
  call->due = Time::timeAsDouble() + delay;
  call->interval = interval;
  call->order = s.nextOrder++;
  (s.running ? s.added : s.calls).push_back(std::move(call));
}

// Visits both lists, so a call started during RunDue can be found or cancelled before it is
// merged. `pred` must not start calls: a push_back would upset the loop.
template <typename Pred>
void ForEachLive(Pred&& pred) {
  CallState& s = State();
  for (auto* list : {&s.calls, &s.added}) {
    for (auto& c : *list) {
      if (!c->cancelled) pred(*c);
    }
  }
}

}  // namespace

void Invoke(const Host& host, const std::string& name, std::function<void()> fn, float delay) {
  CheckDelay("Invoke", host, delay);
  Add(host, name, std::move(fn), delay, 0);
}

void InvokeRepeating(const Host& host, const std::string& name, std::function<void()> fn, float firstDelay,
                     float interval) {
  CheckDelay("InvokeRepeating", host, firstDelay);
  if (!std::isfinite(interval) || interval <= 0) {
    throw std::invalid_argument("InvokeRepeating: interval must be finite and > 0, got " + std::to_string(interval));
  }
  Add(host, name, std::move(fn), firstDelay, interval);
}

void CancelInvoke(const void* hostKey, const std::string& name) {
  ForEachLive([&](PendingCall& c) {
    if (c.host.key() == hostKey && c.name == name) c.cancelled = true;
  });
}

void CancelInvoke(const void* hostKey) {
  ForEachLive([&](PendingCall& c) {
    if (c.host.key() == hostKey) c.cancelled = true;
  });
}

bool IsInvoking(const void* hostKey, const std::string& name) {
  bool found = false;
  // A dead host counts as not invoking, though its call stays listed until the next RunDue.
  ForEachLive([&](PendingCall& c) { found = found || (c.host.key() == hostKey && c.name == name && c.host.Alive()); });
  return found;
}

bool IsInvoking(const void* hostKey) {
  bool found = false;
  ForEachLive([&](PendingCall& c) { found = found || (c.host.key() == hostKey && c.host.Alive()); });
  return found;
}

namespace calls {

void RunDue() {
  CallState& s = State();
  if (s.running) return;  // a call that steps a frame by hand must not re-enter
  s.running = true;
  const double now = Time::timeAsDouble() + kTimeEpsilon;

  // priority_queue puts the greatest element on top, so the comparison is turned round to bring up
  // the earliest.
  auto later = [](const PendingCall* a, const PendingCall* b) {
    return a->due != b->due ? a->due > b->due : a->order > b->order;
  };
  std::priority_queue<PendingCall*, std::vector<PendingCall*>, decltype(later)> due(later);
  for (auto& c : s.calls) {
    if (!c->cancelled && c->due <= now) due.push(c.get());
  }

  while (!due.empty()) {
    PendingCall* c = due.top();
    due.pop();
    // A call that ran earlier in this loop may have cancelled this one after it was queued.
    if (c->cancelled) continue;
    if (!c->host.Alive()) {
      c->cancelled = true;
      continue;
    }
    // Move the timer before running, so a call that cancels itself stays cancelled.
    if (c->interval > 0) {
      c->due += c->interval;
    } else {
      c->cancelled = true;
    }
    try {
      // Copy: the call may cancel itself, and must still finish running.
      auto fn = c->fn;
      fn();
    } catch (const std::exception& e) {
      Log::Error("call '{}' on '{}' threw: {}", c->name, c->host.Name(), e.what());
    } catch (...) {
      Log::Error("call '{}' on '{}' threw a non-standard exception", c->name, c->host.Name());
    }
    // Queued again rather than looped here, so catch-up runs mix with other calls by due time. Due
    // 1, interval 1 and now 3.2 run it for 1, 2 and 3 and leave it due at 4.
    if (!c->cancelled && c->interval > 0 && c->due <= now) due.push(c);
  }

  // Calls of destroyed hosts go now, not only when due, so they never pile up.
  std::erase_if(s.calls, [](const auto& c) { return c->cancelled || !c->host.Alive(); });
  for (auto& c : s.added) {
    if (!c->cancelled) s.calls.push_back(std::move(c));
  }
  s.added.clear();
  s.running = false;
}

std::size_t PendingCount() {
  std::size_t n = 0;
  ForEachLive([&](PendingCall& c) { n += c.host.Alive() ? 1 : 0; });
  return n;
}

void Clear() {
  CallState& s = State();
  for (auto* list : {&s.calls, &s.added}) {
    for (auto& c : *list) c->cancelled = true;
  }
  // RunDue holds raw pointers into these lists, so during a run the flags must do and RunDue frees
  // the calls itself.
  if (!s.running) {
    s.calls.clear();
    s.added.clear();
  }
}

}  // namespace calls
}  // namespace engine
