// Hit testing and headless pointer dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;

namespace {

// A 1080x1920 screen with a root canvas; canvas units equal screen pixels.
struct Screen {
  Scene scene;
  GameObject* canvas = nullptr;
  PointerInput input{scene};

  Screen() {
    scene.Create("Main Camera")->AddComponent<Camera>()->screenSize = {1080, 1920};
    canvas = scene.Create("CanvasRoot");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }
  // An image centred at canvas point (x, y) relative to the centre of its parent.
  GameObject* Box(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* o = parent->AddChild(name);
    o->rect().SetAnchoredPosition(at);
    o->rect().SetSizeDelta(size);
    o->AddComponent<Image>();
    return o;
  }
  // Screen point of a canvas point (canvas origin at the screen centre).
  static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }
};

// Records every pointer event it gets.
class Recorder : public ComponentT<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> events;
  std::string endDragOver;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData& e) override {
    events.push_back("end");
    GameObject* over = e.pointerCurrentRaycast.get();
    endDragOver = over ? over->name() : "";
  }
};

}  // namespace

TEST(HitTest, DrawOrderAndWhatLetsThePointerThrough) {
  Screen s;
  GameObject* layerA = s.canvas->AddChild("Canvas");
  GameObject* layerB = s.canvas->AddChild("CanvasWindows");
  layerB->AddComponent<CanvasGroup>();  // open until a step changes it
  GameObject* back = s.Box(layerA, "Back", {0, 0}, {400, 400});
  GameObject* front = s.Box(layerA, "Front", {0, 0}, {200, 200});
  Image& backImg = back->FindComponentChecked<Image>("");
  Image& frontImg = front->FindComponentChecked<Image>("");
  CanvasGroup& group = layerB->FindComponentChecked<CanvasGroup>("");
  const Vector2 centre = Screen::At(0, 0);

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expectTop;  // null: nothing
  };
  GameObject* window = nullptr;
  const Step steps[] = {
      {"later sibling is on top", [] {}, "Front"},
      {"outside the front box the back one is hit", [] {}, nullptr},
      {"reordered", [&] { back->SetAsLastSibling(); }, "Back"},
      {"raycastTarget off passes through", [&] { backImg.raycastTarget = false; }, "Front"},
      {"a disabled image is not hit", [&] { frontImg.SetEnabled(false); }, nullptr},
      {"restore", [&] {
         backImg.raycastTarget = true;
         frontImg.SetEnabled(true);
         front->SetAsLastSibling();
       }, "Front"},
      {"a later layer covers an earlier one", [&] { window = s.Box(layerB, "Window", {0, 0}, {100, 100}); }, "Window"},
      {"a group that does not block lets the pointer through",
       [&] { group.blocksRaycasts = false; }, "Front"},
      {"a group with alpha 0 still blocks", [&] {
         group.blocksRaycasts = true;
         group.alpha = 0;
       }, "Window"},
      {"an inactive object is not hit", [&] { window->SetActive(false); }, "Front"},
      {"an overriding canvas with a higher order wins over later siblings", [&] {
         window->SetActive(true);
         auto* c = layerA->AddComponent<Canvas>();
         c->overrideSorting = true;
         c->sortingOrder = 5;
       }, "Front"},
  };
  for (const Step& st : steps) {
    st.change();
    const bool outside = std::string(st.what).find("outside") != std::string::npos;
    GameObject* top = RaycastTop(s.scene, outside ? Screen::At(150, 150) : centre);
    if (outside) {
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->name(), "Back") << st.what;
      continue;
    }
    if (st.expectTop) {
      ASSERT_NE(top, nullptr) << st.what;
      EXPECT_EQ(top->name(), st.expectTop) << st.what;
    } else {
      EXPECT_EQ(top, nullptr) << st.what;
    }
  }
  // Everything under the point, top-most first.
  const auto all = RaycastAll(s.scene, centre);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name(), "Front");
  EXPECT_EQ(all[1]->name(), "Back");
  EXPECT_EQ(all[2]->name(), "Window");
}

