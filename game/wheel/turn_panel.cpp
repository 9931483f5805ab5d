/*
 * Runs the prize wheel window from opening to payout. OnInit loads the draw rows and sums their
 * weights, then Inited binds the scene objects, fills the counters and credits the time spent
 * away. PressPointer fixes the winning row in index before the plate moves; OnTurnEnd, called when
 * the plate stands still, pays that row, spends the ticket and steps the countdown to the
 * guaranteed prize. The flags spinning_ and closing_ keep a spin and a slide-out from overlapping.
 */
#include "game/wheel/turn_panel.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/core/calls.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/table_manager.h"
#include "game/core/date_time.h"
#include "game/core/event_center.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"
#include "game/currency/currency_collect.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/dice/dice_data.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"
#include "game/wheel/plate.h"
#include "game/wheel/turn_reward_panel.h"

namespace game {

namespace {

GameData& Data() { return GameData::Instance(); }

// The ticket timer as seconds of the day. It runs from 16:30:00 down to
// 16:00:00; one ticket comes each time it passes below 16:00:00.
constexpr int kTimerTop = 16 * 3600 + 30 * 60;
constexpr int kTimerBottom = 16 * 3600;
// Must equal kTimerTop - kTimerBottom (59400 - 57600 = 1800), because OfflineRefill counts whole
// tickets with it while SubTime counts them by the timer's span. kTimerStart holds the same top as
// text.
constexpr int kSecondsPerTicket = 1800;
constexpr int kTicketCap = 6;  // the timer and the time away fill up to this
constexpr int kAdTickets = 3;
constexpr engine::Color kPointerDimmed(0.88f, 0.88f, 0.88f, 1.0f);

// The stored timer, never above its top (a clock set back must not wind it
// past the start of a half hour). A text that is no date-time counts as the top.
int TimerSeconds(const std::string& text) {
  const std::optional<engine::CivilTime> t = ParseDateTime(text);
  if (!t) {
    engine::Log::Error("TurnPanel: TurnTimer holds \"{}\", which is not a date-time; restarting it", text);
    return kTimerTop;
  }
  return std::min(kTimerTop, t->hour * 3600 + t->minute * 60 + t->second);
}

std::string TimerText(int seconds) {
  seconds = std::clamp(seconds, 0, 24 * 3600 - 1);
  return FormatDateTime(engine::CivilTime{2021, 1, 11, seconds / 3600, seconds / 60 % 60, seconds % 60, 0});
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// ---- TurnItem ------------------------------------------------------------------------------

TurnItem::TurnItem(engine::RectTransform* transform, const TurnTable& row) : turnRecord(row), itemTransform(transform) {}

void TurnItem::Init() {
  engine::RectTransform* rt = itemTransform.get();
  if (!rt) return;
  engine::GameObject& item = *rt->gameObject();
  if (engine::GameObject* img = item.Find("showImage")) {
    showImage = img->GetComponent<engine::Image>();
    if (engine::Image* i = showImage.get()) i->SetSprite(assets::Common(turnRecord.pic));
  }
  // The badge is only switched on here; for other types it stays as the template has it.
  if (turnRecord.type == static_cast<int>(TurnType::Rare)) {
    if (engine::GameObject* badge = item.Find("Image")) badge->SetActive(true);
  }
  if (engine::Text* label = item.FindComponent<engine::Text>("Text")) {
    label->SetText(turnRecord.type == static_cast<int>(TurnType::Gold) ? "X" + std::to_string(turnRecord.param)
                                                                       : Lang(turnRecord.desc));
  }
}

// ---- TurnPanel: building --------------------------------------------------------------------

void TurnPanel::OnInit() {
  Plate::Register();
  RegisterCurrencyComponents();
  previousCollect_ = UICurrencyCollect::_instance;
  turnTable.clear();
  TableManager::Instance().LoadTable("Table/draw", turnTable);
  Listen(EventType::GoldChange, &TurnPanel::OnGoldChange);
  Listen(EventType::TurnFreeNum, &TurnPanel::OnTurnFreeChange);
  Listen(EventType::RateNum, &TurnPanel::OnRateNumChange);
  Listen(EventType::TurnTimer, &TurnPanel::OnTurnTimerChange);
  totalWeight = 0;
  // Walks ids 0 to size - 1 exactly as PickIndex does, and the two must match: a weight summed
  // only here would leave draws that fall through to row 0.
  for (int k = 0; k < static_cast<int>(turnTable.size()); ++k) {
    auto row = turnTable.find(k);
    if (row != turnTable.end()) totalWeight += row->second.weight;
  }
}

void TurnPanel::Inited() {
  // 1. The body, its buttons and counters.
  BG = &FindChecked("BG").rect();
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  pointerButton = &Get<engine::Button>("BG/pointer");
  adsButton = &Get<engine::Button>("BG/AdsButton");
  adsText = &Get<engine::Text>("BG/AdsButton/Text");
  goldText = &Get<engine::Text>("BG/Gold/Text");
  freeNumText = &Get<engine::Text>("BG/BigReward/Text");
  timerText = &Get<engine::Text>("BG/BigReward/Timer");
  rateText = &Get<engine::Text>("BG/Rate/Text");
  brightImage = &Get<engine::Image>("BG/bg/bright");
  OnClickEventForButton(pointerButton.get(), [this] { PressPointer(); });
  OnClickEventForButton(adsButton.get(), [] {
    // Paid to the player's state, so a wheel closed meanwhile loses nothing.
    ad_flow::PlayStimulateAds([] { Data().SetTurnFreeNum(Data().TurnFreeNum() + kAdTickets); }, "TurnAds");
  });
  if (engine::GameObject* bg = BG->gameObject()) ownCollect_ = bg->GetComponent<UICurrencyCollect>();

  // 2. The sectors.
  turnItems.clear();
  for (const auto& [id, row] : turnTable) {
    engine::GameObject& sector = FindChecked("BG/Plate/" + std::to_string(id));
    auto item = std::make_unique<TurnItem>(&sector.rect(), row);
    item->Init();
    turnItems[id] = std::move(item);
  }

  // 3. Texts and counters.
  Get<engine::Text>("BG/title/Text").SetText(Lang(10197));
  adsText->SetText(Lang(10227));
  // The first values are pushed by hand; later ones come through the listeners.
  OnGoldChange(Data().WishGold());
  OnTurnFreeChange(Data().TurnFreeNum());
  OnRateNumChange(Data().TurnSum());

  // 4. The ticket tick, no banner.
  engine::InvokeRepeating(*this, "SubTime", [this] { SubTime(); }, 0.0f, 1.0f);
  ad_flow::HideBanner();
  ad_flow::EventTrack("OpenTurn");

  // 5. The time spent away.
  OfflineRefill(TIO_TimeManager::Instance().GetOfflineTimeToInt(TimeType::Second));
  OnTurnTimerChange(Data().TurnTimer());
}

// Splits the time away into whole half hours, paid as tickets, and a rest taken off the timer.
// After 4000 seconds, 2 tickets are due and the rest of 400 winds 16:20:00 to 16:13:20. From
// 16:05:00 it gives 15:58:20, already below the bottom.
void TurnPanel::OfflineRefill(int seconds) {
  // C++'s remainder keeps the sign of the seconds: a clock set back winds
  // the timer up (capped at its top) and lowers the tickets (never below 0).
  Data().SetTurnTimer(TimerText(std::min(kTimerTop, TimerSeconds(Data().TurnTimer()) - seconds % kSecondsPerTicket)));
  const int tickets = Data().TurnFreeNum();
  // Counts above the cap are left alone, because the clamp would cut 8 tickets, reached through
  // ads, down to 6. From 5 tickets, three half hours away give 6.
  if (tickets < kTicketCap)
    Data().SetTurnFreeNum(std::clamp(tickets + seconds / kSecondsPerTicket, 0, kTicketCap));
}

// ---- counters ---------------------------------------------------------------------------------

void TurnPanel::OnGoldChange(int n) {
  if (auto* t = goldText.get()) t->SetText(std::to_string(n));
}

void TurnPanel::OnTurnFreeChange(int n) {
  if (auto* t = freeNumText.get()) t->SetText("X" + std::to_string(n));
  // The timer line says "full" or counts down from the same moment on.
  if (timerText) OnTurnTimerChange(Data().TurnTimer());
}

void TurnPanel::OnRateNumChange(int /*n*/) {
  engine::Text* t = rateText.get();
  if (!t) return;
  if (Data().IsFirstTurnGame()) {
    t->SetText(Lang(10230));
    return;
  }
  // A countdown of 0 reads as 1, meaning that the very next spin is the guaranteed one.
  t->SetText(LanguageManager::Instance().Text(10220, std::max(0, Data().TurnRateSum() + 1)));
}

void TurnPanel::OnTurnTimerChange(std::string text) {
  engine::Text* t = timerText.get();
  if (!t) return;
  if (Data().TurnFreeNum() >= kTicketCap) {
    t->SetText(Lang(10222));
    return;
  }
  // Minutes and seconds to the next ticket; a timer wound below its bottom
  // by the time away pays on the next tick and reads 00:00 until then.
  const int left = std::clamp(TimerSeconds(text) - kTimerBottom, 0, kSecondsPerTicket);
  t->SetText(LanguageManager::Instance().Text(10221, TwoDigits(left / 60) + ":" + TwoDigits(left % 60)));
}

// Moves the timer by one second and pays a ticket when it passes the bottom. It keeps running at
// the cap too, so a ticket spent then does not start a fresh half hour.
void TurnPanel::SubTime() {
  const int next = TimerSeconds(Data().TurnTimer()) - 1;
  // 16:00:00 itself is still stored; the ticket comes on the tick after it.
  if (next < kTimerBottom) {
    // Wound back before the ticket is added, because the ticket handler redraws the timer line
    // from the stored value.
    Data().SetTurnTimer(kTimerStart);
    if (Data().TurnFreeNum() < kTicketCap) Data().SetTurnFreeNum(Data().TurnFreeNum() + 1);
  } else {
    Data().SetTurnTimer(TimerText(next));
  }
}

void TurnPanel::SetPointerActive(bool on) {
  engine::Button* b = pointerButton.get();
  if (!b) return;
  b->interactable = on;
  // Dimmed while it cannot be pressed.
  if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = on ? engine::Color::white() : kPointerDimmed;
}

// The toggling may stop on either state, which is why OnTurnEnd sets the image on explicitly.
void TurnPanel::RepeteShow() {
  if (auto* img = brightImage.get()) img->SetEnabled(!img->enabled());
}

// ---- the spin -------------------------------------------------------------------------------

int TurnPanel::PickIndex(int a) const {
  int sum = 0;
  for (int k = 0; k < static_cast<int>(turnTable.size()); ++k) {
    auto row = turnTable.find(k);
    if (row == turnTable.end()) continue;
    // With weights 10, 0 and 30, a = 9 gives row 0 and a = 10 gives row 2: the sum is still 10 at
    // row 1 and the test is strict.
    sum += row->second.weight;
    if (a < sum) return k;
  }
  return 0;
}

void TurnPanel::PressPointer() {
  // A second tap lands here after its press effect, when the first one has
  // started the spin already.
  if (spinning_ || closing_) return;
  if (Data().TurnFreeNum() <= 0) {
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10228);
    return;
  }
  Plate* plate = Plate::_instance.get();
  if (!plate) {
    engine::Log::Error("TurnPanel: the template has no Plate; the wheel cannot turn");
    return;
  }
  const int a = engine::Random::Range(0, totalWeight);
  // A countdown at 0 (or below, from an old save) forces the rare sector.
  index = Data().TurnRateSum() <= 0 ? 7 : PickIndex(a);
  // Weak, because the plate keeps the callback and the panel may be gone when the wheel stops.
  engine::Weak<TurnPanel> self(this);
  // Rows count from 0 and the plate's sectors from 1, so row 7 becomes sector 8. A refused spin
  // returns before any flag or button has changed.
  if (!plate->ToTurn(index + 1, [self] {
        if (TurnPanel* p = self.get()) p->OnTurnEnd();
      }))
    return;
  // Set after the plate has accepted. OnTurnEnd cannot come first, because the plate's routine
  // waits for at least one frame while it speeds up.
  spinning_ = true;
  engine::InvokeRepeating(*this, "RepeteShow", [this] { RepeteShow(); }, 0.1f, 0.1f);
  SetPointerActive(false);
  ad_flow::EventTrack("TurnFree");
}

// Settles the spin in order: prize, ticket, countdown, then the controls. A missing row or an
// unknown type skips only the prize; with spinning_ left true the window would refuse to spin or
// close.
void TurnPanel::OnTurnEnd() {
  Data().SetCollectItem(1, false);
  auto row = turnTable.find(index);
  if (row == turnTable.end()) {
    engine::Log::Error("TurnPanel: no draw row {}; the spin pays nothing", index);
  } else {
    const TurnTable& r = row->second;
    switch (static_cast<TurnType>(r.type)) {
      case TurnType::Gold: {
        Data().SetWishGold(Data().WishGold() + r.param);
        TurnRewardType reward;
        reward.num = r.param;
        reward.sprite = assets::Common(r.pic);
        PanelController::Instance().Open<TurnRewardPanel>(reward);
        break;
      }
      case TurnType::Common: {
        // A fixed 50; the row's param is not used for this type. The amount shown in the window is
        // a second literal and has to change with it.
        Data().SetWishGold(Data().WishGold() + 50);
        TurnRewardType reward;
        reward.num = 50;
        reward.des = Lang(10225);
        reward.sprite = assets::Common("金币1");
        PanelController::Instance().Open<TurnRewardPanel>(reward);
        break;
      }
      case TurnType::Wish: {
        Data().SetWishFreeNum(Data().WishFreeNum() + r.param);
        TurnRewardType reward;
        reward.isWishNum = true;
        reward.sprite = assets::Common(r.pic);
        reward.des = Lang(10226);
        PanelController::Instance().Open<TurnRewardPanel>(reward);
        break;
      }
      case TurnType::Rare:
        GiveRarePrize();
        break;
      default:
        engine::Log::Error("TurnPanel: draw row {} has the unknown type {}; it pays nothing", index, r.type);
        break;
    }
  }

  Data().SetTurnFreeNum(std::max(0, Data().TurnFreeNum() - 1));

  CommonData& common = CommonData::Instance();
  // Looks at the countdown and not at the row, so a rare prize won by an ordinary draw does not
  // restart it. Tested after the decrement below, a countdown of 1 would restart without its
  // guaranteed spin.
  if (Data().TurnRateSum() <= 0) {
    const int basis = common.GlobalInt("wheelsuitbasis");
    const int max = common.GlobalInt("wheelsuitmax");
    if (Data().IsFirstTurnGame()) {
      // The decrement below applies to this too: a base of 10 leaves 9, so nine ordinary spins
      // follow and the tenth is guaranteed.
      Data().SetTurnRateSum(basis);
      Data().SetIsFirstTurnGame(false);
    } else {
      // The growing part is used first and raised afterwards. With base 10, step 5, maximum 20 and
      // a part of 0, this restart is 10 and later ones are 15, 20, 25 and 30, where it stays.
      Data().SetTurnRateSum(basis + Data().MaxTurnRateSum());
      Data().SetMaxTurnRateSum(std::min(max, Data().MaxTurnRateSum() + common.GlobalInt("wheelsuitadd")));
    }
    Data().SetTurnSum(max + 1);
  }
  Data().SetTurnSum(Data().TurnSum() - 1);
  Data().SetTurnRateSum(Data().TurnRateSum() - 1);
  // Called by hand because the text depends on TurnRateSum, which has only now reached its new
  // value.
  OnRateNumChange(Data().TurnSum());

  spinning_ = false;
  SetPointerActive(true);
  engine::CancelInvoke(*this, "RepeteShow");
  if (auto* img = brightImage.get()) img->SetEnabled(true);  // the lights stand lit at rest
}

void TurnPanel::GiveRarePrize() {
  const std::vector<int> owned = Data().GetADSDressSuit();
  std::vector<int> pool;
  // Suits already owned are left out, so the draw below cannot give one twice.
  for (int id : CommonData::Instance().GlobalInts("turntablereward"))
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) pool.push_back(id);
  // This also guards the draw below, which needs at least one entry.
  if (pool.empty()) {
    Data().SetWishGold(Data().WishGold() + 300);
    TurnRewardType reward;
    reward.num = 300;
    reward.des = Lang(10224);
    reward.sprite = assets::Common("金币3");
    PanelController::Instance().Open<TurnRewardPanel>(reward);
    return;
  }
  const int suit = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  Data().SetADSDressSuit(suit);
  RewardInfo info;
  info.showImage = assets::Sprite(DiceData::BookAssetsBundle, std::to_string(suit));
  info.isShowAds = false;
  PanelController::Instance().OpenByName("BookRewardSuitPanel", info);
}

// ---- opening and closing --------------------------------------------------------------------

float TurnPanel::SlideWidth() const {
  // The width of the canvas the wheel lies on, so it starts and ends wholly off screen.
  if (engine::RectTransform* rt = panelTransform.get())
    if (engine::GameObject* parent = rt->gameObject()->parent()) return parent->rect().rect().width;
  return 1080.0f;
}

// Also serves a panel that is already open or still sliding out: the first is just brought to the
// front, the second starts again from the left edge.
void TurnPanel::OpenAnimation() {
  OnShowing();
  if (auto* rt = panelTransform.get()) rt->SetAsLastSibling();
  // Asked to open while open (a second tap on the way here): it stays where it is.
  if (shown_ && !closing_) {
    OnShowed();
    return;
  }
  shown_ = true;
  closing_ = false;
  engine::RectTransform* body = BG.get();
  if (body) {
    // A slide-out still running has to go, because its completion destroys the panel.
    engine::KillTweens(*body);
    engine::Vector3 p = body->localPosition();
    p.x = -SlideWidth();
    body->SetLocalPosition(p);
  }
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, true);
  if (body) engine::TweenLocalPositionX(*body, 0.0f, 0.2f);
  OnShowed();
}

