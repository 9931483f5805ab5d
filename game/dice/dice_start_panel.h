// The home screen after the splash, the lucky draw, and the developer panel.
#pragma once

#include "engine/core/components.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "game/core/panel.h"

namespace game {

class DiceStartPanel final : public Panel<DiceStartPanel> {
 public:
  static constexpr PanelSetup kSetup{"DiceStartPanel", "Panel/DicePanel/DiceStartPanel", PanelOrder::Canvas};

  void OnInit() override;
  void Inited() override;
  void OnShowed() override;
  void OnEnergyChange(int n);

  engine::Weak<engine::Button> startButton;
  engine::Weak<engine::Text> luckyPointText;

 private:
  engine::Routine BindStartButton();
  void ShowBadge(int energy);
  // The player's latest outfit (or a suit doll) in the middle of the screen.
  void ShowDoll();
  engine::Tween shake_;
};

class LuckyPanel final : public Panel<LuckyPanel> {
 public:
  static constexpr PanelSetup kSetup{"LuckyPanel", "Panel/DicePanel/LuckyPanel", PanelOrder::Canvas};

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

 private:
  void RefreshGroups(int energy);
};

// Developer panel: add gold, add lucky points, move the sign-in day on.
// Its button on the home screen shows only with the debug setting on
// (GMPanel::SetEnabled, or DRESSUP_DEBUG=1 in the environment).
class GMPanel final : public Panel<GMPanel> {
 public:
  static constexpr PanelSetup kSetup{"GMPanel", "Panel/DicePanel/GMPanel", PanelOrder::CanvasTips};
  static void SetEnabled(bool on);
  static bool Enabled();

  void Inited() override;

  // Stores yesterday under "Signin", so the next check sees a new day.
  static void MoveSigninDayOn();
};

}  // namespace game
