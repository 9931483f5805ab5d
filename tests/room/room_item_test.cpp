// Placed items under a finger: dragging, the drop on "Delete", the frame and
// its corner buttons, mirroring and the scale handle's bounds.
#include <cmath>

#include "game/room/room_files.h"
#include "room_fixture.h"

namespace room_test {
namespace {

using engine::Vector2;
using game::ItemScale;
using game::RoomMoveItem;
using game::RoomPanel;

class RoomItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    room_ = OpenRoom();
    ASSERT_NE(room_, nullptr);
  }
  RoomMoveItem* Place(int id) {
    PickItem(id);
    return Placed(room_).back();
  }
  RoomMoveItem* PlaceDoll(int number) {
    SaveOutfit(number);
    CloseRoom();
    room_ = OpenRoom();
    room_->Get<engine::Button>("UI/Scroll/Vertical/List1/Viewport/Content/Doll" + std::to_string(number)).onClick.Invoke();
    return Placed(room_).back();
  }
  static Vector2 At(const RoomMoveItem* item) { return item->gameObject()->rect().anchoredPosition(); }
  static Vector2 Center(const engine::GameObject* obj) { return engine::PointerInput::ScreenCenterOf(*obj); }
  void Tap(Vector2 at) {
    input_->Click(at);
    Frames(1);
  }
  RoomPanel* room_ = nullptr;
};

