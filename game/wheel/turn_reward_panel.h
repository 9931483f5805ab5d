// The wheel reward window: announces a reward the caller has granted (a
// picture, an optional gold amount, an optional description) behind an
// opening flash; closing it sends the shown gold to the counter as coins.
// Open argument: para[0] TurnRewardType.
#pragma once

#include <string>

#include "engine/core/components.h"
#include "engine/core/sprite.h"
#include "game/core/panel.h"

namespace game {

struct TurnRewardType {
  int num = 0;        // gold shown; above 0 it flies as coins on close
  std::string des;    // description; shown when not empty
  bool isWishNum = false;  // carried, not read
  engine::SpritePtr sprite;
  bool isAds = false;          // carried
  std::string adsText;         // carried
  std::string defaultText;     // carried
};

class TurnRewardPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = "TurnRewardPanel";
  const char* TypeName() const override { return kTypeName; }

  void OnInit() override;
  void Inited() override;
  void OpenAnimation() override;
  void OnShow(const PanelArgs& para) override;
  void OnClosed() override;
  void Destroy(PanelBase* panel, const std::string& name) override;
  void OnGoldChange(int n);

  engine::Weak<engine::Image> showImage;
  engine::Weak<engine::Image> hlhs;
  engine::Weak<engine::RectTransform> shineTransform;
  engine::Weak<engine::GameObject> BG;
  bool flyGold = false;
  engine::Weak<engine::Text> goldText;
  int goldNum = 0;

 protected:
  void Update() override;
  // Also when the template was missing and Destroy never ran.
  void OnDestroy() override { Unlisten(); }

 private:
  void Unlisten();
  bool listening_ = false;
};

}  // namespace game
