// Kinds of board payouts; their names also key the daily payout counters.
#pragma once

#include <string>

namespace game {

enum class DiceAwardType : int {
  None = 0,
  Gold = 1,
  DressItem = 2,
  TurnTime = 3,
  WishTime = 4,
  DressSuit = 5,
  Appoint = 6,
  GoldMore = 8,
};

// "Gold" for DiceAwardType::Gold; the decimal value for values outside the
// enumeration (there is no 7).
inline std::string DiceAwardTypeName(DiceAwardType type) {
  switch (type) {
    case DiceAwardType::None: return "None";
    case DiceAwardType::Gold: return "Gold";
    case DiceAwardType::DressItem: return "DressItem";
    case DiceAwardType::TurnTime: return "TurnTime";
    case DiceAwardType::WishTime: return "WishTime";
    case DiceAwardType::DressSuit: return "DressSuit";
    case DiceAwardType::Appoint: return "Appoint";
    case DiceAwardType::GoldMore: return "GoldMore";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace game
