// How the dress studio opens; the first open argument of "DressPanel":
//   PanelController::Instance().OpenByName("DressPanel", DressOpenType::Create, 0);
//   Create (0)  a new doll; the second argument is not read (pass 0)
//   Edit   (1)  saved outfit number <second argument>
//   Suit   (2)  book suit <second argument> on a new doll
// Kept in its own header so that other folders can open the studio without
// including it.
#pragma once

namespace game {

enum class DressOpenType : int { Create = 0, Edit = 1, Suit = 2 };

}  // namespace game
