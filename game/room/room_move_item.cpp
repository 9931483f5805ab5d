/*
 * Runs the objects placed in the room: RoomItemMgr creates them from their templates, RoomMoveItem
 * handles selecting, dragging, turning and deleting, and ItemScale resizes them from a handle. A
 * press selects an item and hides the frame of the one selected before, which the manager
 * remembers in CurrentMoveItem. A drag takes the item out of the hit test, follows the pointer
 * within the room and ends in a drop or a deletion. The player's edits are reported through
 * NotifyChanged, while ToRecord and ApplyPlacement convert an item to and from its saved form.
 */
#include "game/room/room_move_item.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/scene.h"
#include "game/config/loader.h"
#include "game/core/shared/assets.h"
#include "game/dress/room_role.h"
#include "game/room/room_entries.h"
#include "game/room/room_panel.h"
#include "game/state/game_data.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Where the drag shadow sits, below and to the right of the lifted item.
constexpr Vector2 kShadowOffset{14, -20};
const engine::Color kShadowColour{0.25f, 0.1f, 0.2f, 0.28f};

// The hit may be a child of the delete target, so the parents are searched too. No hit gives
// false.
bool UnderDeleteTarget(const GameObject* hit) {
  for (const GameObject* o = hit; o; o = o->parent())
    if (o->name() == RoomMoveItem::kDeleteTargetName) return true;
  return false;
}

}  // namespace

// ---- RoomMoveItem ----------------------------------------------------------------

void RoomMoveItem::Awake() { FindParts(); }

// Looks up the parts once and hooks the buttons; the flag keeps a second call from adding the
// listeners twice. scaleButton gets no listener here and is looked up so that LayOutFrame can put
// it at its corner.
void RoomMoveItem::FindParts() {
  if (partsFound_) return;
  partsFound_ = true;
  GameObject* self = gameObject();
  m_Rect = &rect();
  itemImage = GetComponent<engine::Image>();
  lineGroup = self->Find("Line");
  buttonGroup = self->Find("Btn");
  lineTop = self->Find("Line/horup");
  lineBottom = self->Find("Line/hordown");
  lineLeft = self->Find("Line/verleft");
  lineRight = self->Find("Line/verright");
  bringFrontButton = self->FindComponent<engine::Button>("Btn/leftup");
  deleteButton = self->FindComponent<engine::Button>("Btn/rightup");
  flipButton = self->FindComponent<engine::Button>("Btn/leftdown");
  scaleButton = self->FindComponent<engine::Button>("Btn/rightdown");
  engine::Weak<RoomMoveItem> weak(this);
  auto bind = [&](engine::Button* button, void (RoomMoveItem::*action)()) {
    if (!button) return;
    // A corner button's action is the player's edit: the room saves after it.
    button->onClick.AddListener([weak, action] {
      // The pointer is checked before the action; Delete destroys the item, so nothing of it is
      // used afterwards.
      if (RoomMoveItem* item = weak.get()) {
        (item->*action)();
        RoomItemMgr::Instance().NotifyChanged();
      }
    });
  };
  bind(bringFrontButton.get(), &RoomMoveItem::BringToFront);
  bind(deleteButton.get(), &RoomMoveItem::Delete);
  bind(flipButton.get(), &RoomMoveItem::Turn);
  if (engine::InputField* field = Text()) {
    field->onEndEdit.AddListener([weak](const std::string&) {
      if (weak.get()) RoomItemMgr::Instance().NotifyChanged();
    });
  }
}

engine::InputField* RoomMoveItem::Text() {
  return gameObject() ? gameObject()->FindComponent<engine::InputField>("InputField") : nullptr;
}

