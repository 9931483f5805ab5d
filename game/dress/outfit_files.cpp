/*
 * Reads and writes outfit records through LocalDataManager, which does the file work. Read turns a
 * number into a path for ReadRelative, while Save checks the root and makes the folder before
 * handing the record over.
 */
#include "game/dress/outfit_files.h"

#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "game/state/const_class.h"
#include "game/state/local_data_manager.h"

namespace game::OutfitFiles {

// Save builds its name from kSavePrefix instead, so both spellings must lead to the same file.
std::string RelativePath(int number) {
  return std::string(ConstClass::BodyDir) + ConstClass::BodySave + std::to_string(number) + ".data";
}

std::optional<LocalRoleData> Read(int number) { return ReadRelative(RelativePath(number)); }

std::optional<LocalRoleData> ReadRelative(std::string_view relativePath) {
  return LocalDataManager::Instance().ReadData<LocalRoleData>(relativePath);
}

bool Save(const LocalRoleData& record) {
  const std::string& root = engine::Resources::PersistentRoot();
  // With an empty root the path below would start at the top of the file system.
  if (root.empty()) {
    engine::Log::Error("outfit {}: no persistent data folder is set; not saved", record.SaveNameID);
    return false;
  }
  std::error_code ec;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  std::filesystem::create_directories(root + "/" + ConstClass::BodyDir, ec);
  if (ec) {
    engine::Log::Error("outfit {}: cannot make the folder {}: {}", record.SaveNameID, ConstClass::BodyDir, ec.message());
    return false;
  }
  return LocalDataManager::Instance().SaveData(record, kSavePrefix);
}

}  // namespace game::OutfitFiles
