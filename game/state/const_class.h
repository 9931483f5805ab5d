// Names of the save keys in the preference store, and of the object files.
// Each constant is the stored key, except FirstDiceGame ("FirstGame"),
// FirstGame ("FirstPlayGame") and TurnFreeNum ("TurnAdsNum"), whose names
// and keys differ. Composite keys append a number or text directly to the
// prefix: ConstClass::BookAdsID + std::to_string(12) is "BookAdsID12".
#pragma once

namespace game {

// The strings are the save format: changing one makes existing saves read as if that value had
// never been stored. Renaming a constant leaves saves alone, since only its text reaches the
// store.
struct ConstClass {
  // Stored inverted by GameData: 0 is on and 1 is off, so an absent key means on.
  static constexpr const char* MusicSwitch = "MusicSwitch";
  static constexpr const char* FirstDiceGame = "FirstGame";
  static constexpr const char* FirstGame = "FirstPlayGame";
  static constexpr const char* FirstTurnGame = "FirstTurnGame";
  // Holds a tick count as text, not a readable date; GameData replaces text it cannot convert with
  // the current time.
  static constexpr const char* LastTime = "LastTime";
  static constexpr const char* BodySaveSum = "BodySaveSum";
  static constexpr const char* RoomPos = "RoomPos";
  static constexpr const char* TaskUnclaimedSum = "TaskUnclaimedSum";
  static constexpr const char* WishGold = "WishGold";
  static constexpr const char* WishFreeNum = "WishFreeNum";
  static constexpr const char* WishAdsNum = "WishAdsNum";
  static constexpr const char* WishFreeDayNum = "WishFreeDayNum";
  static constexpr const char* TurnFreeNum = "TurnAdsNum";
  // Holds date-time text such as "2021/1/11 16:30:00", unlike LastTime.
  static constexpr const char* TurnTimer = "TurnTimer";
  static constexpr const char* TurnSum = "TurnSum";
  static constexpr const char* TurnRateSum = "TurnRateSum";
  static constexpr const char* MaxTurnRateSum = "MaxTurnRateSum";
  static constexpr const char* SuitUnlockNum = "SuitUnlockNum";
  // Stored directly, 1 for true, unlike the inverted first-play and music flags.
  static constexpr const char* IsTodayCollect = "IsTodayCollect";
  static constexpr const char* ShopADSSuit = "ShopADSSuit";
  static constexpr const char* DressItem = "DressItem";
  static constexpr const char* RoomItem = "RoomItem";
  static constexpr const char* UnlockWishItem = "UnlockWishItem";
  static constexpr const char* SigninItem = "SigninItem";
  static constexpr const char* TaskItem = "TaskItem";
  static constexpr const char* CollectWord = "CollectWord";
  static constexpr const char* BookAdsID = "BookAdsID";
  // Prefix: the slot number follows, counted from 0, so slot 2 is "CollectData2". CollectState is
  // numbered the same way.
  static constexpr const char* CollectData = "CollectData";
  static constexpr const char* CollectState = "CollectState";
  // Prefix: the day's midnight as text and then the award kind's name follow, giving each kind a
  // separate counter per day.
  static constexpr const char* DiceRewardDayNum = "DiceRewardDayNum";
  static constexpr const char* CurrentPos = "CurrentPos";
  static constexpr const char* Energy = "Energy";
  static constexpr const char* Power = "Power";
  static constexpr const char* PowerTime = "PowerTime";
  static constexpr const char* Appoint = "Appoint";
  static constexpr const char* DiceRandomDress = "DiceRandomDress";
  static constexpr const char* Task = "Task";
  // Prefix for tasks 1 to 6; a value of 1 or more counts as finished.
  static constexpr const char* TaskNO = "TaskNO";
  static constexpr const char* TaskGetSum = "TaskGetSum";
  // Prefix for boxes 1 to 6; exactly 1 takes the box out of the unclaimed count.
  static constexpr const char* TaskUnlock = "TaskUnlock";
  static constexpr const char* Signin = "Signin";
  static constexpr const char* SigninDay = "SigninDay";
  static constexpr const char* CollectNewDay = "CollectNewDay";
  static constexpr const char* WishNum = "WishNum";
  static constexpr const char* WishweekTime = "WishweekTime";
  static constexpr const char* WishSuitIsUnlock = "WishSuitIsUnlock";
  static constexpr const char* TestAirAB = "TestAirAB";

  // Object files below the persistent data folder.
  static constexpr const char* BodyDir = "/BodyDir";
  // Starts with a slash, which RoomSave lacks, so the two cannot be joined to a folder in the same
  // way.
  static constexpr const char* BodySave = "/BodySave_";
  static constexpr const char* RoomSave = "RoomSave_";
};

}  // namespace game
