/*
 * Draws an outfit as layered pictures and keeps the doll, the studio's RoleItemDict and the saved
 * outfit files in step. Saved outfits and book suits are resolved to entries and handed to
 * DressItemMgr, while CreateItem does the drawing: it finds or makes the layer's container, reuses
 * or creates the drawn item, registers it by ID, then applies tints and overlays. The colour
 * setters re-tint pictures already worn, and CreateItem reads the stored colours for later ones,
 * so either order works. WornIDs reads the outfit back from the object tree, which makes sibling
 * order and m_table part of what SaveRole writes.
 */
#include "game/dress/dress_role.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/shared/assets.h"
#include "game/dress/big_equip_type.h"
#include "game/dress/dress_assets.h"
#include "game/dress/colour_label.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_item_mgr.h"
#include "game/dress/outfit_files.h"

namespace game {

namespace {

// Seconds from a table value: negative or broken values count as no wait.
double TableSeconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.0; }

// The whole name has to be a number: "30" gives 30, while "30a" and an empty name give nothing, so
// MakeContainer passes over such children when it sorts.
std::optional<int> LayerNumber(const std::string& name) {
  int value = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

// The drawn item of a container: its first live child carrying a RoleItem.
RoleItem* DrawnItem(const engine::GameObject& container) {
  for (const auto& child : container.children())
    if (!child->IsDestroyed())
      if (auto* item = child->GetComponent<RoleItem>()) return item;
  return nullptr;
}

engine::GameObject* FirstLiveChild(const engine::GameObject& obj) {
  for (const auto& child : obj.children())
    if (!child->IsDestroyed()) return child.get();
  return nullptr;
}

// Takes an object out of its parent at once and destroys it.
void DetachAndDestroy(engine::GameObject* obj) {
  // Detaching first takes the object out of the parent's child list at once, so a lookup straight
  // afterwards does not meet it again.
  if (!obj) return;
  obj->SetParent(nullptr, false);
  engine::Destroy(obj);
}

int HandSmall() { return CommonData::Instance().GlobalInt("handSmall"); }

}  // namespace

// ---- RoleItem ----------------------------------------------------------------------

std::vector<std::string> RoleItem::FrameNames(const DressJsonObject& row) {
  std::vector<std::string> names;
  const auto kind = static_cast<AnimType>(row.aminType);
  if (kind != AnimType::Restar && kind != AnimType::Yoyo) return names;
  const std::string id = std::to_string(row.ID);
  const int n = row.num_frames;
  // With ID 7 and three frames this gives 7, 7_1, 7_2; Yoyo then appends 7_1 and 7. A count of
  // zero or less gives an empty list, which StartAnimation treats as no animation.
  for (int k = 0; k < n; ++k) names.push_back(k == 0 ? id : id + "_" + std::to_string(k));
  if (kind == AnimType::Yoyo)
    for (int k = n - 2; k >= 0; --k) names.push_back(names[static_cast<size_t>(k)]);
  return names;
}

void RoleItem::Awake() { itemImage = GetComponent<engine::Image>(); }

void RoleItem::Start() {
  // A row set before this point is only stored; from here on SetTable restarts the animation
  // itself.
  started_ = true;
  StartAnimation();
}

void RoleItem::SetSprite(const engine::SpritePtr& sprite) {
  engine::Image* image = itemImage.get();
  if (!sprite || !image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

void RoleItem::SetTable(const DressJsonObject& row) {
  m_table = row;
  if (started_) StartAnimation();
}

void RoleItem::StartAnimation() {
  // The old routine has to stop before the names change, also when the new row has no frames;
  // otherwise a reused item would go on playing over its new picture.
  anim_.Stop();
  frameIndex = 0;
  frameNames = FrameNames(m_table);
  if (frameNames.empty()) return;
  anim_ = engine::StartRoutine(*this, PlayFrameAnim(this));
}

// The item can be destroyed during a wait, so the routine holds only a weak reference and resolves
// it again after waiting, before touching any member.
engine::Routine RoleItem::PlayFrameAnim(engine::Weak<RoleItem> self) {
  for (;;) {
    RoleItem* item = self.get();
    if (!item) co_return;
    // Loop count and times are read once per round, so a round keeps one timing throughout.
    const int runs = item->m_table.loop_Sum;
    const double frameSeconds = TableSeconds(item->m_table.tim_frames);
    const double pause = TableSeconds(item->m_table.tim_Delay);
    for (int run = 0; run < runs; ++run) {
      for (size_t k = 0;; ++k) {
        item = self.get();
        if (!item) co_return;
        if (k >= item->frameNames.size()) break;
        // Counts from 1 while a frame is showing; 0 means that no run is in progress.
        item->frameIndex = static_cast<int>(k) + 1;
        // Frames keep the size of the item picture.
        if (engine::Image* image = item->itemImage.get())
          if (auto sprite = dress_assets::Item(item->frameNames[k])) image->SetSprite(sprite);
        co_await engine::WaitSeconds(frameSeconds);
      }
      item->frameIndex = 0;
    }
    co_await engine::WaitSeconds(pause);
  }
}

void RoleItem::OnDestroy() {
  // The studio's data may already be gone (the panel discards it first).
  if (!DressData::HasInstance()) return;
  auto& dict = DressData::Instance().RoleItemDict;
  auto it = dict.find(m_table.ID);
  // The entry goes only if it still points to this item, because the same ID may have been
  // registered for another one since.
  if (it != dict.end() && it->second.unchecked() == this) dict.erase(it);
}

// ---- DressRole ----------------------------------------------------------------------

engine::Weak<DressRole> DressRole::_instance;

void DressRole::Awake() {
  _instance = this;
  // Loaded once here so the first item does not wait for the file.
  if (!assets::Prefab(kRoleItemTemplate)) engine::Log::Error("doll: template '{}' is missing", kRoleItemTemplate);
}

void DressRole::OnDestroy() {
  // A newer doll may already have taken the place of this one, and its reference must survive.
  if (_instance.unchecked() == this) _instance = nullptr;
}

engine::GameObject* DressRole::LayerContainer(int layer) const {
  auto it = layerContainers.find(std::to_string(layer));
  return it == layerContainers.end() ? nullptr : it->second.get();
}

engine::GameObject* DressRole::MakeContainer(const std::string& key, int layer) {
  engine::GameObject& doll = *gameObject();
  // Before the first container of a higher layer, else at the end.
  int place = doll.childCount();
  // For children 10 and 30 and a new layer 20, the search stops at index 1 and the order becomes
  // 10, 20, 30. The index counts destroyed children too, since SetSiblingIndex works on the full
  // child list.
  for (int i = 0; i < doll.childCount(); ++i) {
    engine::GameObject* child = doll.GetChild(i);
    if (child->IsDestroyed()) continue;
    auto number = LayerNumber(child->name());
    if (number && *number > layer) {
      place = i;
      break;
    }
  }
  engine::GameObject* container = doll.AddChild(key);
  container->rect().SetLocalPosition({0, 0, 0});
  container->rect().SetLocalScale({1, 1, 1});
  container->SetSiblingIndex(place);
  // Also replaces an entry whose container has died, so lookups by layer find the new one.
  layerContainers[key] = container;
  return container;
}

RoleItem* DressRole::NewRoleItem(engine::GameObject* container) {
  engine::GameObject* obj = assets::InstantiatePrefab(kRoleItemTemplate, container);
  if (!obj) return nullptr;
  RoleItem* item = obj->GetComponent<RoleItem>();
  if (!item) {
    engine::Log::Error("doll: '{}' carries no RoleItem", kRoleItemTemplate);
    engine::Destroy(obj);
  }
  return item;
}

void DressRole::CreateItem(int id) {
  const auto& table = CommonData::Instance().DressTableData;
  auto found = table.find(id);
  if (found == table.end()) {
    engine::Log::Warn("doll: item {} is not in the dress table; not drawn", id);
    return;
  }
  const DressJsonObject& row = found->second;
  const std::string key = std::to_string(row.layerIndex01);
  auto& dict = DressData::Instance().RoleItemDict;

  engine::GameObject* container = nullptr;
  if (auto it = layerContainers.find(key); it != layerContainers.end()) container = it->second.get();
  RoleItem* item = container ? DrawnItem(*container) : nullptr;
  if (item) {
    // The layer's item is reused: it becomes a plain drawing of the new row.
    auto old = dict.find(item->m_table.ID);
    // Must run before SetTable, while m_table still holds the old ID; otherwise the old ID would
    // keep pointing to an item that now shows something else.
    if (old != dict.end() && old->second.unchecked() == item) dict.erase(old);
    if (engine::Image* image = item->itemImage.get()) {
      // The tint and the hair references belong to the old row. Left in place, a later hair colour
      // change would tint whatever this layer shows now.
      image->color = engine::Color::white();
      if (frontHairImage.unchecked() == image) frontHairImage = nullptr;
      if (backHairImage.unchecked() == image) backHairImage = nullptr;
    }
    // Each pass detaches the child it found, so the next search moves on and the loop ends once no
    // live child is left.
    while (engine::GameObject* overlay = FirstLiveChild(*item->gameObject())) {
      if (handLineImage.unchecked() == overlay->GetComponent<engine::Image>()) handLineImage = nullptr;
      DetachAndDestroy(overlay);
    }
    item->SetTable(row);
  } else {
    if (!container) container = MakeContainer(key, row.layerIndex01);
    item = NewRoleItem(container);
    if (!item) return;
    item->SetTable(row);
  }
  item->SetSprite(dress_assets::Item(std::to_string(id)));
  // Registered under the ID that m_table now holds, which is the key OnDestroy looks up.
  dict[id] = item;

  const auto hair = ColourLabel::Parse(hairColorId_);
  switch (row.BigEquipTypeID) {
    case kSlotBackHair:
      AddOverlay(*item, "light", false);
      backHairImage = item->itemImage;
      if (hair && item->itemImage) item->itemImage->color = *hair;
      break;
    case kSlotFrontHair:
      frontHairImage = item->itemImage;
      AddOverlay(*item, "light", false);
      if (hair && item->itemImage) item->itemImage->color = *hair;
      break;
    case kSlotBody:
      // Re-tints a hand line already drawn; a hand drawn later picks up the stored colour in
      // AddOverlay, so body and hand may come in either order.
      SetBodyColorID(row.colorId);
      break;
    default:
      break;
  }
  if (row.SmallEquipType == HandSmall()) AddOverlay(*item, "line", true);
}

void DressRole::AddOverlay(RoleItem& item, const char* suffix, bool handLine) {
  engine::GameObject& obj = *item.gameObject();
  engine::Image* overlay = nullptr;
  // An item has a single overlay child. An existing one is reused with its colour as it stands;
  // tint and handLineImage are set only when the overlay is made here.
  if (engine::GameObject* child = FirstLiveChild(obj)) {
    overlay = child->GetComponent<engine::Image>();
  } else {
    engine::GameObject* made = assets::InstantiatePrefab(kAddImageTemplate, &obj);
    if (!made) return;
    overlay = made->GetComponent<engine::Image>();
    if (overlay && handLine) {
      if (auto colour = ColourLabel::OfRow(bodyColorId_)) overlay->color = *colour;
      handLineImage = overlay;
    }
  }
  if (!overlay) return;
  auto sprite = dress_assets::Item(std::to_string(item.m_table.ID) + suffix);
  if (!sprite) {
    // Hidden but kept as a child, so it does not show a picture that belongs to something else.
    overlay->SetEnabled(false);
    return;
  }
  overlay->SetEnabled(true);
  overlay->SetSprite(sprite);
  overlay->SetNativeSize();
}

void DressRole::RemoveItem(int id) {
  if (!DressData::HasInstance()) return;
  auto& dict = DressData::Instance().RoleItemDict;
  auto it = dict.find(id);
  if (it == dict.end()) return;
  RoleItem* item = it->second.get();
  // The entry is erased before the object goes, so OnDestroy finds nothing left to remove. If the
  // item is already dead, only the entry is dropped.
  dict.erase(it);
  if (item) DetachAndDestroy(item->gameObject());
}

void DressRole::SetBodyColorID(int id) {
  // The key is stored even when it has no colour row; in that case the hand line keeps its present
  // tint, and SaveRole writes the new key.
  bodyColorId_ = id;
  auto colour = ColourLabel::OfRow(id);
  if (!colour) return;
  if (engine::Image* line = handLineImage.get()) line->color = *colour;
}

void DressRole::SetHairColorID(const std::string& label) {
  auto colour = ColourLabel::Parse(label);
  if (!colour) {
    // An old or damaged outfit file: the doll keeps its colour.
    engine::Log::Warn("doll: hair colour '{}' is not a colour; kept '{}'", label, hairColorId_);
    return;
  }
  // Stored only after parsing succeeded. Hair that is not worn yet has a null image here and gets
  // this colour in CreateItem.
  hairColorId_ = label;
  if (engine::Image* front = frontHairImage.get()) front->color = *colour;
  if (engine::Image* back = backHairImage.get()) back->color = *colour;
}

std::vector<int> DressRole::WornIDs() const {
  std::vector<int> ids;
  // Walks the tree in sibling order, which MakeContainer keeps ascending by layer: items on layers
  // 10 and 30 come out in that order. Emptied containers add nothing.
  for (const auto& container : gameObject()->children()) {
    if (container->IsDestroyed()) continue;
    for (const auto& child : container->children()) {
      if (child->IsDestroyed()) continue;
      if (auto* item = child->GetComponent<RoleItem>()) ids.push_back(item->m_table.ID);
    }
  }
  return ids;
}

bool DressRole::SaveRole() {
  // The number has to be set before the call, as it decides which outfit file is written.
  const int number = CommonData::Instance().currentSaveID;
  LocalRoleData record;
  record.SaveNameID = number;
  record.BodyColor = bodyColorId_;
  record.HairColor = hairColorId_;
  record.roleData = WornIDs();
  // An edited outfit keeps the name the player gave it in the room.
  auto before = OutfitFiles::Read(number);
  if (before && !before->NickName.empty()) {
    record.NickName = before->NickName;
  } else {
    record.NickName = LanguageManager::Instance().Text(10022, number);
  }
  return OutfitFiles::Save(record);
}

bool DressRole::CreateBuyLocalData(int number) {
  auto record = OutfitFiles::Read(number);
  if (!record) {
    engine::Log::Warn("doll: outfit {} cannot be read ({}); nothing put on", number, OutfitFiles::RelativePath(number));
    return false;
  }
  // Set before the items go on, so hair is drawn in the saved colour; a refused colour does not
  // stop the outfit. The body colour comes from the row of the body item, not from the record.
  SetHairColorID(record->HairColor);
  DressData& data = DressData::Instance();
  // IDs without an entry are skipped and the result is still true: it reports that the file was
  // read, not that all its items were put on. Nothing already worn is taken off here first.
  for (int id : record->RoleDataIDList()) {
    if (DressItem* entry = data.Entry(id, "a saved outfit")) DressItemMgr::Instance().CreateByData(entry);
  }
  return true;
}

void DressRole::CreateByBook(int bookId) {
  const auto& books = CommonData::Instance().BookTable;
  auto book = books.find(bookId);
  if (book == books.end()) {
    engine::Log::Warn("doll: book suit {} does not exist; nothing put on", bookId);
    return;
  }
  DressData& data = DressData::Instance();
  // A suit brings only item IDs, so the doll's current hair colour stays and tints the suit's
  // hair.
  for (int id : book->second.group.suitId) {
    if (DressItem* entry = data.Entry(id, "a book suit")) DressItemMgr::Instance().CreateByData(entry);
  }
}

}  // namespace game
