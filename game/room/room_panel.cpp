/*
 * Runs the room screen: it builds the category and doll lists, restores the saved room into
 * Content, wires the menus and takes pictures of the room. OnInit loads the tables, then Inited
 * finds the scene parts, hooks the panel into RoomItemMgr, builds the lists and at last loads the
 * room, an order in which the later steps use what the earlier ones found or built. A change made
 * by hand comes back through RoomItemMgr::onRoomChanged to Save, which rebuilds the record from
 * Content's children and keeps no separate list of items. Save refuses to write until LoadRoom has
 * set roomLoaded_. Two routines, Copy and CaptureRoutine, run over several frames and hold the
 * panel weakly, and Destroy saves before it takes everything down.
 */
#include "game/room/room_panel.h"

#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/capture.h"
#include "engine/core/layout.h"
#include "engine/core/tween.h"
#include "engine/front/application.h"
#include "engine/front/services.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/config/table_error.h"
#include "game/config/table_manager.h"
#include "game/core/common_object.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/dress/dress_open_type.h"
#include "game/dress/outfit_files.h"
#include "game/room/room_data.h"
#include "game/room/room_entries.h"
#include "game/room/room_files.h"
#include "game/room/room_move_item.h"
#include "game/share/tools.h"
#include "game/ads/ads.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"

