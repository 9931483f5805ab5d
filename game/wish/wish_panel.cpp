/*
 * Runs the wish pool. OnInit works out the running pool from the stored first open and builds its
 * two lists of items not owned yet; Inited needs those lists to decide which draw buttons work.
 * Each draw goes through DrawItem, which saves the item, opens the reward window and shortens the
 * list, and SuitCheck then looks for completed suits. The lists and the owned dictionary live in
 * CommonData, so a video that pays after the panel has gone can still give its item. Tabs and
 * arrows change only what is shown, never what is drawn from.
 */
#include "game/wish/wish_panel.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/date_time.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/currency/currency_collect.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"
#include "game/state/prefs_data.h"

namespace game {

using engine::GameObject;

namespace {

GameData& Data() { return GameData::Instance(); }
PrefsData& Prefs() { return PrefsData::Instance(); }

// The first factor is already 64 bits wide, because the product, 86,400,000,000, does not fit in
// 32.
constexpr int64_t kMicrosPerDay = int64_t{86400} * 1'000'000;
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

using Helper::SetButtonEnabled;

// The height of the screen the window is laid out for.
constexpr float kLayoutHeight = 1920.0f;

// The gold counter and the details button belong to the top bar, on the
// board's counter and home button: on a taller or shorter screen they keep
// to its top while the body stays centred.
void KeepOnTopBar(const engine::GameObject& window, engine::GameObject* item) {
  if (!item) return;
  // Half the height difference, as the body is centred: a window 2340 high moves the item by (2340
  // - 1920) / 2 = 210, one 1600 high by -160.
  const float shift = (window.rect().rect().height - kLayoutHeight) / 2;
  if (shift != 0) item->rect().SetAnchoredPosition(item->rect().anchoredPosition() + engine::Vector2{0, shift});
}

// Whole days from the first open to now, the first open stored when missing.
int DaysSinceFirstOpen() {
  // Read once, so that the default, the fallback and the subtraction share one moment and a first
  // open counts as day 0.
  const engine::CivilTime now = engine::WallClock::Now();
  const std::string text = Prefs().GetString(ConstClass::WishweekTime, FormatDateTime(now));
  std::optional<engine::CivilTime> anchor = ParseDateTime(text);
  if (!anchor) {
    engine::Log::Error("wish pool: WishweekTime holds \"{}\", which is not a date-time; counting from now", text);
    // The unreadable text is replaced, so the next open finds a valid start; the count begins
    // again at day 0 and thus in pool 1.
    Prefs().SetString(ConstClass::WishweekTime, FormatDateTime(now));
    anchor = now;
  }
  // Whole days, cut towards zero as a time span counts them.
  return static_cast<int>((ToMicros(now) - ToMicros(*anchor)) / kMicrosPerDay);
}

// One saved flag per suit; SuitCheck sets it to 1 when the suit is won.
std::string SuitKey(int suit) { return std::string(ConstClass::WishSuitIsUnlock) + std::to_string(suit); }

}  // namespace

// The lowest bit of the number of full periods picks the pool: day 13 gives 0 and pool 1, day 14
// gives 1 and pool 2, day 28 gives 2 and pool 1 again.
int WishPanel::PoolOfDay(int days) { return ((days / kPoolDays) & 1) + 1; }

void BuildWishLists(int week) {
  CommonData& common = CommonData::Instance();
  // Must come before the loop over the table, which leaves out whatever this dictionary holds.
  // Entries are only added here, so items already marked as owned stay marked.
  for (int id : Data().GetWishItem()) common.UnLockWishDict[id] = true;
  common.CurrentWishItemList.clear();
  common.CurrentRareWishItemList.clear();
  for (const auto& [id, row] : common.WishItemTable) {
    // Owned items never enter the lists, which is what keeps a draw from giving the same item
    // twice.
    if (row.appearWeek != week || common.UnLockWishDict.count(id)) continue;
    (row.IsRare() ? common.CurrentRareWishItemList : common.CurrentWishItemList).push_back(row);
  }
}

// ---- building ----------------------------------------------------------------------------

void WishPanel::OnInit() {
  RegisterCurrencyComponents();
  // Remembers the collector that is active before Inited looks up this panel's own, so that
  // Destroy can put it back.
  previousCollect_ = UICurrencyCollect::_instance;
  CommonData& common = CommonData::Instance();
  pool1Suits = common.GlobalInts("wishweek1suit");
  pool2Suits = common.GlobalInts("wishweek2suit");
  currentWeek = PoolOfDay(DaysSinceFirstOpen());
  // The two pools swap roles: in week 2 the running pool is pool2Suits and the next one is
  // pool1Suits.
  currentPoolSuits = currentWeek == 1 ? pool1Suits : pool2Suits;
  nextPoolSuits = currentWeek == 1 ? pool2Suits : pool1Suits;
  shownSuits = currentPoolSuits;
  shownIndex = 0;
  // Only the running pool gets lists; the suits of the next one are for looking at.
  BuildWishLists(currentWeek);
  Listen(EventType::GoldChange, &WishPanel::OnGoldChange);
}

void WishPanel::Inited() {
  BG = &FindChecked("BG").rect();
  popBody = BG;
  thisWeekOff = &Get<engine::Button>("BG/ThisWeekC");
  thisWeekOn = &FindChecked("BG/ThisWeekO");
  nextWeekOn = &FindChecked("BG/NextWeekO");
  nextWeekOff = &Get<engine::Button>("BG/NextWeekC");
  buttonGroup = &FindChecked("BG/ButtonGroup");
  freeWishButton = &Get<engine::Button>("BG/ButtonGroup/FreeWish");
  freeWishText = &Get<engine::Text>("BG/ButtonGroup/FreeWish/Text");
  adsWishButton = &Get<engine::Button>("BG/ButtonGroup/FreeAdsWish");
  adsWishText = &Get<engine::Text>("BG/ButtonGroup/FreeAdsWish/Text");
  goldWishButton = &Get<engine::Button>("BG/ButtonGroup/GoldWish");
  CloseButton = &FindChecked("BG/ButtonGroup/FreeAdsWish/CloseButton");
  usedUpText = &Get<engine::Text>("BG/ButtonGroup/FreeAdsWish/CloseButton/Text");
  leftButton = &Get<engine::Button>("BG/Left");
  rightButton = &Get<engine::Button>("BG/Right");
  suitNameText = &Get<engine::Text>("BG/SuitName/Text");
  goldText = &Get<engine::Text>("BG/Gold/Text");
  // Kept so that Destroy can tell whether the active collector is still the one of this panel.
  if (GameObject* bg = BG->gameObject()) ownCollect_ = bg->GetComponent<UICurrencyCollect>();
  for (const char* bar : {"BG/Gold", "BG/DetailsButton"}) KeepOnTopBar(*root(), Find(bar));

  // 1. Buttons.
  OnClickEventForButton(thisWeekOff.get(), [this] { ShowPool(true); });
  OnClickEventForButton(nextWeekOff.get(), [this] { ShowPool(false); });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  OnClickEventForButton(&Get<engine::Button>("BG/DetailsButton"), [this] {
    PanelArgs suits;
    // Reads shownSuits at the click, so the details window lists the suits of whichever tab is
    // open. The IDs go as texts, the form WishDetailsPanel expects.
    for (int id : shownSuits) suits.push_back(std::string(std::to_string(id)));
    PanelController::Instance().OpenByName("WishDetailsPanel", suits);
  });
  OnClickEventForButton(leftButton.get(), [this] { Browse(-1); });
  OnClickEventForButton(rightButton.get(), [this] { Browse(1); });
  // The free and the video button share one handler, which picks the kind of draw from the ticket
  // count and not from the button pressed.
  OnClickEventForButton(freeWishButton.get(), [this] { FreeOrAdDraw(); });
  OnClickEventForButton(adsWishButton.get(), [this] { FreeOrAdDraw(); });
  OnClickEventForButton(goldWishButton.get(), [this] { GoldDraw(); });

  // 2. Labels.
  SetText(&Get<engine::Text>("BG/title/Text"), Lang(10174));
  for (const char* tab : {"BG/ThisWeekC/Text", "BG/ThisWeekO/Text"}) SetText(&Get<engine::Text>(tab), Lang(10175));
  for (const char* tab : {"BG/NextWeekO/Text", "BG/NextWeekC/Text"}) SetText(&Get<engine::Text>(tab), Lang(10176));
  SetText(freeWishText.get(), Lang(10179));
  SetText(&Get<engine::Text>("BG/ButtonGroup/GoldWish/Text"), Lang(10180));
  SetText(usedUpText.get(), Lang(10196));
  SetText(&Get<engine::Text>("BG/ButtonGroup/GoldWish/Price/Text"),
          "x" + CommonData::Instance().GlobalText("wishcostcoin"));
  // Fills the counter once by hand; after that the GoldChange listener keeps it up to date.
  OnGoldChange(Data().WishGold());

  // 3. What cannot be drawn.
  const CommonData& common = CommonData::Instance();
  // Free and video draws take from the common list alone, while gold can draw from either.
  // RefreshButtons never enables a button again, so what is disabled here stays disabled through
  // the daily refresh.
  SetButtonEnabled(freeWishButton.get(), !common.CurrentWishItemList.empty());
  SetButtonEnabled(adsWishButton.get(), !common.CurrentWishItemList.empty());
  SetButtonEnabled(goldWishButton.get(),
                   !common.CurrentWishItemList.empty() || !common.CurrentRareWishItemList.empty());

  // 4. The first suit of the running pool.
  ShowPool(true);

  // 5.
  DailyRefresh();
  AnalyticsController::Instance().EventTrack("OpenWish");
  ad_flow::HideBanner();
}

void WishPanel::Destroy(PanelBase* panel, const std::string& name) {
  CommonData& common = CommonData::Instance();
  // The lists serve an open panel; a video that pays later builds them anew in PayAdDraw.
  common.CurrentWishItemList.clear();
  common.CurrentRareWishItemList.clear();
  // Put back only if the active collector is gone or is this panel's own. One that has been
  // installed by something else in the meantime is left alone.
  if (!UICurrencyCollect::_instance || UICurrencyCollect::_instance == ownCollect_.get())
    UICurrencyCollect::_instance = previousCollect_;
  Panel::Destroy(panel, name);
}

void WishPanel::OnGoldChange(int n) { SetText(goldText.get(), std::to_string(n)); }

// ---- counts and buttons -------------------------------------------------------------------

void WishPanel::DailyRefresh() {
  // The check and SetNewDay use the same key, and the day is marked last, after the new counts are
  // stored.
  if (Helper::IsNewDay(ConstClass::WishNum)) {
    // 0 means that a free draw was made since the last top-up. With 0 or 1 tickets left the count
    // becomes 2, with 5 it stays 5, and in both cases the marker returns to 1. If no free draw was
    // made, tickets and marker stay as they are.
    if (Data().WishFreeDayNum() == 0) {
      // A top-up to 2, not a gift: tickets won on the board stay.
      if (Data().WishFreeNum() <= 1) Data().SetWishFreeNum(kTicketTopUp);
      Data().SetWishFreeDayNum(1);
    }
    // Set, not added: unused video draws do not carry over to the next day.
    Data().SetWishAdsNum(kAdDrawsPerDay);
    Helper::SetNewDay(ConstClass::WishNum);
  }
  RefreshButtons(false);
}

void WishPanel::RefreshButtons(bool trackUsedUp) {
  const int tickets = Data().WishFreeNum();
  const int videos = Data().WishAdsNum();
  engine::Button* free = freeWishButton.get();
  engine::Button* ads = adsWishButton.get();
  // The two buttons take turns in one place: while a ticket is left only the free one shows, and
  // the video count waits behind it.
  if (tickets > 0) {
    if (free) free->gameObject()->SetActive(true);
    if (ads) ads->gameObject()->SetActive(false);
    // The number appears only from two tickets on; a single one shows the plain label.
    SetText(freeWishText.get(), tickets == 1 ? Lang(10179) : Lang(10179) + " x" + std::to_string(tickets));
    return;
  }
  if (free) free->gameObject()->SetActive(false);
  if (ads) ads->gameObject()->SetActive(true);
  SetText(adsWishText.get(), videos > 0 ? Lang(10231) + " x" + std::to_string(videos) : Lang(10196));
  // The cover lies on the video button and shows only when the day's videos are used up.
  if (GameObject* cover = CloseButton.get()) cover->SetActive(videos <= 0);
  if (videos <= 0) {
    SetButtonEnabled(ads, false);
    if (trackUsedUp) AnalyticsController::Instance().EventTrack("WishUseUp");
  }
}

// ---- draws ----------------------------------------------------------------------------------

void WishPanel::DrawItem(std::vector<WishItemTable>& list, bool rare) {
  // The upper end is exclusive, so the pick is a valid index as long as the list is not empty. The
  // callers check that first.
  const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  const WishItemTable item = list[pick];
  // Owned before its window shows: a run that ends now keeps it.
  Data().SetWishItem(item.ID);
  // SuitCheck and the list building read this dictionary, so it has to change along with the saved
  // data for the suit check after the draw to count this item.
  CommonData::Instance().UnLockWishDict[item.ID] = true;
  // The arguments are slot, item ID, 0 and layout; WishRewardPanel reads them by position.
  PanelController::Instance().OpenByName("WishRewardPanel", item.BigEquipTypeID, item.ID, 0,
                                         rare ? kRareLayout : kCommonLayout);
  AnalyticsAdapter::Instance().EventTrack("WishReward", rare ? "DressRateID" : "DressComonID", std::to_string(item.ID));
  // The list is the one in CommonData, passed by reference, so the item is gone for every later
  // draw.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
}

void WishPanel::DisableCommonDrawsWhenEmpty() {
  if (!CommonData::Instance().CurrentWishItemList.empty()) return;
  SetButtonEnabled(freeWishButton.get(), false);
  SetButtonEnabled(adsWishButton.get(), false);
}

void WishPanel::FreeOrAdDraw() {
  CommonData& common = CommonData::Instance();
  // Checked before tickets and videos, so that a refused draw costs neither.
  if (common.CurrentWishItemList.empty()) {
    // Only rare items are left: a free or video draw has nothing to give,
    // and no video is asked for.
    engine::Log::Info("wish pool: no common item left in this pool; the draw is refused");
    RefreshButtons(true);
    return;
  }
  if (Data().WishFreeNum() > 0) {
    // Only the first free draw after a top-up passes here. Clearing the marker is what allows the
    // next day's top-up.
    if (Data().WishFreeDayNum() > 0) {
      Data().SetWishFreeDayNum(0);
      AnalyticsController::Instance().EventTrack("WishFree");
    }
    DrawItem(common.CurrentWishItemList, false);
    Data().SetCollectItem(2, false);
    DisableCommonDrawsWhenEmpty();
    SuitCheck();
    // The ticket is taken after the item is saved, and before RefreshButtons below, which chooses
    // the button by the tickets left.
    Data().SetWishFreeNum(Data().WishFreeNum() - 1);
  } else if (Data().WishAdsNum() > 0) {
    // The callback may run after the panel is destroyed. A weak reference turns null then, where a
    // captured this would dangle.
    engine::Weak<WishPanel> self(this);
    ad_flow::PlayStimulateAds([self] { PayAdDraw(self); }, "WishAds");
  }
  RefreshButtons(true);
}

void WishPanel::PayAdDraw(engine::Weak<WishPanel> self) {
  // Asked again because starting a video reserves nothing: the count may have changed between the
  // request and the payment.
  if (Data().WishAdsNum() <= 0) {
    engine::Log::Warn("wish pool: a video paid with no video draw left today; nothing drawn");
    return;
  }
  WishPanel* panel = self.get();
  CommonData& common = CommonData::Instance();
  // The panel went while the video played: the running pool is worked out again.
  if (!panel) BuildWishLists(PoolOfDay(DaysSinceFirstOpen()));
  // The common list is checked again too, since a gold draw or the rebuild above may leave it
  // empty, and DrawItem needs at least one item.
  if (common.CurrentWishItemList.empty()) {
    engine::Log::Warn("wish pool: a video paid but no common item is left; nothing drawn");
    return;
  }
  // The count is spent only now that the video paid.
  Data().SetWishAdsNum(Data().WishAdsNum() - 1);
  if (panel && Data().WishAdsNum() == 0) SetButtonEnabled(panel->adsWishButton.get(), false);
  DrawItem(common.CurrentWishItemList, false);
  Data().SetCollectItem(2, false);
  // Static, like DrawItem, so a suit completed by this item is won even with no panel open.
  SuitCheck();
  if (panel) {
    panel->DisableCommonDrawsWhenEmpty();
    panel->RefreshButtons(true);
  } else {
    // The lists were built for this one draw; they are emptied again, as Destroy does for an open
    // panel.
    common.CurrentWishItemList.clear();
    common.CurrentRareWishItemList.clear();
  }
}

void WishPanel::GoldDraw() {
  CommonData& common = CommonData::Instance();
  const int cost = common.GlobalInt("wishcostcoin");
  // Having exactly the cost is enough: with a cost of 100, 100 gold draws and 99 gets the toast.
  if (Data().WishGold() < cost) {
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10195);
    return;
  }
  auto& commonItems = common.CurrentWishItemList;
  auto& rareItems = common.CurrentRareWishItemList;
  if (commonItems.empty() && rareItems.empty()) return;  // the button is disabled then
  const int r = engine::Random::Range(1, 101);
  // r runs from 1 to 100, so a chance of 5 makes r = 1 to 5 rare, 5 cases in 100. An empty rare
  // list turns those into common draws, and an empty common list makes every draw rare. With both
  // empty ruled out above, the chosen list has an item.
  const bool rare = (r <= common.GlobalInt("seniorwishcommon") && !rareItems.empty()) || commonItems.empty();
  DrawItem(rare ? rareItems : commonItems, rare);
  if (!rare) DisableCommonDrawsWhenEmpty();
  Data().SetCollectItem(2, false);
  // Looked at after the draw, which may have taken the last item of the pool.
  if (commonItems.empty() && rareItems.empty()) SetButtonEnabled(goldWishButton.get(), false);
  Data().SetWishGold(Data().WishGold() - cost);
  SuitCheck();
  AnalyticsController::Instance().EventTrack("WishGold");
}

