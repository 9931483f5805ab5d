// The open arguments of the shared reward windows, so that every source of a
// reward (board cells, the wheel, the book, letters, the air drop) can fill
// one and open the window by name without including the window's folder:
//   OpenByName("BookRewardPanel", info) / OpenByName("BookRewardSuitPanel", info)
//   OpenByName("TurnRewardPanel", reward)
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sprite.h"

namespace game {

// What the item or suit popup shows and offers; filled fresh by each caller.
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

// What the wheel reward window announces; the caller has granted it.
struct TurnRewardType {
  int num = 0;        // gold shown; above 0 it flies as coins on close
  std::string des;    // description; shown when not empty
  bool isWishNum = false;  // carried, not read
  engine::SpritePtr sprite;
  bool isAds = false;          // carried
  std::string adsText;         // carried
  std::string defaultText;     // carried
};

}  // namespace game
