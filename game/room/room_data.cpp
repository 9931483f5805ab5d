/*
 * Turns the room item table into list entries and decides which of them the player sees. LoadTable
 * has to run before BuildEntries, which walks the loaded rows, and ApplyOwnership has to follow,
 * since it works on the entries built there. The picture functions and the placement counts are
 * static and use none of the studio's maps: pictures are looked up by item number and language,
 * counts live in the preference store.
 */
#include "game/room/room_data.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/core/shared/assets.h"
#include "game/config/table_manager.h"
#include "game/room/room_entries.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {

RoomData::RoomData() = default;
RoomData::~RoomData() = default;

void RoomData::LoadTable() {
  RoomTableData = {};
  TableManager::Instance().LoadTable(kTable, RoomTableData);
}

void RoomData::BuildEntries(const std::function<engine::GameObject*(const RoomJsonObject&)>& makeEntry) {
  for (const auto& [id, row] : RoomTableData) {
    engine::GameObject* entryObject = makeEntry ? makeEntry(row) : nullptr;
    auto entry = std::make_unique<RoomGridItem>(entryObject, row);
    // A row with isShow starts hidden; ApplyOwnership shows it again if an owned bundle leads to
    // it.
    if (row.isShow) entry->Lock(false);
    if (row.isUnlock) {
      // The raw pointer stays valid after the move below, because moving a unique_ptr does not
      // move the entry it owns.
      RoomAllGridLockItem[id] = entry.get();
      entry->SetAdsItem(true);
    }
    RoomAllGridItem[id] = std::move(entry);
  }
}

void RoomData::ApplyOwnership() {
  for (auto& [id, entry] : RoomAllGridLockItem) entry->SetAdsItem(false);
  CommonData& common = CommonData::Instance();
  // Ownership is followed in three steps, from owned bundle to books to items. A bundle number
  // missing from SuitTable is passed over silently, while a missing book or item is logged and the
  // rest is still shown.
  for (int bundleId : GameData::Instance().GetRoomSuit()) {
    auto bundle = common.SuitTable.find(bundleId);
    if (bundle == common.SuitTable.end()) continue;
    for (int bookId : bundle->second.group.suitId) {
      auto book = common.BookTable.find(bookId);
      if (book == common.BookTable.end()) {
        engine::Log::Warn("room studio: room bundle {} names book {}, which does not exist; skipped", bundleId, bookId);
        continue;
      }
      for (int itemId : book->second.group.suitId) {
        if (RoomGridItem* entry = Entry(itemId)) {
          entry->Lock(true);
        } else {
          engine::Log::Warn("room studio: room bundle {} names item {}, which is not in the room table", bundleId, itemId);
        }
      }
    }
  }
}

RoomGridItem* RoomData::Entry(int id) const {
  auto it = RoomAllGridItem.find(id);
  return it == RoomAllGridItem.end() ? nullptr : it->second.get();
}

std::string RoomData::PictureName(int id, int category) {
  std::string name = std::to_string(id);
  if (category != static_cast<int>(RoomMoveType::Word)) return name;
  switch (LanguageManager::Instance().GetSystemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return name + "_cn";
    case SystemLanguage::ChineseTraditional: return name + "_tw";
    default: return name;
  }
}

engine::SpritePtr RoomData::Picture(int id, int category) {
  ILoader* loader = LoaderManager::Instance().loader.get();
  if (!loader) return nullptr;
  const std::string local = PictureName(id, category);
  engine::SpritePtr sprite = loader->GetABSprite(local);
  // Second try with the plain number, for a sticker without a picture in this language; skipped
  // when the first name was already the plain one.
  if (!sprite && local != std::to_string(id)) sprite = loader->GetABSprite(std::to_string(id));
  return sprite;
}

engine::SpritePtr RoomData::Thumbnail(int id, int category, const std::string& picName) {
  const std::string local = PictureName(id, category);
  engine::SpritePtr sprite = assets::Sprite(picName, local);
  if (!sprite && local != std::to_string(id)) sprite = assets::Sprite(picName, std::to_string(id));
  return sprite;
}

namespace {
std::string CountKey(int id) { return std::string(RoomData::kCountKey) + std::to_string(id); }
}  // namespace

int RoomData::PlacementCount(int id) { return PrefsData::Instance().GetInt(CountKey(id), 0); }

bool RoomData::CountPlacement(int id) {
  const int count = PlacementCount(id);
  // With kMaxCopies at 5, a stored 4 passes and becomes 5, and a stored 5 is refused. A negative
  // stored count is treated as 0, so the next value is 1.
  if (count > kMaxCopies - 1) return false;
  PrefsData::Instance().SetInt(CountKey(id), std::max(count, 0) + 1);
  return true;
}

void RoomData::CountRemoval(int id) {
  const int count = PlacementCount(id);
  PrefsData::Instance().SetInt(CountKey(id), std::max(count - 1, 0));
}

}  // namespace game
