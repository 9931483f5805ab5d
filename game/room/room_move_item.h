// What the player places in the room, and the manager that places it.
//
//   RoomMoveItem  a component on the placed-item templates ("Prefabs/Room/RoomItem"
//                 for decorations and words, "Prefabs/Room/RoomChatItem" for
//                 speech bubbles, "Prefabs/Role/RoomRole" for dolls): dragged
//                 with the finger, framed with four corner buttons when touched
//                 (bring to front, delete, flip, scale), dropped on an object
//                 named "Delete" to take it out of the room.
//   ItemScale     the scale handle's drag (its target is the handle's grandparent).
//   RoomItemMgr   places a pick from a category list and remembers the item
//                 whose frame shows.
//
// Positions: an item's place in the room is its anchored position in the room
// content (items are anchored and pivoted at their centre), which is what the
// room file stores and what loading sets, so positions never drift across
// saves. Its size is its vertical scale; mirroring is a negative x scale.
#pragma once

#include <functional>
#include <string>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/pointer.h"
#include "game/core/singleton.h"
#include "game/room/room_data.h"
#include "game/state/local_data.h"

namespace game {

class RoomGridItem;

class RoomMoveItem final : public engine::ComponentT<RoomMoveItem>,
                           public engine::IPointerDownHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerClickHandler {
 public:
  RoomMoveItem() = default;
  // A copy (from a template) finds its own parts when it wakes.
  RoomMoveItem(const RoomMoveItem& other)
      : ComponentT(other), moveType(other.moveType), keepGrabOffset(other.keepGrabOffset), SaveDataID(other.SaveDataID) {}

  RoomMoveType moveType = RoomMoveType::Decorate;
  bool keepGrabOffset = true;  // a drag keeps the distance between finger and item
  int SaveDataID = 0;          // room item ID, or outfit number for a doll
  engine::Vector3 grabOffset;
  bool wasDragged = false;  // the current touch became a drag
  bool isTurn = false;      // mirrored left to right
  bool frameLaidOut = false;

  engine::Weak<engine::RectTransform> m_Rect;
  engine::Weak<engine::Image> itemImage;
  engine::Weak<engine::GameObject> lineTop, lineBottom, lineLeft, lineRight;  // "Line/horup" ...
  engine::Weak<engine::GameObject> lineGroup, buttonGroup;                     // "Line", "Btn"
  engine::Weak<engine::Button> bringFrontButton, deleteButton, flipButton, scaleButton;

  // The bubble's text field (child "InputField"); null for other items.
  engine::InputField* Text();

  // Shows the sprite at its native size (the item's own rectangle follows).
  void SetSprite(const engine::SpritePtr& sprite);
  // The bubble's text, without counting as an edit.
  void SetText(const std::string& text);
  // A new item's place: (RoomPos, RoomPos) in the room content; RoomPos then
  // grows by 10. When the item would reach out of the content's rectangle
  // there, the diagonal starts again at (0, 0).
  void SetOffset();
  // Mirrors the item; the corner buttons keep their places and reading direction.
  void Turn();
  // Takes the item out of the room (one placement less) and destroys it.
  void Delete();
  // Draws the item in front of every other item.
  void BringToFront();
  // The frame and its buttons: shown on touch, hidden by a touch elsewhere.
  void ShowAssist();
  void DisAssist();
  bool assistShown() const;

  // The room file's record of this item, and the reverse (position, size,
  // mirroring; the text of a bubble is set separately).
  LocalRoomDataItem ToRecord() const;
  void ApplyPlacement(const LocalRoomDataItem& record);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  static constexpr const char* kItemTemplate = "Prefabs/Room/RoomItem";
  static constexpr const char* kChatTemplate = "Prefabs/Room/RoomChatItem";
  static constexpr const char* kDollTemplate = "Prefabs/Role/RoomRole";
  static constexpr const char* kDeleteTargetName = "Delete";
  static constexpr int kOffsetStep = 10;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void LayOutFrame();
  void FollowPointer(const engine::PointerEventData& e);
  void KeepOverRoom();
  void ShowShadow(bool on);
  bool partsFound_ = false;
  bool dragging_ = false;
  engine::Weak<engine::GameObject> shadow_;
};

// The scale handle: a vertical drag of d pixels changes the item's size by
// d x scaleSpeed (up shrinks, down enlarges), within baseScale +- 0.1 (a
// step that starts inside may pass a bound by its own size).
class ItemScale final : public engine::ComponentT<ItemScale>,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  ItemScale() = default;
  ItemScale(const ItemScale& other) : ComponentT(other), scaleSpeed(other.scaleSpeed) {}

  engine::Weak<engine::RectTransform> target;  // the item: the handle's grandparent
  engine::Weak<RoomMoveItem> moveItem;
  float baseScale = 1.0f;  // 0.8 for a placed doll (set when a drag begins)
  float scaleSpeed = 0.0007f;

  // One drag step of `d` pixels upwards (negative: downwards).
  void ScaleBy(float d);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  static constexpr float kDollBaseScale = 0.8f;
  static constexpr float kRange = 0.1f;

 protected:
  void Awake() override;

 private:
  // The handle wakes only once the frame first shows; scaling before that
  // (a loaded size, a test) finds the item itself.
  void FindTarget();
};

class RoomItemMgr : public SingleTon<RoomItemMgr> {
 public:
  // The item whose frame shows, held weakly: it reads null once the item is
  // deleted or its room is gone.
  engine::Weak<RoomMoveItem> CurrentMoveItem;
  // Where placed items go (the open room panel's "Content").
  engine::Weak<engine::GameObject> roomContent;
  // Told after the room changed by the player's hand (a placement, a drop,
  // a flip, a new size or order, a deletion, a bubble text): the open room
  // saves itself. Not told while a room is being loaded.
  std::function<void()> onRoomChanged;
  // Told when a drag starts (true) and ends (false): the room shows its
  // "Delete" target meanwhile.
  std::function<void(bool)> onDragging;

  // Applies a pick from a category list: a background becomes the room's;
  // a decoration, word or bubble is placed at the next offset. Counting is
  // the entry's business (RoomGridItem::OnClick). False when nothing was
  // placed (no room, a category that places nothing, a missing template).
  bool OnClickRoomItem(RoomGridItem& entry);

  // A new placed item of a table category under the room content (null when
  // there is no room, the category places nothing or the template is missing).
  RoomMoveItem* CreateItem(RoomMoveType type, int id);
  // A placed doll wearing `record`.
  RoomMoveItem* CreateDoll(const LocalRoleData& record);

  void NotifyChanged() const;
};

}  // namespace game
