// Pointer input: handler interfaces, the hit test and a headless dispatcher.
//
// A component receives pointer events by also deriving from one or more of
// the handler interfaces below. Events go to the nearest object, starting at
// the one hit and walking up its parents, that has an active and enabled
// component implementing the handler (so an Image child of a Button lets the
// button get the click).
//
// Dispatch rules (one pointer at a time per id):
//   down    hit test; the nearest object from the hit upwards that has a down
//           handler or a selectable (button, toggle, field, slider) takes the
//           press: OnPointerDown on its down handlers; it (or, when none
//           takes the press, the click handler) becomes the pressed object, so
//           a button on a draggable item clicks, and the item still drags;
//           the drag handler is noted and told (OnInitializePotentialDrag; a
//           gliding list stops there and may make the press ineligible to click).
//   move    once the pointer has moved dragThreshold pixels from the press
//           point: OnBeginDrag, then OnDrag on every move. When the drag
//           handler is not the pressed object, the press is cancelled
//           (OnPointerUp, no click) - a list scrolls instead of clicking.
//   up      OnPointerUp on the pressed object; OnPointerClick when the click
//           handler under the release point is the pressed object, or, for a
//           tap that stayed within dragThreshold, under the point the press
//           rides to with the pressed object (a window popping open or a
//           button in its press effect moves under a still finger); then
//           OnDrop on the drop handler under the point and OnEndDrag if a
//           drag ran. A drag of the pressed object itself still clicks on
//           release; handlers that care check their own drag flag.
// PointerEventData::pointerCurrentRaycast is the object under the pointer at
// each event (what an end-drag handler checks for a drop target).
#pragma once

#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Graphic;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 pressPosition;  // where the press began
  Vector3 pressLocal;     // where it began in the pressed object's own space
  Vector2 delta;          // movement since the previous event
  Vector2 scrollDelta;    // wheel notches of a scroll event (y > 0: away from the user)
  bool dragging = false;
  bool eligibleForClick = false;
  Weak<GameObject> pointerPress;           // object that took the press
  Weak<GameObject> pointerDrag;            // object that takes drag events
  Weak<GameObject> pointerPressRaycast;    // raw object hit at the press
  Weak<GameObject> pointerCurrentRaycast;  // raw object hit now (null over nothing)

  // World position of the pointer on the camera plane.
  Vector3 worldPosition() const;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told at the press when it may start a drag (a scroll view stops gliding here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// Graphics of a scene in draw order: canvases by sorting order (a Canvas at
// the root of a tree, or one with overrideSorting, starts a layer), within a
// layer in hierarchy order (parents before children, siblings in order).
// Only active objects and enabled graphics are listed.
std::vector<Graphic*> CollectDrawOrder(const Scene& scene);

// True when a world point lies inside every RectMask2D above (and on) `obj`.
bool PassesClipMasks(const GameObject& obj, Vector3 worldPoint);

// The top-most raycast target under a screen point (null over nothing):
// the last graphic in draw order that has raycastTarget set, contains the
// point in its rectangle, is not clipped away by a RectMask2D and is not
// under a canvas group with blocksRaycasts off.
GameObject* RaycastTop(const Scene& scene, Vector2 screenPoint);
// Every such target under the point, top-most first.
std::vector<GameObject*> RaycastAll(const Scene& scene, Vector2 screenPoint);

// Nearest object from `obj` upwards that takes a press: a live down handler
// or a live Selectable on it.
GameObject* FindPressObject(GameObject* obj);

// Nearest object from `obj` upwards with a live component implementing H.
template <class H>
GameObject* FindHandlerObject(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent()) {
    if (o->IsDestroyed()) return nullptr;
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  }
  return nullptr;
}

class PointerInput {
 public:
  explicit PointerInput(Scene& scene) : scene_(&scene) {}

  // Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 10;
  // A phone's touch slop for a screen of this size: 2% of its shorter side
  // (about 2.5 mm on a phone), at least 8 pixels.
  static float DragThresholdFor(Vector2 screenPixels);

  void PointerDown(Vector2 screen, int pointerId = 0);
  void PointerMove(Vector2 screen, int pointerId = 0);
  void PointerUp(Vector2 screen, int pointerId = 0);
  // The pointer is taken away without a release (the game lost focus or went
  // to the background with a finger down; a press came while this one was
  // still down): what it pressed is let go (OnPointerUp) without a click,
  // a drag ends where it is (OnEndDrag) without a drop.
  void Cancel(int pointerId = 0);
  void CancelAll();
  // Mouse wheel over a point: OnScroll on the nearest scroll handler under it.
  void Scroll(Vector2 screen, Vector2 notches);
  // Press and release at one point.
  void Click(Vector2 screen, int pointerId = 0);
  // Screen point of the centre of an object's rectangle (for tests and the drive mode).
  static Vector2 ScreenCenterOf(const GameObject& obj);
  // Click at the centre of an object; returns the object that was hit there
  // (it may be another object drawn on top).
  GameObject* ClickObject(const GameObject& obj);
  // Press at `from`, move in `steps` even steps to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);

  bool IsPointerDown(int pointerId = 0) const { return active_.count(pointerId) != 0; }
  // The state of a pointer that is down (null when it is up).
  const PointerEventData* Pointer(int pointerId = 0) const;

 private:
  Scene* scene_;
  std::map<int, PointerEventData> active_;
};

}  // namespace engine
