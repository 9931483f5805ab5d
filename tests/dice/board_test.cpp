// The board: building it from the map, the roll, the walk and the landing.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "board_fixture.h"
#include "engine/core/routine.h"
#include "game/book/book_reward_panel.h"
#include "game/dice/addappoint_panel.h"
#include "game/dice/dice_panel.h"
#include "game/dice/dice_start_panel.h"
#include "game/wheel/turn_reward_panel.h"

using namespace game;
using dice_test::BoardTest;

namespace {

TEST(RandomFace, EqualWeightsNeverGiveOneAndShareTheRestEvenly) {
  engine::Random::Seed(7);
  std::array<int, 7> count{};
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++count[static_cast<size_t>(DicePanel::RandomFace({1, 1, 1, 1, 1, 1}))];
  EXPECT_EQ(count[1], 0);
  for (int face = 2; face <= 6; ++face) {
    SCOPED_TRACE(face);
    EXPECT_NEAR(count[static_cast<size_t>(face)], draws / 5, draws / 5 * 0.05);
  }
}

TEST(RandomFace, WeightsAsDrawnOverOneToSumMinusOne) {
  struct Case {
    std::vector<int> group;
    std::array<double, 7> share;  // expected share of faces 1..6 (index 0 unused)
  };
  const Case cases[] = {
      {{3, 0, 0, 0, 0, 1}, {0, 2.0 / 3, 0, 0, 0, 0, 1.0 / 3}},     // face 1 counts one less
      {{0, 2, 0, 2, 0, 0}, {0, 0, 1.0 / 3, 0, 2.0 / 3, 0, 0}},     // the first non-zero face loses one
      {{1, 1, 1, 1, 2, 1}, {0, 0, 1.0 / 6, 1.0 / 6, 1.0 / 6, 2.0 / 6, 1.0 / 6}},  // the shipped start row
  };
  engine::Random::Seed(11);
  for (const Case& c : cases) {
    std::array<int, 7> count{};
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) ++count[static_cast<size_t>(DicePanel::RandomFace(c.group))];
    for (int face = 1; face <= 6; ++face) {
      SCOPED_TRACE(testing::Message() << "face " << face << " of row " << testing::PrintToString(c.group));
      EXPECT_NEAR(static_cast<double>(count[static_cast<size_t>(face)]) / draws, c.share[static_cast<size_t>(face)],
                  0.015);
    }
  }
}

TEST_F(BoardTest, BoardIsBuiltInMapOrderFromTheReversedSlotsAndAssemblesInOneSecond) {
  auto* panel = PC().Open<DicePanel>();
  ASSERT_NE(panel, nullptr);
  const auto& list = Dice().DiceGridList;
  ASSERT_EQ(list.size(), 24u);
  engine::GameObject& grid = panel->FindChecked("BG/Grid");
  std::vector<engine::Vector3> places;
  for (size_t k = 0; k < list.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(list[k]->m_table.ID, static_cast<int>(k));
    EXPECT_EQ(list[k]->transform.get(), &grid.GetChild(23 - static_cast<int>(k))->rect());
    const engine::Vector3 p = list[k]->transform->localPosition();
    const engine::Vector3 home = list[k]->myPos;
    if (home.x != 0 && home.y != 0) {
      EXPECT_EQ(std::abs(p.x), 1000.0f);  // parked in its quadrant's corner
      EXPECT_EQ(p.x < 0, home.x < 0);
      EXPECT_EQ(p.y < 0, home.y < 0);
    } else {
      EXPECT_EQ(p, home);
    }
    places.push_back(home);
  }
  // Every place is distinct and neighbours are one cell apart: a closed loop.
  for (size_t k = 0; k < places.size(); ++k) {
    const engine::Vector3 a = places[k], b = places[(k + 1) % places.size()];
    EXPECT_NEAR(engine::Distance(a, b), 150.0f, 0.5f) << "between positions " << k + 1 << " and " << (k + 1) % 24 + 1;
  }
  // The role is out of sight until the cells have flown in.
  ASSERT_NE(Dice().RoleIns, nullptr);
  EXPECT_EQ(Dice().RoleIns->rectTransform->anchoredPosition().y, 10000.0f);
  Seconds(1.05);
  for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k]->transform->anchoredPosition(), places[k].xy()) << k;
  EXPECT_EQ(Dice().RoleIns->rectTransform->anchoredPosition(), list[0]->transform->anchoredPosition());
  EXPECT_EQ(TextAt(panel, "BG/Gold/Text"), std::to_string(Data().WishGold()));
  EXPECT_GE(ads_->bannerHides, 1);
}

