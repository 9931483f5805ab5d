// The eighteen dress slots. A slot's number is also the key of its row in
// "Table/filepath" and of every per-slot map of the studio.
#pragma once

namespace game {

enum class BigEquipType : int {
  Body = 1,       // never emptied by the player; its item sets the body colour
  FrontHair = 2,  // tinted with the hair colour, carries a "light" overlay
  BackHair = 3,   // as FrontHair
  Eye = 4,
  Brow = 5,
  Mouth = 6,
  Waistcoat = 7,
  Coat = 8,
  Trosers = 9,
  Skirt = 10,
  Dress = 11,
  Sock = 12,
  Shoes = 13,
  FaceDress = 14,
  HeadDress = 15,
  Package = 16,
  Wing = 17,
  Neck = 18,
};

inline constexpr int kSlotBody = static_cast<int>(BigEquipType::Body);
inline constexpr int kSlotFrontHair = static_cast<int>(BigEquipType::FrontHair);
inline constexpr int kSlotBackHair = static_cast<int>(BigEquipType::BackHair);

// Whether a slot's hair colour strip shows while its tab is open.
constexpr bool IsHairSlot(int slot) { return slot == kSlotFrontHair || slot == kSlotBackHair; }

}  // namespace game
