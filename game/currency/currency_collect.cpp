/*
 * Runs a coin burst as one coroutine: wait for a video to end, spread, hover, gather, Finish, then
 * remove the container. Each component prepares a container and a target and hands them to
 * StartBurst; GatherT and Finish are the hooks where the two differ. The burst_ handle tells
 * whether a burst is running and is what turns a second request away. Single pictures fly apart
 * from this, as tween sequences on a copy, and do not touch burst_.
 */
#include "game/currency/currency_collect.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "game/ads/ads.h"
#include "game/core/panel.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

engine::Weak<UICurrencyCollect> UICurrencyCollect::_instance;
engine::Weak<UICurrentcyCollect> UICurrentcyCollect::_instance;

namespace {

bool VideoOnScreen() { return AdsController::Instance().playingAds(); }

template <class T>
void ReadSettings(T& c, engine::TemplateSettings& s) {
  // The present value is passed as the fallback, so a setting the template leaves out keeps its
  // default.
  c.range = s.Float("range", c.range);
  c.timeToBoom = s.Float("timeToBoom", c.timeToBoom);
  c.timeToStop = s.Float("timeToStop", c.timeToStop);
  c.timeToCollect = s.Float("timeToCollect", c.timeToCollect);
  s.Ref("iconTemplate", c.iconTemplate);
}

}  // namespace

void RegisterCurrencyComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ComponentRegistry::Register<UICurrencyCollect>(
      "UICurrencyCollect", [](UICurrencyCollect& c, engine::TemplateSettings& s) {
        c.maxIcon = s.Int("maxIcon", c.maxIcon);
        c.minIcon = s.Int("minIcon", c.minIcon);
        c.maxCurrency = s.Int("maxCurrency", c.maxCurrency);
        ReadSettings(c, s);
      });
  engine::ComponentRegistry::Register<UICurrentcyCollect>(
      "UICurrentcyCollect", [](UICurrentcyCollect& c, engine::TemplateSettings& s) { ReadSettings(c, s); });
}

// ---- shared -------------------------------------------------------------------

engine::SpritePtr CurrencyCollectBase::sprite() const {
  engine::Image* img = iconTemplate.get();
  return img ? img->sprite : nullptr;
}

void CurrencyCollectBase::SetSprite(engine::SpritePtr s) {
  if (engine::Image* img = iconTemplate.get()) img->SetSprite(std::move(s));
}

void CurrencyCollectBase::StopAni() {
  if (!burst_.IsRunning()) return;
  // The routine is stopped before its container is destroyed, so it cannot go on moving icons that
  // are being removed.
  engine::StopAllRoutines(*this);
  burst_.Reset();
  if (GameObject* c = parentOfCurrency.get()) engine::DestroyImmediate(c);
  parentOfCurrency.reset();
}

void CurrencyCollectBase::StartBurst(int n, Vector3 target) {
  burst_ = engine::StartRoutine(*this, Burst(n, target));
}

