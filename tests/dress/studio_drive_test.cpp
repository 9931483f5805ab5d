// The studio through the game program's drive mode: home screen, studio,
// random outfit, save; the outfit file is there and still there, and still
// counted, after a restart on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/resources.h"
#include "game/dress/outfit_files.h"
#include "tests/game/drive_process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class StudioDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("studio-drive-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
  }
  void TearDown() override {
    engine::Resources::SetPersistentRoot("");
    fs::remove_all(data_);
  }
  std::unique_ptr<DriveProcess> Start() {
    return std::make_unique<DriveProcess>(
        DRESSUP_PROGRAM,
        std::vector<std::string>{"--data-dir", data_.string(), "--now", "2027-01-05 09:30:00", "--seed", "11",
                                 "--lang", "English"},
        std::vector<std::string>{"SDL_AUDIODRIVER=dummy"});
  }
  static json Send(DriveProcess& g, const json& c) {
    json r = g.Send(c);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << c.dump() << " -> " << r.dump() << "\n" << g.log();
    return r;
  }
  static void Advance(DriveProcess& g, double s) { Send(g, {{"cmd", "advance"}, {"seconds", s}}); }
  static void Tap(DriveProcess& g, const std::string& panel, const std::string& path) {
    Send(g, {{"cmd", "tap"}, {"panel", panel}, {"path", path}});
    Advance(g, 0.25);
  }
  static std::vector<std::string> Panels(DriveProcess& g) {
    std::vector<std::string> out;
    const json reply = Send(g, {{"cmd", "panels"}});
    for (const auto& p : reply["panels"]) out.push_back(p["name"]);
    return out;
  }
  static int PrefInt(DriveProcess& g, const std::string& key) {
    json r = Send(g, {{"cmd", "prefs"}, {"op", "get"}, {"key", key}});
    return r.value("exists", false) ? r["value"].get<int>() : -1;
  }
  std::optional<game::LocalRoleData> ReadOutfit(int n) {
    engine::Resources::SetPersistentRoot(data_.string());
    return game::OutfitFiles::Read(n);
  }
  fs::path data_;
};

TEST_F(StudioDrive, HomeToStudioToRandomToSaveAndTheOutfitOutlivesARestart) {
  std::vector<int> saved;
  {
    auto g = Start();
    Advance(*g, 5.5);
    Tap(*g, "DiceStartPanel", "BG/Start");
    Advance(*g, 1.2);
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
