// The dress-up studio's screen: one tab and one item list per slot, the doll
// in the middle, the hair colour strip, and buttons to save, to take
// everything off, to dress at random, to open the book and to go to the board.
//
// Opening: OpenByName("DressPanel", DressOpenType mode, int number)
//   Create (0)  a new doll wearing the default body; `number` is not read
//   Edit   (1)  saved outfit `number`, saved again under the same number
//   Suit   (2)  book suit `number` on a new doll (with the default body)
// (the mode may also come as its int value).
// The studio is heavy: it opens behind the loading cover. It closes the home
// screen once shown, opens the sign-in panel or the book on its first build
// of the run (the book on every build once the day's sign-in is done), and
// the air drop 10 s after it was asked for. Saving a new outfit takes the
// next outfit number (GameData::BodySaveSum); leaving goes to the room
// studio (Save) or the board (ToDice), and a screen that cannot be opened
// keeps the studio open. Destroying it discards DressData and releases the
// loader's bundles.
#pragma once

#include "engine/core/components.h"
#include "engine/core/routine.h"
#include "game/core/panel.h"
#include "game/dress/dress_open_type.h"

namespace game {

class DressPanel final : public Panel<DressPanel> {
 public:
  static constexpr PanelSetup kSetup{"DressPanel", "Panel/DressPanel", PanelOrder::Canvas, CacheType::RealTime, true};

  void OnInit() override;
  void Inited() override;
  void OnShow(const PanelArgs& para) override;
  void OnShowed() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  // Opens the air drop (no arguments) while this panel exists.
  void OpenAirPanel();
  // The back key closes the studio's own window on top (the colour picker,
  // the take-off question, the save question) before anything else.
  std::optional<engine::Button*> BackButton() override;
  // Whether one of the studio's own windows is open (the air drop keeps out of its way).
  bool ShowsOwnWindow() const;
  // Shows or hides the take-everything-off button of the open studio.
  static void ShowDelete(bool on);
  // A tab click: the slot's list and tab open, the previous ones close, and
  // the hair colour strip shows on the FrontHair and BackHair tabs only. The
  // open tab again does nothing.
  void OnTabClick(int slot);
  // Starts the random dress (a running one starts over).
  void StartRandom();
  // What the save question's Yes does: a new outfit takes the next number
  // (and counts for the beginner tasks), the outfit is written, and the
  // studio leaves for the room (toRoom) or the board.
  void SaveAndLeave(bool toRoom);
  // Leaves for the room or the board without saving; false (logged) when
  // that screen could not be opened, and the studio stays.
  bool Leave(bool toRoom);

  static engine::Weak<engine::GameObject> deleteButtonObject;
  engine::Weak<engine::GameObject> verticalContainer;
  engine::Weak<engine::GameObject> tabContainer;
  engine::Weak<engine::GameObject> playerParent;
  engine::Weak<engine::CanvasGroup> saveTip;
  engine::Weak<engine::CanvasGroup> deleteTip;
  bool isNewOutfit = false;

  static constexpr const char* kVerticalTemplate = "Prefabs/Dress/DressVerticalItem";
  static constexpr const char* kHorizontalTemplate = "Prefabs/Dress/DressHorizontalItem";
  static constexpr const char* kItemTemplate = "Prefabs/Dress/DressItem";

 private:
  // The random dress: everything off, then one pick per pool slot, a frame apart.
  static engine::Routine Fun(engine::Weak<DressPanel> self);
  void AskToSave(bool toRoom);
  void BuildLists();
  void OpenSideScreens();
  engine::RoutineHandle fun_;
};

}  // namespace game