void WishPanel::SuitCheck() {
  CommonData& common = CommonData::Instance();
  // Goes through all suits and not just those of the running pool, as one item can complete a suit
  // anywhere in the table.
  for (const auto& [id, suit] : common.WishSuitTable) {
    const auto& items = suit.group.suitId;
    // An empty suit must be skipped, since all_of is true for an empty range and would win it at
    // once. The saved flag keeps a suit from being counted or tracked twice.
    if (items.empty() || Prefs().GetInt(SuitKey(id), 0) == 1) continue;
    const bool all = std::all_of(items.begin(), items.end(), [&common](int item) { return common.UnLockWishDict.count(item) > 0; });
    if (!all) continue;
    Prefs().SetInt(SuitKey(id), 1);
    AnalyticsAdapter::Instance().EventTrack("UnlockSuit", "SuitID", std::to_string(id));
    AnalyticsController::Instance().EventTrack("WishSuitUnlock" + std::to_string(id));
    Data().SetSuitUnlockNum(Data().SuitUnlockNum() + 1);
  }
}

// ---- tabs and browsing ----------------------------------------------------------------------

void WishPanel::ShowPool(bool current) {
  showingCurrent_ = current;
  if (GameObject* on = thisWeekOn.get()) on->SetActive(current);
  // Each tab has a lit object and a button: the pool on show has its lit object active and the
  // other pool its button, so exactly one tab can be pressed.
  if (engine::Button* off = nextWeekOff.get()) off->gameObject()->SetActive(current);
  if (engine::Button* off = thisWeekOff.get()) off->gameObject()->SetActive(!current);
  if (GameObject* on = nextWeekOn.get()) on->SetActive(!current);
  // Reset before the list changes hands, because an index from a longer pool could lie past the
  // end of the other one.
  shownIndex = 0;
  shownSuits = current ? currentPoolSuits : nextPoolSuits;
  // The draw buttons disappear with the next pool, so it can be looked at without a draw.
  if (GameObject* group = buttonGroup.get()) group->SetActive(current);
  ShowSuit();
  SetArrows();
}

