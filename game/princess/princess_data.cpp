#include "game/princess/princess_data.h"

#include "engine/base/log.h"
#include "engine/core/random.h"
#include "game/config/table_error.h"
#include "game/config/table_manager.h"

namespace game {

void PrincessData::LoadTable() {
  PrincessTable = {};
  try {
    TableManager::Instance().LoadTable(kTable, PrincessTable);
  } catch (const TableError& e) {
    engine::Log::Error("princess test: {}", e.what());
    PrincessTable = {};
  }
}

int PrincessData::Draw(int rows, int last) {
  if (rows <= 0) return 0;
  if (rows == 1) return 1;
  if (last < 1 || last > rows) return engine::Random::Range(1, rows + 1);
  // One of the other rows - 1 keys, so the draw ends at once whatever the stream.
  const int k = engine::Random::Range(1, rows);
  return k >= last ? k + 1 : k;
}

std::string PrincessData::RecordPath(const PrincessJsonObject& row) {
  return "/" + std::string(kFolder) + "/" + row.Princess + ".data";
}

}  // namespace game
