// Every function of the API info table called as the front calls it, with hostile arguments: all
// pointers null, and every capability list given a capacity of one value and of minus one. No call
// may write outside what it was given (the sanitizer builds watch), and every refusal is recorded
// under the function's own API code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks_fixture.h"

namespace {

struct TableRow {
  long code;
  std::string name;
  std::string signature;
};

class ArgumentSweep : public blocks_test::ModuleBlocks {
 protected:
  // Every row of the table, by asking the lookup for each code of the module blocks.
  std::vector<TableRow> Rows() {
    std::vector<TableRow> rows;
    const auto lookup = Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo");
    for (long code = 0x2000; code < 0x5000; ++code) {
      char name[256] = {};
      char signature[256] = {};
      long count = 0;
      if (lookup(code, name, &count, signature) == 0) rows.push_back({code, name, signature});
    }
    return rows;
  }

  // A failed call names its own API code; a call that succeeds leaves no record to check.
  void ExpectRecordedUnder(const TableRow& row, long result) {
    EXPECT_TRUE(result == 0 || result == -1) << row.name << " gave " << result;
    if (result == -1) {
      EXPECT_EQ(LastError().first, row.code) << row.name;
    }
  }
};

TEST_F(ArgumentSweep, NullPointersAreRefusedOrIgnored) {
  const std::vector<TableRow> rows = Rows();
  ASSERT_GT(rows.size(), 700u);
  for (const TableRow& row : rows) {
    if (row.signature.find_first_of("ps*", 1) == std::string::npos) continue;  // no pointer to leave out
    if (row.signature[0] == 'A') continue;  // actions act on the camera; their pointers are inputs checked first
    std::vector<long> args(row.signature.size() - 1, 0);
    ExpectRecordedUnder(row, Call(row.code, args));
  }
}

// The capability queries whose list is of 256-byte texts in one flat buffer.
bool ListsTexts(long code) {
  for (long text : {0x2180L, 0x2235L, 0x2243L, 0x2248L, 0x362BL, 0x2287L})
    if (code == text) return true;
  return false;
}

// The "Cpp" queries that give a range's two ends (minimum, maximum) rather than a counted list.
bool GivesRangeEnds(long code) {
  for (long ends : {0x362BL, 0x366BL, 0x3674L, 0x3677L, 0x367BL, 0x367EL, 0x36BBL, 0x36BEL, 0x36CFL, 0x4237L,
                    0x4238L, 0x4286L})
    if (code == ends) return true;
  return false;
}

// A capability query "Cpp" fills a list of *plNum entries: room for one gets at most one, and a
// room of minus one is refused with SDK error 4 before anything is written. The focus-position
// query takes a record size in bytes instead (its own test).
TEST_F(ArgumentSweep, CapabilityListsStayWithinTheirRoom) {
  for (const TableRow& row : Rows()) {
    if (row.signature != "Cpp" || row.code == 0x2259 || GivesRangeEnds(row.code)) continue;
    SCOPED_TRACE(row.name);
    const size_t entryBytes = ListsTexts(row.code) ? 256 : sizeof(long);
    // Exactly one entry: a write past it is a heap overflow under the sanitizers.
    auto one = std::make_unique<unsigned char[]>(entryBytes);
    long room = 1;
    ExpectRecordedUnder(row, Call(row.code, {P(&room), P(one.get())}));
    EXPECT_LE(room, 1L);

    auto untouched = std::make_unique<unsigned char[]>(entryBytes);
    untouched[0] = 0x77;
    room = -1;
    EXPECT_EQ(Call(row.code, {P(&room), P(untouched.get())}), -1);
    EXPECT_EQ(LastError(), std::make_pair(row.code, 0x1002L));
    EXPECT_EQ(untouched[0], 0x77);
  }
}

}  // namespace
