/*
 * Runs the princess test from invitation to adoption. The intro opens the result window, which
 * draws a table row, reads its record and shows it; adopting asks for an ad, whose callback saves
 * the record as a new outfit and opens the welcome window. Both the intro and the result window
 * load the shared PrincessData table in OnInit. The result window keeps the drawn row, its record
 * and the shown object in step, and Show is where all three are renewed.
 */
#include "game/princess/princess_panels.h"

#include "engine/base/log.h"
#include "game/ads/analytics.h"
#include "game/config/language_manager.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/dress/outfit_files.h"
#include "game/dress/room_role.h"
#include "game/princess/princess_data.h"
#include "game/room/room_entries.h"
#include "game/room/room_panel.h"
#include "game/state/game_data.h"

namespace game {

using engine::GameObject;

namespace {


// A path missing from the template costs one label and a log line, and the rest of the window
// still works.
void SetText(PanelBase& panel, const char* path, const std::string& text) {
  if (auto* t = panel.root()->FindComponent<engine::Text>(path)) {
    t->SetText(text);
  } else {
    engine::Log::Warn("princess test: no text at '{}'", path);
  }
}

engine::Button* ButtonAt(PanelBase& panel, const char* path) {
  auto* button = panel.root()->FindComponent<engine::Button>(path);
  if (!button) engine::Log::Warn("princess test: no button at '{}'", path);
  return button;
}

// A drawn princess under `parent`; null when the template is missing.
GameObject* ShowPrincess(GameObject* parent, const LocalRoleData* record) {
  // The object is returned even when the record is null or the template has no RoomRole. A missing
  // record thus still yields a role object, with nothing drawn in it.
  GameObject* obj = parent ? assets::InstantiatePrefab(ResultPrincessPanel::kRoleTemplate, parent) : nullptr;
  if (auto* role = obj ? obj->GetComponent<RoomRole>() : nullptr) role->CreateRole(record);
  return obj;
}

}  // namespace

// ---- intro -----------------------------------------------------------------------

void TestPrincessPanel::OnInit() { PrincessData::Instance().LoadTable(); }

void TestPrincessPanel::Inited() {
  if (auto* yes = ButtonAt(*this, "BG/YesButton")) OnClickEventForButton(yes, [this] { StartTest(); });
  if (auto* close = ButtonAt(*this, "BG/Close")) OnClickEventForButton(close, [this] { Close(); });
  SetText(*this, "BG/title/Text", Lang(10254));
  SetText(*this, "BG/YesButton/Text", Lang(10255));
}

// Nothing after Close touches this panel's members, only the shared instances.
void TestPrincessPanel::StartTest() {
  Close();
  PanelController::Instance().Open<ResultPrincessPanel>();
  GameData::Instance().SetCollectItem(5, false);
}

void TestPrincessPanel::Destroy(PanelBase* panel, const std::string& name) {
  // Empties the table shared with the result window, which therefore cannot rely on the intro's
  // load and does its own.
  PrincessData::Instance().Clear();
  Panel::Destroy(panel, name);
}

// ---- result window ---------------------------------------------------------------

void ResultPrincessPanel::OnInit() { PrincessData::Instance().LoadTable(); }

void ResultPrincessPanel::Inited() {
  if (auto* again = ButtonAt(*this, "BG/NoButton")) OnClickEventForButton(again, [this] { DrawAgain(); });
  if (auto* adopt = ButtonAt(*this, "BG/YesButton")) OnClickEventForButton(adopt, [this] { AskToAdopt(); });
  if (auto* close = ButtonAt(*this, "BG/Close")) OnClickEventForButton(close, [this] { Close(); });
  SetText(*this, "BG/YesButton/Text", Lang(10256));
  SetText(*this, "BG/NoButton/Text", Lang(10257));
  roleParent = Find("BG/Role");
}

void ResultPrincessPanel::OnShow(const PanelArgs&) {
  // Showing the window again keeps the princess already there; a new one is drawn only when no
  // shown object is alive.
  if (!shownRoleObject.get()) Show();
}

void ResultPrincessPanel::Show() {
  const auto& table = PrincessData::Instance().PrincessTable;
  const int rows = static_cast<int>(table.size());
  // With 5 rows and lastPick 3, Draw takes 1 to 4 and raises 3 and 4 to 4 and 5, so 3 cannot
  // repeat. An empty table gives 0, which finds no row below.
  pickedIndex = PrincessData::Draw(rows, lastPick);
  lastPick = pickedIndex;
  // Cleared before the read, so a failed lookup cannot leave the previous princess open to
  // adoption.
  roleData.reset();
  auto row = table.find(pickedIndex);
  if (row != table.end()) {
    roleData = OutfitFiles::ReadRelative(PrincessData::RecordPath(row->second));
    if (!roleData) engine::Log::Warn("princess test: the record of princess {} is missing", row->second.Princess);
    SetText(*this, "BG/title/Text", Lang(row->second.namelang));
  } else {
    engine::Log::Warn("princess test: the princess table is empty");
  }
  shownRoleObject = ShowPrincess(roleParent.get(), roleData ? &*roleData : nullptr);
  // Nothing to adopt without a record; nothing to draw without rows.
  if (auto* adopt = root()->FindComponent<engine::Button>("BG/YesButton")) adopt->interactable = roleData.has_value();
  if (auto* again = root()->FindComponent<engine::Button>("BG/NoButton")) again->interactable = rows > 0;
}

void ResultPrincessPanel::DrawAgain() {
  // Show overwrites the reference without destroying what it pointed to, so the old princess has
  // to go first.
  if (GameObject* shown = shownRoleObject.get()) engine::Destroy(shown);
  shownRoleObject.reset();
  AnalyticsAdapter::Instance().EventTrack("AgainPrincess");
  Show();
}

void ResultPrincessPanel::AskToAdopt() {
  // The flag ignores further clicks while an ad request is pending, which would otherwise adopt
  // the same princess more than once.
  if (!roleData || askingForAd_) return;
  const auto& table = PrincessData::Instance().PrincessTable;
  auto row = table.find(pickedIndex);
  if (row == table.end()) return;
  // What the ad pays for is fixed now: the princess shown when it was asked.
  const LocalRoleData record = *roleData;
  const int nameText = row->second.namelang;
  // The window may be gone when the ad ends. The callback carries its own copies of the record and
  // name, so the adoption goes ahead regardless and only the steps on the window are skipped.
  engine::Weak<ResultPrincessPanel> self(this);
  // Set before the call: if the callback ran inside it, setting the flag afterwards would leave it
  // on for good.
  askingForAd_ = true;
  const bool shown = ad_flow::PlayStimulateAds(
      [self, record, nameText] {
        // Cleared before adopting, so that after a failed save the window stays open and the
        // player can ask again.
        if (ResultPrincessPanel* panel = self.get()) panel->askingForAd_ = false;
        if (AdoptPrincess(record, nameText) == 0) return;
        // Looked up afresh, because AdoptPrincess opens another panel in between and the earlier
        // pointer may no longer hold.
        if (ResultPrincessPanel* panel = self.get()) panel->Close();
      },
      kAdPlacement);
  // Without an ad the request is over, so the button must work again.
  if (!shown) askingForAd_ = false;
}

// ---- welcome ---------------------------------------------------------------------

void PrincessRewarPanel::Inited() {
  if (auto* yes = ButtonAt(*this, "BG/YesButton")) OnClickEventForButton(yes, [this] { Close(); });
  SetText(*this, "BG/YesButton/Text", Lang(10066));
  showParent = Find("BG/Show");
}

void PrincessRewarPanel::OnShow(const PanelArgs& para) {
  const LocalRoleData& record = PanelArg<LocalRoleData>(para, 0, kTypeName);
  // Removes what an earlier showing left, so that two princesses do not stand on top of each
  // other.
  if (GameObject* parent = showParent.get()) {
    for (const auto& child : parent->children()) engine::Destroy(child.get());
  }
  ShowPrincess(showParent.get(), &record);
}

// Returns the button whose click closes this window, or null inside the optional when the template
// lacks it.
std::optional<engine::Button*> PrincessRewarPanel::BackButton() { return ButtonAt(*this, "BG/YesButton"); }

// ---- adoption --------------------------------------------------------------------

int AdoptPrincess(LocalRoleData record, int nameText) {
  GameData& game = GameData::Instance();
  // With a count of 7 she becomes outfit 8. The count itself moves only after the save, so a
  // failed attempt uses up no number.
  const int number = game.BodySaveSum() + 1;
  // Must be set before Save, which names the file by it.
  record.SaveNameID = number;
  // The name is stored as text in the language of the moment, so a later change of language does
  // not alter it.
  record.NickName = Lang(nameText);
  // Her file first: the doll list's entry never writes the file it shows.
  if (!OutfitFiles::Save(record)) {
    engine::Log::Error("princess test: outfit {} could not be saved; she is not adopted", number);
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10430);
    return 0;
  }
  game.SetBodySaveSum(number);
  // The room and its list may be absent. By now the file and the count are stored, so only the
  // immediate list entry is skipped.
  if (RoomPanel* room = RoomPanel::_instance.get()) {
    if (GameObject* list = room->CreateBodyGridTransform.get()) {
      if (GameObject* entry = assets::InstantiatePrefab(RoomGridBodyItem::kTemplate, list)) {
        entry->SetName("Doll" + std::to_string(number));
        RoomGridBodyItem::Make(*entry, record);
        entry->SetSiblingIndex(1);  // right after the add button
      }
    }
  }
  // The record travels as argument 0, which PrincessRewarPanel::OnShow reads back as a
  // LocalRoleData.
  PanelController::Instance().Open<PrincessRewarPanel>(record);
  AnalyticsAdapter::Instance().EventTrack("WelcomePrincess");
  // AskToAdopt closes its window on any result other than 0, the value kept for a failed save.
  return number;
}

}  // namespace game
