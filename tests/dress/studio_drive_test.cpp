// The studio through the game program's drive mode: home screen, studio,
// random outfit, save; the outfit file is there and still there, and still
// counted, after a restart on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/resources.h"
#include "game/dress/outfit_files.h"
#include "tests/support/drive_test.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class StudioDrive : public test_support::DriveTest {
 protected:
  void TearDown() override { engine::Resources::SetPersistentRoot(""); }
  std::unique_ptr<DriveProcess> Start() {
    Run run;
    run.seed = "11";
    return DriveTest::Start(run);
  }
  // A command that must succeed.
  static json Send(DriveProcess& g, const json& c) {
    json r = g.Send(c);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << c.dump() << " -> " << r.dump() << "\n" << g.log();
    return r;
  }
  std::optional<game::LocalRoleData> ReadOutfit(int n) {
    engine::Resources::SetPersistentRoot(data_.string());
    return game::OutfitFiles::Read(n);
  }
};

TEST_F(StudioDrive, HomeToStudioToRandomToSaveAndTheOutfitOutlivesARestart) {
  std::vector<int> saved;
  {
    auto g = Start();
    Advance(*g, 5.5);
    Tap(*g, "DiceStartPanel", "BG/Start");
    Advance(*g, 1.2);
    // The studio's first build on a new sign-in day shows the sign-in on top.
    ASSERT_EQ(Panels(*g), (std::vector<std::string>{"DressPanel", "SigninPanel"}));
    Tap(*g, "SigninPanel", "BG/Close");
    Advance(*g, 0.3);
    ASSERT_EQ(Panels(*g), std::vector<std::string>{"DressPanel"});
    Tap(*g, "DressPanel", "UI/Random");
    Advance(*g, 1);
    Tap(*g, "DressPanel", "UI/Scroll/Horizontal/Viewport/mask/Content/Tab2");
    Tap(*g, "DressPanel", "UI/Scroll/Vertical/List2/Viewport/Content/2002");
    // The front hair picked by hand (not in the random pool) is worn and drawn at layer 80.
    const json hair = Send(*g, {{"cmd", "query"}, {"panel", "DressPanel"}, {"path", "Player/Role(Clone)/80/RoleItem(Clone)"}});
    EXPECT_TRUE(hair["exists"]) << hair.dump();
    ASSERT_TRUE(hair.value("exists", false));
    EXPECT_EQ(hair["sprite"]["name"], "2002");
    // The back key closes the save question, not the studio; asked again, Yes saves.
    Tap(*g, "DressPanel", "UI/Save");
    const json back = Send(*g, {{"cmd", "back"}});
    EXPECT_TRUE(back["pressed"].is_string() && back["pressed"].get<std::string>().ends_with("/UI/SaveTip/bg/Close"))
        << back.dump();
    Advance(*g, 0.3);
    ASSERT_EQ(Panels(*g), std::vector<std::string>{"DressPanel"});
    Tap(*g, "DressPanel", "UI/Save");
    Tap(*g, "DressPanel", "UI/SaveTip/bg/Yes");
    const json files = Send(*g, {{"cmd", "files"}, {"dir", "BodyDir"}});
    ASSERT_EQ(files["files"].size(), 1u) << files.dump();
    EXPECT_EQ(files["files"][0]["name"], "BodySave_1.data");
    EXPECT_EQ(PrefInt(*g, "BodySaveSum"), 1);
    EXPECT_EQ(PrefInt(*g, "TaskNO1"), 1);
    Send(*g, {{"cmd", "quit"}});
    EXPECT_EQ(g->Wait(), 0);
    auto outfit = ReadOutfit(1);
    ASSERT_TRUE(outfit);
    saved = outfit->RoleDataIDList();
    EXPECT_GT(saved.size(), 5u);  // the random outfit, and more than the body
    EXPECT_NE(std::find(saved.begin(), saved.end(), 2002), saved.end());
    EXPECT_EQ(outfit->NickName, "Doll 1");
  }
  auto g = Start();
  Advance(*g, 5.5);
  EXPECT_EQ(PrefInt(*g, "BodySaveSum"), 1);
  Tap(*g, "DiceStartPanel", "BG/Start");  // the second run goes to the room studio
  Send(*g, {{"cmd", "quit"}});
  g->Wait();
  auto outfit = ReadOutfit(1);
  ASSERT_TRUE(outfit);
  EXPECT_EQ(outfit->RoleDataIDList(), saved);
}

}  // namespace
