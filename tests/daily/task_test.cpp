// The beginner task list: the bar and its boxes by finished tasks, claiming
// a box and what it pays, the suit won at the fourth box from the next
// opening on, the room's marker counting the boxes that can be opened now,
// the rows' go buttons, and the openable boxes' wiggle.
#include <gtest/gtest.h>

#include "daily_fixture.h"
#include "game/core/event_center.h"
#include "game/daily/task_panel.h"
#include "game/dress/dress_open_type.h"

using namespace game;

namespace {

// Drives the beginner task list through its preferences: a test writes finished tasks as TaskNO1
// to TaskNO6 and opened boxes as TaskUnlock1 to TaskUnlock6, opens the panel, then reads looks,
// counters and analytics back. How many tasks are finished, not which ones, decides how many boxes
// are reached, and a reached box stays openable until its unlock key is set. Preferences and the
// unclaimed count outlive the window, so tests that loop over cases reset or overwrite them and
// close the list between rounds. The recorder keeps each value a task event carries, which shows
// both the number sent and how often.
struct HeardTask {
  std::vector<int> values;
  void OnTask(int v) { values.push_back(v); }
};

class TaskTest : public daily_test::DailyTest {
 protected:
  // The wait plays out the opening. AnOpenableBoxWiggles starts its clock at the same 0.35 s, so
  // the two numbers must change together.
  TaskPanel* Open() {
    auto* panel = PC().Open<TaskPanel>();
    EXPECT_NE(panel, nullptr);
    Seconds(0.35);
    return panel;
  }
  // The wait lets the closing play out, so the next Open does not meet a window that is still
  // going away.
  void CloseList() {
    PC().Close(TaskPanel::kTypeName);
    Seconds(0.3);
  }
  static void Finish(std::initializer_list<int> tasks) {
    for (int n : tasks) Prefs().SetInt("TaskNO" + std::to_string(n), 1);
  }
  // Clears what the cases vary and nothing else: TaskEvent, TaskGetSum and UnlockTaskSuit carry
  // over from one case to the next.
  static void ResetTasks() {
    for (int n = 1; n <= 6; ++n) {
      Prefs().Delete("TaskNO" + std::to_string(n));
      Prefs().Delete("TaskUnlock" + std::to_string(n));
    }
  }
  static void MarkOpened(std::initializer_list<int> boxes) {
    for (int e : boxes) Prefs().SetInt("TaskUnlock" + std::to_string(e), 1);
  }
  // "L", "O" or "X" per box: locked, openable, opened.
  static std::string Boxes(TaskPanel* panel) {
    std::string out;
    for (int e = 1; e <= 6; ++e) {
      const std::string box = "BG/SliderBG/Slider/Box" + std::to_string(e);
      // The three flags add up to the number of looks on screen, which must be exactly one. With
      // Locked and Openable both active on box 2 the result is "box 2 shows 2 looks", which
      // matches no expected string and so names the fault in the failure message.
      const int shown = Active(panel, box + "/Locked") + Active(panel, box + "/Openable") + Active(panel, box + "/Opened");
      if (shown != 1) return "box " + std::to_string(e) + " shows " + std::to_string(shown) + " looks";
      out += Active(panel, box + "/Locked") ? 'L' : Active(panel, box + "/Openable") ? 'O' : 'X';
    }
    return out;
  }
  static float Fill(TaskPanel* panel) { return panel->Get<engine::Image>("BG/SliderBG/Slider").fillAmount; }
  static float MarkerX(TaskPanel* panel) { return panel->FindChecked("BG/SliderBG/light").rect().localPosition().x; }
  // Goes from the item to its slot and from the slot to the picture bundle, in the form
  // Congratulation() returns. The ID must be in the first table and its slot in the second.
  static std::string Thumb(int id) {
    const int slot = Common().SigninTypeTable.find(id)->second.BigEquipTypeID;
    return "thumb/" + Common().DressPath.find(slot)->second.picName + "/" + std::to_string(id);
  }
  static void Confirm() { Press(PC().Get<AdsCongratulaPanel>(), "BG/YesButton"); }
  static std::string Row(int task) { return "BG/Scroll View/Viewport/Content/Task" + std::to_string(task); }
};

TEST_F(TaskTest, NoTaskFinishedIsAnEmptyBarWithTheMarkerAtTheStartAndEveryBoxLocked) {
  TaskPanel* panel = Open();
  EXPECT_EQ(TextAt(panel, "BG/Des"), Lang(10173));
  EXPECT_FLOAT_EQ(Fill(panel), 0.0f);
  EXPECT_FLOAT_EQ(MarkerX(panel), -373.0f);
  EXPECT_EQ(Boxes(panel), "LLLLLL");
  for (int task = 1; task <= 6; ++task) {
    EXPECT_TRUE(Active(panel, Row(task) + "/MakeButton")) << task;
    EXPECT_FALSE(Active(panel, Row(task) + "/SucButton")) << task;
  }
  EXPECT_EQ(TextAt(panel, Row(1) + "/Text"), Lang(10310));
  EXPECT_EQ(TextAt(panel, Row(3) + "/MakeButton/Text"), Lang(10321));
  EXPECT_EQ(Game().TaskUnclaimedSum(), 0);
  EXPECT_EQ(Tracked(), std::vector<std::string>{"OpenTask"});
}

TEST_F(TaskTest, TheBarTheMarkerAndTheBoxesFollowTheFinishedTasks) {
  struct Case {
    std::vector<int> finished, opened;
    float fill, marker;
    const char* boxes;
  };
  // Three finished tasks fill 3 x 0.17 = 0.51, while all six must read exactly 1, not 1.02. The
  // marker travels from -373 to 373. The middle case leaves box 2 openable between two opened
  // ones, so boxes need not be opened in order.
  const Case cases[] = {
      {{6}, {}, 0.17f, -247, "OLLLLL"},             // task 6 alone (the second day)
      {{1, 2, 3}, {1, 3}, 0.51f, 7, "XOXLLL"},
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 1.0f, 373, "XXXXXX"},
  };
  for (const Case& c : cases) {
    ResetTasks();
    for (int n : c.finished) Prefs().SetInt("TaskNO" + std::to_string(n), 1);
    for (int e : c.opened) Prefs().SetInt("TaskUnlock" + std::to_string(e), 1);
    TaskPanel* panel = Open();
    EXPECT_NEAR(Fill(panel), c.fill, 1e-4) << c.boxes;
    EXPECT_FLOAT_EQ(MarkerX(panel), c.marker) << c.boxes;
    EXPECT_EQ(Boxes(panel), c.boxes);
    // Opening the list stores the number of opened boxes, not of finished tasks: the middle case
    // has three tasks finished but stores 2.
    EXPECT_EQ(Prefs().GetInt("TaskGetSum"), static_cast<int>(c.opened.size())) << c.boxes;
    CloseList();
  }
}

