// ScrollRect: dragging, gliding, springing back at the ends, the wheel.
#include <algorithm>
#include <cmath>

#include "engine/core/components.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// The release speed is measured over the last tenth of a second of the drag,
// so a finger that stopped before it lifted does not fling.
constexpr double kVelocityWindow = 0.1;
// A glide slower than this (units per second) has ended.
constexpr float kStopSpeed = 1;
// A press that stops a glide faster than this does not click.
constexpr float kFastGlide = 50;
// No fling is faster than this (units per second): a stray jump of the pointer does not send the list flying.
constexpr float kMaxSpeed = 12000;
// Within this distance of its end a spring-back settles exactly on it.
constexpr float kSettle = 0.01f;
// How hard the rubber band pulls: the content moves this part of the finger's
// overshoot at first, and never a whole view size past the end.
constexpr float kRubber = 0.55f;

float& On(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float On(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Shown overshoot for a finger that went `over` past the end of a view `size` long.
float RubberBand(float over, float size) {
  if (size <= 0) return 0;
  const float shown = (1 - 1 / (std::abs(over) * kRubber / size + 1)) * size;
  return over < 0 ? -shown : shown;
}

// The finger overshoot that shows as `shown` (the inverse of RubberBand).
float RubberBandInverse(float shown, float size) {
  if (size <= 0) return shown;
  const float f = std::min(std::abs(shown) / size, 0.999f);
  const float over = f * size / (kRubber * (1 - f));
  return shown < 0 ? -over : over;
}

// Critically damped spring towards `target`, reaching it in about `smoothTime`
// seconds without overshooting it; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // passed it: stop there
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform& ScrollRect::View() const {
  RectTransform* v = viewport.get();
  return v ? *v : transform();
}

// Positions are kept in the scroll frame: the viewport's space, or, in the
// usual case of a content right below the viewport and not turned, the
// content's anchored-position space. There the numbers are the anchored
// position itself, so a clamped end is exactly the end and nothing drifts.
bool ScrollRect::SimpleFrame() const {
  RectTransform* c = content.get();
  return c && c->parent() == &View() && c->localEulerAngles() == Vector3{};
}

Rect ScrollRect::ViewRect() const {
  Rect r = View().rect();
  const RectTransform* c = content.get();
  if (!c || !SimpleFrame()) return r;
  // Shift by the content's anchor reference point.
  const Vector2 a = c->anchorMin() + Vector2::Scale(c->anchorMax() - c->anchorMin(), c->pivot());
  const Vector2 ref = r.min() + Vector2::Scale(r.size(), a);
  r.x -= ref.x;
  r.y -= ref.y;
  return r;
}

Rect ScrollRect::ContentBounds() const {
  Vector2 lo, hi;
  EdgesAt(ContentPosition(), lo, hi);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollRect::EdgesAt(Vector2 position, Vector2& lo, Vector2& hi) const {
  lo = hi = {};
  RectTransform* c = content.get();
  if (!c) return;
  const Rect r = c->rect();
  if (SimpleFrame()) {
    // Each edge straight from the position, so an edge at the end is exactly there.
    const Vector3 k = c->localScale();
    const float x0 = position.x + r.x * k.x, x1 = position.x + r.xMax() * k.x;
    const float y0 = position.y + r.y * k.y, y1 = position.y + r.yMax() * k.y;
    lo = {std::min(x0, x1), std::min(y0, y1)};
    hi = {std::max(x0, x1), std::max(y0, y1)};
    return;
  }
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  const Matrix4x4 toView = View().worldToLocalMatrix();
  lo = {1e30f, 1e30f};
  hi = {-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    const Vector3 p = toView.MultiplyPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Vector2 shift = position - ContentPosition();
  lo += shift;
  hi += shift;
}

Vector2 ScrollRect::OffsetAt(Vector2 position, bool always) const {
  if (!content || (movementType == MovementType::Unrestricted && !always)) return {};
  const Rect view = ViewRect();
  Vector2 lo, hi;
  EdgesAt(position, lo, hi);
  Vector2 shift;
  // An axis whose content is smaller than the view sticks to the left / top.
  if (hi.x - lo.x <= view.width) shift.x = view.x - lo.x;
  else if (lo.x > view.x) shift.x = view.x - lo.x;
  else if (hi.x < view.xMax()) shift.x = view.xMax() - hi.x;
  if (hi.y - lo.y <= view.height) shift.y = view.yMax() - hi.y;
  else if (lo.y > view.y) shift.y = view.y - lo.y;
  else if (hi.y < view.yMax()) shift.y = view.yMax() - hi.y;
  return Masked(shift);
}

Vector2 ScrollRect::ContentPosition() const {
  RectTransform* c = content.get();
  if (!c) return {};
  if (SimpleFrame()) return c->anchoredPosition();
  return View().InverseTransformPoint(c->position()).xy();
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (SimpleFrame()) {
    c->SetAnchoredPosition(p);
    return;
  }
  const float z = View().InverseTransformPoint(c->position()).z;
  c->SetPosition(View().TransformPoint({p.x, p.y, z}));
}

Vector2 ScrollRect::PointerInView(const PointerEventData& e) const {
  return View().InverseTransformPoint(ScreenToWorld(e.position)).xy();
}

Vector2 ScrollRect::normalizedPosition() const {
  const Rect view = ViewRect();
  const Rect b = ContentBounds();
  Vector2 n{0, 1};
  const float hx = b.width - view.width, hy = b.height - view.height;
  if (hx > 0.0001f) n.x = (view.x - b.x) / hx;
  if (hy > 0.0001f) n.y = (view.y - b.y) / hy;
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  if (!content) return;
  const Rect view = ViewRect();
  const Rect b = ContentBounds();
  Vector2 shift;
  const float hx = b.width - view.width, hy = b.height - view.height;
  if (hx > 0) shift.x = (view.x - Clamp01(n.x) * hx) - b.x;
  if (hy > 0) shift.y = (view.y - Clamp01(n.y) * hy) - b.y;
  SetContentPosition(ContentPosition() + shift);
  MovedUnderFinger(shift);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ScrollBy(Vector2 delta) {
  if (!content) return;
  const Vector2 now = ContentPosition();
  Vector2 to = now + Masked(delta);
  to += OffsetAt(to);
  if (to == now) return;
  SetContentPosition(to);
  MovedUnderFinger(to - now);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SnapInside() {
  StopMovement();
  const Vector2 now = ContentPosition();
  const Vector2 shift = OffsetAt(now, true);
  if (shift.x == 0 && shift.y == 0) return;
  SetContentPosition(now + shift);
  MovedUnderFinger(shift);
  onValueChanged.Invoke(normalizedPosition());
}

// The content was moved by code (a jump to a row, the wheel) or put back
// inside while a finger holds it: the drag goes on from where it is now, so
// the next move does not snap it back under the finger.
void ScrollRect::MovedUnderFinger(Vector2 shift) {
  if (dragging_) contentStart_ += shift;
}

void ScrollRect::StopMovement() {
  velocity_ = {};
  wheelLeft_ = {};
}

bool ScrollRect::isMoving() const {
  if (velocity_ != Vector2{} || wheelLeft_ != Vector2{}) return true;
  return !dragging_ && movementType == MovementType::Elastic && OffsetAt(ContentPosition()) != Vector2{};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  // A finger on a gliding list stops it; that touch is not a tap on an entry.
  if (velocity_.magnitude() > kFastGlide) e.eligibleForClick = false;
  StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  dragging_ = true;
  StopMovement();
  // From the press point, so the spot touched stays under the finger once the drag threshold is passed.
  PointerEventData press = e;
  press.position = e.pressPosition;
  pointerStart_ = PointerInView(press);
  contentStart_ = ContentPosition();
  if (movementType == MovementType::Elastic) {
    // Caught while over an end: start from the finger position that shows
    // there, so the content does not jump at the first move.
    const Vector2 offset = OffsetAt(contentStart_);
    const Vector2 viewSize = ViewRect().size();
    for (int a = 0; a < 2; ++a) {
      const float shown = -On(offset, a);
      if (shown != 0)
        On(contentStart_, a) += On(offset, a) + RubberBandInverse(shown, On(viewSize, a));
    }
  }
  // Samples start with the next frame: the catch-up to the press point is no part of the finger's speed.
  samples_.clear();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 target = contentStart_ + Masked(PointerInView(e) - pointerStart_);
  const Vector2 now = ContentPosition();
  const Vector2 offset = OffsetAt(target);
  if (movementType == MovementType::Elastic) {
    const Vector2 viewSize = ViewRect().size();
    for (int a = 0; a < 2; ++a) {
      const float o = On(offset, a);
      if (o != 0) On(target, a) += o + RubberBand(-o, On(viewSize, a));
    }
  } else {
    target += offset;
  }
  if (target == now) return;
  SetContentPosition(target);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  velocity_ = {};
  if (!inertia || samples_.empty()) return;
  // The release comes with the next frame's input, a frame after the last sample.
  const double dt = Time::unscaledDeltaTimeAsDouble();
  if (dt <= 0) return;
  const double end = Time::unscaledTimeAsDouble() + dt;
  AddSample(end);
  const Sample* from = nullptr;
  for (const Sample& s : samples_)
    if (s.time >= end - kVelocityWindow - 1e-9) {
      from = &s;
      break;
    }
  const Sample& last = samples_.back();
  if (!from || last.time - from->time <= 1e-6) return;
  Vector2 v = (last.position - from->position) / static_cast<float>(last.time - from->time);
  v.x = Clamp(v.x, -kMaxSpeed, kMaxSpeed);
  v.y = Clamp(v.y, -kMaxSpeed, kMaxSpeed);
  velocity_ = Masked(v);
  samples_.clear();
}

void ScrollRect::AddSample(double time) {
  const Vector2 p = ContentPosition();
  if (!samples_.empty() && samples_.back().time >= time - 1e-9) {
    samples_.back().position = p;
    return;
  }
  samples_.push_back({time, p});
  // Only the last moments count.
  while (samples_.size() > 2 && samples_[1].time < time - 2 * kVelocityWindow) samples_.erase(samples_.begin());
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  Vector2 d = e.scrollDelta * scrollSensitivity;
  // A vertical-only list scrolls with either wheel axis; so does a horizontal-only one.
  if (!vertical && horizontal && d.x == 0) d.x = -d.y;
  if (vertical && !horizontal && d.y == 0) d.y = -d.x;  // right goes on towards the end
  // Wheel up shows what lies above: the content moves down.
  const Vector2 move = Masked({-d.x, -d.y});
  velocity_ = {};
  if (wheelSmoothing <= 0) {
    ScrollBy(move);
    return;
  }
  // Glide there in Update; the wheel never takes the content past an end.
  const Vector2 now = ContentPosition();
  Vector2 to = now + wheelLeft_ + move;
  to += OffsetAt(to);
  wheelLeft_ = to - now;
}

void ScrollRect::Update() {
  if (!content) return;
  if (dragging_) {
    // A clamped list that got shorter under a still finger is put back inside at once, not at the next move.
    if (movementType == MovementType::Clamped) {
      const Vector2 now = ContentPosition();
      const Vector2 o = OffsetAt(now);
      if (o != Vector2{}) {
        SetContentPosition(now + o);
        MovedUnderFinger(o);
        onValueChanged.Invoke(normalizedPosition());
      }
    }
    AddSample(Time::unscaledTimeAsDouble());
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  const Vector2 from = ContentPosition();
  Vector2 to = from;
  if (wheelLeft_ != Vector2{}) {
    // Most of a notch in wheelSmoothing seconds, the rest exponentially less.
    const float k = 1 - std::exp(-3 * dt / std::max(wheelSmoothing, 1e-4f));
    for (int a = 0; a < 2; ++a) {
      float& left = On(wheelLeft_, a);
      float step = left * k;
      if (std::abs(left - step) < 0.5f) step = left;
      left -= step;
      On(to, a) += step;
    }
  }
  const Vector2 offset = OffsetAt(to);
  for (int a = 0; a < 2; ++a) {
    float& v = On(velocity_, a);
    const float o = On(offset, a);
    float& at = On(to, a);
    if (movementType == MovementType::Elastic && o != 0) {
      // Over an end: spring back, the glide's speed carried into the spring.
      const float end = at + o;
      at = SmoothDamp(at, end, v, elasticity, dt);
      if (std::abs(at - end) < kSettle) {
        at = end;
        v = 0;
      }
    } else if (inertia && v != 0) {
      v *= std::pow(decelerationRate, dt);
      if (std::abs(v) < kStopSpeed) v = 0;
      at += v * dt;
    } else {
      v = 0;
    }
  }
  if (movementType == MovementType::Clamped) {
    const Vector2 o = OffsetAt(to);
    if (o.x != 0) velocity_.x = 0;
    if (o.y != 0) velocity_.y = 0;
    to += o;
  }
  if (!horizontal) to.x = from.x;
  if (!vertical) to.y = from.y;
  if (to == from) return;
  SetContentPosition(to);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  samples_.clear();
  StopMovement();
}

}  // namespace engine
