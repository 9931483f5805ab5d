// UI component model: canvas groups, scaler and camera, controls, text size, colours.
#include <gtest/gtest.h>

#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;
using scene_test::ExpectNear;

// The leaf has no group of its own, so each query has to gather its answer from the three groups
// above it. Alphas multiply (0.5 x 0.5 x 0.8 = 0.2), while one false flag on an enabled ancestor
// is enough to switch interaction or raycasts off.
TEST(CanvasGroup, NestedGroupsCombine) {
  Scene scene;
  GameObject* outer = scene.Create("Outer");
  GameObject* middle = outer->AddChild("Middle");
  GameObject* inner = middle->AddChild("Inner");
  GameObject* leaf = inner->AddChild("Leaf");
  auto* g1 = outer->AddComponent<CanvasGroup>();
  auto* g2 = middle->AddComponent<CanvasGroup>();
  auto* g3 = inner->AddComponent<CanvasGroup>();

  struct Case {
    const char* what;
    float a1, a2, a3;
    bool i1, i2, i3;  // interactable
    bool b1, b2, b3;  // blocksRaycasts
    // A group that ignores its parents still applies its own values. In that case the leaf gets
    // 0.5 from inner alone, not 0.5 x 0.1 x 0.5, and the false flags further up no longer reach
    // it.
    bool ignore3;     // inner ignores its parents
    bool enabled1;
    float alpha;
    bool interact, raycast;
  };
  const Case cases[] = {
      {"all open", 1, 1, 1, true, true, true, true, true, true, false, true, 1, true, true},
      {"alphas multiply", 0.5f, 0.5f, 0.8f, true, true, true, true, true, true, false, true, 0.2f, true, true},
      {"outer not interactable wins", 1, 1, 1, false, true, true, true, true, true, false, true, 1, false, true},
      {"middle not blocking wins", 1, 1, 1, true, true, true, true, false, true, false, true, 1, true, false},
      {"inner ignores parents", 0.5f, 0.1f, 0.5f, false, false, true, false, false, true, true, true, 0.5f, true, true},
      {"disabled group counts for nothing", 0, 1, 1, false, true, true, false, true, true, false, false, 1, true, true},
  };
  for (const Case& c : cases) {
    // Every field is written for every case, because the same three groups are reused and a value
    // left from the case before would change the result.
    g1->alpha = c.a1, g2->alpha = c.a2, g3->alpha = c.a3;
    g1->interactable = c.i1, g2->interactable = c.i2, g3->interactable = c.i3;
    g1->blocksRaycasts = c.b1, g2->blocksRaycasts = c.b2, g3->blocksRaycasts = c.b3;
    g3->ignoreParentGroups = c.ignore3;
    g1->SetEnabled(c.enabled1);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*leaf), c.alpha, 1e-6f) << c.what;
    EXPECT_EQ(CanvasGroup::AllowsInteraction(*leaf), c.interact) << c.what;
    EXPECT_EQ(CanvasGroup::AllowsRaycasts(*leaf), c.raycast) << c.what;
  }
  // A button under a non-interactable group ignores clicks.
  g1->SetEnabled(true);
  g1->interactable = false;
  // With this flag set, inner would cut off the groups above it and outer's interactable could not
  // reach the button.
  g3->ignoreParentGroups = false;
  auto* button = leaf->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  PointerEventData e;
  // The handler is called directly, with no raycast in between, so only interactable decides. The
  // last table case left outer with alpha 0 and blocksRaycasts false, yet the second click below
  // still counts.
  button->OnPointerClick(e);
  EXPECT_EQ(clicks, 0);
  g1->interactable = true;
  button->OnPointerClick(e);
  EXPECT_EQ(clicks, 1);
}

