// The live doll: layer containers, colours, the frame animation, saved
// outfits; and the flat dolls that draw a saved outfit elsewhere.
#include <fstream>

#include "dress_fixture.h"
#include "game/dress/colour_label.h"
#include "game/dress/outfit_files.h"
#include "game/dress/room_role.h"

namespace dress_test {
namespace {

using game::DressRole;
using game::RoleItem;

// Checks how the live doll draws, tints, animates and saves what it wears, and how flat dolls draw
// a saved record. On the live doll an item goes into a container named after its layer; the
// container stays when the item comes off, and the containers' order gives the order of drawing
// and of WornIDs. RoleItemDict holds the drawn items by ID and has to follow a removal or a
// replacement. Tests that load a saved outfit or a book suit onto the live doll build the list
// entries first. The helpers skip destroyed children, so they show what is still drawn.
std::vector<std::string> ChildNames(const engine::GameObject& obj) {
  std::vector<std::string> names;
  for (const auto& c : obj.children())
    if (!c->IsDestroyed()) names.push_back(c->name());
  return names;
}

// Returns null for a layer that has no container or an empty one. It takes the first live child,
// which is enough because a layer holds one drawn item: a second one put on reuses it.
engine::Image* DrawnImage(DressRole& doll, int layer) {
  engine::GameObject* container = doll.LayerContainer(layer);
  if (!container) return nullptr;
  for (const auto& c : container->children())
    if (!c->IsDestroyed()) return c->GetComponent<engine::Image>();
  return nullptr;
}

// The overlay is the item's child picture: the light over hair, the line over a hand item.
engine::Image* OverlayOf(const engine::Image* item) {
  for (const auto& c : item->gameObject()->children())
    if (!c->IsDestroyed()) return c->GetComponent<engine::Image>();
  return nullptr;
}

engine::Color Label(const char* hex) { return *game::ColourLabel::Parse(hex); }
engine::Color BodyColour(int id) { return *game::ColourLabel::OfRow(id); }

using DollTest = DressTest;

TEST_F(DollTest, ContainersStayInAscendingLayerOrderWhateverTheOrderOfPuttingOn) {
  AddRow(90001, 7, 70, 30);
  AddRow(90002, 8, 71, 10);
  AddRow(90003, 9, 72, 20);
  AddRow(90004, 12, 73, 5);
  DressRole* doll = MakeDoll();
  ASSERT_NE(doll, nullptr);
  // The layers arrive as 30, 10, 20, so the second container has to go in front of the first and
  // the third between the two.
  for (int id : {90001, 90002, 90003}) doll->CreateItem(id);
  EXPECT_EQ(ChildNames(*doll->gameObject()), (std::vector<std::string>{"10", "20", "30"}));
  doll->CreateItem(90004);  // before every other layer
  // The order is by number: as text, 5 would come after 10, 20 and 30.
  EXPECT_EQ(ChildNames(*doll->gameObject()), (std::vector<std::string>{"5", "10", "20", "30"}));
  EXPECT_EQ(doll->WornIDs(), (std::vector<int>{90004, 90002, 90003, 90001}));
  EXPECT_EQ(SpriteName(DrawnImage(*doll, 30)), "90001");
  EXPECT_EQ(DrawnImage(*doll, 30)->rect().sizeDelta(), engine::Vector2(600, 1100));  // native size
}

TEST_F(DollTest, TakingOffLeavesTheContainerAndTheNextItemOfThatLayerIsMadeInItInTheSameFrame) {
  AddRow(90001, 7, 70, 30);
  AddRow(90002, 7, 70, 30);
  DressRole* doll = MakeDoll();
  doll->CreateItem(90001);
  engine::GameObject* container = doll->LayerContainer(30);
  engine::Image* first = DrawnImage(*doll, 30);
  doll->RemoveItem(90001);
  EXPECT_EQ(container->childCount(), 0);  // detached at once, not at the end of the frame
  EXPECT_EQ(Data().RoleItemDict.count(90001), 0u);
  doll->CreateItem(90002);
  EXPECT_EQ(doll->LayerContainer(30), container);
  EXPECT_NE(DrawnImage(*doll, 30), first);
  EXPECT_EQ(SpriteName(DrawnImage(*doll, 30)), "90002");
  EXPECT_EQ(doll->WornIDs(), std::vector<int>{90002});
  // Work left for the end of the frame runs here and must not take the new item or the container
  // with it.
  Frames(2);
  EXPECT_EQ(doll->WornIDs(), std::vector<int>{90002});
  EXPECT_EQ(ChildNames(*doll->gameObject()), std::vector<std::string>{"30"});
}

TEST_F(DollTest, AnItemPutOnOverAWornOneOfItsLayerReusesTheDrawnItem) {
  AddRow(90001, 7, 70, 30);
  AddRow(90002, 8, 71, 30);  // another small type on the same layer
  DressRole* doll = MakeDoll();
  doll->CreateItem(90001);
  engine::Image* drawn = DrawnImage(*doll, 30);
  doll->CreateItem(90002);
  EXPECT_EQ(DrawnImage(*doll, 30), drawn);
  EXPECT_EQ(SpriteName(drawn), "90002");
  // The drawn item changes its ID, so its entry has to move from key 90001 to 90002 and its row
  // has to be replaced as well.
  EXPECT_EQ(Data().RoleItemDict.count(90001), 0u);
  ASSERT_EQ(Data().RoleItemDict.count(90002), 1u);
  EXPECT_EQ(Data().RoleItemDict.at(90002)->m_table.ID, 90002);
}

TEST_F(DollTest, AHandItemBeforeTheBodyTakesColourOneAndIsReTintedWhenTheBodyArrives) {
  DressRole* doll = MakeDoll();
  const int hand = 16002;  // small type "handSmall"
  // Guards the premise: were 16002 moved to another small type, the line checks below would fail
  // for a reason unrelated to tinting.
  ASSERT_EQ(Common().DressTableData.at(hand).SmallEquipType, Common().GlobalInt("handSmall"));
  doll->CreateItem(hand);
  engine::Image* item = DrawnImage(*doll, 95);
  ASSERT_NE(item, nullptr);
  engine::Image* line = OverlayOf(item);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(SpriteName(line), "16002line");
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->color, BodyColour(1));
  EXPECT_EQ(item->color, engine::Color::white());  // only the line is tinted

