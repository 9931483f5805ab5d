/*
 * Runs the dress-up studio screen: it builds the lists, tabs and doll, opens on a new doll, a
 * saved outfit or a book suit, and leads out to the room or dice screen with or without saving.
 * Inited builds the entries and the doll, and OnShow then dresses the doll from them. Entry taps,
 * Random and the emptying of slots go through DressItemMgr, with the state in DressData. Destroy
 * stops the random routine and discards that data, so a later opening builds it anew.
 */
#include "game/dress/dress_panel.h"

#include "engine/base/log.h"
#include "engine/core/calls.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/ads/ads.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/dress/air_panel.h"
#include "game/dress/color_panel.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_item_mgr.h"
#include "game/dress/dress_role.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"
#include "game/state/prefs_data.h"

namespace game {

using engine::GameObject;

namespace {


void SetText(PanelBase& panel, const char* path, int id) {
  if (auto* text = panel.root()->FindComponent<engine::Text>(path)) {
    text->SetText(Lang(id));
  } else {
    engine::Log::Warn("dress studio: no text at '{}'", path);
  }
}

// Screens of other folders open by name; one that is not there yet logs
// and opens nothing (null).
PanelBase* OpenOtherScreen(const std::string& name) { return PanelController::Instance().OpenByName(name); }
void OpenSigninPanel() { OpenOtherScreen("SigninPanel"); }
void OpenBookPanel() { OpenOtherScreen("BookPanel"); }

// The studio's own windows, top-most first, with what the back key presses in each.
struct OwnWindow {
  const char* window;
  const char* back;
};
constexpr OwnWindow kOwnWindows[] = {
    {"UI/CustomColor", "UI/CustomColor/BG/No"},
    {"UI/DeleteTip", "UI/DeleteTip/bg/Close"},
    {"UI/SaveTip", "UI/SaveTip/bg/Close"},
};

const OwnWindow* OpenOwnWindow(const PanelBase& panel) {
  for (const OwnWindow& w : kOwnWindows) {
    GameObject* window = panel.Find(w.window);
    auto* group = window ? window->GetComponent<engine::CanvasGroup>() : nullptr;
    // An active object is not enough: a window can be hidden through its canvas group alone, so
    // its alpha and raycast blocking are tested too.
    if (group && window->activeInHierarchy() && group->alpha > 0 && group->blocksRaycasts) return &w;
  }
  return nullptr;
}

// A button's press effect, then `action`; the previous binding goes.
void Rebind(PanelBase& panel, engine::Button* button, std::function<void()> action) {
  if (!button) return;
  // Clearing first matters for the save question, which binds its buttons at each opening;
  // listeners would otherwise pile up and run older answers too.
  button->onClick.RemoveAllListeners();
  panel.OnClickEventForButton(button, std::move(action));
}

}  // namespace

engine::Weak<GameObject> DressPanel::deleteButtonObject;

void DressPanel::ShowDelete(bool on) {
  if (GameObject* button = deleteButtonObject.get()) button->SetActive(on);
}

void DressPanel::OnInit() {
  for (const char* path : {kVerticalTemplate, kHorizontalTemplate, kItemTemplate, DressRole::kRoleTemplate})
    if (!assets::Prefab(path)) engine::Log::Error("dress studio: template '{}' is missing", path);
  // Dropped with the panel when it is gone by then.
  engine::Weak<DressPanel> self(this);
  engine::Invoke(*this, "OpenAirPanel", [self] {
    if (DressPanel* panel = self.get()) panel->OpenAirPanel();
  }, 10.0f);
}

void DressPanel::OpenAirPanel() {
  if (!root()) return;
  PanelController::Instance().Open<AirPanel>();
}

std::optional<engine::Button*> DressPanel::BackButton() {
  const OwnWindow* open = OpenOwnWindow(*this);
  if (!open) return Panel::BackButton();
  GameObject* object = Find(open->back);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  // This returns a filled optional holding null, not an empty one: the open window has no button
  // to press, and the base panel's back button is not used instead.
  if (!button || !object->activeInHierarchy() || !button->IsInteractable()) return nullptr;
  return button;
}

bool DressPanel::ShowsOwnWindow() const { return OpenOwnWindow(*this) != nullptr; }

void DressPanel::Inited() {
  verticalContainer = Find("UI/Scroll/Vertical");
  tabContainer = Find("UI/Scroll/Horizontal/Viewport/mask/Content");
  playerParent = Find("Player");
  saveTip = &Get<engine::CanvasGroup>("UI/SaveTip");
  deleteTip = &Get<engine::CanvasGroup>("UI/DeleteTip");
  deleteButtonObject = Find("UI/Delete");

  Rebind(*this, &Get<engine::Button>("UI/Save"), [this] { AskToSave(true); });
  Rebind(*this, &Get<engine::Button>("UI/ToDice"), [this] { AskToSave(false); });
  Rebind(*this, &Get<engine::Button>("UI/SaveTip/bg/Close"), [this] {
    // Both answers are unbound on closing because each carries the destination of the question
    // just dropped; AskToSave binds them again.
    FindChecked("UI/SaveTip/bg/No").GetComponent<engine::Button>()->onClick.RemoveAllListeners();
    FindChecked("UI/SaveTip/bg/Yes").GetComponent<engine::Button>()->onClick.RemoveAllListeners();
    Helper::SetActive(saveTip.get(), false);
  });
  Rebind(*this, &Get<engine::Button>("UI/Delete"), [this] { Helper::SetActive(deleteTip.get(), true); });
  Rebind(*this, &Get<engine::Button>("UI/DeleteTip/bg/Yes"), [this] {
    DressItemMgr::Instance().ClearAll(false);
    Helper::SetActive(deleteTip.get(), false);
    AnalyticsAdapter::Instance().EventTrack("ClearDress");
  });
  for (const char* path : {"UI/DeleteTip/bg/No", "UI/DeleteTip/bg/Close"})
    Rebind(*this, &Get<engine::Button>(path), [this] { Helper::SetActive(deleteTip.get(), false); });
  Rebind(*this, &Get<engine::Button>("UI/BookButton"), [] { OpenBookPanel(); });
  Rebind(*this, &Get<engine::Button>("UI/Random"), [this] { StartRandom(); });

  // Order matters from here: the lists must exist before one can be opened, and the entries before
  // ApplyOwnership can show or pool them.
  BuildLists();
  if (GameObject* player = playerParent.get()) {
    if (!assets::InstantiatePrefab(DressRole::kRoleTemplate, player))
      engine::Log::Error("dress studio: the doll could not be made");
  }
  DressData& data = DressData::Instance();
  // The starting tab is opened by hand, because OnTabClick ignores a tap on the slot that is
  // already current.
  if (auto list = data.DressVerticalGroup.find(data.currentOpenGroup); list != data.DressVerticalGroup.end())
    list->second->Show(true);
  if (auto tab = data.DressHorizontal.find(data.currentOpenGroup); tab != data.DressHorizontal.end())
    tab->second->SetOpen(true);
  data.ApplyOwnership();

  SetText(*this, "UI/SaveTip/bg/Text", 10023);
  SetText(*this, "UI/SaveTip/bg/No/Text", 10019);
  SetText(*this, "UI/DeleteTip/bg/No/Text", 10019);
  SetText(*this, "UI/SaveTip/bg/Yes/Text", 10018);
  SetText(*this, "UI/DeleteTip/bg/Yes/Text", 10018);
  SetText(*this, "UI/DeleteTip/bg/Text", 10024);
  SetText(*this, "UI/Delete/Text", 10219);
  SetText(*this, "UI/Save/Text", 10216);
  SetText(*this, "UI/BookButton/Text", 10012);
  if (IAds* ads = AdsController::Instance().AdsInstance()) ads->ShowBanner(2);

  OpenSideScreens();
}

void DressPanel::BuildLists() {
  DressData& data = DressData::Instance();
  GameObject* lists = verticalContainer.get();
  GameObject* tabs = tabContainer.get();
  for (const auto& [slot, row] : CommonData::Instance().DressPath) {
    // Named by slot and item ID, so scripted runs and tests can address them.
    GameObject* list = lists ? assets::InstantiatePrefab(kVerticalTemplate, lists) : nullptr;
    if (list) list->SetName("List" + std::to_string(slot));
    data.DressVerticalGroup[slot] = std::make_unique<DressVerticalItem>(list);
    GameObject* tab = tabs ? assets::InstantiatePrefab(kHorizontalTemplate, tabs) : nullptr;
    if (tab) tab->SetName("Tab" + std::to_string(slot));
    data.DressHorizontal[slot] = std::make_unique<DressHorizontalItem>(tab, slot);
    if (auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr) {
      engine::Weak<DressPanel> self(this);
      const int s = slot;
      button->onClick.AddListener([self, s] {
        if (DressPanel* panel = self.get()) panel->OnTabClick(s);
      });
    }
  }
  // Runs after the loop above because an entry is parented to its slot's content object. A row
  // whose slot has no list still gets a model, only without an entry object.
  data.BuildItems([&data](const DressJsonObject& row) -> GameObject* {
    auto list = data.DressVerticalGroup.find(row.BigEquipTypeID);
    if (list == data.DressVerticalGroup.end()) return nullptr;
    GameObject* content = list->second->CreateTransform.get();
    GameObject* entry = content ? assets::InstantiatePrefab(kItemTemplate, content) : nullptr;
    if (entry) entry->SetName(std::to_string(row.ID));
    return entry;
  });
}

// There are four cases. On the first opening a new sign-in day shows only the sign-in screen, and
// otherwise only the book; on later openings a new sign-in day shows nothing, and otherwise the
// book. bookOpen keeps the first opening from showing the book twice.
void DressPanel::OpenSideScreens() {
  CommonData& common = CommonData::Instance();
  const bool newSigninDay = Helper::IsNewDay(ConstClass::Signin);
  bool bookOpen = false;
  if (common.isFirstOpenDress) {
    common.isFirstOpenDress = false;
    if (newSigninDay) {
      OpenSigninPanel();
    } else {
      OpenBookPanel();
      bookOpen = true;
    }
  }
  // Once the day's sign-in is done, every build shows the book on top (once).
  if (!newSigninDay && !bookOpen) OpenBookPanel();
}

void DressPanel::OnShow(const PanelArgs& para) {
  DressOpenType mode = DressOpenType::Create;
  int number = 0;
  if (para.empty()) {
    engine::Log::Warn("dress studio opened without a mode; a new doll is made");
  } else {
    // The mode may arrive as a plain int or as the enum; std::any_cast matches exact types only,
    // so the int is tried first.
    if (const int* asInt = std::any_cast<int>(&para[0])) {
      mode = static_cast<DressOpenType>(*asInt);
    } else {
      mode = PanelArg<DressOpenType>(para, 0, kTypeName);
    }
    if (para.size() > 1) number = PanelArg<int>(para, 1, kTypeName);
  }
  DressData& data = DressData::Instance();
  DressItemMgr& mgr = DressItemMgr::Instance();
  CommonData& common = CommonData::Instance();
  // Clicking a none item empties its slot and selects its frame at once, with no routine, so the
  // slots are clear before the outfit below is put on.
  for (const auto& [slot, row] : common.DressPath) {
    if (slot == kSlotBody) continue;
    if (DressItem* none = data.Entry(row.DeleteID, "a slot's none item")) mgr.OnClickDressItem(none);
  }
  auto newDoll = [&] {
    isNewOutfit = true;
    common.currentSaveID = GameData::Instance().BodySaveSum();
    // The body is put on by the click routine after the end of the frame, so it is not yet worn
    // when newDoll returns.
    if (DressItem* body = data.Entry(common.GlobalInt("DefaultBodyID"), "the default body")) mgr.OnClickDressItem(body);
  };
  DressRole* doll = DressRole::_instance.get();
  switch (mode) {
    case DressOpenType::Suit:
      newDoll();
      if (doll) doll->CreateByBook(number);
      break;
    case DressOpenType::Edit:
      isNewOutfit = false;
      common.currentSaveID = number;
      // A failed load and a missing doll are treated alike; newDoll then overwrites both
      // isNewOutfit and currentSaveID set just above.
      if (!doll || !doll->CreateBuyLocalData(number)) {
        // An outfit that cannot be read is not overwritten: the player gets a new doll.
        engine::Log::Warn("dress studio: outfit {} cannot be edited; a new doll is made instead", number);
        newDoll();
      }
      break;
    case DressOpenType::Create:
    // An int outside the enum's values lands here too and is treated as Create.
    default:
      newDoll();
      AnalyticsAdapter::Instance().EventTrack("CreateRole");
      break;
  }
}

void DressPanel::OnShowed() { PanelController::Instance().Close("DiceStartPanel"); }

void DressPanel::OnTabClick(int slot) {
  DressData& data = DressData::Instance();
  if (slot == data.currentOpenGroup) return;
  if (auto old = data.DressVerticalGroup.find(data.currentOpenGroup); old != data.DressVerticalGroup.end())
    old->second->Show(false);
  if (auto old = data.DressHorizontal.find(data.currentOpenGroup); old != data.DressHorizontal.end())
    old->second->SetOpen(false);
  if (auto list = data.DressVerticalGroup.find(slot); list != data.DressVerticalGroup.end()) list->second->Show(true);
  if (auto tab = data.DressHorizontal.find(slot); tab != data.DressHorizontal.end()) tab->second->SetOpen(true);
  // Changed only now, because the two lookups that close the old list and tab use the former
  // value.
  data.currentOpenGroup = slot;
  if (ColorPanel* strip = ColorPanel::_instance.get()) strip->Show(IsHairSlot(slot));
}

void DressPanel::StartRandom() {
  fun_.Stop();
  // A little hop of the doll, so every press is felt.
  if (GameObject* player = playerParent.get()) {
    engine::RectTransform& rt = player->rect();
    engine::KillTweens(rt, true);
    // Read after the old hop is ended: a scale caught mid-hop, say 1.05 instead of 1, would become
    // the new rest size, and quick presses would make the doll grow.
    const engine::Vector3 base = rt.localScale();
    engine::Sequence pop = engine::MakeSequence(*player);
    pop.Append(engine::TweenScale(rt, base * 1.05f, 0.08f));
    pop.Append(engine::TweenScale(rt, base, 0.16f).SetEase(engine::Ease::OutBack));
  }
  fun_ = engine::StartRoutine(*this, Fun(this));
}

// Dresses the doll with one random item per pooled slot, one slot per frame. It is static with a
// weak panel because the panel or the studio data may go during a wait; both are tested after each
// one.
engine::Routine DressPanel::Fun(engine::Weak<DressPanel> self) {
  DressItemMgr& mgr = DressItemMgr::Instance();
  // The slots are emptied first because picking an item that is still worn would take it off.
  mgr.ClearAll(false);
  std::vector<int> slots;
  for (const auto& [slot, ids] : DressData::Instance().AllUnlockItem) slots.push_back(slot);
  for (int slot : slots) {
    co_await engine::NextFrame();
    if (!self.get() || !DressData::HasInstance()) co_return;
    DressData& data = DressData::Instance();
    auto pool = data.AllUnlockItem.find(slot);
    if (pool == data.AllUnlockItem.end() || pool->second.empty()) continue;
    const auto& ids = pool->second;
    // Range must leave out its upper bound here: three IDs give Range(0, 3) and the indexes 0 to
    // 2.
    const int id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    // Picks follow the rules of a tap, so an item drawn for a later slot takes off an earlier one
    // of the same small type, and a none item outside the body slot empties its slot.
    if (DressItem* entry = data.Entry(id, "the random pool")) mgr.OnClickDressItem(entry);
  }
}

void DressPanel::AskToSave(bool toRoom) {
  Helper::SetActive(saveTip.get(), true);
  Rebind(*this, FindChecked("UI/SaveTip/bg/No").GetComponent<engine::Button>(), [this, toRoom] { Leave(toRoom); });
  Rebind(*this, FindChecked("UI/SaveTip/bg/Yes").GetComponent<engine::Button>(),
         [this, toRoom] { SaveAndLeave(toRoom); });
}

void DressPanel::SaveAndLeave(bool toRoom) {
  GameData& game = GameData::Instance();
  CommonData& common = CommonData::Instance();
  if (isNewOutfit) {
    // Cleared before saving, so the outfit is counted once. With a count of 3 it becomes number 4,
    // and if SaveRole fails, a second try keeps 4 instead of taking 5.
    isNewOutfit = false;
    game.SetBodySaveSum(game.BodySaveSum() + 1);
    common.currentSaveID = game.BodySaveSum();
    PrefsData& prefs = PrefsData::Instance();
    const std::string task1 = std::string(ConstClass::TaskNO) + "1";
    const std::string task2 = std::string(ConstClass::TaskNO) + "2";
    // While the key ending in 1 is not stored, a new outfit sets it; once it is, new outfits set
    // the key ending in 2.
    if (prefs.HasKey(task1)) {
      prefs.SetInt(task2, 1);
    } else {
      prefs.SetInt(task1, 1);
    }
    AnalyticsAdapter::Instance().EventTrack("SaveDress");
  }
  DressRole* doll = DressRole::_instance.get();
  if (!doll || !doll->SaveRole()) {
    // Nothing is lost: the studio stays open with the outfit on the doll.
    Helper::SetActive(saveTip.get(), false);
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10430);
    return;
  }
  game.SetCollectItem(3, false);
  Leave(toRoom);
}

bool DressPanel::Leave(bool toRoom) {
  // The next screen is opened before this one closes, so a failed opening leaves the player here
  // and not without a screen.
  PanelBase* next = OpenOtherScreen(toRoom ? "RoomPanel" : "DicePanel");
  if (!next) {
    engine::Log::Warn("dress studio: the {} could not be opened; the studio stays", toRoom ? "room studio" : "board");
    Helper::SetActive(saveTip.get(), false);
    return false;
  }
  Close();
  return true;
}

void DressPanel::Destroy(PanelBase* panel, const std::string& name) {
  // The random run is stopped before the data it draws from is discarded. After the base call only
  // singletons and static helpers are used, so nothing here depends on the panel's members still
  // being there.
  fun_.Stop();
  Panel::Destroy(panel, name);
  PanelController::Instance().Close(AirPanel::kTypeName);
  // From here on a late entry click or a waiting click routine finds its studio gone and does
  // nothing.
  DressData::ResetInstance();
  if (ILoader* loader = LoaderManager::Instance().loader.get()) loader->UnloadUnUsedAtlas(true);
  ad_flow::HideBanner();
}

}  // namespace game
