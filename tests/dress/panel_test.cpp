// The studio's screen: its three open modes, tabs, the random dress, saving
// and leaving, the screens it opens on its own, and what its end releases.
#include <fstream>
#include <functional>

#include "dress_fixture.h"
#include "game/dress/air_panel.h"
#include "game/dress/color_panel.h"
#include "game/dress/dress_panel.h"
#include "game/dress/outfit_files.h"
#include "game/state/const_class.h"
#include "game/state/helper.h"

namespace dress_test {
namespace {

using game::DressOpenType;
using game::DressPanel;

// Adds to the dress fixture a log that can be searched and helpers that drive the studio through
// its panel controller. Requests for screens that cannot open leave a trace only in the log, so
// several tests count lines there instead of looking for a panel.
class StudioTest : public DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    // The sink holds a pointer to this fixture, so TearDown has to take it away before the fixture
    // goes. A newline ends each stored line, which keeps a search from matching across two lines.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log_ += std::string(line) + "\n"; });
  }
  void TearDown() override {
    // The sink goes first: from here on nothing logged by the base teardown can reach log_.
    engine::Log::SetSink(nullptr);
    DressTest::TearDown();
  }
  static game::PanelController& PC() { return game::PanelController::Instance(); }

  // Opens the studio and waits out the loading cover.
  DressPanel* Open(DressOpenType mode, int number = 0) {
    PC().Open<DressPanel>(mode, number);
    // A panel is usable only after the loading cover has gone, so the wait belongs to opening.
    // Tests that measure time from the opening must add these 1.1 seconds or open the panel
    // themselves.
    Seconds(1.1);
    return PC().Get<DressPanel>();
  }
  // Invokes the click event directly, with no pointer and no hit test, so a button inside a hidden
  // window reacts too. A failed ASSERT here leaves just this helper, not the test that called it.
  static void Press(game::PanelBase* panel, const std::string& path) {
    ASSERT_NE(panel, nullptr);
    panel->Get<engine::Button>(path).onClick.Invoke();
    Seconds(0.25);  // the press effect
  }
  static bool Shown(game::PanelBase* panel, const std::string& path) {
    // Windows are hidden by alpha and their objects may stay active, so the alpha decides and not
    // activeSelf.
    return panel->Get<engine::CanvasGroup>(path).alpha > 0;
  }
  void CloseStudio() {
    PC().Close(DressPanel::kTypeName);
    // Checks of what the studio released come after these two frames, not straight after the call.
    Frames(2);
  }
  // Counts the places in the log where the text starts. The search goes on one character after
  // each hit, so overlapping hits count as well: "aa" is found twice in "aaa".
  int Mentions(const std::string& what) const {
    int n = 0;
    for (size_t at = log_.find(what); at != std::string::npos; at = log_.find(what, at + 1)) ++n;
    return n;
  }
  // Gives -1 for a flag that was never written, which keeps "not counted yet" apart from a stored
  // 0.
  static int TaskFlag(int n) {
    const std::string key = std::string(game::ConstClass::TaskNO) + std::to_string(n);
    return game::PrefsData::Instance().HasKey(key) ? game::PrefsData::Instance().GetInt(key) : -1;
  }

  std::string log_;
};

TEST_F(StudioTest, ANewDollWearsTheDefaultBodyInEmptySlots) {
  const int body = Common().GlobalInt("DefaultBodyID");
  // With a count of 4 instead of 0, the check on currentSaveID below proves that the number was
  // taken from the count.
  game::GameData::Instance().SetBodySaveSum(4);
  DressPanel* panel = Open(DressOpenType::Create);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PC().Get("LoadingPanel"), nullptr);
  Frames(1);
  EXPECT_EQ(Worn(), std::vector<int>{body});
  // The data and the drawn doll keep separate lists of what is worn; both have to name the body
  // and nothing else.
  EXPECT_EQ(game::DressRole::_instance->WornIDs(), std::vector<int>{body});
  for (const auto& [slot, row] : Common().DressPath) {
    // Slot 1 is the body, which is worn, so its none item has no frame. In the other slots the
    // item named by DeleteID stands for "nothing worn" and carries the frame.
    if (slot == 1) continue;
    EXPECT_TRUE(Item(row.DeleteID)->selectedFrame()) << "slot " << slot;
  }
  EXPECT_TRUE(panel->isNewOutfit);
  EXPECT_EQ(Common().currentSaveID, 4);
  EXPECT_EQ(Events(), std::vector<std::string>{"CreateRole"});
  EXPECT_EQ(ads_->bannerShows, std::vector<int>{2});
  // Every entry exists, named by its item ID, under its slot's list.
  engine::GameObject* entry = panel->Find("UI/Scroll/Vertical/List2/Viewport/Content/2001");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(SpriteName(entry->FindComponent<engine::Image>("showImage")), "2001");
  EXPECT_EQ(SpriteName(entry->GetComponent<engine::Image>()), "dressItemUnSelect");
}