  const int body = 1003;
  doll->CreateItem(body);
  const int colour = Common().DressTableData.at(body).colorId;
  EXPECT_EQ(doll->BodyColorID(), colour);
  // This is the image found before the body went on, so the line is tinted in place, not redrawn.
  EXPECT_EQ(line->color, BodyColour(colour));
}

TEST_F(DollTest, MissingOverlayPicturesAreDisabledAndAMissingItemPictureKeepsTheOldOne) {
  loader_->missing = {"2001light", "90002"};
  AddRow(90001, 7, 70, 30);
  AddRow(90002, 7, 70, 30);
  DressRole* doll = MakeDoll();
  doll->CreateItem(2001);
  engine::Image* light = OverlayOf(DrawnImage(*doll, 80));
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->enabled());
  doll->CreateItem(90001);
  doll->CreateItem(90002);  // reuses the layer's item; its picture is missing
  EXPECT_EQ(SpriteName(DrawnImage(*doll, 30)), "90001");
}

TEST_F(DollTest, HairIsTintedWhenDrawnAndReTintedAtOnceWhenTheColourChanges) {
  DressRole* doll = MakeDoll();
  ASSERT_EQ(doll->HairColorID(), "5A3825");  // the template's
  doll->CreateItem(2001);
  doll->CreateItem(3001);
  engine::Image* front = DrawnImage(*doll, 80);
  engine::Image* back = DrawnImage(*doll, 5);
  EXPECT_EQ(front->color, Label("5A3825"));
  EXPECT_EQ(back->color, Label("5A3825"));
  EXPECT_EQ(SpriteName(OverlayOf(front)), "2001light");
  EXPECT_EQ(OverlayOf(front)->color, engine::Color::white());  // the light is never tinted

  doll->SetHairColorID("C0392B");
  EXPECT_EQ(front->color, Label("C0392B"));
  EXPECT_EQ(back->color, Label("C0392B"));
  doll->RemoveItem(2001);
  doll->SetHairColorID("F7A8C4");  // the destroyed picture is skipped
  // No colour is set after this item goes on, so it must take the doll's current one, set while no
  // front hair was worn.
  doll->CreateItem(2002);
  EXPECT_EQ(DrawnImage(*doll, 80)->color, Label("F7A8C4"));
  // A label that does not parse is refused and the last good colour stays.
  doll->SetHairColorID("not a colour");
  EXPECT_EQ(doll->HairColorID(), "F7A8C4");
}

