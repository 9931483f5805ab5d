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

// Screen rectangle of an object: min and max corners.
std::pair<engine::Vector2, engine::Vector2> ScreenBox(const engine::RectTransform& rt) {
  engine::Vector3 c[4];
  rt.GetWorldCorners(c);
  engine::Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (const auto& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi};
}

bool Overlap(const std::pair<engine::Vector2, engine::Vector2>& a, const std::pair<engine::Vector2, engine::Vector2>& b) {
  return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
}

// Wherever the figure stands it covers no button or label around the board,
// its head stays out of the cell above, and the buttons draw over the grid.
TEST_F(BoardTest, TheFigureOnAnyCellKeepsClearOfTheButtonsTheirLabelsAndTheCellAbove) {
  auto* panel = PC().Open<DicePanel>();
  ASSERT_NE(panel, nullptr);
  Seconds(1.1);
  engine::RectTransform* figure = Dice().RoleIns->rectTransform.get();
  ASSERT_NE(figure, nullptr);
  const char* around[] = {"BG/Gold", "BG/Return", "BG/Turn", "BG/Turn/Text", "BG/WishButton", "BG/WishButton/Text",
                          "BG/BookButton", "BG/BookButton/Text", "BG/Step", "BG/DiceGO/GOButton"};
  const auto& list = Dice().DiceGridList;
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "position " << i + 1);
    figure->SetPosition(list[i]->transform.get()->position());
    const auto me = ScreenBox(*figure);
    for (const char* path : around) EXPECT_FALSE(Overlap(me, ScreenBox(panel->FindChecked(path).rect()))) << path;
    const auto cell = ScreenBox(*list[i]->transform.get());
    for (const auto* other : list) {
      if (other == list[i]) continue;
      const auto box = ScreenBox(*other->transform.get());
      const bool above = box.first.y >= cell.second.y && box.first.x < cell.second.x && cell.first.x < box.second.x;
      if (above) {
        EXPECT_FALSE(Overlap(me, box)) << "covers the cell above";
      }
    }
    // it stands on its own cell: its feet are inside it
    EXPECT_GE(me.first.y, cell.first.y);
    EXPECT_LT(me.first.y, cell.first.y + (cell.second.y - cell.first.y) * 0.3f);
  }
  const int grid = panel->FindChecked("BG/Grid").GetSiblingIndex();
  for (const char* path : {"BG/Gold", "BG/Turn", "BG/WishButton", "BG/BookButton", "BG/Return"})
    EXPECT_GT(panel->FindChecked(path).GetSiblingIndex(), grid) << path;
}

// Each coin cell shows what it pays, from its row (the small purse pays a fixed 50).
TEST_F(BoardTest, CoinCellsShowTheAmountTheyPay) {
  auto* panel = PC().Open<DicePanel>();
  ASSERT_NE(panel, nullptr);
  int checked = 0;
  for (const auto* cell : Dice().DiceGridList) {
    const auto kind = static_cast<GridInstanceType>(cell->m_table.gridType);
    const char* shown = kind == GridInstanceType::Gold       ? "GridGold(Clone)/Value/Text"
                        : kind == GridInstanceType::GoldMore ? "GridGoldMore(Clone)/Value/Text"
                        : kind == GridInstanceType::DressItem ? "GridDress(Clone)/Value/Text"
                                                              : nullptr;
    if (!shown) continue;
    SCOPED_TRACE(testing::Message() << "row " << cell->m_table.ID);
    engine::GameObject* text = cell->transform.get()->gameObject()->Find(shown);
    ASSERT_NE(text, nullptr);
    const int expected = kind == GridInstanceType::DressItem ? 50 : cell->m_table.Value;
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, std::to_string(expected));
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A landing on the rest cell pays nothing; a bubble over it says so and goes.
TEST_F(BoardTest, RestLandingShowsABubbleOverTheCellThatGoesAway) {
  auto* panel = PC().Open<DicePanel>();
  ASSERT_NE(panel, nullptr);
  Seconds(1.1);
  DiceGridBase* rest = nullptr;
  for (auto* cell : Dice().DiceGridList)
    if (cell->m_table.gridType == static_cast<int>(GridInstanceType::Game)) rest = cell;
  ASSERT_NE(rest, nullptr);
  engine::GameObject& bubble = panel->FindChecked("BG/RestBubble");
  EXPECT_FALSE(bubble.activeSelf());
  rest->OnTrigger();
  Seconds(0.5);
  EXPECT_TRUE(bubble.activeInHierarchy());
  const auto cell = ScreenBox(*rest->transform.get());
  const auto box = ScreenBox(bubble.rect());
  EXPECT_GT(box.first.y, cell.first.y + (cell.second.y - cell.first.y) * 0.5f);  // above the cell's middle
  EXPECT_LT(box.first.x, (cell.first.x + cell.second.x) / 2);
  EXPECT_GT(box.second.x, (cell.first.x + cell.second.x) / 2);
  EXPECT_EQ(panel->FindChecked("BG/RestBubble/Text").GetComponent<engine::Text>()->text, Lang(10702));
  Seconds(1.6);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_TRUE(PC().Get<BookRewardPanel>() == nullptr);
}

}  // namespace
