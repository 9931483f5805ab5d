// The princess test's data: the princess table ("Table/infanta", keyed 1..n)
// while the intro or the result window is open, and the draw that never
// shows the same princess twice in a row.
#pragma once

#include <string>

#include "game/config/records.h"
#include "game/config/table_dict.h"
#include "game/core/singleton.h"

namespace game {

class PrincessData : public SingleTon<PrincessData> {
 public:
  static constexpr const char* kTable = "Table/infanta";
  // Where the room copies the princess records, below the persistent folder.
  static constexpr const char* kFolder = "TestPrincessData";

  TableDict<int, PrincessJsonObject> PrincessTable;

  // Loads the table (emptied first); a broken table leaves it empty, logged.
  void LoadTable();
  void Clear() { PrincessTable = {}; }

  // A key from 1 to `rows`, uniform over the keys other than `last` (every
  // key when `last` is none of them). One row: 1. No rows: 0.
  static int Draw(int rows, int last);
  // "/TestPrincessData/<Princess>.data", relative to the persistent folder.
  static std::string RecordPath(const PrincessJsonObject& row);
};

}  // namespace game
