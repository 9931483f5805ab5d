// The princess test from the room: the shipped records, drawing again,
// adopting for a rewarded video, and tables of one row or none.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/dress/room_role.h"
#include "game/princess/princess_data.h"
#include "game/princess/princess_panels.h"
#include "game/princess/register.h"
#include "game/state/const_class.h"
#include "game/state/local_data_manager.h"
#include "tests/room/room_fixture.h"

namespace room_test {
namespace {

namespace fs = std::filesystem;
using game::PrincessData;
using game::ResultPrincessPanel;
using game::TestPrincessPanel;

class PrincessTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The registry is reached through static calls and outlives a test, so it is emptied before
    // the panels are registered anew.
    game::PanelRegistry::Clear();
    game::RegisterCorePanels();
    game::RegisterRoomPanels();
    game::RegisterPrincessPanels();
    room_ = OpenRoom();  // copies the shipped princess records on its first build
    // A fatal failure in SetUp keeps the test body from running with a null room.
    ASSERT_NE(room_, nullptr);
    Frames(12);
  }
  // Returns null when a window does not appear, so callers assert on the result before using it.
  ResultPrincessPanel* StartTest() {
    Press(room_, "UI/RightSortButton/PrincessButton");
    auto* intro = PC().Get<TestPrincessPanel>();
    EXPECT_NE(intro, nullptr);
    // An ASSERT cannot be used in a function that returns a value, so the null case leaves by
    // hand.
    if (!intro) return nullptr;
    Press(intro, "BG/YesButton");
    Frames(2);
    return PC().Get<ResultPrincessPanel>();
  }
  // Gives the item numbers in the order the role holds them, which lets tests compare them
  // directly with a record's list. No princess shown gives an empty list.
  static std::vector<int> ShownItems(const ResultPrincessPanel* result) {
    std::vector<int> ids;
    auto* role = result->shownRoleObject.get() ? result->shownRoleObject->GetComponent<game::RoomRole>() : nullptr;
    if (!role) return ids;
    // The sprite's name begins with the item number; atoi reads the digits and stops at the first
    // other character.
    for (engine::GameObject* item : role->Items()) ids.push_back(std::atoi(item->GetComponent<engine::Image>()->sprite->name.c_str()));
    return ids;
  }
  static std::vector<std::string> DollList(game::RoomPanel* room) {
    std::vector<std::string> out;
    // A destroyed child can still be in its parent's list, so it is skipped here.
    for (const auto& child : room->CreateBodyGridTransform->children())
      if (!child->IsDestroyed()) out.push_back(child->name());
    return out;
  }
  // Must be assigned again after CloseRoom, since StartTest presses its button.
  game::RoomPanel* room_ = nullptr;
};

TEST(PrincessRecords, TheFiveShippedRecordsDecodeAndWearTheOutfitsTheArtDescribes) {
  std::ifstream in(engine::Resources::BuiltinRoot() + "/art/items.json");
  ASSERT_TRUE(in);
  const nlohmann::json art = nlohmann::json::parse(in);
  ASSERT_EQ(art["princess_outfits"].size(), 5u);
  for (const auto& outfit : art["princess_outfits"]) {
    const std::string file = outfit["file"];
    // Adds the record's file name to a failure inside the loop.
    SCOPED_TRACE(file);
    auto bytes = game::objfile::ReadFile(engine::Resources::StreamingRoot() + "/TestPrincessData/" + file + ".data");
    ASSERT_TRUE(bytes);
    auto record = game::objfile::DecodeRole(bytes->data(), bytes->size());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->RoleDataIDList(), outfit["RoleDataIDList"].get<std::vector<int>>());
    EXPECT_EQ(record->BodyColor, outfit["BodyColor"].get<int>());
    EXPECT_EQ(record->HairColor, outfit["HairColor"].get<std::string>());
    // The art description gives no name to compare with, so being filled in is what is checked.
    EXPECT_FALSE(record->NickName.empty());
  }
}

