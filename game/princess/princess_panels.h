// The princess test, reached from the room (its princess button, the letter
// collection's task): an intro offers it, the result window shows a princess
// drawn at random and her name, draws again as often as the player likes,
// and adopts her for a rewarded video; she then joins the room's doll list
// as a saved outfit and a welcome window greets her.
//
//   TestPrincessPanel   "Panel/TestPrincessPanel", no arguments
//   ResultPrincessPanel "Panel/resultPrincessPanel", no arguments (the intro opens it)
//   PrincessRewarPanel  "Panel/PrincessRewarPanel", one argument: the adopted
//                       princess's LocalRoleData, drawn in the window
//
// With no princess rows, or a princess whose record is missing, nothing can
// be adopted: the adopt button (and, without rows, draw again) is off.
#pragma once

#include <optional>
#include <string>

#include "engine/core/components.h"
#include "game/core/panel.h"
#include "game/state/local_data.h"

namespace game {

class TestPrincessPanel final : public Panel<TestPrincessPanel> {
 public:
  static constexpr PanelSetup kSetup{"TestPrincessPanel", "Panel/TestPrincessPanel", PanelOrder::Canvas};

  void OnInit() override;
  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  // Closes the intro, opens the result window and counts one step of the
  // letter collection's princess task.
  void StartTest();
};

class ResultPrincessPanel final : public Panel<ResultPrincessPanel> {
 public:
  static constexpr PanelSetup kSetup{"ResultPrincessPanel", "Panel/resultPrincessPanel", PanelOrder::Canvas};

  void OnInit() override;
  void Inited() override;
  void OnShow(const PanelArgs& para) override;

  // Draws a princess other than the one shown and shows her ("AgainPrincess").
  void DrawAgain();
  // Asks for the rewarded video "TestPrincess"; when it pays, the shown
  // princess is adopted and the window closes.
  void AskToAdopt();

  // The shown princess's table key (0: none), the one before, her record.
  int pickedIndex = 0;
  int lastPick = 0;
  std::optional<LocalRoleData> roleData;
  engine::Weak<engine::GameObject> roleParent;        // "BG/Role"
  engine::Weak<engine::GameObject> shownRoleObject;   // the "Role/PrincessRole" shown

  static constexpr const char* kRoleTemplate = "Role/PrincessRole";
  static constexpr const char* kAdPlacement = "TestPrincess";

 private:
  void Show();
  bool askingForAd_ = false;
};

class PrincessRewarPanel final : public Panel<PrincessRewarPanel> {
 public:
  static constexpr PanelSetup kSetup{"PrincessRewarPanel", "Panel/PrincessRewarPanel", PanelOrder::Canvas};

  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  // The back key confirms as its one button does (the window has no close button).
  std::optional<engine::Button*> BackButton() override;

  engine::Weak<engine::GameObject> showParent;  // "BG/Show"
};

// Adopts a princess: the next outfit number, her name from her row's text,
// her outfit file written, her entry second in the open room's doll list
// (after the add button), the welcome window. The outfit number, or 0 when
// the outfit could not be saved (nothing is adopted then).
int AdoptPrincess(LocalRoleData record, int nameText);

}  // namespace game
