// The changed-property drain: table lookups, selectors, converters, and that a failing converter
// leaves every change queued.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "changed/change_drain.h"
#include "reference/changed_prop_tables.h"

namespace {

// The tests fill this with aggregate braces in the order code, value, subIndex, so {0x500D, 5, 0}
// is code 0x500D with value 5.
struct Entry {
  uint16_t code;
  int32_t value;
  int32_t subIndex;
};

using commands::PropConverter;

class Drain : public ::testing::Test {
 protected:
  std::unique_ptr<SDK_CHANGEDPROPERTY> out = std::make_unique<SDK_CHANGEDPROPERTY>();
  std::vector<PropConverter> called;
  uint32_t failWith = 0;
  commands::ChangeConverter<Entry> convert = [this](PropConverter kind, std::vector<Entry>& list, SDK_PROPERTY& rec,
                                                    SDK_PROPERTY* extra) -> uint32_t {
    called.push_back(kind);
    // Fails before the list is touched, so whatever the list holds after an error is the drain's
    // own doing.
    if (failWith) return failWith;
    rec.value[0] = list.front().value * 10;
    if (extra) extra->apiCode = 0x2041, extra->value[0] = 99;
    list.erase(list.begin());
    return 0;
  };
};

TEST_F(Drain, EmptyListGivesNoRecords) {
  std::vector<Entry> list;
  EXPECT_EQ(commands::DrainChanges(list, *out, convert), 0u);
  EXPECT_EQ(out->count, 0);
}

TEST_F(Drain, UnknownCodesAreDroppedAndKnownOnesBecomeRecords) {
  // 0x500D goes through the converter, so 5 becomes 50. 0x9999 yields no record but still leaves
  // the list. 0x500A is copied as it is, so 0x8001 arrives neither multiplied nor sign-extended.
  std::vector<Entry> list = {{0x500D, 5, 0}, {0x9999, 1, 0}, {0x500A, 0x8001, 0}};
  ASSERT_EQ(commands::DrainChanges(list, *out, convert), 0u);
  ASSERT_EQ(out->count, 2);
  EXPECT_EQ(long{out->property[0].apiCode}, 0x2004);
  EXPECT_EQ(long{out->property[0].value[0]}, 50);
  EXPECT_EQ(long{out->property[1].apiCode}, 0x2202);
  EXPECT_EQ(long{out->property[1].value[0]}, 0x8001);
  EXPECT_TRUE(list.empty());
}

TEST_F(Drain, ApertureYieldsTwoRecords) {
  std::vector<Entry> list = {{0x5007, 28, 0}};
  ASSERT_EQ(commands::DrainChanges(list, *out, convert), 0u);
  ASSERT_EQ(out->count, 2);
  EXPECT_EQ(long{out->property[0].apiCode}, 0x2040);
  EXPECT_EQ(long{out->property[1].apiCode}, 0x2041);
}

TEST_F(Drain, SelectorsGoToSlotOneAndValuesToSlotTwo) {
  // 0xD372 and 0xD395 share the layout of selector first, value second: {2, 5} and {0, 7}. The
  // converter is not called for any of the three codes.
  std::vector<Entry> list = {{0xD372, 5, 0}, {0xD395, 7, 0}, {0xD10A, 1, 0}};
  ASSERT_EQ(commands::DrainChanges(list, *out, convert), 0u);
  ASSERT_EQ(out->count, 3);
  EXPECT_EQ(long{out->property[0].apiCode}, 0x2206);
  EXPECT_EQ(long{out->property[0].value[0]}, 2);
  EXPECT_EQ(long{out->property[0].value[1]}, 5);
  EXPECT_EQ(long{out->property[1].value[0]}, 0);
  EXPECT_EQ(long{out->property[1].value[1]}, 7);
  EXPECT_EQ(long{out->property[2].apiCode}, 0x2218);
  EXPECT_EQ(long{out->property[2].value[0]}, 2);
  EXPECT_TRUE(called.empty());
}

TEST_F(Drain, ConverterErrorKeepsEveryChange) {
  // Two changes that need no converter stand ahead of 0x500D, so the failure comes after work has
  // been done. The list must still be complete and in order, because the second drain has to
  // produce all four records from it.
  std::vector<Entry> list = {{0x500A, 1, 0}, {0xD372, 5, 0}, {0x500D, 5, 0}, {0x500B, 2, 0}};
  const auto before = list.size();
  failWith = 21;
  EXPECT_EQ(commands::DrainChanges(list, *out, convert), 21u);
  EXPECT_EQ(out->count, 0);
  ASSERT_EQ(list.size(), before);
  EXPECT_EQ(list[0].code, 0x500A);
  failWith = 0;
  ASSERT_EQ(commands::DrainChanges(list, *out, convert), 0u);
  EXPECT_EQ(out->count, 4);
}

TEST_F(Drain, ConverterThatTakesNothingDoesNotStall) {
  std::vector<Entry> list = {{0xD20E, 3, 0}, {0x500A, 1, 0}};
  // Returns success without erasing its entry, so the drain itself has to move past 0xD20E to
  // reach 0x500A.
  commands::ChangeConverter<Entry> lazy = [](PropConverter, std::vector<Entry>&, SDK_PROPERTY&, SDK_PROPERTY*) {
    return 0u;
  };
  ASSERT_EQ(commands::DrainChanges(list, *out, lazy), 0u);
  EXPECT_EQ(out->count, 2);
}

TEST_F(Drain, RecordsBeyondTheBlockStayQueued) {
  std::vector<Entry> list;
  // Each value equals its index. With 200 records written, 50 changes remain and the new front
  // must hold value 200, which proves that the oldest were taken first.
  for (int i = 0; i < 250; ++i) list.push_back({0x500A, i, 0});
  ASSERT_EQ(commands::DrainChanges(list, *out, convert), 0u);
  EXPECT_EQ(out->count, 200);
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list.front().value, 200);
}

TEST(PropCodeTable, EverySelectorRowHasASelector) {
  for (const auto& row : variants::reference::TBL_PROP_CODE_LIST)
    if (row.converter == PropConverter::Selector) {
      // Names the device code in a failure message, since the loop would otherwise not tell which
      // row lacks its selector.
      SCOPED_TRACE(row.devCode);
      EXPECT_NE(commands::FindSelector(static_cast<uint16_t>(row.devCode)), nullptr);
    }
}

}  // namespace