void RoomMoveItem::SetSprite(const engine::SpritePtr& sprite) {
  // Falls back to a fresh lookup when FindParts has not stored the image yet.
  engine::Image* image = itemImage.get() ? itemImage.get() : GetComponent<engine::Image>();
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

void RoomMoveItem::SetText(const std::string& text) {
  if (engine::InputField* field = Text()) field->SetTextWithoutNotify(text);
}

// Places a new item further along the diagonal than the last one, so that fresh items do not cover
// each other. With a content of 800 by 1000 and an item of 200 by 200 at scale 1, a stored 310
// gives 310 + 100 > 400, so the item goes to 0 and the next one starts at kOffsetStep.
void RoomMoveItem::SetOffset() {
  GameData& game = GameData::Instance();
  int pos = std::max(game.RoomPos(), 0);
  // The item's half size in the content, and the content's half size: past
  // the content's upper-right corner the diagonal starts again.
  const engine::RectTransform& rt = rect();
  const Vector3 scale = rt.localScale();
  const Vector2 size = rt.size();
  const float halfW = std::fabs(scale.x) * size.x / 2, halfH = std::fabs(scale.y) * size.y / 2;
  if (const engine::RectTransform* content = rt.parent()) {
    const Vector2 area = content->size();
    if (pos > 0 && (pos + halfW > area.x / 2 || pos + halfH > area.y / 2)) pos = 0;
  }
  rect().SetAnchoredPosition({static_cast<float>(pos), static_cast<float>(pos)});
  game.SetRoomPos(pos + kOffsetStep);
}

// Mirrors the item by negating its x scale. The button group and the text field are children and
// would be mirrored with it, so their x is negated too: -1 on the item times -1 on the child gives
// 1 again. A second call restores the first state.
void RoomMoveItem::Turn() {
  isTurn = !isTurn;
  Vector3 s = rect().localScale();
  s.x = -s.x;
  rect().SetLocalScale(s);
  if (GameObject* buttons = buttonGroup.get()) {
    Vector3 b = buttons->rect().localScale();
    b.x = -b.x;
    buttons->rect().SetLocalScale(b);
  }
  // A bubble's shape turns, its words stay readable.
  if (engine::InputField* field = Text()) {
    Vector3 t = field->rect().localScale();
    t.x = -t.x;
    field->rect().SetLocalScale(t);
  }
}

void RoomMoveItem::Delete() {
  // A second call on an item already destroyed would lower the placement count twice.
  if (IsDestroyed() || gameObject()->IsDestroyed()) return;
  RoomData::CountRemoval(SaveDataID);
  RoomItemMgr& mgr = RoomItemMgr::Instance();
  if (mgr.CurrentMoveItem.get() == this) mgr.CurrentMoveItem.reset();
  // Tells the listener that the drag is over when an item is deleted while lifted. OnEndDrag
  // clears dragging_ before it calls this, so the listener is not told twice there.
  if (dragging_ && mgr.onDragging) mgr.onDragging(false);
  dragging_ = false;
  ShowShadow(false);
  engine::Destroy(gameObject());
}

void RoomMoveItem::BringToFront() { gameObject()->SetAsLastSibling(); }

// Fits the frame to the largest width and the largest height found among the item and its direct
// children, whose own scale and position are ignored. For 250 by 400 the top line gets an x scale
// of 2.5 at y 200, and the delete button sits at 125, 200.
void RoomMoveItem::LayOutFrame() {
  GameObject* self = gameObject();
  Vector2 size = rect().size();
  for (const auto& child : self->children()) {
    if (child->IsDestroyed()) continue;
    const Vector2 c = child->rect().size();
    size.x = std::max(size.x, c.x);
    size.y = std::max(size.y, c.y);
  }
  const float w = size.x, h = size.y;
  auto place = [](const engine::Weak<GameObject>& obj, Vector3 scale, Vector2 at) {
    if (GameObject* o = obj.get()) {
      o->rect().SetLocalScale(scale);
      o->rect().SetAnchoredPosition(at);
    }
  };
  place(lineTop, {w / 100, 1, 1}, {0, h / 2});
  place(lineBottom, {w / 100, 1, 1}, {0, -h / 2});
  place(lineLeft, {1, h / 100, 1}, {-w / 2, 0});
  place(lineRight, {1, h / 100, 1}, {w / 2, 0});
  auto corner = [](const engine::Weak<engine::Button>& button, Vector2 at) {
    if (engine::Button* b = button.get()) b->rect().SetAnchoredPosition(at);
  };
  corner(bringFrontButton, {-w / 2, h / 2});
  corner(deleteButton, {w / 2, h / 2});
  corner(flipButton, {-w / 2, -h / 2});
  corner(scaleButton, {w / 2, -h / 2});
  // Lines go last, then buttons, so the buttons end up after the lines and are drawn over them.
  if (GameObject* lines = lineGroup.get()) lines->SetAsLastSibling();
  if (GameObject* buttons = buttonGroup.get()) buttons->SetAsLastSibling();
  frameLaidOut = true;
}

void RoomMoveItem::ShowAssist() {
  if (!frameLaidOut) LayOutFrame();
  if (GameObject* lines = lineGroup.get()) lines->SetActive(true);
  if (GameObject* buttons = buttonGroup.get()) buttons->SetActive(true);
  RoomItemMgr& mgr = RoomItemMgr::Instance();
  // The other item's frame must be hidden before CurrentMoveItem is overwritten, because
  // afterwards the manager no longer knows which item that was.
  if (RoomMoveItem* other = mgr.CurrentMoveItem.get(); other && other != this) other->DisAssist();
  mgr.CurrentMoveItem = this;
}

void RoomMoveItem::DisAssist() {
  if (GameObject* lines = lineGroup.get()) lines->SetActive(false);
  if (GameObject* buttons = buttonGroup.get()) buttons->SetActive(false);
}

bool RoomMoveItem::assistShown() const {
  const GameObject* buttons = buttonGroup.get();
  return buttons && buttons->activeSelf();
}

LocalRoomDataItem RoomMoveItem::ToRecord() const {
  LocalRoomDataItem record;
  record.type = static_cast<int>(moveType);
  // SaveDataID holds an outfit number for a doll and a room item number for the rest, so moveType
  // decides which field of the record takes it.
  if (moveType == RoomMoveType::Body) {
    record.SaveNameID = SaveDataID;
  } else {
    record.ID = SaveDataID;
  }
  if (moveType == RoomMoveType::Chat) {
    if (const auto* field = gameObject()->FindComponent<engine::InputField>("InputField")) record.Text = field->text();
  }
  const Vector2 at = rect().anchoredPosition();
  record.posX = at.x;
  record.posY = at.y;
  // Read from y because Turn negates x; the mirroring is saved apart, in isTurn.
  record.scale = std::fabs(rect().localScale().y);
  record.isTurn = isTurn;
  return record;
}

void RoomMoveItem::ApplyPlacement(const LocalRoomDataItem& record) {
  rect().SetAnchoredPosition({record.posX, record.posY});
  // A saved scale of 0 would make the item invisible, so 1 is used in its place.
  const float s = std::fabs(record.scale) > 0 ? std::fabs(record.scale) : 1.0f;
  rect().SetLocalScale({s, s, 1});
  if (GameObject* buttons = buttonGroup.get()) {
    Vector3 b = buttons->rect().localScale();
    b.x = std::fabs(b.x);
    buttons->rect().SetLocalScale(b);
  }
  // The scale set above is unmirrored, so isTurn has to start as false; Turn then flips the flag
  // and the scales together.
  isTurn = false;
  if (record.isTurn) Turn();
}

void RoomMoveItem::OnPointerDown(engine::PointerEventData&) {
  wasDragged = false;
  ShowAssist();
}

void RoomMoveItem::OnBeginDrag(engine::PointerEventData& e) {
  wasDragged = true;
  dragging_ = true;
  // The grip is where the finger pressed, so the item moves the whole way
  // with it (not only from where the press became a drag).
  const Vector3 pointer = engine::ScreenToWorld(e.pressPosition);
  const Vector3 at = rect().position();
  // An item at x 100 pressed at 130 gets an offset of -30, so a pointer at 200 puts it at 170.
  // With keepGrabOffset off the offset is zero and the item's position jumps to the pointer.
  grabOffset = keepGrabOffset ? Vector3{at.x - pointer.x, at.y - pointer.y, 0} : Vector3{};
  // While lifted, the item lets the hit test see what lies below it (the
  // "Delete" target it may be dropped on).
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  // OnEndDrag has to switch this on again, or the item could not be pressed after the drop.
  group->blocksRaycasts = false;
  ShowShadow(true);
  if (auto& dragging = RoomItemMgr::Instance().onDragging) dragging(true);
  FollowPointer(e);
}

void RoomMoveItem::OnDrag(engine::PointerEventData& e) {
  if (dragging_) FollowPointer(e);
}

void RoomMoveItem::FollowPointer(const engine::PointerEventData& e) {
  const Vector3 pointer = e.worldPosition();
  // A NaN would pass through the clamp in KeepOverRoom unchanged and end up in the transform, so
  // the item stays where it is instead.
  if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) return;
  const Vector3 at = rect().position();
  rect().SetPosition({pointer.x + grabOffset.x, pointer.y + grabOffset.y, at.z});
  KeepOverRoom();
}

