// The room through the game program's drive mode: a doll saved in the studio
// shows in the room's doll list, items are placed and moved by the finger, a
// bubble is typed in, and after a restart on the same data folder all of it
// is where it was.
#include "tests/support/drive_test.h"

namespace {

using nlohmann::json;

class RoomDrive : public test_support::DriveTest {
 protected:
  static json Send(DriveProcess& g, const json& c) {
    json r = g.Send(c);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << c.dump() << " -> " << r.dump() << "\n" << g.log();
    return r;
  }
  static void TapRoom(DriveProcess& g, const std::string& path) { Tap(g, "RoomPanel", path); }
  static json Query(DriveProcess& g, const std::string& path) {
    return Send(g, {{"cmd", "query"}, {"panel", "RoomPanel"}, {"path", path}});
  }
  static void PickItem(DriveProcess& g, int category, int id) {
    TapRoom(g, "UI/Scroll/Horizontal/Viewport/mask2d/Content/Tab" + std::to_string(category));
    TapRoom(g, "UI/Scroll/Vertical/List" + std::to_string(category) + "/Viewport/Content/" + std::to_string(id));
  }
  static void Drag(DriveProcess& g, const std::string& path, int dx, int dy) {
    Send(g, {{"cmd", "drag"}, {"panel", "RoomPanel"}, {"path", path}, {"dx", dx}, {"dy", dy}});
    Advance(g, 0.1);
  }
};

TEST_F(RoomDrive, AStudioDollAndPlacedItemsAreAllThereAfterARestart) {
  const std::vector<std::string> items = {"Doll1", "Item103004", "Item105001", "Item104002"};
  json before;
  {
    auto g = Start();
    Advance(*g, 5.5);
    Tap(*g, "DiceStartPanel", "BG/Start");
    Advance(*g, 1.5);
    // The studio's first build on a new sign-in day shows the sign-in on top.
    ASSERT_TRUE(Has(*g, "SigninPanel")) << g->log();
    Tap(*g, "SigninPanel", "BG/Close");
    Advance(*g, 0.3);
    Tap(*g, "DressPanel", "UI/Random");
    Advance(*g, 1);
    Tap(*g, "DressPanel", "UI/Save");
    Tap(*g, "DressPanel", "UI/SaveTip/bg/Yes");
    Advance(*g, 1.5);  // the room behind the loading cover
    ASSERT_TRUE(Has(*g, "RoomPanel")) << g->log();
    EXPECT_FALSE(Has(*g, "DressPanel"));
    // The doll just saved is the first (newest) entry of the doll list.
    EXPECT_EQ(Query(*g, "UI/Scroll/Vertical/List1/Viewport/Content")["children"], (json{"AddBG", "Doll1"}));
    TapRoom(*g, "UI/Scroll/Vertical/List1/Viewport/Content/Doll1");
    Drag(*g, "Content/Doll1", 160, -140);
    PickItem(*g, 3, 103004);
    Drag(*g, "Content/Item103004", -220, 380);
    PickItem(*g, 5, 105001);
    Drag(*g, "Content/Item105001", 150, 200);
    PickItem(*g, 4, 104002);
    Drag(*g, "Content/Item104002", -150, 150);
    PickItem(*g, 2, 102005);
    // A tap on the bubble's text opens it for typing.
    TapRoom(*g, "Content/Item104002/InputField");
    const json typed = Send(*g, {{"cmd", "type"}, {"text", "你好"}, {"submit", true}});
    EXPECT_EQ(typed.value("text", ""), "你好");
    EXPECT_EQ(Query(*g, "Content")["children"], json(items));
    for (const auto& item : items) before[item] = Query(*g, "Content/" + item)["anchoredPosition"];
    EXPECT_NE(before["Item103004"], (json{10, 10})) << "the finger moved it";
    Send(*g, {{"cmd", "quit"}});
    EXPECT_EQ(g->Wait(), 0);
  }
  auto g = Start();
  Advance(*g, 5.5);
  Tap(*g, "DiceStartPanel", "BG/Start");  // the second run: the room
  Advance(*g, 1.5);
  ASSERT_TRUE(Has(*g, "RoomPanel")) << g->log();
  EXPECT_EQ(Query(*g, "Content")["children"], json(items));
  for (const auto& item : items) EXPECT_EQ(Query(*g, "Content/" + item)["anchoredPosition"], before[item]) << item;
  EXPECT_EQ(Query(*g, "Content/Item104002/InputField")["text"], "你好");
  EXPECT_EQ(Query(*g, "BG")["sprite"]["name"], "102005");
  Send(*g, {{"cmd", "quit"}});
  EXPECT_EQ(g->Wait(), 0);
}

}  // namespace