namespace game {

using engine::GameObject;

engine::Weak<RoomPanel> RoomPanel::_instance;

namespace {

constexpr engine::Vector2 kFlexUnfolded{88.8f, 738.4f};
constexpr engine::Vector2 kFlexFolded{88.8f, 88.8f};
// Only x and y are used as the target; StartShine keeps the band's own z.
constexpr engine::Vector3 kShineTo{112, 105, 0};
// The packaged princess records the room copies to the player's folder.
// Word stickers are about 2.4 times as wide as tall: their list has three wide
// cells a row instead of five square ones, so a long word reads at twice the
// size it had in a square cell.
constexpr engine::Vector2 kWordCell{310, 180};
constexpr int kWordColumns = 3;
constexpr engine::Vector2 kWordPicture{282, 150};

// Changes the cell size and the column rule alone, so spacing and padding stay those of the list
// template. The entries get the same kWordCell in LayOutWordEntry, and the two must stay in step.
void LayOutWordList(engine::GameObject* content) {
  if (!content) return;
  if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
    grid->cellSize = kWordCell;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kWordColumns;
  }
}

void LayOutWordEntry(engine::GameObject* entry) {
  if (!entry) return;
  entry->rect().SetSizeDelta(kWordCell);
  if (engine::GameObject* picture = entry->Find("showImage")) picture->rect().SetSizeDelta(kWordPicture);
  // The ad mark keeps to the entry's top-right corner.
  if (engine::GameObject* ads = entry->Find("ads")) {
    const engine::Vector2 at = ads->rect().anchoredPosition();
    // Measured from the entry's centre, the corner moves out by half the added width: (310 - 180)
    // / 2 = 65. The cell is still 180 high, so y is kept.
    ads->rect().SetAnchoredPosition({at.x + (kWordCell.x - 180) / 2, at.y});
  }
}

// The files are numbered from 1, Princess_1.data to Princess_5.data, and the folder has the same
// name in the package and in the player's data.
constexpr int kPrincessFiles = 5;
constexpr const char* kPrincessFolder = "TestPrincessData";


// A panel that does not open leaves a line in the log and the room as it was.
void OpenNamed(const char* name) {
  if (!PanelController::Instance().OpenByName(name)) engine::Log::Info("room studio: '{}' did not open", name);
}

// Accepts a part that was not found or is already gone, so callers need no null check of their
// own.
void Show(const engine::Weak<GameObject>& obj, bool on) {
  if (GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

// A table error is logged here and goes no further, so the room still opens, with whatever could
// be loaded.
void RoomPanel::OnInit() {
  _instance = this;
  for (const char* path : {kBodyVerticalTemplate, kVerticalTemplate, kHorizontalTemplate, kGridItemTemplate})
    if (!assets::Prefab(path)) engine::Log::Error("room studio: template '{}' is missing", path);
  try {
    RoomData::Instance().LoadTable();
  } catch (const TableError& e) {
    engine::Log::Error("room studio: {}", e.what());
  }
  // Tried apart from the room table, so an error there does not cost the default background. This
  // number holds until a saved room brings its own.
  try {
    bgId_ = CommonData::Instance().GlobalInt("DefaultBGID");
  } catch (const TableError& e) {
    engine::Log::Error("room studio: {}", e.what());
  }
}

// The order matters: the containers must be found before BuildLists fills them, BuildLists must
// run before the open group is looked up and before BuildDollList, which needs the Body list, and
// the default background is set before LoadRoom so that a saved one replaces it.
void RoomPanel::Inited() {
  StartShine();
  Content = Find("Content");
  contentRect = Content.get() ? &Content->rect() : nullptr;
  verticalContainer = Find("UI/Scroll/Vertical");
  tabContainer = Find("UI/Scroll/Horizontal/Viewport/mask2d/Content");
  UI = root()->FindComponent<engine::CanvasGroup>("UI");
  deleteTip = root()->FindComponent<engine::CanvasGroup>("UI/DeleteTip");
  flexObject = Find("Flex");
  flexRect = flexObject.get() ? &flexObject->rect() : nullptr;
  flexOpenImage = root()->FindComponent<engine::Image>("Flex/flex1");
  flexClosedImage = root()->FindComponent<engine::Image>("Flex/flex2");
  moreButtonList = Find("UI/SortButton/MorePanel/ButtonList");
  musicOffMark = Find("UI/SortButton/MorePanel/ButtonList/Music/Image");
  signinRedDot = Find("UI/SortButton/MorePanel/ButtonList/SigninButton/red");
  collectRedDot = Find("UI/RightSortButton/CollectButton/red");
  // The task list is reached from the book's task card: its marker sits on the book.
  taskRedDot = Find("UI/SortButton/BookButton/red");
  deleteTarget = Find(RoomMoveItem::kDeleteTargetName);
  Show(deleteTarget, false);
  Helper::SetActive(deleteTip.get(), false);
  BindButtons();
  if (auto* text = root()->FindComponent<engine::Text>("UI/RightSortButton/ToDice/Text")) text->SetText(Lang(10246));
  if (auto* text = root()->FindComponent<engine::Text>("UI/Screen/Text")) text->SetText(Lang(10276));

  Listen(EventType::Signin, &RoomPanel::OnSignin);
  Listen(EventType::Task, &RoomPanel::OnTask);
  Show(signinRedDot, Helper::IsNewDay(ConstClass::Signin));
  // Recounted here: tasks finished elsewhere since (the launcher's next-day
  // task among them) reach boxes that can be opened now.
  Show(taskRedDot, GameData::Instance().RecountTaskUnclaimed() > 0);
  Show(collectRedDot, false);
  Show(musicOffMark, !GameData::Instance().MusicSwitch());
  // Without princesses there is nothing to test: the button is off.
  if (auto* princess = root()->FindComponent<engine::Button>("UI/RightSortButton/PrincessButton")) {
    // The table is read into a local just to learn whether it has rows. An error that leaves it
    // empty switches the button off as well.
    TableDict<int, PrincessJsonObject> princesses;
    try {
      TableManager::Instance().LoadTable("Table/infanta", princesses);
    } catch (const TableError& e) {
      engine::Log::Error("room studio: {}", e.what());
    }
    princess->interactable = !princesses.empty();
  }

  RoomItemMgr& mgr = RoomItemMgr::Instance();
  // The manager is shared beyond this panel, so a frame remembered from an earlier room is
  // forgotten before this one fills.
  mgr.CurrentMoveItem.reset();
  mgr.roomContent = Content;
  // The callbacks below are stored in objects the panel does not own. They take a weak handle in
  // place of this, so a call that comes after the panel is gone finds null and does nothing.
  engine::Weak<RoomPanel> self(this);
  mgr.onRoomChanged = [self] {
    if (RoomPanel* panel = self.get()) panel->Save();
  };
  mgr.onDragging = [self](bool dragging) {
    if (RoomPanel* panel = self.get()) Show(panel->deleteTarget, dragging);
  };
  focusListener_ = engine::Application::onFocusChanged.AddListener([self](bool focused) {
    if (RoomPanel* panel = self.get()) panel->OnFocus(focused);
  });
  // Tells Destroy that there is a listener to remove, as focusListener_ means nothing until this
  // point has been reached.
  focusListening_ = true;

  BuildLists();
  RoomData& data = RoomData::Instance();
  // Looked up with find because indexing would insert a null entry for a group that has no row;
  // such a group leaves its list and tab closed.
  if (auto list = data.RoomVerticalGroup.find(data.currentOpenGroup); list != data.RoomVerticalGroup.end())
    list->second->SetCanvasActive(true);
  if (auto tab = data.RoomHorizontal.find(data.currentOpenGroup); tab != data.RoomHorizontal.end())
    tab->second->SetActive(true);
  BuildDollList();
  ScreenInit();
  SetBGID(bgId_);
  LoadRoom();
  data.ApplyOwnership();
  SetTexts();
  // Runs alongside the open room, a file at a time, and nothing in Inited waits for it.
  copy_ = engine::StartRoutine(*this, Copy(this));
  if (IAds* ads = AdsController::Instance().AdsInstance()) ads->ShowBanner(2);
}

// Slides the band to its target in 0.5 s and rests for 7 s, a cycle of 7.5 s that starts over from
// the first position without end.
void RoomPanel::StartShine() {
  GameObject* band = Find("UI/RightSortButton/ToDice/hlhs/flash");
  if (!band) return;
  engine::RectTransform& rt = band->rect();
  engine::Sequence shine = engine::MakeSequence(*band);
  shine.Append(engine::TweenLocalPosition(rt, {kShineTo.x, kShineTo.y, rt.localPosition().z}, 0.5f));
  shine.AppendInterval(7);
  shine.SetLoops(-1, engine::LoopType::Restart);
}

// A button missing from the prefab costs a warning and its own action; the remaining ones are
// still bound.
void RoomPanel::BindButtons() {
  auto bind = [this](const char* path, std::function<void()> action) {
    if (auto* button = root()->FindComponent<engine::Button>(path)) {
      OnClickEventForButton(button, std::move(action));
    } else {
      engine::Log::Warn("room studio: no button at '{}'", path);
    }
  };
  bind("Flex", [this] { Flex(); });
  bind("UI/Screen", [this] { OpenScreen(); });
  bind("UI/SortButton/MorePanel/MoreButton", [this] {
    if (GameObject* list = moreButtonList.get()) list->SetActive(!list->activeSelf());
  });
  bind("UI/SortButton/MorePanel/ButtonList/SigninButton", [] { OpenNamed("SigninPanel"); });
  bind("UI/SortButton/MorePanel/ButtonList/Music", [this] { SwitchMusic(); });
  bind("UI/SortButton/BookButton", [] { OpenNamed("BookPanel"); });
  bind("UI/SortButton/Turn", [] { OpenNamed("TurnPanel"); });
  bind("UI/RightSortButton/WishButton", [] { OpenNamed("WishPanel"); });
  bind("UI/RightSortButton/PrincessButton", [] { OpenNamed("TestPrincessPanel"); });
  bind("UI/RightSortButton/CollectButton", [] { OpenNamed("CollectTextPanel"); });
  bind("UI/RightSortButton/ToDice", [this] { ToDice(); });
  // Clear merely puts up the question; the room is emptied by the Yes button below.
  bind("UI/Clear", [this] { AskToClear(true); });
  bind("UI/DeleteTip/bg/Yes", [this] {
    ClearRoom();
    AskToClear(false);
  });
  for (const char* path : {"UI/DeleteTip/bg/No", "UI/DeleteTip/bg/Close"})
    bind(path, [this] { AskToClear(false); });
  // A tap on the room itself hides the frame of the item touched last (no
  // press effect: the background does not bounce).
  if (auto* bg = root()->FindComponent<engine::Button>("BG")) {
    bg->onClick.AddListener([] {
      if (RoomMoveItem* item = RoomItemMgr::Instance().CurrentMoveItem.get()) item->DisAssist();
    });
  }
}

// Makes a list and a tab for each category, then lets RoomData create the entries inside those
// lists. The lists must therefore all exist before BuildEntries is called.
void RoomPanel::BuildLists() {
  RoomData& data = RoomData::Instance();
  GameObject* lists = verticalContainer.get();
  GameObject* tabs = tabContainer.get();
  for (const auto& [category, row] : CommonData::Instance().RoomPath) {
    const bool dolls = row.ID == static_cast<int>(RoomMoveType::Body);
    // Named by category, so scripted runs and tests can address them.
    GameObject* list = lists ? assets::InstantiatePrefab(dolls ? kBodyVerticalTemplate : kVerticalTemplate, lists) : nullptr;
    if (list) list->SetName("List" + std::to_string(category));
    // The wrapper is stored even when the template gave no object, so every category of the table
    // has a non-null pointer in the map.
    data.RoomVerticalGroup[category] = std::make_unique<RoomVerticalItem>(list, category);
    if (category == static_cast<int>(RoomMoveType::Word)) LayOutWordList(data.RoomVerticalGroup[category]->CreateTransform.get());
    // Kept for BuildDollList, which fills this list from the outfit files and not from the room
    // table.
    if (dolls) CreateBodyGridTransform = data.RoomVerticalGroup[category]->CreateTransform;
    GameObject* tab = tabs ? assets::InstantiatePrefab(kHorizontalTemplate, tabs) : nullptr;
    if (tab) tab->SetName("Tab" + std::to_string(category));
    data.RoomHorizontal[category] = std::make_unique<RoomHorizontalItem>(tab, category);
  }
  if (GameObject* doll = CreateBodyGridTransform.get()) {
    if (auto* add = doll->FindComponent<engine::Button>("AddBG/Add")) {
      OnClickEventForButton(add, [] {
        CommonData::Instance().currentSaveID = 0;
        // The room closes only after the dress studio has opened; closing first would leave the
        // player with neither if the opening failed.
        if (PanelController::Instance().OpenByName("DressPanel", DressOpenType::Create, 0)) {
          PanelController::Instance().Close(kTypeName);
        } else {
          engine::Log::Warn("room studio: the dress studio could not be opened; the room stays");
        }
      });
    }
  }
  // Called back for the rows of the room table to supply the object of an entry. It answers null
  // when the row's category has no list or the template is missing, and LayOutWordEntry accepts
  // that null.
  data.BuildEntries([&data](const RoomJsonObject& row) -> GameObject* {
    auto list = data.RoomVerticalGroup.find(row.categoryId);
    if (list == data.RoomVerticalGroup.end()) return nullptr;
    GameObject* content = list->second->CreateTransform.get();
    GameObject* entry = content ? assets::InstantiatePrefab(kGridItemTemplate, content) : nullptr;
    if (entry) entry->SetName(std::to_string(row.ID));
    if (row.categoryId == static_cast<int>(RoomMoveType::Word)) LayOutWordEntry(entry);
    return entry;
  });
}

// Adds one entry per outfit file the player has saved. A file that does not read is skipped, and
// the others still appear.
void RoomPanel::BuildDollList() {
  GameObject* parent = CreateBodyGridTransform.get();
  if (!parent) return;
  const std::string& rootFolder = engine::Resources::PersistentRoot();
  // The folder may not exist before the first outfit is saved. The error_code form does not throw
  // for a file system error, so a failure here does not stop the room from opening.
  if (!rootFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(rootFolder + ConstClass::BodyDir, ec);
  }
  for (int number : room_files::ListOutfits()) {
    auto record = OutfitFiles::Read(number);
    if (!record) {
      engine::Log::Warn("room studio: outfit file {} does not read; left out of the doll list", number);
      continue;
    }
    // The list shows what the file holds; a record's own number may differ
    // from its file name only if the file was copied by hand: the file wins.
    record->SaveNameID = number;
    GameObject* entry = assets::InstantiatePrefab(RoomGridBodyItem::kTemplate, parent);
    // Leaves the loop altogether, since the same template would be missing for the next number
    // too.
    if (!entry) return;
    entry->SetName("Doll" + std::to_string(number));
    RoomGridBodyItem::Make(*entry, *record);
  }
}

// The number is taken over even when its picture or the BG image is missing, so Save writes the
// chosen background whether or not it could be shown.
void RoomPanel::SetBGID(int id) {
  bgId_ = id;
  if (engine::Image* bg = BgImage()) {
    ILoader* loader = LoaderManager::Instance().loader.get();
    engine::SpritePtr sprite = loader ? loader->GetABSprite(std::to_string(id)) : nullptr;
    if (!sprite) engine::Log::Warn("room studio: background {} has no picture", id);
    bg->SetSprite(sprite);
  }
}

engine::Image* RoomPanel::BgImage() { return root() ? root()->FindComponent<engine::Image>("BG") : nullptr; }

std::optional<LocalRoleData> RoomPanel::CreateRoleByData(int n) { return OutfitFiles::Read(n); }

// Fills the room from its file, or leaves it empty with the default background when there is none
// that reads.
void RoomPanel::LoadRoom() {
  if (auto room = room_files::ReadRoom()) {
    SetBGID(room->BGID);
    // File order is the order in which Save walked Content's children, so placing the items in
    // that order keeps who lies in front of whom.
    for (const LocalRoomDataItem& item : room->localRoomDataItems) PlaceSaved(item);
  } else {
    // The store would have answered a save still being written, so a file
    // here is one that does not read: kept aside, so the next save does not
    // take the last copy of it.
    const std::string path = LocalDataManager::ReadPath(room_files::kRoomFile);
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
      const std::string aside = path + ".unreadable";
      // The rename replaces an earlier file of that name, so one unreadable room at most is kept
      // aside.
      std::filesystem::rename(path, aside, ec);
      engine::Log::Warn("room studio: the saved room does not read (kept as {}); the room starts empty", aside);
    }
  }
  // Set whether or not a file was read, because an empty room may be saved too. Before this point
  // a save, say on a loss of focus, would overwrite the file with a half-filled room.
  roomLoaded_ = true;
}

// Recreates one saved item by its kind, then gives it its place, size and mirroring. An item that
// cannot be made is left out, and as Save writes what stands in the room, the next save drops it
// from the file.
void RoomPanel::PlaceSaved(const LocalRoomDataItem& saved) {
  RoomItemMgr& mgr = RoomItemMgr::Instance();
  RoomMoveItem* item = nullptr;
  switch (static_cast<RoomMoveType>(saved.type)) {
    case RoomMoveType::Body: {
      // The room stores a doll's outfit number and the clothes come from the outfit file, so a
      // doll edited since then appears in its new clothes.
      auto record = CreateRoleByData(saved.SaveNameID);
      if (!record) {
        engine::Log::Info("room studio: placed doll {} has no outfit file any more; left out", saved.SaveNameID);
        return;
      }
      item = mgr.CreateDoll(*record);
      break;
    }
    case RoomMoveType::Decorate:
    case RoomMoveType::Word:
    case RoomMoveType::Chat:
      item = mgr.CreateItem(static_cast<RoomMoveType>(saved.type), saved.ID);
      // The text is set here because ApplyPlacement leaves it out; SetText does not count as an
      // edit, so loading a bubble does not ask for a save.
      if (item && saved.type == static_cast<int>(RoomMoveType::Chat)) item->SetText(saved.Text);
      break;
    default:
      engine::Log::Warn("room studio: a saved item of kind {} is not known; left out", saved.type);
      return;
  }
  if (item) item->ApplyPlacement(saved);
}

// Writes the room as it stands: the background number and a record of each child of Content that
// is a placed item. Returns false without touching the file while the room is not loaded.
bool RoomPanel::Save() {
  if (!roomLoaded_) {
    engine::Log::Info("room studio: the room has not been loaded yet; nothing is saved");
    return false;
  }
  LocalRoomData room;
  room.SaveNameID = 0;
  room.BGID = bgId_;
  if (GameObject* content = Content.get()) {
    for (const auto& child : content->children()) {
      // A destroyed item can still be among the children for a while. Without this check
      // ClearRoom, which deletes and then saves at once, could write the deleted items back.
      if (child->IsDestroyed()) continue;
      if (const auto* item = child->GetComponent<RoomMoveItem>()) room.localRoomDataItems.push_back(item->ToRecord());
    }
  }
  return room_files::SaveRoom(room);
}

void RoomPanel::SetTexts() {
  static constexpr std::pair<const char*, int> kTexts[] = {
      {"UI/DeleteTip/bg/Text", 10015},
      {"UI/DeleteTip/bg/No/Text", 10019},
      {"UI/DeleteTip/bg/Yes/Text", 10018},
      {"UI/SortButton/MorePanel/ButtonList/SigninButton/Text", 10124},
      {"UI/SortButton/BookButton/Text", 10012},
      {"UI/SortButton/MorePanel/ButtonList/Music/Text", 10168},
      {"UI/SortButton/MorePanel/ButtonList/openContactBtn/Text", 10218},
      {"UI/RightSortButton/WishButton/Text", 10193},
      {"UI/SortButton/Turn/Text", 10229},
      {"UI/RightSortButton/PrincessButton/Text", 10263},
      {"UI/RightSortButton/CollectButton/Text", 10274},
      {"UI/SortButton/MorePanel/MoreButton/Text", 10215},
      {"UI/RightSortButton/ToDice/Text", 10246},
      {"UI/Screen/Text", 10276},
  };
  // A label missing from the prefab is reported by its path and the rest are still set.
  for (const auto& [path, id] : kTexts) {
    if (auto* text = root()->FindComponent<engine::Text>(path)) {
      text->SetText(Lang(id));
    } else {
      engine::Log::Warn("room studio: no text at '{}'", path);
    }
  }
}

// A mobile system may end an app in the background without further notice, so the room is saved as
// soon as focus is lost and not just in Destroy.
void RoomPanel::OnFocus(bool focused) {
  if (!focused) Save();
}

void RoomPanel::OnSignin() { Show(signinRedDot, false); }

// Reached by the task event and directly from CaptureRoutine, with the number of boxes that can be
// opened.
void RoomPanel::OnTask(int unclaimed) { Show(taskRedDot, unclaimed > 0); }

// Toggles between open and folded menus, so a caller that wants a certain state checks isFolded
// first, as OpenScreen and CloseScreen do. Content moves down by kFoldDrop when folded; item
// positions are relative to Content, so a save made in either state stores the same places.
void RoomPanel::Flex() {
  isFolded = !isFolded;
  if (engine::Image* open = flexOpenImage.get()) open->SetEnabled(!isFolded);
  if (engine::Image* closed = flexClosedImage.get()) closed->SetEnabled(isFolded);
  if (engine::RectTransform* flex = flexRect.get()) flex->SetAnchoredPosition(isFolded ? kFlexFolded : kFlexUnfolded);
  if (engine::RectTransform* content = contentRect.get())
    content->SetAnchoredPosition(isFolded ? engine::Vector2{0, -kFoldDrop} : engine::Vector2{0, 0});
  Helper::SetActive(UI.get(), !isFolded);
}

void RoomPanel::AskToClear(bool on) {
  Helper::SetActive(deleteTip.get(), on);
  // The fold button lies above the menus: while the question is up it would
  // stand bright over its dimmer and fold the question away with the menus.
  Show(flexObject, !on);
}

// Names the button that the back key stands for. With neither window up, or while a picture is
// being taken, the base class answers.
std::optional<engine::Button*> RoomPanel::BackButton() {
  // The room's own windows: the clearing question, then the screenshot mode.
  const auto shown = [](const engine::CanvasGroup* g) { return g && g->alpha > 0 && g->blocksRaycasts; };
  const char* close = shown(deleteTip.get())                    ? "UI/DeleteTip/bg/Close"
                      : shown(ScreenPanel.get()) && !capturing_ ? "ScreenPanel/UI/Close"
                                                                : nullptr;
  if (!close) return Panel::BackButton();
  GameObject* object = Find(close);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  // The window is up but its Close cannot be pressed now. The result is an optional that holds a
  // null button, which differs from an empty optional.
  if (!button || !object->activeInHierarchy() || !button->IsInteractable()) return nullptr;
  return button;
}

// Enters the screenshot mode: the item's frame goes, the menus fold, and the fold button is hidden
// so they cannot be opened from there.
void RoomPanel::OpenScreen() {
  if (RoomMoveItem* item = RoomItemMgr::Instance().CurrentMoveItem.get()) item->DisAssist();
  if (!isFolded) Flex();
  Show(flexObject, false);
  Helper::SetActive(ScreenPanel.get(), true);
}

// Leaves the menus open, even if they were folded before OpenScreen.
void RoomPanel::CloseScreen() {
  if (isFolded) Flex();
  Show(flexObject, true);
  Helper::SetActive(ScreenPanel.get(), false);
}

void RoomPanel::ScreenInit() {
  ScreenPanel = root()->FindComponent<engine::CanvasGroup>("ScreenPanel");
  screenUI = Find("ScreenPanel/UI");
  flash = Find("ScreenPanel/flash");
  Show(flash, false);
  Helper::SetActive(ScreenPanel.get(), false);
  if (auto* close = root()->FindComponent<engine::Button>("ScreenPanel/UI/Close"))
    OnClickEventForButton(close, [this] {
      // Closing during a capture would bring the menus and the fold button back into the picture.
      if (!capturing_) CloseScreen();
    });
  if (auto* shot = root()->FindComponent<engine::Button>("ScreenPanel/UI/Screen"))
    OnClickEventForButton(shot, [this] { StartCapture(false); });
  if (auto* share = root()->FindComponent<engine::Button>("ScreenPanel/UI/Share"))
    OnClickEventForButton(share, [this] { StartCapture(true); });
}

void RoomPanel::StartCapture(bool share) {
  if (capturing_) {
    engine::Log::Info("room studio: a picture is being taken; the tap is ignored");
    return;
  }
  capture_ = engine::StartRoutine(*this, CaptureRoutine(this, share));
}

// Hides or shows what must not be in the picture: the item's frame, the touch effect, the
// screenshot buttons and the banner. Only screenUI is switched, not the whole ScreenPanel, because
// the flash is a child of that panel. The item's frame does not come back with on = true.
void RoomPanel::ShowControlsForCapture(bool on) {
  if (!on)
    if (RoomMoveItem* item = RoomItemMgr::Instance().CurrentMoveItem.get()) item->DisAssist();
  if (CommonObject* common = CommonObject::_instance) common->SetActive(on);
  Show(screenUI, on);
  if (on) {
    if (IAds* ads = AdsController::Instance().AdsInstance()) ads->ShowBanner(2);
  } else {
    ad_flow::HideBanner();
  }
}

// Takes one picture across several frames. The panel may be closed during any wait, so the raw
// pointer is fetched again from self before it is used after one. With share set, the finished
// picture is also passed on for sharing.
engine::Routine RoomPanel::CaptureRoutine(engine::Weak<RoomPanel> self, bool share) {
  RoomPanel* panel = self.get();
  if (!panel) co_return;
  panel->capturing_ = true;
  // However the routine ends (the room closed under it too), the touch
  // effect comes back: it belongs to the whole game, not to the room.
  auto restore = engine::OnScopeExit([self] {
    if (CommonObject* common = CommonObject::_instance) common->SetActive(true);
    if (RoomPanel* p = self.get()) p->capturing_ = false;
  });
  // 1: the flash, over a room without its controls.
  panel->ShowControlsForCapture(false);
  Show(panel->flash, true);
  co_await engine::NextFrame();

  // 2: the picture of the room alone, drawn at the end of this frame and
  // written off the main thread.
  if (!(panel = self.get())) co_return;
  // Off before the capture is requested, or the flash itself would be in the picture.
  Show(panel->flash, false);
  // Shared with the capture callback, which may run after this routine has ended and then still
  // has somewhere to write. An empty optional means the picture is not finished.
  auto result = std::make_shared<std::optional<engine::CaptureResult>>();
  const std::string folder = room_files::PictureFolder();
  if (folder.empty()) {
    // Reported as a finished but failed capture, so the wait below ends at once and the controls
    // and the message come back by the same path as for other failures.
    engine::CaptureResult failed;
    failed.error = "no persistent data folder is set";
    *result = failed;
  } else {
    engine::CaptureRequest request;
    request.path = folder + "/" + room_files::PictureName(engine::WallClock::Now(), folder, {});
    engine::CaptureService::Capture(std::move(request), [result](const engine::CaptureResult& r) { *result = r; });
  }
  while (!result->has_value()) {
    co_await engine::NextFrame();
    if (!self.get()) co_return;
  }
  // Refers into the shared result, which this routine keeps alive to its end, so the path is still
  // valid at the sharing step after the waits.
  const engine::CaptureResult& picture = **result;
  panel = self.get();
  if (picture.ok) {
    panel->screenshotPath = picture.path;
    co_await engine::NextFrame();
    // 3: the gallery indexes it.
    Tools::ScanFile({picture.path});
    co_await engine::NextFrame();
    if (!(panel = self.get())) co_return;
  } else {
    engine::Log::Warn("room studio: the picture was not saved: {}", picture.error);
  }

  // 4: the controls back, and the word.
  panel->ShowControlsForCapture(true);
  PanelController::Instance().Open<ToastTip>(ToastType::LangID, picture.ok ? kSavedText : kNotSavedText);
  // A failed picture earns no task and is not shared.
  if (!picture.ok) co_return;
  // Written before the recount below, which could not take this task into account otherwise.
  PrefsData::Instance().SetInt(std::string(ConstClass::TaskNO) + "3", 1);
  // The task done may open a box: the book's marker says so at once.
  panel->OnTask(GameData::Instance().RecountTaskUnclaimed());
  if (share) Tools::Instance().ShareSprite(picture.path, "share", "share");
}

// Takes out all placed items but keeps the background, since bgId_ is not touched.
void RoomPanel::ClearRoom() {
  if (GameObject* content = Content.get()) {
    for (const auto& child : content->children()) {
      if (child->IsDestroyed()) continue;
      if (auto* item = child->GetComponent<RoomMoveItem>()) item->Delete();
    }
  }
  // New items start again at the beginning of the diagonal: the first lands at (0, 0), the next at
  // (10, 10).
  GameData::Instance().SetRoomPos(0);
  Save();
}

void RoomPanel::SwitchMusic() {
  GameData& game = GameData::Instance();
  game.SetMusicSwitch(!game.MusicSwitch());
  Show(musicOffMark, !game.MusicSwitch());
  AnalyticsAdapter::Instance().EventTrack("ClickMusic");
}

// The room closes only once the board is open, so a failure leaves the player where they were.
void RoomPanel::ToDice() {
  PanelController& pc = PanelController::Instance();
  if (!pc.OpenByName("DicePanel")) {
    engine::Log::Warn("room studio: the board could not be opened; the room stays");
    return;
  }
  Close();
}

// Copies the packaged princess records that the player's folder lacks. A record that cannot be
// read or written is logged and the loop goes on with the next.
engine::Routine RoomPanel::Copy(engine::Weak<RoomPanel> self) {
  const std::string& rootFolder = engine::Resources::PersistentRoot();
  if (rootFolder.empty()) co_return;
  const std::string folder = rootFolder + "/" + kPrincessFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    engine::Log::Warn("room studio: cannot make {}: {}", folder, ec.message());
    co_return;
  }
  // Each missing record on its own, so a copy cut short goes on next time.
  for (int n = 1; n <= kPrincessFiles; ++n) {
    const std::string name = "Princess_" + std::to_string(n) + ".data";
    const std::string target = folder + "/" + name;
    // A file already there is left as it is, whatever it holds.
    if (std::filesystem::exists(target, ec)) continue;
    auto read = engine::AsyncReads::ReadStreaming(std::string(kPrincessFolder) + "/" + name);
    while (!read->done()) co_await engine::NextFrame();
    // The room may have closed during the read; the records not yet copied are taken up the next
    // time a room opens.
    if (!self.get()) co_return;
    if (!read->ok()) {
      engine::Log::Warn("room studio: packaged princess {} cannot be read: {}", name, read->error());
      continue;
    }
    // Decoded before writing because the test above looks only at existence: a bad file once
    // stored would be skipped from then on and stay.
    if (!objfile::DecodeRole(read->bytes().data(), read->bytes().size())) {
      engine::Log::Warn("room studio: packaged princess {} is not a doll record; not copied", name);
      continue;
    }
    std::string error;
    if (!objfile::WriteFileAtomic(target, read->bytes(), &error))
      engine::Log::Warn("room studio: princess {} not copied: {}", name, error);
  }
}

// Saves first, while the items still stand under Content, then stops the routines and detaches the
// panel from the shared objects before the base class destroys it.
void RoomPanel::Destroy(PanelBase* panel, const std::string& name) {
  Save();
  copy_.Stop();
  capture_.Stop();
  if (focusListening_) engine::Application::onFocusChanged.RemoveListener(focusListener_);
  focusListening_ = false;
  RoomItemMgr& mgr = RoomItemMgr::Instance();
  // Removed after the save above, so nothing that happens to the items during the teardown can
  // trigger another one.
  mgr.onRoomChanged = nullptr;
  mgr.onDragging = nullptr;
  mgr.CurrentMoveItem.reset();
  // Drops the lists, tabs and entries built for this room; the next room loads the table anew in
  // OnInit.
  RoomData::ResetInstance();
  // Cleared only if it still points here, as a newer panel may have put itself in its place in
  // OnInit.
  if (_instance.unchecked() == this) _instance.reset();
  Panel::Destroy(panel, name);
  if (ILoader* loader = LoaderManager::Instance().loader.get()) loader->UnloadUnUsedAtlas(true);
  ad_flow::HideBanner();
}

}  // namespace game