TEST(HitTest, ClipMaskAndRotation) {
  Screen s;
  GameObject* viewport = s.Box(s.canvas, "Viewport", {0, 0}, {200, 200});
  viewport->GetComponent<Image>()->raycastTarget = false;
  viewport->AddComponent<RectMask2D>();
  GameObject* item = s.Box(viewport, "Item", {0, 150}, {100, 200});  // spans y 50..250
  EXPECT_EQ(RaycastTop(s.scene, Screen::At(0, 80)), item);   // inside the mask
  EXPECT_EQ(RaycastTop(s.scene, Screen::At(0, 180)), nullptr);  // clipped away

  // A rotated box is hit by its own shape, not by its unrotated bounds.
  GameObject* bar = s.Box(s.canvas, "Bar", {300, 0}, {300, 20});
  EXPECT_EQ(RaycastTop(s.scene, Screen::At(400, 0)), bar);
  bar->rect().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(RaycastTop(s.scene, Screen::At(400, 0)), nullptr);
  EXPECT_EQ(RaycastTop(s.scene, Screen::At(300, 100)), bar);
}

TEST(Dispatch, ButtonClicksAndPressRules) {
  Screen s;
  GameObject* yes = s.Box(s.canvas, "YesButton", {-200, 0}, {200, 100});
  auto* button = yes->AddComponent<Button>();
  GameObject* label = s.Box(yes, "Text", {0, 0}, {150, 50});  // hit first, click bubbles up
  (void)label;
  GameObject* no = s.Box(s.canvas, "NoButton", {200, 0}, {200, 100});
  no->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  s.input.ClickObject(*yes);
  EXPECT_EQ(clicks, 1);
  // Pressed on one button, released on another: no click.
  s.input.PointerDown(Screen::At(-200, 0));
  s.input.PointerMove(Screen::At(-195, 0));
  s.input.PointerUp(Screen::At(200, 0));
  EXPECT_EQ(clicks, 1);
  // Not interactable: no click.
  button->interactable = false;
  s.input.ClickObject(*yes);
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  // Covered by a window: the window takes the press.
  GameObject* cover = s.Box(s.canvas, "Cover", {0, 0}, {1080, 1920});
  EXPECT_EQ(s.input.ClickObject(*yes), cover);
  EXPECT_EQ(clicks, 1);
  cover->GetComponent<Image>()->raycastTarget = false;
  s.input.ClickObject(*yes);
  EXPECT_EQ(clicks, 2);
  // A small wobble below the drag threshold is still a click.
  s.input.Drag(Screen::At(-200, 0), Screen::At(-195, 3));
  EXPECT_EQ(clicks, 3);
}

// A click action that throws (say, it reads a configuration row that is not
// there) is logged with the object it ran on; the press ends normally and the
// next press works.
TEST(Dispatch, AClickActionThatThrowsIsLoggedAndInputGoesOn) {
  Screen s;
  scene_test::LogCapture log;
  GameObject* go = s.Box(s.canvas, "GO", {0, 0}, {200, 100});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] {
    ++clicks;
    if (clicks == 1) throw std::runtime_error("no row \"diceawards\"");
  });
  EXPECT_NO_THROW(s.input.ClickObject(*go));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(s.input.Pointer(0), nullptr);  // released: no pointer left pressed
  bool named = false;
  for (const auto& line : log.lines) {
    named = named || (line.text.find("CanvasRoot/GO") != std::string::npos && line.text.find("diceawards") != std::string::npos);
  }
  EXPECT_TRUE(named) << log.All();
  s.input.ClickObject(*go);
  EXPECT_EQ(clicks, 2);
}

