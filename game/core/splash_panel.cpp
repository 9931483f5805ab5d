#include "game/core/splash_panel.h"

#include "engine/base/log.h"
#include "engine/core/tween.h"
#include "game/config/language_manager.h"

namespace game {

void SplashPanel::Inited() {
  auto* group = root()->FindComponent<engine::CanvasGroup>("bgImg");
  if (!group) {
    engine::Log::Error("splash: 'bgImg' has no canvas group");
    return;
  }
  // Art with writing comes in a Chinese and an other-language variant.
  const bool chinese = LanguageManager::Instance().IsChinese();
  if (engine::GameObject* cn = Find("bgImg/cn")) cn->SetActive(chinese);
  if (engine::GameObject* en = Find("bgImg/en")) en->SetActive(!chinese);
  group->alpha = 0;
  engine::Weak<engine::CanvasGroup> weak(group);
  engine::TweenFloat(*group, [weak] { return weak ? weak->alpha : 0.0f; },
                     [weak](float a) { if (weak) weak->alpha = a; }, 1.0f, 1.0f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([weak] {
        engine::CanvasGroup* g = weak.get();
        if (!g) return;
        engine::TweenFloat(*g, [weak] { return weak ? weak->alpha : 0.0f; },
                           [weak](float a) { if (weak) weak->alpha = a; }, 0.0f, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(3.0f)
            .OnComplete([] {
              PanelController::Instance().Close(kTypeName);
              PanelController::Instance().OpenByName("DiceStartPanel");
            });
      });
}

}  // namespace game
