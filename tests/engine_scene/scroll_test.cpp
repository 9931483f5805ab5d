// Scroll views feel like a phone's: a fling glides on and slows down, the
// ends stretch and spring back, a finger on a gliding list stops it, the
// wheel glides by notches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>
#include <string>

#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "helpers.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A 400 x 400 vertical scroll view at the centre of a 1080x1920 screen
// (canvas units = pixels) over a content `height` high, with a button entry at its top.
struct ScrollScreen {
  Scene scene;
  PointerInput input{scene};
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
  int moves = 0;  // onValueChanged calls

  explicit ScrollScreen(float height = 5000) {
    Frame::ResetTiming();
    scene.Create("Main Camera")->AddComponent<Camera>()->screenSize = {1080, 1920};
    GameObject* canvas = scene.Create("CanvasRoot");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    view = canvas->AddChild("Scroll View");
    view->rect().SetSizeDelta({400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = view->AddChild("Content");
    content->rect().SetAnchorMin({0, 1});
    content->rect().SetAnchorMax({1, 1});
    content->rect().SetPivot({0.5f, 1});
    content->rect().SetSizeDelta({0, height});
    scroll->content = &content->rect();
    GameObject* entry = content->AddChild("Entry");
    entry->rect().SetAnchorMin({0.5f, 1});
    entry->rect().SetAnchorMax({0.5f, 1});
    entry->rect().SetAnchoredPosition({0, -200});
    entry->rect().SetSizeDelta({400, 400});
    entry->AddComponent<Image>();
    entry->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    scroll->onValueChanged.AddListener([this](Vector2) { ++moves; });
  }
  ~ScrollScreen() { Frame::ResetTiming(); }

  // How far the content is scrolled down (0 = its top at the view's top).
  float Scrolled() const { return content->rect().anchoredPosition().y; }
  static Vector2 At(float y) { return {540, 960 + y}; }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame::Step(kFrame);
  }
  // A finger: down at `from`, then `moveFrames` frames each moving `perFrame`
  // pixels up (negative: down), then up with the last move, or after
  // `holdFrames` frames held still.
  void Swipe(float from, float perFrame, int moveFrames, int holdFrames = 0) {
    input.PointerDown(At(from));
    Step();
    float y = from;
    for (int i = 0; i < moveFrames; ++i) {
      y += perFrame;
      input.PointerMove(At(y));
      if (i + 1 < moveFrames || holdFrames > 0) Step();
    }
    Step(holdFrames);
    input.PointerUp(At(y));
  }
  // Runs frames until the content rests (at most `limit`); returns how many ran.
  int RunUntilStill(int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (!scroll->isMoving()) return i;
      Step();
    }
    return limit;
  }
};

}  // namespace

TEST(ScrollFeel, AFlingGlidesOnSlowsDownAndStops) {
  ScrollScreen s;
  s.Swipe(-150, 20, 8);  // 20 px a frame: 1200 units a second, upwards
  EXPECT_EQ(s.clicks, 0);
  const float v0 = s.scroll->velocity().y;
  EXPECT_NEAR(v0, 1200, 1);
  EXPECT_EQ(s.scroll->velocity().x, 0);
  const float released = s.Scrolled();
  EXPECT_NEAR(released, 160, 1e-2f);  // the touched spot stayed under the finger

  // Each frame slower than the one before, never backwards.
  float last = released, lastStep = 1e9f;
  for (int i = 0; i < 30; ++i) {
    ScrollScreen::Step();
    const float stepLength = s.Scrolled() - last;
    EXPECT_GT(stepLength, 0) << "frame " << i;
    EXPECT_LT(stepLength, lastStep) << "frame " << i;
    last = s.Scrolled();
    lastStep = stepLength;
  }
  // After one second the speed is decelerationRate of what it was.
  ScrollScreen::Step(30);
  EXPECT_NEAR(s.scroll->velocity().y, v0 * 0.135f, v0 * 0.01f);

  const int frames = s.RunUntilStill();
  EXPECT_LT(frames, 1200) << "the glide ends";
  EXPECT_EQ(s.scroll->velocity(), (Vector2{0, 0}));
  // The whole glide: v0 / ln(1 / 0.135) units, give or take the frame steps.
  EXPECT_NEAR(s.Scrolled() - released, v0 / std::log(1 / 0.135f), 0.03f * v0 / std::log(1 / 0.135f));
  const int movesAtRest = s.moves;
  ScrollScreen::Step(10);
  EXPECT_EQ(s.moves, movesAtRest) << "a list at rest costs nothing and says nothing";
}

