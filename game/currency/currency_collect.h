// Flying currency: a burst of coin icons that springs out from a point,
// hovers, and rushes to the gold counter; and a picture that flies, shrinking
// and turning, to the button where the won thing will be found.
//
// Two near-twin components sit on panel templates:
//   UICurrencyCollect   used by the wheel and wish reward windows; the number
//                       of icons follows the amount within [minIcon, maxIcon];
//                       it flies to its own child "Gold/Image".
//   UICurrentcyCollect  part of the dice panel; used by the board's reward
//                       popups; flies to the dice panel's "BG/Gold" and lights
//                       "BG/Gold/Image" for a second after each burst.
// The component started last serves every caller (_instance). A burst asked
// for while one runs is dropped. Both wait while a rewarded video is on
// screen: a window closed by a paying video starts them under the video. Templates name them by type (call
// RegisterCurrencyComponents() before loading such a template).
#pragma once

#include "engine/core/components.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

// Registers both components with the template registry (idempotent).
void RegisterCurrencyComponents();

// Settings and burst machinery shared by both components.
class CurrencyCollectBase : public engine::Component {
 public:
  CurrencyCollectBase() = default;
  // Copies the settings (a copy starts with no burst).
  CurrencyCollectBase(const CurrencyCollectBase& o)
      : engine::Component(o),
        range(o.range),
        timeToBoom(o.timeToBoom),
        timeToStop(o.timeToStop),
        timeToCollect(o.timeToCollect),
        iconTemplate(o.iconTemplate) {}

  // Settings (from the template).
  float range = 1.2f;          // world units of the spread around the start
  float timeToBoom = 0.4f;     // seconds of the spread
  float timeToStop = 0.3f;     // seconds of hovering
  float timeToCollect = 0.8f;  // seconds of the gathering
  engine::Ref<engine::Image> iconTemplate;

  engine::Weak<engine::GameObject> parentOfCurrency;  // container of the running burst

  bool isPlaying() const { return burst_.IsRunning(); }
  engine::SpritePtr sprite() const;
  void SetSprite(engine::SpritePtr s);
  engine::Vector3 startPos() const { return startPos_; }
  void SetStartPos(engine::Vector3 p) { startPos_ = p; }

  // Stops the running burst at once and removes its icons.
  void StopAni();

  // Icons of the running burst, and how many of them reached the target
  // (each one is hidden as it arrives); a counter counts up with them.
  int burstIcons() const { return burstIcons_; }
  int arrivedIcons() const { return arrivedIcons_; }

 protected:
  // One burst: n icons from the container's place to `target` (world).
  engine::Routine Burst(int n, engine::Vector3 target);
  // How each icon moves while gathering; t per icon and frame.
  virtual float GatherT(float elapsed) const = 0;
  // After the icons arrived, before the container goes.
  virtual engine::Routine Finish();
  // Copies `picture` under this component where it stands and flies it to
  // `target` in 1 s (moving, shrinking to 0, turning to 180 degrees).
  engine::GameObject* FlyCopy(const engine::GameObject& picture, engine::Vector3 target, bool destroyAtEnd);
  void StartBurst(int n, engine::Vector3 target);

  engine::RoutineHandle burst_;
  engine::Vector3 startPos_;
  int burstIcons_ = 0;
  int arrivedIcons_ = 0;
};

class UICurrencyCollect final : public engine::ComponentT<UICurrencyCollect, CurrencyCollectBase> {
 public:
  static engine::Weak<UICurrencyCollect> _instance;

  int maxIcon = 10;
  int minIcon = 3;
  int maxCurrency = 1;

  // Number of icons for an amount: (amount / maxCurrency) * maxIcon, raised
  // to minIcon, else lowered to maxIcon.
  int IconCount(int amount) const;
  void BoombToCollectCurrency(int amount, engine::Vector3 unused = {});
  // Flies a copy of `item` to "DetailsButton"; the copy stays, at scale 0.
  void FlyDressItem(const engine::GameObject& item);

 protected:
  void Awake() override;
  float GatherT(float elapsed) const override;

 private:
  engine::Weak<engine::RectTransform> goldIcon;
  engine::Weak<engine::RectTransform> detailsButton;
};

class UICurrentcyCollect final : public engine::ComponentT<UICurrentcyCollect, CurrencyCollectBase> {
 public:
  static engine::Weak<UICurrentcyCollect> _instance;

  void BoombToCollectCurrency(int count, engine::RectTransform* unused = nullptr, engine::Vector3 unusedPos = {});
  // Flies a copy of `picture` to `target`; the copy lands on the button at
  // a size that still reads, goes, and the button bounces.
  void FlyIconGameObj(const engine::GameObject& picture, engine::RectTransform* target);
  // Pictures on their way (a counter on the target waits for them).
  int flying() const { return flying_; }

 protected:
  void Start() override;
  float GatherT(float elapsed) const override;
  engine::Routine Finish() override;

 private:
  engine::Weak<engine::RectTransform> goldTarget;
  engine::Weak<engine::GameObject> goldHighlight;
  int flying_ = 0;
};

}  // namespace game
