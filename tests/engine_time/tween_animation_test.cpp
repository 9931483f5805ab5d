/*
 * Drives component tweens and the TweenAnimation component frame by frame and compares the results
 * with hand-worked numbers. Each test builds objects in the fixture's scene, starts tweens, moves
 * time on with Frames at 60 steps a second, then reads the components back. TweenAnimation is
 * reached two ways: parsed from a JSON template and instantiated, or filled in by code and started
 * with Play. The error cases check that a bad entry stops the parse, while a target that cannot be
 * resolved at play time only costs its own tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/template.h"
#include "engine/core/tween.h"
#include "time_fixture.h"

namespace engine::testing {
namespace {

using ComponentTweenTest = TimeTest;

TEST_F(ComponentTweenTest, ColourAlphaFillAndSliderTweens) {
  GameObject* obj = scene.Create("Window");
  auto* group = obj->AddComponent<CanvasGroup>();
  auto* image = obj->AddComponent<Image>();
  GameObject* label = scene.Create("Label", obj);
  auto* text = label->AddComponent<Text>();
  auto* slider = scene.Create("Slider", obj)->AddComponent<Slider>();
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  group->alpha = 0;
  image->color = Color(1, 1, 1, 1);
  (void)TweenAlpha(*group, 1, 1).SetEase(Ease::Linear);
  (void)TweenColor(*image, Color(0, 0.5f, 1, 0.5f), 0.5f).SetEase(Ease::Linear);
  (void)TweenAlpha(*text, 0, 0.25f).SetEase(Ease::Linear);
  (void)TweenFillAmount(*image, 3, 0.5f).SetEase(Ease::Linear);  // clamped to 1 by the image
  (void)TweenSliderValue(*slider, 1, 0.1f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s. The group is a quarter through its 1 s fade; the colour is half through
  // its 0.5 s, so red goes 1 -> 0.5 and green and alpha 1 -> 0.75.
  Frames(15);
  EXPECT_NEAR(group->alpha, 0.25f, 1e-5);
  EXPECT_NEAR(image->color.r, 0.5f, 1e-5);
  EXPECT_NEAR(image->color.g, 0.75f, 1e-5);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-5);
  EXPECT_NEAR(text->color.a, 0.0f, 1e-5);
  EXPECT_EQ(text->color.r, 1);
  EXPECT_EQ(image->fillAmount, 1);
  // 0.1 s is 6 frames; the other 9 frames must not notify again, since the tween is over by then.
  EXPECT_EQ(heard.size(), 6u) << "one notification per step of the slider tween";
  EXPECT_EQ(slider->value(), 1);

  // Killing by the object reaches the tweens of all its components, not its children's.
  EXPECT_EQ(KillTweens(*obj), 3);  // group alpha, image colour and fill are still running
  // The label's 0.25 s fade ended on frame 15, so nothing is left to count.
  EXPECT_EQ(KillTweens(*text), 0);
}

// An entry without a target acts on the object that holds the component; "Light" picks the child
// by name. A single number for scale sets all three axes.
constexpr const char* kToast = R"({
  "name": "Toast",
  "components": [
    { "type": "CanvasGroup" },
    { "type": "TweenAnimation", "tweens": [
        { "property": "scale", "from": 0.5, "to": 1, "duration": 0.2, "ease": "Linear" },
        { "target": "Light", "property": "alpha", "from": 0, "to": 1, "duration": 0.1,
          "ease": "Linear", "loops": -1, "loopType": "Yoyo" } ] }
  ],
  "children": [ { "name": "Light", "components": [ { "type": "Image" } ] } ]
})";

TEST_F(ComponentTweenTest, TemplateTweenAnimationPlaysOnStartAndReplaysFromItsStart) {
  auto tmpl = Templates::Parse(kToast, "Windows/Toast");
  ASSERT_TRUE(tmpl);
  GameObject* toast = Instantiate(*tmpl);
  ASSERT_NE(toast, nullptr);
  auto* light = toast->FindComponent<Image>("Light");
  ASSERT_NE(light, nullptr);
  Frames(1);  // Start runs in the update pass: the tweens are made, from-values set
  EXPECT_EQ(toast->rect().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(light->color.a, 0);
  // Frame 1 only made the tweens, so these are their first 6 steps: scale is at 6/12 of its way,
  // 0.75, and the light has just finished its 6-frame rise.
  Frames(6);
  EXPECT_NEAR(toast->rect().localScale().x, 0.75f, 1e-5);
  EXPECT_NEAR(light->color.a, 1, 1e-5);
  // The scale tween ends here, while the yoyo has used its second 6 frames to bring alpha back to
  // 0.
  Frames(6);
  EXPECT_NEAR(toast->rect().localScale().x, 1, 1e-5);
  EXPECT_NEAR(light->color.a, 0, 1e-5);
  Frames(60);
  EXPECT_EQ(toast->rect().localScale().x, 1);

  TweenAnimation::ReplayAll(*toast);
  EXPECT_EQ(toast->rect().localScale().x, 0.5f) << "replay puts the start value back at once";
  // Replay makes no use of Start, so no frame is lost: 0.5 + 0.5 * 3 / 12 = 0.625.
  Frames(3);
  EXPECT_NEAR(toast->rect().localScale().x, 0.625f, 1e-5);

  // A second copy plays on its own; destroying the first leaves it running.
  GameObject* second = Instantiate(*tmpl);
  Destroy(toast);
  // One frame for the copy's Start and three of tweening, hence the 3 / 12 below.
  Frames(4);
  EXPECT_NEAR(second->rect().localScale().x, 0.5f + 0.5f * 3 / 12, 1e-5);
}

TEST_F(ComponentTweenTest, MalformedTweenEntryFailsWithItsPositionAndReason) {
  // One faulty entry and a fragment that the error text must contain.
  struct Case {
    const char* entry;
    const char* reason;
  };
  const Case cases[] = {
      {R"({ "property": "wobble", "to": 1 })", "wobble"},
      {R"({ "property": "scale" })", "missing 'to'"},
      {R"({ "property": "anchoredPosition", "to": [1, 2, 3] })", "takes 2 numbers"},
      {R"({ "property": "scale", "to": 1, "ease": "Bouncy" })", "Bouncy"},
      {R"({ "property": "scale", "to": 1, "loops": 1.5 })", "loops"},
      {R"({ "property": "scale", "to": 1, "speed": 3 })", "unknown key 'speed'"},
  };
  for (const auto& c : cases) {
    const std::string json = std::string(R"({ "components": [ { "type": "TweenAnimation", "tweens": [)") +
                             "\n" + c.entry + "] } ] }";
    // ADD_FAILURE does not leave the loop, so one wrongly accepted entry still lets the later
    // cases run.
    try {
      (void)Templates::Parse(json, "Test/Bad");
      ADD_FAILURE() << "accepted: " << c.entry;
    } catch (const TemplateError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Test/Bad"), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
  }
}

TEST_F(ComponentTweenTest, MissingTargetOrComponentIsLoggedAndTheOtherTweensStillPlay) {
  // Must come before Play, which may already log the entries it cannot resolve.
  CaptureLog();
  GameObject* obj = scene.Create("Obj");
  auto* anim = obj->AddComponent<TweenAnimation>();
  TweenAnimation::Entry fade;
  fade.property = "alpha";  // no group, image or text here
  fade.to = 0;
  TweenAnimation::Entry lost;
  lost.property = "scale";
  lost.target = "Nope";
  lost.to = TweenValue(Vector3{2, 2, 2});
  TweenAnimation::Entry grow;
  grow.property = "scaleX";
  grow.to = 2;
  grow.duration = 0.1f;
  // The good entry stands last, so it plays only if the two failures before it do not end the
  // loop.
  anim->tweens = {fade, lost, grow};
  anim->Play();
  // 0.1 s is 6 frames, counted from the Play call above.
  Frames(6);
  EXPECT_EQ(obj->rect().localScale().x, 2);
  EXPECT_TRUE(LogHas("needs a canvas group")) << ::testing::PrintToString(logLines);
  EXPECT_TRUE(LogHas("'Nope'"));
}

}  // namespace
}  // namespace engine::testing
