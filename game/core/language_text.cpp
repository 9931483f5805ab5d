/*
 * Reads a label's language ID and alternatives from a template, writes the text into the label,
 * and picks the art for the Chinese script in use. The registered reader only fills and checks the
 * fields; the text itself is written by Apply.
 */
#include "game/core/language_text.h"

#include "engine/core/components.h"
#include "engine/core/template.h"
#include <nlohmann/json.hpp>
#include "game/config/common_data.h"
#include "game/config/language_manager.h"

namespace game {

void LanguageText::Register() {
  engine::ComponentRegistry::Register<LanguageText>("LanguageText", [](LanguageText& c, engine::TemplateSettings& s) {
    c.id = s.Int("id", 0);
    c.table = s.String("table", "");
    if (!c.table.empty() && c.table != "contact") s.Fail("table", "expected \"contact\" or nothing");
    const nlohmann::json& others = s.Raw("alternatives");
    // The setting is optional: null leaves the list empty.
    if (others.is_null()) return;
    if (!others.is_array()) s.Fail("alternatives", "expected an array of text IDs");
    for (const auto& v : others) {
      if (!v.is_number_integer()) s.Fail("alternatives", "expected an array of text IDs");
      c.alternatives.push_back(v.get<int>());
    }
  });
}

void LanguageText::Apply() {
  // A label with a named table is skipped because the lookup below goes through LanguageManager
  // only; ID 0 means there is no text to write.
  if (id == 0 || !table.empty() || CommonData::Instance().LanguageData.empty()) return;
  if (auto* text = gameObject()->GetComponent<engine::Text>()) text->SetText(LanguageManager::Instance().Text(id));
}

void ShowChineseScript(engine::GameObject* cn) {
  if (!cn) return;
  const bool traditional = LanguageManager::Instance().IsTraditionalChinese();
  if (engine::GameObject* hant = cn->Find("Hant")) hant->SetActive(traditional);
  if (engine::GameObject* hans = cn->Find("Hans")) hans->SetActive(!traditional);
}

}  // namespace game
