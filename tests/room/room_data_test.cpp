// The room's data: which entries the player has, the placement counts, the
// order of the doll list and the names of the room's pictures.
#include <filesystem>
#include <fstream>

#include "game/room/room_entries.h"
#include "game/room/room_files.h"
#include "room_fixture.h"

namespace room_test {
namespace {

namespace fs = std::filesystem;
using game::RoomData;

class RoomDataTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Data().LoadTable();
  }
};

TEST_F(RoomDataTest, EveryEntryIsFreeAndBundleItemsShowOnlyWhenABundleListsThem) {
  // A row of our own that no room bundle lists.
  game::RoomJsonObject unlisted;
  unlisted.ID = 103999;
  unlisted.categoryId = 3;
  unlisted.isShow = true;
  unlisted.isUnlock = true;
  Data().RoomTableData.emplace(unlisted.ID, unlisted);

  Data().BuildEntries(nullptr);
  EXPECT_TRUE(Data().Entry(103017)->adMarkShown());  // ad-marked until ownership is applied
  EXPECT_FALSE(Data().Entry(102013)->shown());
  Data().ApplyOwnership();
  ASSERT_FALSE(Data().RoomAllGridLockItem.empty());
  for (const auto& [id, entry] : Data().RoomAllGridLockItem) EXPECT_FALSE(entry->adLocked) << id;
  // Both shipped room bundles are owned from the start: each item they list shows.
  for (int id : {102013, 102014, 103026, 103030, 104009, 105012}) EXPECT_TRUE(Data().Entry(id)->shown()) << id;
  EXPECT_FALSE(Data().Entry(103999)->shown());
  EXPECT_TRUE(Data().Entry(103001)->shown());
  EXPECT_EQ(Data().RoomAllGridItem.size(), Data().RoomTableData.size());
}

TEST_F(RoomDataTest, FiveCopiesAtMostAndACountNeverBelowZero) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(RoomData::CountPlacement(103001)) << i;
  EXPECT_FALSE(RoomData::CountPlacement(103001));
  EXPECT_EQ(RoomData::PlacementCount(103001), 5);
  RoomData::CountRemoval(103001);
  EXPECT_TRUE(RoomData::CountPlacement(103001));
  // Removing what was never counted (a copy placed before the count was
  // kept) leaves 0, not -1, so the limit stays five.
  RoomData::CountRemoval(103002);
  EXPECT_EQ(RoomData::PlacementCount(103002), 0);
  int placed = 0;
  while (RoomData::CountPlacement(103002)) ++placed;
  EXPECT_EQ(placed, 5);
}

TEST_F(RoomDataTest, OutfitFilesAreListedByNumberNewestFirstAndNothingElse) {
  const std::string dollDir = SavePath("BodyDir/");
  fs::create_directories(dollDir);
  for (const char* name : {"BodySave_3.data", "BodySave_12.data", "BodySave_1.data", "BodySave_-4.data", "BodySave_.data",
                           "BodySave_012.data", "BodySave_5.data.tmp-abc123", "bodysave_8.data", "room.png"})
    std::ofstream(dollDir + name) << "x";
  fs::create_directories(dollDir + "BodySave_9.data");  // a folder of that name
  EXPECT_EQ(game::room_files::ListOutfits(), (std::vector<int>{12, 3, 1}));
  // Creation times play no part: a rewritten old file keeps its place.
  fs::remove(dollDir + "BodySave_1.data");
  std::ofstream(dollDir + "BodySave_1.data") << "newer";
  EXPECT_EQ(game::room_files::ListOutfits(), (std::vector<int>{12, 3, 1}));
}

TEST_F(RoomDataTest, PicturesAreNamedOnTheTwentyFourHourClockAndNeverReplaceOneAnother) {
  const std::string folder = dir_ + "/pictures";
  fs::create_directories(folder);
  const engine::CivilTime afternoon{2027, 1, 5, 15, 4, 9, 0};
  EXPECT_EQ(game::room_files::PictureName(afternoon, folder, {}), "20270105150409.png");
  EXPECT_EQ(game::room_files::PictureName({2027, 1, 5, 3, 4, 9, 0}, folder, {}), "20270105030409.png");
  std::ofstream(folder + "/20270105150409.png") << "x";
  EXPECT_EQ(game::room_files::PictureName(afternoon, folder, {}), "20270105150409_2.png");
  // A picture of this second still being written counts as taken.
  EXPECT_EQ(game::room_files::PictureName(afternoon, folder, {"20270105150409_2.png"}), "20270105150409_3.png");
}

}  // namespace
}  // namespace room_test
