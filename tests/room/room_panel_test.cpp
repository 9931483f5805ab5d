// The room studio's screen: what it shows when built, saving and loading the
// room, the fold and the screenshot mode, placement limits, the offsets of
// new items, the doll list, the hub's buttons and the princess data copy.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/dress/dress_open_type.h"
#include "game/room/room_entries.h"
#include "game/room/room_files.h"
#include "game/state/const_class.h"
#include "game/state/local_data_manager.h"
#include "room_fixture.h"

namespace room_test {
namespace {

namespace fs = std::filesystem;
using game::LocalRoomDataItem;
using game::RoomMoveItem;
using game::RoomMoveType;
using game::RoomPanel;

// Doll numbers and item ids go through the same Count helper, so these ids stay well clear of the
// small numbers that the tests give to saved outfits.
constexpr int kDeco = 103001, kDeco2 = 103002, kWord = 105002, kBubble = 104001, kBg = 102003;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds drag, doll-picking and snapshot helpers to the shared room fixture. They work on the live
// panel, so a RoomPanel or RoomMoveItem pointer taken before CloseRoom must be fetched again after
// the next OpenRoom.
class RoomPanelTest : public RoomTest {
 protected:
  // Drags an item by (dx, dy) screen pixels through the real pointer path.
  void DragItem(RoomMoveItem* item, engine::Vector2 by) {
    // The drag starts at the item's centre on the screen as it is now, so a second drag of a moved
    // item still takes hold of it.
    const engine::Vector2 from = engine::PointerInput::ScreenCenterOf(*item->gameObject());
    input_->Drag(from, from + by, 6);
    Frames(1);
  }
  // Placed lists items from back to front, so the last one is the newest only until something
  // calls BringToFront. The room must hold at least one item, because back() on an empty vector is
  // undefined.
  static RoomMoveItem* Last(RoomPanel* room) { return Placed(room).back(); }
  // Invokes the list entry's own button, so the outfit has to be saved before the room opens;
  // otherwise the list has no entry under this number.
  static void PickDoll(RoomPanel* room, int number) {
    room->Get<engine::Button>("UI/Scroll/Vertical/List1/Viewport/Content/Doll" + std::to_string(number)).onClick.Invoke();
  }
  static std::vector<std::string> DollList(RoomPanel* room) {
    std::vector<std::string> out;
    // A deleted entry can still be among the children after its destruction was asked for, so
    // destroyed ones are left out. The names keep child order, which lets callers check the order
    // of the list as well as its content.
    for (const auto& child : room->CreateBodyGridTransform->children())
      if (!child->IsDestroyed()) out.push_back(child->name());
    return out;
  }
  static int Count(int id) { return game::RoomData::PlacementCount(id); }
  // Keeps the order of Placed, so comparing two results checks the stacking order along with each
  // item's own values.
  static std::vector<LocalRoomDataItem> Records(RoomPanel* room) {
    std::vector<LocalRoomDataItem> out;
    for (RoomMoveItem* item : Placed(room)) out.push_back(item->ToRecord());
    return out;
  }
};

// Opens a room with no save file and checks the first picture, then closes it and checks that what
// opening took is given back: the banner is hidden once, one unload happens, and neither the panel
// nor the room data instance remains.
TEST_F(RoomPanelTest, ARoomNeverSavedShowsTheDefaultBackgroundTheHubAndNoItems) {
  RoomPanel* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->BGID(), Common().GlobalInt("DefaultBGID"));
  ASSERT_NE(room->BgImage()->sprite, nullptr);
  EXPECT_EQ(room->BgImage()->sprite->name, std::to_string(Common().GlobalInt("DefaultBGID")));
  EXPECT_TRUE(Placed(room).empty());
  // Comparing the whole list proves that the banner was shown exactly once, besides checking the
  // value passed.
  EXPECT_EQ(ads_->bannerShows, std::vector<int>{2});
  for (int category = 1; category <= 5; ++category) {
    EXPECT_NE(room->Find("UI/Scroll/Vertical/List" + std::to_string(category)), nullptr) << category;
    EXPECT_NE(room->Find("UI/Scroll/Horizontal/Viewport/mask2d/Content/Tab" + std::to_string(category)), nullptr);
  }
  EXPECT_TRUE(Data().RoomVerticalGroup.at(1)->isShown());
  EXPECT_FALSE(Data().RoomVerticalGroup.at(3)->isShown());
  EXPECT_EQ(room->Get<engine::Text>("UI/SortButton/BookButton/Text").text, "Book");
  EXPECT_EQ(room->Get<engine::Text>("UI/Screen/Text").text, "Photo");
  EXPECT_EQ(room->Get<engine::Text>("UI/DeleteTip/bg/Text").text, "Clear the whole room?");
  // Nothing was there to load, and nothing is written before the room changes.
  EXPECT_FALSE(fs::exists(SavePath("RoomSave_0.data")));
  CloseRoom();
  EXPECT_EQ(ads_->bannerHides, 1);
  EXPECT_EQ(loader_->unloads, 1);
  EXPECT_FALSE(RoomPanel::_instance.get());
  EXPECT_FALSE(game::RoomData::HasInstance());
}

// Builds a room that uses each kind of item and each edit (drag, turn, scale, text, stacking),
// then compares full records after every reopening.
TEST_F(RoomPanelTest, FiveClosesAndReopeningsKeepEveryItemWhereItWasWithoutDrift) {
  SaveOutfit(3);
  RoomPanel* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  PickItem(kBg);
  PickItem(kDeco);
  DragItem(Last(room), {137, -263});
  PickItem(kWord);
  DragItem(Last(room), {-311, 407});
  Last(room)->Turn();
  PickItem(kBubble);
  Last(room)->SetText("你好，世界！");
  DragItem(Last(room), {-93, 511});
  PickDoll(room, 3);
  RoomMoveItem* doll = Last(room);
  DragItem(doll, {201, 77});
  doll->Turn();
  doll->gameObject()->FindComponentChecked<game::ItemScale>("Btn/rightdown").ScaleBy(70);
  PickItem(kDeco2);
  DragItem(Last(room), {-240, -120});
  // Placed in the order decoration, word, bubble, doll, second decoration. Bringing the first to
  // the front gives word 0, bubble 1, doll 2, second decoration 3, decoration 4, and the indexes
  // below rely on that order. The background is not a placed item and takes no index.
  Placed(room).front()->BringToFront();
  ASSERT_TRUE(room->Save());

  const auto expected = Records(room);
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(expected.back().ID, kDeco);  // brought to the front
  // Index 2 is the doll. It starts at 0.8 and the handle takes off 0.0007 for each unit: 0.8 - 70
  // * 0.0007 = 0.751.
  EXPECT_NEAR(expected[2].scale, 0.8f - 70 * 0.0007f, 1e-5);
  // Every cycle is compared with the records taken before the first closing, not with the previous
  // cycle, so a small rounding step that repeats on each save and load cannot pass unnoticed.
  for (int cycle = 1; cycle <= 5; ++cycle) {
    CloseRoom();
    room = OpenRoom();
    ASSERT_NE(room, nullptr) << "cycle " << cycle;
    EXPECT_EQ(room->BGID(), kBg) << "cycle " << cycle;
    EXPECT_EQ(Records(room), expected) << "cycle " << cycle;
  }
  // The records are what the room shows.
  const auto placed = Placed(room);
  EXPECT_EQ(placed[1]->Text()->text(), "你好，世界！");
  // Turning mirrors the item through a negative x scale, so the sign has to survive loading
  // together with the isTurn flag.
  EXPECT_LT(placed[2]->gameObject()->rect().localScale().x, 0);
  EXPECT_TRUE(placed[2]->isTurn);
  EXPECT_EQ(placed[0]->moveType, RoomMoveType::Word);
  // Loading counts nothing: the counts are the placements.
  EXPECT_EQ(Count(kDeco), 1);
  // Here 3 is the doll's number. One placement and five loads would give 6 if loading counted too.
  EXPECT_EQ(Count(3), 1);
}

// Covers both sides of the loading moment: before it, Save must refuse and leave the file alone;
// after it, a focus loss must write the live room.
TEST_F(RoomPanelTest, LosingFocusWritesTheRoomButNotBeforeItHasBeenLoaded) {
  RoomPanel* room = OpenRoom();
  PickItem(kDeco);
  PickItem(kWord);
  CloseRoom();
  const std::string saved = ReadBytes(SavePath("RoomSave_0.data"));
  ASSERT_FALSE(saved.empty());

  // The panel exists for half a second before it loads the room: a save
  // then would write an empty room over the saved one.
  PC().OpenByName("RoomPanel");
  // A quarter of a second falls inside the wait before loading: the instance is already set, but
  // roomLoaded is still false.
  Seconds(0.25);
  ASSERT_NE(RoomPanel::_instance.get(), nullptr);
  EXPECT_FALSE(RoomPanel::_instance->roomLoaded());
  EXPECT_FALSE(RoomPanel::_instance->Save());
  // Focus is given back at once so that the later SetFocused(false) is again a real change from
  // focused to unfocused.
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(true);
  EXPECT_EQ(ReadBytes(SavePath("RoomSave_0.data")), saved);

  // Runs past the rest of the half second, so the two saved items are now loaded.
  Seconds(1);
  room = PC().Get<RoomPanel>();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(Placed(room).size(), 2u);
  // Once loaded, a focus loss writes what the room shows.
  fs::remove(SavePath("RoomSave_0.data"));
  // The rect is moved directly, not through a drag, so the new position can reach the file only if
  // the focus loss reads it from the item itself. With the old file removed first, the file read
  // below must come from that write.
  Placed(room)[0]->gameObject()->rect().SetAnchoredPosition({-50, 60});
  engine::Application::SetFocused(false);
  auto file = game::room_files::ReadRoom();
  ASSERT_TRUE(file);
  ASSERT_EQ(file->localRoomDataItems.size(), 2u);
  EXPECT_EQ(file->localRoomDataItems[0].posX, -50);
  EXPECT_EQ(file->localRoomDataItems[0].posY, 60);
  // Focus belongs to the application and not to this room, so it is put back before the test ends.
  engine::Application::SetFocused(true);
}

TEST_F(RoomPanelTest, FoldingMovesTheRoomDownAndHidesTheMenusAndTheScreenshotModeFoldsAroundItself) {
  RoomPanel* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  // Both lambdas read the rect again on each call, so each check sees the position after the
  // latest press.
  const auto content = [&] { return room->contentRect->anchoredPosition(); };
  const auto flex = [&] { return room->flexRect->anchoredPosition(); };
  EXPECT_EQ(content(), (engine::Vector2{0, 0}));
  EXPECT_EQ(flex(), (engine::Vector2{88.8f, 738.4f}));
  Press(room, "Flex");
  EXPECT_TRUE(room->isFolded);
  // Folding moves only y: the content goes from 0 to -230 and the fold button from 738.4 to 88.8,
  // while both x values stay.
  EXPECT_EQ(content(), (engine::Vector2{0, -230}));
  EXPECT_EQ(flex(), (engine::Vector2{88.8f, 88.8f}));
  EXPECT_FALSE(Shown(room->UI.get()));
  EXPECT_FALSE(room->flexOpenImage->enabled());
  EXPECT_TRUE(room->flexClosedImage->enabled());
  Press(room, "Flex");
  EXPECT_EQ(content(), (engine::Vector2{0, 0}));
  EXPECT_TRUE(Shown(room->UI.get()));

  // Screenshot mode folds an unfolded room by itself and takes the fold button away. Its close
  // button lies under ScreenPanel, outside the room's UI object that folding hides, so it can
  // still be reached. Closing has to undo both the fold and the hidden button.
  Press(room, "UI/Screen");
  EXPECT_TRUE(room->isFolded);
  EXPECT_FALSE(room->flexObject->activeSelf());
  EXPECT_TRUE(Shown(room->ScreenPanel.get()));
  EXPECT_FALSE(Shown(room->UI.get()));
  Press(room, "ScreenPanel/UI/Close");
  EXPECT_FALSE(room->isFolded);
  EXPECT_TRUE(room->flexObject->activeSelf());
  EXPECT_FALSE(Shown(room->ScreenPanel.get()));
  EXPECT_TRUE(Shown(room->UI.get()));
}

TEST_F(RoomPanelTest, TheSixthCopyIsRefusedUntilOneIsTakenOut) {
  SaveOutfit(4);
  struct Case {
    const char* what;
    int id;
    std::string refused;
  };
  // The same steps run for a catalogue item and for a doll, since each has its own refusal text.
  // The doll case uses its outfit number, 4, as the id.
  for (const Case& c : {Case{"decoration", kDeco, "This item is already in the room 5 times."},
                        Case{"doll", 4, "This doll is already in the room 5 times."}}) {
    SCOPED_TRACE(c.what);
    RoomPanel* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    auto place = [&] { c.id == 4 ? PickDoll(room, 4) : PickItem(c.id); };
    for (int i = 0; i < 5; ++i) place();
    Frames(1);
    // Taking the toasts empties the list, so the check after the sixth attempt sees only what that
    // attempt showed.
    game::TakeShownToasts();
    EXPECT_EQ(Placed(room).size(), 5u);
    place();
    Frames(2);
    EXPECT_EQ(Placed(room).size(), 5u);
    EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{c.refused});
    EXPECT_EQ(Count(c.id), 5);
    // Removes a copy from the middle. The count falls at once, with no frame in between, so the
    // next placement is accepted straight away.
    Placed(room)[2]->deleteButton->onClick.Invoke();
    EXPECT_EQ(Count(c.id), 4);
    place();
    EXPECT_EQ(Placed(room).size(), 5u);
    EXPECT_TRUE(game::TakeShownToasts().empty());
    // Without clearing, the five decorations would be loaded again for the doll case and its count
    // of placed items would start at 5, not 0.
    room->ClearRoom();
    CloseRoom();
  }
}

