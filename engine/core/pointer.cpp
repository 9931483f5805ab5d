/*
 * Turns pointer presses, moves, releases and scrolls into handler calls on scene objects. A hit
 * test flattens the active tree into a back-to-front list of graphics and walks it from the end,
 * so the first hit is the topmost. A press chooses its press and drag targets once and stores them
 * in active_ under the pointer id; moves update that entry and may start a drag. Release and
 * cancel erase the entry before sending the closing events. Moves, releases and cancels for an id
 * without an entry do nothing, so a press must come first.
 */
#include "engine/core/pointer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/core/components.h"
#include "engine/core/scene.h"

namespace engine {

Vector3 PointerEventData::worldPosition() const { return ScreenToWorld(position); }

namespace {

struct DrawEntry {
  Graphic* graphic;
  int layer;
  size_t sequence;
};

// Walks parents before children and siblings in order. layer and underCanvas are passed by value,
// so a canvas affects only its own subtree.
void Collect(GameObject& o, int layer, bool underCanvas, std::vector<DrawEntry>& out) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  // A nested canvas keeps the outer layer unless it overrides sorting: order 5 inside a canvas of
  // order 1 stays at 1 without overrideSorting and becomes 5 with it.
  if (Canvas* c = o.GetComponent<Canvas>(); c && c->enabled() && (!underCanvas || c->overrideSorting)) {
    layer = c->sortingOrder;
  }
  // A disabled canvas counts here too, so canvases below it also need overrideSorting to set a
  // layer.
  if (o.GetComponent<Canvas>()) underCanvas = true;
  for (const auto& comp : o.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (g && g->enabled() && !g->IsDestroyed()) out.push_back({g, layer, out.size()});
  }
  for (const auto& child : o.children()) Collect(*child, layer, underCanvas, out);
}

}  // namespace

std::vector<Graphic*> CollectDrawOrder(const Scene& scene) {
  std::vector<DrawEntry> entries;
  for (const auto& root : scene.roots()) Collect(*root, 0, false, entries);
  // Must be stable, because equal layers keep their tree order: layers 0, 5, 0 come out as first,
  // third, second.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.layer < b.layer; });
  std::vector<Graphic*> out;
  out.reserve(entries.size());
  for (const DrawEntry& e : entries) out.push_back(e.graphic);
  return out;
}

// The object's own mask counts as well as its ancestors'. The point is tested in each mask's local
// space, so rotated and scaled masks clip correctly; with no enabled mask it passes.
bool PassesClipMasks(const GameObject& obj, Vector3 worldPoint) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    const RectMask2D* m = o->GetComponent<RectMask2D>();
    if (!m || !m->enabled()) continue;
    const Vector3 local = o->rect().InverseTransformPoint(worldPoint);
    if (!o->rect().rect().Contains(local.xy())) return false;
  }
  return true;
}

namespace {

bool Hits(const Graphic& g, Vector3 world) {
  if (!g.raycastTarget) return false;
  const GameObject& o = *g.gameObject();
  const RectTransform& rt = o.rect();
  const Vector3 local = rt.InverseTransformPoint(world);
  if (!rt.rect().Contains(local.xy())) return false;
  if (!PassesClipMasks(o, world)) return false;
  return CanvasGroup::AllowsRaycasts(o);
}

}  // namespace

// Topmost first. An object appears once for each of its graphics that is hit, so it can be listed
// more than once.
std::vector<GameObject*> RaycastAll(const Scene& scene, Vector2 screenPoint) {
  const Vector3 world = ScreenToWorld(screenPoint);
  const std::vector<Graphic*> order = CollectDrawOrder(scene);
  std::vector<GameObject*> out;
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Hits(**it, world)) out.push_back((*it)->gameObject());
  return out;
}

GameObject* RaycastTop(const Scene& scene, Vector2 screenPoint) {
  const Vector3 world = ScreenToWorld(screenPoint);
  const std::vector<Graphic*> order = CollectDrawOrder(scene);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Hits(**it, world)) return (*it)->gameObject();
  return nullptr;
}

