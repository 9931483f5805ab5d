// The princess dolls shipped with the game: one outfit record per entry of
// "princess_outfits" in content/art/items.json, written with the game's own
// object-file code as "<streaming>/TestPrincessData/<file>.data".
#pragma once

#include <nlohmann/json.hpp>

#include <map>

#include <string>
#include <vector>

#include "game/state/local_data.h"

namespace princessgen {

struct PrincessRecord {
  std::string file;  // "Princess_1"
  game::LocalRoleData record;
};

// The records described by `art` (the parsed items.json). `names` maps text
// IDs to the English names the records carry. Throws std::runtime_error
// naming the entry when one is malformed.
std::vector<PrincessRecord> ReadRecords(const nlohmann::json& art, const std::map<int, std::string>& names);

// Writes every record into `folder` (created when missing); files whose bytes
// are unchanged are not rewritten. Throws std::runtime_error on failure.
void WriteRecords(const std::vector<PrincessRecord>& records, const std::string& folder);

}  // namespace princessgen