engine::Routine CurrencyCollectBase::Burst(int n, Vector3 target) {
  // Cleared ahead of the video wait, so a counter that looks during the wait sees 0 of 0 and not
  // the previous burst's numbers.
  burstIcons_ = 0;
  arrivedIcons_ = 0;
  while (VideoOnScreen()) co_await engine::NextFrame();
  // Looked up after the wait, since either object may have gone meanwhile. Without them the burst
  // has no icons but still runs through its phases, Finish and cleanup.
  GameObject* container = parentOfCurrency.get();
  engine::Image* tmpl = iconTemplate.get();
  std::vector<engine::Weak<engine::RectTransform>> icons;
  if (container && tmpl) {
    const Vector3 origin = container->rect().position();
    for (int i = 0; i < n; ++i) {
      GameObject* icon = engine::Instantiate(*tmpl->gameObject(), container);
      // The template is hidden when the component starts, so its copies have to be switched on.
      icon->SetActive(true);
      icon->rect().SetLocalScale(Vector3::one());
      icon->rect().SetPosition(origin);
      icons.emplace_back(&icon->rect());
    }
  }
  burstIcons_ = static_cast<int>(icons.size());

  // Spread: each frame moves part of the remaining way, so the icons shoot
  // out and settle softly; the last frame puts them on their goals.
  std::vector<Vector3> goals;
  goals.reserve(icons.size());
  for (auto& icon : icons) {
    const engine::Vector2 r = engine::Random::insideUnitCircle();
    // A random point in the unit circle times range, so no icon ends further than range from where
    // it started.
    goals.push_back(icon->position() + Vector3(r.x, r.y, 0) * range);
  }
  float elapsed = 0;
  while (elapsed < timeToBoom) {
    // The fraction applies to the way still left, not to the whole way. With 0.4 s and frames of
    // 0.1 s it is 0.25, 0.5, 0.75 and 1, which leaves 75%, 37.5%, about 9% and then nothing.
    elapsed += engine::Time::deltaTime();
    for (size_t i = 0; i < icons.size(); ++i)
      if (auto* rt = icons[i].get()) rt->SetPosition(engine::Lerp(rt->position(), goals[i], elapsed / timeToBoom));
    co_await engine::NextFrame();
  }

  co_await engine::WaitSeconds(timeToStop);

  // The gathering interpolates from these fixed points. An icon that is gone gets a zero entry, so
  // the indexes still match those of icons.
  std::vector<Vector3> starts;
  starts.reserve(icons.size());
  for (auto& icon : icons) starts.push_back(icon ? icon->position() : Vector3{});
  // An icon that reaches the target goes out there, so the arrived icons
  // never pile up over the counter.
  std::vector<bool> arrived(icons.size(), false);
  auto arrive = [&](size_t i) {
    // Keeps the count exact, because the sweep after the loop calls this again for icons that have
    // already arrived.
    if (arrived[i]) return;
    arrived[i] = true;
    // Counted even if the icon object is gone, so arrivedIcons_ still reaches burstIcons_.
    ++arrivedIcons_;
    if (auto* rt = icons[i].get()) rt->gameObject()->SetActive(false);
  };
  elapsed = 0;
  while (elapsed < timeToCollect) {
    elapsed += engine::Time::deltaTime();
    for (size_t i = 0; i < icons.size(); ++i) {
      if (arrived[i]) continue;
      const float t = GatherT(elapsed);
      if (auto* rt = icons[i].get()) rt->SetPosition(engine::Lerp(starts[i], target, t));
      if (t >= 1.0f) arrive(i);
    }
    co_await engine::NextFrame();
  }
  // Matters when timeToCollect is 0: the loop above is then skipped and the icons arrive here.
  for (size_t i = 0; i < icons.size(); ++i) arrive(i);

  // The burst still counts as running during Finish, so a new one asked for in that time is
  // dropped.
  co_await Finish();
  if (GameObject* c = parentOfCurrency.get()) engine::Destroy(c);
  parentOfCurrency.reset();
  burst_.Reset();
}

engine::Routine CurrencyCollectBase::Finish() { co_return; }

GameObject* CurrencyCollectBase::FlyCopy(const GameObject& picture, Vector3 target, bool destroyAtEnd) {
  GameObject* copy = engine::Instantiate(picture, gameObject());
  copy->rect().SetPosition(picture.rect().position());
  // Same size on screen as the original, whatever the scales above each.
  const Vector3 want = picture.rect().lossyScale();
  const Vector3 have = transform().lossyScale();
  auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
  // A world scale of 0.5 under a component scaled to 2 needs a local scale of 0.25. A parent scale
  // of 0 would divide by zero, so the picture's own scale is used instead.
  copy->rect().SetLocalScale(Vector3(ratio(want.x, have.x), ratio(want.y, have.y), 1));
  engine::Sequence fly = engine::MakeSequence(*copy);
  fly.Append(engine::TweenPosition(copy->rect(), target, 1.0f));
  // Joined to the move, so moving, shrinking and turning share the same second.
  fly.Join(engine::TweenScale(copy->rect(), 0.0f, 1.0f));
  fly.Join(engine::TweenRotation(copy->rect(), Vector3(0, 0, 180), 1.0f));
  if (destroyAtEnd) {
    engine::Weak<GameObject> weak(copy);
    fly.OnComplete([weak] {
      if (GameObject* o = weak.get()) engine::Destroy(o);
    });
  }
  return copy;
}

