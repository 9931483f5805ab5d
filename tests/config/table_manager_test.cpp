/*
 * Feeds small table texts to the table loader and checks the rows it stores or the error it
 * throws. A text is split at line feeds, its first and last lines are dropped, and each line
 * between must hold one JSON object, with at most one comma after it. Rows are keyed by ID, or by
 * stringID in a table with string keys. The first bad line ends the load with a TableError that
 * carries file, line, field, expected and found. Load passes the text in directly, so no test here
 * needs a file, and LoadError hands the thrown error back for inspection.
 */
#include "game/config/table_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "game/config/records.h"
#include "game/config/table_dict.h"

namespace game {
namespace {

// A template, so that the same call fills a TableDict or a std::map. The fixed file name is the
// one the error checks look for.
template <class Map>
void Load(std::string_view text, Map& table) {
  TableManager::Instance().LoadTableText("Table/t.txt", text, table);
}

TableError LoadError(std::string_view text) {
  TableDict<int, DressJsonObject> table;
  try {
    Load(text, table);
  } catch (const TableError& e) {
    return e;
  }
  // FAIL() returns from the function without a value, so it can't be used here. ADD_FAILURE
  // records the failure and goes on, and the caller then compares against an empty error.
  ADD_FAILURE() << "no error for:\n" << text;
  return TableError("", 0, "", "", "");
}

TEST(TableManager, LoadsEveryLineBetweenTheBracketsIncludingATrailingComma) {
  TableDict<int, DressJsonObject> table;
  Load("[\n{\"ID\":2001,\"BigEquipTypeID\":2},\n{\"ID\":2002,\"BigEquipTypeID\":2},\n]", table);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(2002).BigEquipTypeID, 2);
}

TEST(TableManager, FirstAndLastLinesAreNeverParsedWhateverTheyHold) {
  TableDict<int, ColoObject> table;
  // IDs 9 and 8 stand on the first and last lines and would be valid rows, yet only ID 1 is
  // stored.
  Load("{\"ID\":9}\n{\"ID\":1,\"colorLabel\":\"FF00FF\"}\n{\"ID\":8}", table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at(1).colorLabel, "FF00FF");
}

TEST(TableManager, ALineFeedAfterTheClosingBracketMakesItADataLine) {
  TableError e = LoadError("[\n{\"ID\":1}\n]\n");
  EXPECT_EQ(e.line(), 3);
  EXPECT_EQ(e.expected(), "one JSON object per line");
  EXPECT_NE(e.found().find("\"]\""), std::string::npos) << e.what();
}

TEST(TableManager, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
  TableDict<int, DressJsonObject> table;
  // The value of an unknown member may be nested to any depth the JSON allows; it is skipped as a
  // whole.
  Load("[\n{\"ID\":1001,\"BigEquipTypeID\":1,\"sparkle\":[1,{\"x\":2}],\"colourId\":4}\n]", table);
  const DressJsonObject& d = table.at(1001);
  EXPECT_EQ(d.colorId, 0);  // "colourId" is not "colorId"
  EXPECT_FALSE(d.isShowStore);
  EXPECT_EQ(d.aminType, 0);
  EXPECT_EQ(d.tim_frames, 0.0f);
  EXPECT_EQ(d.stringID, "");
}

TEST(TableManager, ReadsEveryFieldKindIncludingNestedRecords) {
  TableDict<int, DiceMapJsonObject> board;
  Load("[\n{\"ID\":3,\"name\":\"gold\",\"ceiling\":true,\"language\":[10234,10241],\"group\":[2,1,1,1,1,1]}\n]", board);
  EXPECT_EQ(board.at(3).name, "gold");
  EXPECT_TRUE(board.at(3).ceiling);
  EXPECT_EQ(board.at(3).group, (std::vector<int>{2, 1, 1, 1, 1, 1}));

  TableDict<int, WishSuitTable> wish;
  Load("[\n{\"ID\":20,\"name\":10400,\"group\":{\"suitId\":[11001,12001]}}\n]", wish);
  EXPECT_EQ(wish.at(20).group.suitId, (std::vector<int>{11001, 12001}));

  TableDict<int, DressJsonObject> dress;
  Load("[\n{\"ID\":7,\"tim_frames\":0.125,\"tim_Delay\":2,\"SmallEquipType\":-3}\n]", dress);
  EXPECT_FLOAT_EQ(dress.at(7).tim_frames, 0.125f);
  EXPECT_FLOAT_EQ(dress.at(7).tim_Delay, 2.0f);  // an integer is a valid float
  EXPECT_EQ(dress.at(7).SmallEquipType, -3);
}

TEST(TableManager, StringKeyedTablesUseStringID) {
  TableDict<std::string, GlobalJsonObject> global;
  Load("[\n{\"ID\":1,\"stringID\":\"InsertTime\",\"param1\":\"60\"},\n{\"ID\":1,\"stringID\":\"1day\",\"param1\":\"1#2\"}\n]",
       global);
  EXPECT_EQ(global.at("1day").param1, "1#2");
  EXPECT_EQ(global.size(), 2u);  // equal IDs do not matter here
}

TEST(TableManager, DuplicateKeyStopsTheLoadAndNamesBothLines) {
  TableDict<int, SigninTable> table;
  try {
    Load("[\n{\"ID\":5},\n{\"ID\":6},\n{\"ID\":5},\n{\"ID\":7}\n]", table);
    FAIL() << "duplicate accepted";
  } catch (const TableError& e) {
    EXPECT_EQ(e.line(), 4);
    EXPECT_EQ(e.field(), "ID");
    EXPECT_EQ(e.found(), "5");
    EXPECT_NE(e.expected().find("line 2"), std::string::npos) << e.what();
  }
  // Rows before the bad line stay; the load stops there.
  EXPECT_TRUE(table.contains(6));
  EXPECT_FALSE(table.contains(7));
}

TEST(TableManager, NothingIsClearedFirstSoAKeyFromAnEarlierLoadIsADuplicate) {
  TableDict<int, SigninTable> table;
  Load("[\n{\"ID\":5}\n]", table);
  try {
    // ID 6 is stored before ID 5 collides with the row of the first load, hence two rows at the
    // end. Callers that load a table again must empty it first.
    Load("[\n{\"ID\":6}\n{\"ID\":5}\n]", table);
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.line(), 3);
  }
  EXPECT_EQ(table.size(), 2u);
}

