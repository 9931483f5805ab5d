// The front end's touch and mouse wiring when a press never sees its release:
// the game sent to the background or losing focus with a finger down lets
// the press go without a click, and a release that never came does not
// leave the screen deaf to the next touch.
// (Its own program: the front end opens and closes the display itself.)
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/components.h"
#include "engine/front/app.h"
#include "engine/front/application.h"
#include "tests/front/test_support.h"

namespace {

// A button over the middle half of a 540x960 screen.
class TouchGame final : public engine::FrontGame {
 public:
  void Start(engine::FrontApp& app) override {
    engine::Scene& scene = *engine::Scene::Current();
    engine::GameObject* canvas = scene.Create("CanvasRoot");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* button = canvas->AddChild("Button");
    button->rect().SetSizeDelta({540, 960});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    app.RunFrames(1);

    // Down on the button, then the game goes to the background: no click, and nothing is held.
    Finger(SDL_FINGERDOWN, 3);
    app.DeliverEvents();
    heldBeforeBackground = app.pointer().IsPointerDown();
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    app.DeliverEvents();
    afterBackground = {clicks, app.pointer().IsPointerDown()};
    // Another finger taps: it is heard.
    Finger(SDL_FINGERDOWN, 5);
    Finger(SDL_FINGERUP, 5);
    app.DeliverEvents();
    afterNextTap = clicks;

    // A release that never came: the next touch of the same finger is a new press.
    Finger(SDL_FINGERDOWN, 0);
    app.DeliverEvents();
    Finger(SDL_FINGERDOWN, 0);
    Finger(SDL_FINGERUP, 0);
    app.DeliverEvents();
    afterLostRelease = clicks;

    // The mouse on the desktop: pressed, focus lost, released elsewhere: no click, and the next click counts.
    Mouse(SDL_MOUSEBUTTONDOWN);
    app.DeliverEvents();
    app.SetFocus(false);
    Mouse(SDL_MOUSEBUTTONUP);
    app.DeliverEvents();
    app.SetFocus(true);
    afterFocusLoss = clicks;
    Mouse(SDL_MOUSEBUTTONDOWN);
    Mouse(SDL_MOUSEBUTTONUP);
    app.DeliverEvents();
    afterMouseClick = clicks;
    engine::Application::Quit();
  }

  int clicks = 0;
  bool heldBeforeBackground = false;
  std::pair<int, bool> afterBackground{-1, true};
  int afterNextTap = -1, afterLostRelease = -1, afterFocusLoss = -1, afterMouseClick = -1;

 private:
  static void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A finger at the centre of the screen.
  static void Finger(Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The left button at the centre of the window.
  void Mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

TEST(AppInput, APressThatLosesItsReleaseNeitherClicksNorLeavesTheScreenDeaf) {
  fronttest::TempDir dir;
  TouchGame game;
  std::vector<std::string> args = {"app_input", "--headless", "--size", "540x960", "--data-dir", dir / "data",
                                   "--frames", "10"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(engine::FrontApp::Main(static_cast<int>(argv.size()), argv.data(), &game), 0);
  EXPECT_TRUE(game.heldBeforeBackground);
  EXPECT_EQ(game.afterBackground, std::make_pair(0, false)) << "(clicks, still held) after the background";
  EXPECT_EQ(game.afterNextTap, 1) << "the next finger's tap";
  EXPECT_EQ(game.afterLostRelease, 2) << "a lost release: only the new tap clicks";
  EXPECT_EQ(game.afterFocusLoss, 2) << "a press across a focus loss does not click";
  EXPECT_EQ(game.afterMouseClick, 3);
}

}  // namespace
