/*
 * Builds one list entry per dress table row, then decides from the player's state which entries
 * show and which item IDs the random pool holds. BuildItems must run first, because ApplyOwnership
 * finds its items in DressAllGridItem and only changes entries that exist. The worn table and
 * DressAllLockItem hold plain pointers into that map, so an entry must stay there as long as
 * either refers to it.
 */
#include "game/dress/dress_data.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/dice/dice_data.h"
#include "game/state/game_data.h"

namespace game {

DressItem* DressData::Entry(int id, const char* what) {
  auto it = DressAllGridItem.find(id);
  if (it != DressAllGridItem.end()) return it->second.get();
  engine::Log::Warn("dress studio: {} names item {}, which is not in the dress table; skipped", what, id);
  return nullptr;
}

// Goes from the slot's row to its DeleteID and from there to the entry; unlike Entry it logs
// nothing when either step fails.
DressItem* DressData::NoneItem(int slot) {
  const auto& paths = CommonData::Instance().DressPath;
  auto row = paths.find(slot);
  if (row == paths.end()) return nullptr;
  auto it = DressAllGridItem.find(row->second.DeleteID);
  return it == DressAllGridItem.end() ? nullptr : it->second.get();
}

DressItem* DressData::Worn(int slot, int smallType) const {
  auto s = DressThumbItemDict.find(slot);
  if (s == DressThumbItemDict.end()) return nullptr;
  auto w = s->second.find(smallType);
  return w == s->second.end() ? nullptr : w->second;
}

void DressData::AddToPool(int slot, int id) { AllUnlockItem[slot].push_back(id); }

void DressData::BuildItems(const std::function<engine::GameObject*(const DressJsonObject&)>& makeEntry) {
  for (const auto& [id, row] : CommonData::Instance().DressTableData) {
    engine::GameObject* entryObject = makeEntry ? makeEntry(row) : nullptr;
    auto item = std::make_unique<DressItem>(entryObject, row);
    if (row.isShowStore) item->Lock(false);
    if (row.isUnlock) {
      // The plain pointer stays good after the move below, which hands over ownership without
      // moving the item itself.
      DressAllLockItem[id] = item.get();
      item->SetAdsItem(true);
    }
    if (row.aminType != 0) item->SetAnimMark(true);
    DressAllGridItem[id] = std::move(item);
    if (row.isUnlock) AddToPool(row.BigEquipTypeID, id);
  }
}

void DressData::ShowItems(const std::vector<int>& ids) {
  for (int id : ids) {
    // The won-item lists hold room item IDs as well: those are not ours.
    auto it = DressAllGridItem.find(id);
    if (it != DressAllGridItem.end()) it->second->Lock(true);
  }
}

void DressData::ApplyOwnership() {
  CommonData& common = CommonData::Instance();
  GameData& game = GameData::Instance();

  // Every dress item is available without an ad.
  for (auto& [id, item] : DressAllLockItem) item->SetAdsItem(false);

  ShowItems(game.GetSigninItem());
  ShowItems(game.GetTaskItem());
  ShowItems(game.GetWishItem());

  for (int bundleId : game.GetDressSuit()) {
    auto bundle = common.SuitTable.find(bundleId);
    if (bundle == common.SuitTable.end()) continue;
    for (int bookId : bundle->second.group.suitId) {
      auto book = common.BookTable.find(bookId);
      if (book == common.BookTable.end()) {
        engine::Log::Warn("dress studio: suit bundle {} names book {}, which does not exist; skipped", bundleId, bookId);
        continue;
      }
      for (int itemId : book->second.group.suitId) {
        DressItem* item = Entry(itemId, "an owned suit");
        if (!item) continue;
        item->Lock(true);
        // Each owned suit adds its items again: an isUnlock item that is also in two owned suits
        // ends up in the pool three times.
        AddToPool(item->Slot(), itemId);
      }
    }
  }

  for (int bookId : game.GetADSDressSuit()) {
    auto book = common.BookTable.find(bookId);
    if (book == common.BookTable.end()) continue;  // a free suit that is no book row
    for (int itemId : book->second.group.suitId) {
      // These items are shown but not added to the pool, so they can be picked by hand without
      // Random drawing them on this account.
      if (DressItem* item = Entry(itemId, "a suit won for free")) item->Lock(true);
    }
  }

  ShowItems(DiceData::Instance().GameDatas().GetDiceRandomDress());
}

}  // namespace game
