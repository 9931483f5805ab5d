// Tweens, sequences, eases and shakes.
//
//   TweenScale(btn.rect(), 0.9f, 0.1f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   TweenAlpha(group, 0, 0.5f).SetDelay(3).SetEase(Ease::Linear);
//   TweenAnchoredPosition(slot, {65, 70}, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   Sequence s = MakeSequence();
//   s.Append(TweenPositionX(rt, x, 0.1f)).Join(TweenPositionY(rt, y + 0.5f, 0.1f))
//    .Append(TweenPositionY(rt, y, 0.1f)).AppendInterval(7).SetLoops(-1);
//   ShakeScale(rt, 1, 0.3f, 5, 90, true).SetLoops(-1);
//   KillTweens(*obj);   // every tween on obj or one of its components
//
// Index
//   Ease, EaseValue            curves
//   LoopType                   Restart, Yoyo, Incremental
//   Tween, Sequence            handles (copyable, weak: a killed tween reads inactive)
//   Tween...(target, to, s)    builders per property; TweenFloat / TweenValues for anything
//   ShakeScale / ShakePosition shakes
//   KillTweens / CompleteTweens / RestartTweens / RewindTweens / PauseTweens / PlayTweens
//   tweens::RunFrame           the tweens step (frame.h)
//
// Timing rules (see frame.h for where the tweens step sits)
// - A tween or sequence created during frame N first advances in frame N+1's
//   tweens step, by that frame's delta (scaled, or unscaled with
//   SetUnscaled()). So a 0.1 s tween made on frame N ends on frame N+6 at 60 fps.
// - Settings (ease, delay, loops, relative, callbacks) are read when the tween
//   starts; set them right after creating it. Start values are read from the
//   target when the delay is over (so a chain of tweens on one property
//   starts each from where the previous one ended). From(v) sets the target
//   to v at once and makes v the start value. SetRelative(): the target is
//   start + given value.
// - Time within a tween is kept as total elapsed time in double, and the value
//   is computed from it directly: no accumulation error, and leftover time of
//   a frame flows into the next loop. Values at given times are exact to the
//   float under a fixed step.
// - Loops: n >= 1 plays n times, -1 forever. Restart jumps back to the start
//   value, Yoyo plays forward then backward (each way is one loop, the ease
//   mirrored in time), Incremental moves start and end on by (end - start)
//   each loop. 0 counts as 1.
// - Finished tweens are killed (SetAutoKill(false) keeps them, complete, for
//   Restart/Rewind). OnComplete runs once when the last loop ends (or on
//   Complete()); never on Kill or for endless loops that keep playing.
// - Each step the tween looks its target up: a destroyed target kills the
//   tween before it touches it; an inactive target (object not active in
//   the hierarchy) pauses it. The target is also the tween's host: a tween
//   dies with the object it animates.
// - An exception thrown by a callback is logged and kills that tween only.
//
// Sequence rules
// - A sequence is a timeline of tweens, nested sequences and callbacks.
//   Append puts a tween after everything so far, Join runs it with the last
//   appended or inserted one, Insert(at) puts it at an absolute time,
//   AppendInterval/PrependInterval add empty time at the end/start,
//   AppendCallback/InsertCallback run a function at a time.
// - Build it in the frame you make it: a tween that goes into a sequence is
//   taken out of free play and must not have started; its own delay and
//   (finite) loops count inside the sequence; endless loops there count once.
// - The sequence's time is split over its children exactly: a frame that
//   crosses from one step into the next puts the leftover into the next step,
//   so long sequences do not drift. Callbacks fire when the time passes them
//   going forward (on every forward loop), in time order, interleaved with the
//   tweens around them.
// - Sequence loops: Restart rewinds every child to its start and replays;
//   Yoyo plays the timeline backward (callbacks do not fire backward);
//   Incremental is treated as Restart. The default ease of a sequence is
//   Linear (it warps the whole timeline).
// - A destroyed target of any child kills the whole sequence. A sequence made
//   with a host dies with that host and pauses while it is inactive; one made
//   without a host lives until it ends or a child's target dies (inactive
//   child targets do not pause a sequence). Kill-by-
//   target reaches every sequence that holds a tween of that target.
// - Controlling a child (Kill, Complete, Restart, Rewind, Pause by its own
//   handle) is refused with a warning in the log: control the sequence.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
class Slider;

