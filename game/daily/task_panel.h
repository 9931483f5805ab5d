// The beginner task list: six tasks done once for good (save an outfit, a
// second outfit, a room picture, a book video, a suit won with book videos,
// coming back on a later day) and a progress bar with six gift boxes. Box n
// can be opened once n tasks are finished; each pays dress items, shown one
// after another by the congratulation window. The fourth opened box wins
// the task suit of the book, counted when the list is next built.
//
// The room's marker (TaskUnclaimedSum) is the number of boxes that can be
// opened now, recounted when the list is built and after each claim.
// Open arguments: none.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/tween.h"
#include "game/config/records.h"
#include "game/core/panel.h"
#include "game/core/shared/pop_window.h"

namespace game {

// One row of the list: the task's text, its go button and its done badge.
class TaskItem {
 public:
  TaskItem(engine::RectTransform* transform, const TaskTable& row);
  // Shown as finished: the badge instead of the go button, moved to the end
  // of the list; the first time ever it is reported ("TaskSucceed" + ID).
  void SetSuc();
  // Where the go button leads, by task ID (task 6 leads nowhere).
  static void Go(int taskId);

  TaskTable taskRecord;
  engine::Weak<engine::RectTransform> itemTransform;
  engine::Weak<engine::Button> makeButton;
  engine::Weak<engine::GameObject> SucButton;
};

class TaskPanel final : public Panel<TaskPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"TaskPanel", "TaskPanel", PanelOrder::CanvasWindows};
  static constexpr int kMaxSteps = 6;
  // The bar's marker x by the number of finished tasks.
  static constexpr float markerPositions[kMaxSteps + 1] = {-373, -247, -119, 7, 134, 263, 373};

  // Whether task n (1 to 6) is finished: its flag "TaskNO" + n is 1 or more.
  static bool IsFinished(int n);
  // Whether box e (1 to 6) has been opened ("TaskUnlock" + e is 1).
  static bool IsOpened(int e);

  void OnInit() override;
  void Inited() override;

  // Opens box e when it can be opened now; anything else does nothing.
  void ClaimBox(int e);

  std::map<int, TaskTable> taskTable;
  std::map<int, std::unique_ptr<TaskItem>> taskItems;
  engine::Weak<engine::GameObject> taskContent;
  std::vector<engine::Weak<engine::GameObject>> boxLocked, boxOpenable, boxOpened;
  // The endless wiggle of each openable box, by box number.
  std::map<int, engine::Sequence> wiggles;

 private:
  void Wiggle(int e);
};

}  // namespace game