TEST_F(StudioTest, AnEntryTapWearsItsItemAndFramesItAndTheNoneItemLetsGo) {
  DressPanel* panel = Open(DressOpenType::Create);
  engine::GameObject* entry = panel->Find("UI/Scroll/Vertical/List2/Viewport/Content/2001");
  engine::GameObject* none = panel->Find("UI/Scroll/Vertical/List2/Viewport/Content/2000");
  entry->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(Data().Worn(2, 2), Item(2001));
  EXPECT_EQ(SpriteName(entry->GetComponent<engine::Image>()), "dressItemSelect");
  EXPECT_EQ(SpriteName(none->GetComponent<engine::Image>()), "dressItemUnSelect");
  none->GetComponent<engine::Button>()->onClick.Invoke();
  // No frame passes between the tap and this check: taking off must be complete when the click
  // returns, while putting on was given two frames above.
  EXPECT_EQ(Data().Worn(2, 2), nullptr);
  EXPECT_EQ(SpriteName(none->GetComponent<engine::Image>()), "dressItemSelect");
}

TEST_F(StudioTest, OneListAndTabAreOpenAtATimeAndTheColourStripShowsOnHairTabsOnly) {
  DressPanel* panel = Open(DressOpenType::Create);
  auto& lists = Data().DressVerticalGroup;
  auto& tabs = Data().DressHorizontal;
  EXPECT_TRUE(lists.at(1)->isShown());
  EXPECT_TRUE(tabs.at(1)->isOpen());
  struct Step {
    int tab;
    bool strip;
  };
  // The second 5 taps the tab that is already open, which must stay open and not toggle shut. The
  // last step returns to a hair tab, so the strip has to come back after being hidden.
  for (const Step& s : {Step{2, true}, Step{3, true}, Step{5, false}, Step{5, false}, Step{2, true}}) {
    panel->OnTabClick(s.tab);
    // Looks at all 18 slots after each step, because a list left open by an earlier tab would not
    // show if just the new one were checked.
    for (int slot = 1; slot <= 18; ++slot) {
      EXPECT_EQ(lists.at(slot)->isShown(), slot == s.tab) << "tab " << s.tab << ", list " << slot;
      EXPECT_EQ(tabs.at(slot)->isOpen(), slot == s.tab) << "tab " << s.tab << ", tab " << slot;
    }
    EXPECT_EQ(Data().currentOpenGroup, s.tab);
    EXPECT_EQ(game::ColorPanel::_instance->isShown(), s.strip) << "tab " << s.tab;
    // The take-off button and the colour strip exclude each other: one shows exactly when the
    // other does not.
    EXPECT_EQ(panel->FindChecked("UI/Delete").activeSelf(), !s.strip) << "tab " << s.tab;
  }
}