// ---- eases -----------------------------------------------------------------

// Each curve maps 0 -> 0 and 1 -> 1. InBack, OutBack and InOutBack OVERSHOOT:
// they leave 0..1 on the way (by about 10%, overshoot constant 1.70158);
// the others stay inside 0..1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of a tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,     // overshoots below 0 at the start
  OutBack,    // overshoots above 1 near the end
  InOutBack,  // both
};

// The curve at t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

// A value of 1 to 4 floats (float, Vector2, Vector3, Color), the currency of
// the generic tween core.
struct TweenValue {
  std::array<float, 4> v{};
  int n = 1;

  TweenValue() = default;
  TweenValue(float x) : v{x, 0, 0, 0}, n(1) {}                   // NOLINT: implicit by design
  TweenValue(Vector2 p) : v{p.x, p.y, 0, 0}, n(2) {}             // NOLINT
  TweenValue(Vector3 p) : v{p.x, p.y, p.z, 0}, n(3) {}           // NOLINT
  TweenValue(Color c) : v{c.r, c.g, c.b, c.a}, n(4) {}           // NOLINT
  float operator[](int i) const { return v[static_cast<std::size_t>(i)]; }
  Vector2 AsVector2() const { return {v[0], v[1]}; }
  Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
  Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

namespace detail {
class Animation;
using AnimationRef = std::weak_ptr<Animation>;
void SetEase(const AnimationRef& a, Ease e);
void SetDelay(const AnimationRef& a, float seconds);
void SetLoops(const AnimationRef& a, int loops, LoopType type);
void SetRelative(const AnimationRef& a, bool on);
void SetUnscaled(const AnimationRef& a, bool on);
void SetAutoKill(const AnimationRef& a, bool on);
void SetOnComplete(const AnimationRef& a, std::function<void()> fn);
void SetOnUpdate(const AnimationRef& a, std::function<void()> fn);
void SetOnStart(const AnimationRef& a, std::function<void()> fn);
void SetFrom(const AnimationRef& a, const TweenValue& v);
void SetPaused(const AnimationRef& a, bool paused);
void Kill(const AnimationRef& a, bool complete);
void Complete(const AnimationRef& a);
void Restart(const AnimationRef& a);
void Rewind(const AnimationRef& a);
bool IsActive(const AnimationRef& a);
bool IsPlaying(const AnimationRef& a);
bool IsComplete(const AnimationRef& a);
float Duration(const AnimationRef& a, bool includeLoops);
float Elapsed(const AnimationRef& a);
}  // namespace detail

// Settings and control shared by Tween and Sequence. Setters return the
// handle for chaining. Every call on a killed tween does nothing.
template <class Self>
class TweenControls {
 public:
  Self& SetEase(Ease e) { detail::SetEase(anim_, e); return self(); }
  // Seconds before the tween starts (>= 0; else std::invalid_argument).
  Self& SetDelay(float seconds) { detail::SetDelay(anim_, seconds); return self(); }
  // n >= 1, or -1 for endless (else std::invalid_argument).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { detail::SetLoops(anim_, loops, type); return self(); }
  Self& SetRelative(bool on = true) { detail::SetRelative(anim_, on); return self(); }
  // Advance by real (unscaled) time, ignoring Time::timeScale.
  Self& SetUnscaled(bool on = true) { detail::SetUnscaled(anim_, on); return self(); }
  Self& SetAutoKill(bool on) { detail::SetAutoKill(anim_, on); return self(); }
  Self& OnComplete(std::function<void()> fn) { detail::SetOnComplete(anim_, std::move(fn)); return self(); }
  // After every value update.
  Self& OnUpdate(std::function<void()> fn) { detail::SetOnUpdate(anim_, std::move(fn)); return self(); }
  // When the delay is over, right after the start values were read.
  Self& OnStart(std::function<void()> fn) { detail::SetOnStart(anim_, std::move(fn)); return self(); }
  Self& Pause() { detail::SetPaused(anim_, true); return self(); }
  Self& Play() { detail::SetPaused(anim_, false); return self(); }