TEST_F(TaskTest, TaskSixCountsOnlyFromTheSecondDay) {
  // The launcher's log-in counter: 0 on the first day, 1 on the second.
  for (const auto& [counter, finished] : {std::pair{0, false}, std::pair{1, true}, std::pair{4, true}}) {
    // For this task the key holds a count, not a flag. A value of 4 is still one finished task, so
    // one box becomes openable, not four.
    Prefs().SetInt("TaskNO6", counter);
    TaskPanel* panel = Open();
    EXPECT_EQ(Active(panel, Row(6) + "/SucButton"), finished) << counter;
    EXPECT_EQ(Active(panel, Row(6) + "/MakeButton"), !finished) << counter;
    EXPECT_EQ(Boxes(panel), finished ? "OLLLLL" : "LLLLLL") << counter;
    CloseList();
  }
}

TEST_F(TaskTest, FinishedTasksMoveToTheEndAndAreReportedOnceEver) {
  Finish({1, 3});
  TaskPanel* panel = Open();
  engine::GameObject& content = panel->FindChecked("BG/Scroll View/Viewport/Content");
  std::vector<std::string> order;
  for (int i = 0; i < content.childCount(); ++i) order.push_back(content.GetChild(i)->name());
  // Both groups keep their own order: the unfinished 2, 4, 5, 6 come first, then the finished 1,
  // 3.
  EXPECT_EQ(order, (std::vector<std::string>{"Task2", "Task4", "Task5", "Task6", "Task1", "Task3"}));
  EXPECT_TRUE(Active(panel, Row(1) + "/SucButton"));
  EXPECT_EQ(TextAt(panel, Row(1) + "/SucButton/Text"), Lang(10142));
  // The finished tasks are reported before the opening itself. TaskEvent1 remembers that task 1
  // was reported, so the second opening sends OpenTask alone.
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"TaskSucceed1", "TaskSucceed3", "OpenTask"}));
  EXPECT_EQ(Prefs().GetInt("TaskEvent1"), 1);
  CloseList();
  Open();
  EXPECT_EQ(Tracked(), std::vector<std::string>{"OpenTask"});
}