TEST_F(RoomPanelTest, BackgroundsAreNeverCountedAndAlwaysApplied) {
  RoomPanel* room = OpenRoom();
  // Eight picks go past the limit of five that applies to placed items, so a background that was
  // counted would be refused here with a toast.
  for (int i = 0; i < 8; ++i) PickItem(kBg);
  EXPECT_EQ(room->BGID(), kBg);
  EXPECT_EQ(Count(kBg), 0);
  EXPECT_TRUE(Placed(room).empty());
  EXPECT_TRUE(game::TakeShownToasts().empty());
}

TEST_F(RoomPanelTest, ClearingTheRoomFreesEveryPlacementAndStartsTheDiagonalAgain) {
  SaveOutfit(2);
  RoomPanel* room = OpenRoom();
  PickItem(kDeco);
  PickItem(kDeco);
  PickItem(kWord);
  PickDoll(room, 2);
  // Four placements of any kind move the shared offset by 10 each, so it stands at 40 before
  // clearing.
  EXPECT_EQ(Game().RoomPos(), 40);
  Press(room, "UI/Clear");
  EXPECT_TRUE(Shown(room->deleteTip.get()));
  Press(room, "UI/DeleteTip/bg/Yes");
  EXPECT_FALSE(Shown(room->deleteTip.get()));
  EXPECT_TRUE(Placed(room).empty());
  EXPECT_EQ(Game().RoomPos(), 0);
  for (int id : {kDeco, kWord, 2}) EXPECT_EQ(Count(id), 0) << id;
  PickItem(kDeco);
  EXPECT_EQ(Last(room)->gameObject()->rect().anchoredPosition(), (engine::Vector2{0, 0}));
  // The saved room is the cleared one.
  CloseRoom();
  room = OpenRoom();
  // Only the decoration picked after the clearing comes back; if the clearing had not reached the
  // file, the four earlier items would return too.
  EXPECT_EQ(Placed(room).size(), 1u);
}