  // Stop for good; with complete, jump to the end first (OnComplete runs).
  void Kill(bool complete = false) { detail::Kill(anim_, complete); }
  // Jump to the end (endless loops: the end of the current loop), run
  // OnComplete, and kill (unless auto-kill is off).
  void Complete() { detail::Complete(anim_); }
  // Back to the start values (delay included) and play again.
  void Restart() { detail::Restart(anim_); }
  // Back to the start values and pause.
  void Rewind() { detail::Rewind(anim_); }

  bool IsActive() const { return detail::IsActive(anim_); }    // not killed
  bool IsPlaying() const { return detail::IsPlaying(anim_); }  // active, not paused, not complete
  bool IsComplete() const { return detail::IsComplete(anim_); }
  // One loop, or delay + all loops (infinity for endless).
  float Duration(bool includeLoops = true) const { return detail::Duration(anim_, includeLoops); }
  // Seconds played since the delay ended (across loops).
  float Elapsed() const { return detail::Elapsed(anim_); }

  const detail::AnimationRef& animation() const { return anim_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(detail::AnimationRef a) : anim_(std::move(a)) {}
  Self& self() { return static_cast<Self&>(*this); }
  detail::AnimationRef anim_;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(detail::AnimationRef a) : TweenControls(std::move(a)) {}
  // Start from `value` (set on the target at once). The value must have as
  // many components as the tweened property (else std::invalid_argument).
  Tween& From(const TweenValue& value) { detail::SetFrom(anim_, value); return *this; }
};

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(detail::AnimationRef a) : TweenControls(std::move(a)) {}