TEST_F(StudioTest, SavingNewOutfitsTakesTheNextNumbersAndCountsTheBeginnerTasks) {
  DressPanel* panel = Open(DressOpenType::Create);
  Press(panel, "UI/Save");
  EXPECT_TRUE(Shown(panel, "UI/SaveTip"));
  Press(panel, "UI/SaveTip/bg/Yes");
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 1);
  EXPECT_EQ(Common().currentSaveID, 1);
  EXPECT_EQ(TaskFlag(1), 1);
  // The second beginner task must still be unwritten after one new outfit; it is set by the second
  // new outfit at the end of this test.
  EXPECT_EQ(TaskFlag(2), -1);
  EXPECT_EQ(game::GameData::Instance().GetCollectItem(3), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"CreateRole", "SaveDress"}));
  auto saved = game::OutfitFiles::Read(1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->RoleDataIDList(), std::vector<int>{Common().GlobalInt("DefaultBodyID")});
  // The room studio is not there yet: the studio stays, the question goes.
  EXPECT_EQ(PC().Get<DressPanel>(), panel);
  EXPECT_FALSE(Shown(panel, "UI/SaveTip"));
  // The first save made number 1 the current one, so saving again in the same session writes to 1
  // and the count stays at 1. A new number needs a newly opened studio, as below.
  Press(panel, "UI/Save");
  Press(panel, "UI/SaveTip/bg/Yes");  // the same outfit again: same number
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 1);

  CloseStudio();
  panel = Open(DressOpenType::Create);
  // The way to the dice asks the same save question, and its Yes stores the outfit too: count 1
  // becomes 2 and the file gets number 2.
  Press(panel, "UI/ToDice");
  Press(panel, "UI/SaveTip/bg/Yes");
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 2);
  EXPECT_TRUE(game::OutfitFiles::Read(2));
  EXPECT_EQ(TaskFlag(1), 1);
  EXPECT_EQ(TaskFlag(2), 1);
}

TEST_F(StudioTest, PressingSaveTwiceBindsTheAnswerOnceAndCloseUnbindsIt) {
  DressPanel* panel = Open(DressOpenType::Create);
  Press(panel, "UI/Save");
  Press(panel, "UI/Save");
  Press(panel, "UI/SaveTip/bg/Close");
  EXPECT_FALSE(Shown(panel, "UI/SaveTip"));
  // Yes is invoked while its window is hidden. Since that skips any hit test, just the unbinding
  // done by Close can keep the count at 0.
  panel->Get<engine::Button>("UI/SaveTip/bg/Yes").onClick.Invoke();
  Seconds(0.25);
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 0);
  Press(panel, "UI/Save");
  Press(panel, "UI/Save");
  Press(panel, "UI/SaveTip/bg/Yes");
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 1);
  // The count cannot reveal a doubled answer, because a second save in one session reuses the
  // number and leaves it at 1. The request for the next screen is logged once per answer, so a
  // double binding would show here as 2.
  EXPECT_EQ(Mentions("cannot open 'RoomPanel'"), 1);  // one way out asked for, not two
}

TEST_F(StudioTest, EditingKeepsTheOutfitNumberAndTheNameThePlayerGaveIt) {
  game::LocalRoleData record;
  record.SaveNameID = 3;
  record.HairColor = "C0392B";
  record.NickName = "Mimi";
  // The items are out of numeric order on purpose: loading and saving must keep the record's
  // order, so a sorted list would fail the checks below.
  record.roleData = {3001, 1002, 2001};
  ASSERT_TRUE(game::OutfitFiles::Save(record));
  game::GameData::Instance().SetBodySaveSum(3);
  DressPanel* panel = Open(DressOpenType::Edit, 3);
  EXPECT_FALSE(panel->isNewOutfit);
  EXPECT_EQ(game::DressRole::_instance->WornIDs(), (std::vector<int>{3001, 1002, 2001}));
  EXPECT_EQ(game::DressRole::_instance->HairColorID(), "C0392B");
  // 2003 goes into the slot of 2001 and replaces it in place, giving 3001, 1002, 2003 in the saved
  // file.
  Mgr().OnClickDressItem(Item(2003));
  Frames(3);
  Press(panel, "UI/Save");
  Press(panel, "UI/SaveTip/bg/Yes");
  // An edit is no new outfit: the count stays at 3, the beginner task stays unwritten and no event
  // is sent, neither for creating nor for saving.
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 3);
  auto saved = game::OutfitFiles::Read(3);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->NickName, "Mimi");
  EXPECT_EQ(saved->RoleDataIDList(), (std::vector<int>{3001, 1002, 2003}));
  EXPECT_EQ(TaskFlag(1), -1);
  EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(StudioTest, AnOutfitThatCannotBeReadIsNotOverwrittenTheStudioMakesANewDoll) {
  std::filesystem::create_directories(dir_ + "/BodyDir");
  // The file exists but cannot be parsed, so the Edit opening falls back to a new doll. Saving
  // then takes number 3, the one after the count of 2, and does not reuse the number of the broken
  // file.
  std::ofstream(dir_ + "/BodyDir/BodySave_2.data") << "not an outfit";
  game::GameData::Instance().SetBodySaveSum(2);
  DressPanel* panel = Open(DressOpenType::Edit, 2);
  Frames(1);
  EXPECT_TRUE(panel->isNewOutfit);
  EXPECT_EQ(Worn(), std::vector<int>{Common().GlobalInt("DefaultBodyID")});
  Press(panel, "UI/Save");
  Press(panel, "UI/SaveTip/bg/Yes");
  EXPECT_EQ(game::GameData::Instance().BodySaveSum(), 3);
  EXPECT_TRUE(game::OutfitFiles::Read(3));
}