TEST(TableManager, WrongValuesNameFieldExpectedAndFound) {
  struct Case {
    const char* line;
    const char* field;
    const char* expected;  // part of the expectation text
    const char* found;     // part of the found text
  };
  // An explicit null is an error, unlike a missing member, which keeps its default. When a member
  // appears twice, the later value is the one judged. 1e40 fits a double but not a float, whose
  // limit is about 3.4e38.
  const Case cases[] = {
      {"{\"ID\":\"12\"}", "ID", "integer", "text \"12\""},
      {"{\"ID\":1,\"isShowStore\":1}", "isShowStore", "true or false", "integer 1"},
      {"{\"ID\":1,\"SmallEquipType\":40000}", "SmallEquipType", "16-bit integer (-32768..32767)", "40000"},
      {"{\"ID\":1,\"BigEquipTypeID\":2.5}", "BigEquipTypeID", "integer", "number 2.5"},
      {"{\"ID\":1,\"tim_frames\":\"fast\"}", "tim_frames", "number", "text"},
      {"{\"ID\":1,\"ID\":3000000000}", "ID", "integer (-2147483648..2147483647)", "3000000000"},
      {"{\"ID\":1,\"colorId\":null}", "colorId", "16-bit integer", "null"},
      {"{\"ID\":1,\"tim_Delay\":1e40}", "tim_Delay", "range of a float", "1e+40"},
  };
  for (const Case& c : cases) {
    TableError e = LoadError(std::string("[\n{\"ID\":0}\n") + c.line + "\n]");
    EXPECT_EQ(e.line(), 3) << c.line;
    EXPECT_EQ(e.field(), c.field) << c.line;
    EXPECT_NE(e.expected().find(c.expected), std::string::npos) << c.line << " -> " << e.what();
    EXPECT_NE(e.found().find(c.found), std::string::npos) << c.line << " -> " << e.what();
    EXPECT_NE(std::string(e.what()).find("Table/t.txt:3"), std::string::npos) << e.what();
  }
}