// The room's own windows answer the back key: the clearing question says
// no, the screenshot mode closes; with neither up the key finds nothing in
// the room. While the question is up the fold button is gone (it would stand
// over the dimmer and fold the question away with the menus).
TEST_F(RoomPanelTest, TheBackKeyAnswersTheClearingQuestionAndLeavesTheScreenshotMode) {
  RoomPanel* room = OpenRoom();
  PickItem(kDeco);
  // Checked with no window up first, so that the buttons found later are known to come from the
  // window just opened.
  EXPECT_EQ(PC().BackKeyButton(*scene_), nullptr);
  Press(room, "UI/Clear");
  ASSERT_TRUE(Shown(room->deleteTip.get()));
  EXPECT_FALSE(room->flexObject->activeSelf());
  engine::Button* back = PC().BackKeyButton(*scene_);
  ASSERT_NE(back, nullptr);
  // The addresses are compared, so the back key must lead to this very button and not to another
  // one that also closes the question.
  EXPECT_EQ(back, &room->Get<engine::Button>("UI/DeleteTip/bg/Close"));
  Press(room, "UI/DeleteTip/bg/Close");
  EXPECT_FALSE(Shown(room->deleteTip.get()));
  EXPECT_TRUE(room->flexObject->activeSelf());
  EXPECT_EQ(Placed(room).size(), 1u);  // "no" cleared nothing

  Press(room, "UI/Screen");
  ASSERT_TRUE(Shown(room->ScreenPanel.get()));
  EXPECT_EQ(PC().BackKeyButton(*scene_), &room->Get<engine::Button>("ScreenPanel/UI/Close"));
  Press(room, "ScreenPanel/UI/Close");
  EXPECT_FALSE(Shown(room->ScreenPanel.get()));
  EXPECT_EQ(PC().BackKeyButton(*scene_), nullptr);
}