TEST_F(StudioTest, ASuitOpeningPutsTheBookSuitOnANewDollWithTheDefaultBody) {
  const int body = Common().GlobalInt("DefaultBodyID");
  // In this mode the number is a key of the book table, not the number of an outfit.
  DressPanel* panel = Open(DressOpenType::Suit, 2);
  Frames(2);
  EXPECT_TRUE(panel->isNewOutfit);
  std::vector<int> worn = Worn();
  // Looks for the suit's items one by one, since the order in which they are worn is not part of
  // the rule.
  for (int id : Common().BookTable.at(2).group.suitId) {
    EXPECT_NE(std::find(worn.begin(), worn.end(), id), worn.end()) << id;
  }
  EXPECT_NE(std::find(worn.begin(), worn.end(), body), worn.end());
}

TEST_F(StudioTest, TheRandomDressPicksFromThePoolAndLeavesSlotsWithoutOneEmpty) {
  DressPanel* panel = Open(DressOpenType::Create);
  Mgr().OnClickDressItem(Item(8001));  // a coat: no pool for coats
  Frames(2);
  // Two preconditions keep the test meaningful: coats really have no random pool, and a coat
  // really is worn. Without them slot 8 would be empty from the start and the check in the loop
  // would prove nothing.
  ASSERT_EQ(Data().AllUnlockItem.count(8), 0u);
  ASSERT_NE(Data().Worn(8, Item(8001)->SmallType()), nullptr);
  for (int round = 0; round < 3; ++round) {
    Press(panel, "UI/Random");
    // The wait grows with the number of slots that have a pool, plus a margin of three frames, so
    // a larger table does not need a new number here.
    Frames(static_cast<int>(Data().AllUnlockItem.size()) + 3);
    EXPECT_EQ(Data().DressThumbItemDict[8].size(), 0u) << "round " << round;
    for (const auto& [slot, map] : Data().DressThumbItemDict) {
      for (const auto& [small, item] : map) {
        // The body is not drawn from a pool; it is compared with the default body after the loop.
        if (slot == 1) continue;
        ASSERT_TRUE(Data().AllUnlockItem.contains(slot)) << item->ID();
        const auto& pool = Data().AllUnlockItem.at(slot);
        EXPECT_NE(std::find(pool.begin(), pool.end(), item->ID()), pool.end()) << item->ID();
      }
    }
    EXPECT_EQ(Data().Worn(1, 1), Item(Common().GlobalInt("DefaultBodyID")));
    EXPECT_NE(Data().Worn(2, 2), nullptr);  // hair comes from the pool too
  }
}

TEST_F(StudioTest, UndressTakesEverythingButTheBody) {
  DressPanel* panel = Open(DressOpenType::Create);
  // Puts the items on through the manager, without taps. The event list at the end shows that
  // wearing sends nothing: between creating the doll and clearing it there is no other entry.
  for (int id : {2001, 3001, 15002}) Mgr().CreateByData(Item(id));
  Press(panel, "UI/Delete");
  EXPECT_TRUE(Shown(panel, "UI/DeleteTip"));
  Press(panel, "UI/DeleteTip/bg/Yes");
  EXPECT_FALSE(Shown(panel, "UI/DeleteTip"));
  EXPECT_EQ(Worn(), std::vector<int>{Common().GlobalInt("DefaultBodyID")});
  EXPECT_EQ(Events(), (std::vector<std::string>{"CreateRole", "ClearDress"}));
}

TEST_F(StudioTest, ASaveThatCannotBeWrittenKeepsTheStudioOpenAndSaysSo) {
  // A plain file takes the name of the folder, so no outfit can be written beneath it.
  std::ofstream(dir_ + "/BodyDir") << "a file where the folder should be";
  DressPanel* panel = Open(DressOpenType::Create);
  Press(panel, "UI/Save");
  Press(panel, "UI/SaveTip/bg/Yes");
  EXPECT_EQ(PC().Get<DressPanel>(), panel);
  EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{game::LanguageManager::Instance().Text(10430)});
  // A successful save raises this counter to 1, so 0 shows that a failed one is not rewarded.
  EXPECT_EQ(game::GameData::Instance().GetCollectItem(3), 0);
}