TEST_F(BoardTest, PointingHandOnlyOnTheFirstOpeningEver) {
  auto* panel = PC().Open<DicePanel>();
  EXPECT_TRUE(panel->FindChecked("BG/DiceGO/GOButton/hand").activeSelf());
  PC().Close(DicePanel::kTypeName);
  Seconds(0.1);
  panel = PC().Open<DicePanel>();
  EXPECT_FALSE(panel->FindChecked("BG/DiceGO/GOButton/hand").activeSelf());
}

TEST_F(BoardTest, GoRollsOnceWalksAndLandsWhileExtraPressesAddNothing) {
  Data().SetWishGold(0);
  auto* panel = PC().Open<DicePanel>();
  Seconds(1.1);
  panel->PressGo();
  EXPECT_EQ(Dice().StimulateNum, 1);
  EXPECT_TRUE(Dice().RoleIns->isMove);
  // The die shows its 16 spin frames, then the face, 2.6 s in all.
  EXPECT_EQ(panel->diceImage->spriteRef.sprite, "");  // headless: no sprite bundles
  Seconds(1.0);
  panel->PressGo();
  Seconds(2.0);
  panel->PressGo();  // during the walk
  EXPECT_EQ(Dice().StimulateNum, 1);
  Seconds(4.0);
  EXPECT_FALSE(Dice().RoleIns->isMove);
  const int pos = State().CurrentPos();
  // The start row has no weight on face 1, so the role moved 2 to 6.
  EXPECT_GE(pos, 3);
  EXPECT_LE(pos, 7);
  EXPECT_EQ(Dice().RoleIns->rectTransform->position().x, Dice().DiceGridList[static_cast<size_t>(pos - 1)]->transform->position().x);
  const auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "ClickGO"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "DiceReward ID=" + std::to_string(pos - 1)), events.end());
  EXPECT_EQ(Data().GetCollectItem(4), 1);  // letter task 4 counts the roll
  // The landing opened the window of its kind.
  const int kind = Dice().GridMapTable.at(pos - 1).gridType;
  std::map<int, std::string> window = {{1, "BookRewardPanel"}, {2, "TurnRewardPanel"}, {3, "BookRewardPanel"},
                                       {4, "BookRewardPanel"}, {5, "BookRewardSuitPanel"}, {6, "AddappointPanel"}};
  ASSERT_TRUE(window.count(kind)) << "kind " << kind;
  EXPECT_NE(PC().Get(window[kind]), nullptr) << "kind " << kind;
}

TEST_F(BoardTest, OpeningTheBoardClosesTheHomeScreenAndTheReturnStaysWhileTheStudioIsMissing) {
  PC().Open<DiceStartPanel>();
  Press(PC().Get(DiceStartPanel::kTypeName), "BG/ToDice");
  EXPECT_NE(PC().Get(DicePanel::kTypeName), nullptr);
  EXPECT_EQ(PC().Get(DiceStartPanel::kTypeName), nullptr);
  // No room studio yet: the open request is refused and the board stays.
  Press(PC().Get(DicePanel::kTypeName), "BG/Return");
  EXPECT_NE(PC().Get(DicePanel::kTypeName), nullptr);
  EXPECT_EQ(PC().Get("RoomPanel"), nullptr);
}

TEST_F(BoardTest, ClosingTheBoardDuringAWalkStopsItAndKeepsThePosition) {
  auto* panel = PC().Open<DicePanel>();
  Seconds(1.1);
  panel->PressGo();
  Seconds(3.0);  // rolled, walking
  PC().Close(DicePanel::kTypeName);
  Seconds(5.0);
  EXPECT_EQ(State().CurrentPos(), 1);
  EXPECT_TRUE(Dice().DiceGridList.empty());
  EXPECT_TRUE(Dice().GridMapTable.empty());
  EXPECT_EQ(Dice().RoleIns, nullptr);
}

TEST_F(BoardTest, PowerTicksEverySecondWhileTheBoardIsOpen) {
  PC().Open<DicePanel>();
  Seconds(3.0);
  // Ticks at 0, 1, 2 and 3 s.
  EXPECT_EQ(State().PowerTime(), "2020/7/23 17:09:56");
  PC().Close(DicePanel::kTypeName);
  Seconds(3.0);
  EXPECT_EQ(State().PowerTime(), "2020/7/23 17:09:56");
}

}  // namespace
