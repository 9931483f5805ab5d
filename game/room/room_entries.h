// The room studio's list entries, category tabs and category lists.
//
//   RoomGridItem      one entry of a category list ("Prefabs/Room/RoomGridItem"):
//                     a room item row with its thumbnail; a tap places it.
//   RoomGridBodyItem  one saved doll of the doll list ("Prefabs/Room/RoomGridBodyItem"):
//                     thumbnail, name field (renaming saves the outfit), delete, edit.
//   RoomVerticalItem  one category's list; RoomHorizontalItem one category's tab.
//
// Entries, lists and tabs are owned by RoomData and reach the studio
// through it, so a late tap on an entry of a studio that has gone does
// nothing. A doll entry is a component of its entry object.
#pragma once

#include <string>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "game/config/records.h"
#include "game/state/local_data.h"

namespace game {

class RoomGridItem {
 public:
  // The model of a row's entry, bound to `entry` when one is given.
  RoomGridItem(engine::GameObject* entry, const RoomJsonObject& row);
  RoomGridItem(const RoomGridItem&) = delete;
  RoomGridItem& operator=(const RoomGridItem&) = delete;

  int ID() const { return m_table.ID; }
  int Category() const { return m_table.categoryId; }

  // Shows (true) or hides (false) the entry in its list.
  void Lock(bool show);
  // Sets adLocked and shows or hides the ad mark.
  void SetAdsItem(bool locked);
  // A tap: a background is applied at once; anything else is placed unless
  // five copies are in the room already (toast 10209).
  void OnClick();

  bool shown() const { return shown_; }
  bool adMarkShown() const { return adLocked; }

  engine::Weak<engine::GameObject> itemTransform;
  RoomJsonObject m_table;
  bool adLocked = false;
  engine::Weak<engine::GameObject> AdsIcon;  // child "ads"

  static constexpr int kRefusedText = 10209;

 private:
  bool shown_ = true;
};

// One saved doll in the doll list. Construction draws the thumbnail, puts
// the record's name in the field and binds the buttons; it never writes the
// outfit file (the file is what the entry was built from, or, for an adopted
// princess, was written just before).
class RoomGridBodyItem final : public engine::ComponentT<RoomGridBodyItem> {
 public:
  // Adds the entry's component to `entry` (an instance of kTemplate).
  static RoomGridBodyItem* Make(engine::GameObject& entry, const LocalRoleData& record);

  // A tap: places the doll unless five copies are in the room (toast 10208).
  void OnClick();
  // The name field changed: the record takes the name and is saved.
  void OnNameChanged(const std::string& name);
  // Removes the entry and deletes the outfit file at once; copies already
  // in the room stay until the room is opened again.
  void Delete();
  // Leaves for the dress studio to edit this outfit.
  void Edit();

  const LocalRoleData& roleData() const { return roleData_; }
  engine::Weak<engine::GameObject> playerTransform;  // child "Player"
  engine::Weak<engine::InputField> nameField;         // child "InputField"

  static constexpr const char* kTemplate = "Prefabs/Room/RoomGridBodyItem";
  static constexpr const char* kThumbTemplate = "Prefabs/Role/RoomGridRole";
  static constexpr int kRefusedText = 10208;

 private:
  void Bind();
  LocalRoleData roleData_;
};

// One category's list ("Prefabs/Room/RoomVerticalItem", or
// "Prefabs/Room/RoomBodyVerticalItem" for the dolls). Lists start hidden.
class RoomVerticalItem {
 public:
  RoomVerticalItem(engine::GameObject* list, int category);

  // Shows or hides the list through its canvas group.
  void SetCanvasActive(bool on);
  bool isShown() const { return shown_; }

  engine::Weak<engine::GameObject> itemTransform;
  engine::Weak<engine::GameObject> CreateTransform;  // "Viewport/Content": the entries' parent
  engine::Weak<engine::CanvasGroup> canvasGroup;
  int category = 0;

 private:
  bool shown_ = false;
};

// One category's tab ("Prefabs/Room/RoomHorizontalItem"); a tap opens its list.
class RoomHorizontalItem {
 public:
  RoomHorizontalItem(engine::GameObject* tab, int category);

  // The tab image is enabled and the icon reads "<picName>select" while open.
  void SetActive(bool on);
  bool isOpen() const { return open_; }
  // A tap: the open category's list and tab close, this one's open.
  void OnClick();

  engine::Weak<engine::GameObject> itemTransform;
  int slotType = 0;
  engine::Weak<engine::Image> tabImage;
  engine::Weak<engine::Image> iconImage;  // child "Image"

 private:
  std::string picName_;
  bool open_ = false;
};

}  // namespace game
