/*
 * Plays the splash as a chain of tweens, where the end of one fade starts the next and the end of
 * the last swaps the panels. Inited picks the art by language, hands it to Animate for the
 * decoration and then starts the chain. The decoration runs beside the chain and does not
 * influence its timing.
 */
#include "game/core/splash_panel.h"

#include "engine/base/log.h"
#include "engine/core/tween.h"
#include "game/config/language_manager.h"
#include "game/core/language_text.h"

namespace game {

void SplashPanel::Inited() {
  auto* group = root()->FindComponent<engine::CanvasGroup>("bgImg");
  if (!group) {
    engine::Log::Error("splash: 'bgImg' has no canvas group");
    return;
  }
  // Art with writing comes in a Chinese and an other-language variant.
  const bool chinese = LanguageManager::Instance().IsChinese();
  if (engine::GameObject* cn = Find("bgImg/cn")) {
    cn->SetActive(chinese);
    ShowChineseScript(cn);
  }
  if (engine::GameObject* en = Find("bgImg/en")) en->SetActive(!chinese);
  Animate(Find(chinese ? "bgImg/cn" : "bgImg/en"));
  // The tween reads its start value from the group, so alpha has to be 0 before it is made for the
  // fade to begin from clear.
  group->alpha = 0;
  engine::Weak<engine::CanvasGroup> weak(group);
  engine::TweenFloat(*group, [weak] { return weak ? weak->alpha : 0.0f; },
                     [weak](float a) { if (weak) weak->alpha = a; }, 1.0f, 1.0f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([weak] {
        engine::CanvasGroup* g = weak.get();
        if (!g) return;
        // The 3 s delay is the time the splash stands at full alpha, so the whole chain lasts 1 +
        // 3 + 0.5 = 4.5 s.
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

void SplashPanel::Animate(engine::GameObject* logo) {
  // The logo drops in with a little overshoot and then bobs gently.
  if (logo) {
    engine::RectTransform& rt = logo->rect();
    // The resting height is read before anything moves, and both bobs return to it. The drop and
    // the four half bobs take 0.7 + 4 * 0.9 = 4.3 s, just inside the splash's 4.5 s.
    const float y = rt.anchoredPosition().y;
    rt.SetLocalScale(engine::Vector3(0.55f, 0.55f, 1));
    engine::Sequence seq = engine::MakeSequence(*logo);
    seq.Append(engine::TweenScale(rt, 1.0f, 0.7f).SetEase(engine::Ease::OutBack));
    seq.Append(engine::TweenAnchoredPositionY(rt, y + 14.0f, 0.9f).SetEase(engine::Ease::InOutSine));
    seq.Append(engine::TweenAnchoredPositionY(rt, y, 0.9f).SetEase(engine::Ease::InOutSine));
    seq.Append(engine::TweenAnchoredPositionY(rt, y + 14.0f, 0.9f).SetEase(engine::Ease::InOutSine));
    seq.Append(engine::TweenAnchoredPositionY(rt, y, 0.9f).SetEase(engine::Ease::InOutSine));
  }
  // Sparkles over the dolls twinkle one after another and turn slowly.
  if (engine::GameObject* sparkles = Find("bgImg/sparkles")) {
    float delay = 0;
    for (engine::Image* img : sparkles->GetComponentsInChildren<engine::Image>(true)) {
      engine::TweenRotationZ(img->rect(), 180.0f, 4.5f).SetEase(engine::Ease::Linear);
      engine::Weak<engine::Image> weak(img);
      // The delay grows with each image: the first starts fading at 0.18 s, the second at 0.36 s,
      // the third at 0.54 s.
      delay += 0.18f;
      engine::TweenFloat(*img, [weak] { return weak ? weak->color.a : 0.0f; },
                         [weak](float a) { if (weak) weak->SetAlpha(a); }, 0.0f, 0.55f)
          .SetDelay(delay)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
}

}  // namespace game
