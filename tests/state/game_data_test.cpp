/*
 * Fixes the contract between GameData and the preference store: the key each property uses, its
 * default, its limits and the event its setter sends. A test typically writes through Data(),
 * looks at the raw entry through Prefs(), and reads it again through Reload(), whose fresh object
 * can only know what was stored. Tests that depend on the date move the wall clock themselves, and
 * those that depend on game tables fill them first. Keys and text formats are spelled out
 * literally, because values already stored are found only under exactly these.
 */
#include "game/state/game_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/date_time.h"
#include "game/state/const_class.h"
#include "state_fixture.h"

using game::Callback;
using game::DiceAwardType;
using game::EventCenter;
using game::EventType;
using game::GameData;
using state_test::StateTest;

namespace {

using GameDataTest = StateTest;

TEST_F(GameDataTest, DefaultsOnAnEmptyStore) {
  // Each getter has its own default, so zero cannot be assumed for a missing key: the free wishes
  // start at 2, the wheel's turns at 6 and TurnSum at 20.
  GameData& d = Data();
  EXPECT_EQ(d.WishGold(), 0);
  EXPECT_EQ(d.WishFreeNum(), 2);
  EXPECT_EQ(d.WishAdsNum(), 0);
  EXPECT_EQ(d.WishFreeDayNum(), 0);
  EXPECT_EQ(d.TurnFreeNum(), 6);
  EXPECT_EQ(d.TurnSum(), 20);
  EXPECT_EQ(d.TurnRateSum(), 0);
  EXPECT_EQ(d.TaskUnclaimedSum(), 0);
  EXPECT_EQ(d.RoomPos(), 0);
  EXPECT_EQ(d.BodySaveSum(), 0);
  EXPECT_EQ(d.SuitUnlockNum(), 0);
  EXPECT_TRUE(d.MusicSwitch());
  EXPECT_TRUE(d.IsFirstGame());
  EXPECT_TRUE(d.IsFirstDiceGame());
  EXPECT_TRUE(d.IsFirstTurnGame());
  EXPECT_FALSE(d.IsGetTodayCollect());
  // Only the timer and LastTime store their defaults on reading.
  EXPECT_TRUE(Prefs().List().empty());
  // This read must come after the check for an empty store, because it writes the default back.
  EXPECT_EQ(d.TurnTimer(), "2021/1/11 16:30:00");
  EXPECT_EQ(Prefs().GetString("TurnTimer", ""), "2021/1/11 16:30:00");
}

TEST_F(GameDataTest, IntPropertiesWriteThroughUnderTheirKeys) {
  struct Case {
    // The key cannot be derived from the method names: TurnFreeNum, for one, is stored under
    // TurnAdsNum. A key changed here would leave the old value behind unread.
    const char* key;
    // A std::function can hold a pointer to a member function and then takes the object as its
    // first argument, which lets one loop drive all the properties.
    std::function<void(GameData&, int)> set;
    std::function<int(GameData&)> get;
  } const cases[] = {
      {"WishGold", &GameData::SetWishGold, &GameData::WishGold},
      {"WishFreeNum", &GameData::SetWishFreeNum, &GameData::WishFreeNum},
      {"WishAdsNum", &GameData::SetWishAdsNum, &GameData::WishAdsNum},
      {"WishFreeDayNum", &GameData::SetWishFreeDayNum, &GameData::WishFreeDayNum},
      {"TurnAdsNum", &GameData::SetTurnFreeNum, &GameData::TurnFreeNum},
      {"TurnSum", &GameData::SetTurnSum, &GameData::TurnSum},
      {"TurnRateSum", &GameData::SetTurnRateSum, &GameData::TurnRateSum},
      {"MaxTurnRateSum", &GameData::SetMaxTurnRateSum, &GameData::MaxTurnRateSum},
      {"BodySaveSum", &GameData::SetBodySaveSum, &GameData::BodySaveSum},
      {"SuitUnlockNum", &GameData::SetSuitUnlockNum, &GameData::SuitUnlockNum},
      {"TaskUnclaimedSum", &GameData::SetTaskUnclaimedSum, &GameData::TaskUnclaimedSum},
      {"RoomPos", &GameData::SetRoomPos, &GameData::RoomPos},
  };
  // Every property gets its own number, 11 to 22, so a getter that reads another property's key is
  // noticed.
  int value = 11;
  for (const auto& c : cases) {
    c.set(Data(), value);
    // The fallback of -100 is a value no case writes, so a key that was never stored cannot pass.
    EXPECT_EQ(Prefs().GetInt(c.key, -100), value) << c.key;
    EXPECT_EQ(c.get(Reload()), value) << c.key;  // a fresh object reads it from the store
    ++value;
  }
}

TEST_F(GameDataTest, CappedCountersDropToZeroAbove299) {
  GameData& d = Data();
  d.SetRoomPos(280);
  d.SetRoomPos(d.RoomPos() + 10);
  EXPECT_EQ(Prefs().GetInt("RoomPos", -1), 290);
  d.SetRoomPos(d.RoomPos() + 10);  // 300 is above the cap
  EXPECT_EQ(d.RoomPos(), 0);
  EXPECT_EQ(Prefs().GetInt("RoomPos", -1), 0);
  // The cap itself is kept: 299 stays 299 while 300 becomes 0. A value above the cap is neither
  // clamped to 299 nor wrapped by its remainder.
  d.SetRoomPos(299);
  EXPECT_EQ(d.RoomPos(), 299);

  std::vector<int> heard;
  int owner = 0;
  EventCenter::AddListener(EventType::Task, Callback<int>(&owner, "task", [&](int v) { heard.push_back(v); }));
  d.SetTaskUnclaimedSum(300);
  d.SetTaskUnclaimedSum(-2);  // negative values are stored unchanged
  // The listener hears the value after the cap, 0 and not the 300 passed in, so listeners and
  // store agree. The limit works upwards only.
  EXPECT_EQ(heard, (std::vector<int>{0, -2}));
  EXPECT_EQ(Prefs().GetInt("TaskUnclaimedSum", 9), -2);
  EXPECT_EQ(Reload().TaskUnclaimedSum(), -2);
}

TEST_F(GameDataTest, InvertedFlagsStoreZeroForTrue) {
  struct Case {
    // Storing 0 for true fits the defaults, as these four flags are true on an empty store. Two
    // keys are easy to confuse: FirstGame belongs to IsFirstDiceGame, and FirstPlayGame to
    // IsFirstGame.
    const char* key;
    std::function<void(GameData&, bool)> set;
    std::function<bool(GameData&)> get;
  } const cases[] = {
      {"MusicSwitch", &GameData::SetMusicSwitch, &GameData::MusicSwitch},
      {"FirstGame", &GameData::SetIsFirstDiceGame, &GameData::IsFirstDiceGame},
      {"FirstPlayGame", &GameData::SetIsFirstGame, &GameData::IsFirstGame},
      {"FirstTurnGame", &GameData::SetIsFirstTurnGame, &GameData::IsFirstTurnGame},
  };
  for (const auto& c : cases) {
    c.set(Data(), false);
    // The fallback of -1 differs from both stored values, so a setter that writes nothing fails in
    // either direction.
    EXPECT_EQ(Prefs().GetInt(c.key, -1), 1) << c.key;
    EXPECT_FALSE(c.get(Reload())) << c.key;
    c.set(Data(), true);
    EXPECT_EQ(Prefs().GetInt(c.key, -1), 0) << c.key;
    EXPECT_TRUE(c.get(Reload())) << c.key;
  }
  Data().SetIsGetTodayCollect(true);  // a plain flag
  EXPECT_EQ(Prefs().GetInt("IsTodayCollect", -1), 1);
}

TEST_F(GameDataTest, SettersBroadcastAfterStoring) {
  // Each listener reads the value back through a fresh object, i.e. from the
  // store, while the event is delivered.
  std::vector<std::string> heard;
  int owner = 0;
  // Records the value sent and the value in the store side by side, as in "GoldChange=50/50". A
  // setter that sent its event before storing would leave the old number on the right, here
  // "GoldChange=50/0".
  auto listenInt = [&](EventType type, std::function<int()> readBack) {
    // The type and readBack are captured by value because the callback runs after this lambda has
    // returned; heard is a reference to the test's own list, which lives on.
    EventCenter::AddListener(type, Callback<int>(&owner, game::EventTypeName(type), [&heard, type, readBack](int v) {
      heard.push_back(game::EventTypeName(type) + "=" + std::to_string(v) + "/" + std::to_string(readBack()));
    }));
  };
  listenInt(EventType::GoldChange, [] { return Reload().WishGold(); });
  listenInt(EventType::WishAdsNum, [] { return Reload().WishAdsNum(); });
  listenInt(EventType::WishFreeDayNum, [] { return Reload().WishFreeDayNum(); });
  listenInt(EventType::TurnFreeNum, [] { return Reload().TurnFreeNum(); });
  // The RateNum event belongs to TurnSum, not to the similarly named TurnRateSum.
  listenInt(EventType::RateNum, [] { return Reload().TurnSum(); });
  EventCenter::AddListener(EventType::Music, Callback<bool>(&owner, "music", [&](bool on) {
    heard.push_back(std::string("Music=") + (on ? "on" : "off") + "/" + (Reload().MusicSwitch() ? "on" : "off"));
  }));
  EventCenter::AddListener(EventType::TurnTimer, Callback<std::string>(&owner, "timer", [&](std::string t) {
    heard.push_back("TurnTimer=" + t + "/" + Reload().TurnTimer());
  }));
  Data().SetWishGold(50);
  Data().SetWishAdsNum(3);
  Data().SetWishFreeDayNum(1);
  Data().SetTurnFreeNum(9);
  Data().SetTurnSum(12);
  Data().SetMusicSwitch(false);
  Data().SetTurnTimer("2026/3/4 10:25:00");
  Data().SetWishFreeNum(4);  // no event
  // The whole list is compared, so a second event from one setter, or a change in their order,
  // would fail as well as a missing one.
  EXPECT_EQ(heard, (std::vector<std::string>{"GoldChange=50/50", "WishAdsNum=3/3", "WishFreeDayNum=1/1",
                                             "TurnFreeNum=9/9", "RateNum=12/12", "Music=off/off",
                                             "TurnTimer=2026/3/4 10:25:00/2026/3/4 10:25:00"}));
}

TEST_F(GameDataTest, WonItemListsAppendUnderTheirKeys) {
  struct Case {
    // Each pair of methods is held as plain member pointers, since the setters take just the
    // number to append and the getters return the parsed list.
    const char* key;
    void (GameData::*set)(int);
    std::vector<int> (GameData::*get)();
  } const cases[] = {
      {"ShopADSSuit", &GameData::SetADSDressSuit, &GameData::GetADSDressSuit},
      {"DressItem", &GameData::SetDressItem, &GameData::GetDressItem},
      {"RoomItem", &GameData::SetRoomItem, &GameData::GetRoomItem},
      {"UnlockWishItem", &GameData::SetWishItem, &GameData::GetWishItem},
      {"SigninItem", &GameData::SetSigninItem, &GameData::GetSigninItem},
      {"TaskItem", &GameData::SetTaskItem, &GameData::GetTaskItem},
  };
  for (const auto& c : cases) {
    (Data().*c.set)(5);
    (Data().*c.set)(7);
    (Data().*c.set)(5);
    // The second 5 is appended and not dropped: the text is a log of wins in order, so readers
    // have to cope with duplicates.
    EXPECT_EQ(Prefs().GetString(c.key, ""), "5,7,5") << c.key;
    EXPECT_EQ((Data().*c.get)(), (std::vector<int>{5, 7, 5})) << c.key;
  }
}

TEST_F(GameDataTest, LetterCollectionCountersAndReset) {
  GameData& d = Data();
  // The type of the second argument selects the behaviour. With a bool, false adds one and true
  // sets the count to zero; with an int the number itself is stored. Writing 0 for false would
  // therefore clear the count instead of raising it.
  d.SetCollectItem(3, false);
  d.SetCollectItem(3, false);
  EXPECT_EQ(d.GetCollectItem(3), 2);
  d.SetCollectItem(3, true);
  EXPECT_EQ(Prefs().GetInt("CollectData3", -1), 0);
  d.SetCollectItem(4, 5);
  EXPECT_EQ(Prefs().GetInt("CollectData4", -1), 5);
  d.SetCollectState(4, 2);
  EXPECT_EQ(Prefs().GetInt("CollectState4", -1), 2);
  d.SetCollectWord(1, false);
  d.SetCollectWord(6, false);
  EXPECT_EQ(d.GetCollectWord(), (std::vector<int>{1, 6}));
  // With true the word 0 is not added; the key is removed altogether and not left behind as an
  // empty text.
  d.SetCollectWord(0, true);
  EXPECT_FALSE(Prefs().HasKey("CollectWord"));

  // Eight slots are filled, one more than the reset below covers, so that its upper bound shows.
  for (int slot = 0; slot < 8; ++slot) {
    d.SetCollectItem(slot, 10 + slot);
    d.SetCollectState(slot, 1);
  }
  // The words and the daily flag are set as well, since the reset has to clear them along with the
  // slots.
  d.SetCollectWord(2, false);
  d.SetIsGetTodayCollect(true);
  // The argument is a count, not an index: slots 0 to 6 are cleared and slot 7 keeps its 10 + 7 =
  // 17.
  d.ResetCollectItem(7);
  for (int slot = 0; slot < 7; ++slot) {
    EXPECT_EQ(Prefs().GetInt("CollectData" + std::to_string(slot), -1), 0) << slot;
    EXPECT_EQ(Prefs().GetInt("CollectState" + std::to_string(slot), -1), 0) << slot;
  }
  EXPECT_EQ(d.GetCollectItem(7), 17);  // outside the reset range
  EXPECT_FALSE(Prefs().HasKey("CollectWord"));
  EXPECT_EQ(Prefs().GetInt("IsTodayCollect", -1), 0);
  EXPECT_FALSE(d.IsGetTodayCollect());
}

TEST_F(GameDataTest, BookAdsCounters) {
  // The id is part of the key and each call adds one, so ids count separately and one never used
  // reads as 0.
  Data().SetBookSuit(12);
  Data().SetBookSuit(12);
  Data().SetBookSuit(3);
  EXPECT_EQ(Prefs().GetInt("BookAdsID12", 0), 2);
  EXPECT_EQ(Data().GetBookSuit(12), 2);
  EXPECT_EQ(Data().GetBookSuit(3), 1);
  EXPECT_EQ(Data().GetBookSuit(4), 0);
}

TEST_F(GameDataTest, DailyPayoutCountersStartAfreshEachDay) {
  engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 23, 59, 0, 0});
  // The key joins today's date at midnight with the name of the award. A new day therefore means a
  // new key, and nothing has to be reset.
  EXPECT_EQ(GameData::DiceRewardKey(DiceAwardType::Gold), "DiceRewardDayNum2026/3/4 0:00:00Gold");
  Data().SetDiceReardSum(DiceAwardType::Gold, 1);
  // The setter adds to the day's sum and does not replace it: 1 and then 2 make 3.
  Data().SetDiceReardSum(DiceAwardType::Gold, 2);
  Data().SetDiceReardSum(DiceAwardType::GoldMore, 1);
  EXPECT_EQ(Data().GetDiceReardSum(DiceAwardType::Gold), 3);
  // The Gold key is the beginning of the GoldMore key, yet the two counts stay apart because keys
  // are matched whole.
  EXPECT_EQ(Prefs().GetInt("DiceRewardDayNum2026/3/4 0:00:00GoldMore", 0), 1);
  // The clock counts in microseconds here: two minutes take it from 23:59 on 4 March to 0:01 on 5
  // March.
  engine::WallClock::Advance(2LL * 60 * 1000000);  // past midnight
  EXPECT_EQ(Data().GetDiceReardSum(DiceAwardType::Gold), 0);
  Data().SetDiceReardSum(DiceAwardType::Gold, 1);
  EXPECT_EQ(Prefs().GetInt("DiceRewardDayNum2026/3/5 0:00:00Gold", 0), 1);
  // Yesterday's counter stays where it was.
  EXPECT_EQ(Prefs().GetInt("DiceRewardDayNum2026/3/4 0:00:00Gold", 0), 3);
  const struct {
    DiceAwardType type;
    const char* name;
  } names[] = {{DiceAwardType::None, "None"},         {DiceAwardType::DressItem, "DressItem"},
               {DiceAwardType::TurnTime, "TurnTime"}, {DiceAwardType::WishTime, "WishTime"},
               {DiceAwardType::DressSuit, "DressSuit"}, {DiceAwardType::Appoint, "Appoint"}};
  for (const auto& n : names) {
    // The name is part of the stored key, so a type whose name changed would start again from
    // zero.
    EXPECT_EQ(GameData::DiceRewardKey(n.type), std::string("DiceRewardDayNum2026/3/5 0:00:00") + n.name);
  }
}

