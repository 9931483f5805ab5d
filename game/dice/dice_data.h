// Board data and the persistent board state.
//
// DiceData is the run-time hub of the dice board: the board map and the
// lucky-draw table while their panels exist, the live cells in board order,
// the role figure and the roll counter. DiceGameData holds what survives a
// restart (position, lucky points, power, chosen steps, the power timer and
// the lucky-draw wins); every property caches its value, writes through to
// the preference store at once and, except CurrentPos, broadcasts the new
// value on the event bus.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/records.h"
#include "game/config/table_dict.h"
#include "game/core/shared/assets.h"
#include "game/core/singleton.h"
#include "game/state/dice_award_type.h"

namespace game {

class DiceGridBase;
class DiceRole;

// The kind of a board cell (map row gridType).
enum class GridInstanceType : int {
  Start = 0,
  Gold = 1,
  DressItem = 2,
  TurnTime = 3,
  WishTime = 4,
  DressSuit = 5,
  Appoint = 6,
  Game = 7,
  GoldMore = 8,
};

class DiceGameData {
 public:
  static constexpr const char* kDefaultPowerTime = "2020/7/23 17:10:00";
  static constexpr int kTickPowerCap = 30;
  static constexpr int kOfflinePowerCap = 10;
  static constexpr int kOfflineSecondsPerPoint = 600;

  int CurrentPos();  // 1-based board position, default 1; no event
  void SetCurrentPos(int value);
  int Energy();  // lucky points, default 0; broadcasts Energy
  void SetEnergy(int value);
  int Power();  // default 30; broadcasts Power
  void SetPower(int value);
  int Appoint();  // chosen-step count, default 0; broadcasts Appoint
  void SetAppoint(int value);
  std::string PowerTime();  // refill timer, default kDefaultPowerTime; broadcasts PowerTime
  void SetPowerTime(const std::string& value);

  // Lucky-draw wins ("DiceRandomDress").
  void SetDiceRandomDress(int id);
  std::vector<int> GetDiceRandomDress();

  // One second of the power timer (the dice panel runs it every second):
  // the timer counts 17:10:00 down to 17:00:00, then resets and pays one
  // point while Power is below 30.
  void PowerTick();
  // The refill for time spent away (the launcher runs it on focus regain
  // with the offline seconds, which may be negative after a clock change):
  // the timer moves on by s mod 600 seconds, and a Power below 10 gains
  // s / 600 points, capped at 10 and never below 0.
  void OfflinePowerRefill(int offlineSeconds);

  // Drops every cached value; the next reads come from the store.
  void ForgetCachedValues();

 private:
  int ReadInt(int& cache, const char* key, int fallback);

  int currentPos_ = -1;
  int energy_ = -1;
  int power_ = -1;
  int appoint_ = -1;
  std::string powerTime_;
};

class DiceData : public SingleTon<DiceData> {
 public:
  static constexpr const char* DiceAssetsBundle = assets::kCommonBundle;
  static constexpr const char* BookAssetsBundle = assets::kSuitBundle;

  DiceData();
  ~DiceData();

  TableDict<int, DiceMapJsonObject> GridMapTable;      // "Table/sieve_map" while the dice panel exists
  TableDict<int, DiceDressTable> RandomDressTable;     // "Table/proportion_dressup" while the lucky panel exists
  std::map<int, int> RandomDressPool;                  // slot -> dress ID during one draw
  std::vector<DiceGridBase*> DiceGridList;             // live cells in board order (owned by their panel)
  DiceRole* RoleIns = nullptr;                         // role of the open dice panel (owned by it)
  int StimulateNum = 0;                                // rolls since the last reset

  DiceGameData& GameDatas();

 private:
  std::unique_ptr<DiceGameData> gameDatas_;
};

}  // namespace game