// Each new item is placed at (offset, offset) and the offset then grows by 10, whatever the kind
// of item. When the item would reach past the room's edge, the offset starts again from 0.
TEST_F(RoomPanelTest, NewItemsStepDownTheDiagonalAndStartAgainBeforeLeavingTheRoom) {
  SaveOutfit(1);
  RoomPanel* room = OpenRoom();
  PickItem(kDeco);
  PickDoll(room, 1);
  PickItem(kBubble);
  PickItem(kWord);
  std::vector<engine::Vector2> at;
  for (RoomMoveItem* item : Placed(room)) at.push_back(item->gameObject()->rect().anchoredPosition());
  EXPECT_EQ(at, (std::vector<engine::Vector2>{{0, 0}, {10, 10}, {20, 20}, {30, 30}}));
  EXPECT_EQ(Game().RoomPos(), 40);

  // A smaller room (a wider screen): 680 x 1520 units. A decoration (300
  // units) at 190 reaches the edge, 340 from the middle; at 200, past it.
  room->contentRect->SetSizeDelta({-400, -400});
  Game().SetRoomPos(190);
  PickItem(kDeco2);
  // Touching the edge still counts as inside: 190 + 150 = 340. The next item would reach 200 + 150
  // = 350, so it goes back to the middle.
  EXPECT_EQ(Last(room)->gameObject()->rect().anchoredPosition(), (engine::Vector2{190, 190}));
  PickItem(kDeco2);
  EXPECT_EQ(Last(room)->gameObject()->rect().anchoredPosition(), (engine::Vector2{0, 0}));
  // The item that started again used offset 0 and then advanced it, which leaves 10 and not 0.
  EXPECT_EQ(Game().RoomPos(), 10);
}

