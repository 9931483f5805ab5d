// Flat dolls: a saved outfit drawn outside the studio.
//
//   RoomRole      a doll placed in the room and the princess of the princess
//                 test ("Prefabs/Role/RoomRole", "Role/PrincessRole");
//                 animated items play their frames as on the live doll.
//   RoomGridRole  the doll thumbnail of the room's doll list
//                 ("Prefabs/Role/RoomGridRole"); never animated.
//
//   auto record = OutfitFiles::Read(n);            // game/dress/outfit_files.h
//   role->CreateRole(record ? &*record : nullptr); // null draws nothing
//
// CreateRole appends one "Prefabs/Role/RoomRoleItem" image per ID of the
// record's RoleDataIDList, in order (later IDs draw in front), each showing
// the item picture "<ID>" at its native size, under `itemParent` (a child
// placed before the role's frame and buttons, so those draw on top; the
// role's own object when the template names none). Then, by the item's row:
//   - small type "handSmall": an overlay "<ID>line" tinted with the record's
//     BodyColor (whether or not the record lists a body);
//   - FrontHair or BackHair: the item tinted with the record's HairColor and
//     an untinted overlay "<ID>light".
// Overlays come from "Prefabs/Role/AddImage" and are disabled when their
// picture is missing. IDs that are not in the dress table are skipped with
// one log line. Calling CreateRole again replaces what it drew before.
#pragma once

#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "game/state/local_data.h"

namespace game {

// What both flat dolls share; `animate` tells them apart.
class FlatRole : public engine::Component {
 public:
  // Parent of the drawn items; empty: the role's own object.
  engine::Ref<engine::GameObject> itemParent;

  void CreateRole(const LocalRoleData* record);
  // The drawn item objects, back to front.
  std::vector<engine::GameObject*> Items() const;

  static constexpr const char* kItemTemplate = "Prefabs/Role/RoomRoleItem";

 protected:
  explicit FlatRole(bool animate) : animate_(animate) {}
  FlatRole(const FlatRole& other) : Component(other), itemParent(other.itemParent), animate_(other.animate_) {}

 private:
  std::vector<engine::Weak<engine::GameObject>> items_;
  bool animate_;
};

class RoomRole final : public engine::ComponentT<RoomRole, FlatRole> {
 public:
  RoomRole() : ComponentT(true) {}
};

class RoomGridRole final : public engine::ComponentT<RoomGridRole, FlatRole> {
 public:
  RoomGridRole() : ComponentT(false) {}
};

}  // namespace game
