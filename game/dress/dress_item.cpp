/*
 * Keeps the state of list entries, slot tabs and slot lists in plain models and copies it to the
 * scene objects when those exist. An entry's setters change the model first, so an entry without
 * an object still holds the right state and Bind can bring a new object up to date. Clicks travel
 * the other way, from the entry's button through ClickEntry to DressItemMgr, which edits the worn
 * table and calls OnSelect or OnDisSelect back on the item for its frame and its picture on the
 * doll.
 */
#include "game/dress/dress_item.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/core/helper_ui.h"
#include "game/core/shared/assets.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_item_mgr.h"
#include "game/dress/dress_role.h"

namespace game {

namespace {

constexpr const char* kFrameSelect = "dressItemSelect";
constexpr const char* kFrameUnSelect = "dressItemUnSelect";

// A click on an entry reaches the model through the open studio's data, so
// a late click on an entry of a studio that has gone does nothing.
void ClickEntry(int id) {
  if (!DressData::HasInstance()) return;
  DressData& data = DressData::Instance();
  auto it = data.DressAllGridItem.find(id);
  if (it == data.DressAllGridItem.end()) return;
  DressItem& item = *it->second;
  if (item.adLocked) {
    engine::Log::Warn("dress studio: item {} is still ad-locked; the click is ignored", id);
    return;
  }
  DressItemMgr::Instance().OnClickDressItem(&item);
}

}  // namespace

// ---- DressItem ---------------------------------------------------------------------

DressItem::DressItem(engine::GameObject* entry, const DressJsonObject& row) : m_table(row) { Bind(entry); }

// The references are cleared before the null test, so a model whose entry is taken away keeps none
// to the old object's parts.
void DressItem::Bind(engine::GameObject* entry) {
  itemTransform = entry;
  frameImage = nullptr;
  AdsIcon = nullptr;
  AnimIcon = nullptr;
  if (!entry) return;
  frameImage = entry->GetComponent<engine::Image>();
  AdsIcon = entry->Find("ads");
  AnimIcon = entry->Find("anim");
  if (auto* button = entry->GetComponent<engine::Button>()) {
    // A recycled entry may still carry the click of the item it showed before; without this, one
    // tap would pick both.
    button->onClick.RemoveAllListeners();
    // The click holds the ID instead of this item, so it can fire after the item is destroyed and
    // simply find nothing.
    const int id = ID();
    button->onClick.AddListener([id] { ClickEntry(id); });
  }
  if (auto* thumb = entry->FindComponent<engine::Image>("showImage")) {
    const auto& paths = CommonData::Instance().DressPath;
    auto path = paths.find(Slot());
    if (path != paths.end()) thumb->SetSprite(assets::Sprite(path->second.picName, std::to_string(ID())));
  }
  entry->SetActive(shown_);
  ApplyFrame();
  ApplyMarks();
}

void DressItem::Lock(bool show) {
  shown_ = show;
  if (engine::GameObject* e = itemTransform.get()) e->SetActive(show);
}

void DressItem::SetAdsItem(bool locked) {
  adLocked = locked;
  adMark_ = locked;
  ApplyMarks();
}

void DressItem::SetAnimMark(bool show) {
  animMark_ = show;
  ApplyMarks();
}

void DressItem::DeleteID(bool selected) {
  selected_ = selected;
  ApplyFrame();
}

// Only the frame and the doll change here; entering the item in the worn table is the caller's
// job. Without a live doll the frame still changes.
void DressItem::OnSelect() {
  DeleteID(true);
  if (DressRole* role = DressRole::_instance.get()) role->CreateItem(ID());
}

void DressItem::OnDisSelect() {
  DeleteID(false);
  if (DressRole* role = DressRole::_instance.get()) role->RemoveItem(ID());
}

void DressItem::ByReplace() { OnDisSelect(); }

void DressItem::ApplyFrame() {
  engine::Image* frame = frameImage.get();
  if (!frame) return;
  frame->SetSprite(assets::Sprite(DressData::CommonAssetsBundle, selected_ ? kFrameSelect : kFrameUnSelect));
}

void DressItem::ApplyMarks() {
  if (engine::GameObject* ads = AdsIcon.get()) ads->SetActive(adMark_);
  if (engine::GameObject* anim = AnimIcon.get()) anim->SetActive(animMark_);
}

// ---- DressHorizontalItem -------------------------------------------------------------

DressHorizontalItem::DressHorizontalItem(engine::GameObject* tab, int slot) : itemTransform(tab), slotType(slot) {
  if (!tab) return;
  tabImage = tab->GetComponent<engine::Image>();
  // The starting state is read from the template's image, so isOpen agrees with what is drawn
  // before the first SetOpen.
  open_ = tabImage && tabImage->enabled();
  if (auto* icon = tab->FindComponent<engine::Image>("Image")) {
    const auto& paths = CommonData::Instance().DressPath;
    auto path = paths.find(slot);
    if (path != paths.end()) icon->SetSprite(assets::Sprite(DressData::CommonAssetsBundle, path->second.picName));
  }
}

void DressHorizontalItem::SetOpen(bool open) {
  open_ = open;
  if (auto* image = tabImage.get()) image->SetEnabled(open);
}

// ---- DressVerticalItem -------------------------------------------------------------

DressVerticalItem::DressVerticalItem(engine::GameObject* list) : itemTransform(list) {
  if (!list) return;
  CreateTransform = list->Find("Viewport/Content");
  canvasGroup = list->GetComponent<engine::CanvasGroup>();
  // The template's alpha decides the starting state, and the object's active flag is then made to
  // match it.
  shown_ = canvasGroup && canvasGroup->alpha > 0;
  list->SetActive(shown_);
}

void DressVerticalItem::Show(bool on) {
  shown_ = on;
  if (auto* group = canvasGroup.get()) Helper::SetActive(group, on);
  // A hidden list also leaves the scene's update, layout and drawing passes:
  // seventeen of the eighteen lists are hidden at any time.
  if (engine::GameObject* list = itemTransform.get()) list->SetActive(on);
}

}  // namespace game