void RoomMoveItem::KeepOverRoom() {
  const engine::RectTransform* content = rect().parent();
  if (!content) return;
  // The centre stays over the room with the menus shown and with them folded
  // away (the fold lowers the room): an item let go past an edge, or under
  // the lists' bottom strip, would be out of every finger's reach for good.
  const engine::Rect area = content->rect();
  // The min keeps the lower bound from passing the upper one in a room shorter than kFoldDrop,
  // which std::clamp does not allow. If the area ran from -600 to 600 and the drop were 200, y
  // would be kept between -400 and 600.
  const float lowest = std::min(area.yMin() + RoomPanel::kFoldDrop, area.yMax());
  Vector3 p = rect().localPosition();
  const Vector3 kept{std::clamp(p.x, area.xMin(), area.xMax()), std::clamp(p.y, lowest, area.yMax()), p.z};
  if (kept.x != p.x || kept.y != p.y) rect().SetLocalPosition(kept);
}

void RoomMoveItem::OnEndDrag(engine::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  ShowShadow(false);
  if (auto& dragging = RoomItemMgr::Instance().onDragging) dragging(false);
  // Delete does not call NotifyChanged itself, so the call after it reports both outcomes, a move
  // and a deletion.
  if (UnderDeleteTarget(e.pointerCurrentRaycast.get())) Delete();
  RoomItemMgr::Instance().NotifyChanged();
}

