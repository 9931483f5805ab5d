/*
 * Draws a saved outfit as a stack of images, one object per item, with overlays as children of
 * their item. CreateRole removes the previous drawing, resolves the record's two colours once,
 * then creates, tints and, for animating roles, animates the items in list order. The items are
 * held by weak references, so objects destroyed elsewhere simply drop out of later clean-up and of
 * Items.
 */
#include "game/dress/room_role.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/core/shared/assets.h"
#include "game/dress/big_equip_type.h"
#include "game/dress/dress_assets.h"
#include "game/dress/colour_label.h"
#include "game/dress/dress_role.h"

namespace game {

namespace {

// The sprite goes in before the native size, which is taken from it. A missing sprite leaves the
// image as it was.
void ShowNative(engine::Image* image, const engine::SpritePtr& sprite) {
  if (!image || !sprite) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

// An overlay child of a flat item; disabled when its picture is missing.
engine::Image* AddOverlay(engine::GameObject& item, const std::string& spriteName) {
  engine::GameObject* obj = assets::InstantiatePrefab(DressRole::kAddImageTemplate, &item);
  engine::Image* overlay = obj ? obj->GetComponent<engine::Image>() : nullptr;
  if (!overlay) return nullptr;
  auto sprite = dress_assets::Item(spriteName);
  // The overlay is returned even when disabled, so a caller may tint it without asking whether the
  // picture exists.
  overlay->SetEnabled(sprite != nullptr);
  ShowNative(overlay, sprite);
  return overlay;
}

}  // namespace

void FlatRole::CreateRole(const LocalRoleData* record) {
  for (auto& old : items_) {
    if (engine::GameObject* obj = old.get()) {
      // Detaching first takes the old item out of the parent at once, so it is not among the
      // children when the new items are added.
      obj->SetParent(nullptr, false);
      engine::Destroy(obj);
    }
  }
  items_.clear();
  // This comes after the clearing, so a null record empties the doll.
  if (!record) return;

  CommonData& common = CommonData::Instance();
  const int handSmall = common.GlobalInt("handSmall");
  // Either colour may come out empty; the images that would use it then keep their own colour.
  const auto bodyColour = ColourLabel::OfRow(record->BodyColor);
  const auto hairColour = ColourLabel::Parse(record->HairColor);
  engine::GameObject* parent = itemParent.get() ? itemParent.get() : gameObject();

  for (int id : record->RoleDataIDList()) {
    auto found = common.DressTableData.find(id);
    if (found == common.DressTableData.end()) {
      engine::Log::Warn("doll {}: item {} is not in the dress table; skipped", record->SaveNameID, id);
      continue;
    }
    const DressJsonObject& row = found->second;
    engine::GameObject* obj = assets::InstantiatePrefab(kItemTemplate, parent);
    // Every item uses this same template, so the remaining IDs are given up too.
    if (!obj) return;
    items_.push_back(obj);
    const std::string name = std::to_string(id);
    ShowNative(obj->GetComponent<engine::Image>(), dress_assets::Item(name));

    // Tested before the hair slots, so an item of this small type never gets the hair colour. Only
    // its line overlay is tinted, not the item picture.
    if (row.SmallEquipType == handSmall) {
      engine::Image* line = AddOverlay(*obj, name + "line");
      if (line && bodyColour) line->color = *bodyColour;
    } else if (IsHairSlot(row.BigEquipTypeID)) {
      if (auto* image = obj->GetComponent<engine::Image>(); image && hairColour) image->color = *hairColour;
      AddOverlay(*obj, name + "light");
    }
    if (animate_ && row.aminType != 0) {
      RoleItem* anim = obj->AddComponent<RoleItem>();
      anim->SetTable(row);
    }
  }
}

// Destroyed items and skipped IDs leave no gap, so an index here need not match the index in the
// record's list.
std::vector<engine::GameObject*> FlatRole::Items() const {
  std::vector<engine::GameObject*> out;
  for (const auto& item : items_)
    if (engine::GameObject* obj = item.get()) out.push_back(obj);
  return out;
}

}  // namespace game
