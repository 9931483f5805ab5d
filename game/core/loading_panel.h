// The cover shown while a heavy panel is built, and the short message strip.
#pragma once

#include "engine/core/tween.h"
#include "game/core/panel.h"

namespace game {

// Cover with a random loading background and a slider that runs to a target.
// Open argument: para[0] float, the slider target.
class LoadingPanel final : public Panel<LoadingPanel> {
 public:
  static constexpr PanelSetup kSetup{"LoadingPanel", "Panel/LoadingPanel", PanelOrder::CanvasTips};

  void Inited() override;
  void OnShow(const PanelArgs& para) override;

  engine::Weak<engine::Slider> slider;

 private:
  static engine::Routine RunSlider(engine::Weak<engine::Slider> slider, float target);
};

enum class ToastType { LangID = 0, Text = 1 };

// The message strip: slides in for 0.1 s, stays 1 s, hides; destroyed 5 s
// later unless another toast reuses it. Open arguments: (ToastType, int text
// ID) or (ToastType, std::string).
class ToastTip final : public Panel<ToastTip> {
 public:
  static constexpr PanelSetup kSetup{"ToastTip", "Windows/Toast", PanelOrder::CanvasTips, CacheType::Cache};

  void OnShow(const PanelArgs& para) override;
  void OpenAnimation() override;
  void Delet();

  // What the strip shows now (also what the drive mode reports).
  std::string shownText;

 private:
  engine::Tween slide_;  // the slide-in of the toast shown last
};

// Every toast text shown since the last call (oldest first); for scripted runs.
std::vector<std::string> TakeShownToasts();

}  // namespace game
