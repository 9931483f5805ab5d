// Which items the lists show and which feed the random dress, recomputed
// from the player state at every build.
#include "dress_fixture.h"

namespace dress_test {
namespace {

using DressDataTest = DressTest;

std::vector<int> PoolSlots() {
  std::vector<int> slots;
  for (const auto& [slot, ids] : game::DressData::Instance().AllUnlockItem) slots.push_back(slot);
  return slots;
}

TEST_F(DressDataTest, ThePoolKeepsFirstAddedSlotOrderAndEveryAdditionTwiceIfAddedTwice) {
  BuildStudioData();
  // Ad-marked rows first, in table order, then the slots of the owned bundles as they come.
  const std::vector<int> slots = PoolSlots();
  ASSERT_GE(slots.size(), 11u);
  EXPECT_EQ(std::vector<int>(slots.begin(), slots.begin() + 11),
            (std::vector<int>{2, 3, 4, 5, 6, 11, 13, 14, 15, 17, 16}));
  // Hats and clips: 15002, 15003 and 15005 are ad-marked and in an owned suit.
  EXPECT_EQ(Data().AllUnlockItem.at(15),
            (std::vector<int>{15002, 15003, 15005, 15002, 15003, 15004, 15005, 15006}));
  EXPECT_EQ(Data().AllUnlockItem.at(2), (std::vector<int>{2001, 2003, 2004, 2006}));
  // A free item in no owned bundle and without the ad mark is not in the pool.
  EXPECT_EQ(Data().AllUnlockItem.count(1), 0u);
}

TEST_F(DressDataTest, EveryEntryIsFreeAndHiddenRowsShowOnlyWhenAnOwnedListNamesThem) {
  game::GameData& g = game::GameData::Instance();
  g.SetSigninItem(15021);
  g.SetSigninItem(104001);  // a room item: nothing to do with the dress lists
  g.SetTaskItem(7011);
  g.SetWishItem(2010);
  g.SetADSDressSuit(9);       // a suit won for free
  g.SetADSDressSuit(777777);  // not a book row
  game::DiceData::Instance().GameDatas().SetDiceRandomDress(13011 - 1);
  BuildStudioData();

  for (const auto& [id, item] : Data().DressAllGridItem) {
    EXPECT_FALSE(item->adLocked) << id;
    EXPECT_FALSE(item->adMarkShown()) << id;
  }
  EXPECT_EQ(Data().DressAllLockItem.size(), 25u);
  for (int id : {15021, 7011, 2010, 8002, 9006, 13011, 16006, 14004, 13010}) EXPECT_TRUE(Item(id)->shown()) << id;
  for (int id : {15022, 2011, 9007, 1005}) EXPECT_FALSE(Item(id)->shown()) << id;
  EXPECT_TRUE(Item(1001)->shown());
  // The free suit's items are shown, not pooled.
  const auto& trousers = Data().AllUnlockItem.at(9);
  EXPECT_EQ(std::count(trousers.begin(), trousers.end(), 9006), 0);
  EXPECT_EQ(Data().DressAllGridItem.size(), Common().DressTableData.size());
}

TEST_F(DressDataTest, AnimatedRowsShowTheirMark) {
  BuildStudioData();
  EXPECT_TRUE(Item(4008)->animMarkShown());
  EXPECT_FALSE(Item(4001)->animMarkShown());
}

TEST_F(DressDataTest, AStoredListNamingAnItemThatIsGoneIsSkipped) {
  // An owned suit whose book row names an item that left the dress table.
  Common().BookTable.at(1).group.suitId.push_back(99999);
  BuildStudioData();
  EXPECT_EQ(Data().Entry(99999, "a test"), nullptr);
  const auto& shoes = Data().AllUnlockItem.at(13);
  EXPECT_EQ(std::count(shoes.begin(), shoes.end(), 13003), 1);  // the rest of the suit is there
}

TEST_F(DressDataTest, ANewStudioStartsWithEmptyMapsAndTheBodyTabOpen) {
  BuildStudioData();
  Data().currentOpenGroup = 5;
  game::DressItemMgr::Instance().CreateByData(Item(2001));
  game::DressData::ResetInstance();
  EXPECT_TRUE(Data().DressThumbItemDict.empty());
  EXPECT_TRUE(Data().DressAllGridItem.empty());
  EXPECT_TRUE(Data().AllUnlockItem.empty());
  EXPECT_EQ(Data().currentOpenGroup, 1);
}

}  // namespace
}  // namespace dress_test
