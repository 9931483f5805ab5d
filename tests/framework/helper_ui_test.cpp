// The board figure's hops, the canvas-group switch and a button's disabled look.
#include <gtest/gtest.h>

#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "game/core/helper_ui.h"

namespace {

class HopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Frame::ResetTiming();
    scene_ = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene_.get());
    figure_ = &scene_->Create("Role")->rect();
    figure_->SetPosition({0, 0, 0});
  }
  void TearDown() override {
    engine::Frame::ResetTiming();
    scene_.reset();
  }
  std::unique_ptr<engine::Scene> scene_;
  engine::RectTransform* figure_ = nullptr;
};

TEST_F(HopTest, JumpRisesHalfAUnitLandsOnTargetAndSquashesOnTheWay) {
  game::Helper::DOJump(figure_, {2, 1, 0});
  engine::Frame::RunFor(0.1);  // end of the rise: x there, y at start + 0.5
  EXPECT_NEAR(figure_->position().x, 2.0f, 1e-4);
  EXPECT_NEAR(figure_->position().y, 0.5f, 1e-4);
  engine::Frame::RunFor(0.1);  // the drop is over and the squash is at its deepest
  EXPECT_NEAR(figure_->position().y, 1.0f, 1e-4);
  EXPECT_NEAR(figure_->localScale().y, 0.8f, 1e-4);
  engine::Frame::RunFor(0.1);
  EXPECT_NEAR(figure_->localScale().y, 1.0f, 1e-4);
  EXPECT_NEAR(figure_->localScale().x, 1.0f, 1e-4);  // only the height squashes
}

TEST_F(HopTest, EndJumpTakesPointThreeToRiseAndPointZeroFiveToDropWithoutSquash) {
  game::Helper::DOEndJump(figure_, {-1, -2, 0});
  engine::Frame::RunFor(0.3);
  EXPECT_NEAR(figure_->position().x, -1.0f, 1e-4);
  EXPECT_NEAR(figure_->position().y, 0.5f, 1e-4);
  EXPECT_NEAR(figure_->localScale().y, 1.0f, 1e-6);
  engine::Frame::RunFor(0.05);
  EXPECT_NEAR(figure_->position().y, -2.0f, 1e-4);
}

TEST_F(HopTest, SetActiveShowsAndHidesAGroupWithItsInput) {
  auto* group = figure_->gameObject()->AddComponent<engine::CanvasGroup>();
  game::Helper::SetActive(group, false);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  game::Helper::SetActive(group, true);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace

// A disabled coloured pill shows the grey pill (a darkening tint would turn
// the deep orange brown) and gets its own picture back, however often it was
// switched off on the way; other pictures are tinted and untinted.
TEST_F(HopTest, ADisabledButtonLooksOffAndGetsItsOwnPictureBack) {
  struct Case {
    const char* bundle;
    const char* sprite;
    bool swapsToGrey;
  };
  const Case cases[] = {
      {"thumb/uikit", "btnPrimary", true},
      {"thumb/uikit", "btnPink", true},
      {"thumb/uikit", "icon_left", false},
      {"thumb/uikit", "btnGrey", false},  // already grey: only the tint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    engine::GameObject* obj = scene_->Create(c.sprite);
    auto* image = obj->AddComponent<engine::Image>();
    image->SetSprite(c.bundle, c.sprite);
    auto* button = obj->AddComponent<engine::Button>();
    const engine::SpriteRef own{c.bundle, c.sprite};

    game::Helper::SetButtonEnabled(button, false);
    game::Helper::SetButtonEnabled(button, false);  // twice: still remembers its own
    EXPECT_FALSE(button->interactable);
    if (c.swapsToGrey) {
      EXPECT_EQ(image->spriteRef, (engine::SpriteRef{"thumb/uikit", "btnGrey"}));
      EXPECT_EQ(image->color, engine::Color::white());
    } else {
      EXPECT_EQ(image->spriteRef, own);
      EXPECT_NE(image->color, engine::Color::white());
    }
    game::Helper::SetButtonEnabled(button, true);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(image->spriteRef, own);
    EXPECT_EQ(image->color, engine::Color::white());
  }
}