TEST_F(GameDataTest, LastTimeIsStoredOnFirstReadAndRoundTrips) {
  // The offset is fixed first because the stored number is built from the local time together with
  // its offset; the expected text below uses the same 8 hours.
  engine::WallClock::SetUtcOffset(8 * 3600);
  const engine::CivilTime first = Data().LastTime();
  // Comparing for equality relies on the clock standing still between the two reads.
  EXPECT_EQ(first, engine::WallClock::Now());
  const std::string text = Prefs().GetString("LastTime", "");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], '-');  // the local-time bit makes it negative
  EXPECT_EQ(text, std::to_string(game::LocalTimeToBinary(first, 8 * 3600)));

  // A fraction of a second is included so that the round trip has to preserve it.
  const engine::CivilTime left{2026, 3, 1, 7, 8, 9, 250000};
  Data().SetLastTime(left);
  EXPECT_EQ(Reload().LastTime(), left);
}

TEST_F(GameDataTest, DamagedLastTimeFallsBackToNow) {
  Prefs().SetString("LastTime", "yesterday");
  EXPECT_EQ(Data().LastTime(), engine::WallClock::Now());
  // The read also repaired the entry: the unreadable text has been replaced by a tick number that
  // parses.
  EXPECT_TRUE(game::ParseTicksText(Prefs().GetString("LastTime", "")).has_value());
}

