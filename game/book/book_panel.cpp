/*
 * Shows the suit book: a card per suit in the book table, tabs that filter the cards by group, and
 * separate lists for locked and owned suits. BookPanel owns the cards and tabs, while CommonData
 * holds plain pointers to them for switching between groups, so Destroy has to clear both. Cards,
 * tabs and callbacks reach the open book through BookPanel::_instance, which OnInit sets before
 * Inited builds anything. Work that may outlast the book, such as paying for a video, opening a
 * reward window or dressing the doll, carries only the suit's ID and looks the card up again if it
 * needs it.
 */
#include "game/book/book_panel.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/routine.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/core/shared/reward_info.h"
#include "game/dress/dress_data.h"
#include "game/dress/dress_item_mgr.h"
#include "game/dress/dress_open_type.h"
#include "game/dress/dress_role.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {

using engine::GameObject;

namespace {

GameData& Data() { return GameData::Instance(); }
PrefsData& Prefs() { return PrefsData::Instance(); }

// Tolerates a null object, and a missing text costs only a warning, so a template lacking one
// label still gives a usable book.
void SetText(GameObject* obj, const char* path, const std::string& text) {
  if (!obj) return;
  if (auto* t = obj->FindComponent<engine::Text>(path)) {
    t->SetText(text);
  } else {
    engine::Log::Warn("book: no text at '{}' below '{}'", path, obj->name());
  }
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

engine::SpritePtr SuitPicture(int bookId) { return assets::Sprite(assets::kSuitBundle, std::to_string(bookId)); }

// Binds `button` behind the open book's press effect (the book being built
// is the open one: cards and tabs are made in its Inited).
void Bind(engine::Button* button, std::function<void()> action) {
  // With no open book or no button nothing is bound, and the button simply does nothing when
  // pressed.
  BookPanel* book = BookPanel::_instance.get();
  if (!book || !button) return;
  book->OnClickEventForButton(button, std::move(action));
}

// Runs on the launcher, so it ends even when the book is gone by then.
engine::Routine ShowRewardLater(std::string window, RewardInfo info) {
  // The window name and reward are taken by value, so they live in the coroutine's frame and
  // remain valid through the wait, after the caller has returned.
  co_await engine::WaitSeconds(0.2f);
  PanelController::Instance().OpenByName(window, info);
}

void StartOnLauncher(engine::Routine routine) {
  // Without a host nothing is started. Callers save what was earned themselves, so only the window
  // would be missed, not the gold or the suit.
  if (GameObject* host = PanelController::RoutineHost()) engine::StartRoutineDetached(*host, std::move(routine));
}

// Shows every dress item of a suit won while the studio is open.
void ShowInOpenStudio(const BookJsonObject& row) {
  // With the studio closed there is nothing on screen to refresh. HasInstance is asked first so
  // that this check does not itself create the dress data.
  if (!PanelController::Instance().Get("DressPanel") || !DressData::HasInstance()) return;
  for (int id : row.group.suitId)
    if (DressItem* entry = DressData::Instance().Entry(id, "a book suit")) entry->Lock(true);
}

// What a paid book video does. By book ID, not by card: the book may have
// closed while the video played.
void PayBookAd(int bookId) {
  const auto& books = CommonData::Instance().BookTable;
  auto row = books.find(bookId);
  // An ID without a row ends here, before anything is saved, because the row holds the number of
  // videos the suit needs.
  if (row == books.end()) {
    engine::Log::Error("book: a video paid for suit {}, which the book table does not have", bookId);
    return;
  }
  const BookJsonObject& book = row->second;
  const std::string id = std::to_string(bookId);
  Data().SetBookSuit(bookId);
  // Two markers share this prefix: "4" is set by each paid video, "5" only by the one that
  // completes the suit.
  Prefs().SetInt(std::string(ConstClass::TaskNO) + "4", 1);
  // Read after SetBookSuit, so the count takes in the video just paid.
  const int watched = Data().GetBookSuit(bookId);
  BookPanel* panel = BookPanel::_instance.get();
  // Null when the book was closed during the video. The reward is paid all the same; only the
  // updates to the card are skipped.
  BookItem* card = panel ? panel->Card(bookId) : nullptr;
  if (card) SetText(card->toBuyObject.get(), "AdsText", card->AdsText(watched));

  // With AdvUnlockNum 3, the first video gives 1 < 3: gold is paid and the window says 2 are left.
  // The third gives 3 < 3, which is false, so the suit is won and no gold is added.
  if (watched < book.AdvUnlockNum) {
    // The gold is saved now; only the window waits for the card's press to settle.
    Data().SetWishGold(Data().WishGold() + BookPanel::kGoldPerAd);
    RewardInfo info;
    info.des = LanguageManager::Instance().Text(10207, book.AdvUnlockNum - watched);
    info.info = "X" + std::to_string(BookPanel::kGoldPerAd);
    info.showImage = assets::Common("金币组");
    StartOnLauncher(ShowRewardLater("BookRewardPanel", std::move(info)));
  } else {
    Prefs().SetInt(std::string(ConstClass::TaskNO) + "5", 1);
    // Changes only the card's look and place. The lasting record is the entry added to the ad suit
    // list below, which OwnedByKind reads when the book is next built.
    if (card) card->SetAlreadyBuy();
    ShowInOpenStudio(book);
    // Won once: a suit already in the list (won elsewhere meanwhile) is not listed twice.
    if (!Contains(Data().GetADSDressSuit(), bookId)) Data().SetADSDressSuit(bookId);
    AnalyticsAdapter::Instance().EventTrack("UnlockSuit", "SuitID", id);
    AnalyticsController::Instance().EventTrack("BookUnlock", "AdsUnlockBook", id);
    RewardInfo info;
    // Reuses the picture on the card when there is one, and loads it by ID when the book is
    // closed.
    info.showImage = card && card->showImage ? card->showImage->sprite : SuitPicture(bookId);
    StartOnLauncher(ShowRewardLater("BookRewardSuitPanel", std::move(info)));
    Data().SetSuitUnlockNum(Data().SuitUnlockNum() + 1);
  }
  AnalyticsController::Instance().EventTrack("BookReward", "Book", id);
}

// Dress now: on the open studio's doll, or in a studio opened for the suit.
engine::Routine DressNow(int bookId) {
  PanelController& pc = PanelController::Instance();
  // The book is closed first, which is why this routine runs on the launcher: one hosted by the
  // book could end together with it.
  pc.Close(BookPanel::kTypeName);
  if (pc.Get("DressPanel")) {
    DressItemMgr::Instance().ClearAll(false);
    co_await engine::NextFrame();
    // The studio may have gone in that frame.
    if (pc.Get("DressPanel") && DressRole::_instance) {
      DressRole::_instance->CreateByBook(bookId);
    } else {
      engine::Log::Warn("book: the studio closed before suit {} could be put on", bookId);
    }
  } else if (pc.OpenByName("DressPanel", DressOpenType::Suit, bookId)) {
    // Only once the studio is on its way: the player never lands on nothing.
    pc.Close("RoomPanel");
    pc.Close("DicePanel");
  }
  AnalyticsAdapter::Instance().EventTrack("AutoDress", "DressID", std::to_string(bookId));
}

}  // namespace

// ---- BookItem ----------------------------------------------------------------------------

BookItem::BookItem(engine::RectTransform* card, int bookId) : itemTransform(card) {
  CommonData& common = CommonData::Instance();
  // at() throws for an ID missing from the table. BuildCards passes only IDs it has just read from
  // that table.
  bookRecord = common.BookTable.at(bookId);
  GameObject* obj = card ? card->gameObject() : nullptr;
  if (!obj) return;
  if (GameObject* img = obj->Find("showImage")) {
    showImage = img->GetComponent<engine::Image>();
    if (engine::Image* i = showImage.get()) i->SetSprite(SuitPicture(bookId));
  }
  toBuyObject = obj->Find("ToBuy");
  OneDress = obj->Find("OneDress");

  const std::string signinDays = std::to_string(Prefs().GetInt(ConstClass::SigninDay, 0));
  LanguageManager& lang = LanguageManager::Instance();
  std::function<void()> toBuy;
  std::string progress;
  std::string label;
  // The first match decides the kind, and the kind then fixes the button's action, its texts, the
  // badge and the ownership test. An ID that fits none of the three special cases is won by
  // watching videos.
  if (bookId == common.GlobalInt("signsuit")) {
    kind_ = BookCardKind::Signin;
    toBuy = [] {
      PanelController::Instance().OpenByName("SigninPanel");
      AnalyticsAdapter::Instance().EventTrack("BookToSignin");
    };
    progress = lang.Text(10132, signinDays, 7);
    label = Lang(10133);
  } else if (bookId == common.GlobalInt("tasksuit")) {
    kind_ = BookCardKind::Task;
    toBuy = [] { PanelController::Instance().OpenByName("TaskPanel"); };
    progress = lang.Text(10146, signinDays, 7);
    label = Lang(10146);
  } else if (common.WishSuitTable.count(bookId)) {
    kind_ = BookCardKind::Wish;
    toBuy = [] {
      PanelController::Instance().OpenByName("WishPanel");
      AnalyticsAdapter::Instance().EventTrack("BookToWish");
    };
    progress = lang.Text(10174, signinDays, 7);
    label = Lang(10191);
  } else {
    kind_ = BookCardKind::Ads;
    // Captures the ID and not the card, so a press finds the card through the open book and does
    // nothing if either is gone.
    toBuy = [bookId] {
      if (BookPanel* book = BookPanel::_instance.get())
        if (BookItem* self = book->Card(bookId)) self->ToBuy();
    };
    progress = AdsText(Data().GetBookSuit(bookId));
    label = Lang(10034);
  }
  if (GameObject* buy = toBuyObject.get()) {
    SetText(buy, "AdsText", progress);
    SetText(buy, "Text", label);
    Bind(buy->GetComponent<engine::Button>(), std::move(toBuy));
    // The kind's badge on the button, when the card has one.
    static constexpr const char* kBadges[] = {"Signin", "Task", "Wish", "Ads"};
    // The badge names are matched to BookCardKind by number, so their order must follow the
    // enum's. A new kind needs a name in the array and a higher loop limit.
    for (int k = 0; k < 4; ++k)
      if (GameObject* badge = buy->Find(kBadges[k])) badge->SetActive(k == static_cast<int>(kind_));
  }
  if (GameObject* dress = OneDress.get()) {
    SetText(dress, "Text", Lang(10014));
    Bind(dress->GetComponent<engine::Button>(), [bookId] { StartOnLauncher(DressNow(bookId)); });
  }
  // The locked look is set first because SetAlreadyBuy only ever switches towards owned; a card
  // that is not owned would otherwise keep whatever the template shows.
  ShowOwnedLook(false);
  if (OwnedByKind()) SetAlreadyBuy();
}

// The required count is passed twice, around the watched count: for a suit needing 3 videos with 1
// watched, the text receives 3, 1, 3.
std::string BookItem::AdsText(int watched) const {
  return LanguageManager::Instance().Text(10053, bookRecord.AdvUnlockNum, watched, bookRecord.AdvUnlockNum);
}

// Asks the saved state how the suit is normally won. Suits that come with an owned bundle are not
// seen here; BuildCards marks those afterwards.
bool BookItem::OwnedByKind() const {
  const int id = bookRecord.ID;
  switch (kind_) {
    case BookCardKind::Signin:
      // More than 6 means at least 7, the total shown in the card's progress text: day 6 is still
      // locked, day 7 is owned.
      return Prefs().GetInt(ConstClass::SigninDay, 0) > 6;
    case BookCardKind::Task:
      return Prefs().GetInt(ConstClass::TaskGetSum, 0) > 3;
    case BookCardKind::Wish:
      return Prefs().GetInt(std::string(ConstClass::WishSuitIsUnlock) + std::to_string(id), 0) == 1;
    case BookCardKind::Ads:
      return Contains(Data().GetADSDressSuit(), id);
  }
  return false;
}

void BookItem::ShowOwnedLook(bool owned) {
  if (GameObject* buy = toBuyObject.get()) buy->SetActive(!owned);
  if (GameObject* dress = OneDress.get()) dress->SetActive(owned);
  if (GameObject* card = itemTransform ? itemTransform->gameObject() : nullptr) {
    // The lock and the owned mark are optional children, so a card template without them works
    // too.
    if (GameObject* lock = card->Find("lock")) lock->SetActive(!owned);
    if (GameObject* check = card->Find("owned")) check->SetActive(owned);
  }
}

void BookItem::SetAlreadyBuy() {
  // Makes repeated calls harmless: a suit can be owned by its kind and through a bundle as well,
  // and the card must not be moved to the end of the list a second time.
  if (owned_) return;
  owned_ = true;
  ShowOwnedLook(true);
  BookPanel* book = BookPanel::_instance.get();
  engine::RectTransform* list = book ? book->AlreadyTransform.get() : nullptr;
  engine::RectTransform* card = itemTransform.get();
  // Needs AlreadyTransform, which Inited sets before it builds the cards. Without it the card
  // still looks owned but stays in the list it is in.
  if (list && card) {
    card->SetParent(list, false);
    card->SetAsLastSibling();
  }
}

void BookItem::SetActive(bool on) {
  if (engine::RectTransform* card = itemTransform.get()) card->gameObject()->SetActive(on);
}

void BookItem::SetEnable(bool on) { SetActive(on); }

void BookItem::ToBuy() {
  // Ownership is checked at the press, because the suit may have been won since the button was
  // bound.
  if (kind_ != BookCardKind::Ads || owned_) return;
  const int id = bookRecord.ID;
  // The callback holds only the ID, since the card can be destroyed before the video ends.
  ad_flow::PlayStimulateAds([id] { PayBookAd(id); }, "BookItemAds");
}

// ---- BookGroupItem -----------------------------------------------------------------------

BookGroupItem::BookGroupItem(engine::RectTransform* tab, int index, int labelId) : tabTransform(tab), groupIndex(index) {
  GameObject* obj = tab ? tab->gameObject() : nullptr;
  if (!obj) return;
  SetText(obj, "Text", Lang(labelId));
  tabImage = obj->GetComponent<engine::Image>();
  if (engine::Image* img = tabImage.get()) normalSprite = img->sprite;
  if (auto* selected = obj->FindComponent<engine::Image>("Image")) selectedSprite = selected->sprite;
  // Remembered because Select lifts the tab and DisShow puts it back to exactly this spot; without
  // it, repeated selections would push the tab ever higher.
  homePosition = tab->anchoredPosition();
  // Looks the tab up by index when pressed instead of capturing this, so a press after Destroy has
  // emptied the map finds nothing to call.
  Bind(obj->GetComponent<engine::Button>(), [index] {
    auto& tabs = CommonData::Instance().BookGroupButtonArr;
    if (auto it = tabs.find(index); it != tabs.end() && it->second) it->second->Select();
  });
  // A plain pointer without ownership: the tab belongs to BookPanel::groups_, so this entry must
  // be removed before the tab is destroyed.
  CommonData::Instance().BookGroupButtonArr[index] = this;
}

void BookGroupItem::Select() {
  CommonData& common = CommonData::Instance();
  // All tabs are lowered first, this one included, and then this one alone is raised. The other
  // way round, the loop would undo the selection.
  for (auto& [index, tab] : common.BookGroupButtonArr)
    if (tab) tab->DisShow();
  if (engine::Image* img = tabImage.get()) img->SetSprite(selectedSprite);
  if (engine::RectTransform* rt = tabTransform.get()) rt->SetAnchoredPosition(homePosition + engine::Vector2(0, 5));
  // The map holds owned and locked cards alike, so the filter applies to both lists. For group 1,
  // the cards filed under 1 are shown and the rest hidden.
  for (auto& [group, cards] : common.BookDict)
    for (BookItem* card : cards) card->SetActive(group == groupIndex);
  if (BookPanel* book = BookPanel::_instance.get()) book->SetSelectedGroup(groupIndex);
}

void BookGroupItem::DisShow() {
  if (engine::Image* img = tabImage.get()) img->SetSprite(normalSprite);
  if (engine::RectTransform* rt = tabTransform.get()) rt->SetAnchoredPosition(homePosition);
}

// ---- BookPanel ---------------------------------------------------------------------------

engine::Weak<BookPanel> BookPanel::_instance;

void BookPanel::OnInit() {
  // Set this early because Bind and SetAlreadyBuy go through it while Inited is still building the
  // cards and tabs.
  _instance = this;
  // A missing template is logged but not fatal: BuildCards then creates no cards, while the tabs
  // and the close button keep working.
  bookItemTemplate = assets::Prefab(kItemTemplate);
  if (!bookItemTemplate) engine::Log::Error("book: the card template '{}' is missing; the book shows no cards", kItemTemplate);
}

// The pointer belongs to this panel's BookDict and is valid until Destroy, so callers fetch it
// anew instead of keeping it across a wait.
BookItem* BookPanel::Card(int id) const {
  auto it = BookDict.find(id);
  return it == BookDict.end() ? nullptr : it->second.get();
}

void BookPanel::Inited() {
  BG = &FindChecked("BG").rect();
  popBody = BG;
  headTab = &Get<engine::Button>("BG/Head");
  headTabOff = &Get<engine::Button>("BG/HeadDis");
  alreadyTab = &Get<engine::Button>("BG/Already");
  alreadyTabOff = &Get<engine::Button>("BG/AlreadyDis");
  lockedScrollView = &FindChecked("BG/SuitPanel/Scroll View");
  CreateTransform = &FindChecked("BG/SuitPanel/Scroll View/Viewport/mask2d/Content").rect();
  UnlockSuit = &FindChecked("BG/SuitPanel/Scroll ViewAlready");
  AlreadyTransform = &FindChecked("BG/SuitPanel/Scroll ViewAlready/Viewport/mask2d/Content").rect();
  emptyTip = &FindChecked("BG/SuitPanel/Scroll ViewAlready/tip");

  // 1. Tabs and closing.
  for (engine::Button* b : {headTab.get(), headTabOff.get()}) OnClickEventForButton(b, [this] { ShowTab(true); });
  // Both looks of a tab get the same action, because ShowTab shows one of the two at a time and
  // either may be the one pressed.
  for (engine::Button* b : {alreadyTab.get(), alreadyTabOff.get()}) OnClickEventForButton(b, [this] { ShowTab(false); });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  // 2. to 4. Group tabs and cards.
  BuildGroupTabs();
  // Needs the two content transforms found above: new cards are created under CreateTransform, and
  // owned ones move to AlreadyTransform while they are being constructed.
  BuildCards();
  // 5. Labels.
  for (const char* tab : {"BG/Head", "BG/HeadDis"}) SetText(root(), (std::string(tab) + "/Text").c_str(), Lang(10213));
  for (const char* tab : {"BG/Already", "BG/AlreadyDis"}) SetText(root(), (std::string(tab) + "/Text").c_str(), Lang(10212));
  SetText(emptyTip.get(), "body/tip", Lang(10210));
  if (GameObject* title = Find("BG/title/Text")) title->GetComponent<engine::Text>()->SetText(Lang(10012));
  // 6.
  ShowTab(true);
}

void BookPanel::BuildGroupTabs() {
  groups_.clear();
  for (int k = 0; k < kGroupCount; ++k) {
    // Scene objects count from 1 and groups from 0: k = 0 takes object "1", label 10247 and group
    // 0, the next one object "2", label 10248 and group 1.
    GameObject& tab = FindChecked("BG/SuitPanel/GroupBG/" + std::to_string(k + 1));
    groups_.push_back(std::make_unique<BookGroupItem>(&tab.rect(), k, 10247 + k));
  }
}

void BookPanel::BuildCards() {
  CommonData& common = CommonData::Instance();
  GameObject* list = CreateTransform ? CreateTransform->gameObject() : nullptr;
  if (bookItemTemplate && list) {
    for (const auto& [id, row] : common.BookTable) {
      // The table also holds rows that are not suits; they get no card, so Card returns null for
      // their IDs.
      if (row.isSuit != static_cast<int>(SuitType::Suit)) continue;
      GameObject* card = engine::Instantiate(*bookItemTemplate, list);
      card->SetName("BookItem" + std::to_string(id));
      auto item = std::make_unique<BookItem>(&card->rect(), id);
      // Two maps share a name: the one in CommonData lists cards by group, the panel's own finds
      // them by ID and owns them. Moving the unique_ptr on the next line leaves the card at the
      // same address, so the pointer filed here stays valid.
      common.BookDict[row.istype].push_back(item.get());
      BookDict[id] = std::move(item);
    }
  }
  // Members of the owned suit bundles; IDs the book does not list are skipped.
  for (int suit : Data().GetDressSuit()) {
    // Runs once all cards exist, since a bundle may name suits from anywhere in the table. A
    // bundle number without a row is skipped.
    auto bundle = common.SuitTable.find(suit);
    if (bundle == common.SuitTable.end()) continue;
    for (int id : bundle->second.group.suitId)
      if (BookItem* card = Card(id)) card->SetAlreadyBuy();
  }
}

void BookPanel::ShowTab(bool head) {
  head_ = head;
  auto show = [](auto& weak, bool on) {
    if (auto* c = weak.get()) c->gameObject()->SetActive(on);
  };
  // Exactly one button of each pair is visible. With head true these are headTab and
  // alreadyTabOff, together with the locked list.
  show(headTab, head);
  show(alreadyTabOff, head);
  show(headTabOff, !head);
  show(alreadyTab, !head);
  if (GameObject* v = lockedScrollView.get()) v->SetActive(head);
  if (GameObject* v = UnlockSuit.get()) v->SetActive(!head);
  if (GameObject* tip = emptyTip.get()) tip->SetActive(!head && Data().GetADSDressSuit().empty());
  CommonData& common = CommonData::Instance();
  // Changing the list drops the group filter: every card is shown again, the group tabs are
  // lowered, and -1 stands for no group selected.
  for (auto& [group, cards] : common.BookDict)
    for (BookItem* card : cards) card->SetActive(true);
  for (auto& [index, tab] : common.BookGroupButtonArr)
    if (tab) tab->DisShow();
  selectedGroup_ = -1;
}

void BookPanel::Destroy(PanelBase* panel, const std::string& name) {
  CommonData& common = CommonData::Instance();
  // The plain pointers go first, then the cards and tabs they point to, so CommonData never holds
  // a pointer to a destroyed object.
  common.BookGroupButtonArr.clear();
  common.BookDict.clear();
  BookDict.clear();
  groups_.clear();
  // Cleared only if it still points to this panel, so that closing an old book does not unhook a
  // newer one.
  if (_instance.get() == this) _instance.reset();
  Panel::Destroy(panel, name);
}

}  // namespace game
