/*
 * Switches the looping background music and plays a touch effect where the pointer goes down.
 * InsClickPtc has to build the effect first, because ClickRoutine ends at once without its root,
 * ring or flash. Update turns a new press into a world position and restarts a single routine,
 * which resets the shared images, tweens them outward and later fades them. The effect's parts are
 * held weakly, so they may be destroyed before this component.
 */
#include "game/core/common_object.h"

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/tween.h"
#include "engine/front/app.h"
#include "game/core/event_center.h"
#include "game/state/game_data.h"

namespace game {

CommonObject* CommonObject::_instance = nullptr;

namespace {

// Fades an image's alpha on unscaled time.
engine::Tween FadeImage(engine::Image& image, float to, float seconds) {
  // Both lambdas share this weak reference, so a tween step after the image is gone reads 0 and
  // writes nothing.
  engine::Weak<engine::Image> weak(&image);
  return engine::TweenFloat(image, [weak] { return weak ? weak->color.a : 0.0f; },
                            [weak](float a) { if (weak) weak->color.a = a; }, to, seconds)
      .SetUnscaled(true);
}

void StopAndReset(engine::Image& image) {
  // Tweens left from an earlier press would keep writing the values the new ones set. The rewind
  // comes first, while they still exist.
  engine::RewindTweens(*image.gameObject());
  engine::KillTweens(*image.gameObject());
}

}  // namespace

void CommonObject::Awake() {
  _instance = this;
  EventCenter::AddListener(EventType::Music, Callback<bool>::Bind(this, &CommonObject::SetBGSwitch));
  listening_ = true;
  // The event reports only later changes, so the stored switch is applied once here.
  SetBGSwitch(GameData::Instance().MusicSwitch());
}

void CommonObject::OnDestroy() {
  if (listening_) EventCenter::RemoveListener(EventType::Music, Callback<bool>::Bind(this, &CommonObject::SetBGSwitch));
  listening_ = false;
  // Another instance may have taken the pointer over in its own Awake, and that one must stay.
  if (_instance == this) _instance = nullptr;
}

void CommonObject::SetBGSwitch(bool on) {
  engine::FrontApp* app = engine::FrontApp::Current();
  if (!app) return;  // no front end (tests): nothing to play on
  if (on) {
    app->music().PlayLooping(engine::Resources::StreamingRoot() + "/" + kMusicFile);
  } else {
    app->music().Stop();
  }
}

void CommonObject::InsClickPtc(engine::RectTransform* parent) {
  if (!parent) return;
  engine::GameObject* effect = engine::Templates::Instantiate("Effect/clickPtc", parent->gameObject());
  if (!effect) return;  // logged by the template loader
  clickEffect = &effect->rect();
  ringImage = effect->FindComponent<engine::Image>("img_1");
  flashImage = effect->FindComponent<engine::Image>("img_2");
  sparkImages.clear();
  // Sparks are chosen by position, from child 2 on, while ring and flash are found by name.
  // Changing the template's child order changes what lands in this list.
  for (int i = 2; i < effect->childCount(); ++i) {
    if (auto* img = effect->GetChild(i)->GetComponent<engine::Image>()) sparkImages.emplace_back(img);
  }
  // Parked off screen until the first touch.
  const float h = engine::FrontApp::Current() ? static_cast<float>(engine::FrontApp::Current()->screenHeight()) : 1920.0f;
  effect->rect().SetPosition({h, h, 0});
}

void CommonObject::SetActive(bool visible) {
  if (engine::RectTransform* fx = clickEffect.get()) fx->gameObject()->SetActive(visible);
}

void CommonObject::Update() {
  engine::FrontApp* app = engine::FrontApp::Current();
  if (!app) return;
  const bool down = app->pointer().IsPointerDown(0);
  // Compares with the previous frame, so holding the pointer down starts the effect once.
  if (down && !pointerWasDown_) {
    if (const engine::PointerEventData* p = app->pointer().Pointer(0)) {
      const engine::Vector3 world = app->camera().ScreenToWorldPoint({p->position.x, p->position.y, 0});
      // Without this the old routine would wake up and fade the images the new press has just
      // shown.
      clickRoutine_.Stop();
      clickRoutine_ = engine::StartRoutine(*gameObject(), ClickRoutine(this, world));
    }
  }
  pointerWasDown_ = down;
}

// Static with a weak self, because the component can be destroyed while the routine is waiting.
engine::Routine CommonObject::ClickRoutine(engine::Weak<CommonObject> self, engine::Vector3 world) {
  CommonObject* c = self.get();
  if (!c) co_return;
  engine::Image* ring = c->ringImage.get();
  engine::Image* flash = c->flashImage.get();
  engine::RectTransform* fx = c->clickEffect.get();
  if (!ring || !flash || !fx) co_return;
  StopAndReset(*ring);
  StopAndReset(*flash);
  fx->SetPosition({world.x, world.y, 0});

  for (auto& weak : c->sparkImages) {
    engine::Image* spark = weak.get();
    if (!spark) continue;
    StopAndReset(*spark);
    engine::RectTransform& rt = spark->rect();
    rt.SetLocalPosition({0, 0, 0});
    spark->color = engine::Color::white();
    const float r = engine::Random::Range(0.3f, 1.0f);
    rt.SetLocalScale({r, r, 1});
    // Whole degrees to radians. An angle of 90 gives the direction (-1, 0), so with distance 200
    // the spark ends at about (-200, 0).
    const float angle = static_cast<float>(engine::Random::Range(0, 360)) * 3.14159265f / 180.0f;
    const float distance = static_cast<float>(engine::Random::Range(150, 250));
    // The up direction (0, 1) turned about z by the angle.
    const engine::Vector3 dir{-std::sin(angle), std::cos(angle), 0};
    engine::TweenLocalPosition(rt, {dir.x * distance, dir.y * distance, 0}, 1.2f).SetUnscaled(true);
  }

  ring->rect().SetPosition(fx->position());
  ring->rect().SetLocalScale({0.5f, 0.5f, 0});
  ring->color = {1, 1, 1, 0.5f};
  flash->rect().SetLocalScale({0, 0, 0});
  flash->color = engine::Color::white();
  engine::TweenScale(ring->rect(), 1.0f, 1.0f).SetUnscaled(true);
  engine::TweenScale(flash->rect(), 1.0f, 1.0f).SetUnscaled(true);

  // Real time matches the unscaled tweens. Ring and flash fade from 0.7 to 1.0 s, sparks from 0.85
  // to 1.0 s, before their 1.2 s flight ends.
  co_await engine::WaitSecondsRealtime(0.7f);
  // Raw pointers taken before the wait may dangle now, so everything is fetched again through
  // self.
  if (!self) co_return;
  if (engine::Image* r = self->ringImage.get()) FadeImage(*r, 0, 0.3f);
  if (engine::Image* f = self->flashImage.get()) FadeImage(*f, 0, 0.3f);

  co_await engine::WaitSecondsRealtime(0.15f);
  if (!self) co_return;
  for (auto& weak : self->sparkImages) {
    if (engine::Image* spark = weak.get()) FadeImage(*spark, 0, 0.15f);
  }
}

}  // namespace game