void WishPanel::Browse(int step) {
  const int next = shownIndex + step;
  // With 3 suits the index stays within 0 to 2; a step past either end changes nothing.
  if (next < 0 || next >= static_cast<int>(shownSuits.size())) return;
  shownIndex = next;
  ShowSuit();
  SetArrows();
}

void WishPanel::SetArrows() {
  // An arrow leads somewhere or is disabled: at either end, and both for a single suit.
  const int n = static_cast<int>(shownSuits.size());
  SetButtonEnabled(leftButton.get(), shownIndex > 0);
  // With an empty list n - 1 is -1, so the right arrow is disabled there as well.
  SetButtonEnabled(rightButton.get(), shownIndex < n - 1);
}

void WishPanel::ShowSuit() {
  if (shownIndex < 0 || shownIndex >= static_cast<int>(shownSuits.size())) return;
  const int id = shownSuits[static_cast<size_t>(shownIndex)];
  // Both pictures are named by the suit's ID and set before the table is searched, so an ID
  // without a row still changes them and only lacks a name.
  if (auto* bg = BG ? BG->gameObject()->GetComponent<engine::Image>() : nullptr)
    bg->SetSprite(assets::Sprite(weekBg, std::to_string(id)));
  if (auto* show = root()->FindComponent<engine::Image>("BG/SuitShow"))
    show->SetSprite(assets::Sprite(assets::kSuitBundle, std::to_string(id)));
  const auto& suits = CommonData::Instance().WishSuitTable;
  auto suit = suits.find(id);
  if (suit == suits.end()) {
    engine::Log::Error("wish pool: pool suit {} is not a wish suit; it shows no name", id);
    SetText(suitNameText.get(), "");
    return;
  }
  SetText(suitNameText.get(), Lang(suit->second.name));
}

}  // namespace game