// The expected sizes are the screen divided by a scale taken against a 1080 x 1920 reference.
// Matching height on the 1536 x 2048 tablet gives 2048 / 1920 = 1.0667, and 1536 / 1.0667 = 1440.
// Matching width on the tall phone gives scale 1, so the canvas keeps all 2400 units of height.
TEST(CanvasScaler, CanvasSizeAndScaleForScreens) {
  struct Case {
    Vector2 screen;
    float match;
    Vector2 canvas;
  };
  const Case cases[] = {
      {{1080, 1920}, 0, {1080, 1920}},
      {{2160, 3840}, 0.5f, {1080, 1920}},  // same aspect: reference size whatever the weight
      {{1080, 2400}, 0, {1080, 2400}},     // tall phone, match width: taller canvas
      {{1080, 2400}, 1, {864, 1920}},      // match height: narrower canvas
      {{1536, 2048}, 1, {1440, 1920}},     // tablet
  };
  for (const Case& c : cases) {
    Scene scene;
    GameObject* camObj = scene.Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->screenSize = c.screen;
    GameObject* root = scene.Create("CanvasRoot");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    scene.RunUpdates();  // the scaler follows the camera's screen
    ExpectNear(scaler->canvasSize(), c.canvas, 0.05f);
    ExpectNear(root->rect().size(), c.canvas, 0.05f);
    // The canvas is 10 world units high on every screen, so its scale depends on the canvas height
    // alone. That is why the middle of the top edge lies at world y = 5 below.
    const float s = 10.0f / c.canvas.y;
    ExpectNear(root->rect().localScale(), {s, s, s}, 1e-6f);

    // The canvas's top-right corner is the screen's top-right corner.
    Vector3 corners[4];
    root->rect().GetWorldCorners(corners);
    ExpectNear(cam->WorldToScreenPoint(corners[2]).xy(), c.screen, 0.05f);
    ExpectNear(cam->ScreenToWorldPoint({c.screen.x / 2, c.screen.y, 0}), {0, 5, 0});
    // Screen coordinates start at the bottom left with y pointing up, so (0, 0) matches corner 0,
    // and corner 2 is the top right.
    ExpectNear(ScreenToWorld({0, 0}), corners[0]);
  }
}

TEST(Controls, SliderClampsAndNotifiesOnChangeOnly) {
  Scene scene;
  GameObject* o = scene.Create("Slider");
  auto* slider = o->AddComponent<Slider>();
  GameObject* fill = o->AddChild("Fill");
  slider->fillRect = &fill->rect();
  slider->SetMinValue(10);
  slider->SetMaxValue(20);
  std::vector<float> seen;
  // The listener is added after the range is set, so a call made while the limits move the
  // starting value would not end up in the list.
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  struct Case {
    float set, expect;
  };
  const Case cases[] = {{15, 15}, {15, 15}, {25, 20}, {-3, 10}, {12.5f, 12.5f}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expect);
  }
  // Five sets give four calls. The second 15 changes nothing, and listeners receive the clamped
  // value (20 for 25, 10 for -3), not the one asked for.
  EXPECT_EQ(seen, (std::vector<float>{15, 20, 10, 12.5f}));
  // (12.5 - 10) / (20 - 10) = 0.25, and the fill shows it through its right anchor, so its width
  // follows the slider's own rectangle.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill->rect().anchorMax().x, 0.25f);
  slider->SetValueWithoutNotify(18);
  EXPECT_EQ(seen.size(), 4u);
  slider->SetMaxValue(16);  // shrinking the range pulls the value in
  EXPECT_FLOAT_EQ(slider->value(), 16);
  // Unlike SetValueWithoutNotify, a range change that moves the value from 18 to 16 does tell the
  // listeners.
  EXPECT_EQ(seen.back(), 16);
}

TEST(Controls, ToggleAndInputField) {
  Scene scene;
  GameObject* t = scene.Create("Toggle");
  auto* toggle = t->AddComponent<Toggle>();
  auto* check = t->AddChild("Check")->AddComponent<Image>();
  toggle->graphic = check;
  std::vector<bool> toggled;
  toggle->onValueChanged.AddListener([&](bool on) { toggled.push_back(on); });
  PointerEventData e;
  toggle->OnPointerClick(e);
  toggle->SetIsOn(false);  // no change, no call
  toggle->OnPointerClick(e);
  // The first click reports false because a new toggle starts switched on.
  EXPECT_EQ(toggled, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->enabled());
  toggle->interactable = false;
  toggle->OnPointerClick(e);
  EXPECT_TRUE(toggle->isOn());

  GameObject* f = scene.Create("InputField");
  auto* field = f->AddComponent<InputField>();
  auto* shown = f->AddChild("Text")->AddComponent<Text>();
  auto* placeholder = f->AddChild("Placeholder")->AddComponent<Text>();
  field->textComponent = shown;
  field->placeholder = placeholder;
  field->characterLimit = 4;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
  field->SetText("Anna");
  field->SetText("Anna");       // same text: no change
  field->SetText("公主殿下好");  // limited to four characters, not bytes
  EXPECT_EQ(field->text(), "公主殿下");
  EXPECT_EQ(shown->text, "公主殿下");
  EXPECT_FALSE(placeholder->enabled());
  field->InsertText("x");  // not focused: ignored
  field->ActivateInputField();
  EXPECT_TRUE(field->isFocused());
  field->KeyDown(EditKey::Backspace);
  // Backspace took off one whole character, leaving three of the four allowed, so only the "a" of
  // "ab" fits.
  field->InsertText("ab");
  EXPECT_EQ(field->text(), "公主殿a");
  f->SetActive(false);  // hiding ends the edit
  EXPECT_FALSE(field->isFocused());
  // Setting text from code notifies as well as typing does, and listeners see the text after it
  // has been cut to the limit.
  EXPECT_EQ(changes, (std::vector<std::string>{"Anna", "公主殿下", "公主殿", "公主殿a"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"公主殿a"}));
}

