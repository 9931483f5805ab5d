// The board figure's hops and the canvas-group switch.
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
