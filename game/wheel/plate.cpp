#include "game/wheel/plate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/template.h"

namespace game {

engine::Weak<Plate> Plate::_instance;

void Plate::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ComponentRegistry::Register<Plate>("Plate", [](Plate& p, engine::TemplateSettings& s) {
    // Non-positive speeds would never stop (or never start): refused when the template loads.
    p.maxSpeed = s.Float("maxSpeed", p.maxSpeed);
    if (!(p.maxSpeed > 0)) s.Fail("maxSpeed", "must be above 0");
    p.acceleration = s.Float("acceleration", p.acceleration);
    if (!(p.acceleration > 0)) s.Fail("acceleration", "must be above 0");
    p.rollNumOnStage1 = s.Int("rollNumOnStage1", p.rollNumOnStage1);
    if (p.rollNumOnStage1 < 0) s.Fail("rollNumOnStage1", "must be 0 or more");
    p.rollNumOnStage2 = s.Int("rollNumOnStage2", p.rollNumOnStage2);
    if (p.rollNumOnStage2 < 0) s.Fail("rollNumOnStage2", "must be 0 or more");
    p.sectorCount = s.Int("sectorCount", p.sectorCount);
    if (p.sectorCount < 1) s.Fail("sectorCount", "must be 1 or more");
  });
}

float Plate::TargetAngle(int targetIndex, int sectorCount) {
  if (sectorCount < 1) return 0;
  int k = (sectorCount - targetIndex + 3) % sectorCount;
  if (k < 0) k += sectorCount;
  return 360.0f / static_cast<float>(sectorCount) * static_cast<float>(k);
}

void Plate::Awake() {
  _instance = this;
  wheel = &transform();
}

bool Plate::ToTurn(int index, std::function<void()> finish) {
  if (roll_.IsRunning()) {
    engine::Log::Warn("Plate: a spin is already running; spin to sector {} refused", index);
    return false;
  }
  targetIndex = index;
  onFinish = std::move(finish);
  roll_ = engine::StartRoutine(*this, StartToRoll());
  return true;
}

void Plate::Rotate(float degrees) {
  engine::RectTransform* rt = wheel.get();
  if (!rt) return;
  engine::Vector3 e = rt->localEulerAngles();
  e.z = engine::NormalizeAngle(e.z + degrees);
  rt->SetLocalEulerAngles(e);
}

namespace {

// The z angle of the rotation that takes the world's up onto the object's
// up, in [0, 360).
float UpAngle(const engine::RectTransform& rt) {
  const engine::Vector3 up = rt.localToWorldMatrix().MultiplyVector({0, 1, 0});
  const double deg = std::atan2(-static_cast<double>(up.x), static_cast<double>(up.y)) * 180.0 / std::numbers::pi;
  return engine::NormalizeAngle(static_cast<float>(deg));
}

}  // namespace

engine::Routine Plate::StartToRoll() {
  const float target = TargetAngle(targetIndex, sectorCount);
  float speed = 0;

  // Accelerate.
  while (speed < maxSpeed) {
    const float dt = engine::Time::deltaTime();
    Rotate(-speed * dt);
    speed = std::min(maxSpeed, speed + acceleration * dt);
    co_await engine::NextFrame();
  }

  // Cruise.
  const float cruise = static_cast<float>(rollNumOnStage1) * 360.0f;
  float turned = 0;
  while (turned < cruise) {
    const float step = speed * engine::Time::deltaTime();
    turned += step;
    Rotate(-step);
    co_await engine::NextFrame();
  }

  // Plan the braking from where the wheel stands now.
  const engine::RectTransform* rt = wheel.get();
  const float d = rt ? UpAngle(*rt) : 0.0f;
  float angle = d + target;
  if (angle >= 360) angle -= 360;
  const float distance = static_cast<float>(rollNumOnStage2) * 360.0f + angle;
  const float weakening = static_cast<float>(engine::Random::Range(10, 20));
  float deceleration = speed * speed / (2 * distance) - weakening;
  // The run-on must stay inside the sector (and the wheel must stop at all):
  // with the shipped speeds it is 3 to 20 degrees and this never applies.
  const float maxRunOn = 180.0f / static_cast<float>(sectorCount) - 1.0f;
  if (!(deceleration > 0) || speed * speed / (2 * deceleration) - distance > maxRunOn)
    deceleration = speed * speed / (2 * (distance + std::max(0.0f, maxRunOn)));

  // Brake: each frame the distance a constant deceleration covers in it.
  for (;;) {
    const float dt = engine::Time::deltaTime();
    const float next = speed - deceleration * dt;
    if (next <= 0) {
      Rotate(-speed * speed / (2 * deceleration));
      break;
    }
    Rotate(-(speed + next) / 2 * dt);
    speed = next;
    co_await engine::NextFrame();
  }

  // The routine ends with this call; a new spin may start from inside it.
  std::function<void()> finish = std::move(onFinish);
  onFinish = nullptr;
  roll_.Reset();
  if (finish) finish();
}

}  // namespace game
