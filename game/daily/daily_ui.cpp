/*
 * Helpers that let the daily windows set texts and toggle objects without testing for missing
 * ones, and that update an open dress studio after a gift.
 */
#include "game/daily/daily_ui.h"

#include "game/core/helper_ui.h"
#include "game/dress/dress_data.h"

namespace game::daily_ui {

void SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
  if (!root) return;
  if (auto* t = root->FindComponent<engine::Text>(path)) t->SetText(text);
}

void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void SetButtonEnabled(engine::Button* button, bool on) { Helper::SetButtonEnabled(button, on); }

void ShowInOpenStudio(const std::vector<int>& ids) {
  // Tested first, so that a closed studio is left alone.
  if (!DressData::HasInstance()) return;
  DressData& dress = DressData::Instance();
  for (int id : ids) {
    if (auto it = dress.DressAllGridItem.find(id); it != dress.DressAllGridItem.end()) it->second->Lock(true);
  }
}

}  // namespace game::daily_ui