void TurnPanel::CloseAnimation() {
  if (spinning_) {
    engine::Log::Info("TurnPanel: the wheel is turning; it closes once the spin has paid");
    return;
  }
  if (closing_) return;
  closing_ = true;
  OnClosing();
  if (auto* g = canvasGroup.get()) g->interactable = false;  // no spin starts on the way out
  engine::Weak<TurnPanel> self(this);
  auto finish = [self] {
    TurnPanel* p = self.get();
    if (!p) return;
    p->OnClosed();
    if (auto* g = p->canvasGroup.get()) Helper::SetActive(g, false);
    // Last, because p may not outlive this call.
    p->DestroyThisPanelObj();
  };
  engine::RectTransform* body = BG.get();
  if (!body) {
    finish();
    return;
  }
  engine::KillTweens(*body);
  engine::TweenLocalPositionX(*body, -SlideWidth(), 0.2f).OnComplete(finish);
}

void TurnPanel::Destroy(PanelBase* panel, const std::string& name) {
  CommonData::Instance().CurrentWishItemList.clear();
  CommonData::Instance().CurrentRareWishItemList.clear();
  Data().SetLastTime(engine::WallClock::Now());
  // Hands the coin target back only if it is gone or still this wheel's own; a collector that took
  // over later is kept.
  if (!UICurrencyCollect::_instance || UICurrencyCollect::_instance == ownCollect_.get())
    UICurrencyCollect::_instance = previousCollect_;
  turnItems.clear();
  Panel::Destroy(panel, name);
}

}  // namespace game
