/*
 * Turns the princess outfit list of a parsed items.json into role records and stores each one in a
 * file of its own. ReadRecords goes through an entry field by field and stops with an exception at
 * the first thing wrong, so it returns either the whole list or nothing. WriteRecords takes that
 * list, encodes each record and uses the entry's file name, checked during reading, to build the
 * path.
 */
#include "tools/princessgen/princess_records.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "game/state/local_data_manager.h"

namespace princessgen {

namespace {

// Index 2 with file "Princess_3" gives princess_outfits[2] ("Princess_3"). dump() also copes with
// a file value that is not a string, which matters because this runs for malformed entries.
std::string Where(size_t index, const nlohmann::json& entry) {
  return "princess_outfits[" + std::to_string(index) + "]" +
         (entry.is_object() && entry.contains("file") ? " (" + entry["file"].dump() + ")" : std::string());
}

}  // namespace

std::vector<PrincessRecord> ReadRecords(const nlohmann::json& art, const std::map<int, std::string>& names) {
  if (!art.is_object() || !art.contains("princess_outfits") || !art["princess_outfits"].is_array())
    throw std::runtime_error("items.json has no \"princess_outfits\" list");
  std::vector<PrincessRecord> out;
  const auto& list = art["princess_outfits"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    // Throws on each call, so the code after a check can rely on it having held; the order
    // matters, as the field look-ups need `e` to be an object.
    auto fail = [&](const std::string& why) { throw std::runtime_error(Where(i, e) + ": " + why); };
    if (!e.is_object()) fail("not an object");
    if (!e.contains("file") || !e["file"].is_string() || e["file"].get<std::string>().empty()) fail("needs a \"file\" name");
    const std::string file = e["file"];
    // The name becomes part of a path in WriteRecords, so a slash or two dots in a row are refused
    // wherever they stand; even "a..b" fails.
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) fail("a file name, not a path");
    if (!e.contains("RoleDataIDList") || !e["RoleDataIDList"].is_array()) fail("needs a \"RoleDataIDList\" array");
    PrincessRecord p;
    p.file = file;
    for (const auto& id : e["RoleDataIDList"]) {
      if (!id.is_number_integer()) fail("RoleDataIDList holds item IDs (integers)");
      p.record.roleData.push_back(id.get<int>());
    }
    // BodyColor, HairColor and NickNameText are optional: when absent, the record keeps its
    // default for that field.
    if (e.contains("BodyColor")) {
      if (!e["BodyColor"].is_number_integer()) fail("BodyColor is a colour row ID");
      p.record.BodyColor = e["BodyColor"].get<int>();
    }
    if (e.contains("HairColor")) {
      if (!e["HairColor"].is_string()) fail("HairColor is hex text without '#'");
      p.record.HairColor = e["HairColor"].get<std::string>();
    }
    if (e.contains("NickNameText")) {
      if (!e["NickNameText"].is_number_integer()) fail("NickNameText is a text ID");
      // The record stores the text itself, not its ID, so a changed English text needs the records
      // to be generated again.
      auto name = names.find(e["NickNameText"].get<int>());
      if (name == names.end()) fail("text " + e["NickNameText"].dump() + " is not in the English texts");
      p.record.NickName = name->second;
    }
    // Adoption gives a princess her outfit number; shipped, she has none.
    p.record.SaveNameID = 0;
    out.push_back(std::move(p));
  }
  return out;
}

void WriteRecords(const std::vector<PrincessRecord>& records, const std::string& folder) {
  std::error_code ec;
  // A folder that already exists is not an error here; `ec` is set only when it cannot be made.
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot make " + folder + ": " + ec.message());
  for (const auto& p : records) {
    const std::vector<uint8_t> bytes = game::objfile::Encode(p.record);
    const std::string path = folder + "/" + p.file + ".data";
    // A file that is absent or cannot be read gives no value and is written like a changed one.
    if (auto old = game::objfile::ReadFile(path); old && *old == bytes) continue;
    std::string error;
    if (!game::objfile::WriteFileAtomic(path, bytes, &error)) throw std::runtime_error(path + ": " + error);
  }
}

}  // namespace princessgen
