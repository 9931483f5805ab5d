// The contact panel: rows by language group, what a row's tap does, and the
// stored choices that keep the automatic show away.
#include "game/share/contact_panel.h"
#include "game/share/tools.h"
#include "tests/room/room_fixture.h"

namespace room_test {
namespace {

using game::ContactPanel;

// Two kinds of panel are used here: SceneInstance makes one that counts down to its own show,
// while OpenContactBtn::Open() shows one at once, whatever the stored choices say.
class ContactTest : public RoomTest {
 protected:
  // The scene's own instance, which shows itself after 3 s.
  ContactPanel* SceneInstance() {
    engine::GameObject* layer = scene_->Find("CanvasRoot/CanvasWindows");
    engine::GameObject* obj = engine::Templates::Instantiate(ContactPanel::kTemplate, layer);
    // Gives null when instantiation yields no object, instead of looking for a component on
    // nothing.
    return obj ? obj->GetComponent<ContactPanel>() : nullptr;
  }
  static std::vector<std::string> Titles(ContactPanel* panel) {
    std::vector<std::string> out;
    for (const auto& row : panel->contone->children())
      if (!row->IsDestroyed()) out.push_back(row->FindComponentChecked<engine::Text>("nameText").text);
    return out;
  }
  // Whether the scene's instance, started on `day` (a new run), shows itself.
  bool ShowsItselfOn(const engine::CivilTime& day) {
    // Setting the day and dropping cached templates imitates a new launch. The stored preferences
    // are left alone on purpose, as they are what decides the result.
    engine::WallClock::Set(day);
    engine::Templates::ClearCache();
    // The panel may be destroyed during the wait when a stored choice forbids the show, so a weak
    // handle is kept and asked again afterwards; a raw pointer could dangle.
    engine::Weak<ContactPanel> panel = SceneInstance();
    Seconds(3.2);
    const bool shown = panel.get() && panel->isShown();
    // A panel that did show is closed and given a frame, so that it does not linger into the next
    // simulated launch.
    if (ContactPanel* p = panel.get()) p->Close();
    Frames(1);
    return shown;
  }
};

TEST_F(ContactTest, TraditionalChineseListsItsOwnRowsWithItsOwnTexts) {
  // The language is set before the panel opens, because the rows and texts are picked for it and
  // nothing refreshes them later in this test.
  game::LanguageManager::Instance().SetSystemLanguage(game::SystemLanguage::ChineseTraditional);
  ContactPanel* panel = game::OpenContactBtn::Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isShown());
  EXPECT_FALSE(panel->isAutoShow);
  Frames(1);
  EXPECT_EQ(Titles(panel), (std::vector<std::string>{"客服信箱", "官方網站", "玩家社群"}));
  EXPECT_EQ(panel->gameObject()->FindComponentChecked<engine::Text>("neverText/Text").text, "不再顯示");
  // Two lines of link text sit lower than one.
  const auto& rows = panel->contone->children();
  EXPECT_EQ(rows[0]->Find("urlNameText")->rect().anchoredPosition(), (engine::Vector2{235, -38}));
  EXPECT_EQ(rows[2]->Find("urlNameText")->rect().anchoredPosition(), (engine::Vector2{235, -58}));
  // The underline has to move with its text: both go from -38 to -58 when the link takes two
  // lines.
  EXPECT_EQ(rows[2]->Find("underLine")->rect().anchoredPosition(), (engine::Vector2{235, -58}));

  // A text row copies its text and says so; a link row opens its address.
  rows[0]->FindComponentChecked<engine::Button>("urlNameText").onClick.Invoke();
  rows[1]->FindComponentChecked<engine::Button>("urlNameText").onClick.Invoke();
  Frames(2);
  const auto& records = engine::Services::records();
  // One record for each tap, in tap order; the size is asserted first because both entries are
  // indexed below.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].what, "clipboard");
  EXPECT_EQ(records[0].detail, "support@example.com");
  EXPECT_EQ(records[1].what, "url");
  EXPECT_EQ(records[1].detail, "https://www.example.com/");
  // Two taps but one toast: opening the address shows none.
  EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{"已複製到剪貼簿"});
}

TEST_F(ContactTest, EnglishListsTheOtherLanguagesRows) {
  // No language is set here, so the rows are those of the language the fixture starts in.
  ContactPanel* panel = game::OpenContactBtn::Open();
  ASSERT_NE(panel, nullptr);
  Frames(1);
  EXPECT_EQ(Titles(panel), (std::vector<std::string>{"Email us", "Our website", "Player community"}));
}

