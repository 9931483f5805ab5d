// The wish suits of the pool on show, each as a block with all its items:
// owned items uncovered, the others covered ("Not yet"), rare items in their
// own cells, and the count of owned items beside the suit's name, "(2/9)".
// A suit of more than 8 items takes the tall block.
// Open arguments: the wish suit IDs as texts, one argument each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "game/config/records.h"
#include "game/core/panel.h"
#include "game/core/shared/pop_window.h"

namespace game {

// One item cell.
class WishItem {
 public:
  WishItem(engine::RectTransform* cell, const WishItemTable& row);
  // Whether the player owns the item (CommonData::UnLockWishDict).
  bool IsUnlock() const;

  engine::Weak<engine::RectTransform> itemTransform;
  WishItemTable wishItemRecord;
  engine::Weak<engine::Image> showImage;
};

// One suit block.
class WishVerticalItem {
 public:
  WishVerticalItem(engine::RectTransform* block, const WishSuitTable& row);

  engine::Weak<engine::RectTransform> itemTransform;
  engine::Weak<engine::GameObject> itemGrid;
  WishSuitTable wishSuitRecord;
  std::vector<std::unique_ptr<WishItem>> items;
  int ownedCount = 0;
};

class WishDetailsPanel final : public Panel<WishDetailsPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"WishDetailsPanel", "WishDetailsPanel", PanelOrder::CanvasWindows};
  static constexpr const char* kTallBlock = "WishVerticalItem";
  static constexpr const char* kShortBlock = "WishVerticalItemTwo";
  static constexpr const char* kItemCell = "WishItem";
  static constexpr const char* kRareCell = "WishRareItem";
  // Suits with more items than this take the tall block.
  static constexpr size_t kShortBlockItems = 8;

  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  engine::Weak<engine::RectTransform> suitContent;
  std::vector<std::unique_ptr<WishVerticalItem>> blocks;
};

}  // namespace game
