// The prize wheel: eight sectors from "Table/draw", a pointer that spins the
// plate for one ticket, and counters for gold, tickets, the ticket timer and
// the spins left to the guaranteed suit.
//
// Tickets ("TurnAdsNum") refill by one every 30 minutes while there are 5
// or fewer: the timer "TurnTimer" counts from 16:30:00 down to 16:00:00 (only
// its minutes and seconds mean anything) one second per tick while the wheel
// is open, and is wound on by the time spent away when it opens. A rewarded
// ad ("TurnAds") gives 3 tickets beyond the cap.
//
// The prize is drawn by weight, except that a spin starting with
// "TurnRateSum" at 0 lands on sector 7 (the rare prize, a suit from the
// "turntablereward" pool, 300 gold once every one is owned). After it the
// countdown restarts at "wheelsuitbasis" plus a growing part ("MaxTurnRateSum",
// + "wheelsuitadd" per guaranteed prize, at most "wheelsuitmax"); the very
// first spin of a player is guaranteed and restarts it at the base alone.
//
// A spin always runs to its end and pays: the close button and the back key
// do nothing while the wheel turns. A ticket is spent when the spin pays.
// No open arguments.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/components.h"
#include "game/config/records.h"
#include "game/config/table_dict.h"
#include "game/core/panel.h"

namespace game {

class Plate;
class UICurrencyCollect;

// One sector of the plate: its row and its scene object "BG/Plate/<ID>".
class TurnItem {
 public:
  TurnItem(engine::RectTransform* transform, const TurnTable& row);
  // Shows the prize picture, the rare badge (type Rare) and the label
  // ("X" + amount for gold, the row's text otherwise).
  void Init();

  TurnTable turnRecord;
  engine::Weak<engine::RectTransform> itemTransform;
  engine::Weak<engine::Image> showImage;
};

class TurnPanel final : public Panel<TurnPanel> {
 public:
  static constexpr PanelSetup kSetup{"TurnPanel", "TurnPanel", PanelOrder::CanvasWindows};

  // The ticket timer at its top, where each half hour starts.
  static constexpr const char* kTimerStart = "2021/1/11 16:30:00";

  void OnInit() override;
  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;
  void OpenAnimation() override;
  void CloseAnimation() override;

  void OnGoldChange(int n);
  void OnTurnFreeChange(int n);
  // Shows the first-spin promise, or the spins left up to and including the
  // next guaranteed prize (TurnRateSum + 1, never below 0). n, the stored
  // count TurnSum, is kept for the save but not shown: it runs apart from
  // the real countdown.
  void OnRateNumChange(int n);

  // The ticket timer tick (every second while the wheel is open).
  void SubTime();
  // Toggles the rim lights (every 0.1 s while the wheel turns).
  void RepeteShow();
  // What the pointer does: spend nothing yet, draw the sector, start the
  // spin. Without a ticket only the toast 10228 shows; during a spin or
  // while the window closes it does nothing.
  void PressPointer();
  // Row for a draw a in 0..totalWeight - 1: the first row whose running
  // weight total exceeds a, so each row has the chance weight / totalWeight
  // and a row of weight 0 never comes up; row 0 when none does (no weights).
  int PickIndex(int a) const;
  bool isSpinning() const { return spinning_; }

  TableDict<int, TurnTable> turnTable;
  std::map<int, std::unique_ptr<TurnItem>> turnItems;
  int totalWeight = 0;
  int index = 1;  // the sector the current spin lands on
  engine::Weak<engine::RectTransform> BG;
  engine::Weak<engine::Button> pointerButton;
  engine::Weak<engine::Button> adsButton;
  engine::Weak<engine::Text> adsText;
  engine::Weak<engine::Text> goldText;
  engine::Weak<engine::Text> freeNumText;
  engine::Weak<engine::Text> timerText;
  engine::Weak<engine::Text> rateText;
  engine::Weak<engine::Image> brightImage;

 private:
  void OnTurnTimerChange(std::string text);  // by value: the bus sends TurnTimer as std::string
  // Winds the ticket timer on by the seconds spent away and adds the whole
  // half hours to the tickets (5 or fewer), never above 6 nor below 0.
  void OfflineRefill(int seconds);
  void OnTurnEnd();
  void GiveRarePrize();
  void SetPointerActive(bool on);
  float SlideWidth() const;

  bool spinning_ = false;
  bool shown_ = false;    // opened (sliding in or in place)
  bool closing_ = false;  // sliding out
  // The coin burst of the reward windows flies to this wheel's gold counter
  // while it is open; the one before it serves again once the wheel goes.
  engine::Weak<UICurrencyCollect> ownCollect_;
  engine::Weak<UICurrencyCollect> previousCollect_;
};

}  // namespace game
