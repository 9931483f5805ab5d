/*
 * Opens reward windows in one of two ways and keeps their decorations moving while they are up.
 * Both openings report OnShowing, bring the panel to the front, switch on the canvas group and
 * finish with OnShowed; the pop does all of that within one call, while the flash leaves the last
 * two to a callback at the end of its sequence. Callbacks that may run later hold the window
 * weakly.
 */
#include "game/core/shared/reward_window.h"

#include <string>

#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "game/core/helper_ui.h"
#include "game/core/shared/window_fx.h"

namespace game {

void RewardWindow::Rebind(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  // Without this, a window shown twice would run the earlier showing's action along with the new
  // one.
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
  // Shrunk before the window is switched on, so the body is not seen at full size first.
  if (body) body->SetLocalScale(from);
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, true);
  if (body) engine::TweenScale(*body, engine::Vector3::one(), seconds).SetEase(engine::Ease::OutBack);
  OnShowed();
}

void RewardWindow::FlashOpen(engine::Image* flash, engine::GameObject* body) {
  OnShowing();
  if (auto* rt = panelTransform.get()) rt->SetAsLastSibling();
  engine::Weak<RewardWindow> self(this);
  engine::Weak<engine::GameObject> weakBody(body);
  auto show = [self, weakBody] {
    RewardWindow* p = self.get();
    if (!p) return;
    if (auto* g = p->canvasGroup.get()) Helper::SetActive(g, true);
    if (auto* b = weakBody.get()) b->SetActive(true);
    p->OnShowed();
  };
  if (!flash) {
    show();
    return;
  }
  engine::Weak<engine::Image> weakFlash(flash);
  engine::Sequence seq = engine::MakeSequence(*flash->gameObject());
  seq.Append(engine::TweenScale(flash->rect(), 3.0f, 1.0f));
  seq.Append(engine::TweenValues(
      *flash, [weakFlash] { return engine::TweenValue(weakFlash ? weakFlash->color : engine::Color::white()); },
      [weakFlash](const engine::TweenValue& v) {
        if (weakFlash) weakFlash->color = v.AsColor();
      },
      engine::TweenValue(engine::Color(1, 1, 1, 0)), 0.5f));
  seq.AppendCallback(show);
}

std::function<void()> RewardWindow::CloseThenReward(std::function<void()> reward) {
  engine::Weak<PanelBase> self(this);
  return [self, reward = std::move(reward)] {
    // The window may already be gone when the ad pays; the reward still runs.
    if (PanelBase* p = self.get()) p->Close();
    if (reward) reward();
  };
}

}  // namespace game
