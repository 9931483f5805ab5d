/*
 * Reads and writes the saved room through the shared object-file store, lists the saved outfits
 * and picks names for pictures. The functions keep no state of their own. Outfits are recognised
 * by file name alone, without opening the files. PictureName proposes a name but reserves nothing,
 * so a caller with pictures still being written must pass their names in `taken`.
 */
#include "game/room/room_files.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "game/state/const_class.h"
#include "game/state/local_data_manager.h"

namespace fs = std::filesystem;

namespace game::room_files {

std::optional<LocalRoomData> ReadRoom() { return LocalDataManager::Instance().ReadData<LocalRoomData>(kRoomFile); }

bool SaveRoom(const LocalRoomData& room) {
  // Without a persistent folder there is nowhere to write, so the save is refused before the store
  // is asked.
  if (engine::Resources::PersistentRoot().empty()) {
    engine::Log::Error("room studio: no persistent data folder is set; the room is not saved");
    return false;
  }
  return LocalDataManager::Instance().SaveData(room, kRoomPrefix);
}

namespace {

// The n of "BodySave_<n>.data" written as the outfit store writes it (no
// sign, no leading zero), so two names never stand for one outfit.
std::optional<int> OutfitNumber(const std::string& name) {
  const std::string prefix = std::string(ConstClass::BodySave).substr(1);  // "BodySave_"
  constexpr std::string_view suffix = ".data";
  // At least one character must remain between prefix and suffix: "BodySave_.data" has 14
  // characters, 9 and 5, and is rejected here, which also keeps the substr length below positive.
  if (name.size() <= prefix.size() + suffix.size()) return std::nullopt;
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // A lone "0" passes; "07" does not, as it would give the same number as "7".
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Digits too large for an int, such as 99999999999, set ec, and the name is rejected.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace

std::vector<int> ListOutfits() {
  std::vector<int> numbers;
  // Through the object-file store, which sees saves and deletions its writer
  // has not finished yet.
  std::vector<objfile::FileInfo> files;
  if (!LocalDataManager::Instance().ListFolder(ConstClass::BodyDir, files)) return numbers;
  for (const auto& file : files) {
    const auto number = file.isFolder ? std::nullopt : OutfitNumber(file.name);
    if (!number) {
      engine::Log::Warn("room studio: '{}' in the doll folder is not an outfit file; left out", file.name);
      continue;
    }
    numbers.push_back(*number);
  }
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  return numbers;
}

std::string PictureFolder() {
  const std::string& root = engine::Resources::PersistentRoot();
  return root.empty() ? std::string() : root + "/Pictures";
}

std::string PictureName(const engine::CivilTime& now, const std::string& folder, const std::vector<std::string>& taken) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  // A name is free when neither `taken` nor the folder has it. With an empty folder path just
  // `taken` counts, and a lookup that ends in an error counts as free, so it cannot keep the loop
  // below running.
  auto free = [&](const std::string& name) {
    if (std::find(taken.begin(), taken.end(), name) != taken.end()) return false;
    std::error_code ec;
    return folder.empty() || !fs::exists(fs::path(folder) / name, ec);
  };
  std::string name = std::string(stamp) + ".png";
  // If the plain name and the one ending in _2 are both in use, the result ends in _3.png.
  for (int k = 2; !free(name); ++k) name = std::string(stamp) + "_" + std::to_string(k) + ".png";
  return name;
}

}  // namespace game::room_files
