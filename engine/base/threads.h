// Whether this build may start threads. The browser build runs on one thread
// (threads in wasm need a cross-origin-isolated page and SharedArrayBuffer,
// which a plain static server does not give): work that the desktop hands to a
// background thread (decoding pictures, folding the preference log, flushing
// files) must then be done on the main thread, at the same point or in idle
// time between frames, with the same result.
//
//   if constexpr (engine::kThreads) { worker.Post(job); } else { job(); }
#pragma once

namespace engine {

#if defined(DRESSUP_SINGLE_THREAD)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

}  // namespace engine
