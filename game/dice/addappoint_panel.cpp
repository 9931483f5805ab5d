/*
 * Wires up two step windows around the shared dice state. The first plays a rewarded ad and raises
 * the stored step count by one in the reward callback; the second keeps the pressed number in
 * current and, on confirmation, starts the role's walk by that many cells.
 */
#include "game/dice/addappoint_panel.h"

#include "engine/core/components.h"
#include "game/config/language_manager.h"
#include "game/core/shared/ad_flow.h"
#include "game/dice/dice_data.h"
#include "game/dice/dice_panel.h"

namespace game {

void AddappointAdsPanel::Inited() {
  Get<engine::Text>("BG/Title").SetText(LanguageManager::Instance().Text(10065, 1));
  Get<engine::Text>("BG/AdsButton/Text").SetText(LanguageManager::Instance().Text(10061));
  // The reward can arrive after the window is gone. The step is credited either way, and only
  // closing depends on the window still existing.
  engine::Weak<AddappointAdsPanel> self(this);
  OnClickEventForButton(&Get<engine::Button>("BG/AdsButton"), [self] {
    ad_flow::PlayStimulateAds(
        [self] {
          DiceGameData& state = DiceData::Instance().GameDatas();
          state.SetAppoint(state.Appoint() + 1);
          if (AddappointAdsPanel* p = self.get()) p->Close();
          ad_flow::EventTrack("AppointStep");
        },
        "DiceAppointStepAds");
  });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
}

void AddappointPanel::Inited() {
  Get<engine::Text>("BG/Title/Title").SetText(LanguageManager::Instance().Text(10060));
  Get<engine::Text>("BG/YesButton/Text").SetText(LanguageManager::Instance().Text(10061));
  for (int i = 1; i <= 6; ++i) {
    const std::string path = "BG/Select/" + std::to_string(i);
    Get<engine::Button>(path).onClick.AddListener([this, i] { Choose(i); });
  }
  OnClickEventForButton(&Get<engine::Button>("BG/YesButton"), [this] { Confirm(); });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
}

void AddappointPanel::OnShow(const PanelArgs&) { Choose(0); }

// Rescales all six buttons each time, so the previous choice shrinks back; 0 matches none and
// clears the highlight.
void AddappointPanel::Choose(int steps) {
  current = steps;
  for (int i = 1; i <= 6; ++i)
    if (engine::GameObject* b = Find("BG/Select/" + std::to_string(i)))
      b->rect().SetLocalScale(engine::Vector3::one() * (i == steps ? 1.15f : 1.0f));
}

void AddappointPanel::Confirm() {
  if (current == 0) return;
  DiceRole* role = DiceData::Instance().RoleIns;
  if (!role || role->isMove) return;
  engine::GameObject* host = PanelController::RoutineHost();
  if (!host) return;
  // Passed on unwrapped: position 12 with choice 4 gives 16.
  const int target = DiceData::Instance().GameDatas().CurrentPos() + current;
  // Hosted outside this window, so the walk survives the Close below.
  engine::StartRoutineDetached(*host, role->MoveTo(target, 1, true));
  Close();
}

}  // namespace game
