// Hair colours (the swatch strip and the custom window) and the gradient effect.
#include "dress_fixture.h"
#include "game/dress/color_panel.h"
#include "game/dress/colour_label.h"
#include "game/dress/dress_panel.h"
#include "game/dress/gradient.h"

namespace dress_test {
namespace {

using game::ColorPanel;
using game::CustomColor;

// Checks hair recolouring through the opened dress panel, and the gradient effect on vertex
// colours. The hair tests put items on by data, then press a swatch or move the window's sliders,
// found by path under the panel, and read the result from the doll and the preview pictures.
// Slider moves stay inside the window until its Yes button writes them to the doll. The gradient
// tests need no panel: they build one image with the effect, then pass it a handmade quad or run a
// frame and read the image's corner colours.
class ColourTest : public DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    game::PanelController::Instance().Open<game::DressPanel>(game::DressOpenType::Create, 0);
    Seconds(1.1);
    panel_ = game::PanelController::Instance().Get<game::DressPanel>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use panel_ and
    // window_ without checking for null.
    ASSERT_NE(panel_, nullptr);
    doll_ = game::DressRole::_instance.get();
    window_ = CustomColor::_instance.get();
    ASSERT_NE(window_, nullptr);
  }
  engine::Image* Preview(const char* path) const {
    return &panel_->Get<engine::Image>(std::string("UI/CustomColor/BG/Hair/") + path);
  }
  std::string Value(const char* channel) const {
    return panel_->Get<engine::Text>(std::string("UI/CustomColor/BG/") + channel + "/Value").text;
  }
  engine::Slider& Slider(const char* channel) const {
    return panel_->Get<engine::Slider>(std::string("UI/CustomColor/BG/") + channel);
  }

  game::DressPanel* panel_ = nullptr;
  game::DressRole* doll_ = nullptr;
  CustomColor* window_ = nullptr;
};

TEST_F(ColourTest, TheStripOffersEveryHairColourAndASwatchRecoloursTheWornHairAtOnce) {
  engine::GameObject* grid = ColorPanel::_instance->Grid.get();
  std::vector<std::string> labels;
  // Swatches are matched to these labels by position, so the strip must follow the table's order
  // as well as hold the type 0 rows.
  for (const auto& [id, row] : Common().BodyColor)
    if (row.type == 0) labels.push_back(row.colorLabel);
  ASSERT_EQ(grid->childCount(), static_cast<int>(labels.size()) + 1);  // and "Draw"
  EXPECT_EQ(grid->GetChild(0)->name(), "Draw");
  for (size_t i = 0; i < labels.size(); ++i) {
    engine::GameObject* swatch = grid->GetChild(static_cast<int>(i) + 1);
    EXPECT_EQ(swatch->FindComponent<engine::Image>("color")->color, *game::ColourLabel::Parse(labels[i])) << i;
  }
  Mgr().CreateByData(Item(2001));
  Mgr().CreateByData(Item(3001));
  // Child 0 is Draw, so child 3 is the third swatch, labels[2]. No frame runs before the checks:
  // the click itself must recolour the front and back hair.
  grid->GetChild(3)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(doll_->HairColorID(), labels[2]);
  EXPECT_EQ(doll_->frontHairImage->color, *game::ColourLabel::Parse(labels[2]));
  EXPECT_EQ(doll_->backHairImage->color, *game::ColourLabel::Parse(labels[2]));
}