TEST_F(RoomPanelTest, TheDollListShowsOutfitsNewestFirstAndTheSameOrderEveryTime) {
  // Outfit 5 is saved after 7 yet is expected below it, so the order follows the outfit number and
  // not the time of writing.
  for (int n : {2, 7, 5, 11}) SaveOutfit(n);
  const std::string dollDir = SavePath("BodyDir/");
  // None of these names may give an entry: a wrong extension, a part that is no number, and a zero
  // in front of the 7, which would show outfit 7 twice if it were accepted.
  for (const char* junk : {"notes.txt", "BodySave_x.data", "BodySave_07.data"}) std::ofstream(dollDir + junk) << "x";
  // The name is well formed but the content does not decode, so the entry is left out and the
  // failure is logged once.
  std::ofstream(dollDir + "BodySave_9.data") << "not a record";
  const auto before = fs::last_write_time(dollDir + "BodySave_5.data");
  const std::string bytes = ReadBytes(dollDir + "BodySave_5.data");

  const std::vector<std::string> expected = {"AddBG", "Doll11", "Doll7", "Doll5", "Doll2"};
  RoomPanel* room = OpenRoom();
  EXPECT_EQ(DollList(room), expected);
  EXPECT_EQ(Mentions("outfit file 9 does not read"), 1);
  EXPECT_EQ(room->Get<engine::InputField>("UI/Scroll/Vertical/List1/Viewport/Content/Doll7/InputField").text(), "Doll 7");
  // Building an entry does not rewrite its file.
  EXPECT_EQ(fs::last_write_time(dollDir + "BodySave_5.data"), before);
  // A rewrite (rename) of an older outfit does not move it up the list.
  room->Get<engine::InputField>("UI/Scroll/Vertical/List1/Viewport/Content/Doll2/InputField").SetText("Lily");
  EXPECT_EQ(game::OutfitFiles::Read(2)->NickName, "Lily");
  CloseRoom();
  for (int i = 0; i < 2; ++i) {
    room = OpenRoom();
    EXPECT_EQ(DollList(room), expected);
    CloseRoom();
  }
  EXPECT_EQ(ReadBytes(dollDir + "BodySave_5.data"), bytes);
}

// Deleting an outfit removes its file and list entry at once but leaves placed copies alone. They
// drop out at the next load, when their outfit can no longer be found.
TEST_F(RoomPanelTest, DeletingADollRemovesItsFileAndItsCopiesLeaveAtTheNextOpening) {
  SaveOutfit(6);
  SaveOutfit(8);
  RoomPanel* room = OpenRoom();
  PickDoll(room, 6);
  PickItem(kDeco);
  room->Get<engine::Button>("UI/Scroll/Vertical/List1/Viewport/Content/Doll6/Delete").onClick.Invoke();
  Frames(1);
  EXPECT_FALSE(fs::exists(SavePath("BodyDir/BodySave_6.data")));
  EXPECT_EQ(DollList(room), (std::vector<std::string>{"AddBG", "Doll8"}));
  EXPECT_EQ(Placed(room).size(), 2u);  // the copy stays for now
  CloseRoom();
  room = OpenRoom();
  ASSERT_EQ(Placed(room).size(), 1u);
  EXPECT_EQ(Placed(room)[0]->SaveDataID, kDeco);
}

