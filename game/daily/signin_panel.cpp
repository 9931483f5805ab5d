/*
 * Runs the seven-day sign-in from two stored values: the number of days claimed and the date of
 * the last claim. IsClaimable judges both, and the cards, button and description are drawn from
 * them. Claim stores the day's gifts, advances both values, queues the pictures on
 * CommonData::CacheReward and hands over to the congratulation window.
 */
#include "game/daily/signin_panel.h"

#include <string>
#include <tuple>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/core/date_time.h"
#include "game/core/event_center.h"
#include "game/core/shared/assets.h"
#include "game/daily/ads_congratula_panel.h"
#include "game/daily/daily_ui.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"
#include "game/state/prefs_data.h"

namespace game {


namespace {

// Tuples compare year, then month, then day, and the time is dropped: 23:50 on the 3rd is earlier
// than 00:10 on the 4th, but equal to 08:00 on the 3rd.
auto DateOf(const engine::CivilTime& t) { return std::tuple(t.year, t.month, t.day); }

// The global row of a sign-in day: "1day" ... "7day".
std::string DayRow(int day) { return std::to_string(day) + "day"; }

}  // namespace

int SigninPanel::ClaimedDays() { return PrefsData::Instance().GetInt(ConstClass::SigninDay, 0); }

bool SigninPanel::IsClaimable() {
  if (!Helper::IsNewDay(ConstClass::Signin)) return false;
  // Once the seventh day is claimed, the count of 7 exceeds 6 and nothing more can be claimed.
  if (ClaimedDays() > kDays - 1) return false;
  const auto last = ParseDateTime(PrefsData::Instance().GetString(ConstClass::Signin, ""));
  // A stored date that does not parse lets the claim through. The strict comparison refuses a
  // clock set back: last claimed on the 5th, the 4th is not later.
  return !last || DateOf(*last) < DateOf(engine::WallClock::Now());
}

void SigninPanel::Inited() {
  BG = &FindChecked("BG").rect();
  popBody = BG;
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  signinButton = &Get<engine::Button>("BG/Signin");
  signinText = &Get<engine::Text>("BG/Signin/Text");
  OnClickEventForButton(signinButton.get(), [this] { Claim(); });
  daily_ui::SetText(root(), "BG/Title/Text", Lang(10149));
  daily_ui::SetText(root(), "BG/hlhs/Text", Lang(10150));
  RefreshDes();
  RefreshButton();
  engine::GameObject& list = FindChecked("BG/SigninList");
  // Fills dayCells, which ShowRewards and ShowCells index by day, so both are called after this
  // loop.
  for (int i = 0; i < list.childCount() && i < kDays; ++i) {
    engine::GameObject* cell = list.GetChild(i);
    dayCells.emplace_back(&cell->rect());
    // The day names are consecutive texts, from 10125 for the first card to 10131 for the seventh.
    daily_ui::SetText(cell, "day/Text", Lang(10125 + i));
  }
  if (static_cast<int>(dayCells.size()) != kDays) {
    engine::Log::Error("sign-in window: BG/SigninList has {} cards, not {}", dayCells.size(), kDays);
  }
  ShowRewards();
  ShowCells();
}

void SigninPanel::ShowCells() {
  const int claimed = ClaimedDays();
  const bool claimable = IsClaimable();
  for (int i = 0; i < static_cast<int>(dayCells.size()); ++i) {
    engine::RectTransform* cell = dayCells[static_cast<size_t>(i)].get();
    if (!cell) continue;
    engine::GameObject* obj = cell->gameObject();
    daily_ui::Show(obj->Find("ok"), i < claimed);
    // With 2 days claimed and the third open, the mark is on index 2. Once that is claimed the
    // count is 3, and index 3 - 1 keeps the mark on the same card. With nothing claimed or
    // claimable, -1 matches no card.
    const bool today = claimable ? i == claimed : i == claimed - 1;
    daily_ui::Show(obj->Find("today"), today);
    if (!today || !claimable) continue;
    // The day to claim: its card claims too, and its glow turns for ever.
    if (auto* button = obj->FindComponent<engine::Button>("Image")) OnClickEventForButton(button, [this] { Claim(); });
    if (engine::GameObject* glow = obj->Find("today/Image")) {
      glow->rect().SetLocalEulerAngles({0, 0, 0});
      // Kept in todayTurn because the loop has no end of its own; Claim stops it.
      todayTurn = engine::TweenRotation(glow->rect(), {0, 0, 180}, 2.0f)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Restart);
    }
  }
}

