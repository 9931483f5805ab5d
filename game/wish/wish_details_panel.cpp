/*
 * Builds the suit list in three levels: OnShow turns each argument into a WishVerticalItem, which
 * makes one WishItem per known item of its suit, and each of those fills one cell. Pictures, texts
 * and ownership are set while the objects are built, so a change in ownership shows only after
 * another OnShow. The wrappers hold weak references to the scene objects and own copies of their
 * table rows.
 */
#include "game/wish/wish_details_panel.h"

#include <charconv>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/shared/assets.h"

namespace game {

using engine::GameObject;

// ---- WishItem ----------------------------------------------------------------------------

WishItem::WishItem(engine::RectTransform* cell, const WishItemTable& row) : itemTransform(cell), wishItemRecord(row) {
  // The row is already copied at this point, so without a cell IsUnlock still answers and the
  // suit's count stays right.
  GameObject* obj = cell ? cell->gameObject() : nullptr;
  if (!obj) return;
  showImage = obj->FindComponent<engine::Image>("dressicon");
  const auto& paths = CommonData::Instance().DressPath;
  // The slot type selects the bundle, and the item's ID is the name of the picture inside it.
  if (auto path = paths.find(row.BigEquipTypeID); path != paths.end()) {
    if (engine::Image* img = showImage.get()) img->SetSprite(assets::Sprite(path->second.picName, std::to_string(row.ID)));
  } else {
    engine::Log::Error("wish details: item {} has the slot {}, which has no picture bundle", row.ID, row.BigEquipTypeID);
  }
  const bool owned = IsUnlock();
  if (GameObject* mask = obj->Find("mask")) {
    mask->SetActive(!owned);
    if (auto* text = mask->FindComponent<engine::Text>("Text")) text->SetText(LanguageManager::Instance().Text(10183));
  }
}

// The presence of the key decides, not the bool stored under it. count() also adds no entry, as
// operator[] would.
bool WishItem::IsUnlock() const { return CommonData::Instance().UnLockWishDict.count(wishItemRecord.ID) > 0; }

// ---- WishVerticalItem ---------------------------------------------------------------------

WishVerticalItem::WishVerticalItem(engine::RectTransform* block, const WishSuitTable& row)
    : itemTransform(block), wishSuitRecord(row) {
  GameObject* obj = block ? block->gameObject() : nullptr;
  if (!obj) return;
  itemGrid = obj->Find("Grid");
  const auto& table = CommonData::Instance().WishItemTable;
  for (int id : row.group.suitId) {
    auto item = table.find(id);
    if (item == table.end()) {
      engine::Log::Error("wish details: suit {} lists item {}, which is not a wish item; it is left out", row.ID, id);
      continue;
    }
    const char* cellTemplate = item->second.IsRare() ? WishDetailsPanel::kRareCell : WishDetailsPanel::kItemCell;
    GameObject* cell = itemGrid ? assets::InstantiatePrefab(cellTemplate, itemGrid.get()) : nullptr;
    if (cell) cell->SetName(std::to_string(id));
    // Made even when the cell is missing, so the totals in the title do not depend on what could
    // be drawn.
    auto entry = std::make_unique<WishItem>(cell ? &cell->rect() : nullptr, item->second);
    if (entry->IsUnlock()) ++ownedCount;
    items.push_back(std::move(entry));
  }
  if (auto* title = obj->FindComponent<engine::Text>("title")) {
    LanguageManager& lang = LanguageManager::Instance();
    // Unknown items are in neither number: a suit listing 9 IDs, one of them unknown and 2 owned,
    // shows "(2/8)".
    title->SetText(lang.Text(row.name) + LanguageManager::FormatArgs("({0}/{1})", ownedCount, static_cast<int>(items.size())));
  }
}

// ---- WishDetailsPanel ---------------------------------------------------------------------

void WishDetailsPanel::Inited() {
  GameObject& bg = FindChecked("BG");
  popBody = &bg.rect();
  suitContent = &FindChecked("BG/Scroll View/Viewport/Content").rect();
  Get<engine::Text>("BG/title/Text").SetText(LanguageManager::Instance().Text(10175));
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
}

void WishDetailsPanel::OnShow(const PanelArgs& para) {
  // Shown again while open: the blocks of the new list replace the old ones.
  blocks.clear();
  // The loop below ends only when no child is left, so it needs a destroy that acts at once; a
  // deferred one would keep finding the same last child.
  GameObject* content = suitContent ? suitContent->gameObject() : nullptr;
  if (!content) return;
  while (!content->children().empty()) engine::DestroyImmediate(content->children().back().get());
  const auto& suits = CommonData::Instance().WishSuitTable;
  for (size_t k = 0; k < para.size(); ++k) {
    const std::string& text = PanelArg<std::string>(para, k, kTypeName);
    int id = 0;
    // The whole text must be a number: from_chars stops at the "a" of "12a" without an error, so
    // the end pointer is compared too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    auto suit = error == std::errc() && end == text.data() + text.size() ? suits.find(id) : suits.end();
    if (suit == suits.end()) {
      engine::Log::Error("wish details: \"{}\" is not a wish suit; it is left out", text);
      continue;
    }
    // Counts the IDs as listed, unknown ones included: 8 take the short block, 9 the tall one.
    const char* blockTemplate = suit->second.group.suitId.size() > kShortBlockItems ? kTallBlock : kShortBlock;
    GameObject* block = assets::InstantiatePrefab(blockTemplate, content);
    if (!block) continue;
    block->SetName(text);
    blocks.push_back(std::make_unique<WishVerticalItem>(&block->rect(), suit->second));
  }
}

void WishDetailsPanel::Destroy(PanelBase* panel, const std::string& name) {
  blocks.clear();
  Panel::Destroy(panel, name);
}

}  // namespace game
