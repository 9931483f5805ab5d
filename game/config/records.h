// Records that the table files are read into: one JSON object per file line,
// one record per object. Field names match the JSON member names exactly, so
// the loader can map members by name (see table_manager.h).
//
// Every record lists its fields once in Visit(); the loader uses that list to
// read members, and the content check uses it to name fields in messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Common base of every record.
struct JsonBase {
  int ID = 0;            // dictionary key of every table but "Table/global"
  std::string stringID;  // dictionary key of "Table/global"

  template <class V>
  void VisitBase(V& v) {
    v("ID", ID);
    v("stringID", stringID);
  }
};

// Nested value inside other records (not a table of its own).
struct GroupItem {
  std::vector<int> suitId;

  template <class V>
  void Visit(V& v) { v("suitId", suitId); }
};

// "Table/global": one tuning parameter, its value as text in param1.
struct GlobalJsonObject : JsonBase {
  std::string param1;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("param1", param1);
  }
};

// "Table/filepath" (dress slots) and "Table/roomfilepath" (room categories).
struct PathJsonObject : JsonBase {
  int DeleteID = 0;     // the slot's "none" item
  std::string picName;  // thumbnail bundle of the slot and its tab icon
  std::string path;     // picture folder of the slot (kept for older loaders)

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("DeleteID", DeleteID);
    v("picName", picName);
    v("path", path);
  }
};

// "Table/total_color".
struct ColoObject : JsonBase {
  int type = 0;            // 0: hair swatch; other: body colour
  std::string colorLabel;  // HTML hex colour without the leading "#"

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("type", type);
    v("colorLabel", colorLabel);
  }
};

// Frame animation kinds of a dress item.
enum class AnimType : int { None = 0, Restar = 1, Yoyo = 2 };

// "Table/deploy_dressup": one dress item.
struct DressJsonObject : JsonBase {
  int BigEquipTypeID = 0;        // slot 1..18
  bool isShowStore = false;      // entry hidden until owned
  std::int16_t SmallEquipType = 0;  // exclusion class
  std::int16_t layerIndex01 = 0;    // drawing layer, higher in front
  bool isNew = false;
  bool isUnlock = false;         // ad item (available without an ad)
  int aminType = 0;              // AnimType
  float tim_Delay = 0.0f;        // seconds between loop runs
  int num_frames = 0;
  float tim_frames = 0.0f;       // seconds per frame
  int loop_Sum = 0;
  std::int16_t colorId = 0;      // body items: row of "Table/total_color"

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("BigEquipTypeID", BigEquipTypeID);
    v("isShowStore", isShowStore);
    v("SmallEquipType", SmallEquipType);
    v("layerIndex01", layerIndex01);
    v("isNew", isNew);
    v("isUnlock", isUnlock);
    v("aminType", aminType);
    v("tim_Delay", tim_Delay);
    v("num_frames", num_frames);
    v("tim_frames", tim_frames);
    v("loop_Sum", loop_Sum);
    v("colorId", colorId);
  }
};

// "Table/deploy_shopsuit": a bundle of whole suits, owned from the start.
struct SuitJsonObject : JsonBase {
  int namelang = 0;
  bool isNew = false;
  GroupItem group;  // book IDs of the bundle's suits

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("namelang", namelang);
    v("isNew", isNew);
    v("group", group);
  }
};

// Kinds of a book row.
enum class SuitType : int { Suit = 0, Dress = 1, Room = 2 };

// "Table/deploy_book": one whole suit.
struct BookJsonObject : JsonBase {
  int isSuit = 0;        // SuitType
  GroupItem group;       // dress item IDs (room item IDs for Room rows)
  int AdvUnlockNum = 0;  // rewarded ads needed to win the suit
  int istype = 0;        // book group tab 0..4

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("isSuit", isSuit);
    v("group", group);
    v("AdvUnlockNum", AdvUnlockNum);
    v("istype", istype);
  }
};

// "Table/signin": slot of a sign-in or task reward item (keyed by item ID).
struct SigninTable : JsonBase {
  int BigEquipTypeID = 0;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("BigEquipTypeID", BigEquipTypeID);
  }
};