// The room's marker is the number of boxes that can be opened now.
TEST_F(TaskTest, TheMarkerCountsExactlyTheBoxesThatCanBeOpened) {
  struct Case {
    std::vector<int> finished, opened;
    int openable;
  };
  // The expected number is the boxes reached minus those of them already opened: six finished
  // tasks with boxes 1 and 4 opened leave 6 - 2 = 4.
  const Case cases[] = {
      {{}, {}, 0},
      {{1}, {}, 1},
      {{1, 2}, {1}, 1},                  // box 2 still waits
      {{1, 2}, {1, 2}, 0},
      {{1, 2, 3, 4}, {4}, 3},            // boxes 1 to 3
      {{1, 2, 3, 4}, {1, 2, 3, 4}, 0},
      {{1, 2, 3, 4, 5, 6}, {1, 4}, 4},
      {{2, 6}, {}, 2},                   // any two tasks reach box 2
  };
  for (const Case& c : cases) {
    ResetTasks();
    // Seven is more than there are boxes, so a recount that kept the old number or added to it
    // could not pass.
    Game().SetTaskUnclaimedSum(7);  // stale from some earlier count
    for (int n : c.finished) Prefs().SetInt("TaskNO" + std::to_string(n), 1);
    for (int e : c.opened) Prefs().SetInt("TaskUnlock" + std::to_string(e), 1);
    HeardTask heard;
    EventCenter::AddListener(EventType::Task, Callback<int>::Bind(&heard, &HeardTask::OnTask));
    EXPECT_EQ(Game().RecountTaskUnclaimed(), c.openable) << c.finished.size() << "/" << c.opened.size();
    EXPECT_EQ(Game().TaskUnclaimedSum(), c.openable);
    // One recount sends one event, also when the number is 0, so a listener can take the marker
    // away.
    EXPECT_EQ(heard.values, std::vector<int>{c.openable});
    // The listener is bound to a local of this round and must be gone before that local is.
    // Removing it before Open also keeps events from the opening out of the recorder.
    EventCenter::RemoveListener(EventType::Task, Callback<int>::Bind(&heard, &HeardTask::OnTask));
    Open();
    EXPECT_EQ(Game().TaskUnclaimedSum(), c.openable);
    CloseList();
  }
}

TEST_F(TaskTest, ABoxPaysItsItemsOnceAndTheMarkerFollowsEachClaim) {
  Finish({1, 2, 3, 4, 5, 6});
  TaskPanel* panel = Open();
  EXPECT_EQ(Game().TaskUnclaimedSum(), 6);
  // Drops the events of the opening, so the comparison below sees the claim alone.
  Tracked();
  // The second press comes 0.05 s after the first and must change nothing: two items, one event,
  // and the count down from 6 to 5. Taking the last box first also shows that the earlier ones
  // need not be opened before it.
  DoubleTap(panel, "BG/SliderBG/Slider/Box6/Openable");
  EXPECT_EQ(Prefs().GetInt("TaskUnlock6"), 1);
  EXPECT_EQ(Game().GetTaskItem(), (std::vector<int>{8008, 16019}));
  EXPECT_EQ(Game().TaskUnclaimedSum(), 5);
  EXPECT_EQ(Tracked(), std::vector<std::string>{"TaskReward Num=6"});
  EXPECT_EQ(Boxes(panel), "OOOOOX");
  EXPECT_EQ(Congratulation(), Thumb(8008));
  Confirm();
  EXPECT_EQ(Congratulation(), Thumb(16019));
  Confirm();
  EXPECT_EQ(Congratulation(), "");
  // The opened box has no button left, even called directly.
  panel->ClaimBox(6);
  EXPECT_EQ(Game().GetTaskItem().size(), 2u);
  EXPECT_TRUE(Common().CacheReward.empty());
}

TEST_F(TaskTest, ABoxNotReachedCannotBeClaimed) {
  Finish({1});
  TaskPanel* panel = Open();
  // These calls go past the buttons, so ClaimBox itself has to refuse: box 2 needs two finished
  // tasks, and 0 and 7 lie outside the six boxes.
  panel->ClaimBox(2);
  panel->ClaimBox(0);
  panel->ClaimBox(7);
  // HasKey is stricter than reading a 0: the refused claim must not write the key at all.
  EXPECT_FALSE(Prefs().HasKey("TaskUnlock2"));
  EXPECT_TRUE(Game().GetTaskItem().empty());
  EXPECT_EQ(Boxes(panel), "OLLLLL");
}

TEST_F(TaskTest, TheFourthBoxWinsTheSuitAtTheNextOpeningOnly) {
  Finish({1, 2, 3, 4});
  MarkOpened({1, 2, 3});
  TaskPanel* panel = Open();
  EXPECT_EQ(Prefs().GetInt("TaskGetSum"), 3);
  Press(panel, "BG/SliderBG/Slider/Box4/Openable");
  Confirm();
  // The claim pays the box but not the suit. The suit is won when an opening counts four opened
  // boxes, and this panel counted three when it opened.
  EXPECT_EQ(Prefs().GetInt("UnlockTaskSuit"), 0);
  EXPECT_EQ(Game().SuitUnlockNum(), 0);
  CloseList();
  Tracked();
  Open();
  EXPECT_EQ(Prefs().GetInt("TaskGetSum"), 4);
  EXPECT_EQ(Prefs().GetInt("UnlockTaskSuit"), 1);
  EXPECT_EQ(Game().SuitUnlockNum(), 1);
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"UnlockSuit SuitID=26", "OpenTask"}));
  CloseList();
  Open();  // counted once
  EXPECT_EQ(Game().SuitUnlockNum(), 1);
}

