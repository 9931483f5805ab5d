/*
 * Fills the rating reward window once, at set-up: its texts, the confirm button and the suit
 * picture. Each part is looked up and skipped when absent, so a window lacking one still opens.
 */
#include "game/daily/rate_award_panel.h"

#include "engine/core/components.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"

namespace game {

void RateAwardPanel::Inited() {
  LanguageManager& lang = LanguageManager::Instance();
  if (auto* t = root()->FindComponent<engine::Text>("BG/title/Text")) t->SetText(lang.Text(10054));
  if (auto* t = root()->FindComponent<engine::Text>("YesButton/Text")) t->SetText(lang.Text(10066));
  if (auto* yes = root()->FindComponent<engine::Button>("YesButton")) {
    // Closes by type name, so the handler needs no pointer to the panel.
    OnClickEventForButton(yes, [] { PanelController::Instance().Close(kTypeName); });
  }
  // Show the reward suit's picture where the window has a place for it.
  if (auto* show = root()->FindComponent<engine::Image>("BG/show")) {
    if (ILoader* loader = LoaderManager::Instance().loader.get()) {
      const std::string suit = CommonData::Instance().GlobalText("Raterewards");
      show->SetSprite(loader->GetSpriteFromAB("bookSuit", suit));
    }
  }
}

// Names the same button that Inited wires, so both ways out share one handler.
std::optional<engine::Button*> RateAwardPanel::BackButton() {
  return root()->FindComponent<engine::Button>("YesButton");
}

}  // namespace game
