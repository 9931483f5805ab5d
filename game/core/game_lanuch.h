// The launcher: the component on the scene's root canvas object "CanvasRoot".
//
// When it wakes it adapts the canvases to the screen; when it starts it runs
// the start-up sequence, one step per frame:
//   1. saves a stopped run left unfinished are completed (object files);
//      every table and text is checked (contentcheck's rules: any problem
//      stops here, exit status 2); then the tables (CommonData), the loader,
//      the panel layers, the language texts
//   2. the ad service
//   3. the splash panel
//   4. the start-up cover goes, the touch effect comes
//   5. day resets (task log-in counter, letter collection)
// While the game runs it keeps the interstitial gate timer, reacts to focus
// changes (saving the leaving time, offline dice power, hiding and re-showing
// the banner; the front end delivers one focus gain at start), tells the
// player once when progress stops reaching the disk, and hosts every routine
// that must outlive a panel.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

// Facts about the screen for the large-screen rule (the front end fills them in).
struct ScreenInfo {
  float width = 0, height = 0;  // pixels
  float dpi = 0;                // dots per inch as reported (0: unknown)
};

class GameLanuch : public engine::ComponentT<GameLanuch> {
 public:
  // The one launcher, set when it wakes; null before and after.
  static GameLanuch* _instance;

  // Run the start-up sequence when the launcher starts (on in the game's
  // scene; tests that only need the launcher as a host turn it off).
  bool runStartUp = true;

  bool isLargeScreen = false;
  float insertTimer = 0;
  bool isToStore = false;
  float focusLostTime = 0;
  float awayTime = 0;

  // Read by the screen rule when the launcher wakes; tests and the front end set it.
  static ScreenInfo screen;
  // The large-screen test alone: diagonal / (3 x dpi) >= 7. A dpi of 0 counts
  // as large; a zero-sized screen does not.
  static bool IsLargeScreen(const ScreenInfo& info);

  // Set when start-up step 1 could not load the configuration; holds the
  // message (file, line, field, problem). The program ends with status 2.
  static std::string startupError;

  // Asks the ad service to show the banner at position code 2 (top centre).
  void WaitShowBanner();
  // Drops the configuration, panel, room and dress singletons and rebuilds
  // the scene through `sceneLoader` (the front end installs it).
  void LoadSene(const std::string& sceneName);
  static inline std::function<void(const std::string&)> sceneLoader;

  // Focus changes as the platform reports them.
  void OnApplicationFocus(bool focused);
  // The offline dice power for `seconds` away, granted on every focus
  // regain; installed by the game (the board's data), so the launcher does
  // not depend on the board.
  static inline std::function<void(int seconds)> grantOfflinePower;

  // Toast text shown once when progress can no longer be saved.
  static constexpr int kNotSavedTextId = 10600;

  // Steps of the start-up sequence run so far (0..5), for diagnostics.
  int startupStep() const { return startupStep_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine StartUp(engine::Weak<GameLanuch> self);
  void DayResets();
  int startupStep_ = 0;
  engine::Event<bool>::Id focusListener_ = 0;
  engine::Event<>::Id quitListener_ = 0;
  bool listening_ = false;
};

}  // namespace game
