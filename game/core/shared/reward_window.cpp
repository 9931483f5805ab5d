#include "game/core/shared/reward_window.h"

#include <string>

#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "game/core/helper_ui.h"
#include "game/core/shared/window_fx.h"

namespace game {

void RewardWindow::Rebind(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  OnClickEventForButton(button, std::move(action));
}

void RewardWindow::Update() { window_fx::TurnZ(shineTransform.get(), shineStep); }

void RewardWindow::TwinkleStars(std::string_view path, float wait, float fade) {
  engine::GameObject* tree = root();
  if (!tree) return;
  engine::StartRoutineDetached(*tree, window_fx::StarTwinkle(window_fx::ImagesUnder(Find(path)), wait, fade));
}

void RewardWindow::PopOpen(engine::RectTransform* body, engine::Vector3 from, float seconds) {
  OnShowing();
  if (auto* rt = panelTransform.get()) rt->SetAsLastSibling();
  if (body) body->SetLocalScale(from);
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, true);
  if (body) engine::TweenScale(*body, engine::Vector3::one(), seconds).SetEase(engine::Ease::OutBack);
  OnShowed();
}

std::function<void()> RewardWindow::CloseThenReward(std::function<void()> reward) {
  engine::Weak<PanelBase> self(this);
  return [self, reward = std::move(reward)] {
    if (PanelBase* p = self.get()) p->Close();
    if (reward) reward();
  };
}

}  // namespace game
