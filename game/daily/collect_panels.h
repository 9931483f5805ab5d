// The daily letter collection. Seven counters record what the player did
// today (sign-ins, wheel spins, wishes, outfit saves, die rolls, princess
// tests, rewarded videos); each letter task that reaches its target pays one
// letter of TOMBRAY the player does not hold yet (a repeatable task once per
// full target). All seven combine into a suit of the letter list, or 300
// gold when every one is won. The launcher clears it all on a new day.
//
//   CollectTextPanel  the task rows and the seven letters (no arguments)
//   WordRewardPanel   the letter a claim pays (no arguments)
//   DetailsPanel      the rules (no arguments)
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/components.h"
#include "game/config/records.h"
#include "game/core/panel.h"
#include "game/core/shared/pop_window.h"

namespace game {

class CollectTextPanel;

// One letter task row: its description, go, claim and done looks.
class CollectItem {
 public:
  // Builds the row; a task whose counter reached its target becomes claimable.
  CollectItem(engine::RectTransform* transform, const CollectTable& row, CollectTextPanel& panel);

  // Where the go button leads, by counter (counter 6 has no go button).
  static void Go(int counter);
  // Claims the row when it can be claimed now and opens the letter window.
  void Claim();

  engine::Weak<engine::RectTransform> itemTransform;
  CollectTable collectRecord;
  engine::Weak<engine::Button> leaveButton;
  engine::Weak<engine::Button> GetButton;
  engine::Weak<engine::GameObject> finishBadge;

 private:
  void ShowDes(int count);
  void ShowState(int state);
};

class CollectTextPanel final : public Panel<CollectTextPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"CollectTextPanel", "Panel/CollectTextPanel", PanelOrder::Canvas};
  static constexpr int kLetters = 7;
  // The letters of the word by position; each is a sprite of the common bundle.
  static constexpr const char* kWord[kLetters] = {"T", "O", "M", "B", "R", "A", "Y"};

  // The live panel, if one is open.
  static engine::Weak<CollectTextPanel> _instance;

  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  // Marks letter `position` as held: shown, stored, the combine refreshed.
  void Word(int position);
  // Turns the seven letters into a suit of the letter list (or 300 gold).
  void Combine();

  engine::Weak<engine::GameObject> rowContent;
  std::vector<engine::Weak<engine::GameObject>> letterImages;
  engine::Weak<engine::Button> combineButton;
  std::vector<std::unique_ptr<CollectItem>> items;

  // Whether every letter position is held today.
  static bool HoldsAllLetters();

 private:
  void RefreshCombine();
  void StartOverOnNewDay();
};

class WordRewardPanel final : public Panel<WordRewardPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"WordRewardPanel", "Panel/WordRewardPanel", PanelOrder::Canvas};

  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  // The back key closes it as a tap on the mask does.
  std::optional<engine::Button*> BackButton() override;

  engine::Weak<engine::Image> wordImage;
  std::map<int, const char*> lettersLeft;
  // The position this showing paid, or -1 when every letter was held.
  int shownPosition = -1;
};

class DetailsPanel final : public Panel<DetailsPanel, PopWindow> {
 public:
  static constexpr PanelSetup kSetup{"DetailsPanel", "Panel/DetailsPanel", PanelOrder::Canvas};
  void Inited() override;
};

}  // namespace game
