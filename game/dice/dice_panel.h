// The board screen: the loop of cells from "Table/sieve_map", the role
// figure, the weighted die, the walk, the counters and the ways out to the
// step windows, the wheel, the wish pool, the book and the room studio.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/routine.h"
#include "game/core/panel.h"
#include "game/dice/dice_grid.h"

namespace game {

// The role figure on the board.
class DiceRole {
 public:
  // Creates the figure under `grid` (out of sight) and registers itself as
  // DiceData::RoleIns; 1 s later (when the cells have flown in) it stands
  // on the cell at CurrentPos.
  explicit DiceRole(engine::RectTransform* grid);
  ~DiceRole();
  DiceRole(const DiceRole&) = delete;
  DiceRole& operator=(const DiceRole&) = delete;

  // Walks to board position movePos (beyond the end it wraps), calling
  // PassBy on each cell passed, stores CurrentPos and, with isTrigger,
  // lands on the cell. Run it on a host that lives as long as the walk
  // should: a walk cut short leaves CurrentPos unchanged.
  engine::Routine MoveTo(int movePos, int dir, bool isTrigger);

  engine::Weak<engine::RectTransform> rectTransform;
  bool isMove = false;
  float stepTime = 0.5f;

 private:
  // Cleared when the role goes, so a walk outliving it stops.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DicePanel final : public Panel<DicePanel> {
 public:
  static constexpr PanelSetup kSetup{"DicePanel", "Panel/DicePanel/DicePanel", PanelOrder::Canvas};

  // The face drawn from the weights of the row under the role: r uniform in
  // [1, S) for S = the sum, the first face whose running total exceeds r.
  // So face 1 has weight group[0] - 1. Rows must sum to at least 2.
  static int RandomFace(const std::vector<int>& group);

  void OnInit() override;
  void Inited() override;
  void OnShowed() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  void SubTime();
  engine::Routine TurnSum();
  void OnAppointChange(int n);
  void OnGoldChange(int n);
  // What the GO button does: start the roll unless one is under way.
  void PressGo();
  // Whether a roll may start now: the role stands and no window (a reward
  // window, a step window, the loading cover) is open over the board.
  bool CanRoll() const;

  engine::Weak<engine::Image> diceImage;
  engine::Weak<engine::GameObject> Appoint;
  engine::Weak<engine::Text> appointText;
  engine::Weak<engine::GameObject> adsButton;
  engine::Weak<engine::Text> goldText;

  // What the gold counter shows: it waits while a reward window is over the
  // board and counts up as the flying coins arrive.
  int shownGold() const { return shownGold_; }

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine Roll();
  void Bind(const char* path, std::function<void()> action);

  void ShowGold(int n);
  void RefreshTicketBadges();

  std::vector<std::unique_ptr<DiceGridBase>> cells_;
  std::unique_ptr<DiceRole> role_;
  int shownGold_ = 0;
  int countFrom_ = 0;  // the counter's value when the coins set off
  bool counting_ = false;
  int shownTurn_ = -1, shownWish_ = -1;
};

}  // namespace game
