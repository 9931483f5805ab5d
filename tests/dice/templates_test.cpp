// The board's templates carry every child the code looks up, with the
// component it is used as; the board has one slot per map row and a template
// for every cell kind.
#include <gtest/gtest.h>

#include "engine/core/components.h"
#include "engine/core/template.h"
#include "game/config/common_data.h"
#include "game/config/table_manager.h"
#include "game/core/language_text.h"
#include "game/dress/register.h"
#include "game/currency/currency_collect.h"
#include "game/dice/dice_data.h"

namespace {

// Holds the templates against what the code expects of them. The first test walks a table of
// template, child path and component kind, loads each template and looks the child up; the second
// compares the board's slots with the rows of the map table and loads the cell templates by name.
// Both register the game's component types before loading, and each does so for itself, so either
// can run alone. A child renamed or moved in a template shows up here as a failing row instead of
// a failed lookup in a panel.
enum class Kind { Any, Button, Text, Image };

// One expectation about one child. Rows stand alone: a parent and its child, such as a button and
// its label, each need a row to have their components checked.
struct Child {
  // The name given to Templates::Load. Most carry a folder, but the wheel's reward window is
  // loaded by its bare name.
  const char* tmpl;
  // Slash-separated object names from the template's root, without the root itself. The digits in
  // BG/Select/1 to BG/Select/6 are names too, not positions.
  const char* path;
  // The component the object itself must carry. Any asks only that the object is there.
  Kind kind;
};

// Kept by hand: when a panel starts to look up another child, add its row here, and when a child
// moves in a template, change the path in both places. Rows of one template stand together only
// for reading, since the test loads the template anew for every row. Choose the kind by how the
// code uses the child: BG/ToLucky is pressed and is a Button, while BG/ToLucky/Point is only shown
// or hidden and is Any.
const Child kChildren[] = {
    {"Panel/DicePanel/DiceStartPanel", "BG/Start", Kind::Button},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToDice", Kind::Button},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToDice/tip/Text", Kind::Text},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToDice/hlhs/flash", Kind::Any},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToLucky", Kind::Button},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToLucky/Point", Kind::Any},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToLucky/Point/Text", Kind::Text},
    {"Panel/DicePanel/DiceStartPanel", "BG/ToBook", Kind::Button},
    {"Panel/DicePanel/DiceStartPanel", "GM", Kind::Button},
    {"Panel/DicePanel/DiceStartPanel", "BG/cn", Kind::Any},
    {"Panel/DicePanel/DiceStartPanel", "BG/en", Kind::Any},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes", Kind::Any},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/Box", Kind::Image},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/Box/DressItem", Kind::Image},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/OpenButton", Kind::Button},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/OpenButton/Text", Kind::Text},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/shan", Kind::Any},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/shan1", Kind::Any},
    {"Panel/DicePanel/LuckyPanel", "BG/Yes/star", Kind::Any},
    {"Panel/DicePanel/LuckyPanel", "BG/No", Kind::Any},
    {"Panel/DicePanel/LuckyPanel", "BG/No/Text", Kind::Text},
    {"Panel/DicePanel/LuckyPanel", "BG/Background/Fill", Kind::Image},
    {"Panel/DicePanel/LuckyPanel", "BG/icon/Text", Kind::Text},
    {"Panel/DicePanel/LuckyPanel", "BG/Close", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/Grid", Kind::Any},
    {"Panel/DicePanel/DicePanel", "BG/DiceGO/GOButton", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/DiceGO/GOButton/dice", Kind::Image},
    {"Panel/DicePanel/DicePanel", "BG/DiceGO/GOButton/hand", Kind::Any},
    {"Panel/DicePanel/DicePanel", "BG/Step", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/Step/title", Kind::Text},
    {"Panel/DicePanel/DicePanel", "BG/Step/surplus", Kind::Any},
    {"Panel/DicePanel/DicePanel", "BG/Step/surplus/Appoint", Kind::Text},
    {"Panel/DicePanel/DicePanel", "BG/Step/AdsButton", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/Gold", Kind::Any},
    {"Panel/DicePanel/DicePanel", "BG/Gold/Image", Kind::Any},
    {"Panel/DicePanel/DicePanel", "BG/Gold/Text", Kind::Text},
    {"Panel/DicePanel/DicePanel", "BG/Turn", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/Turn/Text", Kind::Text},
    {"Panel/DicePanel/DicePanel", "BG/WishButton", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/WishButton/Text", Kind::Text},
    {"Panel/DicePanel/DicePanel", "BG/BookButton", Kind::Button},
    {"Panel/DicePanel/DicePanel", "BG/BookButton/Text", Kind::Text},
    {"Panel/DicePanel/DicePanel", "BG/Return", Kind::Button},
    {"Prefabs/Dice/GridItem/GridGold", "Image/flow", Kind::Any},
    {"Prefabs/Dice/GridItem/GridWish", "showImage", Kind::Any},
    {"Prefabs/Dice/GridItem/GridWish", "star", Kind::Any},
    {"Prefabs/Dice/GridItem/GridSuit", "showImage", Kind::Any},
    {"Prefabs/Dice/GridItem/GridSuit", "star", Kind::Any},
    {"Windows/AddappointAdsPanel", "BG/Title", Kind::Text},
    {"Windows/AddappointAdsPanel", "BG/AdsButton", Kind::Button},
    {"Windows/AddappointAdsPanel", "BG/AdsButton/Text", Kind::Text},
    {"Windows/AddappointAdsPanel", "BG/Close", Kind::Button},
    {"Windows/AddappointPanel", "BG/Title/Title", Kind::Text},
    {"Windows/AddappointPanel", "BG/Select/1", Kind::Button},
    {"Windows/AddappointPanel", "BG/Select/2", Kind::Button},
    {"Windows/AddappointPanel", "BG/Select/3", Kind::Button},
    {"Windows/AddappointPanel", "BG/Select/4", Kind::Button},
    {"Windows/AddappointPanel", "BG/Select/5", Kind::Button},
    {"Windows/AddappointPanel", "BG/Select/6", Kind::Button},
    {"Windows/AddappointPanel", "BG/YesButton", Kind::Button},
    {"Windows/AddappointPanel", "BG/YesButton/Text", Kind::Text},
    {"Windows/AddappointPanel", "BG/Close", Kind::Button},
    {"TurnRewardPanel", "hlhs", Kind::Image},
    {"TurnRewardPanel", "BG", Kind::Any},
    {"TurnRewardPanel", "BG/shan", Kind::Any},
    {"TurnRewardPanel", "BG/star", Kind::Any},
    {"TurnRewardPanel", "BG/YesButton", Kind::Button},
    {"TurnRewardPanel", "BG/YesButton/Text", Kind::Text},
    {"TurnRewardPanel", "BG/title/Text", Kind::Text},
    {"TurnRewardPanel", "BG/Gold/Text", Kind::Text},
    {"TurnRewardPanel", "BG/Type5/reward/Image", Kind::Image},
    {"TurnRewardPanel", "BG/Type5/reward/Text", Kind::Text},
    {"TurnRewardPanel", "BG/Des", Kind::Text},
    {"Windows/BookRewardPanel", "BG", Kind::Any},
    {"Windows/BookRewardPanel", "BG/Image/shan", Kind::Any},
    {"Windows/BookRewardPanel", "BG/Image/star", Kind::Any},
    {"Windows/BookRewardPanel", "BG/Image/Gold", Kind::Image},
    {"Windows/BookRewardPanel", "BG/Image/Text", Kind::Text},
    {"Windows/BookRewardPanel", "BG/des", Kind::Text},
    {"Windows/BookRewardPanel", "BG/title/Text", Kind::Text},
    {"Windows/BookRewardPanel", "BG/YesButton", Kind::Button},
    {"Windows/BookRewardPanel", "BG/YesButton/Text", Kind::Text},
    {"Windows/BookRewardPanel", "BG/YesButton/ads", Kind::Any},
    {"Windows/BookRewardPanel", "BG/defaultButton", Kind::Button},
    {"Windows/BookRewardPanel", "BG/defaultButton/Text", Kind::Text},
    {"Windows/BookRewardPanel", "BG/Close", Kind::Button},
    {"Windows/BookRewardSuitPanel", "BG", Kind::Any},
    {"Windows/BookRewardSuitPanel", "BG/shan", Kind::Any},
    {"Windows/BookRewardSuitPanel", "BG/star", Kind::Any},
    {"Windows/BookRewardSuitPanel", "BG/show", Kind::Image},
    {"Windows/BookRewardSuitPanel", "BG/Des", Kind::Text},
    {"Windows/BookRewardSuitPanel", "BG/title/Text", Kind::Text},
    {"Windows/BookRewardSuitPanel", "BG/YesButton", Kind::Button},
    {"Windows/BookRewardSuitPanel", "BG/YesButton/Text", Kind::Text},
    {"Windows/BookRewardSuitPanel", "BG/YesButton/ads", Kind::Any},
    {"Windows/BookRewardSuitPanel", "BG/defaultButton", Kind::Button},
    {"Windows/BookRewardSuitPanel", "BG/defaultButton/Text", Kind::Text},
};

TEST(BoardTemplates, EveryLookedUpChildIsThereWithItsComponent) {
  // Registration comes before the first load, so that the game's own components are known when the
  // templates that use them are built.
  game::RegisterCurrencyComponents();
  game::LanguageText::Register();
  game::RegisterDressComponents();
  for (const Child& c : kChildren) {
    // All rows run through the same few checks, so a failure can be told apart only by this
    // template and path.
    SCOPED_TRACE(std::string(c.tmpl) + " : " + c.path);
    const engine::GameObject* root = engine::Templates::Load(c.tmpl);
    // An assert, because the next line uses the pointer. A missing template or child therefore
    // ends the test, and the rows behind it are not looked at in that run.
    ASSERT_NE(root, nullptr);
    const engine::GameObject* o = root->Find(c.path);
    ASSERT_NE(o, nullptr);
    // These are expectations, so a wrong component is reported and the loop goes on; one run can
    // list several of them.
    switch (c.kind) {
      // Asks the child itself and not its children: a button whose component sits on a nested
      // object fails its row.
      case Kind::Button: EXPECT_NE(o->GetComponent<engine::Button>(), nullptr); break;
      case Kind::Text: EXPECT_NE(o->GetComponent<engine::Text>(), nullptr); break;
      case Kind::Image: EXPECT_NE(o->GetComponent<engine::Image>(), nullptr); break;
      // Nothing more to check, since the lookup above has already shown that the object exists.
      case Kind::Any: break;
    }
  }
}

TEST(BoardTemplates, OneSlotPerMapRowAndATemplateForEveryCellKind) {
  game::RegisterCurrencyComponents();
  game::LanguageText::Register();
  game::TableDict<int, game::DiceMapJsonObject> map;
  // Read straight from the table and not through the board's state, so the count below compares
  // the template with the data alone.
  game::TableManager::Instance().LoadTable("Table/sieve_map", map);
  const engine::GameObject* board = engine::Templates::Load("Panel/DicePanel/DicePanel");
  ASSERT_NE(board, nullptr);
  const engine::GameObject* grid = board->Find("BG/Grid");
  ASSERT_NE(grid, nullptr);
  // Counts the direct children of the grid and wants equality: a map row without a slot fails, and
  // so does a slot too many. A change to the number of map rows needs the same change in the
  // template. The cast turns the unsigned size into the int that childCount gives.
  EXPECT_EQ(grid->childCount(), static_cast<int>(map.size()));
  // The coin components and their targets.
  EXPECT_NE(board->GetComponentInChildren<game::UICurrentcyCollect>(true), nullptr);
  // A different component from the one checked just above; the two type names differ by a single
  // letter, so take care when copying either.
  const auto* wheelCoins = board->GetComponentInChildren<game::UICurrencyCollect>(true);
  ASSERT_NE(wheelCoins, nullptr);
  // Both paths start at the object that carries the coin component, not at the board's root.
  // Moving the component to another object breaks them even if the targets stay where they are.
  EXPECT_NE(wheelCoins->gameObject()->Find("Gold/Image"), nullptr);
  EXPECT_NE(wheelCoins->gameObject()->Find("DetailsButton"), nullptr);
  // Nine template names, written out by hand and completed with the folder below. A new cell kind
  // is covered only once its name is added. The names are not those of the GridInstanceType
  // values: the tickets for the wheel, for instance, are TurnTime there and GridTurn here.
  for (const char* cell : {"GridStart", "GridGold", "GridDress", "GridTurn", "GridWish", "GridSuit", "GridAppoint",
                           "GridGame", "GridGoldMore"}) {
    // The cell name is added to the message because the loop sets no trace, and the loop goes on
    // after a miss.
    EXPECT_NE(engine::Templates::Load(std::string("Prefabs/Dice/GridItem/") + cell), nullptr) << cell;
  }
  // Lies one folder above the cell templates, so it cannot join the loop with its fixed prefix.
  EXPECT_NE(engine::Templates::Load("Prefabs/Dice/DiceRole"), nullptr);
}

}  // namespace