TEST_F(ColourTest, TheWindowPreviewsOnlyTheWornHairOfThePreviewSmallTypes) {
  // A front hair of another small type than "frontHairSmall".
  Data().DressAllGridItem[90020] = std::make_unique<game::DressItem>(nullptr, AddRow(90020, 2, 99, 81));
  // The back hair is worn without its light picture: the preview must still show the hair and
  // disable just the light image.
  loader_->missing = {"3001light"};
  Mgr().CreateByData(Item(90020));
  Mgr().CreateByData(Item(3001));
  window_->Open();
  EXPECT_FALSE(Preview("fronthair")->gameObject()->activeSelf());
  EXPECT_TRUE(Preview("backhair")->gameObject()->activeSelf());
  EXPECT_EQ(SpriteName(Preview("backhair")), "3001");
  EXPECT_FALSE(Preview("backhair/light")->enabled());
  EXPECT_EQ(Preview("backhair")->rect().sizeDelta(), engine::Vector2(600, 1100));
  window_->Close();
  // 2001 has the small type the front preview looks for, so after reopening the front picture
  // appears, where 90020 left it hidden.
  Mgr().CreateByData(Item(2001));
  window_->Open();
  EXPECT_TRUE(Preview("fronthair")->gameObject()->activeSelf());
  EXPECT_EQ(SpriteName(Preview("fronthair/light")), "2001light");
  EXPECT_TRUE(Preview("fronthair/light")->enabled());
  EXPECT_EQ(game::AnalyticsAdapter::Instance().TakeEvents().back().name, "CustomHair");
}

TEST_F(ColourTest, TheSlidersStartAtTheHairColourAndShowWholeValues) {
  doll_->SetHairColorID("80FF00");
  Mgr().CreateByData(Item(2001));
  window_->Open();
  EXPECT_EQ(Value("ColorR"), "128");  // two hex digits show as they were
  EXPECT_EQ(Value("ColorG"), "255");
  EXPECT_EQ(Value("ColorB"), "0");
  EXPECT_EQ(Preview("fronthair")->color, *game::ColourLabel::Parse("80FF00"));
  Slider("ColorB").SetValue(0.5f);
  EXPECT_EQ(Value("ColorB"), "128");  // ceil(127.5)
  // The text is rounded up but the colour is not: 128 is shown while blue stays 0.5, not 128/255.
  EXPECT_FLOAT_EQ(window_->color.b, 0.5f);
  EXPECT_EQ(Preview("fronthair")->color, (engine::Color{128 / 255.0f, 1, 0.5f, 1}));
  EXPECT_EQ(Preview("fronthair/light")->color, engine::Color::white());
  // 0.999 gives 254.745 and shows 255, while 1/255 must show 1: float error in the product must
  // not carry it up to 2.
  const std::pair<float, int> shown[] = {{0, 0}, {1, 255}, {0.5f, 128}, {1 / 255.0f, 1}, {0.999f, 255}};
  for (auto [v, n] : shown) EXPECT_EQ(CustomColor::ShownValue(v), n) << v;
}

TEST_F(ColourTest, ConfirmWritesSixUpperCaseDigitsAndCloseKeepsTheHair) {
  Mgr().CreateByData(Item(2001));
  window_->Open();
  Slider("ColorR").SetValue(0.2f);
  window_->Close();
  EXPECT_EQ(doll_->HairColorID(), "5A3825");
  EXPECT_FALSE(window_->isOpen());
  window_->Open();
  Slider("ColorR").SetValue(1);
  Slider("ColorG").SetValue(0);
  Slider("ColorB").SetValue(1);
  panel_->Get<engine::Button>("UI/CustomColor/BG/Yes").onClick.Invoke();
  EXPECT_EQ(doll_->HairColorID(), "FF00FF");
  EXPECT_EQ(doll_->frontHairImage->color, (engine::Color{1, 0, 1, 1}));
  EXPECT_FALSE(window_->isOpen());
}

// ---- the gradient ----

class GradientTest : public DressTest {
 protected:
  game::Gradient* Make(engine::Vector2 size) {
    engine::GameObject* obj = scene_->FindChecked("CanvasRoot/Canvas").rect().gameObject()->AddChild("G");
    obj->rect().SetSizeDelta(size);
    obj->AddComponent<engine::Image>();
    return obj->AddComponent<game::Gradient>();
  }
  // Corners run lower left, upper left, upper right, lower right. Index 3 is therefore at the
  // right end of a horizontal gradient but the lower end of a vertical one, which tells the two
  // directions apart.
  static std::vector<game::UIVertex> Quad(float w, float h, engine::Color c = engine::Color::white()) {
    return {{{0, 0, 0}, c}, {{0, h, 0}, c}, {{w, h, 0}, c}, {{w, 0, 0}, c}};
  }
};

