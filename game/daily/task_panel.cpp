/*
 * Builds the task list window and pays out its gift boxes. OnInit loads the table and zeroes the
 * shared TaskIndex in CommonData; Inited then makes the rows, counts the finished tasks into
 * TaskIndex and derives the bar, the marker and the box pictures from that count. ClaimBox tests
 * the same TaskIndex, so it only works once Inited has run. The task flags are only read here,
 * while the box flags, the suit flag and the reported-once flags are written to the preferences.
 */
#include "game/daily/task_panel.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/table_manager.h"
#include "game/core/shared/assets.h"
#include "game/daily/ads_congratula_panel.h"
#include "game/daily/daily_ui.h"
#include "game/dress/dress_open_type.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {


namespace {

constexpr const char* kRowTemplate = "TaskItem";
constexpr int kTitleText = 10460;
constexpr const char* kTaskEvent = "TaskEvent";          // + ID: 1 once the task was reported done
constexpr const char* kUnlockTaskSuit = "UnlockTaskSuit";  // 1 once the task suit counts as won

PrefsData& Prefs() { return PrefsData::Instance(); }
std::string Key(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

}  // namespace

// ---- TaskItem -----------------------------------------------------------------------------

TaskItem::TaskItem(engine::RectTransform* transform, const TaskTable& row) : taskRecord(row), itemTransform(transform) {
  // Without an object the handles stay empty. SetSuc tests each one, so such an item can still
  // report its task as done.
  engine::GameObject* obj = transform ? transform->gameObject() : nullptr;
  if (!obj) return;
  daily_ui::SetText(obj, "Text", Lang(row.taskLangid));
  daily_ui::SetText(obj, "MakeButton/Text", Lang(row.buttonLangid));
  daily_ui::SetText(obj, "SucButton/Text", Lang(10142));
  makeButton = obj->FindComponent<engine::Button>("MakeButton");
  SucButton = obj->Find("SucButton");
  daily_ui::Show(SucButton.get(), false);
}

// Each call moves the row behind all the others, so calling it in ascending order keeps the
// finished rows sorted: with 1 and 3 done, the list reads 2, 4, 5, 6, 1, 3.
void TaskItem::SetSuc() {
  if (engine::Button* make = makeButton.get()) make->gameObject()->SetActive(false);
  daily_ui::Show(SucButton.get(), true);
  if (engine::RectTransform* rt = itemTransform.get()) rt->gameObject()->SetAsLastSibling();
  const std::string key = Key(kTaskEvent, taskRecord.ID);
  // The test is whether the key exists, not its value, so the event goes out once however often
  // the list is rebuilt.
  if (!Prefs().HasKey(key)) {
    Prefs().SetInt(key, 1);
    AnalyticsController::Instance().EventTrack("TaskSucceed" + std::to_string(taskRecord.ID));
  }
}

// Works from the ID alone and touches no item, because the window that owns the pressed button is
// closed on the way.
void TaskItem::Go(int taskId) {
  PanelController& pc = PanelController::Instance();
  // The list is opened from the book, a window that would stay over the
  // studios these tasks lead to: it closes with the list.
  switch (taskId) {
    case 1:
    case 2:
      pc.Close(TaskPanel::kTypeName);
      pc.Close("BookPanel");
      pc.Close("RoomPanel");
      pc.OpenByName("DressPanel", DressOpenType::Create, 0);
      break;
    case 3:
      pc.Close(TaskPanel::kTypeName);
      pc.Close("BookPanel");
      pc.OpenByName("RoomPanel");
      break;
    // The book is the destination here, so unlike the cases above it is not closed first.
    case 4:
    case 5:
      pc.Close(TaskPanel::kTypeName);
      pc.OpenByName("BookPanel");
      break;
    default:
      break;  // coming back tomorrow is nowhere to go
  }
}

// ---- TaskPanel ----------------------------------------------------------------------------

bool TaskPanel::IsFinished(int n) { return Prefs().GetInt(Key(ConstClass::TaskNO, n), 0) >= 1; }

// Only exactly 1 counts as opened; a missing flag reads as -1. IsFinished is looser and accepts 1
// or more.
bool TaskPanel::IsOpened(int e) { return Prefs().GetInt(Key(ConstClass::TaskUnlock, e), -1) == 1; }

// Inited only increments TaskIndex, so it has to start from 0 here; otherwise a second opening
// would add the finished tasks on top of the old count.
void TaskPanel::OnInit() {
  taskTable.clear();
  TableManager::Instance().LoadTable("Table/tasklist", taskTable);
  CommonData::Instance().TaskIndex = 0;
}

void TaskPanel::Inited() {
  popBody = &FindChecked("BG").rect();
  daily_ui::SetText(root(), "BG/Des", Lang(10173));
  daily_ui::SetText(root(), "BG/Title/Text", Lang(kTitleText));
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  // Rebuilt from the box flags in the last loop below; with no box opened it stays 0.
  Prefs().SetInt(ConstClass::TaskGetSum, 0);

  // The rows, finished ones moved to the end.
  taskContent = &FindChecked("BG/Scroll View/Viewport/Content");
  // Table keys must run from 1 without gaps, since the row count is also the last key looked up:
  // three rows keyed 1, 2 and 4 would log key 3 as absent and not reach 4.
  const int rows = std::min(static_cast<int>(taskTable.size()), kMaxSteps);
  if (static_cast<int>(taskTable.size()) > kMaxSteps) {
    engine::Log::Error("task list: {} tasks in Table/tasklist; the bar shows {}", taskTable.size(), kMaxSteps);
  }
  for (int key = 1; key <= rows; ++key) {
    auto row = taskTable.find(key);
    if (row == taskTable.end()) {
      engine::Log::Error("task list: Table/tasklist has no task {}", key);
      continue;
    }
    engine::GameObject* obj = assets::InstantiatePrefab(kRowTemplate, taskContent.get());
    if (!obj) continue;
    obj->SetName("Task" + std::to_string(key));
    auto item = std::make_unique<TaskItem>(&obj->rect(), row->second);
    const int id = row->second.ID;
    // The handler copies the ID instead of holding the item, and Go is static, so a click does not
    // depend on the item's lifetime.
    if (engine::Button* make = item->makeButton.get()) OnClickEventForButton(make, [id] { TaskItem::Go(id); });
    taskItems[key] = std::move(item);
  }
  CommonData& data = CommonData::Instance();
  // A second pass, because SetSuc moves a row to the end: done while rows are still being added,
  // later rows would land behind the finished ones. A finished task is counted even if its row
  // could not be created.
  for (int key = 1; key <= rows; ++key) {
    if (!IsFinished(key)) continue;
    if (auto it = taskItems.find(key); it != taskItems.end()) it->second->SetSuc();
    ++data.TaskIndex;
  }

  // The bar and its boxes.
  engine::GameObject& slider = FindChecked("BG/SliderBG/Slider");
  // Box n is the n-th child of the bar, and its first three children are the locked, openable and
  // opened pictures in that order. An absent child still adds an empty handle, which keeps the
  // three vectors the same length and indexable by box number minus 1.
  for (int i = 0; i < slider.childCount() && i < kMaxSteps; ++i) {
    engine::GameObject* box = slider.GetChild(i);
    boxLocked.emplace_back(box->childCount() > 0 ? box->GetChild(0) : nullptr);
    boxOpenable.emplace_back(box->childCount() > 1 ? box->GetChild(1) : nullptr);
    boxOpened.emplace_back(box->childCount() > 2 ? box->GetChild(2) : nullptr);
  }
  // The clamp keeps the index inside markerPositions, which has seven entries, for 0 to 6 finished
  // tasks. Three finished tasks fill the bar to 0.51 and put the marker at x = 7.
  const int done = std::clamp(data.TaskIndex, 0, kMaxSteps);
  if (auto* bar = slider.GetComponent<engine::Image>()) bar->SetFillAmount(done * 0.17f);
  if (engine::GameObject* light = Find("BG/SliderBG/light")) {
    light->rect().SetLocalPosition({markerPositions[done], 0, 0});
  }
  int opened = 0;
  // Exactly one picture shows per box. With three tasks done and only box 1 opened, box 1 shows as
  // opened, boxes 2 and 3 as openable with a tap handler and a wiggle, and the rest as locked.
  for (int e = 1; e <= static_cast<int>(boxLocked.size()); ++e) {
    const size_t i = static_cast<size_t>(e - 1);
    const bool reached = done >= e;
    const bool isOpened = IsOpened(e);
    daily_ui::Show(boxLocked[i].get(), !reached);
    daily_ui::Show(boxOpenable[i].get(), reached && !isOpened);
    daily_ui::Show(boxOpened[i].get(), reached && isOpened);
    if (reached && !isOpened) {
      if (auto* button = boxOpenable[i].get() ? boxOpenable[i]->GetComponent<engine::Button>() : nullptr) {
        OnClickEventForButton(button, [this, e] { ClaimBox(e); });
      }
      Wiggle(e);
    }
    if (!isOpened) continue;
    // The suit is counted here, when the list is built, never at the claim.
    Prefs().SetInt(ConstClass::TaskGetSum, ++opened);
    // The stored flag makes the suit count rise once; without it each later opening of the list
    // would add another suit.
    if (opened > 3 && Prefs().GetInt(kUnlockTaskSuit, 0) != 1) {
      Prefs().SetInt(kUnlockTaskSuit, 1);
      GameData::Instance().SetSuitUnlockNum(GameData::Instance().SuitUnlockNum() + 1);
      AnalyticsAdapter::Instance().EventTrack("UnlockSuit", "SuitID", data.GlobalText("tasksuit"));
    }
  }
  GameData::Instance().RecountTaskUnclaimed();
  AnalyticsController::Instance().EventTrack("OpenTask");
}

// One round is a 5 s rest, a tilt to 10 degrees, six swings between 10 and -10, and the return to
// 0, about 5.44 s in all. Six is even, so the yoyo ends back at 10 degrees. The sequence never
// ends by itself, so it is kept in wiggles for ClaimBox to kill.
void TaskPanel::Wiggle(int e) {
  engine::GameObject* box = boxOpenable[static_cast<size_t>(e - 1)].get();
  if (!box) return;
  engine::RectTransform& rt = box->rect();
  rt.SetLocalEulerAngles({0, 0, 0});
  engine::Sequence wiggle = engine::MakeSequence();
  wiggle.AppendInterval(5.0f)
      .Append(engine::TweenRotationZ(rt, 10.0f, 0.03f))
      .Append(engine::TweenRotationZ(rt, -10.0f, 0.06f).SetLoops(6, engine::LoopType::Yoyo))
      .Append(engine::TweenRotationZ(rt, 0.0f, 0.05f))
      .SetLoops(-1, engine::LoopType::Restart);
  wiggles[e] = wiggle;
}

void TaskPanel::ClaimBox(int e) {
  // The upper bound is the number of boxes found in the prefab, which also guards the vector
  // accesses below.
  if (isClosing() || e < 1 || e > static_cast<int>(boxLocked.size())) return;
  // Checked again now: a second tap, or a box whose tasks are not all done.
  if (IsOpened(e) || CommonData::Instance().TaskIndex < e) return;
  CommonData& data = CommonData::Instance();
  GameData& game = GameData::Instance();
  // The gifts are stored before the box counts as opened: a run cut short
  // between the two offers the box again rather than losing its gifts.
  const std::string rowKey = Key("task", e);
  for (int id : data.GlobalInts(rowKey)) {
    // Granted before the table lookup, so an item without a row is still owned and only its
    // picture is skipped.
    game.SetTaskItem(id);
    auto row = data.SigninTypeTable.find(id);
    if (row == data.SigninTypeTable.end()) {
      engine::Log::Error("task box {}: item {} has no row in Table/signin; granted without its picture", e, id);
      continue;
    }
    data.CacheReward.push(CacheRewardClass{row->second.BigEquipTypeID, row->second.ID});
  }
  Prefs().SetInt(Key(ConstClass::TaskUnlock, e), 1);
  const size_t i = static_cast<size_t>(e - 1);
  // Stop the endless tween before its box is hidden; a box that had no openable picture has no
  // usable entry to stop.
  if (auto it = wiggles.find(e); it != wiggles.end()) {
    it->second.Kill();
    wiggles.erase(it);
  }
  daily_ui::Show(boxLocked[i].get(), false);
  daily_ui::Show(boxOpenable[i].get(), false);
  daily_ui::Show(boxOpened[i].get(), true);
  daily_ui::ShowInOpenStudio(game.GetTaskItem());
  // The queue can be empty when none of the items had a table row; then there is nothing to
  // present.
  if (!data.CacheReward.empty()) PanelController::Instance().Open<AdsCongratulaPanel>(0, 0, 0);
  // Has to follow the write of the box flag, so that this box is no longer counted as waiting.
  game.RecountTaskUnclaimed();
  AnalyticsAdapter::Instance().EventTrack("TaskReward", "Num", std::to_string(e));
}

}  // namespace game
