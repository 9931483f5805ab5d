// Texts that templates name by language ID, and art that comes in a
// simplified and a traditional Chinese variant.
//
//   { "type": "Text", "text": "", "bestFit": true, ... },
//   { "type": "LanguageText", "id": 10066, "alternatives": [10350, 10352] }
//
// LanguageText fills the Text on the same object with text `id` of the
// player's language as the template is copied into the scene, so a label no
// code writes still reads in the player's language. Code may write another
// text there later (a reward window's ad label); `alternatives` lists the
// texts it may write, so the check over the shipped templates measures each
// of them against the label's box.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class LanguageText final : public engine::ComponentT<LanguageText> {
 public:
  int id = 0;
  std::vector<int> alternatives;
  std::string table;  // empty: the game's language tables; "contact": the contact panel's own

  // Registers "LanguageText" for templates: {"id": n, "alternatives": [n, ...],
  // "table": "contact"}.
  static void Register();

  // Writes text `id` into the Text of this object. Does nothing before the
  // language texts are loaded (a template drawn on its own keeps its text).
  void Apply();

  void OnCopied() override { Apply(); }
};

// Inside a "cn" art object: shows its child "Hant" (traditional characters)
// for a traditional Chinese system language and "Hans" otherwise; a missing
// child is skipped.
void ShowChineseScript(engine::GameObject* cn);

}  // namespace game