// ---- UICurrencyCollect -----------------------------------------------------------

void UICurrencyCollect::Awake() {
  _instance = this;
  startPos_ = transform().position();
  if (engine::Image* img = iconTemplate.get()) img->gameObject()->SetActive(false);
  if (GameObject* g = gameObject()->Find("Gold/Image")) goldIcon = &g->rect();
  if (GameObject* d = gameObject()->Find("DetailsButton")) detailsButton = &d->rect();
}

int UICurrencyCollect::IconCount(int amount) const {
  // Whole-number division comes first, so the count jumps instead of growing evenly. With
  // maxCurrency 10, maxIcon 10 and minIcon 3, an amount of 7 gives 0 and is raised to 3, while 25
  // gives 20 and is lowered to 10.
  const int quotient = maxCurrency == 0 ? 0 : amount / maxCurrency;
  const int v = quotient * maxIcon;
  if (v < minIcon) return minIcon;
  if (v > maxIcon) return maxIcon;
  return v;
}

void UICurrencyCollect::BoombToCollectCurrency(int amount, Vector3) {
  // A second burst would replace parentOfCurrency while the first still needs it for its cleanup.
  if (isPlaying()) return;
  GameObject* container = gameObject()->AddChild("parentOfCurrency");
  container->rect().SetLocalScale(Vector3::one());
  container->rect().SetPosition(startPos_);
  parentOfCurrency = container;
  // Without a gold icon the coins spread and then gather back at their start.
  const Vector3 target = goldIcon ? goldIcon->position() : startPos_;
  StartBurst(IconCount(amount), target);
}

float UICurrencyCollect::GatherT(float elapsed) const {
  // The same for all icons in a frame, so they travel evenly and arrive together: 0.4 s of 0.8 s
  // is halfway.
  return timeToCollect > 0 ? engine::Clamp01(elapsed / timeToCollect) : 1.0f;
}

void UICurrencyCollect::FlyDressItem(const GameObject& item) {
  const Vector3 target = detailsButton ? detailsButton->position() : transform().position();
  FlyCopy(item, target, false);
}

// ---- UICurrentcyCollect -----------------------------------------------------------

void UICurrentcyCollect::Start() {
  _instance = this;
  startPos_ = Vector3::zero();
  if (engine::Image* img = iconTemplate.get()) img->gameObject()->SetActive(false);
  if (PanelBase* dice = PanelController::Instance().Get("DicePanel")) {
    // The coins land on the coin icon beside the digits, not on the digits.
    if (GameObject* g = dice->Find("BG/Gold/Image")) goldTarget = &g->rect();
    else if (GameObject* g2 = dice->Find("BG/Gold")) goldTarget = &g2->rect();
    if (GameObject* h = dice->Find("BG/Gold/Image")) goldHighlight = h;
  }
}

void UICurrentcyCollect::BoombToCollectCurrency(int count, engine::RectTransform*, Vector3) {
  if (isPlaying()) return;
  GameObject* parent = gameObject()->parent();
  if (!parent) return;
  // Starts at this component's parent, lives one level up so the parent's
  // own animations do not carry the icons.
  GameObject* container = parent->AddChild("parentOfCurrency");
  container->rect().SetLocalScale(Vector3::one());
  container->rect().SetLocalPosition(Vector3::zero());
  // Placed under the parent first and moved up afterwards; the order gives the container the
  // parent's position before it leaves it.
  if (GameObject* grand = parent->parent()) container->SetParent(grand, true);
  parentOfCurrency = container;
  const Vector3 target = goldTarget ? goldTarget->position() : container->rect().position();
  StartBurst(count, target);
}

float UICurrentcyCollect::GatherT(float elapsed) const {
  // A fresh random span per icon and frame: the icons jitter towards the
  // counter and snap onto it at random moments, none later than timeToCollect.
  const float r = engine::Random::Range(0.0f, timeToCollect);
  if (r <= 0) return 1.0f;
  return engine::Clamp01(elapsed / r);
}

