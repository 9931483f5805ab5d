// The walk on a board of 20 recording cells, and the step windows on the real board.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/book/book_reward_panel.h"
#include "game/dice/addappoint_panel.h"
#include "game/dice/dice_panel.h"

using namespace game;

namespace {

// A cell that only records what the walk does to it.
class RecordingCell final : public DiceGridBase {
 public:
  RecordingCell(engine::RectTransform* slot, int rowId, std::vector<std::string>& log)
      : DiceGridBase(slot, rowId), log_(log) {
    DiceData::Instance().DiceGridList.push_back(this);
  }
  void PassBy() override { log_.push_back("pass " + std::to_string(m_table.ID + 1)); }
  void OnTrigger() override { log_.push_back("land " + std::to_string(m_table.ID + 1)); }

 private:
  std::vector<std::string>& log_;
};

class WalkTest : public dice_test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::GameObject* grid = scene_->Find("CanvasRoot/Canvas")->AddChild("Grid");
    grid->rect().SetSizeDelta({1000, 1000});
    for (int k = 0; k < 20; ++k) {
      DiceMapJsonObject row;
      row.ID = k;
      row.group = {1, 1, 1, 1, 1, 1};
      Dice().GridMapTable.emplace(k, row);
      engine::GameObject* slot = grid->AddChild("Slot" + std::to_string(k));
      slot->rect().SetAnchoredPosition({static_cast<float>(k * 40 - 400), 100});
      cells_.push_back(std::make_unique<RecordingCell>(&slot->rect(), k, log_));
      cells_.back()->MovePos();
    }
    role_ = std::make_unique<DiceRole>(&grid->rect());
    Seconds(1.1);
  }
  void TearDown() override {
    role_.reset();
    Dice().DiceGridList.clear();
    cells_.clear();
    BoardTest::TearDown();
  }
  // Runs a walk on the controller's root (what outlives panels in tests).
  void Walk(int to, bool trigger = true) {
    engine::StartRoutineDetached(*PanelController::RoutineHost(), role_->MoveTo(to, 1, trigger));
  }
  std::vector<std::string> log_;
  std::vector<std::unique_ptr<DiceGridBase>> cells_;
  std::unique_ptr<DiceRole> role_;
};

TEST_F(WalkTest, RollOfFourFromNineteenWrapsPassingTwentyOneTwoAndThree) {
  State().SetCurrentPos(19);
  Walk(23);
  EXPECT_TRUE(role_->isMove);
  Seconds(1.9);  // four plain hops of 0.5 s: the position is stored only at the end
  EXPECT_EQ(State().CurrentPos(), 19);
  Seconds(0.15);
  EXPECT_EQ(log_, (std::vector<std::string>{"pass 20", "pass 1", "pass 2", "pass 3", "land 3"}));
  EXPECT_EQ(State().CurrentPos(), 3);
  EXPECT_FALSE(role_->isMove);
  EXPECT_NEAR(role_->rectTransform->position().x, cells_[2]->transform->position().x, 1e-3);
}

TEST_F(WalkTest, RollEndingExactlyOnTheLastCellDoesNotWrap) {
  State().SetCurrentPos(17);
  Walk(20);
  Seconds(1.75);  // 0.5 + 0.5 + the 0.8 s landing
  EXPECT_EQ(State().CurrentPos(), 17);
  Seconds(0.1);
  EXPECT_EQ(log_, (std::vector<std::string>{"pass 18", "pass 19", "land 20"}));
  EXPECT_EQ(State().CurrentPos(), 20);
  // The end hop: 0.3 s across and up, 0.05 s down; the figure is on the cell.
  EXPECT_NEAR(role_->rectTransform->position().x, cells_[19]->transform->position().x, 1e-3);
  EXPECT_NEAR(role_->rectTransform->position().y, cells_[19]->transform->position().y, 1e-3);
}

TEST_F(WalkTest, WalkWithoutTriggerLandsSilently) {
  Walk(4, false);
  Seconds(2.0);
  EXPECT_EQ(log_, (std::vector<std::string>{"pass 2", "pass 3"}));
  EXPECT_EQ(State().CurrentPos(), 4);
}

using StepTest = dice_test::BoardTest;

TEST_F(StepTest, ChooserConfirmsOnlyAChosenNumberAndTheLastChoiceWins) {
  PC().Open<DicePanel>();
  Seconds(1.1);
  auto* chooser = PC().Open<AddappointPanel>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(TextAt(chooser, "BG/Title/Title"), Lang(10060));
  Press(chooser, "BG/YesButton");  // nothing chosen
  EXPECT_NE(PC().Get<AddappointPanel>(), nullptr);
  EXPECT_FALSE(Dice().RoleIns->isMove);
  chooser->Get<engine::Button>("BG/Select/3").onClick.Invoke();
  chooser->Get<engine::Button>("BG/Select/5").onClick.Invoke();
  EXPECT_EQ(chooser->current, 5);
  Press(chooser, "BG/YesButton");
  EXPECT_EQ(PC().Get<AddappointPanel>(), nullptr);
  EXPECT_TRUE(Dice().RoleIns->isMove);
  const int rolls = Dice().StimulateNum;
  Seconds(3.0);  // 4 hops and the landing
  EXPECT_EQ(State().CurrentPos(), 6);
  EXPECT_EQ(Dice().StimulateNum, rolls);  // a chosen step is not a roll
}