TEST(Dispatch, DraggingAnItemAndDroppingIt) {
  Screen s;
  GameObject* trash = s.Box(s.canvas, "Delete", {300, 0}, {100, 100});
  GameObject* item = s.Box(s.canvas, "Item", {-300, 0}, {100, 100});
  auto* rec = item->AddComponent<Recorder>();

  // Released over the drop target: no click, and the end-drag handler sees the target.
  s.input.Drag(Screen::At(-300, 0), Screen::At(300, 0), 3);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "up", "end"}));
  EXPECT_EQ(rec->endDragOver, "Delete");
  (void)trash;

  // A drag that ends on the pressed object itself still clicks (handlers check their own flag).
  rec->events.clear();
  s.input.Drag(Screen::At(-300, 0), Screen::At(-270, 0), 2);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  EXPECT_EQ(rec->endDragOver, "Item");

  rec->events.clear();
  s.input.Click(Screen::At(-300, 0));
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_FALSE(s.input.IsPointerDown());
}

TEST(Dispatch, DragOnAListScrollsInsteadOfClicking) {
  Screen s;
  GameObject* view = s.Box(s.canvas, "Scroll View", {0, 0}, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->inertia = false;  // gliding on after the release has its own tests
  view->AddComponent<RectMask2D>();
  GameObject* content = view->AddChild("Content");
  content->rect().SetAnchorMin({0, 1});
  content->rect().SetAnchorMax({1, 1});
  content->rect().SetPivot({0.5f, 1});
  content->rect().SetSizeDelta({0, 1200});
  scroll->content = &content->rect();
  GameObject* entry = s.Box(content, "Entry", {0, -100}, {400, 200});
  entry->rect().SetAnchorMin({0.5f, 1});
  entry->rect().SetAnchorMax({0.5f, 1});
  int clicks = 0;
  entry->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  s.input.Drag(Screen::At(0, 100), Screen::At(0, 160), 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 60, 1e-3f);
  s.input.Click(PointerInput::ScreenCenterOf(*entry));
  EXPECT_EQ(clicks, 1);

  // The wheel: one notch towards the user moves the content up by the
  // sensitivity, gliding there over a few frames.
  scroll->scrollSensitivity = 50;
  auto settle = [&] { Frame::Run(30); };
  s.input.Scroll(Screen::At(0, 0), {0, -1});
  settle();
  EXPECT_NEAR(content->rect().anchoredPosition().y, 110, 1e-3f);
  s.input.Scroll(Screen::At(0, 0), {0, 10});  // far up: stops at the top
  settle();
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 1e-3f);
  s.input.Scroll(Screen::At(0, 600), {0, -1});  // outside the view: nothing
  settle();
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 1e-3f);
}

TEST(Dispatch, SliderFollowsThePointerAlongItsDirection) {
  struct Case {
    Slider::Direction direction;
    float pressX, pressY;  // canvas point of the press
    float dragToX, dragToY;
    float afterPress, afterDrag;
  };
  // The track is 400 x 40 centred on the screen (or 40 x 400 for the vertical ones).
  const Case cases[] = {
      {Slider::Direction::LeftToRight, 100, 0, 900, 0, 0.75f, 1},
      {Slider::Direction::RightToLeft, 100, 0, -900, 0, 0.25f, 1},
      {Slider::Direction::BottomToTop, 0, -100, 0, -900, 0.25f, 0},
      {Slider::Direction::TopToBottom, 0, -100, 0, 50, 0.75f, 0.375f},
  };
  for (const Case& c : cases) {
    Screen s;
    const bool vertical = c.direction == Slider::Direction::BottomToTop || c.direction == Slider::Direction::TopToBottom;
    GameObject* o = s.Box(s.canvas, "Slider", {0, 0}, vertical ? Vector2{40, 400} : Vector2{400, 40});
    auto* slider = o->AddComponent<Slider>();
    slider->direction = c.direction;
    GameObject* fill = o->AddChild("Fill");
    slider->fillRect = &fill->rect();
    float last = -1;
    slider->onValueChanged.AddListener([&](float v) { last = v; });

    s.input.PointerDown(Screen::At(c.pressX, c.pressY));
    EXPECT_NEAR(slider->value(), c.afterPress, 1e-4f);
    EXPECT_NEAR(last, c.afterPress, 1e-4f);
    s.input.PointerMove(Screen::At(c.dragToX, c.dragToY));
    s.input.PointerUp(Screen::At(c.dragToX, c.dragToY));
    EXPECT_NEAR(slider->value(), c.afterDrag, 1e-4f);
    // The fill covers the part from the start to the value.
    const float n = slider->normalizedValue();
    const bool reversed = c.direction == Slider::Direction::RightToLeft || c.direction == Slider::Direction::TopToBottom;
    const Vector2 lo = fill->rect().anchorMin(), hi = fill->rect().anchorMax();
    EXPECT_NEAR(vertical ? lo.y : lo.x, reversed ? 1 - n : 0, 1e-4f);
    EXPECT_NEAR(vertical ? hi.y : hi.x, reversed ? 1 : n, 1e-4f);
  }
}

