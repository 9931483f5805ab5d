// The live data of the open dress-up studio: its lists, tabs, list entries,
// what the doll wears and the random pool.
//
// The dress panel creates it while it builds (first use of Instance()) and
// discards it when it is destroyed (ResetInstance()), so every opening starts
// with empty maps, currentOpenGroup 1 and nothing worn. Ownership of items is
// never stored here: each build recomputes what the lists show and the
// random pool from the player state (BuildItems, then ApplyOwnership).
//
// Rules between slots (enforced by DressItemMgr):
//   - at most one worn entry per (slot, small type);
//   - the player's pick takes off worn items of the same small type in other slots;
//   - putting on by data (outfits, book suits) only replaces within its own slot;
//   - the body is never emptied by the player; its none item is an ordinary body.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/config/records.h"
#include "game/config/table_dict.h"
#include "game/core/singleton.h"
#include "game/dress/big_equip_type.h"
#include "game/dress/dress_item.h"

namespace game {

class RoleItem;

class DressData : public SingleTon<DressData> {
 public:
  static constexpr const char* CommonAssetsBundle = "dresscommon";
  static constexpr const char* RoomAssetsBundle = "roomcommon";

  // Every slot's list and tab, keyed by slot number.
  std::map<int, std::unique_ptr<DressVerticalItem>> DressVerticalGroup;
  std::map<int, std::unique_ptr<DressHorizontalItem>> DressHorizontal;
  // The slot whose tab is open.
  int currentOpenGroup = kSlotBody;
  // The worn table: slot -> small type -> entry (entries owned by DressAllGridItem).
  std::map<int, std::map<int, DressItem*>> DressThumbItemDict;
  // The items drawn on the live doll, by item ID.
  std::map<int, engine::Weak<RoleItem>> RoleItemDict;
  // One entry per row of the dress table, by item ID.
  std::map<int, std::unique_ptr<DressItem>> DressAllGridItem;
  // The entries of the ad-marked rows.
  std::map<int, DressItem*> DressAllLockItem;
  // The random pool: slot -> item IDs. Slots iterate in the order they were
  // first added, lists in order of addition; an ID added twice is drawn
  // twice as often.
  TableDict<int, std::vector<int>> AllUnlockItem;

  // The entry of an item ID, or null with one log line naming `what` (a
  // saved outfit or a stored list may name an item that no longer exists).
  DressItem* Entry(int id, const char* what);
  // The entry of a slot's none item ("DeleteID" of its row), null when missing.
  DressItem* NoneItem(int slot);
  // The worn entry of (slot, small type), null when none.
  DressItem* Worn(int slot, int smallType) const;

  // Step 1 of the ownership rules: one entry per row of the dress table, in
  // table order, made by `makeEntry` (which may return null: a model without
  // an entry object). isShowStore rows are hidden; isUnlock rows are
  // registered as ad-marked, show the ad mark and join the random pool;
  // animated rows show the animation mark.
  void BuildItems(const std::function<engine::GameObject*(const DressJsonObject&)>& makeEntry);
  // Steps 2 to 6: ad marks off; sign-in, task and wish items shown; owned
  // suit bundles shown and pooled; free suits shown; dice board items shown.
  void ApplyOwnership();

 private:
  void AddToPool(int slot, int id);
  void ShowItems(const std::vector<int>& ids);
};

}  // namespace game