// The headless estimate counts a narrow character as half the font size, a wide one as the full
// size and a line as 1.2 times it. At size 20 that is 10, 20 and 24. The width is that of the
// widest line, and empty text still takes up one line.
TEST(Text, PreferredSizeThroughMeasurer) {
  Scene scene;
  GameObject* o = scene.Create("Label");
  auto* text = o->AddComponent<Text>();
  text->fontSize = 20;
  struct Case {
    const char* s;
    float width, height;
  };
  const Case cases[] = {
      {"abc", 30, 24},
      {"你好", 40, 24},
      {"ab\nabcd", 40, 48},
      {"", 0, 24},
  };
  for (const Case& c : cases) {
    text->text = c.s;
    EXPECT_FLOAT_EQ(text->preferredWidth(), c.width) << c.s;
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    EXPECT_FLOAT_EQ(text->preferredHeight(), c.height) << c.s;
    // Wrap has to be back on when the loop ends, since the wrapping checks below depend on it.
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  }
  // Wrapping at the rectangle width adds lines.
  text->text = "aaaa bbbb cccc";  // words of 40 units, spaces of 10
  // "aaaa bbbb" needs 90 units, so at 85 every word gets its own line: 3 x 24 = 72.
  o->rect().SetSizeDelta({85, 100});
  EXPECT_FLOAT_EQ(text->preferredHeight(), 72);  // three lines: "aaaa" "bbbb" "cccc"
  o->rect().SetSizeDelta({130, 100});
  EXPECT_FLOAT_EQ(text->preferredHeight(), 48);  // "aaaa bbbb" "cccc"

  // An installed measurer takes over.
  struct Fixed : TextMeasurer {
    TextSize Measure(std::string_view, int, float) const override { return {7, 9}; }
  };
  TextMeasurer::Install(std::make_shared<Fixed>());
  EXPECT_FLOAT_EQ(text->preferredWidth(), 7);
  // The installed measurer is shared by all labels, so it has to be removed here or later tests
  // would measure with it. The estimate then returns 14 characters x 10 = 140, although the box is
  // only 130 wide: preferred width ignores wrapping.
  TextMeasurer::Install(nullptr);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 140);
}

TEST(Color, HtmlParsing) {
  struct Case {
    const char* text;
    bool ok;
    Color c;
  };
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
      {"#FFFFFF00", true, {1, 1, 1, 0}},
      {"FF0000", false, {}},
      {"#FF00", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    auto parsed = Color::FromHtml(c.text);
    // This has to be an ASSERT, because the checks below read through the optional and must not
    // run when it is empty.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(parsed->r, c.c.r) << c.text;
      EXPECT_FLOAT_EQ(parsed->g, c.c.g) << c.text;
      EXPECT_FLOAT_EQ(parsed->b, c.c.b) << c.text;
      EXPECT_FLOAT_EQ(parsed->a, c.c.a) << c.text;
    }
  }
  // 0.5 x 255 = 127.5 is rounded up to 128, hex 80, and alpha is written even when the colour is
  // opaque.
  EXPECT_EQ((Color{1, 0.5f, 0, 1}).ToHtml(), "#FF8000FF");
}

// With the content pinned to the top, its anchored y is the distance scrolled, from 0 to 900 - 300
// = 600. The normalized position runs the other way, as 1 - y / 600, so 1 is the top and 0.25 puts
// y at 450.
TEST(ScrollRect, NormalizedPositionAndClamping) {
  Scene scene;
  GameObject* view = scene.Create("Scroll View");
  view->rect().SetSizeDelta({200, 300});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = view->AddChild("Content");
  // Content 200 x 900, pinned to the top of the view.
  content->rect().SetAnchorMin({0, 1});
  content->rect().SetAnchorMax({1, 1});
  content->rect().SetPivot({0.5f, 1});
  // The anchors stretch across the view, so a width delta of 0 means the full 200, while 900 is
  // the real height because both anchors share the same y.
  content->rect().SetSizeDelta({0, 900});
  scroll->content = &content->rect();
  scroll->horizontal = false;

  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // showing the top
  scroll->ScrollBy({50, 300});  // drag up by half the hidden part; x is locked
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_NEAR(content->rect().anchoredPosition().x, 0, 1e-4f);
  scroll->ScrollBy({0, 5000});  // clamped at the bottom end
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 600, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 450, 1e-3f);
  scroll->ScrollBy({0, -5000});
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 1e-3f);

  // Content shorter than the view stays at the top.
  content->rect().SetSizeDelta({0, 100});
  // Here 100 - 300 is negative, so there is no distance to scroll and the drag must leave y at 0.
  scroll->ScrollBy({0, 40});
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 1e-3f);
}