TEST_F(RoomPanelTest, EveryHubButtonLeadsToItsScreen) {
  RoomPanel* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  const std::pair<const char*, const char*> buttons[] = {
      {"UI/SortButton/MorePanel/ButtonList/SigninButton", "SigninPanel"},
      {"UI/SortButton/BookButton", "BookPanel"},
      {"UI/SortButton/Turn", "TurnPanel"},
      {"UI/RightSortButton/WishButton", "WishPanel"},
      {"UI/RightSortButton/PrincessButton", "TestPrincessPanel"},
      {"UI/RightSortButton/CollectButton", "CollectTextPanel"},
  };
  Press(room, "UI/SortButton/MorePanel/MoreButton");  // the short list holds the sign-in
  for (const auto& [path, screen] : buttons) {
    // Cleared before each press, so the comparison proves that the button opened one screen and no
    // other.
    OpenedScreens().clear();
    Press(room, path);
    EXPECT_EQ(OpenedScreens(), std::vector<std::string>{screen}) << path;
    PC().Close(screen);
    Frames(1);
  }
  // The more button hides the short list again.
  EXPECT_TRUE(room->moreButtonList->activeSelf());
  Press(room, "UI/SortButton/MorePanel/MoreButton");
  EXPECT_FALSE(room->moreButtonList->activeSelf());
  // The board replaces the room.
  OpenedScreens().clear();
  Press(room, "UI/RightSortButton/ToDice");
  Frames(1);
  EXPECT_EQ(OpenedScreens(), std::vector<std::string>{"DicePanel"});
  EXPECT_EQ(PC().Get("RoomPanel"), nullptr);
}

TEST_F(RoomPanelTest, TheBoardNotOpeningKeepsTheRoom) {
  // Registering only the core and room panels again leaves the board with no screen to open. The
  // room must then stay, because closing it first would leave the player with nothing. The
  // registry is changed before OpenRoom so that the whole visit uses it.
  game::PanelRegistry::Clear();
  game::RegisterCorePanels();
  game::RegisterRoomPanels();
  RoomPanel* room = OpenRoom();
  Press(room, "UI/RightSortButton/ToDice");
  EXPECT_EQ(PC().Get("RoomPanel"), room);
}

TEST_F(RoomPanelTest, TheMusicSwitchTurnsTheMusicOffAndOnWithItsMark) {
  RoomPanel* room = OpenRoom();
  EXPECT_TRUE(Game().MusicSwitch());
  EXPECT_FALSE(room->musicOffMark->activeSelf());
  // Empties the events recorded while opening, so that only the music press is left to compare;
  // pressing the more button records none.
  Events();
  Press(room, "UI/SortButton/MorePanel/MoreButton");
  Press(room, "UI/SortButton/MorePanel/ButtonList/Music");
  EXPECT_FALSE(Game().MusicSwitch());
  EXPECT_TRUE(room->musicOffMark->activeSelf());
  EXPECT_EQ(Events(), std::vector<std::string>{"ClickMusic"});
  CloseRoom();
  room = OpenRoom();
  // A newly built panel has to take the mark from the stored switch, as no press has happened in
  // it yet.
  EXPECT_TRUE(room->musicOffMark->activeSelf());
  Press(room, "UI/SortButton/MorePanel/MoreButton");
  Press(room, "UI/SortButton/MorePanel/ButtonList/Music");
  EXPECT_TRUE(Game().MusicSwitch());
  EXPECT_FALSE(room->musicOffMark->activeSelf());
}

TEST_F(RoomPanelTest, TheSigninAndTaskMarkersFollowTheirBroadcasts) {
  // Two tasks finished, no box opened: two boxes can be opened.
  game::PrefsData::Instance().SetInt("TaskNO1", 1);
  game::PrefsData::Instance().SetInt("TaskNO6", 1);
  // Starts from 0 so that the 2 expected below must have been worked out while the room opened.
  Game().SetTaskUnclaimedSum(0);
  RoomPanel* room = OpenRoom();
  EXPECT_EQ(Game().TaskUnclaimedSum(), 2);
  EXPECT_TRUE(room->signinRedDot->activeSelf());  // no sign-in yet: a new day
  EXPECT_TRUE(room->taskRedDot->activeSelf());
  // The broadcast alone clears the marker; the room is not reopened.
  game::EventCenter::Broadcast(game::EventType::Signin);
  EXPECT_FALSE(room->signinRedDot->activeSelf());
  // The marker follows the setter directly: hidden at 0, shown again from 1 upwards.
  Game().SetTaskUnclaimedSum(0);
  EXPECT_FALSE(room->taskRedDot->activeSelf());
  Game().SetTaskUnclaimedSum(1);
  EXPECT_TRUE(room->taskRedDot->activeSelf());
}