TEST_F(StudioTest, TheFirstBuildOpensSigninOrTheBookAndAfterTheDaysSigninEveryBuildOpensTheBook) {
  struct Case {
    bool signedInToday;
    int signinAsks, bookAsks;  // over two builds
  };
  // Every request for the book reaches the factory: the probe has no
  // template, so no request finds a book open.
  struct BookProbe final : game::PanelBase {
    BookProbe() { panelPath = "Panel/NoSuchBookProbe"; }
    const char* TypeName() const override { return "BookPanel"; }
  };
  int bookAsks = 0;
  // The registry is emptied and filled again so that the probe can be registered as the book in
  // place of anything set up before.
  game::PanelRegistry::Clear();
  game::RegisterCorePanels();
  game::RegisterDressPanels();
  game::RegisterPanel("BookPanel", [&bookAsks] {
    ++bookAsks;
    return std::make_unique<BookProbe>();
  });
  // On a new day the first build asks for the sign-in and the second for nothing, which gives 1
  // and 0. After today's sign-in both builds ask for the book, which gives 0 and 2.
  const Case cases[] = {{false, 1, 0}, {true, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signedInToday ? "signed in today" : "new sign-in day");
    bookAsks = 0;
    // The flag outlives a studio, so it is set back for each case; otherwise the second case would
    // not begin with a first build.
    Common().isFirstOpenDress = true;
    game::PrefsData::Instance().Delete(game::ConstClass::Signin);
    if (c.signedInToday) game::Helper::SetNewDay(game::ConstClass::Signin);
    log_.clear();
    Open(DressOpenType::Create);
    CloseStudio();
    Open(DressOpenType::Create);
    CloseStudio();
    EXPECT_EQ(Mentions("'SigninPanel'"), c.signinAsks) << log_;
    EXPECT_EQ(bookAsks, c.bookAsks) << log_;
  }
}

TEST_F(StudioTest, TheAirDropComesTenSecondsAfterTheStudioAndLeavesWithIt) {
  // Opened without the helper, whose wait of 1.1 seconds would already count towards the ten. The
  // checks then fall at 9.9 seconds, with no air drop, and at 10.1, with one.
  PC().Open<DressPanel>(DressOpenType::Create, 0);
  Coarse(9.5);
  Seconds(0.4);
  EXPECT_EQ(PC().Get(game::AirPanel::kTypeName), nullptr);
  Seconds(0.2);
  EXPECT_NE(PC().Get(game::AirPanel::kTypeName), nullptr);
  // Both counters are read just before closing, so the differences below belong to the closing
  // alone.
  const int hides = ads_->bannerHides;
  const int unloads = loader_->unloads;
  CloseStudio();
  EXPECT_EQ(PC().Get(game::AirPanel::kTypeName), nullptr);
  EXPECT_FALSE(game::DressData::HasInstance());
  EXPECT_FALSE(game::DressRole::_instance);
  EXPECT_EQ(loader_->unloads, unloads + 1);
  EXPECT_EQ(ads_->bannerHides, hides + 1);
}

TEST_F(StudioTest, AStudioClosedBeforeTenSecondsOpensNoAirDropAndTheNextStartsEmpty) {
  Open(DressOpenType::Create);
  // Changes three kinds of state: a worn item, the hair colour and the open group. The next studio
  // must show the defaults for all three.
  Mgr().CreateByData(Item(2001));
  game::DressRole::_instance->SetHairColorID("6EC6FF");
  Data().currentOpenGroup = 2;
  CloseStudio();
  // Together with the wait in Open this passes the ten seconds, so a timer that survived the
  // closing would have opened the air drop.
  Coarse(10);
  EXPECT_EQ(PC().Get(game::AirPanel::kTypeName), nullptr);
  Open(DressOpenType::Create);
  Frames(1);
  EXPECT_EQ(Worn(), std::vector<int>{Common().GlobalInt("DefaultBodyID")});
  EXPECT_EQ(Data().currentOpenGroup, 1);
  EXPECT_EQ(game::DressRole::_instance->HairColorID(), "5A3825");
}

