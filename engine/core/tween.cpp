/*
 * Changes properties of objects over time by calling setter callbacks with interpolated values.
 * The builders wrap a getter and a setter in an animation and register it in one shared list; once
 * a frame RunFrame walks that list and hands the passed time to live top-level animations through
 * Advance, Goto and Render. A sequence is an animation too, but it places children on its own
 * timeline, so a child is no longer stepped on its own once added. Start values are read at the
 * first step after the delay. The list and the flags have no locks, so calls must come from one
 * thread.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/template.h"

namespace engine {

// ---- eases -------------------------------------------------------------------

float EaseValue(Ease ease, float tf) {
  // The input is clamped, so a time slightly out of range cannot run past either end of a curve.
  // The result can still leave 0..1 for the Back eases: InBack at 0.5 gives 0.25 * (1.35079 -
  // 1.70158), about -0.088.
  const double t = std::clamp(static_cast<double>(tf), 0.0, 1.0);
  constexpr double kBack = 1.70158;
  constexpr double kBackInOut = kBack * 1.525;
  constexpr double kHalfPi = 1.57079632679489661923;
  constexpr double kPiD = 3.14159265358979323846;
  double r = t;
  switch (ease) {
    case Ease::Linear: r = t; break;
    case Ease::InQuad: r = t * t; break;
    case Ease::OutQuad: r = t * (2 - t); break;
    case Ease::InOutQuad: r = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); break;
    case Ease::InCubic: r = t * t * t; break;
    case Ease::OutCubic: {
      const double u = 1 - t;
      r = 1 - u * u * u;
      break;
    }
    case Ease::InOutCubic: r = t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); break;
    case Ease::InSine: r = 1 - std::cos(t * kHalfPi); break;
    case Ease::OutSine: r = std::sin(t * kHalfPi); break;
    case Ease::InOutSine: r = -(std::cos(kPiD * t) - 1) / 2; break;
    case Ease::InBack: r = t * t * ((kBack + 1) * t - kBack); break;
    case Ease::OutBack: {
      const double u = t - 1;
      r = u * u * ((kBack + 1) * u + kBack) + 1;
      break;
    }
    case Ease::InOutBack:
      // Each half stretches its part of the time to a full curve and halves the result, so both
      // sides meet at 0.5 when t is 0.5.
      if (t < 0.5) {
        const double u = 2 * t;
        r = u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      } else {
        const double u = 2 * t - 2;
        r = (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
      }
      break;
  }
  // Exact ends whatever the rounding of the formula.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(r);
}

namespace detail {

// ---- the animation core --------------------------------------------------------

class Animation {
 public:
  virtual ~Animation() = default;

  // Settings.
  Host host;
  bool hasHost = false;
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool relative = false;
  bool unscaled = false;
  // When false, a finished animation stays in the list with `complete` set and can be restarted;
  // when true, Finish marks it killed and RunFrame drops it.
  bool autoKill = true;
  std::function<void()> onComplete, onUpdate, onStart;

  // State.
  bool killed = false;
  bool paused = false;
  bool nested = false;   // owned by a sequence
  // A restart does not clear this, so the captured start values are reused and onStart runs one
  // time.
  bool started = false;  // start values read
  bool delayDone = false;
  bool complete = false;
  bool completedOnce = false;  // nested: OnComplete already ran for this pass
  int64_t createdFrame = 0;
  double delayElapsed = 0;
  double elapsed = 0;  // after the delay, across loops
  // Index of the loop rendered last; Goto compares it with the new index to find the boundaries
  // crossed.
  int loop = 0;

  virtual double LoopDuration() const = 0;
  virtual void Capture() = 0;                  // read start values
  // An implementation must set `killed` and leave the target alone when the target is gone;
  // callers test the flag afterwards.
  virtual void Render(int loopIndex, double t) = 0;  // t in 0..LoopDuration
  virtual bool TargetsAlive() const { return !hasHost || host.Alive(); }
  virtual bool Active() const { return !hasHost || host.Active(); }
  virtual bool Matches(const void* key) const {
    return hasHost && (host.key() == key || host.objectKey() == key);
  }
  // Back to the values before the first loop (only after Capture).
  virtual void RenderStart() { Render(0, 0); }

  // Infinity must not reach Goto, so CompleteNow handles endless animations separately.
  double TotalLoopTime() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : loops * LoopDuration();
  }
  double FullDuration() const { return delay + TotalLoopTime(); }
  std::string Name() const { return hasHost ? host.Name() : std::string("<no target>"); }
};

namespace {

// The flag is set first, so an onStart callback that calls Complete does not capture or start a
// second time.
void Start(Animation& a) {
  a.started = true;
  a.Capture();
  if (a.onStart) a.onStart();
}

// Puts `a` at elapsed time `e` (after its delay). Crossed loop boundaries are
// rendered (end of the old loop, start of the new one) so sequences rewind
// and fire their callbacks. Returns true when the last loop is over.
bool Goto(Animation& a, double e) {
  // With 3 loops of 2 s and e = 5, target is 2 and t is 1. Coming from loop 0 the calls are
  // Render(0, 2), Render(1, 0), Render(1, 2), Render(2, 0) and finally Render(2, 1).
  const double d = a.LoopDuration();
  bool finished = false;
  int target = 0;
  double t = 0;
  // The tolerance ends the animation when summed frame times fall just short of the total.
  // Zero-length loops with a finite count also end here, before the division below.
  if (a.loops >= 0 && (d <= 0 || e + kTimeEpsilon >= a.loops * d)) {
    finished = true;
    target = std::max(a.loops, 1) - 1;
    t = d;
    // Elapsed time is held at the total, so a long last frame leaves nothing beyond the end.
    e = a.loops * std::max(d, 0.0);
  } else if (d <= 0) {
    target = a.loop;  // endless and empty: nothing to move through
    t = 0;
  } else {
    const double q = std::floor(e / d);
    // The cap comes before the cast because converting a double too large for int is undefined
    // behaviour.
    target = q > 1e9 ? 1000000000 : static_cast<int>(q);
    t = e - target * d;
  }
  if (target > a.loop) {
    // A frame spanning very many loops renders only the last boundary.
    if (target - a.loop > 64) a.loop = target - 1;
    // Render runs setters and callbacks that may kill the animation, so the flag is tested after
    // each call.
    while (a.loop < target) {
      a.Render(a.loop, d);
      if (a.killed) return false;
      ++a.loop;
      a.Render(a.loop, 0);
      if (a.killed) return false;
    }
  } else if (target < a.loop) {
    // Moving back, as a child does in a Yoyo sequence, renders no boundaries and goes directly to
    // the earlier loop.
    a.loop = target;
  }
  a.elapsed = e;
  a.Render(a.loop, t);
  if (a.killed) return false;
  if (a.onUpdate) a.onUpdate();
  return finished;
}

// Both flags are set before the callback runs. A callback that calls Restart can therefore clear
// `complete` and have it stay cleared; with autoKill on, the same call finds no live animation and
// does nothing.
void Finish(Animation& a) {
  a.complete = true;
  if (a.autoKill) a.killed = true;
  if (a.onComplete) {
    auto fn = a.onComplete;  // the callback may replace it
    fn();
  }
}

// One step of a free (not nested) animation.
void Advance(Animation& a, double dt) {
  if (!a.delayDone) {
    a.delayElapsed += dt;
    if (a.delayElapsed + kTimeEpsilon < a.delay) return;
    // Time left over from the delay is passed on: with a delay of 0.5 and two steps of 0.3, the
    // second step puts the animation at 0.1.
    dt = std::max(0.0, a.delayElapsed - a.delay);
    a.delayDone = true;
    // After a restart the delay runs again, but this branch is skipped and the old start values
    // remain.
    if (!a.started) Start(a);
    if (a.killed) return;
  }
  // onUpdate runs inside Goto and may kill the animation while Goto still reports the end, hence
  // the second test.
  if (Goto(a, a.elapsed + dt) && !a.killed) Finish(a);
}

// A nested animation put at time `ct` of its own timeline (delay included).
void GotoChild(Animation& c, double ct) {
  // Before its start a child is put back once if it has moved. One that has not started is left
  // alone, so its start values are read when its turn comes. Two tweens of one property in a row
  // link up this way: the second starts from where the first ended.
  if (ct + kTimeEpsilon < c.delay || ct < -kTimeEpsilon) {
    if (c.started && (c.loop != 0 || c.elapsed != 0 || c.completedOnce)) {
      c.loop = 0;
      c.elapsed = 0;
      c.completedOnce = false;
      c.RenderStart();
    }
    return;
  }
  if (!c.started) Start(c);
  const bool finished = Goto(c, std::max(0.0, ct - c.delay));
  // A child past its end is still rendered there on later passes, and completedOnce keeps
  // onComplete from running each time.
  if (finished && !c.completedOnce) {
    c.completedOnce = true;
    if (c.onComplete) {
      auto fn = c.onComplete;
      fn();
    }
  } else if (!finished) {
    // Going back before the end arms onComplete for the next time the end is reached.
    c.completedOnce = false;
  }
}

// ---- value tween ---------------------------------------------------------------

class ValueTween final : public Animation {
 public:
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  // `to` is the value as given, while `end` is what Capture makes of it, with the start added for
  // a relative tween.
  TweenValue to, from, start, end;
  bool hasFrom = false;
  double duration = 0;

  double LoopDuration() const override { return duration; }

  void Capture() override {
    start = hasFrom ? from : get();
    // The count follows `to`, so a getter that returns a default value for a dead target does not
    // change how many components are used.
    start.n = to.n;
    end = to;
    if (relative) {
      // A start of 10 and a relative 5 end at 15. With a From value the offset counts from that
      // value.
      for (int i = 0; i < to.n; ++i) end.v[static_cast<std::size_t>(i)] += start[i];
    }
  }

  void Render(int loopIndex, double t) override {
    if (!host.Alive()) {
      killed = true;  // destroyed in the middle of a step: never touch it
      return;
    }
    // Zero length goes straight to the end value and avoids a division by zero.
    double u = duration > 0 ? t / duration : 1.0;
    // Mirroring comes before easing, so odd Yoyo loops retrace the same curve backwards.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) u = 1 - u;
    double k = EaseValue(ease, static_cast<float>(u));
    // Each loop adds one full distance: from 0 to 10 with a linear ease, halfway through loop
    // index 2 gives k = 2.5 and the value 25.
    if (loopType == LoopType::Incremental) k += loopIndex;
    TweenValue v = to;
    for (int i = 0; i < to.n; ++i) {
      const double s = start[i];
      // k is not limited to 0..1, which lets Back eases and Incremental loops go beyond start and
      // end.
      v.v[static_cast<std::size_t>(i)] = static_cast<float>(s + (static_cast<double>(end[i]) - s) * k);
    }
    set(v);
  }
};

// ---- shake -----------------------------------------------------------------------

class ShakeTween final : public Animation {
 public:
  std::function<Vector3()> get;
  std::function<void(Vector3)> set;
  double duration = 0;
  float strength = 1;
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  // Offsets are added to this captured value and not to the current one, so the shake does not
  // drift, and it overwrites other changes made to the property meanwhile.
  Vector3 base;
  std::vector<Vector2> keys;  // offsets at equal time steps; first and last are 0

  double LoopDuration() const override { return duration; }

  void Capture() override {
    base = get();
    // Two segments are the minimum, because the first and last keys are zero and one key between
    // them has to move. A vibrato of 10 over 0.5 s gives n = 5, and keys 1 to 4 fade by 0.8, 0.6,
    // 0.4 and 0.2.
    const int n = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    keys.assign(static_cast<std::size_t>(n) + 1, Vector2{});
    // Start runs Capture one time, so later loops and restarts repeat the same random keys.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < n; ++i) {
      const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
      const float radians = angle * kDeg2Rad;
      keys[static_cast<std::size_t>(i)] = Vector2{std::cos(radians), std::sin(radians)} * (strength * fade);
      // The direction turns by about half a circle at each key. Randomness 0 keeps the shake on
      // one line; 90 allows turns from 90 to 270 degrees.
      angle += 180.0f + Random::Range(-randomness, randomness);
    }
  }

  void Render(int loopIndex, double t) override {
    if (!host.Alive()) {
      killed = true;
      return;
    }
    double u = duration > 0 ? t / duration : 1.0;
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) u = 1 - u;
    u = EaseValue(ease, static_cast<float>(u));
    const auto segments = static_cast<double>(keys.size() - 1);
    const double pos = u * segments;
    // The minimum keeps seg + 1 inside keys at u = 1: with 5 segments, pos 5 becomes seg 4 with f
    // = 1.
    const auto seg = static_cast<std::size_t>(std::min(std::floor(pos), segments - 1));
    const auto f = static_cast<float>(pos - static_cast<double>(seg));
    // At u >= 1 the offset is dropped and base itself is written, so the property ends on exactly
    // the captured value.
    const Vector2 off = LerpUnclamped(keys[seg], keys[seg + 1], f);
    set(u >= 1.0 ? base : base + Vector3(off));
  }
};

// ---- sequence ----------------------------------------------------------------------

class SequenceAnim final : public Animation {
 public:
  // An item carries either an animation or a callback. It shares ownership of the animation, which
  // keeps a child alive after RunFrame drops it from the manager's list.
  struct Item {
    double at = 0;
    std::shared_ptr<Animation> anim;  // or
    std::function<void()> callback;
    // Insertion number that settles equal times. std::sort is not stable, so items at the same
    // time could otherwise swap places.
    std::size_t order = 0;
  };
  std::vector<Item> items;  // sorted by (at, order)
  double duration = 0;
  // Start time of the tween added last, used by Join. Adding callbacks does not change it.
  double lastStart = 0;
  std::size_t nextOrder = 0;
  // -1 means no loop has been rendered, so the first pass does not rewind.
  int renderedLoop = -1;
  // -1 lies below the item times, which start at 0, so a callback at time 0 can fire.
  double cursor = -1;  // sequence time of the last forward render of this loop

  // An ease on a sequence bends its whole timeline, so the base default of OutQuad would distort
  // the timing of the children.
  SequenceAnim() { ease = Ease::Linear; }

  double LoopDuration() const override { return duration; }
  void Capture() override {}

  // One lost target ends the whole sequence, because Render and RunFrame kill it when this turns
  // false.
  bool TargetsAlive() const override {
    if (hasHost && !host.Alive()) return false;
    for (const auto& it : items) {
      if (it.anim && !it.anim->TargetsAlive()) return false;
    }
    return true;
  }

  // The target of a child also finds the sequence, so KillTweens on one child's object stops the
  // sequence as a whole.
  bool Matches(const void* key) const override {
    if (Animation::Matches(key)) return true;
    for (const auto& it : items) {
      if (it.anim && it.anim->Matches(key)) return true;
    }
    return false;
  }

  void Sort() {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  }

  void Add(double at, std::shared_ptr<Animation> anim, std::function<void()> cb) {
    Item it;
    it.at = at;
    it.order = nextOrder++;
    // Must be read before the move below empties `anim`. The length includes delay and loops and
    // is fixed here: changing them on the child later does not move the end of the sequence.
    const double len = anim ? anim->FullDuration() : 0;
    it.anim = std::move(anim);
    it.callback = std::move(cb);
    items.push_back(std::move(it));
    duration = std::max(duration, at + len);
    Sort();
  }

  // Runs from last to first, so when several children drive one property, the start value of the
  // earliest is written last and stays. Children that have not started hold no captured values and
  // are skipped.
  void RewindChildren() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->anim || !it->anim->started) continue;
      Animation& c = *it->anim;
      c.loop = 0;
      c.elapsed = 0;
      c.completedOnce = false;
      c.RenderStart();
      // A setter called by the child may have killed this sequence.
      if (killed) return;
    }
  }

  // Render(0, 0) would start children and fire callbacks at time 0. This puts back just the
  // started children and resets the cursor, so callbacks can fire again.
  void RenderStart() override {
    RewindChildren();
    renderedLoop = 0;
    cursor = -1;
  }

  void Render(int loopIndex, double t) override {
    if (!TargetsAlive()) {
      killed = true;
      return;
    }
    const bool forward = !(loopType == LoopType::Yoyo && (loopIndex % 2) == 1);
    double s = forward ? t : duration - t;
    // The ease maps sequence time to sequence time: a duration of 4 with InQuad at t = 2 gives 4 *
    // 0.25 = 1.
    if (ease != Ease::Linear && duration > 0) s = duration * EaseValue(ease, static_cast<float>(s / duration));
    if (loopIndex != renderedLoop) {
      // Restart and Incremental loops begin by putting the children back. Yoyo skips this because
      // its odd loops play the children backwards.
      if (renderedLoop >= 0 && forward && loopType != LoopType::Yoyo) RewindChildren();
      if (killed) return;
      renderedLoop = loopIndex;
      cursor = -1;
    }
    if (forward) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.anim) {
          // The child receives time relative to its own start. Items run in time order, so the
          // later of two children on one property writes last.
          GotoChild(*it.anim, s - it.at);
        } else if (it.callback && it.at > cursor + kTimeEpsilon && it.at <= s + kTimeEpsilon) {
          // Fired once: the window (cursor, s] is widened by the epsilon on both
          // ends alike, so a time reached "just below" is not reached again.
          auto fn = it.callback;
          // The call goes through a copy because the callback may add to this sequence; that can
          // reallocate items and destroy the stored function while it runs.
          fn();
        }
        // A setter or callback may kill the sequence or destroy a target, so both are tested
        // before the next item is touched.
        if (killed || !TargetsAlive()) {
          killed = true;
          return;
        }
      }
      cursor = s;
    } else {
      // Backward passes visit the children in reverse and fire no callback items.
      for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->anim) GotoChild(*it->anim, s - it->at);
        if (killed || !TargetsAlive()) {
          killed = true;
          return;
        }
      }
    }
  }
};

// ---- manager --------------------------------------------------------------------------

struct Manager {
  std::vector<std::shared_ptr<Animation>> list;
  // While this is true, entries may be added to the list but not removed, since RunFrame is
  // indexing it.
  bool stepping = false;
};

Manager& TheManager() {
  static Manager m;
  return m;
}

void Register(const std::shared_ptr<Animation>& a) {
  // RunFrame skips an animation in the frame that made it, which leaves the caller time to finish
  // its settings.
  a->createdFrame = Time::frameCount();
  TheManager().list.push_back(a);
}

// An expired handle and one that is killed but not yet removed both give null, so callers need not
// tell them apart.
std::shared_ptr<Animation> Live(const AnimationRef& ref) {
  auto a = ref.lock();
  return (a && !a->killed) ? a : nullptr;
}

// Control calls on a child of a sequence are refused.
std::shared_ptr<Animation> Controllable(const AnimationRef& ref, const char* what) {
  auto a = Live(ref);
  // Time and state of a child come from its sequence, and moving it alone would put the two out of
  // step.
  if (a && a->nested) {
    Log::Warn("tween on '{}': {} refused, it belongs to a sequence (control the sequence)", a->Name(), what);
    return nullptr;
  }
  return a;
}

void CompleteNow(Animation& a) {
  if (a.killed) return;
  // Completing skips the rest of the delay but still captures start values and runs onStart if
  // that has not happened yet.
  if (!a.delayDone) {
    a.delayDone = true;
    a.delayElapsed = a.delay;
  }
  if (!a.started) Start(a);
  if (a.killed) return;
  // An endless animation has no last loop, so it finishes at the end of the current one.
  if (a.loops < 0) {
    a.Render(a.loop, a.LoopDuration());
    if (a.killed) return;
    if (a.onUpdate) a.onUpdate();
  } else {
    // The total time makes Goto take its end branch. Loop boundaries on the way are rendered
    // within Goto's limit, so a sequence also fires callbacks it had not reached.
    Goto(a, a.TotalLoopTime());
  }
  if (!a.killed) Finish(a);
}

void RestartNow(Animation& a) {
  // Without a start there are no captured values to go back to. `started` stays set, so the next
  // run uses the same start values, while the delay is waited out again.
  if (a.started) a.RenderStart();
  a.loop = 0;
  a.elapsed = 0;
  a.delayElapsed = 0;
  a.delayDone = false;
  a.complete = false;
  a.paused = false;
}

void RewindNow(Animation& a) {
  RestartNow(a);
  // Has to follow RestartNow, which clears the flag.
  a.paused = true;
}

template <class Fn>
int ForMatching(const Object& target, Fn&& fn) {
  const void* key = &target;
  // Matches are collected first because fn may run callbacks that add to the list or clear it. The
  // shared pointers also keep each animation alive until fn is done.
  std::vector<std::shared_ptr<Animation>> hit;
  for (auto& a : TheManager().list) {
    // Children are left out; their sequence matches in their place.
    if (!a->killed && !a->nested && a->Matches(key)) hit.push_back(a);
  }
  for (auto& a : hit) fn(*a);
  // Counts the matches, including those that fn decided to skip.
  return static_cast<int>(hit.size());
}

template <class Fn>
void Guarded(Animation& a, const char* what, Fn&& fn) {
  // Getters, setters and callbacks run inside fn. A throw ends just this animation, and the caller
  // goes on with the others.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("tween on '{}' failed in {}: {}", a.Name(), what, e.what());
    a.killed = true;
  } catch (...) {
    Log::Error("tween on '{}' failed in {}: non-standard exception", a.Name(), what);
    a.killed = true;
  }
}

}  // namespace

// ---- handle plumbing -------------------------------------------------------------

void SetEase(const AnimationRef& r, Ease e) {
  // The setters use Live and not Controllable, so they also work on a child of a sequence.
  if (auto a = Live(r)) a->ease = e;
}
void SetDelay(const AnimationRef& r, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument("SetDelay: seconds must be finite and >= 0, got " + std::to_string(seconds));
  }
  if (auto a = Live(r)) a->delay = seconds;
}
void SetLoops(const AnimationRef& r, int loops, LoopType type) {
  if (loops < -1) throw std::invalid_argument("SetLoops: loops must be >= 1 or -1, got " + std::to_string(loops));
  if (auto a = Live(r)) {
    // A count of 0 is stored as 1.
    a->loops = loops == 0 ? 1 : loops;
    a->loopType = type;
  }
}
void SetRelative(const AnimationRef& r, bool on) {
  // Capture reads this flag, so a change after the start has no effect on a value tween.
  if (auto a = Live(r)) a->relative = on;
}
void SetUnscaled(const AnimationRef& r, bool on) {
  if (auto a = Live(r)) a->unscaled = on;
}
void SetAutoKill(const AnimationRef& r, bool on) {
  if (auto a = Live(r)) a->autoKill = on;
}
void SetOnComplete(const AnimationRef& r, std::function<void()> fn) {
  if (auto a = Live(r)) a->onComplete = std::move(fn);
}
void SetOnUpdate(const AnimationRef& r, std::function<void()> fn) {
  if (auto a = Live(r)) a->onUpdate = std::move(fn);
}
void SetOnStart(const AnimationRef& r, std::function<void()> fn) {
  if (auto a = Live(r)) a->onStart = std::move(fn);
}
void SetFrom(const AnimationRef& r, const TweenValue& v) {
  auto a = Live(r);
  if (!a) return;
  auto* vt = dynamic_cast<ValueTween*>(a.get());
  if (!vt) throw std::invalid_argument("From: only value tweens have a start value to set");
  if (v.n != vt->to.n) {
    throw std::invalid_argument("From: value has " + std::to_string(v.n) + " components, the property has " +
                                std::to_string(vt->to.n));
  }
  vt->hasFrom = true;
  vt->from = v;
  // Writing at once makes the start value visible during the delay. Capture reads `from` at the
  // start, so a later call changes the current value but not the running interpolation.
  if (vt->host.Alive()) vt->set(v);
}
void SetPaused(const AnimationRef& r, bool paused) {
  if (auto a = Controllable(r, paused ? "Pause" : "Play")) a->paused = paused;
}
void Kill(const AnimationRef& r, bool complete) {
  if (auto a = Controllable(r, "Kill")) {
    if (complete) Guarded(*a, "Complete", [&] { CompleteNow(*a); });
    // The kill follows the completion, whatever autoKill says.
    a->killed = true;
  }
}
void Complete(const AnimationRef& r) {
  if (auto a = Controllable(r, "Complete")) {
    // Completing could call the getter of a lost target, so the animation is just marked dead.
    if (!a->TargetsAlive()) {
      a->killed = true;
      return;
    }
    Guarded(*a, "Complete", [&] { CompleteNow(*a); });
  }
}
void Restart(const AnimationRef& r) {
  if (auto a = Controllable(r, "Restart")) {
    if (!a->TargetsAlive()) {
      a->killed = true;
      return;
    }
    Guarded(*a, "Restart", [&] { RestartNow(*a); });
  }
}
void Rewind(const AnimationRef& r) {
  if (auto a = Controllable(r, "Rewind")) {
    if (!a->TargetsAlive()) {
      a->killed = true;
      return;
    }
    Guarded(*a, "Rewind", [&] { RewindNow(*a); });
  }
}
bool IsActive(const AnimationRef& r) { return Live(r) != nullptr; }
bool IsPlaying(const AnimationRef& r) {
  auto a = Live(r);
  // Also true during the delay and while the host is inactive, when no time passes for the
  // animation.
  return a && !a->paused && !a->complete;
}
bool IsComplete(const AnimationRef& r) {
  // Uses lock and not Live, so a finished animation that autoKill has killed still answers true
  // while something holds it.
  auto a = r.lock();
  return a && a->complete;
}
float Duration(const AnimationRef& r, bool includeLoops) {
  auto a = r.lock();
  if (!a) return 0;
  // With loops the result includes the delay and is infinite for an endless animation; without
  // them it is the length of one loop.
  return static_cast<float>(includeLoops ? a->FullDuration() : a->LoopDuration());
}
float Elapsed(const AnimationRef& r) {
  auto a = r.lock();
  return a ? static_cast<float>(a->elapsed) : 0;
}

}  // namespace detail

// ---- sequences ----------------------------------------------------------------------

namespace {
detail::SequenceAnim* AsSequence(const detail::AnimationRef& r) {
  auto a = detail::Live(r);
  // The raw pointer does not keep the sequence alive, so callers use it at once and do not store
  // it.
  return a ? dynamic_cast<detail::SequenceAnim*>(a.get()) : nullptr;
}

void CheckTime(const char* what, float seconds) {
  // isfinite also rejects NaN, which the comparison with 0 alone would let through.
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument(std::string(what) + ": time must be finite and >= 0, got " + std::to_string(seconds));
  }
}
}  // namespace

Sequence& Sequence::Add(Place place, float at, const detail::AnimationRef& childRef) {
  if (place == Place::Insert) CheckTime("Insert", at);
  auto* seq = AsSequence(anim_);
  if (!seq) return *this;
  auto child = detail::Live(childRef);
  if (!child) {
    Log::Warn("sequence: a killed or empty tween was not added");
    return *this;
  }
  // A started tween has already read its start values, and a child follows one sequence's clock. A
  // sequence added to itself would make TargetsAlive and Matches recurse without end.
  if (child.get() == seq || child->nested || child->started) {
    Log::Warn("tween on '{}' was not added to the sequence: it already {}", child->Name(),
              child.get() == seq ? "is this sequence" : (child->nested ? "belongs to a sequence" : "started"));
    return *this;
  }
  if (child->loops < 0) {
    Log::Warn("tween on '{}': endless loops inside a sequence count as one loop", child->Name());
    // An infinite child length would make the sequence's duration infinite as well.
    child->loops = 1;
  }
  // From here on RunFrame skips the child and drops it from the list; the item added below keeps
  // it alive.
  child->nested = true;
  double start = 0;
  // Append A of 1 s starts at 0, Join B of 2 s also starts at 0, and Append C then starts at 2,
  // because duration is the latest end so far and not the end of the last tween.
  switch (place) {
    case Place::Append: start = seq->duration; break;
    case Place::Join: start = seq->lastStart; break;
    case Place::Insert: start = at; break;
  }
  seq->lastStart = start;
  seq->Add(start, std::move(child), {});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  CheckTime("AppendInterval", seconds);
  // No item is needed: the next Append starts at the longer duration, and with nothing after it
  // this is a pause at the end. Join still lines up with the last tween.
  if (auto* seq = AsSequence(anim_)) seq->duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  CheckTime("PrependInterval", seconds);
  if (auto* seq = AsSequence(anim_)) {
    // Equal shifts keep the items in sorted order, so no new sort is needed.
    for (auto& it : seq->items) it.at += seconds;
    seq->duration += seconds;
    seq->lastStart += seconds;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* seq = AsSequence(anim_)) seq->Add(seq->duration, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  CheckTime("InsertCallback", at);
  // A time past the current end lengthens the sequence to that time.
  if (auto* seq = AsSequence(anim_)) seq->Add(at, nullptr, std::move(fn));
  return *this;
}

Sequence MakeSequence() {
  auto s = std::make_shared<detail::SequenceAnim>();
  detail::Register(s);
  return Sequence(s);
}

Sequence MakeSequence(const Host& host) {
  auto s = std::make_shared<detail::SequenceAnim>();
  // With a host the sequence also ends when the host dies and stands still while it is inactive.
  // Whether the children's hosts are active is not asked.
  s->host = host;
  s->hasHost = true;
  detail::Register(s);
  return Sequence(s);
}

// ---- builders ----------------------------------------------------------------------------

Tween TweenValues(const Host& target, std::function<TweenValue()> get, std::function<void(const TweenValue&)> set,
                  const TweenValue& to, float duration) {
  CheckTime("tween duration", duration);
  if (!get || !set) throw std::invalid_argument("TweenValues: getter and setter are required");
  if (to.n < 1 || to.n > 4) throw std::invalid_argument("TweenValues: 1 to 4 components");
  auto t = std::make_shared<detail::ValueTween>();
  t->host = target;
  t->hasHost = true;
  t->get = std::move(get);
  t->set = std::move(set);
  t->to = to;
  t->duration = duration;
  // Nothing has been read from the target so far; the getter first runs when the animation starts.
  detail::Register(t);
  return Tween(t);
}

Tween TweenFloat(const Host& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  // Checked before wrapping, because a lambda around an empty function is itself not empty and
  // would pass the test in TweenValues.
  if (!get || !set) throw std::invalid_argument("TweenFloat: getter and setter are required");
  return TweenValues(
      target, [g = std::move(get)] { return TweenValue(g()); },
      [s = std::move(set)](const TweenValue& v) { s(v[0]); }, TweenValue(to), duration);
}

Tween ShakeValues(const Host& target, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                  float strength, int vibrato, float randomness, bool fadeOut) {
  CheckTime("shake duration", duration);
  if (!get || !set) throw std::invalid_argument("ShakeValues: getter and setter are required");
  if (vibrato < 1) throw std::invalid_argument("ShakeValues: vibrato must be >= 1");
  if (!std::isfinite(strength) || !std::isfinite(randomness)) {
    throw std::invalid_argument("ShakeValues: strength and randomness must be finite");
  }
  auto t = std::make_shared<detail::ShakeTween>();
  t->host = target;
  t->hasHost = true;
  t->get = std::move(get);
  t->set = std::move(set);
  t->duration = duration;
  t->strength = strength;
  t->vibrato = vibrato;
  // 180 already allows a turn in any direction, so more would add nothing.
  t->randomness = std::clamp(randomness, 0.0f, 180.0f);
  t->fadeOut = fadeOut;
  // Linear keeps the keys evenly spaced in time; the default OutQuad would crowd them towards the
  // beginning.
  t->ease = Ease::Linear;
  detail::Register(t);
  return Tween(t);
}

namespace {

// A tween of one RectTransform property. The setter checks the weak handle
// so even a direct call can never touch a destroyed transform.
template <class Get, class Set>
Tween RectTween(RectTransform& rt, const TweenValue& to, float duration, Get get, Set set) {
  Weak<RectTransform> w(&rt);
  return TweenValues(
      Host(rt),
      [w, get] {
        RectTransform* r = w.get();
        return r ? get(*r) : TweenValue();
      },
      [w, set](const TweenValue& v) {
        if (RectTransform* r = w.get()) set(*r, v);
      },
      to, duration);
}

}  // namespace

Tween TweenPosition(RectTransform& rt, Vector3 to, float duration) {
  return RectTween(
      rt, to, duration, [](RectTransform& r) { return TweenValue(r.position()); },
      [](RectTransform& r, const TweenValue& v) { r.SetPosition(v.AsVector3()); });
}
Tween TweenPositionX(RectTransform& rt, float to, float duration) {
  return RectTween(
      rt, to, duration, [](RectTransform& r) { return TweenValue(r.position().x); },
      [](RectTransform& r, const TweenValue& v) {
        // The current position is read again on each write and just x is replaced, so a tween of y
        // can run alongside.
        Vector3 p = r.position();
        p.x = v[0];
        r.SetPosition(p);
      });
}
Tween TweenPositionY(RectTransform& rt, float to, float duration) {
  return RectTween(
      rt, to, duration, [](RectTransform& r) { return TweenValue(r.position().y); },
      [](RectTransform& r, const TweenValue& v) {
        Vector3 p = r.position();
        p.y = v[0];
        r.SetPosition(p);
      });
}
Tween TweenLocalPosition(RectTransform& rt, Vector3 to, float duration) {
  return RectTween(
      rt, to, duration, [](RectTransform& r) { return TweenValue(r.localPosition()); },
      [](RectTransform& r, const TweenValue& v) { r.SetLocalPosition(v.AsVector3()); });
}

namespace {
template <int Axis>
Tween LocalAxis(RectTransform& rt, float to, float duration) {
  return RectTween(
      rt, to, duration,
      [](RectTransform& r) {
        const Vector3 p = r.localPosition();
        return TweenValue(Axis == 0 ? p.x : (Axis == 1 ? p.y : p.z));
      },
      [](RectTransform& r, const TweenValue& v) {
        // Reading the vector again leaves the other axes to other tweens. The conditional yields
        // the member itself and not a copy, so the assignment writes into p.
        Vector3 p = r.localPosition();
        (Axis == 0 ? p.x : (Axis == 1 ? p.y : p.z)) = v[0];
        r.SetLocalPosition(p);
      });
}
template <int Axis>
Tween ScaleAxis(RectTransform& rt, float to, float duration) {
  return RectTween(
      rt, to, duration,
      [](RectTransform& r) {
        const Vector3 s = r.localScale();
        return TweenValue(Axis == 0 ? s.x : (Axis == 1 ? s.y : s.z));
      },
      [](RectTransform& r, const TweenValue& v) {
        Vector3 s = r.localScale();
        (Axis == 0 ? s.x : (Axis == 1 ? s.y : s.z)) = v[0];
        r.SetLocalScale(s);
      });
}
template <int Axis>
Tween AnchoredAxis(RectTransform& rt, float to, float duration) {
  return RectTween(
      rt, to, duration,
      [](RectTransform& r) {
        const Vector2 p = r.anchoredPosition();
        return TweenValue(Axis == 0 ? p.x : p.y);
      },
      [](RectTransform& r, const TweenValue& v) {
        Vector2 p = r.anchoredPosition();
        (Axis == 0 ? p.x : p.y) = v[0];
        r.SetAnchoredPosition(p);
      });
}
}  // namespace

Tween TweenLocalPositionX(RectTransform& rt, float to, float duration) { return LocalAxis<0>(rt, to, duration); }
Tween TweenLocalPositionY(RectTransform& rt, float to, float duration) { return LocalAxis<1>(rt, to, duration); }
Tween TweenLocalPositionZ(RectTransform& rt, float to, float duration) { return LocalAxis<2>(rt, to, duration); }

Tween TweenAnchoredPosition(RectTransform& rt, Vector2 to, float duration) {
  return RectTween(
      rt, to, duration, [](RectTransform& r) { return TweenValue(r.anchoredPosition()); },
      [](RectTransform& r, const TweenValue& v) { r.SetAnchoredPosition(v.AsVector2()); });
}
Tween TweenAnchoredPositionX(RectTransform& rt, float to, float duration) { return AnchoredAxis<0>(rt, to, duration); }
Tween TweenAnchoredPositionY(RectTransform& rt, float to, float duration) { return AnchoredAxis<1>(rt, to, duration); }

Tween TweenScale(RectTransform& rt, Vector3 to, float duration) {
  return RectTween(
      rt, to, duration, [](RectTransform& r) { return TweenValue(r.localScale()); },
      [](RectTransform& r, const TweenValue& v) { r.SetLocalScale(v.AsVector3()); });
}
Tween TweenScale(RectTransform& rt, float to, float duration) { return TweenScale(rt, Vector3{to, to, to}, duration); }
Tween TweenScaleX(RectTransform& rt, float to, float duration) { return ScaleAxis<0>(rt, to, duration); }
Tween TweenScaleY(RectTransform& rt, float to, float duration) { return ScaleAxis<1>(rt, to, duration); }
Tween TweenScaleZ(RectTransform& rt, float to, float duration) { return ScaleAxis<2>(rt, to, duration); }

Tween TweenRotationZ(RectTransform& rt, float toDegrees, float duration) {
  // Angles are interpolated as plain numbers with no search for the shorter way: a reading of 350
  // with a target of 10 turns back through 340 degrees.
  return RectTween(
      rt, toDegrees, duration, [](RectTransform& r) { return TweenValue(r.localEulerAngles().z); },
      [](RectTransform& r, const TweenValue& v) {
        Vector3 e = r.localEulerAngles();
        e.z = v[0];
        r.SetLocalEulerAngles(e);
      });
}
Tween TweenRotation(RectTransform& rt, Vector3 toEuler, float duration) {
  return RectTween(
      rt, toEuler, duration, [](RectTransform& r) { return TweenValue(r.localEulerAngles()); },
      [](RectTransform& r, const TweenValue& v) { r.SetLocalEulerAngles(v.AsVector3()); });
}

Tween ShakeScale(RectTransform& rt, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  Weak<RectTransform> w(&rt);
  // With the transform destroyed, the getter returns a default vector and the setter does nothing.
  return ShakeValues(
      Host(rt), [w] { return w ? w->localScale() : Vector3{}; },
      [w](Vector3 v) {
        if (RectTransform* r = w.get()) r->SetLocalScale(v);
      },
      duration, strength, vibrato, randomness, fadeOut);
}

Tween ShakePosition(RectTransform& rt, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  Weak<RectTransform> w(&rt);
  return ShakeValues(
      Host(rt), [w] { return w ? w->localPosition() : Vector3{}; },
      [w](Vector3 v) {
        if (RectTransform* r = w.get()) r->SetLocalPosition(v);
      },
      duration, strength, vibrato, randomness, fadeOut);
}

// ---- graphics, groups, fill, slider ------------------------------------------------

namespace {
// A tween of one component property through a weak handle (never touches a
// destroyed component).
template <class C, class Get, class Set>
Tween ComponentTween(C& c, const TweenValue& to, float duration, Get get, Set set) {
  Weak<C> w(&c);
  return TweenValues(
      Host(c),
      [w, get] {
        C* p = w.get();
        return p ? get(*p) : TweenValue();
      },
      [w, set](const TweenValue& v) {
        if (C* p = w.get()) set(*p, v);
      },
      to, duration);
}
}  // namespace

Tween TweenColor(Graphic& g, Color to, float duration) {
  // Alpha is written too, so a TweenAlpha on the same graphic competes with this one, and
  // whichever is stepped later wins.
  return ComponentTween(
      g, to, duration, [](Graphic& x) { return TweenValue(x.color); },
      [](Graphic& x, const TweenValue& v) { x.color = v.AsColor(); });
}
Tween TweenAlpha(Graphic& g, float to, float duration) {
  return ComponentTween(
      g, to, duration, [](Graphic& x) { return TweenValue(x.color.a); },
      [](Graphic& x, const TweenValue& v) { x.color.a = v[0]; });
}
Tween TweenAlpha(CanvasGroup& group, float to, float duration) {
  return ComponentTween(
      group, to, duration, [](CanvasGroup& x) { return TweenValue(x.alpha); },
      [](CanvasGroup& x, const TweenValue& v) { x.alpha = v[0]; });
}
Tween TweenFillAmount(Image& image, float to, float duration) {
  return ComponentTween(
      image, to, duration, [](Image& x) { return TweenValue(x.fillAmount); },
      [](Image& x, const TweenValue& v) { x.SetFillAmount(v[0]); });
}
Tween TweenSliderValue(Slider& slider, float to, float duration) {
  return ComponentTween(
      slider, to, duration, [](Slider& x) { return TweenValue(x.value()); },
      [](Slider& x, const TweenValue& v) { x.SetValue(v[0]); });
}

// ---- by target -------------------------------------------------------------------------

int KillTweens(const Object& target, bool complete) {
  return detail::ForMatching(target, [complete](detail::Animation& a) {
    // With its target gone the animation is killed without being completed.
    if (complete && a.TargetsAlive()) detail::Guarded(a, "Complete", [&] { detail::CompleteNow(a); });
    a.killed = true;
  });
}
int CompleteTweens(const Object& target) {
  return detail::ForMatching(target, [](detail::Animation& a) {
    // Animations with lost targets are left as they are here, and RunFrame kills them at its next
    // pass.
    if (a.TargetsAlive()) detail::Guarded(a, "Complete", [&] { detail::CompleteNow(a); });
  });
}
int RestartTweens(const Object& target) {
  return detail::ForMatching(target, [](detail::Animation& a) {
    if (a.TargetsAlive()) detail::Guarded(a, "Restart", [&] { detail::RestartNow(a); });
  });
}
int RewindTweens(const Object& target) {
  return detail::ForMatching(target, [](detail::Animation& a) {
    if (a.TargetsAlive()) detail::Guarded(a, "Rewind", [&] { detail::RewindNow(a); });
  });
}
int PauseTweens(const Object& target) {
  // A sequence with a child on this target is paused as a whole, since ForMatching hands over the
  // sequence and not the child.
  return detail::ForMatching(target, [](detail::Animation& a) { a.paused = true; });
}
int PlayTweens(const Object& target) {
  return detail::ForMatching(target, [](detail::Animation& a) { a.paused = false; });
}

// ---- tween animations ------------------------------------------------------------------

namespace {

struct PropertyInfo {
  const char* name;
  int arity;  // components of "to"/"from" (scale also takes one number)
};
// A name added here also needs a branch in BuildRaw, which otherwise throws. The arity is what Fit
// checks against.
constexpr PropertyInfo kProperties[] = {
    {"anchoredPosition", 2}, {"anchoredPositionX", 1}, {"anchoredPositionY", 1}, {"localPosition", 3},
    {"localPositionX", 1},   {"localPositionY", 1},    {"position", 3},          {"scale", 3},
    {"scaleX", 1},           {"scaleY", 1},            {"rotationZ", 1},         {"rotation", 3},
    {"alpha", 1},            {"color", 4},             {"fillAmount", 1},        {"sliderValue", 1},
};

const PropertyInfo* FindProperty(std::string_view name) {
  for (const auto& p : kProperties) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// Makes `v` fit the property: a number for scale is uniform, [x, y] for a
// 3-vector gets z = 0 (scale: 1), a colour without alpha gets alpha 1.
TweenValue Fit(const PropertyInfo& p, TweenValue v) {
  // EntryFromJson and Build both call this, and a fitted value comes back unchanged the second
  // time. A scale of 2 becomes (2, 2, 2) and a scale of [2, 3] becomes (2, 3, 1).
  const std::string name = p.name;
  if (name == "scale" && v.n == 1) return TweenValue(Vector3{v[0], v[0], v[0]});
  if (p.arity == 3 && v.n == 2) return TweenValue(Vector3{v[0], v[1], name == "scale" ? 1.0f : 0.0f});
  if (p.arity == 4 && v.n == 3) return TweenValue(Color{v[0], v[1], v[2], 1});
  if (v.n != p.arity) {
    throw std::invalid_argument(std::string("property '") + p.name + "' takes " + std::to_string(p.arity) +
                                " numbers, got " + std::to_string(v.n));
  }
  return v;
}

template <class C>
C& Need(GameObject& obj, const char* property, const char* what) {
  C* c = obj.GetComponent<C>();
  if (!c) throw std::invalid_argument(std::string("property '") + property + "' needs " + what + " on '" + obj.Path() + "'");
  return *c;
}

Tween BuildRaw(GameObject& o, const PropertyInfo& p, const TweenValue& to, float d) {
  // `to` must have gone through Fit, because the branches read its components without checking the
  // count.
  const std::string name = p.name;
  RectTransform& rt = o.rect();
  if (name == "anchoredPosition") return TweenAnchoredPosition(rt, to.AsVector2(), d);
  if (name == "anchoredPositionX") return TweenAnchoredPositionX(rt, to[0], d);
  if (name == "anchoredPositionY") return TweenAnchoredPositionY(rt, to[0], d);
  if (name == "localPosition") return TweenLocalPosition(rt, to.AsVector3(), d);
  if (name == "localPositionX") return TweenLocalPositionX(rt, to[0], d);
  if (name == "localPositionY") return TweenLocalPositionY(rt, to[0], d);
  if (name == "position") return TweenPosition(rt, to.AsVector3(), d);
  if (name == "scale") return TweenScale(rt, to.AsVector3(), d);
  if (name == "scaleX") return TweenScaleX(rt, to[0], d);
  if (name == "scaleY") return TweenScaleY(rt, to[0], d);
  if (name == "rotationZ") return TweenRotationZ(rt, to[0], d);
  if (name == "rotation") return TweenRotation(rt, to.AsVector3(), d);
  if (name == "alpha") {
    // A canvas group wins over a graphic on the same object.
    if (auto* g = o.GetComponent<CanvasGroup>()) return TweenAlpha(*g, to[0], d);
    return TweenAlpha(Need<Graphic>(o, p.name, "a canvas group, image or text"), to[0], d);
  }
  if (name == "color") return TweenColor(Need<Graphic>(o, p.name, "an image or text"), to.AsColor(), d);
  if (name == "fillAmount") return TweenFillAmount(Need<Image>(o, p.name, "an image"), to[0], d);
  if (name == "sliderValue") return TweenSliderValue(Need<Slider>(o, p.name, "a slider"), to[0], d);
  throw std::invalid_argument("unknown tween property '" + name + "'");
}

Ease EaseByName(const std::string& name) {
  static const std::pair<const char*, Ease> kNames[] = {
      {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},     {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},
  };
  for (const auto& [n, e] : kNames) {
    if (name == n) return e;
  }
  throw std::invalid_argument("unknown ease '" + name + "'");
}

LoopType LoopTypeByName(const std::string& name) {
  if (name == "Restart") return LoopType::Restart;
  if (name == "Yoyo") return LoopType::Yoyo;
  if (name == "Incremental") return LoopType::Incremental;
  throw std::invalid_argument("unknown loopType '" + name + "' (Restart, Yoyo or Incremental)");
}

TweenValue ValueFromJson(const nlohmann::json& j, const char* key) {
  if (j.is_number()) return TweenValue(j.get<float>());
  if (j.is_string()) {
    const auto c = Color::FromHtml(j.get<std::string>());
    if (!c) throw std::invalid_argument(std::string("'") + key + "': not a colour: " + j.get<std::string>());
    return TweenValue(*c);
  }
  if (j.is_array() && !j.empty() && j.size() <= 4) {
    TweenValue v;
    v.n = static_cast<int>(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) throw std::invalid_argument(std::string("'") + key + "': expected numbers");
      v.v[i] = j[i].get<float>();
    }
    return v;
  }
  throw std::invalid_argument(std::string("'") + key + "': expected a number, an array of 2 to 4 numbers or a colour");
}

TweenAnimation::Entry EntryFromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("expected an object");
  static const char* kKeys[] = {"target", "property", "to",    "from",     "duration", "delay",
                                "ease",   "loops",    "loopType", "relative", "unscaled"};
  for (const auto& [k, v] : j.items()) {
    bool known = false;
    // Refusing unknown keys turns a misspelt setting into an error; it would otherwise silently
    // keep its default.
    for (const char* key : kKeys) known = known || k == key;
    if (!known) throw std::invalid_argument("unknown key '" + k + "'");
  }
  auto num = [&j](const char* key, float fallback) {
    // The test has to come first: operator[] on a const json object has undefined behaviour for a
    // missing key.
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::invalid_argument(std::string("'") + key + "' must be a number");
    return j[key].get<float>();
  };
  auto str = [&j](const char* key, std::string fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) throw std::invalid_argument(std::string("'") + key + "' must be text");
    return j[key].get<std::string>();
  };
  auto flag = [&j](const char* key) {
    if (!j.contains(key)) return false;
    if (!j[key].is_boolean()) throw std::invalid_argument(std::string("'") + key + "' must be true or false");
    return j[key].get<bool>();
  };
  TweenAnimation::Entry s;
  s.property = str("property", "");
  // The property is resolved before the values, because Fit needs its arity.
  const PropertyInfo* p = FindProperty(s.property);
  if (!p) throw std::invalid_argument("unknown or missing 'property' '" + s.property + "'");
  if (!j.contains("to")) throw std::invalid_argument("missing 'to'");
  s.to = Fit(*p, ValueFromJson(j["to"], "to"));
  if (j.contains("from")) {
    s.hasFrom = true;
    s.from = Fit(*p, ValueFromJson(j["from"], "from"));
  }
  s.target = str("target", "");
  s.duration = num("duration", 1);
  s.delay = num("delay", 0);
  // Written as a negated >= so that NaN is refused as well.
  if (!(s.duration >= 0) || !(s.delay >= 0)) throw std::invalid_argument("'duration' and 'delay' must be >= 0");
  s.ease = EaseByName(str("ease", "OutQuad"));
  // Read as a float so that 1.5 is refused and not cut down to 1.
  const float loops = num("loops", 1);
  if (loops != std::floor(loops) || loops < -1) throw std::invalid_argument("'loops' must be a whole number >= 1 or -1");
  s.loops = static_cast<int>(loops);
  s.loopType = LoopTypeByName(str("loopType", "Restart"));
  s.relative = flag("relative");
  s.unscaled = flag("unscaled");
  return s;
}

// The initializer registers the component type during static initialization, so ComponentRegistry
// must accept registrations that early. The comma expression only supplies a value for the
// constant.
[[maybe_unused]] const bool kTweenAnimationRegistered = (TweenAnimation::RegisterType(), true);

}  // namespace

void TweenAnimation::RegisterType() {
  ComponentRegistry::Register<TweenAnimation>("TweenAnimation", [](TweenAnimation& c, TemplateSettings& s) {
    c.playOnStart = s.Bool("playOnStart", true);
    if (!s.Has("tweens")) return;
    const nlohmann::json& list = s.Raw("tweens");
    if (!list.is_array()) s.Fail("tweens", "expected an array of tweens");
    for (std::size_t i = 0; i < list.size(); ++i) {
      try {
        c.tweens.push_back(EntryFromJson(list[i]));
      } catch (const std::invalid_argument& e) {
        // The index is added so that the message points to the entry at fault in the array.
        s.Fail("tweens", "tween " + std::to_string(i) + ": " + e.what());
      }
    }
  });
}

Tween TweenAnimation::Build(GameObject& obj, const Entry& entry) {
  const PropertyInfo* p = FindProperty(entry.property);
  if (!p) throw std::invalid_argument("unknown tween property '" + entry.property + "'");
  // An empty target means the component's own object; otherwise the name is looked up from there.
  GameObject* target = entry.target.empty() ? &obj : obj.Find(entry.target);
  if (!target) throw std::invalid_argument("tween target not found: '" + entry.target + "' (below '" + obj.Path() + "')");
  const TweenValue to = Fit(*p, entry.to);
  const TweenValue from = entry.hasFrom ? Fit(*p, entry.from) : TweenValue();
  Tween t = BuildRaw(*target, *p, to, entry.duration);
  t.SetEase(entry.ease).SetDelay(entry.delay).SetLoops(entry.loops, entry.loopType).SetRelative(entry.relative);
  // Finished tweens must stay live for Replay to restart them, so autoKill is off and Stop has to
  // kill them.
  t.SetUnscaled(entry.unscaled).SetAutoKill(false);
  // The count is right after Fit, so From does not throw for it. The value is written to the
  // target at once, before the delay has passed.
  if (entry.hasFrom) t.From(from);
  return t;
}

void TweenAnimation::Play() {
  // Ends the earlier set first, so two sets do not drive the same properties.
  Stop();
  GameObject* obj = gameObject();
  if (!obj || IsDestroyed()) return;
  for (const Entry& entry : tweens) {
    try {
      playing_.push_back(Build(*obj, entry));
    } catch (const std::invalid_argument& e) {
      // A bad entry is logged and left out, and the remaining ones still play.
      Log::Error("TweenAnimation on '{}': {}", obj->Path(), e.what());
    }
  }
}

void TweenAnimation::Replay() {
  // Restart works when each tween is still live. If one is gone, or none were built, Play builds
  // the whole set anew, which also reads fresh start values.
  bool allLive = !playing_.empty();
  for (const Tween& t : playing_) allLive = allLive && t.IsActive();
  if (!allLive) {
    Play();
    return;
  }
  for (Tween& t : playing_) t.Restart();
}

void TweenAnimation::Stop() {
  // The manager's list holds these tweens too, so clearing playing_ alone would not stop them.
  for (Tween& t : playing_) t.Kill();
  playing_.clear();
}

bool TweenAnimation::IsPlaying() const {
  for (const Tween& t : playing_) {
    if (t.IsPlaying()) return true;
  }
  return false;
}

void TweenAnimation::ReplayAll(GameObject& root) {
  for (TweenAnimation* a : root.GetComponentsInChildren<TweenAnimation>(true)) a->Replay();
}

void TweenAnimation::Start() {
  // A Replay before the first frame has started them already.
  if (playOnStart && playing_.empty()) Play();
}

namespace tweens {

void RunFrame() {
  auto& manager = detail::TheManager();
  // A callback that calls RunFrame during a step returns here, so no animation is advanced twice
  // and the list is not erased under the outer loop.
  if (manager.stepping) return;
  manager.stepping = true;
  auto& list = manager.list;
  const int64_t frame = Time::frameCount();
  const std::size_t n = list.size();  // tweens made during the step start next frame
  for (std::size_t i = 0; i < n; ++i) {
    // Held by value, because a callback may register a tween and so reallocate the list while this
    // one runs.
    std::shared_ptr<detail::Animation> a = list[i];
    if (a->killed || a->nested) continue;
    if (!a->TargetsAlive()) {
      a->killed = true;  // before it touches anything; paused and finished ones go too
      continue;
    }
    if (a->paused || a->complete || a->createdFrame >= frame) continue;
    // No time passes while the host is inactive, so the animation later goes on from where it
    // stood.
    if (!a->Active()) continue;
    const double dt = a->unscaled ? Time::unscaledDeltaTimeAsDouble() : Time::deltaTimeAsDouble();
    detail::Guarded(*a, "its step", [&] { detail::Advance(*a, dt); });
  }
  // Removal waits until the loop is over, which keeps its indices valid. Children go as well, as
  // their sequence owns them by now.
  std::erase_if(list, [](const auto& a) { return a->killed || a->nested; });
  manager.stepping = false;
}

std::size_t Count() {
  std::size_t n = 0;
  for (auto& a : detail::TheManager().list) n += (!a->killed && !a->nested) ? 1 : 0;
  return n;
}

void Clear() {
  for (auto& a : detail::TheManager().list) a->killed = true;
  // During a step the entries are just marked, since RunFrame still indexes the list up to its old
  // size and erases them itself at the end.
  if (!detail::TheManager().stepping) detail::TheManager().list.clear();
}

}  // namespace tweens
}  // namespace engine