TEST_F(DollTest, FrameNamesFollowTheAnimationKind) {
  struct Case {
    int kind, frames;
    std::vector<std::string> names;
  };
  // Kind 1 plays forward, n names for n frames. Kind 2 goes forward and back without repeating the
  // turning frame, 2n - 1 names: 3 frames give 5, 1 frame gives 1. Kind 0 or no frames gives an
  // empty list.
  const std::vector<Case> cases = {
      {1, 3, {"512", "512_1", "512_2"}},
      {2, 3, {"512", "512_1", "512_2", "512_1", "512"}},
      {2, 1, {"512"}},
      {1, 1, {"512"}},
      {0, 3, {}},
      {2, 0, {}},
  };
  for (const Case& c : cases) {
    game::DressJsonObject row;
    row.ID = 512;
    row.aminType = c.kind;
    row.num_frames = c.frames;
    EXPECT_EQ(RoleItem::FrameNames(row), c.names) << "kind " << c.kind << ", " << c.frames << " frames";
  }
}

TEST_F(DollTest, TheFrameAnimationPlaysItsRunsThenPausesAndKeepsTheItemSize) {
  auto& row = AddRow(90010, 4, 4, 60);
  row.aminType = 2;  // Yoyo
  row.num_frames = 2;
  row.tim_frames = 0.1f;
  row.loop_Sum = 2;
  row.tim_Delay = 1.0f;
  DressRole* doll = MakeDoll();
  doll->CreateItem(90010);
  engine::Image* image = DrawnImage(*doll, 60);
  // Half the native 600 by 1100, so a picture change that reset the size would be seen at the end.
  image->rect().SetSizeDelta({300, 550});
  // (frame, picture) at every change, at 60 frames a second.
  std::vector<std::pair<int, std::string>> changes;
  std::string last = SpriteName(image);
  // A step of 0.1 s is 6 frames. The first run takes frames 1 to 18, and at 19 the second starts
  // on 90010, already shown, so no change is recorded between 13 and 25. The second cycle pauses
  // from frame 133 to beyond 180, so the list ends at 127.
  for (int f = 1; f <= 180; ++f) {
    Frames(1);
    if (SpriteName(image) != last) changes.emplace_back(f, last = SpriteName(image));
  }
  // The item starts on frame 1: two runs of 90010, 90010_1, 90010 at 0.1 s
  // each (frames 1-37), a 1 s pause (to frame 97), then again.
  const std::vector<std::pair<int, std::string>> expected = {
      {7, "90010_1"}, {13, "90010"}, {25, "90010_1"}, {31, "90010"},
      {103, "90010_1"}, {109, "90010"}, {121, "90010_1"}, {127, "90010"}};
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(image->rect().sizeDelta(), engine::Vector2(300, 550));
}