// Each card shows what its day pays: the first item of the day, and on the
// seventh the whole sign-in suit.
void SigninPanel::ShowRewards() {
  CommonData& data = CommonData::Instance();
  for (int i = 0; i < static_cast<int>(dayCells.size()); ++i) {
    engine::RectTransform* cell = dayCells[static_cast<size_t>(i)].get();
    auto* icon = cell ? cell->gameObject()->FindComponent<engine::Image>("icon") : nullptr;
    if (!icon) continue;
    const int day = i + 1;
    // Stays null when a lookup fails on the way: the day's row, its first item or that item's
    // picture path. The icon is then switched off below.
    engine::SpritePtr sprite;
    // Without a configured suit the seventh card falls back to the first item of its day.
    if (day == kDays && data.GlobalTable.contains("signsuit")) {
      sprite = assets::Sprite(assets::kSuitBundle, data.GlobalText("signsuit"));
    } else if (data.GlobalTable.contains(DayRow(day))) {
      const std::vector<int> ids = data.GlobalInts(DayRow(day));
      auto row = ids.empty() ? data.SigninTypeTable.end() : data.SigninTypeTable.find(ids.front());
      if (row != data.SigninTypeTable.end()) {
        if (auto path = data.DressPath.find(row->second.BigEquipTypeID); path != data.DressPath.end()) {
          sprite = assets::Sprite(path->second.picName, std::to_string(row->second.ID));
        }
      }
    }
    icon->SetSprite(sprite);
    icon->SetEnabled(sprite != nullptr);
  }
}

void SigninPanel::RefreshButton() {
  const bool claimable = IsClaimable();
  daily_ui::SetButtonEnabled(signinButton.get(), claimable);
  if (auto* t = signinText.get()) t->SetText(Lang(claimable ? 10124 : 10199));
}

void SigninPanel::RefreshDes() {
  daily_ui::SetText(root(), "BG/Des", LanguageManager::Instance().Text(10134, ClaimedDays(), kDays));
}

void SigninPanel::Claim() {
  // Both the button and today's card lead here, so the second of two quick taps has to be turned
  // away.
  if (isClosing() || !IsClaimable()) return;
  CommonData& data = CommonData::Instance();
  GameData& game = GameData::Instance();
  PrefsData& prefs = PrefsData::Instance();
  const int day = ClaimedDays() + 1;
  // Read before anything is written: a day row that cannot be read leaves
  // the day unclaimed rather than counted without its gifts.
  const std::vector<int> ids = data.GlobalInts(DayRow(day));

  // The gifts are stored before the day is counted: a run cut short between
  // the two claims the day again rather than losing its gifts.
  for (int id : ids) {
    // Granted before the table lookup, so an item without a row is still owned and only misses its
    // showing.
    game.SetSigninItem(id);
    auto row = data.SigninTypeTable.find(id);
    if (row == data.SigninTypeTable.end()) {
      engine::Log::Error("sign-in day {}: item {} has no row in Table/signin; granted without its picture", day, id);
      continue;
    }
    data.CacheReward.push(CacheRewardClass{row->second.BigEquipTypeID, row->second.ID});
  }
  prefs.SetInt(ConstClass::SigninDay, day);
  // From here on IsClaimable answers no for today, which RefreshButton below relies on to grey the
  // button.
  Helper::SetNewDay(ConstClass::Signin);
  if (day == kDays) {
    AnalyticsAdapter::Instance().EventTrack("UnlockSuit", "SuitID", data.GlobalText("signsuit"));
    game.SetSuitUnlockNum(game.SuitUnlockNum() + 1);
  }

  // An open dress studio shows the new items at once.
  daily_ui::ShowInOpenStudio(game.GetSigninItem());

  // The window may hold fewer cards than there are days, so the index is checked before use.
  if (engine::RectTransform* cell = day - 1 < static_cast<int>(dayCells.size()) ? dayCells[static_cast<size_t>(day - 1)].get() : nullptr) {
    daily_ui::Show(cell->gameObject()->Find("ok"), true);
  }
  todayTurn.Kill();
  RefreshDes();
  AnalyticsAdapter::Instance().EventTrack("Signin", "Day", std::to_string(day));
  AnalyticsController::Instance().EventTrack("Signin" + std::to_string(day));
  EventCenter::Broadcast(EventType::Signin);
  // Counter 0 is the letter collection's sign-in task, the one whose go button leads to this
  // window.
  game.SetCollectItem(0, false);
  RefreshButton();

  Close();
  // The items travel through the queue filled above, so the zeros are only placeholders.
  PanelController::Instance().Open<AdsCongratulaPanel>(0, 0, 0);
}

}  // namespace game
