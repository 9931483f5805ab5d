// The prize wheel's disc: a component on the rotating plate of the wheel
// template ("Plate" in templates). ToTurn spins it clockwise and stops it
// with the pointer (at 12 o'clock, outside the plate) inside the target
// sector:
//   accelerate  from 0 at `acceleration` up to `maxSpeed`
//   cruise      `rollNumOnStage1` whole turns at `maxSpeed`
//   brake       planned at the current angle to stop after `rollNumOnStage2`
//               turns plus the way to the sector's target angle, then weakened
//               by a random 10 to 19 deg/s^2 so the wheel runs a few degrees
//               on into the sector, differently on every spin
// The braking moves by the exact distance of a constant deceleration each
// frame, so where the wheel stops does not depend on the frame rate.
//
// Sector k (targetIndex k + 1) is under the pointer when the plate's z angle
// is -TargetAngle(k + 1), less the run-on: a sector's scene object therefore
// sits at 90 + TargetAngle(k + 1) degrees counter-clockwise from 3 o'clock
// on the plate.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class Plate final : public engine::ComponentT<Plate> {
 public:
  // The plate created last (the wheel has one).
  static engine::Weak<Plate> _instance;

  Plate() = default;
  // Copies the settings; a copy is not rolling.
  Plate(const Plate& o)
      : engine::ComponentT<Plate>(o),
        maxSpeed(o.maxSpeed),
        acceleration(o.acceleration),
        rollNumOnStage1(o.rollNumOnStage1),
        rollNumOnStage2(o.rollNumOnStage2),
        sectorCount(o.sectorCount) {}

  // Registers "Plate" with the template registry (idempotent).
  static void Register();

  // Target angle of a 1-based sector index, in degrees:
  // 360 / sectorCount * ((sectorCount - targetIndex + 3) mod sectorCount).
  static float TargetAngle(int targetIndex, int sectorCount);

  // Spins to sector targetIndex (1-based) and runs onFinish when the wheel
  // stands still. Refused (false, logged) while a spin runs.
  bool ToTurn(int targetIndex, std::function<void()> onFinish);
  bool isRolling() const { return roll_.IsRunning(); }

  engine::Weak<engine::RectTransform> wheel;  // the rotating disc: this object
  float maxSpeed = 1000;                      // degrees per second
  float acceleration = 800;                   // degrees per second squared
  int rollNumOnStage1 = 1;                    // whole turns at full speed
  int rollNumOnStage2 = 1;                    // whole turns while braking
  std::function<void()> onFinish;
  int sectorCount = 8;
  int targetIndex = 1;

 protected:
  void Awake() override;

 private:
  engine::Routine StartToRoll();
  void Rotate(float degrees);

  engine::RoutineHandle roll_;
};

}  // namespace game
