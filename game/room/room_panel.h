// The room studio's screen and the game's hub: the room (a background and
// the placed items), a tab and a list per category (the saved dolls first),
// the buttons to the other screens (sign-in, book, wheel, wish pool,
// princess test, letter collection, the board), the music switch, the
// contact button, a clear-room button, the fold button that hides the menus
// and the screenshot mode that saves and shares a picture of the room.
//
// Opened without arguments, behind the loading cover (heavy). Each opening
// rebuilds every list from the tables, the outfit files and the room file.
// The room is saved whenever the player changes it, when the game loses
// focus and when the panel goes, but only once the room file has been
// loaded: a save before that would write an empty room over the saved one.
// Destroying it discards RoomData, releases unused sprites and hides the
// banner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/panel.h"
#include "game/state/local_data.h"

namespace game {

class RoomPanel final : public Panel<RoomPanel> {
 public:
  static constexpr PanelSetup kSetup{"RoomPanel", "Panel/RoomPanel", PanelOrder::Canvas, CacheType::RealTime, true};

  // The live room panel (set on creation, cleared when it goes).
  static engine::Weak<RoomPanel> _instance;

  void OnInit() override;
  void Inited() override;
  void Destroy(PanelBase* panel, const std::string& name) override;

  // The background item ID; setting it shows that picture on "BG".
  int BGID() const { return bgId_; }
  void SetBGID(int id);
  engine::Image* BgImage();

  // Writes the room file from what the room shows (back to front). Does
  // nothing (false) before the room file has been loaded.
  bool Save();
  bool roomLoaded() const { return roomLoaded_; }
  // The saved outfit n (none when its file is missing or does not read).
  static std::optional<LocalRoleData> CreateRoleByData(int n);

  // The fold button: hides the menus and moves the room down by 230 units, or back.
  void Flex();
  bool isFolded = false;
  // Screenshot mode: folds the room and shows the capture buttons, or the reverse.
  void OpenScreen();
  void CloseScreen();
  void ScreenInit();
  // The screenshot mode's buttons: a picture of the room into the gallery
  // folder (room_files::PictureFolder), and the same picture then offered
  // through the share sheet. Over four frames: the flash with every control
  // hidden, the picture of the room alone, the gallery scan, the controls
  // back with a toast saying whether the picture was saved. A tap while a
  // picture is being taken is ignored.
  void StartCapture(bool share);
  bool capturing() const { return capturing_; }
  // Removes every placed item (each placement freed) and starts the offset again.
  void ClearRoom();
  // The music switch: on/off, the off mark, "ClickMusic".
  void SwitchMusic();
  // Opens the board, then closes the room.
  void ToDice();
  // Shows or hides the question whether to clear the room.
  void AskToClear(bool on);
  // The back key answers the clearing question (no), then leaves the
  // screenshot mode; otherwise the room has nothing to close.
  std::optional<engine::Button*> BackButton() override;

  engine::Weak<engine::GameObject> Content;  // parent of every placed item
  engine::Weak<engine::RectTransform> contentRect;
  engine::Weak<engine::GameObject> CreateBodyGridTransform;  // the doll list's entries' parent
  engine::Weak<engine::GameObject> verticalContainer, tabContainer;
  engine::Weak<engine::CanvasGroup> UI, deleteTip, ScreenPanel;
  engine::Weak<engine::GameObject> flexObject, screenUI, flash, deleteTarget;
  engine::Weak<engine::RectTransform> flexRect;
  engine::Weak<engine::Image> flexOpenImage, flexClosedImage;
  engine::Weak<engine::GameObject> moreButtonList, musicOffMark, signinRedDot, collectRedDot, taskRedDot;
  std::string screenshotPath;

  static constexpr const char* kBodyVerticalTemplate = "Prefabs/Room/RoomBodyVerticalItem";
  static constexpr const char* kVerticalTemplate = "Prefabs/Room/RoomVerticalItem";
  static constexpr const char* kHorizontalTemplate = "Prefabs/Room/RoomHorizontalItem";
  static constexpr const char* kGridItemTemplate = "Prefabs/Room/RoomGridItem";
  static constexpr float kFoldDrop = 230;
  static constexpr int kSavedText = 10035;
  static constexpr int kNotSavedText = 10431;

 private:
  void BindButtons();
  void BuildLists();
  void BuildDollList();
  void LoadRoom();
  void PlaceSaved(const LocalRoomDataItem& item);
  void SetTexts();
  void OnFocus(bool focused);
  void OnSignin();
  void OnTask(int unclaimed);
  void StartShine();
  static engine::Routine Copy(engine::Weak<RoomPanel> self);
  static engine::Routine CaptureRoutine(engine::Weak<RoomPanel> self, bool share);
  // Hides (false) or shows again (true) what a picture of the room leaves
  // out: the screenshot buttons, the touch effect, the banner, a shown frame.
  void ShowControlsForCapture(bool on);

  int bgId_ = 0;
  bool roomLoaded_ = false;
  engine::Event<bool>::Id focusListener_ = 0;
  bool focusListening_ = false;
  engine::RoutineHandle copy_;
  engine::RoutineHandle capture_;
  bool capturing_ = false;
};

}  // namespace game
