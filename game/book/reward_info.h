// What a reward popup shows and offers; filled fresh by each caller.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sprite.h"

namespace game {

struct RewardInfo {
  engine::SpritePtr showImage;   // the picture, shown at native size
  std::string info;              // item popup: caption, "X" + amount
  std::string des;               // item popup: description line
  bool isShowAds = false;        // offer a rewarded ad
  std::string adsAwardText;      // ad button label (with isShowAds)
  std::string defaultAwardText;  // decline button label (with isShowAds)
  int RewardID = 0;              // appended to the placement tag "DiceRewardAds"
  std::function<void()> callBack;  // the extra reward, run once after the ad paid out
  int gridType = 0;              // carried, not read
  bool isGold = false;           // item popup: 10 coins fly on close
  bool isMoveToIcon = false;     // the picture flies to the dice panel's `target` on close
  engine::Weak<engine::GameObject> icon;  // carried, not read
  std::string target;            // "BG/BookButton", "BG/Turn" or "BG/WishButton"
};

}  // namespace game
