// The cells of the board: one per map row, bound to a slot of the dice
// panel's "BG/Grid". A cell shows its kind's template with an idle
// animation, flies into place when the board opens, squashes when the role
// passes and pays out when the role lands, within a daily limit.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/config/records.h"
#include "game/dice/dice_data.h"

namespace game {

class DiceGridBase {
 public:
  virtual ~DiceGridBase() = default;
  DiceGridBase(const DiceGridBase&) = delete;
  DiceGridBase& operator=(const DiceGridBase&) = delete;

  // Landing: the bounce and the analytics event; each kind pays out after.
  virtual void OnTrigger();
  // Flies the slot from its parking corner to its place in 1 s.
  virtual void MovePos();
  // The role passes over: a short squash.
  virtual void PassBy();

  DiceMapJsonObject m_table;
  engine::Weak<engine::RectTransform> transform;
  engine::Vector3 myPos;

 protected:
  // Reads the row, remembers the slot's place and parks it off the board.
  DiceGridBase(engine::RectTransform* slot, int rowId);
  // The daily limit: false (and the day's count raised when the row has a
  // ceiling) while below it; true, with the limit toast, once reached.
  bool isMax();
  // Instantiates "Prefabs/Dice/GridItem/<name>" under the slot and joins the
  // board list; null when the template is missing (logged).
  engine::GameObject* Attach(const char* templateName);
};

// Creates the cell of a row's kind for a slot (the kind's template under it).
std::unique_ptr<DiceGridBase> MakeDiceGrid(engine::RectTransform* slot, int rowId);

class DiceGridStart final : public DiceGridBase {
 public:
  DiceGridStart(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
};

class DiceGridGame final : public DiceGridBase {
 public:
  DiceGridGame(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
};

// Gold and GoldMore: the row's Value in gold; the ad pays it again.
class DiceGridGold : public DiceGridBase {
 public:
  DiceGridGold(engine::RectTransform* slot, int rowId, bool withShine = true);
  void OnTrigger() override;
  void AdsCallBack();
};

class DiceGridGoldMore final : public DiceGridGold {
 public:
  DiceGridGoldMore(engine::RectTransform* slot, int rowId);
};

// 50 gold through the wheel reward window.
class DiceGridDress final : public DiceGridBase {
 public:
  DiceGridDress(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
};

// Wheel tickets; the ad adds twice as many.
class DiceGridTurn final : public DiceGridBase {
 public:
  DiceGridTurn(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
  void AdsCallBack();
  engine::Weak<engine::GameObject> show;
};

// Wish tickets; the ad pays them again.
class DiceGridWish final : public DiceGridBase {
 public:
  DiceGridWish(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
  void AdsCallBack();
};

// A whole suit through the popup's ad, or 300 gold when every suit is owned.
class DiceGridSuit final : public DiceGridBase {
 public:
  DiceGridSuit(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
  void AdsCallBack();
  std::vector<int> suitCandidates;
  int chosenIndex = 0;
};

// A free step of the player's choice.
class DiceGridAppoint final : public DiceGridBase {
 public:
  DiceGridAppoint(engine::RectTransform* slot, int rowId);
  void OnTrigger() override;
  engine::Weak<engine::GameObject> show;
};

}  // namespace game
