// The shared configuration tables and a few run-time values that panels pass
// between each other. Created on first use; Init() loads the tables once at
// start-up; the scene reload discards the whole object (Reset()).
//
// The player-state object (GameData) is built in game/state and is not held
// here; its owner reaches it through its own accessor.
#pragma once

#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/records.h"
#include "game/config/table_dict.h"

namespace game {

class BookItem;       // a card of the collection book (built by the book panel)
class BookGroupItem;  // a group tab of the collection book

// One reward waiting for the congratulation window.
struct CacheRewardClass {
  int bigType = 0;  // slot (or room category) whose picture bundle is used
  int id = 0;       // item ID, also the sprite name in decimal
};

class CommonData {
 public:
  // The live instance, created on first use.
  static CommonData& Instance();
  // Replaces the live instance (tests, the scene reload); nullptr discards it
  // so that the next Instance() starts afresh with empty tables.
  static void SetInstance(std::unique_ptr<CommonData> instance);
  static void Reset() { SetInstance(nullptr); }

  // Loads the start-up tables in their fixed order. Throws TableError.
  void Init();

  // The start-up tables, in the order Init loads them.
  static const std::vector<std::string_view>& InitTables();

  // Value of a "Table/global" row as a decimal integer. Throws TableError
  // naming the row when it is missing or not an integer.
  int GlobalInt(const std::string& key) const;
  // Value of a "Table/global" row split at "#" into integers (empty text: none).
  std::vector<int> GlobalInts(const std::string& key) const;
  // The param1 text of a row, or TableError when the row is missing.
  const std::string& GlobalText(const std::string& key) const;

  // Tables (keyed by ID unless noted; rows keep file order).
  TableDict<int, game::DressJsonObject> DressTableData;           // "Table/deploy_dressup"
  TableDict<std::string, game::GlobalJsonObject> GlobalTable;     // "Table/global", by stringID
  TableDict<int, game::PathJsonObject> DressPath;                 // "Table/filepath"
  TableDict<int, game::PathJsonObject> RoomPath;                  // "Table/roomfilepath"
  TableDict<int, game::ColoObject> BodyColor;                     // "Table/total_color"
  TableDict<int, game::SuitJsonObject> SuitTable;                 // "Table/deploy_shopsuit"
  TableDict<int, game::BookJsonObject> BookTable;                 // "Table/deploy_book"
  TableDict<int, game::SigninTable> SigninTypeTable;              // "Table/signin"
  TableDict<int, game::LanguageInfoJsonObject> LanguageTable;     // "Table/default_language"
  TableDict<int, game::WishItemTable> WishItemTable;              // "Table/wish"
  TableDict<int, game::WishSuitTable> WishSuitTable;              // "Table/wishrewards"
  TableDict<int, game::CollectTable> CollectTextTable;            // "Table/task"
  TableDict<int, game::LanguageJsonObject> LanguageData;          // filled by LanguageManager::Init

  // Run-time values; they start afresh with every run and are never saved.
  bool canPlayInsert = false;     // the interstitial gate
  int currentSaveID = 0;          // outfit number being edited
  bool isFirstOpenDress = true;   // cleared by the dress panel's first opening
  std::queue<CacheRewardClass> CacheReward;  // shown one by one by the congratulation window
  int TaskIndex = 0;              // tasks counted by the task list
  std::map<int, bool> UnLockWishDict;        // wish items unlocked in this run
  std::vector<game::WishItemTable> CurrentWishItemList;      // this week's common wish items
  std::vector<game::WishItemTable> CurrentRareWishItemList;  // this week's rare wish items
  std::map<int, std::vector<BookItem*>> BookDict;            // book cards by group (not owned)
  std::map<int, BookGroupItem*> BookGroupButtonArr;          // book group tabs (not owned)

 private:
  static std::unique_ptr<CommonData>& Slot();
};

}  // namespace game
