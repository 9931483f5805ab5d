// The doll of the home screen: the newest outfit that can be read, or a doll
// in the book's first suit before anything is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dress_fixture.h"
#include "game/dress/home_doll.h"
#include "game/dress/outfit_files.h"

namespace {

using HomeDollTest = dress_test::DressTest;

game::LocalRoleData Outfit(int number, std::vector<int> items) {
  game::LocalRoleData r;
  r.SaveNameID = number;
  r.HairColor = "B39DDB";
  r.roleData = std::move(items);
  return r;
}

TEST_F(HomeDollTest, TheNewestReadableOutfitWins) {
  struct Case {
    const char* name;
    int saveSum;             // GameData::BodySaveSum
    bool brokenNewest;       // the file of number saveSum - 1 is not an outfit
    std::vector<int> shown;  // items of the outfit expected
  };
  const Case cases[] = {
      {"two outfits", 2, false, {1002, 3001, 2001}},
      {"the newest file broken", 3, true, {1002, 3001, 2001}},
      {"the newest file missing", 4, false, {1002, 3001, 2001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_ + "/BodyDir");
    ASSERT_TRUE(game::OutfitFiles::Save(Outfit(0, {1001, 2002})));
    ASSERT_TRUE(game::OutfitFiles::Save(Outfit(1, {1002, 3001, 2001})));
    if (c.brokenNewest) std::ofstream(dir_ + "/BodyDir/BodySave_" + std::to_string(c.saveSum - 1) + ".data") << "no";
    game::GameData::Instance().SetBodySaveSum(c.saveSum);
    const game::LocalRoleData doll = game::HomeDoll();
    EXPECT_EQ(doll.RoleDataIDList(), c.shown);
    EXPECT_EQ(doll.HairColor, "B39DDB");
  }
}

TEST_F(HomeDollTest, BeforeAnySaveTheDollWearsTheFirstSuitOverTheDefaultBodyHairAndFace) {
  game::CommonData& data = game::CommonData::Instance();
  ASSERT_EQ(game::GameData::Instance().BodySaveSum(), 0);
  const game::LocalRoleData doll = game::HomeDoll();
  const auto& ids = doll.RoleDataIDList();
  auto has = [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  EXPECT_TRUE(has(data.GlobalInt("DefaultBodyID")));
  const auto& suit = data.BookTable.begin()->second.group.suitId;
  ASSERT_FALSE(suit.empty());
  for (int id : suit) EXPECT_TRUE(has(id)) << id;
  // A hair, eyes, brows and a mouth: one item of each of those slots.
  for (int slot : {2, 3, 4, 5, 6})
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [&](int id) { return data.DressTableData.at(id).BigEquipTypeID == slot; }), 1)
        << "slot " << slot;
  // Drawn back to front: the layers never go down.
  for (size_t i = 1; i < ids.size(); ++i)
    EXPECT_LE(data.DressTableData.at(ids[i - 1]).layerIndex01, data.DressTableData.at(ids[i]).layerIndex01);
  EXPECT_FALSE(doll.HairColor.empty());
  EXPECT_EQ(doll.BodyColor, data.DressTableData.at(data.GlobalInt("DefaultBodyID")).colorId);
}

}  // namespace