TEST_F(GradientTest, TheDefaultDarkensFromLeftToRightAndOtherModesFollowTheirRule) {
  game::Gradient* g = Make({200, 100});
  auto quad = Quad(200, 100, {0.5f, 0.5f, 0.5f, 1});
  g->ModifyMesh(quad);
  EXPECT_EQ(quad[0].color, (engine::Color{0, 0, 0, 1}));          // left: black multiplies to black
  EXPECT_EQ(quad[2].color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));  // right: white leaves it
  struct Case {
    game::Gradient::Type1 type;
    game::Gradient::Blend1 blend;
    float offset;
    engine::Color lowerRight;
  };
  const engine::Color base{0.2f, 0.4f, 0.6f, 1};
  // In the Add case the right edge, position 1, is sampled at 1 - 0.5, mid grey, so red is 0.2 +
  // 0.5 = 0.7. Sums are not clamped: blue reaches 1.1 and alpha 1 + 1 = 2.
  const Case cases[] = {
      {game::Gradient::Type1::Horizontal, game::Gradient::Blend1::Override, 0, {1, 1, 1, 1}},
      {game::Gradient::Type1::Vertical, game::Gradient::Blend1::Override, 0, {0, 0, 0, 1}},
      {game::Gradient::Type1::Horizontal, game::Gradient::Blend1::Add, 0.5f, {0.7f, 0.9f, 1.1f, 2}},
      {game::Gradient::Type1::Vertical, game::Gradient::Blend1::Multiply, 0, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    g->GradientType = c.type;
    g->BlendMode = c.blend;
    g->Offset = c.offset;
    auto q = Quad(200, 100, base);
    g->ModifyMesh(q);
    EXPECT_NEAR(q[3].color.r, c.lowerRight.r, 1e-5f) << static_cast<int>(c.blend);
    EXPECT_NEAR(q[3].color.g, c.lowerRight.g, 1e-5f) << static_cast<int>(c.blend);
    EXPECT_NEAR(q[3].color.b, c.lowerRight.b, 1e-5f) << static_cast<int>(c.blend);
    EXPECT_NEAR(q[3].color.a, c.lowerRight.a, 1e-5f) << static_cast<int>(c.blend);
  }
}

TEST_F(GradientTest, AFlatElementKeepsItsColoursInsteadOfTurningNaN) {
  game::Gradient* g = Make({0, 100});
  const engine::Color c{0.3f, 0.6f, 0.9f, 1};
  auto quad = Quad(0, 100, c);
  g->ModifyMesh(quad);
  for (const auto& v : quad) EXPECT_EQ(v.color, c);
  g->GradientType = game::Gradient::Type1::Vertical;
  // This quad has no height although the element is still 100 high, so the extent that must be
  // guarded against zero is that of the vertices.
  auto flat = Quad(100, 0, c);
  g->ModifyMesh(flat);
  for (const auto& v : flat) EXPECT_EQ(v.color, c);
}

TEST_F(GradientTest, TheElementIsDrawnWithTheEffectsCornerColours) {
  game::Gradient* g = Make({200, 100});
  auto* image = g->GetComponent<engine::Image>();
  // Red 0.5 tests the division by the image colour: to draw 0.25 the left corner must hold 0.25 /
  // 0.5 = 0.5, since a plain 0.25 would draw as 0.125.
  image->color = {0.5f, 1, 1, 1};
  g->BlendMode = game::Gradient::Blend1::Override;
  g->EffectGradient = game::ColourGradient({{0, {0.25f, 0, 0, 1}}, {1, {0.5f, 1, 1, 1}}});
  Frames(1);
  ASSERT_EQ(image->vertexColors.size(), 4u);
  // Drawn colour = corner colour x image colour = the effect's colour.
  EXPECT_NEAR(image->vertexColors[0].r * image->color.r, 0.25f, 1e-5f);
  EXPECT_NEAR(image->vertexColors[2].r * image->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(image->vertexColors[2].g * image->color.g, 1.0f, 1e-5f);
  // The corner colours go as soon as the effect is disabled, with no frame run in between.
  g->SetEnabled(false);
  EXPECT_TRUE(image->vertexColors.empty());
}

}  // namespace
}  // namespace dress_test