// ------------------------------------------------------------- dispatching

namespace {

// Calls `f` on every live handler component of type H on `obj`. A handler
// that throws (a click action reading a missing row) is logged with where it
// ran; the pointer's own bookkeeping and the other handlers go on.
template <class H, class F>
void Send(GameObject* obj, F&& f) {
  if (!obj || obj->IsDestroyed()) return;
  // Handlers may add or destroy components, so the targets are gathered as weak handles before the
  // first call instead of calling while walking the live list.
  std::vector<Weak<Component>> targets;
  for (const auto& c : obj->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& w : targets) {
    Component* c = w.get();
    // An earlier handler in this loop may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      f(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      Log::Error("pointer event for {} on '{}' threw: {}", typeid(*c).name(), c->gameObject()->Path(), e.what());
    } catch (...) {
      Log::Error("pointer event for {} on '{}' threw a non-standard exception", typeid(*c).name(),
                 c->gameObject()->Path());
    }
  }
}

}  // namespace

GameObject* FindPressObject(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent()) {
    if (o->IsDestroyed()) return nullptr;
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<Selectable*>(c.get())))
        return o;
  }
  return nullptr;
}

// Two percent of the shorter side, but at least 8: 1920x1080 gives 21.6, while 300x400 would give
// 6 and is raised to 8.
float PointerInput::DragThresholdFor(Vector2 screen) {
  return std::max(8.0f, 0.02f * std::min(screen.x, screen.y));
}

const PointerEventData* PointerInput::Pointer(int pointerId) const {
  auto it = active_.find(pointerId);
  return it == active_.end() ? nullptr : &it->second;
}