TEST(ScrollFeel, ReleaseSpeedDependsOnTheLastMoments) {
  struct Case {
    const char* what;
    float perFrame;
    int holdFrames;
    float expectSpeed;
  };
  const Case cases[] = {
      {"a fast swipe", 30, 0, 1800},
      {"a slow drag", 2, 0, 120},
      {"a finger that stopped before it lifted", 30, 10, 0},
      {"a drag down", -25, 0, -1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollScreen s;
    s.scroll->SetNormalizedPosition({0, 0.5f});  // room both ways
    s.Swipe(-100, c.perFrame, 10, c.holdFrames);
    EXPECT_NEAR(s.scroll->velocity().y, c.expectSpeed, 1);
  }
  // Without inertia nothing glides.
  ScrollScreen s;
  s.scroll->inertia = false;
  s.Swipe(-150, 20, 8);
  const float released = s.Scrolled();
  ScrollScreen::Step(20);
  EXPECT_EQ(s.Scrolled(), released);
}

TEST(ScrollFeel, TheEndsStretchAndSpringBack) {
  struct Case {
    const char* what;
    ScrollRect::MovementType type;
  };
  const Case cases[] = {{"elastic", ScrollRect::MovementType::Elastic},
                        {"clamped", ScrollRect::MovementType::Clamped},
                        {"unrestricted", ScrollRect::MovementType::Unrestricted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollScreen s(1000);  // 600 hidden
    s.scroll->movementType = c.type;
    // Pull the top down by 300 px, a little at a time, and let go holding still.
    s.input.PointerDown(ScrollScreen::At(0));
    ScrollScreen::Step();
    float previous = 0;
    for (int i = 1; i <= 10; ++i) {
      s.input.PointerMove(ScrollScreen::At(-30.0f * static_cast<float>(i)));
      ScrollScreen::Step();
      const float over = -s.Scrolled();  // how far the top came down
      const float pulled = 30.0f * static_cast<float>(i);
      if (c.type == ScrollRect::MovementType::Elastic) {
        EXPECT_GT(over, previous) << "more pull, more stretch";
        EXPECT_LT(over, pulled) << "but less than the pull";
        EXPECT_LT(over, 400) << "never a whole view";
      } else if (c.type == ScrollRect::MovementType::Clamped) {
        EXPECT_EQ(over, 0);
      } else {
        EXPECT_NEAR(over, pulled, 1e-2f);
      }
      previous = over;
    }
    ScrollScreen::Step(5);
    s.input.PointerUp(ScrollScreen::At(-300));
    // Back to the end, without passing it, and at rest.
    float lowest = s.Scrolled();
    const int frames = s.RunUntilStill(120);
    for (int i = 0; i < 5; ++i) ScrollScreen::Step();
    lowest = std::min(lowest, s.Scrolled());
    if (c.type == ScrollRect::MovementType::Unrestricted) {
      EXPECT_NEAR(s.Scrolled(), -300, 1e-2f) << "nothing pulls it back";
      continue;
    }
    EXPECT_LE(frames, 60) << "the spring takes under a second";
    EXPECT_EQ(s.Scrolled(), 0) << "settled exactly on the end";
    EXPECT_FALSE(s.scroll->isMoving());
    EXPECT_LE(s.Scrolled(), 0.0f);

    // A fling into the far end passes it (elastic) or stops on it (clamped), then rests on it.
    s.Swipe(-150, 40, 6);
    float farthest = 0;
    for (int i = 0; i < 120; ++i) {
      ScrollScreen::Step();
      farthest = std::max(farthest, s.Scrolled());
    }
    EXPECT_NEAR(s.Scrolled(), 600, 1e-2f);
    EXPECT_FALSE(s.scroll->isMoving());
    if (c.type == ScrollRect::MovementType::Elastic) EXPECT_GT(farthest, 600.5f);
    else EXPECT_LE(farthest, 600.01f);
  }
}

TEST(ScrollFeel, CatchingAListOverItsEndDoesNotMakeItJump) {
  ScrollScreen s(1000);
  s.input.PointerDown(ScrollScreen::At(0));
  ScrollScreen::Step();
  s.input.PointerMove(ScrollScreen::At(-250));
  ScrollScreen::Step();
  s.input.PointerUp(ScrollScreen::At(-250));
  ScrollScreen::Step(2);  // springing back
  const float caught = s.Scrolled();
  ASSERT_LT(caught, -20);
  s.input.PointerDown(ScrollScreen::At(0));
  s.input.PointerMove(ScrollScreen::At(-12));  // just past the drag threshold
  EXPECT_NEAR(s.Scrolled(), caught, 8) << "picks up where it was";
  EXPECT_LT(s.Scrolled(), caught) << "and follows the finger down";
  s.input.PointerUp(ScrollScreen::At(-12));
}

TEST(ScrollFeel, AFingerOnAGlidingListStopsItWithoutClicking) {
  ScrollScreen s;
  s.Swipe(-150, 30, 6);
  ScrollScreen::Step(3);
  ASSERT_GT(s.scroll->velocity().y, 500);
  // The tap lands on the entry: it stops the glide and does not click.
  const float at = s.Scrolled();
  s.input.Click(ScrollScreen::At(0));
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(s.scroll->velocity(), (Vector2{0, 0}));
  ScrollScreen::Step(10);
  EXPECT_EQ(s.Scrolled(), at);
  // On a list at rest the same tap clicks.
  s.scroll->SetNormalizedPosition({0, 1});
  s.input.Click(ScrollScreen::At(0));
  EXPECT_EQ(s.clicks, 1);
  // A press that wobbles less than the drag threshold still clicks; a drag does not.
  s.input.Drag(ScrollScreen::At(0), ScrollScreen::At(6), 3);
  EXPECT_EQ(s.clicks, 2);
  s.input.Drag(ScrollScreen::At(0), ScrollScreen::At(60), 3);
  EXPECT_EQ(s.clicks, 2);
}

TEST(ScrollFeel, TheWheelGlidesByNotchesAndStopsAtTheEnds) {
  struct Case {
    const char* what;
    float smoothing;
    Vector2 notches;
    float expect;  // scrolled after the glide, from the top
  };
  const Case cases[] = {
      {"one notch down", 0.08f, {0, -1}, 60},
      {"three notches at once", 0.08f, {0, -3}, 180},
      {"a touchpad's fraction", 0.08f, {0, -0.5f}, 30},
      {"up at the top: nothing", 0.08f, {0, 2}, 0},
      {"far down: the end", 0.08f, {0, -1000}, 600},
      {"a sideways wheel to the right on a vertical list", 0.08f, {1, 0}, 60},
      {"at once", 0, {0, -2}, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollScreen s(1000);
    s.scroll->wheelSmoothing = c.smoothing;
    s.input.Scroll(ScrollScreen::At(0), c.notches);
    if (c.smoothing > 0 && c.expect > 0) {
      EXPECT_LT(s.Scrolled(), c.expect) << "glides, does not jump";
      ScrollScreen::Step();
      EXPECT_GT(s.Scrolled(), 0) << "starts at once";
    }
    ScrollScreen::Step(30);
    EXPECT_NEAR(s.Scrolled(), c.expect, 1e-3f);
    EXPECT_FALSE(s.scroll->isMoving());
  }
  // Notches during a glide add up.
  ScrollScreen s(1000);
  s.input.Scroll(ScrollScreen::At(0), {0, -1});
  ScrollScreen::Step(2);
  s.input.Scroll(ScrollScreen::At(0), {0, -1});
  ScrollScreen::Step(30);
  EXPECT_NEAR(s.Scrolled(), 120, 1e-3f);
}

TEST(ScrollFeel, AGlideGoesOnWhileTheGameIsPaused) {
  ScrollScreen s;
  Time::SetTimeScale(0);
  s.Swipe(-150, 20, 8);
  const float released = s.Scrolled();
  ScrollScreen::Step(10);
  EXPECT_GT(s.Scrolled(), released + 100);
  Time::SetTimeScale(1);
}

TEST(ScrollFeel, TemplatesChooseTheMovement) {
  struct Case {
    const char* settings;
    ScrollRect::MovementType type;
  };
  const Case cases[] = {
      {"", ScrollRect::MovementType::Elastic},
      {R"(, "movementType": "Clamped")", ScrollRect::MovementType::Clamped},
      {R"(, "movementType": "Unrestricted")", ScrollRect::MovementType::Unrestricted},
      {R"(, "clamped": true)", ScrollRect::MovementType::Clamped},
      {R"(, "clamped": false)", ScrollRect::MovementType::Unrestricted},
  };
  for (const Case& c : cases) {
    auto tree = Templates::Parse(std::string(R"({"components": [{"type": "ScrollRect")") + c.settings + "}]}", "S.json");
    EXPECT_EQ(tree->GetComponent<ScrollRect>()->movementType, c.type) << c.settings;
  }
  auto tuned = Templates::Parse(R"({"components": [{"type": "ScrollRect", "inertia": false, "elasticity": 0.2,
    "decelerationRate": 0.5, "wheelSmoothing": 0, "scrollSensitivity": 90}]})",
                                "S.json");
  const ScrollRect& t = *tuned->GetComponent<ScrollRect>();
  EXPECT_FALSE(t.inertia);
  EXPECT_FLOAT_EQ(t.elasticity, 0.2f);
  EXPECT_FLOAT_EQ(t.decelerationRate, 0.5f);
  EXPECT_FLOAT_EQ(t.wheelSmoothing, 0);
  EXPECT_FLOAT_EQ(t.scrollSensitivity, 90);

  const char* bad[] = {
      R"("clamped": true, "movementType": "Elastic")",
      R"("movementType": "Bouncy")",
      R"("decelerationRate": 1.5)",
      R"("elasticity": -1)",
  };
  for (const char* b : bad) {
    EXPECT_THROW(Templates::Parse(std::string(R"({"components": [{"type": "ScrollRect", )") + b + "}]}", "S.json"),
                 TemplateError)
        << b;
  }
}

