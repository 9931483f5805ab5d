// The player's lasting progress outside the dice board: gold, wheel and wish
// counters, lists of won items, letter-collection progress, daily payout
// caps, first-play flags, the music switch and when the player last left.
//
// Every property keeps a cached copy and writes through to PrefsData at once;
// several setters then broadcast the new value on EventCenter (after storing,
// so listeners read the new value). Inverted flags store 0 for true and 1 for
// false. The launcher's scene reload resets this object together with
// CommonData (GameData::ResetInstance()); the next read rebuilds it from the
// store.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "game/core/singleton.h"
#include "game/state/dice_award_type.h"

namespace game {

class GameData : public SingleTon<GameData> {
 public:
  // Gold, the game's one currency. Broadcasts GoldChange.
  int WishGold();
  void SetWishGold(int value);
  int WishFreeNum();  // wish tickets, default 2
  void SetWishFreeNum(int value);
  int WishAdsNum();  // broadcasts WishAdsNum
  void SetWishAdsNum(int value);
  int WishFreeDayNum();  // broadcasts WishFreeDayNum
  void SetWishFreeDayNum(int value);
  int TurnFreeNum();  // wheel tickets ("TurnAdsNum"), default 6; broadcasts TurnFreeNum
  void SetTurnFreeNum(int value);
  int TurnSum();  // default 20; broadcasts RateNum
  void SetTurnSum(int value);
  int TurnRateSum();
  void SetTurnRateSum(int value);
  // Default: the "wheelsuitadd" global (read, not stored).
  int MaxTurnRateSum();
  void SetMaxTurnRateSum(int value);
  // Wheel refill timer text; the default "2021/1/11 16:30:00" is stored on
  // the first read. Broadcasts TurnTimer.
  std::string TurnTimer();
  void SetTurnTimer(const std::string& value);

  bool IsFirstTurnGame();  // inverted flag "FirstTurnGame"
  void SetIsFirstTurnGame(bool value);
  bool IsFirstDiceGame();  // inverted flag "FirstGame"
  void SetIsFirstDiceGame(bool value);
  bool IsFirstGame();  // inverted flag "FirstPlayGame"
  void SetIsFirstGame(bool value);
  bool MusicSwitch();  // inverted flag; broadcasts Music
  void SetMusicSwitch(bool value);

  // Values above 299 are stored as 0. Broadcasts Task with the stored value.
  int TaskUnclaimedSum();
  void SetTaskUnclaimedSum(int value);
  // Sets TaskUnclaimedSum to the number of task boxes that can be opened
  // now (box e of 6 once e tasks are finished, "TaskNO" + n at 1 or more,
  // while "TaskUnlock" + e is not 1), so the marker shows exactly while one
  // can; returns it.
  int RecountTaskUnclaimed();
  int RoomPos();  // values above 299 are stored as 0
  void SetRoomPos(int value);
  int BodySaveSum();
  void SetBodySaveSum(int value);
  int SuitUnlockNum();
  void SetSuitUnlockNum(int value);
  bool IsGetTodayCollect();  // "IsTodayCollect", 1 true / 0 false
  void SetIsGetTodayCollect(bool value);

  // When the player last left; the current time is stored on the first read.
  engine::CivilTime LastTime();
  void SetLastTime(const engine::CivilTime& value);

  // Won-item lists: each setter appends one ID, each getter reads a new list.
  void SetADSDressSuit(int id);
  std::vector<int> GetADSDressSuit();
  void SetDressItem(int id);
  std::vector<int> GetDressItem();
  void SetRoomItem(int id);
  std::vector<int> GetRoomItem();
  void SetWishItem(int id);
  std::vector<int> GetWishItem();
  void SetSigninItem(int id);
  std::vector<int> GetSigninItem();
  void SetTaskItem(int id);
  std::vector<int> GetTaskItem();

  // Owned suit bundles, from the suit and book tables on every call.
  std::vector<int> GetDressSuit();
  std::vector<int> GetRoomSuit();

  // Rewarded ads watched for a book suit ("BookAdsID" + book ID).
  void SetBookSuit(int bookId);
  int GetBookSuit(int bookId);

  // Today's payout count of a board reward kind.
  int GetDiceReardSum(DiceAwardType type);
  void SetDiceReardSum(DiceAwardType type, int amount);
  // "DiceRewardDayNum" + today's midnight date-time text + the kind's name.
  static std::string DiceRewardKey(DiceAwardType type);

  // Letter collection.
  int GetCollectItem(int slot);
  void SetCollectItem(int slot, bool reset);  // reset: 0, else +1
  void SetCollectItem(int slot, int value);
  int GetCollectState(int slot);
  void SetCollectState(int slot, int state);
  std::vector<int> GetCollectWord();
  void SetCollectWord(int letter, bool clear);  // clear: delete the list, else append
  void ResetCollectItem(int count);

  // Drops every cached value, so the next read of each property comes from
  // the store (after something outside the game changed it: the drive mode).
  void ForgetCachedValues();

 private:
  int ReadInt(std::optional<int>& cache, const char* key, int defaultValue);
  bool ReadInvertedFlag(std::optional<bool>& cache, const char* key);
  void WriteInvertedFlag(std::optional<bool>& cache, const char* key, bool value);

  std::optional<int> wishGold_, wishFreeNum_, wishAdsNum_, wishFreeDayNum_, turnFreeNum_, turnSum_, turnRateSum_,
      maxTurnRateSum_, taskUnclaimedSum_, roomPos_, bodySaveSum_, suitUnlockNum_;
  std::optional<std::string> turnTimer_;
  std::optional<bool> isFirstTurnGame_, isFirstDiceGame_, isFirstGame_, musicSwitch_, isGetTodayCollect_;
  std::optional<engine::CivilTime> lastTime_;
};

}  // namespace game