TEST(Dispatch, ButtonsOnADraggableItemClickAndTheItemStillDrags) {
  // A placed room item: it takes the press (to show its frame) and drags;
  // its corner buttons, a toggle and a text field sit on it.
  Screen s;
  GameObject* item = s.Box(s.canvas, "RoomItem(Clone)", {0, 0}, {400, 400});
  auto* rec = item->AddComponent<Recorder>();
  GameObject* buttons = item->AddChild("Btn");
  GameObject* del = s.Box(buttons, "rightup", {200, 200}, {80, 80});
  int deletes = 0;
  auto* delButton = del->AddComponent<Button>();
  delButton->onClick.AddListener([&] { ++deletes; });
  GameObject* icon = s.Box(del, "Icon", {0, 0}, {40, 40});  // the hit lands on the icon; the button takes it
  (void)icon;
  GameObject* flip = s.Box(buttons, "leftdown", {-200, -200}, {80, 80});
  auto* flipToggle = flip->AddComponent<Toggle>();
  flipToggle->SetIsOnWithoutNotify(false);

  // A tap on a button clicks it; the item gets nothing of it.
  s.input.Click(Screen::At(200, 200));
  EXPECT_EQ(deletes, 1);
  EXPECT_TRUE(rec->events.empty());
  s.input.Click(Screen::At(-200, -200));
  EXPECT_TRUE(flipToggle->isOn());
  EXPECT_TRUE(rec->events.empty());

  // A tap on the item's body is the item's own.
  s.input.Click(Screen::At(0, 0));
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(deletes, 1);

  // The item drags from its body, and from a button: a drag is no click.
  for (Vector2 from : {Screen::At(0, 0), Screen::At(200, 200)}) {
    rec->events.clear();
    s.input.Drag(from, from + Vector2{0, -300}, 3);
    ASSERT_FALSE(rec->events.empty());
    EXPECT_EQ(rec->events.front(), from == Screen::At(0, 0) ? "down" : "begin");
    EXPECT_EQ(std::count(rec->events.begin(), rec->events.end(), "drag"), 3);
    EXPECT_EQ(rec->events.back(), "end");
    EXPECT_EQ(deletes, 1);
  }
  // A button switched off still takes its press: nothing clicks.
  delButton->interactable = false;
  rec->events.clear();
  s.input.Click(Screen::At(200, 200));
  EXPECT_EQ(deletes, 1);
  EXPECT_TRUE(rec->events.empty());
}

namespace {

class DropCounter : public ComponentT<DropCounter>, public IDropHandler {
 public:
  int drops = 0;
  void OnDrop(PointerEventData&) override { ++drops; }
};

}  // namespace

