// The rules between slots as the player meets them: picks through the click
// routine, outfits put on by data, and taking things off.
#include "dress_fixture.h"

namespace dress_test {
namespace {

class ClickFlowTest : public DressTest {
 protected:
  void SetUp() override {
    DressTest::SetUp();
    BuildStudioData();
    doll_ = MakeDoll();
  }
  void Click(int id) { Mgr().OnClickDressItem(Item(id)); }
  // A pick settles after the end of its frame, plus one frame when it
  // replaces or takes off an item of its own slot and small type.
  void Settle() { Frames(2); }
  std::vector<int> Drawn() const { return doll_->WornIDs(); }

  game::DressRole* doll_ = nullptr;
};

TEST_F(ClickFlowTest, APickIsWornAfterTheEndOfItsFrameAndClearsTheSlotNoneItem) {
  Item(2000)->DeleteID(true);  // the slot shows empty
  Click(2001);
  EXPECT_TRUE(Worn().empty());
  Frames(1);
  EXPECT_EQ(Worn(), std::vector<int>{2001});
  EXPECT_EQ(Drawn(), std::vector<int>{2001});
  EXPECT_TRUE(Item(2001)->selectedFrame());
  EXPECT_FALSE(Item(2000)->selectedFrame());
  EXPECT_EQ(Mgr().clickedItem(), Item(2001));
}

TEST_F(ClickFlowTest, TappingAWornItemTakesItOffAndMarksTheNoneItemOnceTheSlotIsEmpty) {
  Click(15002);  // a hat (small type 16)
  Click(15003);  // a clip (small type 17), worn with it
  Settle();
  EXPECT_EQ(Worn(), (std::vector<int>{15002, 15003}));
  Click(15002);
  Settle();
  EXPECT_EQ(Worn(), std::vector<int>{15003});
  EXPECT_FALSE(Item(15002)->selectedFrame());
  EXPECT_FALSE(Item(15000)->selectedFrame());  // the slot still wears the clip
  Click(15003);
  Settle();
  EXPECT_TRUE(Worn().empty());
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(Item(15000)->selectedFrame());
}

TEST_F(ClickFlowTest, TheBodyCannotBeTakenOffAndItsNoneItemIsAnOrdinaryBody) {
  Click(1001);
  Settle();
  Click(1001);  // the worn body again
  Settle();
  EXPECT_EQ(Worn(), std::vector<int>{1001});
  Click(1000);  // the body's none item
  Settle();
  EXPECT_EQ(Worn(), std::vector<int>{1000});
  EXPECT_EQ(Drawn(), std::vector<int>{1000});
  EXPECT_EQ(doll_->BodyColorID(), Common().DressTableData.at(1000).colorId);
  EXPECT_TRUE(Item(1000)->selectedFrame());
  EXPECT_FALSE(Item(1001)->selectedFrame());
}

TEST_F(ClickFlowTest, TheNoneItemOfASlotTakesOffEverythingInIt) {
  Click(15002);
  Click(15003);
  Click(2001);
  Settle();
  Click(15000);
  EXPECT_EQ(Worn(), std::vector<int>{2001});  // at once, no routine
  EXPECT_TRUE(Item(15000)->selectedFrame());
  EXPECT_FALSE(Item(15002)->selectedFrame());
  EXPECT_EQ(Drawn(), std::vector<int>{2001});
}

TEST_F(ClickFlowTest, ASkirtTakesOffAWornDressOfTheSameSmallTypeAtOnce) {
  Click(11002);  // a dress, small type 9
  Settle();
  Click(10001);  // a skirt, small type 9, another slot
  EXPECT_EQ(Worn(), std::vector<int>{});
  EXPECT_TRUE(Drawn().empty());
  EXPECT_FALSE(Item(11002)->selectedFrame());
  Settle();
  EXPECT_EQ(Worn(), std::vector<int>{10001});
}

TEST_F(ClickFlowTest, TwoItemsOfOneSlotWithDifferentSmallTypesAreWornTogether) {
  Click(9001);  // trousers, small type 9
  Click(9002);  // leggings, small type 10
  Settle();
  EXPECT_EQ(Worn(), (std::vector<int>{9001, 9002}));
  EXPECT_EQ(Drawn(), (std::vector<int>{9002, 9001}));  // layer 21 under layer 30
}

TEST_F(ClickFlowTest, ReplacingAnItemOfTheSameSlotLeavesOneFrameBetweenOffAndOn) {
  Click(2001);
  Settle();
  Click(2002);
  Frames(1);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(Data().DressThumbItemDict.at(2).empty());
  Frames(1);
  EXPECT_EQ(Worn(), std::vector<int>{2002});
  EXPECT_EQ(Drawn(), std::vector<int>{2002});
  EXPECT_FALSE(Item(2001)->selectedFrame());
}

TEST_F(ClickFlowTest, SeveralPicksInOneFrameEachApplyTheirOwnEntry) {
  Click(2001);
  Click(3001);
  Click(2002);
  Settle();
  Frames(1);
  // 2001 went on first, then 2002 replaced it.
  EXPECT_EQ(Worn(), (std::vector<int>{2002, 3001}));
  EXPECT_EQ(Drawn(), (std::vector<int>{3001, 2002}));
}

TEST_F(ClickFlowTest, APickStopsWhenTheStudioIsGoneBeforeItResumes) {
  Click(2001);
  game::DressData::ResetInstance();
  Settle();
  EXPECT_FALSE(game::DressData::HasInstance());
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(ClickFlowTest, APickStopsWhenTheDollIsGoneBetweenTakingOffAndPuttingOn) {
  Click(2001);
  Settle();
  Click(2002);
  Frames(1);
  engine::Destroy(doll_->gameObject());
  Frames(2);
  EXPECT_EQ(Data().DressThumbItemDict.at(2).count(2), 0u);
  EXPECT_FALSE(Item(2002)->selectedFrame());
}

TEST_F(ClickFlowTest, PuttingOnByDataReplacesOnlyWithinItsSlotAndTakesOffWhatIsWorn) {
  Mgr().CreateByData(Item(11002));
  Mgr().CreateByData(Item(10001));  // same small type, another slot: no cross-slot rule
  EXPECT_EQ(Worn(), (std::vector<int>{10001, 11002}));
  Mgr().CreateByData(Item(11003));  // replaces 11002 at once
  EXPECT_EQ(Worn(), (std::vector<int>{10001, 11003}));
  EXPECT_FALSE(Item(11002)->selectedFrame());
  Mgr().CreateByData(Item(11003));  // worn already: taken off
  EXPECT_EQ(Worn(), std::vector<int>{10001});
  EXPECT_TRUE(Item(11000)->selectedFrame());
  Mgr().CreateByData(Item(1002));
  Mgr().CreateByData(Item(1002));  // the body stays
  EXPECT_EQ(Worn(), (std::vector<int>{1002, 10001}));
}

TEST_F(ClickFlowTest, TakingEverythingOffKeepsTheBodyUnlessAskedAndLeavesTheNoneFrames) {
  for (int id : {1002, 2001, 3001, 15002}) Mgr().CreateByData(Item(id));
  Mgr().ClearAll(false);
  EXPECT_EQ(Worn(), std::vector<int>{1002});
  EXPECT_EQ(Drawn(), std::vector<int>{1002});
  EXPECT_FALSE(Item(2000)->selectedFrame());
  Mgr().ClearAll(true);
  EXPECT_TRUE(Worn().empty());
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace dress_test
