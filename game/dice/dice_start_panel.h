// The home screen after the splash, the lucky draw, and the developer panel.
#pragma once

#include "engine/core/components.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "game/core/panel.h"

namespace game {

class DiceStartPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "DiceStartPanel";
  const char* TypeName() const override { return kTypeName; }

  void OnInit() override;
  void Inited() override;
  void OnShowed() override;
  void Destroy(PanelBase* panel, const std::string& name) override;
  void OnEnergyChange(int n);

  engine::Weak<engine::Button> startButton;
  engine::Weak<engine::Text> luckyPointText;

 protected:
  void OnDestroy() override { Unlisten(); }

 private:
  engine::Routine BindStartButton();
  void ShowBadge(int energy);
  void Unlisten();
  engine::Tween shake_;
  bool listening_ = false;
};

class LuckyPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "LuckyPanel";
  const char* TypeName() const override { return kTypeName; }

  void OnInit() override;
  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;
  void OnEnergyChange(int n);
  // The OpenButton: needs 10 points, draws an item not won before by weight.
  void Draw();

  int DressID = 0;
  engine::Weak<engine::Image> boxImage;
  engine::Weak<engine::Image> dressItemImage;
  engine::Weak<engine::Image> energyFill;
  engine::Weak<engine::Text> energyText;
  engine::Weak<engine::RectTransform> shineTransform;
  engine::Weak<engine::RectTransform> shineTransform1;
  engine::Weak<engine::GameObject> yesGroup;
  engine::Weak<engine::GameObject> noGroup;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshGroups(int energy);
  void Unlisten();
  bool listening_ = false;
};

// Developer panel: add gold, add lucky points, move the sign-in day on.
// Its button on the home screen shows only with the debug setting on
// (GMPanel::SetEnabled, or DRESSUP_DEBUG=1 in the environment).
class GMPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "GMPanel";
  const char* TypeName() const override { return kTypeName; }
  static void SetEnabled(bool on);
  static bool Enabled();

  void OnInit() override;
  void Inited() override;

  // Stores yesterday under "Signin", so the next check sees a new day.
  static void MoveSigninDayOn();
};

}  // namespace game