TEST_F(RoomItemTest, ADraggedBubbleMovesWithoutOpeningItsTextAndATapOpensIt) {
  RoomMoveItem* bubble = Place(104001);
  engine::InputField* field = bubble->Text();
  ASSERT_NE(field, nullptr);
  // Grabbed by its text: the bubble follows the finger, keeping its grip.
  const Vector2 grab = Center(field->gameObject()) + Vector2{30, -10};
  input_->Drag(grab, grab + Vector2{200, 150}, 8);
  Frames(1);
  EXPECT_NEAR(At(bubble).x, 200, 0.01);
  EXPECT_NEAR(At(bubble).y, 150, 0.01);
  EXPECT_FALSE(field->isFocused());
  // Grabbed by its rim (outside the text): still no editing after the drag.
  const Vector2 rim = Center(bubble->gameObject()) + Vector2{0, -125};
  input_->Drag(rim, rim + Vector2{-100, 0}, 8);
  Frames(1);
  EXPECT_NEAR(At(bubble).x, 100, 0.01);
  EXPECT_FALSE(field->isFocused());
  // A tap on the text, and a tap on the rim, both start editing.
  Tap(Center(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  field->DeactivateInputField();
  Tap(Center(bubble->gameObject()) + Vector2{0, -125});
  EXPECT_TRUE(field->isFocused());
  field->InsertText("Hi!");
  field->DeactivateInputField();
  // Ending the edit saved the room with the text.
  auto saved = game::room_files::ReadRoom();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->localRoomDataItems.size(), 1u);
  EXPECT_EQ(saved->localRoomDataItems[0].Text, "Hi!");
}

TEST_F(RoomItemTest, DroppingAnItemOnDeleteTakesItOutAndFreesItsPlacement) {
  RoomMoveItem* keep = Place(103005);
  RoomMoveItem* drop = Place(103001);
  EXPECT_EQ(game::RoomData::PlacementCount(103001), 1);
  EXPECT_FALSE(room_->deleteTarget->activeSelf());
  const Vector2 target{540, 1920 - 300};  // the "Delete" bin, shown while an item is dragged
  input_->PointerDown(Center(drop->gameObject()));
  input_->PointerMove(Center(drop->gameObject()) + Vector2{0, 40});
  EXPECT_TRUE(room_->deleteTarget->activeSelf());
  EXPECT_NE(scene_->Find("CanvasRoot/Canvas/RoomPanel(Clone)/Content/DragShadow"), nullptr);
  input_->PointerMove(target);
  input_->PointerUp(target);
  Frames(1);
  EXPECT_FALSE(room_->deleteTarget->activeSelf());
  ASSERT_EQ(Placed(room_).size(), 1u);
  EXPECT_EQ(Placed(room_)[0], keep);
  EXPECT_EQ(game::RoomData::PlacementCount(103001), 0);
  EXPECT_EQ(scene_->Find("CanvasRoot/Canvas/RoomPanel(Clone)/Content/DragShadow"), nullptr);
  EXPECT_EQ(game::room_files::ReadRoom()->localRoomDataItems.size(), 1u);
  // Dropped anywhere else, an item stays.
  input_->Drag(Center(keep->gameObject()), Center(keep->gameObject()) + Vector2{-200, 300}, 6);
  Frames(1);
  EXPECT_EQ(Placed(room_).size(), 1u);
}

TEST_F(RoomItemTest, MirroringTwiceRestoresTheItemAndTheCornerButtonsNeverAppearMirrored) {
  RoomMoveItem* item = Place(105003);
  item->ShowAssist();
  engine::RectTransform& rt = item->gameObject()->rect();
  engine::RectTransform& buttons = item->buttonGroup->rect();
  const engine::Vector3 scale = rt.localScale();
  const engine::Vector3 buttonScale = buttons.localScale();
  const Vector2 corner = Center(item->bringFrontButton->gameObject());
  item->flipButton->onClick.Invoke();
  EXPECT_TRUE(item->isTurn);
  EXPECT_LT(rt.lossyScale().x, 0);
  EXPECT_GT(buttons.lossyScale().x, 0);  // the buttons read as before
  EXPECT_EQ(Center(item->bringFrontButton->gameObject()), corner);  // and stay in their corners
  item->flipButton->onClick.Invoke();
  EXPECT_FALSE(item->isTurn);
  EXPECT_EQ(rt.localScale(), scale);
  EXPECT_EQ(buttons.localScale(), buttonScale);

  // A mirrored bubble keeps its words readable.
  RoomMoveItem* bubble = Place(104002);
  engine::RectTransform& words = bubble->Text()->rect();
  const engine::Vector3 wordScale = words.localScale();
  bubble->flipButton->onClick.Invoke();
  EXPECT_LT(bubble->gameObject()->rect().lossyScale().x, 0);
  EXPECT_GT(words.lossyScale().x, 0);
  bubble->flipButton->onClick.Invoke();
  EXPECT_EQ(words.localScale(), wordScale);
}

TEST_F(RoomItemTest, TheScaleHandleKeepsDecorationsAndDollsWithinTheirBounds) {
  struct Case {
    const char* what;
    bool doll;
    bool mirrored;
    float base;
  };
  const float step = 10 * 0.0007f;  // one 10-pixel drag step
  for (const Case& c : {Case{"decoration", false, false, 1.0f}, Case{"mirrored decoration", false, true, 1.0f},
                        Case{"doll", true, false, 0.8f}, Case{"mirrored doll", true, true, 0.8f}}) {
    SCOPED_TRACE(c.what);
    RoomMoveItem* item = c.doll ? PlaceDoll(3) : Place(103004);
    if (c.mirrored) item->Turn();
    auto& handle = item->gameObject()->FindComponentChecked<ItemScale>("Btn/rightdown");
    engine::PointerEventData e;
    handle.OnBeginDrag(e);
    EXPECT_FLOAT_EQ(handle.baseScale, c.base);
    engine::RectTransform& rt = item->gameObject()->rect();
    // Down enlarges, up shrinks; each bound may be passed by one step.
    for (int i = 0; i < 100; ++i) handle.ScaleBy(-10);
    EXPECT_GE(std::fabs(rt.localScale().x), c.base + 0.1f - 1e-5f);
    EXPECT_LE(std::fabs(rt.localScale().x), c.base + 0.1f + step + 1e-5f);
    for (int i = 0; i < 100; ++i) handle.ScaleBy(10);
    EXPECT_LE(std::fabs(rt.localScale().x), c.base - 0.1f + 1e-5f);
    EXPECT_GE(std::fabs(rt.localScale().x), c.base - 0.1f - step - 1e-5f);
    EXPECT_EQ(rt.localScale().x < 0, c.mirrored);
    EXPECT_FLOAT_EQ(std::fabs(rt.localScale().x), rt.localScale().y);
    room_->ClearRoom();
  }
}

// Let go past an edge of the screen, or down in the strip the lists cover
// that folding does not bring up, an item stops with its centre still over
// the room, so a finger can always reach it again (folded or not).
TEST_F(RoomItemTest, AnItemDraggedPastAnEdgeStaysWithinReach) {
  const Vector2 pushes[] = {{3000, 0}, {-3000, 0}, {0, 4000}, {0, -4000}, {2500, -2500}};
  for (const Vector2 push : pushes) {
    SCOPED_TRACE(testing::Message() << "pushed by " << push.x << ", " << push.y);
    RoomMoveItem* item = Place(103004);
    const Vector2 from = Center(item->gameObject());
    input_->Drag(from, from + push, 8);
    Frames(1);
    const Vector2 at = At(item);
    EXPECT_GE(at.x, -540.0f);
    EXPECT_LE(at.x, 540.0f);
    EXPECT_LE(at.y, 960.0f);
    EXPECT_GE(at.y, -960.0f + RoomPanel::kFoldDrop);
    // The push went as far as the room allows along its way.
    if (push.x != 0) {
      EXPECT_NEAR(std::fabs(at.x), 540.0f, 0.5f);
    }
    // Folded, the lists are gone and the room lowered: the centre is on screen and takes a finger.
    room_->Flex();
    Frames(1);
    const Vector2 centre = Center(item->gameObject());
    EXPECT_GE(centre.y, 0.0f);
    EXPECT_LE(centre.y, 1920.0f);
    Tap(centre + Vector2{push.x > 0 ? -5.0f : 5.0f, push.y < 0 ? 5.0f : -5.0f});
    EXPECT_TRUE(item->assistShown());
    room_->Flex();
    room_->ClearRoom();
  }
  // Within the room an item goes exactly where it is taken.
  RoomMoveItem* item = Place(103004);
  const Vector2 from = Center(item->gameObject());
  input_->Drag(from, from + Vector2{-300, -500}, 8);
  Frames(1);
  EXPECT_NEAR(At(item).x, -300.0f, 0.01);
  EXPECT_NEAR(At(item).y, -500.0f, 0.01);
}

TEST_F(RoomItemTest, TheHandleTakesTheFingersDragAndTheItemStaysPut) {
  RoomMoveItem* item = Place(103004);
  Tap(Center(item->gameObject()));
  ASSERT_TRUE(item->assistShown());
  const Vector2 handle = Center(item->scaleButton->gameObject());
  const Vector2 before = At(item);
  input_->Drag(handle, handle + Vector2{0, -60}, 6);
  Frames(1);
  EXPECT_EQ(At(item), before);
  EXPECT_GT(item->gameObject()->rect().localScale().x, 1.0f);
}

TEST_F(RoomItemTest, TheFrameIsSizedOnTheFirstTouchAndOnlyOneItemShowsIt) {
  RoomMoveItem* first = Place(103001);
  RoomMoveItem* second = Place(105001);  // 380 x 160
  EXPECT_FALSE(first->assistShown());
  Tap(Center(second->gameObject()));
  EXPECT_TRUE(second->assistShown());
  EXPECT_TRUE(second->frameLaidOut);
  EXPECT_EQ(second->lineTop->rect().localScale(), (engine::Vector3{3.8f, 1, 1}));
  EXPECT_EQ(second->lineTop->rect().anchoredPosition(), (Vector2{0, 80}));
  EXPECT_EQ(second->lineLeft->rect().localScale(), (engine::Vector3{1, 1.6f, 1}));
  EXPECT_EQ(second->scaleButton->rect().anchoredPosition(), (Vector2{190, -80}));
  EXPECT_EQ(second->bringFrontButton->rect().anchoredPosition(), (Vector2{-190, 80}));
  // The frame and buttons draw above the item's own children.
  const auto& children = second->gameObject()->children();
  EXPECT_EQ(children.back()->name(), "Btn");

  Tap(Center(first->gameObject()) + Vector2{-100, -100});
  EXPECT_TRUE(first->assistShown());
  EXPECT_FALSE(second->assistShown());
  EXPECT_EQ(game::RoomItemMgr::Instance().CurrentMoveItem.get(), first);
  // A tap on the room itself hides the frame.
  room_->Get<engine::Button>("BG").onClick.Invoke();
  EXPECT_FALSE(first->assistShown());
  // A deleted item is no longer held as the current one.
  first->deleteButton->onClick.Invoke();
  EXPECT_EQ(game::RoomItemMgr::Instance().CurrentMoveItem.get(), nullptr);
  Frames(1);
  room_->Get<engine::Button>("BG").onClick.Invoke();
}

TEST_F(RoomItemTest, EveryKindOfItemIsFramedByTwoLevelAndTwoUprightSides) {
  RoomMoveItem* doll = PlaceDoll(1);
  for (RoomMoveItem* item : {doll, Place(103001), Place(104002), Place(105001)}) {
    SCOPED_TRACE(item->gameObject()->name());
    item->ShowAssist();
    // The drawn size of a side: its rectangle times its scale.
    auto drawn = [](const engine::Weak<engine::GameObject>& side) {
      const engine::RectTransform& rt = side->rect();
      return Vector2{rt.size().x * std::fabs(rt.localScale().x), rt.size().y * std::fabs(rt.localScale().y)};
    };
    const Vector2 frame{item->lineTop->rect().localScale().x * 100, item->lineLeft->rect().localScale().y * 100};
    for (const auto* side : {&item->lineTop, &item->lineBottom}) {
      EXPECT_NEAR(drawn(*side).x, frame.x, 0.01f);
      EXPECT_LT(drawn(*side).y, 12);
    }
    for (const auto* side : {&item->lineLeft, &item->lineRight}) {
      EXPECT_NEAR(drawn(*side).y, frame.y, 0.01f);
      EXPECT_LT(drawn(*side).x, 12);
    }
  }
}

TEST_F(RoomItemTest, BringingToFrontDrawsTheItemAboveTheOthers) {
  RoomMoveItem* a = Place(103001);
  Place(103002);
  Place(103003);
  a->bringFrontButton->onClick.Invoke();
  EXPECT_EQ(Placed(room_).back(), a);
  EXPECT_EQ(game::room_files::ReadRoom()->localRoomDataItems.back().ID, 103001);
}

}  // namespace
}  // namespace room_test