TEST_F(DollTest, AReusedItemStopsAnimatingWhenItsNewRowHasNoAnimation) {
  auto& animated = AddRow(90010, 4, 4, 60);
  animated.aminType = 1;
  animated.num_frames = 3;
  animated.tim_frames = 0.1f;
  animated.loop_Sum = 1;
  AddRow(90011, 4, 5, 60);
  DressRole* doll = MakeDoll();
  doll->CreateItem(90010);
  // Frame 3 is inside the first 0.1 s step, so the animation is still running when the row
  // changes; the second that follows outlasts its 0.3 s run.
  Frames(3);
  doll->CreateItem(90011);
  Seconds(1);
  EXPECT_EQ(SpriteName(DrawnImage(*doll, 60)), "90011");
}

// ---- saved outfits ----

TEST_F(DollTest, SavingWritesTheWornItemsBackToFrontWithTheColoursAndTheDefaultNameForANewOutfit) {
  DressRole* doll = MakeDoll();
  // Put on out of layer order, so the saved list proves the sorting: 3001 is on layer 5, 2001 on
  // 80 and 16002 on 95, with the body between the two hairs.
  for (int id : {16002, 2001, 1003, 3001}) doll->CreateItem(id);
  doll->SetHairColorID("E8C07A");
  // currentSaveID picks the file. The folder is fresh, so outfit 7 has no record to take a name
  // from and gets the default text made with 7.
  Common().currentSaveID = 7;
  ASSERT_TRUE(doll->SaveRole());
  game::LocalDataManager::Instance().Flush();  // the file reaches its place on the writer thread
  ASSERT_TRUE(std::filesystem::exists(dir_ + "/BodyDir/BodySave_7.data"));
  auto saved = game::OutfitFiles::Read(7);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->SaveNameID, 7);
  EXPECT_EQ(saved->RoleDataIDList(), (std::vector<int>{3001, 1003, 2001, 16002}));
  EXPECT_EQ(saved->BodyColor, Common().DressTableData.at(1003).colorId);
  EXPECT_EQ(saved->HairColor, "E8C07A");
  EXPECT_EQ(saved->NickName, game::LanguageManager::Instance().Text(10022, 7));
}

TEST_F(DollTest, SavingAnEditedOutfitKeepsTheNameThePlayerGaveIt) {
  game::LocalRoleData named;
  named.SaveNameID = 3;
  named.HairColor = "5A3825";
  named.NickName = "Lulu";
  named.roleData = {1001};
  ASSERT_TRUE(game::OutfitFiles::Save(named));
  DressRole* doll = MakeDoll();
  doll->CreateItem(1002);
  Common().currentSaveID = 3;
  ASSERT_TRUE(doll->SaveRole());
  // No Flush here: a read right after SaveRole must already return the new record.
  auto saved = game::OutfitFiles::Read(3);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->NickName, "Lulu");
  EXPECT_EQ(saved->RoleDataIDList(), std::vector<int>{1002});
}

TEST_F(DollTest, ASavedOutfitIsPutOnByDataWithItsHairColourAndAGoneItemIsSkipped) {
  // The list entries must exist first: the checks on 16007 read its entry, which takes the
  // selected frame although it is hidden.
  BuildStudioData();
  game::LocalRoleData record;
  record.SaveNameID = 4;
  record.HairColor = "6EC6FF";
  record.BodyColor = 5;  // not read back: the body decides
  record.roleData = {3001, 1002, 999999, 2001, 16007};  // 999999 left the table; 16007 is hidden in the list
  ASSERT_TRUE(game::OutfitFiles::Save(record));
  DressRole* doll = MakeDoll();
  ASSERT_TRUE(doll->CreateBuyLocalData(4));
  EXPECT_EQ(doll->WornIDs(), (std::vector<int>{3001, 1002, 2001, 16007}));
  EXPECT_EQ(doll->HairColorID(), "6EC6FF");
  EXPECT_EQ(doll->BodyColorID(), Common().DressTableData.at(1002).colorId);
  EXPECT_FALSE(Item(16007)->shown());
  EXPECT_TRUE(Item(16007)->selectedFrame());
  EXPECT_FALSE(doll->CreateBuyLocalData(5));  // no such file: nothing changes
  EXPECT_EQ(doll->WornIDs().size(), 4u);
}

