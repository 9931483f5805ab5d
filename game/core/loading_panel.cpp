/*
 * Fills the loading cover with a random picture and a moving slider, and shows the toast strip
 * with its timed hide. The slider routine runs on the controller's routine host and holds the
 * slider weakly, so it ends by itself once the cover is gone. Toast texts are also collected in a
 * list that TakeShownToasts hands over and empties.
 */
#include "game/core/loading_panel.h"

#include "engine/base/log.h"
#include "engine/core/calls.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"

namespace game {
namespace {

std::vector<std::string>& ToastLog() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace

std::vector<std::string> TakeShownToasts() {
  std::vector<std::string> out;
  out.swap(ToastLog());
  return out;
}

// ---- LoadingPanel -----------------------------------------------------------

void LoadingPanel::Inited() {
  CommonData& data = CommonData::Instance();
  engine::GameObject& bg = FindChecked("BG");
  const int lo = data.GlobalInt("BGsmallID");
  const int hi = data.GlobalInt("BGbigId");
  // The upper end is exclusive, so the + 1 lets the last picture come up too: IDs 3 and 5 give 3,
  // 4 or 5.
  const int picture = engine::Random::Range(lo, hi + 1);
  if (auto* image = bg.GetComponent<engine::Image>()) {
    ILoader* loader = LoaderManager::Instance().loader.get();
    image->SetSprite(loader ? loader->GetABSprite(std::to_string(picture)) : nullptr);
  }
  if (bg.childCount() > 0) {
    bg.GetChild(engine::Random::Range(0, bg.childCount()))->SetActive(true);
  }
  slider = root()->FindComponent<engine::Slider>("Slider");
}

void LoadingPanel::OnShow(const PanelArgs& para) {
  const float target = PanelArg<float>(para, 0, kTypeName);
  if (engine::GameObject* host = PanelController::RoutineHost()) {
    engine::StartRoutineDetached(*host, RunSlider(slider, target));
  }
}

engine::Routine LoadingPanel::RunSlider(engine::Weak<engine::Slider> weak, float target) {
  // Ends when the value reaches the target or the cover is gone.
  for (;;) {
    engine::Slider* s = weak.get();
    if (!s || s->value() >= target) co_return;
    // The step is per frame, not per second: from 0 to a target of 1 takes about 50 frames.
    s->SetValue(s->value() + 0.02f);
    co_await engine::NextFrame();
  }
}

// ---- ToastTip ---------------------------------------------------------------

void ToastTip::OnShow(const PanelArgs& para) {
  const ToastType type = PanelArg<ToastType>(para, 0, kTypeName);
  if (type == ToastType::Text) {
    shownText = PanelArg<std::string>(para, 1, kTypeName);
  } else {
    shownText = LanguageManager::Instance().Text(PanelArg<int>(para, 1, kTypeName));
  }
  if (auto* text = root()->FindComponent<engine::Text>("Text")) text->text = shownText;
  ToastLog().push_back(shownText);
}

void ToastTip::OpenAnimation() {
  PanelBase::OpenAnimation();
  // A toast reopened during its stay would otherwise be closed early by the timer of the one
  // before.
  engine::CancelInvoke(*this, "Delet");
  engine::RectTransform* rt = panelTransform.get();
  if (!rt) return;
  // A toast replacing one still sliding in: the old slide must not finish
  // and start the old 1 s stay.
  slide_.Kill();
  rt->SetLocalPosition({0, -300, 0});
  engine::TweenAnimation::ReplayAll(*rt->gameObject());
  engine::Weak<ToastTip> self(this);
  // The stay is counted from the end of the slide, so the strip closes about 1.1 s after opening.
  // The panel may be destroyed during either wait, hence the two weak checks.
  slide_ = engine::TweenLocalPositionY(*rt, 0, 0.1f).OnComplete([self] {
    if (ToastTip* t = self.get()) engine::Invoke(*t, "Delet", [self] {
      if (ToastTip* tt = self.get()) tt->Delet();
    }, 1.0f);
  });
}

void ToastTip::Delet() { PanelController::Instance().Close(kTypeName); }

}  // namespace game
