// The collection book: the four card kinds and when each is owned, book
// videos and what each pays, the two lists and the group filter, dress-now
// on an open studio and from the home screen, the opening and closing.
#include <gtest/gtest.h>

#include <algorithm>

#include "book_fixture.h"
#include "engine/core/pointer.h"
#include "game/book/book_panel.h"
#include "game/book/book_reward_panel.h"
#include "game/dice/dice_start_panel.h"
#include "game/dress/dress_panel.h"

namespace book_test {
namespace {

using game::BookItem;
using game::BookPanel;

// Book IDs of the shipped tables: 7..24 ad suits, 25 the sign-in suit, 26
// the task suit, 27..32 wish suits; 1..6 belong to the two dress bundles.
constexpr int kAdSuit = 7;

// Opens and closes the book through the panel controller, as the game does, and reads a card's
// state from the scene objects, so that what the player sees is checked apart from the card's own
// flags.
class BookTest : public BookWishTest {
 protected:
  // The book, opened as its buttons open it and popped fully open.
  BookPanel* OpenBook() {
    // The pop is over by 0.35 s, so tests start with the body at full scale.
    PC().OpenByName("BookPanel");
    Seconds(0.35);
    return PC().Get<BookPanel>();
  }
  void CloseBook() {
    // Close only starts the shrinking; the panel stays registered until that ends, and 0.25 s is
    // enough for it to be gone.
    PC().Close(BookPanel::kTypeName);
    Seconds(0.25);
  }
  static bool InOwnedList(BookPanel* book, int id) {
    // Tells the list by the card's parent object, not by isOwned(), so a card that is marked owned
    // but was never moved is caught.
    return book->Card(id)->itemTransform->gameObject()->parent() == book->AlreadyTransform->gameObject();
  }
  // The card's own switch, whatever its list's state: a card in the list that is hidden at the
  // moment can still count as shown.
  static bool Shown(BookItem* card) { return card->itemTransform->gameObject()->activeSelf(); }
  // Counts direct children by name, so a suit listed twice gives 2 where a lookup by name would
  // hide the second.
  static int CardsNamed(engine::RectTransform* list, int id) {
    int n = 0;
    for (const auto& child : list->gameObject()->children())
      if (child->name() == "BookItem" + std::to_string(id)) ++n;
    return n;
  }
  static std::string SpriteOf(game::PanelBase* panel, const std::string& path) {
    return SpriteName(&panel->Get<engine::Image>(path));
  }
  // Changes the shared table row in place. Both callers do it before the book is opened, so the
  // cards are built from the new number.
  static void SetAdsNeeded(int id, int n) { game::CommonData::Instance().BookTable.at(id).AdvUnlockNum = n; }
};

// Each video but the last pays 100 gold, and the last gives the suit instead. With 3 needed the
// gold goes up by 100, then 200, and stays there; with 1 needed there is no gold at all. The suits
// used are 8 and 10.
TEST_F(BookTest, AnAdSuitPaysGoldForEveryVideoButTheLastWhichWinsIt) {
  for (const int needed : {1, 3}) {
    SCOPED_TRACE(testing::Message() << "AdvUnlockNum " << needed);
    const int id = kAdSuit + needed;  // a suit of its own for each case
    SetAdsNeeded(id, needed);
    // Player data carries over from the first case to the second, so gold is measured from what is
    // there now.
    const int gold = Player().WishGold();
    BookPanel* book = OpenBook();
    ASSERT_NE(book, nullptr);
    BookItem* card = book->Card(id);
    ASSERT_EQ(card->kind(), game::BookCardKind::Ads);
    EXPECT_EQ(TextAt(book, "BG/SuitPanel/Scroll View/Viewport/mask2d/Content/BookItem" + std::to_string(id) + "/ToBuy/AdsText"),
              Lang(10053, needed, 0, needed));
    // Throws away the events of opening the book, so the comparisons below see only those of the
    // videos.
    Tracked();
    for (int watched = 1; watched <= needed; ++watched) {
      SCOPED_TRACE(testing::Message() << "video " << watched);
      card->toBuyObject->GetComponent<engine::Button>()->onClick.Invoke();
      Seconds(0.25);
      ASSERT_EQ(ads_->positions.back(), "BookItemAds");
      ads_->Pay();
      // The count goes up as soon as the video pays; only the popups are delayed.
      EXPECT_EQ(Player().GetBookSuit(id), watched);
      // Stays 1 after every video, so it is not a running count.
      EXPECT_EQ(PrefInt("TaskNO4"), 1);
      // Both popups wait 0.2 s.
      EXPECT_EQ(PC().Get("BookRewardPanel"), nullptr);
      EXPECT_EQ(PC().Get("BookRewardSuitPanel"), nullptr);
      Seconds(0.25);
      const std::string bookReward = "BookReward Book=" + std::to_string(id);
      if (watched < needed) {
        EXPECT_EQ(Player().WishGold(), gold + 100 * watched);
        auto* popup = PC().Get<game::BookRewardPanel>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->rewardInfo.info, "X100");
        // The text tells how many videos are left: 2 after the first of 3, then 1.
        EXPECT_EQ(popup->rewardInfo.des, Lang(10207, needed - watched));
        EXPECT_FALSE(popup->rewardInfo.isShowAds);
        EXPECT_EQ(SpriteOf(popup, "BG/Image/Gold"), "金币组");
        EXPECT_FALSE(InOwnedList(book, id));
        EXPECT_EQ(card->toBuyObject->FindComponentChecked<engine::Text>("AdsText").text, Lang(10053, needed, watched, needed));
        // Reading the events also clears them, so each pass compares only its own video's.
        EXPECT_EQ(Tracked(), std::vector<std::string>{bookReward});
        PC().Close("BookRewardPanel");
      } else {
        EXPECT_EQ(Player().WishGold(), gold + 100 * (needed - 1));  // the winning video pays no gold
        auto* popup = PC().Get<game::BookRewardSuitPanel>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(SpriteOf(popup, "BG/show"), std::to_string(id));
        EXPECT_FALSE(popup->rewardInfo.isShowAds);
        EXPECT_TRUE(InOwnedList(book, id));
        EXPECT_FALSE(card->toBuyObject->activeSelf());
        EXPECT_TRUE(card->OneDress->activeSelf());
        EXPECT_EQ(PrefInt("TaskNO5"), 1);
        const std::vector<int> free = Player().GetADSDressSuit();
        // The suit must be in the free list exactly once, as a second entry would count it twice.
        EXPECT_EQ(std::count(free.begin(), free.end(), id), 1);
        const std::string sid = std::to_string(id);
        // The order matters here: the unlocking is tracked first, and the video's own event comes
        // last.
        EXPECT_EQ(Tracked(), (std::vector<std::string>{"UnlockSuit SuitID=" + sid, "BookUnlock AdsUnlockBook=" + sid,
                                                       bookReward}));
        PC().Close("BookRewardSuitPanel");
      }
    }
    // The suit won in the first case is still owned in the second, hence 1 and then 2.
    EXPECT_EQ(Player().SuitUnlockNum(), needed == 1 ? 1 : 2);
    CloseBook();
  }
}

// Covers both ways a video can come to nothing: none was ready, or it was left before it paid.
// Neither may touch the count, the gold, the task key or the lists.
TEST_F(BookTest, AVideoNotShownOrNotFinishedChangesNothing) {
  BookPanel* book = OpenBook();
  BookItem* card = book->Card(kAdSuit);
  ads_->ready = false;
  Press(book, "BG/SuitPanel/Scroll View/Viewport/mask2d/Content/BookItem7/ToBuy");
  ads_->ready = true;
  Press(book, "BG/SuitPanel/Scroll View/Viewport/mask2d/Content/BookItem7/ToBuy");
  ads_->pending = nullptr;  // closed before its end
  // Longer than the 0.2 s a reward popup waits, so a popup wrongly on its way would be up by now.
  Seconds(0.5);
  // Both presses asked for a video, the one with none ready included.
  EXPECT_EQ(ads_->positions.size(), 2u);
  EXPECT_EQ(Player().GetBookSuit(kAdSuit), 0);
  EXPECT_EQ(Player().WishGold(), 0);
  EXPECT_FALSE(Prefs().HasKey("TaskNO4"));
  EXPECT_EQ(PC().Get("BookRewardPanel"), nullptr);
  EXPECT_FALSE(InOwnedList(book, kAdSuit));
  EXPECT_TRUE(card->toBuyObject->activeSelf());
}

// The reward has to arrive although the card that asked for it is gone. The video pays after the
// book has closed, so the win must reach the player's data, the open studio and the popup without
// the book's objects.
TEST_F(BookTest, ThePopupsComeAndTheSuitShowsInTheOpenStudioWhenTheBookClosedMeanwhile) {
  SetAdsNeeded(kAdSuit, 1);
  PC().Open<game::DressPanel>(game::DressOpenType::Create, 0);
  Seconds(1.1);
  ASSERT_NE(PC().Get<game::DressPanel>(), nullptr);
  const auto& suit = game::CommonData::Instance().BookTable.at(kAdSuit).group.suitId;
  for (int item : suit) ASSERT_FALSE(Item(item)->shown()) << item;  // hidden until won
  BookPanel* book = OpenBook();
  // Called directly, without the press effect, so the video is asked for before the book starts to
  // close.
  book->Card(kAdSuit)->ToBuy();
  CloseBook();  // while the video plays
  ads_->Pay();
  // No time has passed since the payment: the studio shows the items at once, while the popup
  // still needs its 0.2 s.
  for (int item : suit) EXPECT_TRUE(Item(item)->shown()) << item;
  Seconds(0.25);
  EXPECT_NE(PC().Get("BookRewardSuitPanel"), nullptr);
  EXPECT_EQ(Player().GetADSDressSuit(), std::vector<int>{kAdSuit});
  // The next book finds it owned.
  book = OpenBook();
  EXPECT_TRUE(book->Card(kAdSuit)->isOwned());
}

// Runs one book per row. The rows share one player, and what a row sets stays set for those after
// it, so their order counts: day 6 has to come before day 7, and 3 boxes before 4. The rows for
// suits 28 and 9 give the player a neighbouring suit, 27 or 10, to show that a card looks only at
// its own key or entry.
TEST_F(BookTest, EachCardKindSaysHowItIsWonAndIsOwnedByItsOwnTest) {
  struct Case {
    const char* what;
    int id;
    game::BookCardKind kind;
    std::function<void()> progress;  // what the player has done
    bool owned;
    std::string adsText, label;
  };
  auto setInt = [](const std::string& key, int v) { return [key, v] { Prefs().SetInt(key, v); }; };
  const Case cases[] = {
      {"sign-in, day 6", 25, game::BookCardKind::Signin, setInt("SigninDay", 6), false, Lang(10132, 6, 7), Lang(10133)},
      {"sign-in, day 7", 25, game::BookCardKind::Signin, setInt("SigninDay", 7), true, Lang(10132, 7, 7), Lang(10133)},
      {"task, 3 boxes", 26, game::BookCardKind::Task, setInt("TaskGetSum", 3), false, Lang(10146), Lang(10146)},
      {"task, 4 boxes", 26, game::BookCardKind::Task, setInt("TaskGetSum", 4), true, Lang(10146), Lang(10146)},
      {"wish, not won", 28, game::BookCardKind::Wish, setInt("WishSuitIsUnlock27", 1), false, Lang(10174), Lang(10191)},
      {"wish, won", 27, game::BookCardKind::Wish, setInt("WishSuitIsUnlock27", 1), true, Lang(10174), Lang(10191)},
      {"ad suit, not won", 9, game::BookCardKind::Ads, [] { Player().SetADSDressSuit(10); }, false,
       Lang(10053, 3, 0, 3), Lang(10034)},
      {"ad suit, won on the board", 10, game::BookCardKind::Ads, [] { Player().SetADSDressSuit(10); }, true,
       Lang(10053, 4, 0, 4), Lang(10034)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before the book opens, because ownership is worked out then and not while the
    // book is up.
    c.progress();
    BookPanel* book = OpenBook();
    ASSERT_NE(book, nullptr);
    BookItem* card = book->Card(c.id);
    EXPECT_EQ(card->kind(), c.kind);
    EXPECT_EQ(card->isOwned(), c.owned);
    EXPECT_EQ(InOwnedList(book, c.id), c.owned);
    EXPECT_EQ(card->toBuyObject->activeSelf(), !c.owned);
    EXPECT_EQ(card->OneDress->activeSelf(), c.owned);
    // Read on owned cards too, where the object is hidden. Suit 10, won on the board, still says 0
    // of 4, since no book video was watched for it.
    EXPECT_EQ(card->toBuyObject->FindComponentChecked<engine::Text>("AdsText").text, c.adsText);
    EXPECT_EQ(card->toBuyObject->FindComponentChecked<engine::Text>("Text").text, c.label);
    EXPECT_EQ(card->OneDress->FindComponentChecked<engine::Text>("Text").text, Lang(10014));
    EXPECT_EQ(SpriteName(card->showImage.get()), std::to_string(c.id));
    CloseBook();
  }
}

// Each kind of card that is not won by videos leads elsewhere when pressed. All three presses use
// the same book, so it must stay open through them.
TEST_F(BookTest, TheWaysToWinLeadToTheirScreens) {
  BookPanel* book = OpenBook();
  Tracked();
  const std::string list = "BG/SuitPanel/Scroll View/Viewport/mask2d/Content/";
  Press(book, list + "BookItem25/ToBuy");
  Press(book, list + "BookItem26/ToBuy");
  // One event for two presses: the sign-in card is tracked, the task card is not.
  EXPECT_EQ(Tracked(), std::vector<std::string>{"BookToSignin"});
  Press(book, list + "BookItem27/ToBuy");
  EXPECT_EQ(Tracked(), std::vector<std::string>{"BookToWish"});
  EXPECT_TRUE(ads_->positions.empty());  // none of them asks for a video
}

TEST_F(BookTest, TheTaskSuitIsOwnedOnceFourBoxesAreCountedAndTheBookIsOpenedAgain) {
  BookPanel* book = OpenBook();
  Prefs().SetInt("TaskGetSum", 4);  // the task list counted its boxes meanwhile
  // The key has changed, but an open book does not follow it; only the next opening reads it
  // again.
  EXPECT_FALSE(book->Card(26)->isOwned());
  CloseBook();
  book = OpenBook();
  EXPECT_TRUE(book->Card(26)->isOwned());
  EXPECT_TRUE(InOwnedList(book, 26));
}

// Suits 1 to 6 are owned through their bundles, and suit 1 is then also won for free, which gives
// it two reasons to be listed.
TEST_F(BookTest, ASuitOwnedTwiceIsListedOnceAndTheHintFollowsOnlyTheFreeSuits) {
  BookPanel* book = OpenBook();
  Press(book, "BG/AlreadyDis");
  // Bundle members fill the owned list; no suit was won for free yet.
  EXPECT_EQ(CardsNamed(book->AlreadyTransform.get(), 1), 1);
  // The hint is up although the list has cards in it, because bundle members do not count as suits
  // won for free.
  EXPECT_TRUE(book->emptyTip->activeSelf());
  EXPECT_EQ(book->emptyTip->FindComponentChecked<engine::Text>("body/tip").text, Lang(10210));
  CloseBook();
  Player().SetADSDressSuit(7);
  Player().SetADSDressSuit(1);  // won on the board, and a member of bundle 41
  book = OpenBook();
  Press(book, "BG/AlreadyDis");
  EXPECT_EQ(CardsNamed(book->CreateTransform.get(), 1), 0);
  EXPECT_FALSE(book->emptyTip->activeSelf());
  // Suits owned by their kind in table order, then the bundles' other members.
  std::vector<std::string> owned;
  for (const auto& card : book->AlreadyTransform->gameObject()->children()) owned.push_back(card->name());
  // Suit 7 was won before suit 1 but stands after it, and suit 1 is not repeated among the bundle
  // members 2 to 6.
  EXPECT_EQ(owned, (std::vector<std::string>{"BookItem1", "BookItem7", "BookItem2", "BookItem3", "BookItem4",
                                             "BookItem5", "BookItem6"}));
}

TEST_F(BookTest, AGroupFiltersBothListsAndChangingTabShowsEveryCardAgain) {
  Player().SetADSDressSuit(10);  // an owned card of group 1
  BookPanel* book = OpenBook();
  auto& cards = game::CommonData::Instance().BookDict;
  ASSERT_EQ(cards.size(), 5u);
  // The button names run one ahead of the groups, so button 4 picks group 3.
  Press(book, "BG/SuitPanel/GroupBG/4");  // group 3
  EXPECT_EQ(book->selectedGroup(), 3);
  int shown = 0;
  // The dictionary holds the cards of both lists by group, so the owned suit 10 is checked along
  // with the locked ones.
  for (const auto& [group, list] : cards) {
    for (BookItem* card : list) {
      EXPECT_EQ(Shown(card), group == 3) << "suit " << card->bookRecord.ID;
      if (Shown(card)) {
        ++shown;
        EXPECT_EQ(card->bookRecord.istype, 3);
      }
    }
  }
  // Without this the loop would also pass if group 3 had no cards and everything were hidden.
  EXPECT_GT(shown, 0);
  // The chosen tab stands 5 units higher in its selected look; the others as they were.
  auto& tab = book->Get<engine::Image>("BG/SuitPanel/GroupBG/4");
  // Button 1 is never pressed and serves as the level to measure from.
  auto& other = book->Get<engine::Image>("BG/SuitPanel/GroupBG/1");
  // The tab's child named Image carries the selected picture; choosing the tab puts that same
  // sprite on the tab itself.
  EXPECT_EQ(tab.sprite, book->FindChecked("BG/SuitPanel/GroupBG/4/Image").GetComponent<engine::Image>()->sprite);
  EXPECT_FLOAT_EQ(tab.rect().anchoredPosition().y - other.rect().anchoredPosition().y, 5.0f);
  Press(book, "BG/AlreadyDis");
  for (const auto& [group, list] : cards)
    for (BookItem* card : list) EXPECT_TRUE(Shown(card)) << "suit " << card->bookRecord.ID;
  // -1 stands for no group chosen, which is when every card shows.
  EXPECT_EQ(book->selectedGroup(), -1);
  EXPECT_FLOAT_EQ(tab.rect().anchoredPosition().y, other.rect().anchoredPosition().y);
  EXPECT_NE(tab.sprite, book->FindChecked("BG/SuitPanel/GroupBG/4/Image").GetComponent<engine::Image>()->sprite);
}

// Goes to the owned list and back, so the second pass has to undo everything the first one
// switched. A tab's Dis object is up only while the other list shows, and it is the one to press.
TEST_F(BookTest, TheTabsShowOneListAndTheirLooksAtATime) {
  BookPanel* book = OpenBook();
  struct Look {
    const char* press;
    bool head;
  };
  for (const Look& l : {Look{"BG/AlreadyDis", false}, Look{"BG/HeadDis", true}}) {
    SCOPED_TRACE(l.press);
    Press(book, l.press);
    EXPECT_EQ(book->showingHead(), l.head);
    EXPECT_EQ(book->FindChecked("BG/Head").activeSelf(), l.head);
    EXPECT_EQ(book->FindChecked("BG/AlreadyDis").activeSelf(), l.head);
    EXPECT_EQ(book->FindChecked("BG/HeadDis").activeSelf(), !l.head);
    EXPECT_EQ(book->FindChecked("BG/Already").activeSelf(), !l.head);
    EXPECT_EQ(book->lockedScrollView->activeSelf(), l.head);
    EXPECT_EQ(book->UnlockSuit->activeSelf(), !l.head);
  }
  EXPECT_EQ(TextAt(book, "BG/Head/Text"), Lang(10213));
  EXPECT_EQ(TextAt(book, "BG/AlreadyDis/Text"), Lang(10212));
  EXPECT_EQ(TextAt(book, "BG/SuitPanel/GroupBG/3/Text"), Lang(10249));
}

TEST_F(BookTest, DressNowOnTheOpenStudioPutsTheWholeSuitOnAFrameLater) {
  PC().Open<game::DressPanel>(game::DressOpenType::Create, 0);
  Seconds(1.1);
  ASSERT_NE(PC().Get<game::DressPanel>(), nullptr);
  // Put on first, so that the check below can tell a changed outfit from one merely added to.
  Mgr().CreateByData(Item(2001));  // something of another suit on the doll
  Frames(2);
  BookPanel* book = OpenBook();
  Tracked();
  Press(book, "BG/AlreadyDis");
  Press(book, "BG/SuitPanel/Scroll ViewAlready/Viewport/mask2d/Content/BookItem3/OneDress");
  Seconds(0.25);
  EXPECT_EQ(PC().Get(BookPanel::kTypeName), nullptr);
  const std::vector<int> worn = Worn();
  for (int item : game::CommonData::Instance().BookTable.at(3).group.suitId)
    EXPECT_NE(std::find(worn.begin(), worn.end(), item), worn.end()) << item;
  // The earlier item must be gone: the suit replaces what the doll wore.
  EXPECT_EQ(std::find(worn.begin(), worn.end(), 2001), worn.end());
  EXPECT_EQ(Tracked(), std::vector<std::string>{"AutoDress DressID=3"});
}

TEST_F(BookTest, DressNowFromTheHomeScreensBookLandsInTheStudioWithTheSuitOn) {
  game::GameData::Instance().SetIsFirstGame(false);
  PC().Open<game::DiceStartPanel>();
  Frames(2);
  BookPanel* book = OpenBook();
  // A suit with an item the dress table does not have: that one is skipped.
  game::CommonData::Instance().BookTable.at(4).group.suitId.push_back(99999);
  Press(book, "BG/AlreadyDis");
  Press(book, "BG/SuitPanel/Scroll ViewAlready/Viewport/mask2d/Content/BookItem4/OneDress");
  Seconds(1.5);  // the studio opens behind the loading cover
  ASSERT_NE(PC().Get<game::DressPanel>(), nullptr);
  // The home screen must have closed as well, not just be covered by the studio.
  EXPECT_EQ(PC().Get<game::DiceStartPanel>(), nullptr);
  const std::vector<int> worn = Worn();
  // The made-up item is left out of the check and all others are required, so one unknown ID must
  // not stop the rest of the suit.
  for (int item : game::CommonData::Instance().BookTable.at(4).group.suitId)
    if (item != 99999) {
      EXPECT_NE(std::find(worn.begin(), worn.end(), item), worn.end()) << item;
    }
}

// Follows the body's scale through one opening and one closing: 0.1 at the start, over a half
// after 0.15 s, 1 after 0.35 s, then below 0.9 at 0.15 s into the closing and gone at 0.25 s.
TEST_F(BookTest, TheBodyPopsOpenAndShrinksAwayAndTheClosedBookLeavesNothingBehind) {
  PC().OpenByName("BookPanel");
  BookPanel* book = PC().Get<BookPanel>();
  ASSERT_NE(book, nullptr);
  EXPECT_FLOAT_EQ(book->BG->localScale().y, 0.1f);
  Seconds(0.15);
  EXPECT_GT(book->BG->localScale().x, 0.5f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(book->BG->localScale().x, 1.0f);
  PC().OpenByName("BookPanel");  // a second tap on the button: the same book, where it is
  EXPECT_EQ(PC().Get<BookPanel>(), book);
  // No time has passed since the second opening, so a pop started again would show here as a small
  // scale.
  EXPECT_FLOAT_EQ(book->BG->localScale().x, 1.0f);
  PC().Close(BookPanel::kTypeName);
  // A second close while the first is under way must neither start the shrinking over nor delay
  // its end.
  PC().Close(BookPanel::kTypeName);
  Seconds(0.15);
  EXPECT_LT(book->BG->localScale().x, 0.9f);
  EXPECT_FALSE(book->canvasGroup->blocksRaycasts);  // no tap reaches it on the way out
  Seconds(0.1);
  EXPECT_EQ(PC().Get(BookPanel::kTypeName), nullptr);
  // These shared lists give out plain pointers to cards and buttons, which would dangle if they
  // outlived the panel.
  EXPECT_TRUE(game::CommonData::Instance().BookDict.empty());
  EXPECT_TRUE(game::CommonData::Instance().BookGroupButtonArr.empty());
  EXPECT_FALSE(BookPanel::_instance);
}

TEST_F(BookTest, TheListsStayAtTheirTopWhileTheBookPopsOpenSoAnEarlyTapIsATap) {
  PC().OpenByName("BookPanel");
  BookPanel* book = PC().Get<BookPanel>();
  ASSERT_NE(book, nullptr);
  auto* scroll = book->lockedScrollView->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // The body starts flat (z scale 0); the list must not spring from a misread place.
  for (int frame = 0; frame < 24; ++frame) {
    Frames(1);
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ASSERT_NEAR(book->CreateTransform->anchoredPosition().y, 0.0f, 0.5f);
    ASSERT_LT(scroll->velocity().magnitude(), 1.0f);
  }
  // A finger 0.4 s after the button: a tap on a card, not a stop of a gliding list.
  engine::PointerInput pointer(*scene_);
  // Goes through the pointer rather than invoking onClick, because a gliding list would take the
  // touch for itself and the button would never hear it.
  ASSERT_NE(pointer.ClickObject(*book->Card(kAdSuit)->toBuyObject.get()), nullptr);
  Seconds(0.25);
  EXPECT_EQ(ads_->positions, std::vector<std::string>{"BookItemAds"});
}

// The back key must never start a video. When an ad is offered it presses the button that
// declines; otherwise it presses the only thing left, the confirming one.
TEST_F(BookTest, TheBackKeyDeclinesTheSuitPopupsAdOrConfirmsWithoutOne) {
  for (const bool ad : {false, true}) {
    SCOPED_TRACE(ad ? "ad offered" : "no ad");
    game::RewardInfo info;
    info.isShowAds = ad;
    auto* popup = PC().Open<game::BookRewardSuitPanel>(info);
    ASSERT_NE(popup, nullptr);
    Seconds(0.35);
    engine::Button* back = PC().BackKeyButton(*scene_);
    EXPECT_EQ(back, &popup->Get<engine::Button>(ad ? "BG/defaultButton" : "BG/YesButton"));
    ASSERT_NE(back, nullptr);
    back->onClick.Invoke();
    Seconds(0.25);
    EXPECT_EQ(PC().Get("BookRewardSuitPanel"), nullptr);
    EXPECT_TRUE(ads_->positions.empty());  // no video for a back key
  }
}

// Opens the book 0.1 s into a closing that takes up to 0.25 s, and expects the same panel back
// rather than a second one.
TEST_F(BookTest, OpenedAgainWhileShrinkingItPopsOpenAgain) {
  BookPanel* book = OpenBook();
  PC().Close(BookPanel::kTypeName);
  Seconds(0.1);
  EXPECT_EQ(PC().OpenByName("BookPanel"), book);
  // Well past the time the old closing would have ended, so a closing still pending would have
  // removed the panel by now.
  Seconds(0.5);
  EXPECT_EQ(PC().Get<BookPanel>(), book);
  EXPECT_FLOAT_EQ(book->BG->localScale().x, 1.0f);
  // Closing switched the taps off, so opening again has to switch them back on.
  EXPECT_TRUE(book->canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace book_test