// Suit and book fixture: bundles 1 (dress), 2 (room), 3 (suit), 4 (no book row).
void FillTables() {
  // Fills the shared tables with the smallest set of rows that separates the cases: a bundle is
  // listed only when a book row tells its kind.
  auto& cd = game::CommonData::Instance();
  auto suit = [&](int id) {
    game::SuitJsonObject s;
    s.ID = id;
    cd.SuitTable.emplace(id, s);
  };
  auto book = [&](int id, game::SuitType kind) {
    game::BookJsonObject b;
    b.ID = id;
    b.isSuit = static_cast<int>(kind);
    cd.BookTable.emplace(id, b);
  };
  // Added out of numerical order on purpose, so that results in table order can be told from
  // sorted ones.
  for (int id : {3, 1, 2, 4}) suit(id);
  book(1, game::SuitType::Dress);
  book(2, game::SuitType::Room);
  book(3, game::SuitType::Suit);
  book(9, game::SuitType::Suit);  // a book row with no bundle
  game::GlobalJsonObject g;
  g.stringID = "wheelsuitadd";
  // The table holds its parameters as text; this one becomes the number 15 when it serves as a
  // default.
  g.param1 = "15";
  cd.GlobalTable.emplace("wheelsuitadd", g);
}

TEST_F(GameDataTest, OwnedBundlesComeFromTheTablesInTableOrder) {
  FillTables();
  // Kinds Suit and Dress both count as dress, giving 3 and 1 in table order. Bundle 2 is a room, 4
  // has no book row and 9 has no bundle, so none of them appears.
  EXPECT_EQ(Data().GetDressSuit(), (std::vector<int>{3, 1}));
  EXPECT_EQ(Data().GetRoomSuit(), std::vector<int>{2});
  EXPECT_TRUE(Prefs().List().empty());  // computed, never stored
}

TEST_F(GameDataTest, MaxTurnRateSumDefaultsToTheGlobalWithoutStoringIt) {
  FillTables();
  EXPECT_EQ(Data().MaxTurnRateSum(), 15);
  // Keeping the default out of the store means that no old copy can hide a later table value; only
  // a value set explicitly, like the 30 below, takes precedence.
  EXPECT_FALSE(Prefs().HasKey("MaxTurnRateSum"));
  Data().SetMaxTurnRateSum(30);
  EXPECT_EQ(Reload().MaxTurnRateSum(), 30);
}

}  // namespace