TEST_F(RoomPanelTest, TabsOpenTheirOwnListAndCloseTheOpenOne) {
  RoomPanel* room = OpenRoom();
  auto& lists = Data().RoomVerticalGroup;
  auto& tabs = Data().RoomHorizontal;
  room->Get<engine::Button>("UI/Scroll/Horizontal/Viewport/mask2d/Content/Tab3").onClick.Invoke();
  EXPECT_EQ(Data().currentOpenGroup, 3);
  EXPECT_TRUE(lists.at(3)->isShown());
  EXPECT_FALSE(lists.at(1)->isShown());
  EXPECT_TRUE(tabs.at(3)->isOpen());
  EXPECT_FALSE(tabs.at(1)->isOpen());
  // The open tab takes the icon with the select ending, and the tab that closes goes back to its
  // plain one.
  EXPECT_EQ(tabs.at(3)->iconImage->sprite->name, "RoomDecorateselect");
  EXPECT_EQ(tabs.at(1)->iconImage->sprite->name, "RoomBody");
  // Pressing the tab that is already open must not work as a toggle and leave no list showing.
  room->Get<engine::Button>("UI/Scroll/Horizontal/Viewport/mask2d/Content/Tab3").onClick.Invoke();
  EXPECT_TRUE(lists.at(3)->isShown());
}

// Word stickers are wide: their entries show the picture the room places (in
// the player's script) across a wide cell, three a row inside the list, so a
// long word reads; the square thumbnail held it at a third of the cell.
struct WordListCase {
  game::SystemLanguage language;
  // Added to the item's bundle name to pick the picture for the language. Without its first
  // character it also serves as the name of the test case.
  const char* suffix;
};
class WordStickerList : public RoomPanelTest, public ::testing::WithParamInterface<WordListCase> {
 protected:
  // The language lives in a singleton that outlasts the test, so it is put back even when a check
  // fails, before the room fixture is torn down.
  void TearDown() override {
    game::LanguageManager::Instance().SetSystemLanguage(before_);
    RoomPanelTest::TearDown();
  }
  // Read when the fixture is constructed, which is before the test body changes the language.
  game::SystemLanguage before_ = game::LanguageManager::Instance().GetSystemLanguage();
};

TEST_P(WordStickerList, ShowsEachStickersOwnPictureAcrossAWideCell) {
  // Set before the room opens, because the entries are built with their pictures during opening.
  game::LanguageManager::Instance().SetSystemLanguage(GetParam().language);
  RoomPanel* room = OpenRoom();
  room->Get<engine::Button>("UI/Scroll/Horizontal/Viewport/mask2d/Content/Tab5").onClick.Invoke();
  Frames(2);
  engine::GameObject* viewport = room->Find("UI/Scroll/Vertical/List5/Viewport");
  ASSERT_NE(viewport, nullptr);
  // Turns two opposite corners into screen positions, giving {left, bottom, right, top}. Indexes 0
  // and 2 below are therefore the sides, and 3 is the top edge.
  auto screenRect = [this](const engine::GameObject* obj) {
    engine::Vector3 c[4];
    obj->rect().GetWorldCorners(c);
    const engine::Vector3 a = camera_->WorldToScreenPoint(c[0]), b = camera_->WorldToScreenPoint(c[2]);
    return std::array<float, 4>{a.x, a.y, b.x, b.y};
  };
  const auto list = screenRect(viewport);
  std::set<int> rows;
  int words = 0;
  for (const auto& [id, entry] : Data().RoomAllGridItem) {
    if (entry->Category() != static_cast<int>(RoomMoveType::Word)) continue;
    SCOPED_TRACE(id);
    ++words;
    engine::GameObject* obj = entry->itemTransform.get();
    ASSERT_NE(obj, nullptr);
    const auto* picture = obj->FindComponent<engine::Image>("showImage");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->bundle, "item/" + std::to_string(id) + GetParam().suffix);
    const auto cell = screenRect(obj);
    const auto shown = screenRect(picture->gameObject());
    EXPECT_GE(shown[2] - shown[0], 270.0f);  // a 380 x 160 sticker at three quarters of its size
    EXPECT_GE(shown[0], cell[0]);
    EXPECT_LE(shown[2], cell[2]);
    // Only the sides are compared with the viewport: the list scrolls vertically, so lower rows
    // may lie outside it.
    EXPECT_GE(cell[0], list[0]);
    EXPECT_LE(cell[2], list[2]);
    // Entries in one row share a top edge. Rounding to whole pixels keeps tiny float differences
    // from counting as separate rows.
    rows.insert(static_cast<int>(std::lround(cell[3])));
  }
  // More than three words are needed, or a single row would satisfy the check without proving that
  // the row breaks after three.
  ASSERT_GT(words, 3);
  // Rounds the division up: 7 words give (7 + 2) / 3 = 3 rows, the last one holding a single
  // entry.
  EXPECT_EQ(static_cast<int>(rows.size()), (words + 2) / 3);  // three entries a row
}