// The controller shows an open chooser again instead of building a new one:
// it still starts with nothing chosen and no number standing out.
TEST_F(StepTest, AChooserShownAgainStartsWithNothingChosen) {
  PC().Open<DicePanel>();
  Seconds(1.1);
  auto* chooser = PC().Open<AddappointPanel>();
  chooser->Get<engine::Button>("BG/Select/4").onClick.Invoke();
  ASSERT_EQ(chooser->current, 4);
  auto* again = PC().Open<AddappointPanel>();
  ASSERT_EQ(again, chooser);
  EXPECT_EQ(again->current, 0);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_FLOAT_EQ(again->FindChecked("BG/Select/" + std::to_string(i)).rect().localScale().x, 1.0f) << i;
  }
  Press(again, "BG/YesButton");  // nothing chosen: no walk, the chooser stays
  EXPECT_FALSE(Dice().RoleIns->isMove);
  EXPECT_NE(PC().Get<AddappointPanel>(), nullptr);
}

// GO tapped in the last moments of a walk: by the time the pressed action
// runs (0.2 s later) the role has landed and the reward window is open, so
// no second roll starts under it; the window's reward and its burst stay.
class GoAtTheEndOfAWalk : public StepTest, public ::testing::WithParamInterface<double> {};

TEST_P(GoAtTheEndOfAWalk, StartsNoSecondRollUnderTheRewardWindow) {
  State().SetCurrentPos(1);  // a 1-step walk lands on cell 2, a gold cell
  auto* board = PC().Open<DicePanel>();
  Seconds(1.1);
  const int gold = Data().WishGold();
  const int rolls = Dice().StimulateNum;
  auto* chooser = PC().Open<AddappointPanel>();
  chooser->Choose(1);
  chooser->Get<engine::Button>("BG/YesButton").onClick.Invoke();
  Seconds(0.2);  // the confirm runs: the walk (one 0.8 s landing hop) begins
  ASSERT_TRUE(Dice().RoleIns->isMove);
  Seconds(GetParam());
  board->Get<engine::Button>("BG/DiceGO/GOButton").onClick.Invoke();
  Seconds(3.0);
  EXPECT_EQ(Dice().StimulateNum, rolls);  // no roll started
  EXPECT_EQ(State().CurrentPos(), 2);
  EXPECT_FALSE(Dice().RoleIns->isMove);
  EXPECT_NE(PC().Get<BookRewardPanel>(), nullptr);  // the landing's window is still there
  EXPECT_EQ(Data().WishGold(), gold + Dice().GridMapTable.at(1).Value);  // paid once
  // Once the window is gone, GO rolls again.
  PC().Close(BookRewardPanel::kTypeName);
  Seconds(1.5);
  board->Get<engine::Button>("BG/DiceGO/GOButton").onClick.Invoke();
  Seconds(0.3);
  EXPECT_EQ(Dice().StimulateNum, rolls + 1);
}

// Seconds after the walk began: in the last 0.2 s of the landing hop, as it
// lands, and with the window just open.
INSTANTIATE_TEST_SUITE_P(TapTimes, GoAtTheEndOfAWalk, ::testing::Values(0.65, 0.8, 0.85));

TEST_F(StepTest, AStepConfirmedDuringAWalkIsRefusedAndTheChooserStays) {
  PC().Open<DicePanel>();
  Seconds(1.1);
  auto* first = PC().Open<AddappointPanel>();
  first->Choose(2);
  Press(first, "BG/YesButton");
  auto* second = PC().Open<AddappointPanel>();
  ASSERT_NE(second, nullptr);
  second->Choose(4);
  Press(second, "BG/YesButton");
  EXPECT_NE(PC().Get<AddappointPanel>(), nullptr);  // refused: still open
  Seconds(2.0);
  EXPECT_EQ(State().CurrentPos(), 3);  // only the first walk ran
}

TEST_F(StepTest, OneWatchedAdGivesAChosenStepForGood) {
  auto* board = PC().Open<DicePanel>();
  Seconds(1.1);
  EXPECT_FALSE(board->FindChecked("BG/Step/surplus").activeSelf());
  EXPECT_TRUE(board->FindChecked("BG/Step/AdsButton").activeSelf());
  Press(board, "BG/Step");
  auto* offer = PC().Get<AddappointAdsPanel>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(TextAt(offer, "BG/Title"), Lang(10065, 1));
  ads_->ready = false;
  Press(offer, "BG/AdsButton");
  EXPECT_EQ(State().Appoint(), 0);
  EXPECT_NE(PC().Get<AddappointAdsPanel>(), nullptr);
  ads_->ready = true;
  Press(offer, "BG/AdsButton");
  EXPECT_EQ(ads_->positions.back(), "DiceAppointStepAds");
  Events();
  ads_->Pay();
  EXPECT_EQ(State().Appoint(), 1);
  EXPECT_EQ(PC().Get<AddappointAdsPanel>(), nullptr);
  EXPECT_EQ(Events(), std::vector<std::string>{"AppointStep"});
  EXPECT_TRUE(board->FindChecked("BG/Step/surplus").activeSelf());
  EXPECT_FALSE(board->FindChecked("BG/Step/AdsButton").activeSelf());
  EXPECT_EQ(TextAt(board, "BG/Step/surplus/Appoint"), Lang(10062, 1));
  // From now on the step button opens the chooser, also after a walk.
  for (int round = 0; round < 2; ++round) {
    Press(board, "BG/Step");
    auto* chooser = PC().Get<AddappointPanel>();
    ASSERT_NE(chooser, nullptr) << round;
    chooser->Choose(1);
    Press(chooser, "BG/YesButton");
    Seconds(1.0);
    for (const char* w : {"BookRewardPanel", "BookRewardSuitPanel", "TurnRewardPanel", "AddappointPanel"}) PC().Close(w);
    Seconds(0.6);
  }
  EXPECT_EQ(State().Appoint(), 1);
  EXPECT_EQ(State().CurrentPos(), 3);
}

}  // namespace
