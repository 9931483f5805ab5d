/*
 * Checks the shared store of configuration tables: it is made on first use, filled from text files
 * by Init, and asked for single numbers or lists. The first two cases work on the shared instance
 * and reset it at both ends, so their rows do not reach other tests; the last fills an object of
 * its own by hand and needs no files.
 */
#include "game/config/common_data.h"

#include <gtest/gtest.h>

#include "game/config/table_error.h"
#include "game/config/table_manager.h"
#include "tests/support/temp_content.h"

namespace game {
namespace {

TEST(CommonData, InstanceIsLazyAndResetStartsAfresh) {
  CommonData::Reset();
  CommonData& a = CommonData::Instance();
  EXPECT_TRUE(a.isFirstOpenDress);
  EXPECT_FALSE(a.canPlayInsert);
  a.GlobalTable.emplace("x", GlobalJsonObject{});
  // The same address shows that the second call did not build a new object.
  EXPECT_EQ(&a, &CommonData::Instance());
  CommonData::Reset();
  EXPECT_TRUE(CommonData::Instance().GlobalTable.empty());
}

TEST(CommonData, InitLoadsTheTablesInOrderAndStopsAtTheFirstMissingOne) {
  test_support::TempContent content;
  CommonData::Reset();
  // Only the first three tables exist: the fourth is reported and the three stay loaded.
  content.Write("Table/deploy_dressup", "[\n{\"ID\":1001,\"BigEquipTypeID\":1}\n]");
  content.Write("Table/global", "[\n{\"stringID\":\"InsertTime\",\"param1\":\"60\"}\n]");
  content.Write("Table/filepath", "[\n{\"ID\":1,\"DeleteID\":1000,\"picName\":\"body\"}\n]");
  CommonData& data = CommonData::Instance();
  try {
    data.Init();
    FAIL() << "missing table accepted";
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), "Table/roomfilepath.txt");
    EXPECT_EQ(e.line(), 0);
    EXPECT_NE(e.found().find("roomfilepath.txt"), std::string::npos) << e.what();
  }
  EXPECT_EQ(data.DressTableData.size(), 1u);
  EXPECT_EQ(data.GlobalInt("InsertTime"), 60);
  EXPECT_EQ(data.DressPath.at(1).picName, "body");
  CommonData::Reset();
}

TEST(CommonData, GlobalRowsParseAsIntegersOrHashLists) {
  CommonData data;
  auto row = [&](const char* key, const char* value) {
    GlobalJsonObject g;
    g.stringID = key;
    g.param1 = value;
    data.GlobalTable.emplace(key, g);
  };
  row("one", "42");
  row("list", "11001#12002#13003");
  // Starts with a digit but must still fail, as the whole text has to be a number.
  row("bad", "4x");
  // The empty piece between the two hashes is an error, whereas a wholly empty value is a list of
  // nothing.
  row("badlist", "1##2");
  row("empty", "");
  EXPECT_EQ(data.GlobalInt("one"), 42);
  EXPECT_EQ(data.GlobalInts("list"), (std::vector<int>{11001, 12002, 13003}));
  // A value without a hash is a list of one.
  EXPECT_EQ(data.GlobalInts("one"), (std::vector<int>{42}));
  EXPECT_TRUE(data.GlobalInts("empty").empty());
  EXPECT_THROW(data.GlobalInt("bad"), TableError);
  EXPECT_THROW(data.GlobalInts("badlist"), TableError);
  try {
    data.GlobalInt("nope");
    FAIL();
  } catch (const TableError& e) {
    // The message must quote the missing key, so that the table row can be found from it.
    EXPECT_NE(std::string(e.what()).find("\"nope\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace game