TEST_F(DollTest, ABookSuitIsPutOnItemByItem) {
  BuildStudioData();
  DressRole* doll = MakeDoll();
  doll->CreateByBook(1);
  const auto& suit = Common().BookTable.at(1).group.suitId;
  std::vector<int> worn = doll->WornIDs();
  // WornIDs comes in layer order and the suit in book order, so the two are sorted before
  // comparing. Equal lists also show that no item of the suit pushed out another.
  std::sort(worn.begin(), worn.end());
  std::vector<int> expected = suit;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(worn, expected);
  doll->CreateByBook(424242);  // no such book: nothing happens
  EXPECT_EQ(doll->WornIDs().size(), suit.size());
}

// ---- flat dolls ----

TEST_F(DollTest, AFlatDollDrawsTheRecordInOrderWithHairAndHandColoursAndNoBodyNeeded) {
  engine::GameObject* layer = scene_->FindChecked("CanvasRoot/Canvas").rect().gameObject();
  engine::GameObject* obj = engine::Templates::Instantiate("Prefabs/Role/RoomGridRole", layer);
  ASSERT_NE(obj, nullptr);
  auto* role = obj->GetComponent<game::RoomGridRole>();
  game::LocalRoleData record;
  // The record has no body item, so the hand line's tint can come only from this field; the live
  // doll takes it from the worn body instead.
  record.BodyColor = 4;
  record.HairColor = "B39DDB";
  record.roleData = {3001, 123456, 2001, 16002};
  role->CreateRole(&record);
  auto items = role->Items();
  ASSERT_EQ(items.size(), 3u);  // 123456 is not a dress item
  std::vector<std::string> names;
  for (auto* i : items) names.push_back(SpriteName(i->GetComponent<engine::Image>()));
  EXPECT_EQ(names, (std::vector<std::string>{"3001", "2001", "16002"}));
  EXPECT_EQ(items[0]->GetComponent<engine::Image>()->color, Label("B39DDB"));
  EXPECT_EQ(SpriteName(OverlayOf(items[1]->GetComponent<engine::Image>())), "2001light");
  engine::Image* line = OverlayOf(items[2]->GetComponent<engine::Image>());
  EXPECT_EQ(SpriteName(line), "16002line");
  EXPECT_EQ(line->color, BodyColour(4));
  // Items of the grid doll carry no RoleItem; the room doll's animated item, in the next test,
  // must.
  EXPECT_EQ(items[2]->GetComponent<RoleItem>(), nullptr);

  role->CreateRole(nullptr);  // a missing record draws nothing, and clears what was drawn
  EXPECT_TRUE(role->Items().empty());
}

TEST_F(DollTest, ARoomDollAnimatesItsAnimatedItemsUnderItsItemParent) {
  engine::GameObject* layer = scene_->FindChecked("CanvasRoot/Canvas").rect().gameObject();
  engine::GameObject* obj = engine::Templates::Instantiate("Prefabs/Role/RoomRole", layer);
  ASSERT_NE(obj, nullptr);
  auto* role = obj->GetComponent<game::RoomRole>();
  game::LocalRoleData record;
  record.HairColor = "5A3825";
  record.roleData = {1001, 4008};
  role->CreateRole(&record);
  auto items = role->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->parent()->name(), "Role");
  EXPECT_EQ(obj->GetChild(0)->name(), "Role");  // the frame and buttons draw over the doll
  ASSERT_NE(items[1]->GetComponent<RoleItem>(), nullptr);
  // A set drops order and repeats: the test asks that in 4 s the three frames appear and no other
  // picture does.
  std::set<std::string> shown;
  for (int f = 0; f < 60 * 4; ++f) {
    Frames(1);
    shown.insert(SpriteName(items[1]->GetComponent<engine::Image>()));
  }
  EXPECT_EQ(shown, (std::set<std::string>{"4008", "4008_1", "4008_2"}));
}

}  // namespace
}  // namespace dress_test