void PointerInput::PointerDown(Vector2 screen, int pointerId) {
  // Its release was lost: where it ended is unknown, so it does not click.
  if (active_.count(pointerId)) Cancel(pointerId);
  PointerEventData& e = active_[pointerId];
  e = {};
  e.pointerId = pointerId;
  e.position = e.pressPosition = screen;
  e.eligibleForClick = true;
  GameObject* hit = RaycastTop(*scene_, screen);
  e.pointerCurrentRaycast = hit;
  e.pointerPressRaycast = hit;
  GameObject* down = FindPressObject(hit);
  // Runs before pointerPress, pressLocal and pointerDrag are filled in, so OnPointerDown sees them
  // empty.
  if (down) Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // With no press object up the chain, an object that only handles clicks becomes the press
  // target, otherwise it could not match on release.
  e.pointerPress = down ? down : FindHandlerObject<IPointerClickHandler>(hit);
  // Kept in the object's own space so that PointerUp can find where the pressed spot has moved to.
  if (GameObject* press = e.pointerPress.get()) e.pressLocal = press->rect().InverseTransformPoint(ScreenToWorld(screen));
  // Looked up separately from the press, so the two may differ, as with a button inside a
  // draggable list.
  e.pointerDrag = FindHandlerObject<IDragHandler>(hit);
  Send<IInitializePotentialDragHandler>(e.pointerDrag.get(),
                                        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void PointerInput::PointerMove(Vector2 screen, int pointerId) {
  auto it = active_.find(pointerId);
  if (it == active_.end()) return;  // hover is not tracked
  PointerEventData& e = it->second;
  // Must precede the position update, or delta would be zero. Moving from (100, 50) to (104, 47)
  // gives (4, -3).
  e.delta = screen - e.position;
  e.position = screen;
  e.pointerCurrentRaycast = RaycastTop(*scene_, screen);
  GameObject* drag = e.pointerDrag.get();
  if (!drag) return;
  // Measured from the press point, so slow movement adds up: with a threshold of 10, three moves
  // of 4 in one direction start the drag on the third.
  if (!e.dragging && Distance(screen, e.pressPosition) >= dragThreshold) {
    e.dragging = true;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    // Dragging something other than what was pressed cancels the press.
    GameObject* press = e.pointerPress.get();
    if (press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      // Keeps the release from sending a second OnPointerUp. When press and drag are the same
      // object, the press is kept and can still click.
      e.pointerPress.reset();
    }
  }
  // Reads the handle again because a handler above may have destroyed the target. The move that
  // starts a drag also delivers its first OnDrag.
  if (e.dragging) Send<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void PointerInput::PointerUp(Vector2 screen, int pointerId) {
  auto it = active_.find(pointerId);
  if (it == active_.end()) return;
  // A release at a new position counts as a move first, so a drag can still start or receive its
  // last OnDrag.
  if (screen != it->second.position) PointerMove(screen, pointerId);
  // Handlers get a copy and the entry is already gone, so Pointer() returns null for this id while
  // they run.
  PointerEventData e = it->second;
  active_.erase(it);
  e.delta = {};
  e.position = screen;
  GameObject* hit = RaycastTop(*scene_, screen);
  e.pointerCurrentRaycast = hit;

  GameObject* press = e.pointerPress.get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickUnder = FindHandlerObject<IPointerClickHandler>(hit);
  if (press && e.eligibleForClick && clickUnder != press && !e.dragging &&
      Distance(screen, e.pressPosition) < dragThreshold && !press->IsDestroyed()) {
    // The finger stayed put but what it pressed moved: the tap follows the
    // press point, and still clicks if nothing covers the object there.
    const Vector2 ride = WorldToScreen(press->rect().TransformPoint(e.pressLocal));
    // Without a finite point there is no second raycast; clickUnder still differs from press, so
    // no click is sent.
    if (std::isfinite(ride.x) && std::isfinite(ride.y))
      clickUnder = FindHandlerObject<IPointerClickHandler>(RaycastTop(*scene_, ride));
  }
  if (press && e.eligibleForClick && clickUnder == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (e.dragging) {
    // The drop goes to whatever lies under the release and comes before OnEndDrag.
    if (GameObject* drop = FindHandlerObject<IDropHandler>(hit))
      Send<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(e); });
    Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
}

// Ends the press and any drag without a click or a drop.
void PointerInput::Cancel(int pointerId) {
  auto it = active_.find(pointerId);
  if (it == active_.end()) return;
  PointerEventData e = it->second;
  active_.erase(it);
  e.delta = {};
  e.eligibleForClick = false;
  Send<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void PointerInput::CancelAll() {
  while (!active_.empty()) Cancel(active_.begin()->first);
}

// Uses a temporary event and leaves active_ alone, so scrolling neither needs nor disturbs a
// press.
void PointerInput::Scroll(Vector2 screen, Vector2 notches) {
  PointerEventData e;
  e.position = screen;
  e.scrollDelta = notches;
  GameObject* hit = RaycastTop(*scene_, screen);
  e.pointerCurrentRaycast = hit;
  if (GameObject* target = FindHandlerObject<IScrollHandler>(hit))
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void PointerInput::Click(Vector2 screen, int pointerId) {
  PointerDown(screen, pointerId);
  PointerUp(screen, pointerId);
}

Vector2 PointerInput::ScreenCenterOf(const GameObject& obj) {
  // Uses the rectangle's centre, not the pivot: a 100x40 rectangle with pivot (0, 0) gives local
  // (50, 20).
  const Rect r = obj.rect().rect();
  return WorldToScreen(obj.rect().TransformPoint({r.center().x, r.center().y, 0}));
}

GameObject* PointerInput::ClickObject(const GameObject& obj) {
  const Vector2 p = ScreenCenterOf(obj);
  // Taken before the click, whose handlers may change the scene. The result differs from obj when
  // something covers its centre, and is null when nothing is hit.
  GameObject* hit = RaycastTop(*scene_, p);
  Click(p);
  return hit;
}

void PointerInput::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  // Fewer than one step counts as one. Going from x 0 to 100 in 4 steps moves to 25, 50, 75 and
  // 100.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i)
    PointerMove(LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
  PointerUp(to, pointerId);
}

}  // namespace engine
