// The live data of the open room studio: the room item table, the category
// lists and tabs, one list entry per room item, and which items the player
// has; plus the placement counts that limit copies of one item in the room.
//
// The room panel creates it while it is built (first use of Instance()) and
// discards it when it is destroyed (ResetInstance()), so every opening
// starts with empty maps and the doll tab open. What the player owns is
// never stored here: each build recomputes which entries show from the
// player state (BuildEntries, then ApplyOwnership).
//
// Placement counts ("RoomSum" + ID in the preference store) outlive the
// panel: at most kMaxCopies copies of one room item or one doll are in the
// room. Room item IDs and outfit numbers share the key space (room items are
// numbered from 100000, outfits from 1, so they do not meet in practice).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sprite.h"
#include "game/config/records.h"
#include "game/config/table_dict.h"
#include "game/core/singleton.h"

namespace game {

// The room's item categories; each has a tab and a list in the room panel.
enum class RoomMoveType : int {
  Body = 1,      // saved dolls (outfit files), not table rows
  Bg = 2,        // backgrounds: a pick changes the room's background
  Decorate = 3,  // decorations ("Prefabs/Room/RoomItem")
  Chat = 4,      // speech bubbles with a typed text ("Prefabs/Room/RoomChatItem")
  Word = 5,      // word stickers ("Prefabs/Room/RoomItem")
};

class RoomGridItem;
class RoomVerticalItem;
class RoomHorizontalItem;

class RoomData : public SingleTon<RoomData> {
 public:
  RoomData();
  ~RoomData();

  static constexpr const char* kTable = "Table/deploy_room";
  // The largest number of copies of one item or doll in the room.
  static constexpr int kMaxCopies = 5;

  // The room item table in file order, keyed by ID (LoadTable fills it).
  TableDict<int, RoomJsonObject> RoomTableData;
  // Each category's list and tab, keyed by category.
  std::map<int, std::unique_ptr<RoomVerticalItem>> RoomVerticalGroup;
  std::map<int, std::unique_ptr<RoomHorizontalItem>> RoomHorizontal;
  // The category whose tab is open.
  int currentOpenGroup = static_cast<int>(RoomMoveType::Body);
  // One entry per room item row, by ID, and the entries of ad-marked rows.
  std::map<int, std::unique_ptr<RoomGridItem>> RoomAllGridItem;
  std::map<int, RoomGridItem*> RoomAllGridLockItem;

  // Loads "Table/deploy_room" into RoomTableData (emptied first). Throws
  // TableError when the table is broken.
  void LoadTable();

  // One entry per table row, in table order, made by `makeEntry` (which may
  // return null: a model without an entry object). Rows with isShow hide
  // their entry; rows with isUnlock are registered as ad-marked and show
  // the ad mark.
  void BuildEntries(const std::function<engine::GameObject*(const RoomJsonObject&)>& makeEntry);
  // Every ad mark off (every room item is free), then every item of an
  // owned room bundle shown.
  void ApplyOwnership();

  // The entry of a room item, null when the table has no such row.
  RoomGridItem* Entry(int id) const;

  // The name of a room item's picture (and thumbnail) in the player's
  // language: word stickers are drawn once per language ("<ID>" English,
  // "<ID>_cn" Simplified, "<ID>_tw" Traditional Chinese); other items have
  // one picture, "<ID>".
  static std::string PictureName(int id, int category);
  // The item picture (bundle "item/..."), in the player's language when it is
  // drawn in it, else the plain one; null when there is none.
  static engine::SpritePtr Picture(int id, int category);
  // The same for the thumbnail in the category's bundle `picName`.
  static engine::SpritePtr Thumbnail(int id, int category, const std::string& picName);

  // ---- placement counts ("RoomSum" + id) ----
  static int PlacementCount(int id);
  // Counts one more copy of `id` unless kMaxCopies are in the room already;
  // false (nothing stored) when the placement is refused.
  static bool CountPlacement(int id);
  // One copy of `id` left the room; a count never goes below 0.
  static void CountRemoval(int id);
  static constexpr const char* kCountKey = "RoomSum";
};

}  // namespace game