TEST(Dispatch, APointerTakenAwayLetsGoWithoutClickingOrDropping) {
  Screen s;
  GameObject* trash = s.Box(s.canvas, "Delete", {300, 0}, {100, 100});
  auto* bin = trash->AddComponent<DropCounter>();
  GameObject* item = s.Box(s.canvas, "Item", {-300, 0}, {100, 100});
  auto* rec = item->AddComponent<Recorder>();
  using Events = std::vector<std::string>;

  // Pressed, then taken away: let go, no click.
  s.input.PointerDown(Screen::At(-300, 0));
  s.input.Cancel();
  EXPECT_EQ(rec->events, (Events{"down", "up"}));
  EXPECT_FALSE(s.input.IsPointerDown());

  // Dragged onto the drop target, then taken away: the drag ends, nothing is dropped.
  rec->events.clear();
  s.input.PointerDown(Screen::At(-300, 0));
  s.input.PointerMove(Screen::At(300, 0));
  s.input.CancelAll();
  EXPECT_EQ(rec->events, (Events{"down", "begin", "drag", "up", "end"}));
  EXPECT_EQ(bin->drops, 0);

  // A press whose release never came: the next press lets it go without a click, then clicks itself.
  rec->events.clear();
  s.input.PointerDown(Screen::At(-300, 0));
  s.input.PointerDown(Screen::At(-300, 0));
  s.input.PointerUp(Screen::At(-300, 0));
  EXPECT_EQ(rec->events, (Events{"down", "up", "down", "up", "click"}));
  s.input.Cancel();  // nothing down: nothing happens
  EXPECT_EQ(rec->events.size(), 5u);

  // A list held stretched past its end springs back once the finger is taken away.
  GameObject* view = s.Box(s.canvas, "Scroll View", {0, 500}, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = view->AddChild("Content");
  content->rect().SetAnchorMin({0, 1});
  content->rect().SetAnchorMax({1, 1});
  content->rect().SetPivot({0.5f, 1});
  content->rect().SetSizeDelta({0, 1200});
  scroll->content = &content->rect();
  s.input.PointerDown(Screen::At(0, 500));
  Frame::Run(1);
  s.input.PointerMove(Screen::At(0, 300));
  Frame::Run(10);  // held still, stretched
  ASSERT_LT(content->rect().anchoredPosition().y, -20);
  s.input.CancelAll();
  EXPECT_FALSE(scroll->isDragging());
  Frame::Run(120);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 1e-3f);
  EXPECT_FALSE(scroll->isMoving());
}

// A window growing open moves its close button out from under a still
// finger between the press and the release: the tap still belongs to the
// button, unless the finger slid away or something now covers the button.
TEST(Dispatch, ATapFollowsAButtonThatMovedUnderAStillFinger) {
  struct Case {
    const char* what;
    Vector2 releaseOffset;  // from the press point
    bool coverAppears;      // a window opens over the button before the release
    int clicks;
  };
  const Case cases[] = {
      {"still finger, the window grows", {0, 0}, false, 1},
      {"a wobble below the drag threshold", {4, -3}, false, 1},
      {"the finger slides away", {60, 0}, false, 0},
      {"a window opened over the button meanwhile", {0, 0}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.input.dragThreshold = 10;
    GameObject* body = s.Box(s.canvas, "BG", {0, 0}, {800, 1000});
    body->rect().SetLocalScale({0.3f, 0.1f, 0.0f});  // the first frame of a pop-open
    GameObject* close = s.Box(body, "Close", {350, 450}, {100, 100});
    auto* button = close->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    const Vector2 press = PointerInput::ScreenCenterOf(*close);
    s.input.PointerDown(press);
    body->rect().SetLocalScale({0.6f, 0.5f, 0.45f});  // a frame later, well on its way
    ASSERT_GT(Distance(PointerInput::ScreenCenterOf(*close), press), 60.0f);
    if (c.coverAppears) s.Box(s.canvas, "Cover", {0, 0}, {1080, 1920});
    s.input.PointerUp(press + c.releaseOffset);
    EXPECT_EQ(clicks, c.clicks);
  }
}