TEST(PrincessDraw, ADrawIsAnotherRowThanTheLastAndEndsWithOneRowOrNone) {
  // A fixed seed repeats the same draws, so the count check below cannot fail by chance now and
  // then.
  engine::Random::Seed(7);
  // The arguments are the number of rows and the last row drawn. No rows give 0; a single row
  // comes again, as there is no other to wait for.
  EXPECT_EQ(PrincessData::Draw(0, 0), 0);
  EXPECT_EQ(PrincessData::Draw(1, 1), 1);
  EXPECT_EQ(PrincessData::Draw(1, 0), 1);
  // Rows count from 1, so six places hold rows 1 to 5 and place 0 stays unused.
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 2000; ++i) {
    const int k = PrincessData::Draw(5, 3);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 5);
    ASSERT_NE(k, 3);
    ++seen[static_cast<size_t>(k)];
  }
  // 2000 draws over four rows give 500 each, with a spread of about 19; 90 is more than four times
  // that.
  for (int k : {1, 2, 4, 5}) EXPECT_NEAR(seen[static_cast<size_t>(k)], 500, 90) << k;  // uniform over the others
  for (int i = 0; i < 200; ++i) {
    // A last row of 0 means nothing was drawn yet, so no row is excluded.
    const int first = PrincessData::Draw(5, 0);
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 5);
  }
}

TEST_F(PrincessTest, TenRedrawsNeverShowTheSamePrincessTwiceInARow) {
  ResultPrincessPanel* result = StartTest();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(PC().Get("TestPrincessPanel"), nullptr);
  // Empties the events that opening the test reported, so that the ten redraws are counted alone
  // below.
  Events();
  int previous = result->pickedIndex;
  ASSERT_GE(previous, 1);
  for (int i = 0; i < 10; ++i) {
    Press(result, "BG/NoButton");
    // The old princess is removed by the end of a frame; without it the child count below could
    // still include her.
    Frames(1);
    EXPECT_NE(result->pickedIndex, previous) << "draw " << i;
    previous = result->pickedIndex;
    // The princess shown is her record, and the title her name.
    const auto& row = PrincessData::Instance().PrincessTable.at(previous);
    ASSERT_TRUE(result->roleData);
    EXPECT_EQ(ShownItems(result), result->roleData->RoleDataIDList());
    EXPECT_EQ(result->Get<engine::Text>("BG/title/Text").text, game::LanguageManager::Instance().Text(row.namelang));
    EXPECT_EQ(result->roleParent->childCount(), 1) << "the old princess is gone";
  }
  EXPECT_EQ(Events(), std::vector<std::string>(10, "AgainPrincess"));
}

TEST_F(PrincessTest, StartingTheTestCountsTheLetterTaskEvenWhenTheResultIsClosedAtOnce) {
  EXPECT_EQ(Game().GetCollectItem(5), 0);
  ResultPrincessPanel* result = StartTest();
  ASSERT_NE(result, nullptr);
  Press(result, "BG/Close");
  Frames(1);
  // Counted on starting, so closing without adopting does not take it back.
  EXPECT_EQ(Game().GetCollectItem(5), 1);
  EXPECT_EQ(PC().Get("ResultPrincessPanel"), nullptr);
  EXPECT_TRUE(ads_->positions.empty());
  EXPECT_EQ(Game().BodySaveSum(), 0);
}

