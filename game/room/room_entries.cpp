/*
 * Connects the studio's lists and tabs to the player's taps. Setting up an entry, list or tab
 * looks up the child objects it needs, tolerates missing ones and hooks the buttons. Room items
 * and tabs are reached again by number through RoomData, dolls through a weak pointer to their
 * component. A tap that adds an object first raises the placement count, then lets RoomItemMgr
 * create the object, and lowers the count again if that fails. The open category is kept in
 * RoomData's currentOpenGroup, which the tabs share.
 */
#include "game/room/room_entries.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/shared/assets.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_open_type.h"
#include "game/dress/outfit_files.h"
#include "game/dress/room_role.h"
#include "game/room/room_data.h"
#include "game/room/room_move_item.h"
#include "game/state/local_data_manager.h"

namespace game {

namespace {

void Toast(int textId) { PanelController::Instance().Open<ToastTip>(ToastType::LangID, textId); }

// Taps reach the models through the open studio's data, so a tap that
// arrives after the studio has gone does nothing.
void ClickEntry(int id) {
  if (!RoomData::HasInstance()) return;
  if (RoomGridItem* entry = RoomData::Instance().Entry(id)) entry->OnClick();
}

void ClickTab(int category) {
  if (!RoomData::HasInstance()) return;
  auto& tabs = RoomData::Instance().RoomHorizontal;
  if (auto it = tabs.find(category); it != tabs.end()) it->second->OnClick();
}

}  // namespace

// ---- RoomGridItem ----------------------------------------------------------------

RoomGridItem::RoomGridItem(engine::GameObject* entry, const RoomJsonObject& row) : itemTransform(entry), m_table(row) {
  if (!entry) return;
  AdsIcon = entry->Find("ads");
  if (auto* button = entry->GetComponent<engine::Button>()) {
    // The listener keeps just the number, not this entry, so it holds no pointer that could
    // outlive the studio's data.
    const int id = ID();
    button->onClick.AddListener([id] { ClickEntry(id); });
  }
  if (auto* thumb = entry->FindComponent<engine::Image>("showImage")) {
    const auto& paths = CommonData::Instance().RoomPath;
    // A word sticker shows the picture it places: its square thumbnail holds
    // the wide sticker at a third of its height, too small for a long word.
    engine::SpritePtr picture;
    if (Category() == static_cast<int>(RoomMoveType::Word)) picture = RoomData::Picture(ID(), Category());
    if (!picture)
      if (auto path = paths.find(Category()); path != paths.end())
        picture = RoomData::Thumbnail(ID(), Category(), path->second.picName);
    thumb->SetSprite(std::move(picture));
  }
  if (engine::GameObject* ads = AdsIcon.get()) ads->SetActive(false);
}

void RoomGridItem::Lock(bool show) {
  shown_ = show;
  if (engine::GameObject* e = itemTransform.get()) e->SetActive(show);
}

void RoomGridItem::SetAdsItem(bool locked) {
  adLocked = locked;
  if (engine::GameObject* ads = AdsIcon.get()) ads->SetActive(locked);
}

void RoomGridItem::OnClick() {
  if (adLocked) {
    engine::Log::Warn("room studio: item {} is still ad-locked; the tap is ignored", ID());
    return;
  }
  RoomItemMgr& mgr = RoomItemMgr::Instance();
  // A background replaces the current one instead of adding an object, so it takes no placement
  // count and has no limit.
  if (Category() == static_cast<int>(RoomMoveType::Bg)) {
    mgr.OnClickRoomItem(*this);
    return;
  }
  if (!RoomData::CountPlacement(ID())) {
    Toast(kRefusedText);
    return;
  }
  // The copy was counted before it existed. If nothing could be placed the count is taken back, or
  // the item would reach its limit without being in the room.
  if (!mgr.OnClickRoomItem(*this)) RoomData::CountRemoval(ID());
}

// ---- RoomGridBodyItem --------------------------------------------------------------

RoomGridBodyItem* RoomGridBodyItem::Make(engine::GameObject& entry, const LocalRoleData& record) {
  auto* item = entry.AddComponent<RoomGridBodyItem>();
  // The record has to be in place before Bind, which draws the thumbnail and fills the name field
  // from it.
  item->roleData_ = record;
  item->Bind();
  return item;
}

void RoomGridBodyItem::Bind() {
  engine::GameObject* entry = gameObject();
  engine::Weak<RoomGridBodyItem> self(this);
  playerTransform = entry->Find("Player");
  if (engine::GameObject* player = playerTransform.get()) {
    engine::GameObject* thumb = assets::InstantiatePrefab(kThumbTemplate, player);
    if (auto* role = thumb ? thumb->GetComponent<RoomGridRole>() : nullptr) {
      role->CreateRole(&roleData_);
    } else {
      engine::Log::Error("room studio: the doll thumbnail '{}' could not be made", kThumbTemplate);
    }
  }
  nameField = entry->FindComponent<engine::InputField>("InputField");
  if (engine::InputField* field = nameField.get()) {
    // Set without notifying, so that filling the field is not taken for a rename and does not
    // rewrite the outfit file.
    field->SetTextWithoutNotify(roleData_.NickName);
    field->onValueChanged.AddListener([self](const std::string& name) {
      if (RoomGridBodyItem* item = self.get()) item->OnNameChanged(name);
    });
  }
  // Adds a tap listener that calls the given method. The weak pointer is checked at the tap, since
  // the component may be gone by then; a missing button is left unbound.
  auto bind = [&](engine::Button* button, void (RoomGridBodyItem::*action)()) {
    if (!button) return;
    button->onClick.AddListener([self, action] {
      if (RoomGridBodyItem* item = self.get()) (item->*action)();
    });
  };
  bind(entry->GetComponent<engine::Button>(), &RoomGridBodyItem::OnClick);
  bind(entry->FindComponent<engine::Button>("Delete"), &RoomGridBodyItem::Delete);
  bind(entry->FindComponent<engine::Button>("Edit"), &RoomGridBodyItem::Edit);
}

void RoomGridBodyItem::OnClick() {
  const int number = roleData_.SaveNameID;
  if (!RoomData::CountPlacement(number)) {
    Toast(kRefusedText);
    return;
  }
  RoomItemMgr& mgr = RoomItemMgr::Instance();
  RoomMoveItem* doll = mgr.CreateDoll(roleData_);
  if (!doll) {
    RoomData::CountRemoval(number);
    return;
  }
  // CreateDoll neither positions the doll nor reports the change, so both are done here; for room
  // items OnClickRoomItem does this.
  doll->SetOffset();
  mgr.NotifyChanged();
}

void RoomGridBodyItem::OnNameChanged(const std::string& name) {
  // The record takes the name before the save, so this entry goes on using the new name even if
  // writing it fails.
  roleData_.NickName = name;
  if (!OutfitFiles::Save(roleData_))
    engine::Log::Warn("room studio: the new name of outfit {} could not be saved", roleData_.SaveNameID);
}

void RoomGridBodyItem::Delete() {
  // Copied first, so that nothing below reads the component once its object has been destroyed.
  const int number = roleData_.SaveNameID;
  engine::Destroy(gameObject());
  // Through the store, so a rename still being written cannot bring it back.
  if (!LocalDataManager::Instance().DeleteData(OutfitFiles::RelativePath(number)))
    engine::Log::Warn("room studio: outfit {} could not be deleted", number);
}

void RoomGridBodyItem::Edit() {
  PanelController& pc = PanelController::Instance();
  // The dress panel is opened before the room is closed, so a failed opening leaves the player in
  // the room rather than with neither panel.
  if (!pc.OpenByName("DressPanel", DressOpenType::Edit, roleData_.SaveNameID)) {
    engine::Log::Warn("room studio: the dress studio could not be opened; the room stays");
    return;
  }
  pc.Close("RoomPanel");
}

// ---- RoomVerticalItem --------------------------------------------------------------

RoomVerticalItem::RoomVerticalItem(engine::GameObject* list, int cat) : itemTransform(list), category(cat) {
  if (!list) return;
  CreateTransform = list->Find("Viewport/Content");
  canvasGroup = list->GetComponent<engine::CanvasGroup>();
  Helper::SetActive(canvasGroup.get(), false);
}

void RoomVerticalItem::SetCanvasActive(bool on) {
  shown_ = on;
  Helper::SetActive(canvasGroup.get(), on);
}

// ---- RoomHorizontalItem ------------------------------------------------------------

RoomHorizontalItem::RoomHorizontalItem(engine::GameObject* tab, int category) : itemTransform(tab), slotType(category) {
  const auto& paths = CommonData::Instance().RoomPath;
  if (auto path = paths.find(category); path != paths.end()) picName_ = path->second.picName;
  if (!tab) return;
  tabImage = tab->GetComponent<engine::Image>();
  iconImage = tab->FindComponent<engine::Image>("Image");
  if (auto* button = tab->GetComponent<engine::Button>()) button->onClick.AddListener([category] { ClickTab(category); });
  // Needs picName_ and iconImage from above, since closing the tab also gives it its plain icon.
  SetActive(false);
}

void RoomHorizontalItem::SetActive(bool on) {
  open_ = on;
  if (engine::Image* tab = tabImage.get()) tab->SetEnabled(on);
  if (engine::Image* icon = iconImage.get())
    icon->SetSprite(assets::Sprite(DressData::RoomAssetsBundle, on ? picName_ + "select" : picName_));
}

void RoomHorizontalItem::OnClick() {
  RoomData& data = RoomData::Instance();
  // A tap on the open tab changes nothing. Otherwise currentOpenGroup still names the old category
  // here, so the old list and tab must be closed before it is overwritten. A category without a
  // list or tab is skipped.
  if (slotType == data.currentOpenGroup) return;
  if (auto old = data.RoomVerticalGroup.find(data.currentOpenGroup); old != data.RoomVerticalGroup.end())
    old->second->SetCanvasActive(false);
  if (auto old = data.RoomHorizontal.find(data.currentOpenGroup); old != data.RoomHorizontal.end())
    old->second->SetActive(false);
  data.currentOpenGroup = slotType;
  if (auto list = data.RoomVerticalGroup.find(slotType); list != data.RoomVerticalGroup.end())
    list->second->SetCanvasActive(true);
  SetActive(true);
}

}  // namespace game