// "Table/default_language": language number -> text table file name.
struct LanguageInfoJsonObject : JsonBase {
  std::string jsonName;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("jsonName", jsonName);
  }
};

// One text of a language table (keyed by text ID).
struct LanguageJsonObject : JsonBase {
  std::string text;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("text", text);
  }
};

// "Table/wish": one wish item (keyed by its dress item ID).
struct WishItemTable : JsonBase {
  int BigEquipTypeID = 0;
  int rareList = 0;    // 1: rare; anything else: common
  int appearWeek = 0;  // weekly pool 1 or 2

  bool IsRare() const { return rareList == 1; }

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("BigEquipTypeID", BigEquipTypeID);
    v("rareList", rareList);
    v("appearWeek", appearWeek);
  }
};

// "Table/wishrewards": one wish suit (keyed by its book ID).
struct WishSuitTable : JsonBase {
  struct SuitItem {
    std::vector<int> suitId;  // wish item IDs

    template <class V>
    void Visit(V& v) { v("suitId", suitId); }
  };

  int name = 0;  // text ID of the suit's name
  SuitItem group;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("name", name);
    v("group", group);
  }
};

// "Table/task": one letter-collection task.
struct CollectTable : JsonBase {
  int type = 0;    // 0 once a day, 1 repeatable
  int task = 0;    // counter slot 0..6
  int nameId = 0;  // text ID; {0} target, {1} count, {2} target
  int param = 0;   // target count

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("type", type);
    v("task", task);
    v("nameId", nameId);
    v("param", param);
  }
};

// "Table/deploy_room": one room item.
struct RoomJsonObject : JsonBase {
  int categoryId = 0;  // RoomMoveType: Body 1, Bg 2, Decorate 3, Chat 4, Word 5
  bool isShow = false;   // entry hidden until owned through a room bundle
  bool isNew = false;
  bool isUnlock = false;  // ad item (available without an ad)

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("categoryId", categoryId);
    v("isShow", isShow);
    v("isNew", isNew);
    v("isUnlock", isUnlock);
  }
};

// "Table/sieve_map": one board cell (row k is board position k+1).
struct DiceMapJsonObject : JsonBase {
  int gridType = 0;   // GridInstanceType
  int awardType = 0;  // DiceAwardType, also the daily counter
  std::string name;
  int maxValue = 0;   // daily limit when ceiling is set
  int Value = 0;      // amount of the reward
  bool ceiling = false;
  bool adlanguage = false;
  std::vector<int> language;  // [0] ad button text, [1] plain button text
  std::vector<int> group;     // die weights of faces 1..6

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("gridType", gridType);
    v("awardType", awardType);
    v("name", name);
    v("maxValue", maxValue);
    v("Value", Value);
    v("ceiling", ceiling);
    v("adlanguage", adlanguage);
    v("language", language);
    v("group", group);
  }
};

// "Table/proportion_dressup": weight of a dress item in the lucky draw.
struct DiceDressTable : JsonBase {
  int BigEquipTypeID = 0;
  int prop_dressup = 0;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("BigEquipTypeID", BigEquipTypeID);
    v("prop_dressup", prop_dressup);
  }
};

// "Table/infanta": one princess (keyed 1..n).
struct PrincessJsonObject : JsonBase {
  int namelang = 0;
  std::string Princess;  // saved doll file name under "TestPrincessData/"

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("namelang", namelang);
    v("Princess", Princess);
  }
};

// "Table/tasklist": one beginner task.
struct TaskTable : JsonBase {
  int taskLangid = 0;
  int buttonLangid = 0;

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("taskLangid", taskLangid);
    v("buttonLangid", buttonLangid);
  }
};

// Prize kinds of the wheel.
enum class TurnType : int { Gold = 0, Common = 1, Wish = 2, Rare = 3 };

// "Table/draw": one wheel sector.
struct TurnTable : JsonBase {
  int type = 0;  // TurnType
  int param = 0;
  int weight = 0;
  std::string pic;  // sprite in "dicecommon"
  int desc = 0;     // text ID of the sector label

  template <class V>
  void Visit(V& v) {
    VisitBase(v);
    v("type", type);
    v("param", param);
    v("weight", weight);
    v("pic", pic);
    v("desc", desc);
  }
};

}  // namespace game
