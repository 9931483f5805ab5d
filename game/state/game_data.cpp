/*
 * Serves progress values through two layers: an optional per property, filled from PrefsData on
 * its first read, and the store, which setters update in the same call. Setters that announce a
 * change broadcast last, once both layers agree. Item lists, book counters, daily payouts and
 * letter slots skip the optionals and go to the store on each call. Code that writes a cached key
 * directly through PrefsData must call ForgetCachedValues, or the old copy keeps being returned.
 */
#include "game/state/game_data.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"
#include "game/core/date_time.h"
#include "game/core/event_center.h"
#include "game/state/const_class.h"
#include "game/state/prefs_data.h"

namespace game {

namespace {

PrefsData& Prefs() { return PrefsData::Instance(); }

// The counters that drop back to 0 above this.
constexpr int kCounterCap = 299;
// 299 stays 299 and 300 becomes 0; there is no lower bound, so negative values pass unchanged.
int Capped(int v) { return v > kCounterCap ? 0 : v; }

std::string Key(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

// The default matters only on the read that fills the cache; later calls return the held number
// without consulting the store.
int GameData::ReadInt(std::optional<int>& cache, const char* key, int defaultValue) {
  if (!cache) cache = Prefs().GetInt(key, defaultValue);
  return *cache;
}

// An absent key reads as 0 and so as true, which is how first-play flags start out true and music
// starts on. Any nonzero number reads as false.
bool GameData::ReadInvertedFlag(std::optional<bool>& cache, const char* key) {
  if (!cache) cache = Prefs().GetInt(key, 0) == 0;
  return *cache;
}

// Must stay the mirror of ReadInvertedFlag: true is written as 0.
void GameData::WriteInvertedFlag(std::optional<bool>& cache, const char* key, bool value) {
  cache = value;
  Prefs().SetInt(key, value ? 0 : 1);
}

// Defines a getter and a setter for one property; KeyName is the ConstClass member, not the stored
// text.
#define GAME_DATA_INT(Name, Cache, KeyName, Default)                                 \
  int GameData::Name() { return ReadInt(Cache, ConstClass::KeyName, Default); }     \
  void GameData::Set##Name(int value) {                                             \
    Cache = value;                                                                  \
    Prefs().SetInt(ConstClass::KeyName, value);                                     \
  }

// As above, plus an event. It is sent even when the value did not change, and a listener that
// calls the getter already gets the new number.
#define GAME_DATA_INT_EVENT(Name, Cache, KeyName, Default, Event)                    \
  int GameData::Name() { return ReadInt(Cache, ConstClass::KeyName, Default); }     \
  void GameData::Set##Name(int value) {                                             \
    Cache = value;                                                                  \
    Prefs().SetInt(ConstClass::KeyName, value);                                     \
    EventCenter::Broadcast(EventType::Event, value);                                \
  }

// The columns are property, cache, key constant, default and event. The event need not share the
// property's name: WishGold raises GoldChange and TurnSum raises RateNum.
GAME_DATA_INT_EVENT(WishGold, wishGold_, WishGold, 0, GoldChange)
GAME_DATA_INT(WishFreeNum, wishFreeNum_, WishFreeNum, 2)
GAME_DATA_INT_EVENT(WishAdsNum, wishAdsNum_, WishAdsNum, 0, WishAdsNum)
GAME_DATA_INT_EVENT(WishFreeDayNum, wishFreeDayNum_, WishFreeDayNum, 0, WishFreeDayNum)
GAME_DATA_INT_EVENT(TurnFreeNum, turnFreeNum_, TurnFreeNum, 6, TurnFreeNum)
GAME_DATA_INT_EVENT(TurnSum, turnSum_, TurnSum, 20, RateNum)
GAME_DATA_INT(TurnRateSum, turnRateSum_, TurnRateSum, 0)
GAME_DATA_INT(BodySaveSum, bodySaveSum_, BodySaveSum, 0)
GAME_DATA_INT(SuitUnlockNum, suitUnlockNum_, SuitUnlockNum, 0)

#undef GAME_DATA_INT
#undef GAME_DATA_INT_EVENT

int GameData::MaxTurnRateSum() {
  // GetInt runs only when the key exists, so the default from the config table is never passed to
  // the store. It is still cached, so a later change to the table shows only after the cache is
  // dropped.
  if (!maxTurnRateSum_) {
    maxTurnRateSum_ = Prefs().HasKey(ConstClass::MaxTurnRateSum)
                          ? Prefs().GetInt(ConstClass::MaxTurnRateSum, 0)
                          : CommonData::Instance().GlobalInt("wheelsuitadd");
  }
  return *maxTurnRateSum_;
}

void GameData::SetMaxTurnRateSum(int value) {
  maxTurnRateSum_ = value;
  Prefs().SetInt(ConstClass::MaxTurnRateSum, value);
}

std::string GameData::TurnTimer() {
  if (!turnTimer_) turnTimer_ = Prefs().GetString(ConstClass::TurnTimer, "2021/1/11 16:30:00");
  return *turnTimer_;
}

void GameData::SetTurnTimer(const std::string& value) {
  turnTimer_ = value;
  Prefs().SetString(ConstClass::TurnTimer, value);
  EventCenter::Broadcast(EventType::TurnTimer, value);
}

bool GameData::IsFirstTurnGame() { return ReadInvertedFlag(isFirstTurnGame_, ConstClass::FirstTurnGame); }
void GameData::SetIsFirstTurnGame(bool value) { WriteInvertedFlag(isFirstTurnGame_, ConstClass::FirstTurnGame, value); }
bool GameData::IsFirstDiceGame() { return ReadInvertedFlag(isFirstDiceGame_, ConstClass::FirstDiceGame); }
void GameData::SetIsFirstDiceGame(bool value) { WriteInvertedFlag(isFirstDiceGame_, ConstClass::FirstDiceGame, value); }
bool GameData::IsFirstGame() { return ReadInvertedFlag(isFirstGame_, ConstClass::FirstGame); }
void GameData::SetIsFirstGame(bool value) { WriteInvertedFlag(isFirstGame_, ConstClass::FirstGame, value); }
bool GameData::MusicSwitch() { return ReadInvertedFlag(musicSwitch_, ConstClass::MusicSwitch); }

void GameData::SetMusicSwitch(bool value) {
  WriteInvertedFlag(musicSwitch_, ConstClass::MusicSwitch, value);
  EventCenter::Broadcast(EventType::Music, value);
}

int GameData::TaskUnclaimedSum() { return ReadInt(taskUnclaimedSum_, ConstClass::TaskUnclaimedSum, 0); }

void GameData::SetTaskUnclaimedSum(int value) {
  // Cache, store and event all get the capped number: setting 300 broadcasts 0.
  const int stored = Capped(value);
  taskUnclaimedSum_ = stored;
  Prefs().SetInt(ConstClass::TaskUnclaimedSum, stored);
  EventCenter::Broadcast(EventType::Task, stored);
}

int GameData::RecountTaskUnclaimed() {
  constexpr int kTasks = 6;
  int finished = 0;
  // Adds 1 for each finished task, in whatever order they were done: tasks 2 and 5 give 2, which
  // puts boxes 1 and 2 in reach.
  for (int n = 1; n <= kTasks; ++n) finished += Prefs().GetInt(std::string(ConstClass::TaskNO) + std::to_string(n), 0) >= 1;
  int openable = 0;
  // The fallback of -1 makes a box with no key count as openable. With four tasks finished and
  // only box 2 at 1, boxes 1, 3 and 4 count and the result is 3.
  for (int e = 1; e <= finished; ++e) openable += Prefs().GetInt(std::string(ConstClass::TaskUnlock) + std::to_string(e), -1) != 1;
  SetTaskUnclaimedSum(openable);
  return openable;
}

int GameData::RoomPos() { return ReadInt(roomPos_, ConstClass::RoomPos, 0); }

void GameData::SetRoomPos(int value) {
  const int stored = Capped(value);
  roomPos_ = stored;
  Prefs().SetInt(ConstClass::RoomPos, stored);
}

bool GameData::IsGetTodayCollect() {
  // Not an inverted flag: only a stored 1 is true, so an absent key reads as false.
  if (!isGetTodayCollect_) isGetTodayCollect_ = Prefs().GetInt(ConstClass::IsTodayCollect, 0) == 1;
  return *isGetTodayCollect_;
}

void GameData::SetIsGetTodayCollect(bool value) {
  isGetTodayCollect_ = value;
  Prefs().SetInt(ConstClass::IsTodayCollect, value ? 1 : 0);
}

engine::CivilTime GameData::LastTime() {
  if (lastTime_) return *lastTime_;
  // The stored ticks are converted to local time with this offset, and SetLastTime takes its
  // offset from the same clock call.
  const int64_t offset = engine::WallClock::UtcOffsetSeconds();
  if (Prefs().HasKey(ConstClass::LastTime)) {
    const std::string text = Prefs().GetString(ConstClass::LastTime, "");
    if (auto ticks = ParseTicksText(text)) {
      if (auto t = LocalTimeFromBinary(*ticks, offset)) {
        lastTime_ = *t;
        return *lastTime_;
      }
    }
    engine::Log::Error("GameData: LastTime holds \"{}\", which is not a tick count; using now", text);
  }
  // Reached when the key is absent or its text fails either conversion. Storing the current time
  // overwrites damaged text, so the error is not logged again on the next start, and it fills
  // lastTime_ for the return below.
  SetLastTime(engine::WallClock::Now());
  return *lastTime_;
}

void GameData::SetLastTime(const engine::CivilTime& value) {
  lastTime_ = value;
  Prefs().SetString(ConstClass::LastTime,
                    FormatTicksText(LocalTimeToBinary(value, engine::WallClock::UtcOffsetSeconds())));
}

// These list pairs have no cached copy, so ForgetCachedValues has nothing to drop for them.
void GameData::SetADSDressSuit(int id) { Prefs().SetList(ConstClass::ShopADSSuit, id); }
std::vector<int> GameData::GetADSDressSuit() { return Prefs().GetIntList(ConstClass::ShopADSSuit); }
void GameData::SetDressItem(int id) { Prefs().SetList(ConstClass::DressItem, id); }
std::vector<int> GameData::GetDressItem() { return Prefs().GetIntList(ConstClass::DressItem); }
void GameData::SetRoomItem(int id) { Prefs().SetList(ConstClass::RoomItem, id); }
std::vector<int> GameData::GetRoomItem() { return Prefs().GetIntList(ConstClass::RoomItem); }
void GameData::SetWishItem(int id) { Prefs().SetList(ConstClass::UnlockWishItem, id); }
std::vector<int> GameData::GetWishItem() { return Prefs().GetIntList(ConstClass::UnlockWishItem); }
void GameData::SetSigninItem(int id) { Prefs().SetList(ConstClass::SigninItem, id); }
std::vector<int> GameData::GetSigninItem() { return Prefs().GetIntList(ConstClass::SigninItem); }
void GameData::SetTaskItem(int id) { Prefs().SetList(ConstClass::TaskItem, id); }
std::vector<int> GameData::GetTaskItem() { return Prefs().GetIntList(ConstClass::TaskItem); }

namespace {

// Suit-table IDs, in table order, whose own book row has one of the kinds.
std::vector<int> SuitsOfKind(bool (*wanted)(int isSuit)) {
  const CommonData& data = CommonData::Instance();
  std::vector<int> ids;
  for (const auto& [id, suit] : data.SuitTable) {
    // A suit and its book row share one ID; a suit without a book row is left out. Only the two
    // tables are consulted, no saved progress.
    auto book = data.BookTable.find(id);
    if (book != data.BookTable.end() && wanted(book->second.isSuit)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

std::vector<int> GameData::GetDressSuit() {
  // The lambda must stay free of captures, because SuitsOfKind takes a plain function pointer.
  return SuitsOfKind([](int k) {
    return k == static_cast<int>(SuitType::Suit) || k == static_cast<int>(SuitType::Dress);
  });
}

std::vector<int> GameData::GetRoomSuit() {
  return SuitsOfKind([](int k) { return k == static_cast<int>(SuitType::Room); });
}

void GameData::SetBookSuit(int bookId) {
  const std::string key = Key(ConstClass::BookAdsID, bookId);
  // Adds one per call, starting from 0 for a book with no key yet.
  Prefs().SetInt(key, Prefs().GetInt(key, 0) + 1);
}

int GameData::GetBookSuit(int bookId) { return Prefs().GetInt(Key(ConstClass::BookAdsID, bookId), 0); }

std::string GameData::DiceRewardKey(DiceAwardType type) {
  // Rounding to midnight gives all payouts of one day the same key. The next day produces a new
  // key, so the count starts at 0 with no reset step; keys of past days are not deleted here.
  return std::string(ConstClass::DiceRewardDayNum) + FormatDateTime(MidnightOf(engine::WallClock::Now())) +
         DiceAwardTypeName(type);
}

int GameData::GetDiceReardSum(DiceAwardType type) { return Prefs().GetInt(DiceRewardKey(type), 0); }

void GameData::SetDiceReardSum(DiceAwardType type, int amount) {
  // The key is built once, so the read and the write use the same day even if midnight passes
  // between them.
  const std::string key = DiceRewardKey(type);
  Prefs().SetInt(key, Prefs().GetInt(key, 0) + amount);
}

int GameData::GetCollectItem(int slot) { return Prefs().GetInt(Key(ConstClass::CollectData, slot), 0); }

void GameData::SetCollectItem(int slot, bool reset) {
  const std::string key = Key(ConstClass::CollectData, slot);
  // Passing false adds one to the slot; it does not store 0.
  Prefs().SetInt(key, reset ? 0 : Prefs().GetInt(key, 0) + 1);
}

// The argument's type picks the overload: a literal 0 comes here and sets the slot, while false
// would go to the bool version and add one.
void GameData::SetCollectItem(int slot, int value) { Prefs().SetInt(Key(ConstClass::CollectData, slot), value); }

int GameData::GetCollectState(int slot) { return Prefs().GetInt(Key(ConstClass::CollectState, slot), 0); }

void GameData::SetCollectState(int slot, int state) { Prefs().SetInt(Key(ConstClass::CollectState, slot), state); }

std::vector<int> GameData::GetCollectWord() { return Prefs().GetIntList(ConstClass::CollectWord); }

void GameData::SetCollectWord(int letter, bool clear) {
  if (clear) {
    // Clearing removes the whole list and ignores the letter.
    Prefs().Delete(ConstClass::CollectWord);
  } else {
    Prefs().SetList(ConstClass::CollectWord, letter);
  }
}

void GameData::ForgetCachedValues() {
  // Each optional member has to be reset in this method; a new cached property left out would keep
  // its old value. Nothing is written or broadcast, so displays that wait for events do not update
  // by themselves.
  for (auto* cache : {&wishGold_, &wishFreeNum_, &wishAdsNum_, &wishFreeDayNum_, &turnFreeNum_, &turnSum_,
                      &turnRateSum_, &maxTurnRateSum_, &taskUnclaimedSum_, &roomPos_, &bodySaveSum_, &suitUnlockNum_}) {
    cache->reset();
  }
  turnTimer_.reset();
  for (auto* cache : {&isFirstTurnGame_, &isFirstDiceGame_, &isFirstGame_, &musicSwitch_, &isGetTodayCollect_}) {
    cache->reset();
  }
  lastTime_.reset();
}

void GameData::ResetCollectItem(int count) {
  // Covers slots 0 to count - 1: a count of 3 clears 0, 1 and 2, and higher slots keep their
  // values. With 0, just the letter list and today's flag are reset.
  for (int slot = 0; slot < count; ++slot) {
    // The int literal selects the overload that sets a value.
    SetCollectItem(slot, 0);
    SetCollectState(slot, 0);
  }
  Prefs().Delete(ConstClass::CollectWord);
  SetIsGetTodayCollect(false);
}

}  // namespace game