TEST_F(PrincessTest, AdoptingForAVideoWritesANewOutfitSecondInTheDollList) {
  // Outfit 2 without an outfit 1 leaves a gap, which shows that the new file takes the raised sum,
  // 3, and not the first free number.
  SaveOutfit(2);
  Game().SetBodySaveSum(2);
  // The room is built again so that its doll list includes the outfit just saved.
  CloseRoom();
  room_ = OpenRoom();
  ResultPrincessPanel* result = StartTest();
  ASSERT_NE(result, nullptr);
  // A copy, because the result window and its record are gone once the adoption is paid.
  const game::LocalRoleData shown = *result->roleData;
  const int nameText = PrincessData::Instance().PrincessTable.at(result->pickedIndex).namelang;
  Press(result, "BG/YesButton");
  Press(result, "BG/YesButton");  // a second press while the video plays asks for nothing more
  EXPECT_EQ(ads_->positions, std::vector<std::string>{"TestPrincess"});
  Events();
  ads_->Pay();
  Frames(2);
  EXPECT_EQ(Game().BodySaveSum(), 3);
  auto adopted = game::OutfitFiles::Read(3);
  ASSERT_TRUE(adopted);
  EXPECT_EQ(adopted->RoleDataIDList(), shown.RoleDataIDList());
  EXPECT_EQ(adopted->HairColor, shown.HairColor);
  // The saved name comes from the table's text in the current language, not from the record.
  EXPECT_EQ(adopted->NickName, game::LanguageManager::Instance().Text(nameText));
  EXPECT_EQ(DollList(room_), (std::vector<std::string>{"AddBG", "Doll3", "Doll2"}));
  EXPECT_EQ(room_->Get<engine::InputField>("UI/Scroll/Vertical/List1/Viewport/Content/Doll3/InputField").text(),
            adopted->NickName);
  EXPECT_EQ(PC().Get("ResultPrincessPanel"), nullptr);
  auto* welcome = PC().Get<game::PrincessRewarPanel>();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->showParent->childCount(), 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"WelcomePrincess"});
  // The window has no close button: the back key confirms.
  engine::Button* back = PC().BackKeyButton(*scene_);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back, &welcome->Get<engine::Button>("BG/YesButton"));
  Press(welcome, "BG/YesButton");
  Frames(1);
  EXPECT_EQ(PC().Get("PrincessRewarPanel"), nullptr);
  // She is an outfit like any other, and stays the newest.
  CloseRoom();
  room_ = OpenRoom();
  EXPECT_EQ(DollList(room_), (std::vector<std::string>{"AddBG", "Doll3", "Doll2"}));
}

TEST_F(PrincessTest, NoVideoOrClosingFirstAdoptsNobody) {
  ResultPrincessPanel* result = StartTest();
  ASSERT_NE(result, nullptr);
  // With no video ready the press must leave the window open, so the player can try again.
  ads_->ready = false;
  Press(result, "BG/YesButton");
  EXPECT_EQ(Game().BodySaveSum(), 0);
  EXPECT_NE(PC().Get("ResultPrincessPanel"), nullptr);
  ads_->ready = true;
  Press(result, "BG/YesButton");
  // Closed while the video is still unpaid: asking alone must not save an outfit.
  Press(result, "BG/Close");
  Frames(1);
  EXPECT_EQ(Game().BodySaveSum(), 0);
  EXPECT_EQ(DollList(room_), std::vector<std::string>{"AddBG"});
}

TEST_F(PrincessTest, AMissingRecordCannotBeAdoptedAndOneRowOrNoneNeverHangs) {
  // Removes the copies in the save folder after the room has made them, so the draw finds a row
  // without its record.
  for (int n = 1; n <= 5; ++n) fs::remove(SavePath("TestPrincessData/Princess_" + std::to_string(n) + ".data"));
  ResultPrincessPanel* result = StartTest();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->roleData);
  EXPECT_FALSE(result->Get<engine::Button>("BG/YesButton").interactable);
  // Called directly because the button is disabled: the method itself must refuse without a
  // record.
  result->AskToAdopt();
  EXPECT_TRUE(ads_->positions.empty());

  auto& table = PrincessData::Instance().PrincessTable;
  // Copied by value, since clearing the table would leave a reference pointing at nothing.
  game::PrincessJsonObject only = table.at(1);
  table = {};
  table.emplace(1, only);
  // Row 1 is both the sole row and the last one drawn; a loop that insisted on a different row
  // would never end.
  for (int i = 0; i < 10; ++i) result->DrawAgain();
  EXPECT_EQ(result->pickedIndex, 1);
  table = {};
  result->DrawAgain();
  // 0 is no row, so both drawing again and adopting are switched off.
  EXPECT_EQ(result->pickedIndex, 0);
  EXPECT_FALSE(result->Get<engine::Button>("BG/NoButton").interactable);
  EXPECT_FALSE(result->Get<engine::Button>("BG/YesButton").interactable);
}

}  // namespace
}  // namespace room_test
