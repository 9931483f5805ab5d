/*
 * Applies picks, loaded outfits and clearing to the worn table, and has the items redraw their
 * frame and the doll through OnSelect and OnDisSelect. A pick first clears clashing items in other
 * slots, then a routine waits for the end of the frame and either puts the item on, takes it off
 * or swaps it. CreateByData makes the same choice within the slot at once. Because the routine
 * spans frames, it checks its studio and doll again after each wait.
 */
#include "game/dress/dress_item_mgr.h"

#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/core/panel.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_role.h"

namespace game {

namespace {

bool IsNoneItemOf(const DressItem& e) {
  const auto& paths = CommonData::Instance().DressPath;
  auto row = paths.find(e.Slot());
  return row != paths.end() && row->second.DeleteID == e.ID();
}

void MarkNoneItem(DressData& data, int slot, bool selected) {
  if (DressItem* none = data.NoneItem(slot)) none->DeleteID(selected);
}

// The resumed routine may go on only in the studio and with the doll it started with.
struct ClickContext {
  std::weak_ptr<DressData> data;
  engine::Weak<DressRole> doll;

  // A closed studio and a reopened one both fail: the first has no instance, the second has an
  // instance that is not the one held here. The doll is compared only if there was one when the
  // routine started.
  DressData* Live() const {
    auto locked = data.lock();
    if (!locked || !DressData::HasInstance() || DressData::InstancePtr() != locked) return nullptr;
    if (doll.unchecked() && (!doll.get() || DressRole::_instance.get() != doll.get())) return nullptr;
    return locked.get();
  }
};

}  // namespace

// Zero stands for no click yet; the ID is looked up afresh, so an entry of an earlier studio
// cannot be returned through a dead pointer.
DressItem* DressItemMgr::clickedItem() const {
  if (!DressData::HasInstance() || clickedItemId_ == 0) return nullptr;
  auto& items = DressData::Instance().DressAllGridItem;
  auto it = items.find(clickedItemId_);
  return it == items.end() ? nullptr : it->second.get();
}

void DressItemMgr::OnClickDressItem(DressItem* e) {
  if (!e) return;
  clickedItemId_ = e->ID();
  DressData& data = DressData::Instance();
  if (IsNoneItemOf(*e) && e->Slot() != kSlotBody) {
    ClearByType(e->Slot());
    return;
  }
  // Items of other slots that share e's small type come off at once.
  for (auto& [slot, worn] : data.DressThumbItemDict) {
    if (slot == e->Slot()) continue;
    auto w = worn.find(e->SmallType());
    if (w == worn.end()) continue;
    DressItem* other = w->second;
    // Only the inner map loses an element; the other slot's map stays in place, possibly empty, so
    // the loop over the slots is undisturbed.
    worn.erase(w);
    other->OnDisSelect();
  }
  engine::GameObject* host = PanelController::RoutineHost();
  if (!host) {
    engine::Log::Error("dress studio: no routine host; the pick of item {} is lost", e->ID());
    return;
  }
  engine::StartRoutineDetached(*host, ClickRoutine(DressData::InstancePtr(), e->ID()));
}

engine::Routine DressItemMgr::ClickRoutine(std::weak_ptr<DressData> dataRef, int id) {
  const ClickContext context{std::move(dataRef), DressRole::_instance};
  // The choice below is made from the worn table as it stands at the end of the frame, not as it
  // was at the tap.
  co_await engine::EndOfFrame();
  DressData* data = context.Live();
  if (!data) co_return;
  auto found = data->DressAllGridItem.find(id);
  if (found == data->DressAllGridItem.end()) co_return;
  DressItem* e = found->second.get();
  const int slot = e->Slot();
  const int small = e->SmallType();

  auto map = data->DressThumbItemDict.find(slot);
  if (map == data->DressThumbItemDict.end()) {
    data->DressThumbItemDict[slot][small] = e;
    e->OnSelect();
    if (slot != kSlotBody) MarkNoneItem(*data, slot, false);
    co_return;
  }
  auto w = map->second.find(small);
  if (w == map->second.end()) {
    map->second[small] = e;
    e->OnSelect();
    MarkNoneItem(*data, slot, false);
    co_return;
  }
  if (w->second == e) {
    // A tap on a worn item takes it off; the body stays on.
    if (slot == kSlotBody) co_return;
    e->OnDisSelect();
    co_await engine::NextFrame();
    data = context.Live();
    if (!data) co_return;
    auto& worn = data->DressThumbItemDict[slot];
    auto again = worn.find(small);
    // During the wait another pick may have changed this place, so the entry is erased only if it
    // still holds e.
    if (again != worn.end() && again->second == e) worn.erase(again);
    if (worn.empty()) MarkNoneItem(*data, slot, true);
    co_return;
  }
  DressItem* old = w->second;
  map->second.erase(w);
  old->OnDisSelect();
  co_await engine::NextFrame();
  data = context.Live();
  if (!data) co_return;
  data->DressThumbItemDict[slot][small] = e;
  e->OnSelect();
}

void DressItemMgr::CreateByData(DressItem* e) {
  if (!e) return;
  DressData& data = DressData::Instance();
  const int slot = e->Slot();
  const int small = e->SmallType();
  auto map = data.DressThumbItemDict.find(slot);
  if (map == data.DressThumbItemDict.end()) {
    data.DressThumbItemDict[slot][small] = e;
    e->OnSelect();
    if (slot != kSlotBody) MarkNoneItem(data, slot, false);
    return;
  }
  auto w = map->second.find(small);
  if (w == map->second.end()) {
    map->second[small] = e;
    e->OnSelect();
    MarkNoneItem(data, slot, false);
    return;
  }
  // A swap leaves the slot filled, so the none item's frame is left alone.
  if (w->second != e) {
    DressItem* old = w->second;
    map->second.erase(w);
    old->ByReplace();
    map->second[small] = e;
    e->OnSelect();
    return;
  }
  if (slot == kSlotBody) return;
  map->second.erase(w);
  e->OnDisSelect();
  if (map->second.empty()) MarkNoneItem(data, slot, true);
}

void DressItemMgr::ClearByType(int slot) {
  DressData& data = DressData::Instance();
  MarkNoneItem(data, slot, true);
  auto map = data.DressThumbItemDict.find(slot);
  if (map == data.DressThumbItemDict.end()) return;
  // The loop erases from the slot's map, so it walks a copy; erasing from the map being iterated
  // would invalidate the loop's position.
  std::vector<std::pair<int, DressItem*>> copy(map->second.begin(), map->second.end());
  for (auto& [small, item] : copy) {
    if (item->Slot() == kSlotBody) continue;
    map->second.erase(small);
    item->OnDisSelect();
  }
}

void DressItemMgr::ClearAll(bool includeBody) {
  DressData& data = DressData::Instance();
  // Worn items are listed first because the second loop erases from the maps the first one walks.
  std::vector<DressItem*> worn;
  for (auto& [slot, map] : data.DressThumbItemDict)
    for (auto& [small, item] : map) worn.push_back(item);
  for (DressItem* item : worn) {
    if (item->Slot() == kSlotBody && !includeBody) continue;
    auto& map = data.DressThumbItemDict[item->Slot()];
    auto it = map.find(item->SmallType());
    if (it != map.end() && it->second == item) map.erase(it);
    item->OnDisSelect();
  }
}

}  // namespace game