void RoomMoveItem::OnPointerClick(engine::PointerEventData& e) {
  // Just speech bubbles pass a click on to their text field. A click that follows a drag is
  // swallowed, so letting go of a bubble does not start typing.
  if (moveType != RoomMoveType::Chat) return;
  if (wasDragged) {
    wasDragged = false;
    return;
  }
  if (engine::InputField* field = Text()) field->OnPointerClick(e);
}

void RoomMoveItem::ShowShadow(bool on) {
  if (!on) {
    if (GameObject* s = shadow_.get()) engine::Destroy(s);
    shadow_.reset();
    return;
  }
  GameObject* self = gameObject();
  GameObject* content = self->parent();
  if (!content || shadow_.get() || !self->scene()) return;
  GameObject* s = self->scene()->Create("DragShadow", content);
  // Taking the item's own index puts the shadow directly before it among the siblings, so it is
  // drawn below the item but above what the item covers.
  s->SetSiblingIndex(self->GetSiblingIndex());
  auto* image = s->AddComponent<engine::Image>();
  image->raycastTarget = false;
  image->color = kShadowColour;
  const engine::Image* own = itemImage.get();
  if (own && own->sprite && own->enabled()) {
    // The item's own silhouette.
    image->SetSprite(own->sprite);
    image->preserveAspect = own->preserveAspect;
  } else {
    // A doll: a soft pool of shade at its feet.
    image->SetSprite(assets::Sprite("uikit", "touchFlash"));
  }
  shadow_ = s;
  // Sizes and places the shadow at once instead of leaving it at its creation position until the
  // next update.
  Update();
}

// Keeps the shadow with the lifted item and returns at once when there is none. A silhouette
// copies the signed scale, so a turned item has a turned shadow. A doll of 300 by 500 at scale 1
// gets a pool of 240 by 66, 14 to the right of its position and 225 + 20 = 245 below it.
void RoomMoveItem::Update() {
  GameObject* s = shadow_.get();
  if (!s) return;
  const engine::RectTransform& rt = rect();
  engine::RectTransform& sr = s->rect();
  const engine::Image* own = itemImage.get();
  const bool silhouette = own && own->sprite && own->enabled();
  const Vector3 scale = rt.localScale();
  if (silhouette) {
    sr.SetSizeDelta(rt.sizeDelta());
    sr.SetLocalScale(scale);
    sr.SetAnchoredPosition(rt.anchoredPosition() + kShadowOffset);
  } else {
    const Vector2 size = rt.size();
    sr.SetSizeDelta({size.x * 0.8f, size.x * 0.22f});
    sr.SetLocalScale({std::fabs(scale.x), std::fabs(scale.y), 1});
    sr.SetAnchoredPosition(rt.anchoredPosition() + Vector2{0, -size.y * std::fabs(scale.y) * 0.45f} + kShadowOffset);
  }
}

void RoomMoveItem::OnDestroy() {
  // The shadow is a sibling of the item, not a child, so it would stay behind in the room.
  if (GameObject* s = shadow_.get()) engine::Destroy(s);
}

// ---- ItemScale -------------------------------------------------------------------

void ItemScale::Awake() { FindTarget(); }

// Finds the item two levels up, as the handle sits in the button group inside it. The lookup is
// done once, but baseScale is worked out on each call, because Awake can run before CreateItem or
// CreateDoll has set moveType.
void ItemScale::FindTarget() {
  if (!target.get()) {
    GameObject* handle = gameObject();
    GameObject* item = handle && handle->parent() ? handle->parent()->parent() : nullptr;
    if (!item) return;
    target = &item->rect();
    moveItem = item->GetComponent<RoomMoveItem>();
  }
  // Decided by what the item is, not by its object's name: placed items are
  // renamed after what they show.
  if (RoomMoveItem* item = moveItem.get()) baseScale = item->moveType == RoomMoveType::Body ? kDollBaseScale : 1.0f;
}

