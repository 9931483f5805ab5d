// Delayed and repeating calls, keyed by (host, name).
//
//   Invoke(host, "Delet", fn, 1.0f);                 // once, 1 s from now
//   InvokeRepeating(host, "SubTime", fn, 0, 1.0f);   // now, then every second
//   CancelInvoke(host, "Delet");  CancelInvoke(host);  IsInvoking(host, "Delet");
//
// Timer rules (scaled game time, see time.h):
// - A call started at game time T with delay d is due at T + d. It runs in the
//   calls step (frame.h) of the first frame whose Time::time >= T + d (within
//   kTimeEpsilon). A delay of 0 started before the calls step runs in the same
//   frame; a call started from inside another call is looked at from the next
//   frame on, so a call that re-schedules itself with delay 0 runs once a frame.
// - A repeating call first runs at T + firstDelay, then at T + firstDelay +
//   k x interval. Due times sit on that fixed grid (never "now + interval"), so
//   a one-second tick fires exactly once per elapsed second and never drifts.
//   When one frame spans several periods the call runs once for each period
//   that has passed, in the same frame (catch-up), so no elapsed second is lost.
//   (Game time itself moves at most Time::maximumDeltaTime per frame, 1/3 s by
//   default, so time spent in the background is not caught up: offline logic
//   reads the wall clock instead.)
// - Several due calls of a frame run in due-time order, ties in start order.
// - The same (host, name) may be pending more than once: each Invoke adds one
//   more pending call (closing a caching panel twice schedules two checks).
//   CancelInvoke(host, name) cancels every one of them.
// - A call whose host is destroyed is dropped without running. Calls keep
//   running while their host is inactive (hidden panels still tick).
// - An exception thrown by a call is logged with the host's name and the
//   call's name; a repeating call stays scheduled.
// - Bad input (negative or non-finite delay, interval <= 0, empty host key)
//   throws std::invalid_argument.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/time.h"

namespace engine {

void Invoke(const Host& host, const std::string& name, std::function<void()> fn, float delay);
void InvokeRepeating(const Host& host, const std::string& name, std::function<void()> fn, float firstDelay,
                     float interval);

// Cancel every pending call of `host` named `name` / every pending call of `host`.
void CancelInvoke(const void* hostKey, const std::string& name);
void CancelInvoke(const void* hostKey);
inline void CancelInvoke(const Host& host, const std::string& name) { CancelInvoke(host.key(), name); }
inline void CancelInvoke(const Host& host) { CancelInvoke(host.key()); }

bool IsInvoking(const void* hostKey, const std::string& name);
bool IsInvoking(const void* hostKey);  // any call of this host
inline bool IsInvoking(const Host& host, const std::string& name) { return IsInvoking(host.key(), name); }
inline bool IsInvoking(const Host& host) { return IsInvoking(host.key()); }

namespace calls {
// The calls step of the frame (frame.h calls it).
void RunDue();
// Number of pending calls (diagnostics, tests).
std::size_t PendingCount();
// Drop every pending call without running it (scene teardown, tests).
void Clear();
}  // namespace calls

}  // namespace engine
