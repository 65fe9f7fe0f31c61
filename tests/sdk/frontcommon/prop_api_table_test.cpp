// t_propApiCnv: the fixed per-block counts, the API codes that need no property, the rows an API
// code needs several of, and the grouping by block that the API code list relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "prop_api_table.h"

namespace {
using namespace front::devinfo;

TEST(PropApiTable, BlocksHoldTheirFixedCountsAtMost) {
  size_t sum = 0;
  for (const BlockCount& c : kBlockCounts) sum += c.rows;
  EXPECT_EQ(sum, kPropApiCapacity);
  EXPECT_EQ(sum, 989u);
  for (const BlockCount& c : kBlockCounts) EXPECT_LE(RowsInBlock(c.block), c.rows) << std::hex << c.block;
  // The front's own blocks are complete.
  const std::pair<uint16_t, size_t> fronts[] = {{0x10, 16}, {0x11, 11}, {0x12, 5}, {0x13, 76}, {0x15, 1}};
  for (auto [block, rows] : fronts) EXPECT_EQ(RowsInBlock(block), rows) << std::hex << block;
}

TEST(PropApiTable, RowsAreGroupedInBlockOrderWithoutRepeats) {
  size_t blockIndex = 0;
  std::set<std::pair<uint16_t, uint16_t>> seen;
  for (size_t i = 0; i < t_propApiCnv.size; ++i) {
    const PropApiRow& row = t_propApiCnv.rows[i];
    while (blockIndex < std::size(kBlockCounts) && kBlockCounts[blockIndex].block != (row.apiCode >> 8)) ++blockIndex;
    ASSERT_LT(blockIndex, std::size(kBlockCounts)) << "row " << i << " 0x" << std::hex << row.apiCode;
    EXPECT_TRUE(seen.insert({row.apiCode, row.property}).second) << std::hex << row.apiCode;
  }
}

TEST(PropApiTable, SeventeenCodesNeedNoProperty) {
  std::multiset<uint16_t> none;
  for (size_t i = 0; i < t_propApiCnv.size; ++i)
    if (t_propApiCnv.rows[i].property == kNoProperty) none.insert(t_propApiCnv.rows[i].apiCode);
  const std::multiset<uint16_t> expected = {0x1001, 0x1002, 0x1010, 0x1022, 0x1031, 0x1041, 0x1047, 0x1201, 0x1202,
                                            0x1203, 0x1204, 0x1375, 0x1376, 0x1381, 0x1501, 0x3301, 0x3302};
  EXPECT_EQ(none, expected);
}

TEST(PropApiTable, NamedRowsArePresent) {
  auto has = [](uint16_t api, uint16_t property) {
    return std::any_of(t_propApiCnv.rows.begin(), t_propApiCnv.rows.begin() + static_cast<long>(t_propApiCnv.size),
                       [&](const PropApiRow& r) { return r.apiCode == api && r.property == property; });
  };
  const std::pair<uint16_t, uint16_t> named[] = {
      {0x1021, 0xD212}, {0x1023, 0xD17B}, {0x1024, 0xD16E}, {0x1033, 0xD038}, {0x1042, 0xD20B}, {0x1043, 0xD153},
      {0x1044, 0xD36D}, {0x1045, 0xD156}, {0x1046, 0xD36A}, {0x1321, 0xD38C}, {0x1324, 0xD38C}, {0x1322, 0xD170},
      {0x1323, 0xD170}, {0x2101, 0x5003}, {0x2101, 0xD03A}, {0x2102, 0x5003}, {0x2102, 0xD03A}, {0x2180, 0x5003},
      {0x2180, 0xD03A},
  };
  for (auto [api, property] : named) EXPECT_TRUE(has(api, property)) << std::hex << api << " " << property;
  for (uint16_t api : {0x364B, 0x364C, 0x364D})
    for (uint16_t property : {0xD2C0, 0xD2C1, 0xD2C2, 0xD2C5, 0xD2C6})
      EXPECT_TRUE(has(api, property)) << std::hex << api << " " << property;
}

}  // namespace