// Changes the size by d times scaleSpeed; a positive d shrinks the item. At a speed of 0.01, a d
// of 10 takes x from 1 to 0.9, or from -1 to -0.9 when mirrored, and y from 1 to 0.9 in both
// cases. The limits are tested before the step, so the last step may end slightly past them.
void ItemScale::ScaleBy(float d) {
  FindTarget();
  engine::RectTransform* rt = target.get();
  if (!rt || d == 0) return;
  Vector3 s = rt->localScale();
  const float step = d * scaleSpeed;
  if (s.x > 0) {
    if (d > 0 && s.x < baseScale - kRange) return;
    if (d < 0 && s.x > baseScale + kRange) return;
    s = {s.x - step, s.y - step, s.z - step};
  } else {
    // The same limits with the sign reversed, since a mirrored x of -1.2 means a size of 1.2:
    // shrinking stops below baseScale - kRange, growing above baseScale + kRange.
    if (d > 0 && s.x > kRange - baseScale) return;
    if (d < 0 && s.x < -kRange - baseScale) return;
    s.x += step;
    s.y -= step;
  }
  rt->SetLocalScale(s);
}

void ItemScale::OnBeginDrag(engine::PointerEventData&) { FindTarget(); }

void ItemScale::OnDrag(engine::PointerEventData& e) { ScaleBy(e.delta.y); }

// Reported once, when the handle is let go, not for each step of the drag.
void ItemScale::OnEndDrag(engine::PointerEventData&) { RoomItemMgr::Instance().NotifyChanged(); }

// ---- RoomItemMgr -----------------------------------------------------------------

RoomMoveItem* RoomItemMgr::CreateItem(RoomMoveType type, int id) {
  const char* path = nullptr;
  switch (type) {
    case RoomMoveType::Decorate:
    case RoomMoveType::Word: path = RoomMoveItem::kItemTemplate; break;
    case RoomMoveType::Chat: path = RoomMoveItem::kChatTemplate; break;
    // Dolls are made by CreateDoll, and a background is set on the panel instead of being an
    // object, so both give null here.
    default: return nullptr;
  }
  GameObject* content = roomContent.get();
  if (!content) return nullptr;
  GameObject* obj = assets::InstantiatePrefab(path, content);
  RoomMoveItem* item = obj ? obj->GetComponent<RoomMoveItem>() : nullptr;
  if (!item) {
    engine::Log::Error("room studio: '{}' cannot be placed (no RoomMoveItem)", path);
    // An object without the component could not be selected, moved or saved as an item, so it is
    // removed before null is returned.
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  obj->SetName("Item" + std::to_string(id));
  item->moveType = type;
  item->SaveDataID = id;
  item->SetSprite(RoomData::Picture(id, static_cast<int>(type)));
  return item;
}

RoomMoveItem* RoomItemMgr::CreateDoll(const LocalRoleData& record) {
  GameObject* content = roomContent.get();
  if (!content) return nullptr;
  GameObject* obj = assets::InstantiatePrefab(RoomMoveItem::kDollTemplate, content);
  RoomMoveItem* item = obj ? obj->GetComponent<RoomMoveItem>() : nullptr;
  if (!item) {
    engine::Log::Error("room studio: '{}' cannot be placed (no RoomMoveItem)", RoomMoveItem::kDollTemplate);
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  obj->SetName("Doll" + std::to_string(record.SaveNameID));
  if (auto* role = obj->GetComponent<RoomRole>()) role->CreateRole(&record);
  item->moveType = RoomMoveType::Body;
  item->SaveDataID = record.SaveNameID;
  return item;
}

// On false, RoomGridItem::OnClick takes the placement count back, so false must mean that no item
// was left in the room. A new item is positioned before the change is reported, so a listener that
// reads the room finds it in its place.
bool RoomItemMgr::OnClickRoomItem(RoomGridItem& entry) {
  const auto type = static_cast<RoomMoveType>(entry.Category());
  if (type == RoomMoveType::Bg) {
    RoomPanel* panel = RoomPanel::_instance.get();
    if (!panel) return false;
    panel->SetBGID(entry.ID());
    NotifyChanged();
    return true;
  }
  RoomMoveItem* item = CreateItem(type, entry.ID());
  if (!item) return false;
  item->SetOffset();
  NotifyChanged();
  return true;
}

void RoomItemMgr::NotifyChanged() const {
  // The listener is optional; with none set, changes go unreported.
  if (onRoomChanged) onRoomChanged();
}

}  // namespace game
