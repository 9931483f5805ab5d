// The link underline against a template, with the headless text measure
// (an ASCII character is 0.5 x font size wide).
#include "game/core/underline.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace {

// A link of `chars` letters at font size 10 over an underline text at size
// 20: the link is chars / 2 underscores wide.
std::string Template(int type, int chars) {
  return R"({"name": "Link", "components": [{"type": "UnderLine", "URL": "URL", "URL_UderLine": "Under",
             "Line_Image": "Bar", "Type": )" +
         std::to_string(type) + R"(}],
      "children": [
        {"name": "URL", "components": [{"type": "Text", "text": ")" +
         std::string(static_cast<size_t>(chars), 'a') + R"(", "fontSize": 10}]},
        {"name": "Under", "components": [{"type": "Text", "text": "", "fontSize": 20}]},
        {"name": "Bar", "rect": {"sizeDelta": [5, 3]}}
      ]})";
}

class UnderLineTest : public ::testing::Test {
 protected:
  void SetUp() override { game::UnderLine::Register(); }
  engine::GameObject* Build(int type, int chars) {
    auto tree = engine::Templates::Parse(Template(type, chars), "Link");
    engine::GameObject* root = scene.AddRoot(std::move(tree));
    engine::Frame::Step(&scene, 1.0 / 60);  // Start runs in the first frame
    return root;
  }
  static std::string UnderText(engine::GameObject* root) {
    return root->transform().Find("Under")->gameObject()->GetComponent<engine::Text>()->text;
  }
  engine::Scene scene;
};

TEST_F(UnderLineTest, UnderscoresRoundHalfToEvenAndNeverFewerThanOne) {
  struct Case {
    int chars;  // link width in underscores = chars / 2
    size_t underscores;
  } const cases[] = {{5, 2}, {7, 4}, {6, 3}, {9, 4}, {11, 6}, {1, 1}, {0, 1}, {20, 10}};
  for (const auto& c : cases) {
    engine::GameObject* root = Build(0, c.chars);
    EXPECT_EQ(UnderText(root), std::string(c.underscores, '_')) << c.chars << " letters";
  }
}

TEST_F(UnderLineTest, BarStretchesToTheTextAndKeepsItsHeight) {
  engine::GameObject* root = Build(1, 12);  // 12 x 0.5 x 10 = 60 wide
  auto* bar = root->transform().Find("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->size().x, 60.0f);
  EXPECT_FLOAT_EQ(bar->size().y, 3.0f);
  EXPECT_EQ(UnderText(root), "");  // style 1 leaves the text alone
}

TEST(UnderscoreCount, Rounding) {
  const struct {
    double ratio;
    int n;
  } cases[] = {{2.5, 2}, {3.5, 4}, {2.49, 2}, {2.51, 3}, {0.5, 1}, {1.5, 2}, {0.0, 1}, {-3, 1}};
  for (const auto& c : cases) EXPECT_EQ(game::UnderLine::UnderscoreCount(c.ratio), c.n) << c.ratio;
}

}  // namespace