TEST_F(ContactTest, TheSceneInstanceShowsItselfAfterThreeSecondsUnlessToldOtherwise) {
  ContactPanel* panel = SceneInstance();
  ASSERT_NE(panel, nullptr);
  Seconds(2.9);
  EXPECT_FALSE(panel->isShown());
  // The two waits add up to 3.1 s, so the checks stand on either side of the 3 s mark.
  Seconds(0.2);
  EXPECT_TRUE(panel->isShown());
  // The choices are stored with their defaults on the first look.
  EXPECT_EQ(game::PrefsData::Instance().GetInt("welcomeNeverTip", -1), 0);
  // The fallback of -1 tells a stored 0 from a missing key, so this proves that the default was
  // written.
  EXPECT_EQ(game::PrefsData::Instance().GetInt("welcomeTodayNotTip", -1), 0);
}

TEST_F(ContactTest, NotTodayHoldsForThatDateOnlyAndNeverHoldsForGood) {
  const engine::CivilTime jan5{2027, 1, 5, 10, 0, 0, 0};
  engine::WallClock::Set(jan5);
  ContactPanel* panel = SceneInstance();
  Seconds(3.2);
  ASSERT_TRUE(panel->isShown());
  panel->gameObject()->FindComponentChecked<engine::Button>("nextText").onClick.Invoke();
  Frames(1);
  EXPECT_EQ(game::PrefsData::Instance().GetString("welcomeDate"), "2027-01-05");
  // The bare day number is stored beside the full date. On its own it could not tell 5 January
  // from 5 February, which is why the next month's case below matters.
  EXPECT_EQ(game::PrefsData::Instance().GetInt("welcomeDay"), 5);

  struct Case {
    engine::CivilTime day;
    bool shows;
  };
  // Only the very same date keeps the panel away. Since 4 January shows it too, the rule is
  // equality of dates and not "later than the stored one".
  for (const Case& c : {Case{{2027, 1, 5, 22, 30, 0, 0}, false},   // later that day
                        Case{{2027, 1, 6, 8, 0, 0, 0}, true},      // the next day
                        Case{{2027, 2, 5, 10, 0, 0, 0}, true},     // the same day of the next month
                        Case{{2027, 1, 4, 10, 0, 0, 0}, true}}) {  // the clock set back
    EXPECT_EQ(ShowsItselfOn(c.day), c.shows) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }

  // The clock still stands on 4 January from the last case, a day on which the panel shows, so its
  // never button can be reached.
  panel = SceneInstance();
  Seconds(3.2);
  ASSERT_TRUE(panel->isShown());
  panel->gameObject()->FindComponentChecked<engine::Button>("neverText").onClick.Invoke();
  Frames(1);
  // The stored date alone would already silence 5 January; 9 March differs from it, so the silence
  // there must come from the never choice.
  for (const engine::CivilTime& day : {engine::CivilTime{2027, 1, 5, 23, 0, 0, 0}, engine::CivilTime{2027, 3, 9, 9, 0, 0, 0}})
    EXPECT_FALSE(ShowsItselfOn(day));
  // The room's contact button still opens it.
  ContactPanel* onDemand = game::OpenContactBtn::Open();
  ASSERT_NE(onDemand, nullptr);
  Frames(1);
  EXPECT_TRUE(onDemand->isShown());
}

TEST_F(ContactTest, ClosingBeforeTheShowCancelsIt) {
  // Held weakly because closing destroys the panel, and the test then asks whether it is gone.
  engine::Weak<ContactPanel> panel = SceneInstance();
  Seconds(1);
  panel->gameObject()->FindComponentChecked<engine::Button>("closeBtn").onClick.Invoke();
  // With the first second this makes 4 s, past the 3 s mark, so a show that was still pending
  // would have happened by now.
  Seconds(3);
  EXPECT_FALSE(panel.get());
  EXPECT_EQ(scene_->Find("CanvasRoot/CanvasWindows/contactPanel(Clone)"), nullptr);
}

TEST_F(ContactTest, SharingAndTheGalleryScanAreLoggedOnTheDesktop) {
  game::Tools::Instance().ShareSprite("/tmp/a.png", "share", "share");
  game::Tools::ScanFile({"/tmp/a.png"});
  const auto& records = engine::Services::records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].what, "share");
  EXPECT_EQ(records[1].what, "scan");
  // The service record and the log line are separate outputs, so both are checked, with one
  // mention for each call.
  EXPECT_EQ(Mentions("share: /tmp/a.png title=share text=share"), 1);
  EXPECT_EQ(Mentions("media scan: /tmp/a.png"), 1);
}

}  // namespace
}  // namespace room_test