// Fingers, the wheel and content size changes in any order: a clamped list
// never shows past an end, an elastic one always comes to rest inside its
// ends once let go, and every glide ends (no endless springing, no NaN).
// Seeded, so a failure repeats; the last operations are printed.
TEST(ScrollFeel, AnyOrderOfInputComesToRestInside) {
  using Type = ScrollRect::MovementType;
  for (Type type : {Type::Elastic, Type::Clamped, Type::Unrestricted}) {
    SCOPED_TRACE(static_cast<int>(type));
    ScrollScreen s(3000);
    s.scroll->movementType = type;
    std::mt19937 rng(77 + static_cast<int>(type));
    auto pick = [&](int lo, int hi) { return static_cast<float>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    float height = 3000;
    auto end = [&] { return std::max(0.0f, height - 400); };
    float y = 0;
    bool down = false;
    std::vector<std::string> log;
    auto recent = [&] {
      std::string r;
      for (size_t i = log.size() > 6 ? log.size() - 6 : 0; i < log.size(); ++i) r += log[i] + "; ";
      return r;
    };
    auto checkFrame = [&] {
      ASSERT_TRUE(std::isfinite(s.Scrolled())) << recent();
      if (type == Type::Clamped) {
        ASSERT_GE(s.Scrolled(), -1e-3f) << recent();
        ASSERT_LE(s.Scrolled(), end() + 1e-3f) << recent();
      }
    };
    for (int op = 0; op < 300; ++op) {
      const int what = static_cast<int>(pick(0, 6));
      if (what <= 2) {
        if (!down) {
          y = pick(-180, 180);
          s.input.PointerDown(ScrollScreen::At(y));
          down = true;
          log.push_back("press");
        } else if (what == 0) {
          s.input.PointerUp(ScrollScreen::At(y));
          down = false;
          log.push_back("release");
        } else {
          const float d = pick(-120, 120);
          for (int i = 0; i < 3; ++i) {
            y += d;
            s.input.PointerMove(ScrollScreen::At(y));
            ScrollScreen::Step();
            checkFrame();
          }
          log.push_back("move " + std::to_string(d));
        }
      } else if (what == 3) {
        s.input.Scroll(ScrollScreen::At(0), {0, pick(-4, 4)});
        log.push_back("wheel");
      } else if (what == 4) {
        height = pick(0, 3) == 0 ? pick(0, 400) : pick(400, 6000);
        s.content->rect().SetSizeDelta({0, height});
        log.push_back("height " + std::to_string(height));
      } else {
        for (int i = static_cast<int>(pick(1, 30)); i > 0; --i) {
          ScrollScreen::Step();
          checkFrame();
        }
        log.push_back("frames");
      }
      ScrollScreen::Step();
      checkFrame();
      if (HasFatalFailure()) return;
      // Now and then the finger lifts and the list is left alone.
      if (pick(0, 9) == 0) {
        if (down) s.input.PointerUp(ScrollScreen::At(y));
        down = false;
        log.push_back("left alone");
        const int frames = s.RunUntilStill(900);
        ASSERT_LT(frames, 900) << "still moving after 15 s: " << recent();
        ASSERT_TRUE(std::isfinite(s.Scrolled())) << recent();
        if (type != Type::Unrestricted) {
          EXPECT_GE(s.Scrolled(), -0.02f) << recent();
          EXPECT_LE(s.Scrolled(), end() + 0.02f) << recent();
        }
        if (HasFailure()) return;
      }
    }
  }
}

// The list moved by code while a finger holds it (a jump to a row, the
// wheel): the drag goes on from there instead of snapping back under the finger.
TEST(ScrollFeel, AJumpUnderAFingerIsWhereTheDragGoesOn) {
  struct Case {
    const char* what;
    std::function<void(ScrollRect&)> move;
  };
  const Case cases[] = {
      {"normalized position", [](ScrollRect& r) { r.SetVerticalNormalizedPosition(0.5f); }},
      {"scroll by", [](ScrollRect& r) { r.ScrollBy({0, 900}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollScreen s;
    s.input.PointerDown(ScrollScreen::At(-100));
    ScrollScreen::Step();
    s.input.PointerMove(ScrollScreen::At(-40));  // past the drag threshold: 60 up
    ScrollScreen::Step();
    ASSERT_TRUE(s.scroll->isDragging());
    ASSERT_NEAR(s.Scrolled(), 60, 1e-3f);
    c.move(*s.scroll);
    const float jumped = s.Scrolled();
    ASSERT_GT(jumped, 500);
    s.input.PointerMove(ScrollScreen::At(-10));
    EXPECT_NEAR(s.Scrolled(), jumped + 30, 1e-2f);
    s.input.PointerUp(ScrollScreen::At(-10));
  }
}
