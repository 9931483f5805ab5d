// The scene's persistent helper: background music and the touch effect.
#pragma once

#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class CommonObject : public engine::ComponentT<CommonObject> {
 public:
  static CommonObject* _instance;

  CommonObject() = default;
  // A copy (from a template) has no effect or routine of its own yet.
  CommonObject(const CommonObject& other) : ComponentT(other) {}

  // The touch effect and its parts (built by InsClickPtc).
  engine::Weak<engine::RectTransform> clickEffect;
  engine::Weak<engine::Image> ringImage;
  engine::Weak<engine::Image> flashImage;
  std::vector<engine::Weak<engine::Image>> sparkImages;

  // Starts the music when on, stops it otherwise.
  void SetBGSwitch(bool on);
  // Builds the touch effect "Effect/clickPtc" under `parent`, parked off screen.
  void InsClickPtc(engine::RectTransform* parent);
  // Shows or hides the touch effect (hidden while the room takes a picture).
  void SetActive(bool visible);

  // Where the music comes from (streaming assets, relative path).
  static constexpr const char* kMusicFile = "music/bgm.ogg";

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine ClickRoutine(engine::Weak<CommonObject> self, engine::Vector3 world);
  engine::RoutineHandle clickRoutine_;
  bool pointerWasDown_ = false;
  bool listening_ = false;
};

}  // namespace game