  template <class T>
  Sequence& Append(const TweenControls<T>& t) { return Add(Place::Append, 0, t.animation()); }
  template <class T>
  Sequence& Join(const TweenControls<T>& t) { return Add(Place::Join, 0, t.animation()); }
  template <class T>
  Sequence& Insert(float at, const TweenControls<T>& t) { return Add(Place::Insert, at, t.animation()); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 private:
  enum class Place { Append, Join, Insert };
  Sequence& Add(Place place, float at, const detail::AnimationRef& child);
};

// ---- builders ----------------------------------------------------------------
// Every builder takes the target, the end value and the duration in seconds
// (>= 0; 0 jumps to the end on the first step). Default ease OutQuad.

// Any float through a getter and a setter; `target` is the tween's host (its
// destruction kills the tween, its inactivity pauses it).
Tween TweenFloat(const Host& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);
// Any value of 1 to 4 floats; get() must return `to.n` components.
Tween TweenValues(const Host& target, std::function<TweenValue()> get, std::function<void(const TweenValue&)> set,
                  const TweenValue& to, float duration);

// Position (world = camera units), local position, anchored position (canvas units).
Tween TweenPosition(RectTransform& rt, Vector3 to, float duration);
Tween TweenPositionX(RectTransform& rt, float to, float duration);
Tween TweenPositionY(RectTransform& rt, float to, float duration);
Tween TweenLocalPosition(RectTransform& rt, Vector3 to, float duration);
Tween TweenLocalPositionX(RectTransform& rt, float to, float duration);
Tween TweenLocalPositionY(RectTransform& rt, float to, float duration);
Tween TweenLocalPositionZ(RectTransform& rt, float to, float duration);
Tween TweenAnchoredPosition(RectTransform& rt, Vector2 to, float duration);
Tween TweenAnchoredPositionX(RectTransform& rt, float to, float duration);
Tween TweenAnchoredPositionY(RectTransform& rt, float to, float duration);
// Local scale: uniform (x, y and z), whole vector, or one axis.
Tween TweenScale(RectTransform& rt, float to, float duration);
Tween TweenScale(RectTransform& rt, Vector3 to, float duration);
Tween TweenScaleX(RectTransform& rt, float to, float duration);
Tween TweenScaleY(RectTransform& rt, float to, float duration);
Tween TweenScaleZ(RectTransform& rt, float to, float duration);
// Local Euler angles in degrees, interpolated as plain numbers (30 -> -30
// turns back through 0; 0 -> 180 turns half way; no shortest-path wrap).
Tween TweenRotationZ(RectTransform& rt, float toDegrees, float duration);
Tween TweenRotation(RectTransform& rt, Vector3 toEuler, float duration);

// Colour and alpha of an image or a text (both are Graphics), alpha of a
// canvas group, fill amount of an image (0..1), value of a slider (through
// SetValue, so its listeners hear every step).
Tween TweenColor(Graphic& g, Color to, float duration);
Tween TweenAlpha(Graphic& g, float to, float duration);
Tween TweenAlpha(CanvasGroup& group, float to, float duration);
Tween TweenFillAmount(Image& image, float to, float duration);
Tween TweenSliderValue(Slider& slider, float to, float duration);

// Shakes around the value at the start: `vibrato` shakes per second, each to
// a point at distance `strength` (fading linearly to 0 with fadeOut) whose
// direction turns about half a circle from the previous one, give or take
// `randomness` degrees (0..180). Shakes move x and y only and end exactly on
// the start value. Random numbers come from Random (seedable). Ease Linear.
Tween ShakeScale(RectTransform& rt, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakePosition(RectTransform& rt, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
// The shake core over any 3-vector.
Tween ShakeValues(const Host& target, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                  float strength, int vibrato, float randomness, bool fadeOut);

// A new empty sequence; with a host it dies with it and pauses while it is inactive.
Sequence MakeSequence();
Sequence MakeSequence(const Host& host);

// ---- by target ---------------------------------------------------------------
// `target` is an object or a component. An object matches every tween whose
// target is the object or one of its components; a component matches its own
// tweens. Sequences holding a matching tween (or made with that host) match
// too. Each returns how many tweens/sequences it reached.
int KillTweens(const Object& target, bool complete = false);
int CompleteTweens(const Object& target);
int RestartTweens(const Object& target);
int RewindTweens(const Object& target);
int PauseTweens(const Object& target);
int PlayTweens(const Object& target);

// ---- tween animations carried by templates -------------------------------------
//
// A component with a list of simple tweens, played when it starts (unless
// playOnStart is off) and replayable from their start values. In a template:
//   { "type": "TweenAnimation", "playOnStart": true, "tweens": [
//       { "property": "anchoredPositionY", "to": 20, "duration": 0.5,
//         "ease": "InOutSine", "loops": -1, "loopType": "Yoyo" },
//       { "target": "Light", "property": "alpha", "from": 0, "to": 1, "duration": 0.3 } ] }
// Properties: anchoredPosition, anchoredPositionX, anchoredPositionY,
// localPosition, localPositionX, localPositionY, position, scale (a number is
// uniform), scaleX, scaleY, rotationZ, rotation, alpha (the object's canvas
// group if it has one, else its image or text), color, fillAmount,
// sliderValue. Keys per tween: property and to (required), target (a path
// below this object, "" = itself), from, duration (default 1), delay, ease
// (a name of Ease, default OutQuad), loops (default 1, -1 endless), loopType
// (Restart, Yoyo, Incremental), relative, unscaled.
class TweenAnimation final : public ComponentT<TweenAnimation> {
 public:
  struct Entry {
    std::string target;
    std::string property;
    TweenValue to;
    bool hasFrom = false;
    TweenValue from;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
  };

  std::vector<Entry> tweens;
  bool playOnStart = true;

  TweenAnimation() = default;
  // Copies the settings; the copy plays its own tweens.
  TweenAnimation(const TweenAnimation& o) : ComponentT(o), tweens(o.tweens), playOnStart(o.playOnStart) {}

  // Starts every entry, killing what an earlier Play started. An entry whose
  // target or component is missing is skipped with an error in the log.
  void Play();
  // Every tween back to its start value and playing again (Play when nothing
  // was started yet).
  void Replay();
  // Kills what Play started; values stay where they are.
  void Stop();
  bool IsPlaying() const;

  // Replays every TweenAnimation on `root` and below it, inactive ones included.
  static void ReplayAll(GameObject& root);
  // The tween for one entry on `obj`. Throws std::invalid_argument for an
  // unknown property, a value of the wrong size or a missing target/component.
  static Tween Build(GameObject& obj, const Entry& entry);
  // Registers "TweenAnimation" with the template component registry. Done
  // automatically at start-up; calling it again is harmless.
  static void RegisterType();

 protected:
  void Start() override;

 private:
  std::vector<Tween> playing_;
};

namespace tweens {
// The tweens step of the frame (frame.h calls it).
void RunFrame();
// Live (not killed) free tweens and sequences (diagnostics, tests).
std::size_t Count();
// Kill everything at once, no callbacks (teardown, tests).
void Clear();
}  // namespace tweens

}  // namespace engine