engine::Routine UICurrentcyCollect::Finish() {
  engine::Weak<GameObject> light = goldHighlight;
  if (GameObject* h = light.get()) h->SetActive(true);
  co_await engine::WaitSeconds(1.0);
  // Checked again because the highlight may have been destroyed during the second of waiting.
  if (GameObject* h = light.get()) h->SetActive(false);
}

void UICurrentcyCollect::FlyIconGameObj(const GameObject& picture, engine::RectTransform* target) {
  if (!target) return;
  GameObject* copy = engine::Instantiate(picture, gameObject());
  copy->rect().SetPosition(picture.rect().position());
  // The copy passes over the window and must not catch taps meant for what lies beneath it.
  for (engine::Image* img : copy->GetComponentsInChildren<engine::Image>(true)) img->raycastTarget = false;
  const Vector3 want = picture.rect().lossyScale();
  const Vector3 have = transform().lossyScale();
  auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
  const Vector3 start(ratio(want.x, have.x), ratio(want.y, have.y), 1);
  copy->rect().SetLocalScale(start);
  // It lands at about two thirds of the button's width, never larger than it left.
  const float pictureWidth = picture.rect().rect().width * want.x;
  const float buttonWidth = target->rect().width * target->lossyScale().x;
  // A picture 200 wide and a button 100 wide give 0.65 * 100 / 200 = 0.325. A button 400 wide
  // would give 1.3, which is held at 1. A picture without width takes 0.5.
  const float shrink = pictureWidth > 0 ? std::min(1.0f, 0.65f * buttonWidth / pictureWidth) : 0.5f;
  // Raised before the launch, so a picture still waiting under a video is counted too; land takes
  // it off again.
  ++flying_;
  engine::Weak<UICurrentcyCollect> self(this);
  engine::Weak<GameObject> weak(copy);
  engine::Weak<engine::RectTransform> button(target);
  auto land = [self, weak, button] {
    if (GameObject* o = weak.get()) engine::Destroy(o);
    if (UICurrentcyCollect* me = self.get()) --me->flying_;
    if (engine::RectTransform* b = button.get()) {
      engine::Sequence bounce = engine::MakeSequence(*b->gameObject());
      bounce.Append(engine::TweenScale(*b, 1.2f, 0.1f));
      bounce.Append(engine::TweenScale(*b, 1.0f, 0.15f));
    }
  };
  auto fly = [weak, button, start, shrink, land] {
    GameObject* o = weak.get();
    engine::RectTransform* b = button.get();
    // The launch may come long after the call, so both ends are checked again. If one is gone,
    // land still runs to clear the copy and the count.
    if (!o || !b) {
      land();
      return;
    }
    o->SetActive(true);
    engine::Sequence seq = engine::MakeSequence(*o);
    seq.Append(engine::TweenScale(o->rect(), start * 1.25f, 0.15f));
    // The button's position is read at launch: a move during the video wait is taken into account,
    // one during the flight is not. With the 0.15 s swell before it, the flight lasts 0.9 s.
    seq.Append(engine::TweenPosition(o->rect(), b->position(), 0.75f).SetEase(engine::Ease::InOutQuad));
    seq.Join(engine::TweenScale(o->rect(), start * shrink, 0.75f));
    seq.Join(engine::TweenRotation(o->rect(), Vector3(0, 0, 360), 0.75f));
    seq.OnComplete(land);
  };
  if (!VideoOnScreen()) {
    fly();
    return;
  }
  // Under a video: the picture waits, hidden, until the video has gone.
  copy->SetActive(false);
  // The launch action is passed as an argument, not captured. The coroutine keeps its own copy of
  // a parameter, whereas captures would vanish with the temporary lambda at the end of this
  // statement, while the routine is still waiting.
  engine::StartRoutineDetached(*this, [](auto launch) -> engine::Routine {
    while (VideoOnScreen()) co_await engine::NextFrame();
    launch();
  }(fly));
}

}  // namespace game