TEST(TableManager, NestedAndArrayFieldErrorsNameThePath) {
  TableDict<int, BookJsonObject> book;
  try {
    Load("[\n{\"ID\":1,\"group\":{\"suitId\":[11001,\"x\"]}}\n]", book);
    FAIL();
  } catch (const TableError& e) {
    // Array positions count from zero, so the text "x" after 11001 is element 1.
    EXPECT_EQ(e.field(), "group.suitId[1]");
  }
  try {
    Load("[\n{\"ID\":2,\"group\":[11001]}\n]", book);
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.field(), "group");
    EXPECT_EQ(e.expected(), "object");
  }
}

TEST(TableManager, NumbersBeyondEveryTypeAreTableErrorsNamingTheirField) {
  struct Case {
    const char* line;
    const char* field;
  };
  // 1e999 is beyond even a double, whose limit is about 1.8e308, so these values fail as numbers
  // before the range of the field's type matters. The error must still name file, line and field.
  const Case cases[] = {
      {"{\"ID\":1e999}", "ID"},
      {"{\"ID\":1,\"BigEquipTypeID\":-1e999}", "BigEquipTypeID"},
      {"{\"ID\":1,\"tim_frames\":1E400,\"aminType\":1}", "tim_frames"},
  };
  for (const Case& c : cases) {
    TableError e = LoadError(std::string("[\n{\"ID\":0}\n") + c.line + "\n]");
    EXPECT_EQ(e.file(), "Table/t.txt") << c.line;
    EXPECT_EQ(e.line(), 3) << c.line;
    EXPECT_EQ(e.field(), c.field) << c.line;
    EXPECT_NE(e.found().find("overflow"), std::string::npos) << e.what();
  }
  TableDict<int, BookJsonObject> book;
  try {
    Load("[\n{\"ID\":1,\"group\":{\"suitId\":[11001,1e999]},\"isSuit\":0}\n]", book);
    FAIL();
  } catch (const TableError& e) {
    // For such a number the path ends at the array, without the element index that a wrong type
    // gets.
    EXPECT_EQ(e.field(), "group.suitId");
    EXPECT_EQ(e.line(), 2);
  }
}

TEST(TableManager, LinesThatAreNotOneObjectAreRejected) {
  // Blank lines count as bad lines too, not as gaps to skip. Only one trailing comma is accepted,
  // so ",," fails, and so do two objects on one line.
  const char* bad[] = {"", "   ", "[1,2]", "{\"ID\":1", "{\"ID\":1},,", "{\"ID\":1} {\"ID\":2}", "\"ID\":1"};
  for (const char* line : bad) {
    TableError e = LoadError(std::string("[\n") + line + "\n]");
    EXPECT_EQ(e.line(), 2) << line;
    EXPECT_EQ(e.expected(), "one JSON object per line") << line;
  }
}

TEST(TableManager, CarriageReturnsAndSpacesAroundTheCommaAreFine) {
  TableDict<int, SigninTable> table;
  // Splitting at the line feed leaves a carriage return at the end of each line, after the comma,
  // so it has to be ignored there as well as after the object.
  Load("[\r\n  {\"ID\":1} , \r\n{\"ID\":2}\r\n]", table);
  EXPECT_EQ(table.size(), 2u);
}

TEST(TableManager, WorksWithStandardMapsToo) {
  std::map<int, TurnTable> wheel;
  Load("[\n{\"ID\":7,\"type\":3,\"pic\":\"gift\"}\n]", wheel);
  EXPECT_EQ(wheel.at(7).pic, "gift");
}

TEST(TableManager, KeepsFileOrder) {
  TableDict<int, SigninTable> table;
  // The IDs are out of numeric order on purpose: a table sorted by key would give 10, 20, 30.
  Load("[\n{\"ID\":30}\n{\"ID\":10}\n{\"ID\":20}\n]", table);
  std::vector<int> order;
  for (const auto& [id, row] : table) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{30, 10, 20}));
}

}  // namespace
}  // namespace game
