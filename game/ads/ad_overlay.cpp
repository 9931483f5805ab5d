/*
 * Shows the ad service's video and banner as scene objects, and passes button presses and frame
 * time back to it. The overlay and the banner are each built from a template on first need, then
 * hidden and shown again. The service calls the presenter as its countdown moves, while the
 * overlay's buttons call the service. Presenter and driver hold the service weakly, so neither
 * keeps it alive.
 */
#include "game/ads/ad_overlay.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "game/config/language_manager.h"

namespace game {
namespace {

// A missing root or label is skipped silently, so a template without one of the labels still
// works.
void SetText(engine::GameObject* root, std::string_view path, const std::string& text) {
  if (!root) return;
  if (auto* t = root->FindComponent<engine::Text>(path)) t->text = text;
}

// The stand-in's texts come from the language tables like every other label.
constexpr int kTitleText = 10720;
constexpr int kCountdownText = 10721;  // "{0}": whole seconds left
constexpr int kEarnedText = 10722;
constexpr int kForfeitHint = 10723;
constexpr int kEarnedHint = 10724;
constexpr int kLearnMoreText = 10725;
constexpr int kCloseText = 10726;
constexpr int kBannerText = 10727;

}  // namespace

SceneAdPresenter::~SceneAdPresenter() {
  if (engine::GameObject* o = overlay_.get()) engine::Destroy(o);
  if (engine::GameObject* b = banner_.get()) engine::Destroy(b);
}

// Rounds up, so 2.1 s left reads as 3 and 0.4 s as 1; the earned text appears only at zero.
std::string SceneAdPresenter::CountdownText(float secondsLeft) {
  if (secondsLeft <= 0) return Lang(kEarnedText);
  return LanguageManager::Instance().Text(kCountdownText, static_cast<int>(std::ceil(secondsLeft)));
}

engine::GameObject* SceneAdPresenter::Layer() const {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Find(kLayerPath) : nullptr;
}

engine::GameObject* SceneAdPresenter::Build(const char* templatePath) {
  engine::GameObject* layer = Layer();
  if (!layer) {
    engine::Log::Error("ads: no '{}' in the scene to show the ad on", kLayerPath);
    return nullptr;
  }
  engine::GameObject* obj = engine::Templates::Instantiate(templatePath, layer);
  if (!obj) return nullptr;  // Templates logged the missing file
  // Named without "(Clone)" so scripts and tests find it by a stable path.
  const std::string name(templatePath);
  // Keeps what follows the last slash: "Windows/AdOverlay" becomes "AdOverlay". Without a slash,
  // npos + 1 wraps to 0 and the whole name stays.
  obj->SetName(name.substr(name.rfind('/') + 1));
  return obj;
}

void SceneAdPresenter::VideoStarted(float seconds) {
  engine::GameObject* o = overlay_.get();
  if (!o) {
    o = Build(kOverlayTemplate);
    if (!o) return;
    overlay_ = o;
    // The listeners capture a weak pointer, so a press after the service is gone does nothing.
    // They are added only when the overlay is built; adding them for each video would make one
    // press call the service several times.
    std::weak_ptr<engine::DesktopAdService> service = service_;
    if (auto* close = o->FindComponent<engine::Button>("Close")) {
      close->onClick.AddListener([service] {
        if (auto s = service.lock()) s->CloseVideo();
      });
    }
    if (auto* more = o->FindComponent<engine::Button>("LearnMore")) {
      more->onClick.AddListener([service] {
        if (auto s = service.lock()) s->ClickVideo();
      });
    }
  }
  o->SetActive(true);
  o->transform().SetAsLastSibling();
  // Set again for each video, because a reused overlay still shows the countdown and hint the last
  // one ended with.
  SetText(o, "Title/Text", Lang(kTitleText));
  SetText(o, kCountdownPath, CountdownText(seconds));
  SetText(o, "Hint", Lang(kForfeitHint));
  SetText(o, "LearnMore/Text", Lang(kLearnMoreText));
  SetText(o, "Close/Text", Lang(kCloseText));
}

void SceneAdPresenter::VideoCountdown(float secondsLeft) {
  engine::GameObject* o = overlay_.get();
  if (!o) return;
  SetText(o, kCountdownPath, CountdownText(secondsLeft));
  if (secondsLeft <= 0) SetText(o, "Hint", Lang(kEarnedHint));
}

void SceneAdPresenter::VideoEnded() {
  // Hidden, not destroyed: the next video reuses it.
  if (engine::GameObject* o = overlay_.get()) o->SetActive(false);
}

void SceneAdPresenter::BannerChanged(bool visible, engine::BannerPosition position) {
  engine::GameObject* b = banner_.get();
  // Hiding a banner that was never built creates nothing.
  if (!b && visible) {
    b = Build(kBannerTemplate);
    if (!b) return;
    banner_ = b;
    SetText(b, "Text", Lang(kBannerText));
  }
  if (!b) return;
  engine::RectTransform& rt = b->transform();
  // Anchors and pivot share this y, so at 1 the banner's top edge meets the layer's top, and at 0
  // its bottom edge meets the bottom.
  const float y = position == engine::BannerPosition::TopCenter ? 1.0f : 0.0f;
  rt.SetAnchorMin({0.5f, y});
  rt.SetAnchorMax({0.5f, y});
  rt.SetPivot({0.5f, y});
  rt.SetAnchoredPosition({0, 0});
  b->SetActive(visible);
  if (visible) rt.SetAsLastSibling();
  // A playing video stays above the banner.
  if (engine::GameObject* o = overlay_.get(); o && o->activeSelf()) o->transform().SetAsLastSibling();
}

// Unscaled time keeps the countdown and the reload wait running at real speed whatever the game's
// time scale.
void AdServiceDriver::Update() {
  if (auto s = service.lock()) s->Tick(engine::Time::unscaledDeltaTime());
}

}  // namespace game