INSTANTIATE_TEST_SUITE_P(In, WordStickerList,
                         ::testing::Values(WordListCase{game::SystemLanguage::English, ""},
                                           WordListCase{game::SystemLanguage::ChineseSimplified, "_cn"},
                                           WordListCase{game::SystemLanguage::ChineseTraditional, "_tw"}),
                         [](const auto& p) { return std::string(p.param.suffix[0] ? p.param.suffix + 1 : "en"); });

TEST_F(RoomPanelTest, EditAndAddLeaveForTheDressStudio) {
  SaveOutfit(5);
  RoomPanel* room = OpenRoom();
  Press(room, "UI/Scroll/Vertical/List1/Viewport/Content/Doll5/Edit");
  Frames(2);
  auto* dress = dynamic_cast<StandInScreen*>(PC().Get("DressPanel"));
  ASSERT_NE(dress, nullptr);
  ASSERT_EQ(dress->args.size(), 2u);
  // any_cast throws unless the stored type matches exactly, so these lines also check that the
  // studio is given a DressOpenType followed by an int.
  EXPECT_EQ(std::any_cast<game::DressOpenType>(dress->args[0]), game::DressOpenType::Edit);
  EXPECT_EQ(std::any_cast<int>(dress->args[1]), 5);
  EXPECT_EQ(PC().Get("RoomPanel"), nullptr);
  PC().Close("DressPanel");
  Frames(1);

  room = OpenRoom();
  // A leftover number is planted so that the reset to 0 can be seen; otherwise creating a doll
  // could not be told apart from editing outfit 9.
  Common().currentSaveID = 9;
  Press(room, "UI/Scroll/Vertical/List1/Viewport/Content/AddBG/Add");
  Frames(2);
  dress = dynamic_cast<StandInScreen*>(PC().Get("DressPanel"));
  ASSERT_NE(dress, nullptr);
  EXPECT_EQ(std::any_cast<game::DressOpenType>(dress->args[0]), game::DressOpenType::Create);
  EXPECT_EQ(Common().currentSaveID, 0);
  EXPECT_EQ(PC().Get("RoomPanel"), nullptr);
}

TEST_F(RoomPanelTest, ThePrincessRecordsAreCopiedOneByOneAndAnInterruptedCopyResumes) {
  const std::string streaming = dir_ + "/streaming";
  fs::create_directories(streaming + "/TestPrincessData");
  // The streaming root is shared by the whole process, so the old one is kept and set again at the
  // end.
  const std::string oldStreaming = engine::Resources::StreamingRoot();
  engine::Resources::SetStreamingRoot(streaming);
  for (int n = 1; n <= 5; ++n) {
    game::LocalRoleData role;
    role.NickName = "Princess " + std::to_string(n);
    // Each record differs in name and data, so a copy stored under the wrong number would fail the
    // byte comparison.
    role.roleData = {1000 + n};
    const auto bytes = game::objfile::Encode(role);
    std::string error;
    ASSERT_TRUE(game::objfile::WriteFileAtomic(streaming + "/TestPrincessData/Princess_" + std::to_string(n) + ".data",
                                               bytes, &error));
  }
  // Overwrites record 4 with bytes that do not decode. Record 5 comes after it and must still be
  // copied.
  std::ofstream(streaming + "/TestPrincessData/Princess_4.data", std::ios::trunc) << "damaged";
  // A copy cut short last time: the folder is there with one record.
  fs::create_directories(SavePath("TestPrincessData"));
  // This content is no valid record either, so finding it unchanged shows that a file already
  // present is skipped and not written again.
  std::ofstream(SavePath("TestPrincessData/Princess_2.data")) << "kept as it is";

  OpenRoom();
  // The copy runs over several frames after opening; twelve are enough for the five records.
  Frames(12);
  for (int n : {1, 3, 5}) {
    const std::string name = "TestPrincessData/Princess_" + std::to_string(n) + ".data";
    EXPECT_EQ(ReadBytes(SavePath(name)), ReadBytes(streaming + "/" + name)) << n;
  }
  EXPECT_EQ(ReadBytes(SavePath("TestPrincessData/Princess_2.data")), "kept as it is");
  EXPECT_FALSE(fs::exists(SavePath("TestPrincessData/Princess_4.data")));  // never a damaged copy
  engine::Resources::SetStreamingRoot(oldStreaming);
}

}  // namespace
}  // namespace room_test
