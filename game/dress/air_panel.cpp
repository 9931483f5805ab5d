#include "game/dress/air_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/core/shared/reward_info.h"
#include "game/core/shared/window_fx.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_panel.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {

namespace {

constexpr float kCrossing = 10.0f;  // seconds from home to the target
constexpr float kPause = 40.0f;     // seconds at home between crossings

engine::SpritePtr SuitPicture(int bookId) {
  return assets::Sprite(assets::kSuitBundle, std::to_string(bookId));
}

// An object's rectangle on the screen.
struct ScreenBox {
  engine::Vector2 lo, hi;
  bool Overlaps(const ScreenBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};
ScreenBox ScreenRect(const engine::RectTransform& rt) {
  engine::Vector3 corners[4];
  rt.GetWorldCorners(corners);
  engine::Vector2 lo = engine::WorldToScreen(corners[0]);
  engine::Vector2 hi = lo;
  for (const engine::Vector3& c : corners) {
    const engine::Vector2 p = engine::WorldToScreen(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi};
}

// A control of the studio's screen (a direct child of its "UI": the buttons,
// the colour strip, the list panel) that a finger could press now.
bool TakesTaps(engine::GameObject& obj) {
  if (!obj.activeInHierarchy() || !engine::CanvasGroup::AllowsRaycasts(obj)) return false;
  if (obj.GetComponent<engine::Button>() || obj.GetComponent<engine::ScrollRect>()) return true;
  auto* graphic = obj.GetComponent<engine::Graphic>();
  return graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget;
}

// The bands of the box, across its whole width, that none of the studio's
// controls (a direct child of its "UI": the buttons, the colour strip, the
// list panel) that a finger could press now lies in; `crossing` tells whether
// the box lies over any of them.
std::vector<ScreenBox> ClearBands(const DressPanel& studio, const engine::RectTransform& box, bool& crossing) {
  const ScreenBox whole = ScreenRect(box);
  std::vector<ScreenBox> bands{whole};
  crossing = false;
  engine::GameObject* ui = studio.Find("UI");
  if (!ui) return bands;
  for (const auto& control : ui->children()) {
    if (!TakesTaps(*control)) continue;
    const ScreenBox at = ScreenRect(control->rect());
    if (!whole.Overlaps(at)) continue;
    crossing = true;
    std::vector<ScreenBox> left;
    for (const ScreenBox& band : bands) {
      if (band.lo.y < at.lo.y) left.push_back({band.lo, {band.hi.x, std::min(band.hi.y, at.lo.y)}});
      if (band.hi.y > at.hi.y) left.push_back({{band.lo.x, std::max(band.lo.y, at.hi.y)}, band.hi});
    }
    bands = std::move(left);
  }
  // Slivers a finger could not aim at are left out.
  std::erase_if(bands, [](const ScreenBox& band) { return band.hi.y - band.lo.y < 8; });
  return bands;
}

// Lays a hit area of the box over the part of the screen `clear` gives.
void PlaceHitArea(engine::RectTransform& box, engine::RectTransform& hit, const ScreenBox& clear) {
  const engine::Vector3 lo = box.InverseTransformPoint(engine::ScreenToWorld(clear.lo));
  const engine::Vector3 hi = box.InverseTransformPoint(engine::ScreenToWorld(clear.hi));
  const engine::Vector2 centre = box.rect().center();
  hit.SetAnchorMin({0.5f, 0.5f});
  hit.SetAnchorMax({0.5f, 0.5f});
  hit.SetPivot({0.5f, 0.5f});
  hit.SetAnchoredPosition({(lo.x + hi.x) / 2 - centre.x, (lo.y + hi.y) / 2 - centre.y});
  hit.SetSizeDelta({std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)});
}

}  // namespace

void AirPanel::Inited() {
  adsNeeded = PrefsData::Instance().GetInt(ConstClass::TestAirAB, 1);
  airBox = &FindChecked("Air").rect();
  fallTarget = &FindChecked("Target").rect();
  SuitPanel = &Get<engine::CanvasGroup>("SuitPanel");
  show = &Get<engine::Image>("SuitPanel/BG/show");
  des = &Get<engine::Text>("SuitPanel/BG/Des");
  shineTransform = &FindChecked("SuitPanel/BG/shan").rect();
  Get<engine::Text>("SuitPanel/BG/YesButton/Text").SetText(LanguageManager::Instance().Text(10034));
  homePosition = airBox->localPosition();

  Get<engine::Button>("Air").onClick.AddListener([this] { OnBoxTap(); });
  OnClickEventForButton(&Get<engine::Button>("SuitPanel/BG/YesButton"), [this] { WatchAd(); });
  OnClickEventForButton(&Get<engine::Button>("SuitPanel/BG/Close"), [this] {
    Helper::SetActive(SuitPanel.get(), false);
    RestartFlight();
  });

  Fly(0);
  engine::StartRoutineDetached(*root(), window_fx::StarTwinkle(window_fx::ImagesUnder(Find("SuitPanel/BG/star")), 0.3f, 0.5f));
  engine::StartRoutineDetached(*root(), window_fx::StarTwinkle(window_fx::ImagesUnder(Find("Air/star")), 0.3f, 0.5f));
}

void AirPanel::Update() {
  window_fx::TurnZ(shineTransform.get(), -1.0f);
  // The studio's own windows (the save and take-off questions, the colour
  // picker) lie below this panel: the box waits out of sight, its flight held,
  // until they close, so it never drifts over a question or takes its taps.
  const DressPanel* studio = PanelController::Instance().Get<DressPanel>();
  const bool hold = studio && studio->ShowsOwnWindow();
  engine::RectTransform* box = airBox.get();
  if (!box) return;
  if (box->gameObject()->activeSelf() == hold) box->gameObject()->SetActive(!hold);
  // While the box drifts over one of the studio's own controls (its top
  // buttons, the take-off button, the colour strip, the lists) the control
  // keeps its taps: only the part of the box clear of them takes the box's.
  bool crossing = false;
  const std::vector<ScreenBox> bands = studio ? ClearBands(*studio, *box, crossing) : std::vector<ScreenBox>{};
  if (auto* picture = box->gameObject()->GetComponent<engine::Image>()) picture->raycastTarget = !crossing;
  // The clear bands take the box's taps through invisible hit areas, made as
  // they are first needed ("Hit0", "Hit1", ...).
  const size_t needed = crossing ? bands.size() : 0;
  for (size_t i = 0;; ++i) {
    const std::string name = "Hit" + std::to_string(i);
    engine::GameObject* hit = box->gameObject()->Find(name);
    if (!hit && i >= needed) break;
    if (!hit) {
      hit = box->gameObject()->AddChild(name);
      hit->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0};
    }
    if (i < needed) PlaceHitArea(*box, hit->rect(), bands[i]);
    if (hit->activeSelf() != (i < needed)) hit->SetActive(i < needed);
  }
}

