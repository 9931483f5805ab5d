/*
 * Picks a doll to show by trying saved outfits first and building one from the tables when none
 * can be read. HomeDoll makes that choice: LatestOutfit searches the files, and SuitDoll collects
 * item IDs, sorts them by layer and adds body and hair colours.
 */
#include "game/dress/home_doll.h"

#include <algorithm>

#include "game/config/common_data.h"
#include "game/dress/big_equip_type.h"
#include "game/dress/outfit_files.h"
#include "game/state/game_data.h"

namespace game {

std::optional<LocalRoleData> LatestOutfit(int maxTries) {
  const int newest = GameData::Instance().BodySaveSum() - 1;
  // An unreadable number uses up a try as well. With newest = 30 and maxTries = 20 the loop tries
  // 30 down to 11; with newest = -1 it reads nothing.
  for (int n = newest; n >= 0 && n > newest - maxTries; --n)
    if (auto record = OutfitFiles::Read(n)) return record;
  return std::nullopt;
}

LocalRoleData SuitDoll(int bookId) {
  CommonData& common = CommonData::Instance();
  std::vector<int> ids;
  // Drops IDs without a table row and repeats. The sort below relies on this, since at() throws on
  // an ID that is not in the table.
  auto add = [&](int id) {
    if (common.DressTableData.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  const int body = common.GlobalInt("DefaultBodyID");
  add(body);
  // The first item a player could wear of each hair and face slot.
  for (BigEquipType slot : {BigEquipType::FrontHair, BigEquipType::BackHair, BigEquipType::Eye, BigEquipType::Brow,
                            BigEquipType::Mouth}) {
    const int s = static_cast<int>(slot);
    auto path = common.DressPath.find(s);
    const int none = path == common.DressPath.end() ? -1 : path->second.DeleteID;
    int first = 0;
    // Takes the lowest ID whatever the table's order, with 0 meaning none found yet. If a slot has
    // 12, 7 and 9 and its DeleteID is 7, the result is 9.
    for (const auto& [id, row] : common.DressTableData)
      if (row.BigEquipTypeID == s && id != none && !row.isShowStore && (first == 0 || id < first)) first = id;
    if (first != 0) add(first);
  }
  if (auto book = common.BookTable.find(bookId); book != common.BookTable.end())
    for (int id : book->second.group.suitId) add(id);
  // Items on the same layer keep the order they were added in: body, then hair and face, then
  // suit.
  std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
    return common.DressTableData.at(a).layerIndex01 < common.DressTableData.at(b).layerIndex01;
  });

  LocalRoleData doll;
  doll.roleData = std::move(ids);
  if (auto row = common.DressTableData.find(body); row != common.DressTableData.end()) doll.BodyColor = row->second.colorId;
  for (const auto& [id, colour] : common.BodyColor)
    if (colour.type == 0) {
      doll.HairColor = colour.colorLabel;
      break;
    }
  return doll;
}

LocalRoleData HomeDoll() {
  if (auto latest = LatestOutfit()) return *latest;
  const auto& books = CommonData::Instance().BookTable;
  // With no books, 0 is looked up in an empty table, so the doll comes out without a suit.
  return SuitDoll(books.empty() ? 0 : books.begin()->first);
}

}  // namespace game
