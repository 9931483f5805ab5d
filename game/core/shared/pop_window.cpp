/*
 * Opens a window by growing its body past full size and back, and closes it by shrinking the body
 * to nothing. The flags shown_ and closing_ steer both, so reopening during the shrink turns it
 * round and a second close is ignored. OnShowed runs as the growth starts, OnClosed once the
 * shrink ends.
 */
#include "game/core/shared/pop_window.h"

#include "engine/core/tween.h"
#include "game/core/helper_ui.h"

namespace game {

void PopWindow::OpenAnimation() {
  OnShowing();
  if (auto* rt = panelTransform.get()) rt->SetAsLastSibling();
  // Already open: the hooks run again, but the body keeps its scale.
  if (shown_ && !closing_) {
    OnShowed();
    return;
  }
  shown_ = true;
  closing_ = false;
  engine::RectTransform* body = popBody.get();
  if (body) {
    engine::KillTweens(*body);
    body->SetLocalScale({0.3f, 0.1f, 0.0f});
  }
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, true);
  if (body) engine::TweenScale(*body, engine::Vector3::one(), kOpenSeconds).SetEase(engine::Ease::OutBack);
  OnShowed();
}

void PopWindow::CloseAnimation() {
  if (closing_) return;
  closing_ = true;
  OnClosing();
  // Nothing on the way out takes a tap; what is below already may.
  if (auto* g = canvasGroup.get()) {
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  engine::Weak<PopWindow> self(this);
  auto finish = [self] {
    PopWindow* p = self.get();
    // Reopening clears closing_, so a finish that still arrives must not hide the window.
    if (!p || !p->closing_) return;
    p->OnClosed();
    if (auto* g = p->canvasGroup.get()) Helper::SetActive(g, false);
    p->shown_ = false;
    p->closing_ = false;
    // Comes last because it may destroy p.
    p->DestroyThisPanelObj();
  };
  engine::RectTransform* body = popBody.get();
  if (!body) {
    finish();
    return;
  }
  engine::KillTweens(*body);
  engine::TweenScale(*body, engine::Vector3::zero(), kCloseSeconds).SetEase(engine::Ease::InBack).OnComplete(finish);
}

}  // namespace game