std::optional<engine::Button*> AirPanel::BackButton() {
  engine::CanvasGroup* offer = SuitPanel.get();
  if (!offer || offer->alpha <= 0 || !offer->blocksRaycasts) return std::nullopt;
  engine::GameObject* close = Find("SuitPanel/BG/Close");
  auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
  if (!button || !close->activeInHierarchy() || !button->IsInteractable()) return nullptr;
  return button;
}

void AirPanel::Fly(float delay) {
  engine::RectTransform* box = airBox.get();
  engine::RectTransform* target = fallTarget.get();
  if (!box || !target) return;
  engine::Weak<AirPanel> self(this);
  engine::TweenLocalPositionY(*box, target->localPosition().y, kCrossing)
      .SetDelay(delay)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (AirPanel* panel = self.get()) panel->RestartFlight();
      });
}

void AirPanel::RestartFlight() {
  engine::RectTransform* box = airBox.get();
  if (!box) return;
  engine::KillTweens(*box);
  box->SetLocalPosition(homePosition);
  Fly(kPause);
}

int AirPanel::OfferedSuit() const {
  if (offerIndex < 0 || offerIndex >= static_cast<int>(candidates.size())) return 0;
  return candidates[static_cast<size_t>(offerIndex)];
}

void AirPanel::RefreshDes() {
  if (auto* text = des.get()) text->SetText(LanguageManager::Instance().Text(10253, adsWatched, adsNeeded));
}

void AirPanel::OnBoxTap() {
  ++offerSerial_;
  adsWatched = 0;
  RestartFlight();
  const std::vector<int> won = GameData::Instance().GetADSDressSuit();
  candidates.clear();
  for (int id : CommonData::Instance().GlobalInts("skyfallgiftbox"))
    if (std::find(won.begin(), won.end(), id) == won.end()) candidates.push_back(id);
  if (candidates.empty()) {
    offerIndex = -1;
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10071);
  } else {
    offerIndex = engine::Random::Range(0, static_cast<int>(candidates.size()));
    if (engine::Image* picture = show.get()) {
      picture->SetSprite(SuitPicture(OfferedSuit()));
      picture->SetNativeSize();
    }
    RefreshDes();
    Helper::SetActive(SuitPanel.get(), true);
  }
  AnalyticsAdapter::Instance().EventTrack("ClickAirDrop");
}

void AirPanel::WatchAd() {
  if (OfferedSuit() == 0) return;
  engine::Weak<AirPanel> self(this);
  const int offer = offerSerial_;
  ad_flow::PlayStimulateAds([self, offer] {
    if (AirPanel* panel = self.get()) panel->OnAdPaid(offer);
  }, "AirDrop");
}

void AirPanel::OnAdPaid(int offer) {
  // A video that ends after a new tap replaced its offer counts for nothing.
  if (offer != offerSerial_) return;
  const int suitId = OfferedSuit();
  if (suitId == 0) return;
  ++adsWatched;
  if (adsWatched >= adsNeeded) {
    GameData& game = GameData::Instance();
    const std::vector<int> won = game.GetADSDressSuit();
    if (std::find(won.begin(), won.end(), suitId) == won.end()) game.SetADSDressSuit(suitId);
    Helper::SetActive(SuitPanel.get(), false);
    const auto& books = CommonData::Instance().BookTable;
    auto book = books.find(suitId);
    if (book != books.end() && DressData::HasInstance()) {
      DressData& data = DressData::Instance();
      for (int id : book->second.group.suitId)
        if (DressItem* entry = data.Entry(id, "the air drop's suit")) entry->Lock(true);
    }
    RewardInfo info;
    info.showImage = SuitPicture(suitId);
    info.isShowAds = false;
    PanelController::Instance().OpenByName("BookRewardSuitPanel", info);
  }
  RefreshDes();
  RestartFlight();
}

}  // namespace game