TEST_F(TaskTest, GoButtonsLeadToWhereEachTaskIsDone) {
  struct Case {
    int task;
    const char* opens;  // or "" for nowhere
    bool closesRoom;
  };
  const Case cases[] = {{1, "DressPanel", true}, {2, "DressPanel", true}, {3, "RoomPanel", false},
                        {4, "BookPanel", false}, {5, "BookPanel", false}, {6, "", false}};
  for (const Case& c : cases) {
    // Clears what the previous case left open. The room is opened again below because the first
    // two tasks close it.
    for (const char* screen : {"DressPanel", "BookPanel"}) {
      PC().Close(screen);
    }
    Seconds(0.3);
    PC().OpenByName("RoomPanel");
    PC().OpenByName("BookPanel");  // the list is opened from the book
    Seconds(0.4);
    TaskPanel* panel = Open();
    Press(panel, Row(c.task) + "/MakeButton");
    Seconds(0.3);
    // The list closes exactly when its button leads somewhere; task 6 has no target, so its list
    // stays until CloseList.
    EXPECT_EQ(IsOpen(TaskPanel::kTypeName), *c.opens == '\0') << c.task;
    if (*c.opens) {
      EXPECT_TRUE(IsOpen(c.opens)) << c.task;
    }
    EXPECT_EQ(IsOpen("RoomPanel"), !c.closesRoom) << c.task;
    // Over the studios it would hide them: only the book's own tasks keep it.
    EXPECT_EQ(IsOpen("BookPanel"), c.task >= 4) << c.task;
    if (c.task <= 2) {
      auto* dress = dynamic_cast<daily_test::StandInScreen*>(PC().Get("DressPanel"));
      ASSERT_NE(dress, nullptr);
      EXPECT_EQ(PanelArg<DressOpenType>(dress->args, 0, "DressPanel"), DressOpenType::Create);
    }
    CloseList();
  }
}

TEST_F(TaskTest, AnOpenableBoxWiggles) {
  Finish({1});
  TaskPanel* panel = Open();
  engine::RectTransform& box = panel->FindChecked("BG/SliderBG/Slider/Box1/Openable").rect();
  auto z = [&box] {
    // Angles are read as 0 to 360, so a tilt of -10 arrives as 350 and is turned back: 350 - 360 =
    // -10.
    float a = box.localEulerAngles().z;
    return a > 180 ? a - 360 : a;
  };
  // Frame by frame (the panel popped open 0.35 s after the wiggle began):
  // five seconds at rest, then +10, swings to -10 and back, and 0 again
  // by 5.44 s, and the same five seconds later.
  const double frame = 1.0 / 60;
  double t = 0.35;
  float restMax = 0, swingMin = 0, swingMax = 0;
  int turns = 0;
  float last = 0;
  // The second swing begins at about 10.44 s, so the loop ends some 0.16 s into it and the last
  // angle check meets the box in motion.
  while (t < 10.6) {
    Seconds(frame);
    t += frame;
    const float a = z();
    // The limits stay a frame or more clear of the swing's start and end, so a step that lands
    // slightly early or late does not count as movement at rest.
    if (t < 4.98 || (t > 5.47 && t < 10.42)) restMax = std::max(restMax, std::abs(a));
    if (t > 5.0 && t < 5.45) {
      swingMin = std::min(swingMin, a);
      swingMax = std::max(swingMax, a);
      // A turn is a change of sign against the last angle beyond one degree, so jitter around zero
      // is ignored. As last starts at 0, the first swing to +10 counts too: +10, -10, +10 makes
      // three.
      if ((a > 0) != (last > 0) && std::abs(a) > 1) ++turns;
    }
    if (std::abs(a) > 1) last = a;
  }
  EXPECT_LT(restMax, 0.01f);
  EXPECT_NEAR(swingMax, 10.0f, 1.0f);
  EXPECT_NEAR(swingMin, -10.0f, 1.0f);
  EXPECT_GE(turns, 5);
  EXPECT_GT(std::abs(z()), 1.0f);  // swinging again after the next five seconds
  // Opening it stops the wiggle.
  Press(panel, "BG/SliderBG/Slider/Box1/Openable");
  // With one task finished, box 1 was the sole openable box, so no wiggle may be left once it is
  // opened.
  EXPECT_TRUE(panel->wiggles.empty());
}

}  // namespace