// The back key, as the phone's back button: the studio's own windows close
// first, each through its own button, also while the air drop floats above
// the studio; the air drop's offer closes through its Close.
TEST_F(StudioTest, TheBackKeyClosesTheStudiosOwnWindowOnTopEvenUnderTheAirDrop) {
  DressPanel* studio = Open(DressOpenType::Create);
  ASSERT_NE(studio, nullptr);
  // The first build can put one of these on top of the studio, where it would come before the
  // studio's windows for the back key.
  for (const char* name : {"BookPanel", "SigninPanel"}) PC().Close(name);
  Coarse(10);
  auto* air = PC().Get<game::AirPanel>();
  ASSERT_NE(air, nullptr);
  // Asks the controller which button the back key stands for and clicks it as a pointer would,
  // with pointerPress set to the button's own object. Returns the button's path, or an empty
  // string if there is none, so one comparison covers both outcomes.
  auto back = [this]() -> std::string {
    engine::Button* b = PC().BackKeyButton(*scene_);
    if (!b) return "";
    engine::PointerEventData e;
    e.pointerPress = b->gameObject();
    b->OnPointerClick(e);
    Seconds(0.25);  // the press effect
    return b->gameObject()->Path();
  };
  const std::string studioPath = studio->root()->Path() + "/";
  struct Case {
    const char* opens;
    std::function<void()> open;
    const char* window;
    const char* pressed;
  };
  const Case cases[] = {
      {"save question", [&] { Press(studio, "UI/Save"); }, "UI/SaveTip", "UI/SaveTip/bg/Close"},
      {"take-off question", [&] { Press(studio, "UI/Delete"); }, "UI/DeleteTip", "UI/DeleteTip/bg/Close"},
      {"colour picker", [] { game::CustomColor::_instance->Open(); }, "UI/CustomColor", "UI/CustomColor/BG/No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opens);
    c.open();
    // The air drop gets a frame to notice the open window before its box is checked.
    Frames(1);
    ASSERT_TRUE(Shown(studio, c.window));
    // The box keeps out of the way of the question.
    EXPECT_FALSE(air->airBox->gameObject()->activeInHierarchy());
    EXPECT_EQ(back(), studioPath + c.pressed);
    EXPECT_FALSE(Shown(studio, c.window));
    EXPECT_TRUE(air->airBox->gameObject()->activeInHierarchy());
    EXPECT_EQ(PC().Get<DressPanel>(), studio);  // closing a question never leaves the studio
  }
  // Nothing of the studio's own open: the studio has no close button of its own.
  EXPECT_EQ(back(), "");
  EXPECT_EQ(PC().Get<DressPanel>(), studio);

  // With the offer open, the back key must pick the air drop's Close instead of finding nothing,
  // as it did a moment ago.
  air->OnBoxTap();
  ASSERT_GT(air->SuitPanel->alpha, 0);
  EXPECT_EQ(back(), air->root()->Path() + "/SuitPanel/BG/Close");
  EXPECT_EQ(air->SuitPanel->alpha, 0);
}

// The box holds its flight while a question is open, and goes on from where it was.
TEST_F(StudioTest, TheAirDropHoldsItsFlightWhileTheStudioAsks) {
  DressPanel* studio = Open(DressOpenType::Create);
  Coarse(10);
  auto* air = PC().Get<game::AirPanel>();
  ASSERT_NE(air, nullptr);
  Seconds(3);
  Press(studio, "UI/Save");
  Frames(1);
  const float y = air->airBox->localPosition().y;
  // Guards the test itself: a box still at its home position would pass the check for standing
  // still without having flown at all.
  ASSERT_NE(y, air->homePosition.y);  // on its way down
  Seconds(4);
  EXPECT_FALSE(air->airBox->gameObject()->activeInHierarchy());
  // Exact equality of floats is meant here: in four seconds not a single step of the flight may be
  // applied.
  EXPECT_EQ(air->airBox->localPosition().y, y);
  Press(studio, "UI/SaveTip/bg/Close");
  Frames(1);
  EXPECT_TRUE(air->airBox->gameObject()->activeInHierarchy());
  Seconds(1);
  EXPECT_NE(air->airBox->localPosition().y, y);
}

}  // namespace
}  // namespace dress_test
