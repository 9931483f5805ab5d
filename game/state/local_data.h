// Records saved as whole object files: saved outfits, the saved room and its
// placed items. Field names and order are those of the files.
#pragma once

#include <string>
#include <vector>

namespace game {

// Base of every object-file record: its number, which also names the file.
struct LocalData {
  int SaveNameID = 0;
  friend bool operator==(const LocalData&, const LocalData&) = default;
};

// A saved outfit ("/BodyDir/BodySave_" + n + ".data"), or a princess doll.
struct LocalRoleData : LocalData {
  static constexpr const char* kClassName = "LocalRoleData";
  int BodyColor = 0;
  std::string HairColor;  // HTML hex without "#", e.g. "FFC0A0"
  std::string NickName;
  std::vector<int> roleData;  // worn item IDs, back to front

  std::vector<int>& RoleDataIDList() { return roleData; }
  const std::vector<int>& RoleDataIDList() const { return roleData; }
  friend bool operator==(const LocalRoleData&, const LocalRoleData&) = default;
};

// One item placed in the room.
struct LocalRoomDataItem : LocalData {
  static constexpr const char* kClassName = "LocalRoomDataItem";
  float posX = 0, posY = 0;
  int type = 0;  // 1 doll, 3, 4 (speech bubble) or 5
  int ID = 0;
  std::string Text;
  float scale = 1;
  bool isTurn = false;
  friend bool operator==(const LocalRoomDataItem&, const LocalRoomDataItem&) = default;
};

// The saved room ("/RoomSave_0.data"): background and items back to front.
struct LocalRoomData : LocalData {
  static constexpr const char* kClassName = "LocalRoomData";
  int BGID = 0;
  std::vector<LocalRoomDataItem> localRoomDataItems;
  friend bool operator==(const LocalRoomData&, const LocalRoomData&) = default;
};

}  // namespace game
