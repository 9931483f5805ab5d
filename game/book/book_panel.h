// The collection book: every whole suit of the book table (rows of kind
// Suit) as a card, on two tabs: the cards still to be won and the owned ones.
// Five group tabs filter both lists by the card's group (`istype`).
//
// How a card is won depends on its kind, decided in this order:
//   sign-in suit ("signsuit")   owned from the 7th sign-in day; opens SigninPanel
//   task suit ("tasksuit")      owned once 4 task boxes were opened (as counted
//                               when the task list was last opened); opens TaskPanel
//   wish suit (a wish suit ID)  owned once completed in the wish pool; opens WishPanel
//   ad suit (any other)         AdvUnlockNum rewarded videos on the card; each
//                               video that does not complete it pays 100 gold
// Cards of the suit bundles the player owns are owned too. Nothing of this is
// stored by the book: every open works it out again from the player state.
// An owned card puts its whole suit on the studio's doll ("OneDress"): on the
// open studio, or in a studio opened for it (the board and room close then).
//
// A paid book video counts for its suit ("BookAdsID" + ID) and beginner task
// 4. Below AdvUnlockNum it pays 100 gold (at once) and shows the gold popup
// 0.2 s later; the video that completes the suit pays no gold: the suit is
// won (free-suit list, task 5, SuitUnlockNum + 1, shown in an open studio)
// and its popup comes 0.2 s later. The popups wait on the launcher, so they
// come even when the book closed meanwhile.
//
// No open arguments. Closing destroys the book (every open builds it anew).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/sprite.h"
#include "game/config/records.h"
#include "game/core/panel.h"
#include "game/core/shared/pop_window.h"

namespace game {

class BookPanel;

enum class BookCardKind { Signin, Task, Wish, Ads };

// One suit card: the card object under one of the two lists, and its row.
class BookItem {
 public:
  // Builds card `card` for book row `bookId` (which must exist): picture,
  // labels and button of its kind, and marks it owned when it is.
  BookItem(engine::RectTransform* card, int bookId);

  // Marks the card owned: the way-to-win button gives way to dress-now and
  // the card moves to the end of the owned list. Once only: a card that is
  // owned already stays where it is.
  void SetAlreadyBuy();
  // Both show or hide the card.
  void SetActive(bool on);
  void SetEnable(bool on);
  // Starts one book video (ad suits only, placement "BookItemAds").
  void ToBuy();

  BookCardKind kind() const { return kind_; }
  bool isOwned() const { return owned_; }
  // The progress line of an ad suit after `watched` videos.
  std::string AdsText(int watched) const;

  engine::Weak<engine::RectTransform> itemTransform;
  BookJsonObject bookRecord;
  engine::Weak<engine::GameObject> toBuyObject;
  engine::Weak<engine::GameObject> OneDress;
  engine::Weak<engine::Image> showImage;

 private:
  // Whether the player owns the card by its kind's test.
  bool OwnedByKind() const;
  void ShowOwnedLook(bool owned);

  BookCardKind kind_ = BookCardKind::Ads;
  bool owned_ = false;
};

// One of the five group tabs.
class BookGroupItem {
 public:
  BookGroupItem(engine::RectTransform* tab, int groupIndex, int labelId);
  // This tab selected, the others not; only cards of this group show, in both lists.
  void Select();
  // Back to the unselected look and place.
  void DisShow();

  engine::Weak<engine::RectTransform> tabTransform;
  int groupIndex = 0;
  engine::Weak<engine::Image> tabImage;
  engine::SpritePtr normalSprite;
  engine::SpritePtr selectedSprite;
  engine::Vector2 homePosition;
};

class BookPanel final : public Panel<BookPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"BookPanel", "Panel/BookPanel", PanelOrder::CanvasWindows};
  static constexpr const char* kItemTemplate = "Prefabs/Suit/BookItem";
  static constexpr int kGroupCount = 5;
  // Gold paid for each book video that does not complete its suit.
  static constexpr int kGoldPerAd = 100;

  // The open book (cards find the owned list through it); null when closed.
  static engine::Weak<BookPanel> _instance;

  void OnInit() override;
  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  // The first tab (cards to win) when `head`, else the owned tab; clears the group filter.
  void ShowTab(bool head);
  bool showingHead() const { return head_; }
  // The group whose tab is selected, -1 when the filter is off.
  int selectedGroup() const { return selectedGroup_; }
  void SetSelectedGroup(int group) { selectedGroup_ = group; }

  // The card of book ID `id`, null when the book has none.
  BookItem* Card(int id) const;

  const engine::GameObject* bookItemTemplate = nullptr;
  engine::Weak<engine::RectTransform> BG;
  engine::Weak<engine::Button> headTab, headTabOff, alreadyTab, alreadyTabOff;
  engine::Weak<engine::GameObject> lockedScrollView;
  engine::Weak<engine::RectTransform> CreateTransform;
  engine::Weak<engine::GameObject> UnlockSuit;
  engine::Weak<engine::RectTransform> AlreadyTransform;
  engine::Weak<engine::GameObject> emptyTip;
  std::map<int, std::unique_ptr<BookItem>> BookDict;

 private:
  void BuildGroupTabs();
  void BuildCards();

  std::vector<std::unique_ptr<BookGroupItem>> groups_;
  bool head_ = true;
  int selectedGroup_ = -1;
};

}  // namespace game
