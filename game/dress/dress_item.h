// The studio's list entries, slot tabs and slot lists.
//
// A DressItem is the model of one entry of a slot's item list: whether the
// entry is shown, which frame it wears ("dressItemSelect" while the item is
// worn or, for a slot's none item, while the slot is empty), whether its ad
// and animation marks show. The entry object itself ("Prefabs/Dress/DressItem")
// only mirrors that state: Bind() hands the entry to the model, which then
// keeps it up to date, so a list that recycles its rows while they scroll
// shows every entry as it was.
//
// Every entry of the open studio is owned by DressData (DressAllGridItem).
#pragma once

#include <string>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "game/config/records.h"

namespace game {

class DressItem {
 public:
  // The model of the row's entry, bound to `entry` when one is given.
  DressItem(engine::GameObject* entry, const DressJsonObject& row);
  DressItem(const DressItem&) = delete;
  DressItem& operator=(const DressItem&) = delete;

  int ID() const { return m_table.ID; }
  int Slot() const { return m_table.BigEquipTypeID; }
  int SmallType() const { return m_table.SmallEquipType; }

  // Shows (true) or hides (false) the entry in its list.
  void Lock(bool show);
  // Sets adLocked and shows or hides the ad mark.
  void SetAdsItem(bool locked);
  // The animation mark (rows with a frame animation).
  void SetAnimMark(bool show);
  // The frame: "dressItemSelect" (true) or "dressItemUnSelect" (false).
  void DeleteID(bool selected);
  // Frame "dressItemSelect" and the item drawn on the live doll.
  void OnSelect();
  // Frame "dressItemUnSelect" and the item taken off the live doll.
  void OnDisSelect();
  // The same as OnDisSelect, for an item replaced by another of its small type.
  void ByReplace();

  // The state the entry shows.
  bool shown() const { return shown_; }
  bool selectedFrame() const { return selected_; }
  bool adMarkShown() const { return adMark_; }
  bool animMarkShown() const { return animMark_; }

  // Hands an entry object to this model (null: none); the entry is brought
  // up to date at once and its click is bound to this item.
  void Bind(engine::GameObject* entry);

  engine::Weak<engine::GameObject> itemTransform;
  DressJsonObject m_table;
  engine::Weak<engine::Image> frameImage;
  // A click would first ask for an ad; cleared for every entry when the
  // studio is built, since every dress item is free.
  bool adLocked = false;
  engine::Weak<engine::GameObject> AdsIcon;   // child "ads"
  engine::Weak<engine::GameObject> AnimIcon;  // child "anim"

 private:
  void ApplyFrame();
  void ApplyMarks();
  bool shown_ = true;
  bool selected_ = false;
  bool adMark_ = false;
  bool animMark_ = false;
};

// The tab of one slot ("Prefabs/Dress/DressHorizontalItem").
class DressHorizontalItem {
 public:
  DressHorizontalItem(engine::GameObject* tab, int slot);

  // The tab image is enabled while the tab is open.
  void SetOpen(bool open);
  bool isOpen() const { return open_; }

  engine::Weak<engine::GameObject> itemTransform;
  int slotType = 0;
  engine::Weak<engine::Image> tabImage;

 private:
  bool open_ = false;
};

// The item list of one slot ("Prefabs/Dress/DressVerticalItem").
class DressVerticalItem {
 public:
  explicit DressVerticalItem(engine::GameObject* list);

  // Shows or hides the list through its canvas group.
  void Show(bool on);
  bool isShown() const { return shown_; }

  engine::Weak<engine::GameObject> itemTransform;
  engine::Weak<engine::GameObject> CreateTransform;  // "Viewport/Content": the entries' parent
  engine::Weak<engine::CanvasGroup> canvasGroup;

 private:
  bool shown_ = false;
};

}  // namespace game
