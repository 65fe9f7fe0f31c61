// t_propApiCnv: the fixed per-block counts, the API codes that need no property, the rows an API
// code needs several of, the rows each kind of source gives a block, and the grouping by block
// that the API code list relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "common/prop_api_table.h"

namespace {
using namespace front::devinfo;

bool Has(uint16_t api, uint16_t property) {
  return std::any_of(t_propApiCnv.rows.begin(), t_propApiCnv.rows.begin() + static_cast<long>(t_propApiCnv.size),
                     [&](const PropApiRow& r) { return r.apiCode == api && r.property == property; });
}

bool HasCode(uint16_t api) {
  return std::any_of(t_propApiCnv.rows.begin(), t_propApiCnv.rows.begin() + static_cast<long>(t_propApiCnv.size),
                     [&](const PropApiRow& r) { return r.apiCode == api; });
}

TEST(PropApiTable, EveryBlockHoldsExactlyItsFixedCount) {
  const std::pair<uint16_t, size_t> counts[] = {
      {0x10, 16}, {0x11, 11}, {0x12, 5},   {0x13, 76}, {0x15, 1},  {0x20, 21}, {0x21, 95},
      {0x22, 113}, {0x23, 55}, {0x30, 3},  {0x33, 20}, {0x35, 89}, {0x36, 238}, {0x38, 15},
      {0x39, 39}, {0x40, 54}, {0x41, 16}, {0x42, 101}, {0x44, 21},
  };
  size_t sum = 0;
  for (auto [block, rows] : counts) {
    EXPECT_EQ(RowsInBlock(block), rows) << std::hex << block;
    sum += rows;
  }
  EXPECT_EQ(sum, 989u);
  EXPECT_EQ(t_propApiCnv.size, 989u);
}

TEST(PropApiTable, RowsAreGroupedInBlockOrderAscendingWithoutRepeats) {
  size_t blockIndex = 0;
  std::set<std::pair<uint16_t, uint16_t>> seen;
  for (size_t i = 0; i < t_propApiCnv.size; ++i) {
    const PropApiRow& row = t_propApiCnv.rows[i];
    while (blockIndex < std::size(kBlockCounts) && kBlockCounts[blockIndex].block != (row.apiCode >> 8)) ++blockIndex;
    ASSERT_LT(blockIndex, std::size(kBlockCounts)) << "row " << i << " 0x" << std::hex << row.apiCode;
    if (i > 0 && (t_propApiCnv.rows[i - 1].apiCode >> 8) == (row.apiCode >> 8)) {
      EXPECT_LE(t_propApiCnv.rows[i - 1].apiCode, row.apiCode) << "row " << i;
    }
    EXPECT_NE(row.property, 0) << std::hex << row.apiCode;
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
  const std::pair<uint16_t, uint16_t> named[] = {
      {0x1021, 0xD212}, {0x1023, 0xD17B}, {0x1024, 0xD16E}, {0x1033, 0xD038}, {0x1042, 0xD20B}, {0x1043, 0xD153},
      {0x1044, 0xD36D}, {0x1045, 0xD156}, {0x1046, 0xD36A}, {0x1321, 0xD38C}, {0x1324, 0xD38C}, {0x1322, 0xD170},
      {0x1323, 0xD170}, {0x2101, 0x5003}, {0x2101, 0xD03A}, {0x2102, 0x5003}, {0x2102, 0xD03A}, {0x2180, 0x5003},
  };
  for (auto [api, property] : named) EXPECT_TRUE(Has(api, property)) << std::hex << api << " " << property;
  for (uint16_t api : {0x364B, 0x364C, 0x364D})
    for (uint16_t property : {0xD2C0, 0xD2C1, 0xD2C2, 0xD2C5, 0xD2C6})
      EXPECT_TRUE(Has(api, property)) << std::hex << api << " " << property;
}

// Which source gives a block its rows: the codes the application asks about, the module's table
// functions with their first property, then their further properties, then the other families'
// codes, then functions without a table row; a full block keeps its lower codes.
TEST(PropApiTable, RowsComeFromTheirSourcesInOrderOfPreference) {
  struct Case {
    uint16_t api, property;
    bool present;
    const char* why;
  };
  const Case cases[] = {
      {0x2011, 0xD115, true, "a table function lists every property it writes"},
      {0x2011, 0xD117, true, "a table function lists every property it writes"},
      {0x2062, 0xD223, true, "a capability over two properties"},
      {0x2203, 0xD02D, true, "an index selects one of five properties"},
      {0x2301, 0xD017, true, "white-balance mode and colour temperature"},
      {0x2306, 0x500C, true, "another family lists the flash mode"},
      {0x2339, 0xD048, true, "the last of another family's rows the flash block takes"},
      {0x233A, 0xD048, false, "the flash block is full"},
      {0x2351, 0x5006, false, "a function without a table row, in a full block"},
      {0x3303, 0xD019, true, "live view fills its last row with an untabled function"},
      {0x3305, 0xD01A, false, "only one untabled row is needed"},
      {0x3551, 0xD296, true, "a function reading its property by operation"},
      {0x3559, 0xD2A1, true, "the last movie-recording code kept"},
      {0x355A, 0xD2A2, false, "the movie-recording block is full"},
      {0x3923, 0xD2B5, true, "another family's audio setting"},
      {0x3927, 0xD2B8, true, "the audio block's last row"},
      {0x3928, 0xD2B8, false, "the audio block is full"},
      {0x4282, 0xD312, true, "the cloud-transfer block's first setting"},
      {0x4293, 0xD319, true, "the cloud transfer queue, read by a command"},
      {0x4294, 0xD31A, true, "the last cloud-transfer code the full block keeps"},
      {0x4295, 0xD31A, false, "the transfer order's setter gives way to a code the application asks about"},
      {0x4296, 0xD31B, false, "the cloud connection status gives way to a code the application asks about"},
      {0x423C, 0xD1C9, true, "the mask setter the set-up cell and the live view's frame ask about"},
      {0x429B, 0xD1D0, true, "the hard-switch getter the application asks about, ahead of the module's own"},
      {0x21A5, 0xD1CC, true, "the AI noise-reduction getter the image-quality cell asks about"},
      {0x21A8, 0xD1CD, true, "the tone-mapping getter the image-quality cell asks about"},
      {0x21AE, 0xD1CF, true, "the dynamic-range priority getter the image-quality cell asks about"},
      {0x2228, 0xD351, true, "the image-stabiliser getter the shooting settings ask about"},
      {0x2180, 0xD03A, false, "the image-size text's further property gives way to the codes the application asks about"},
      {0x2196, 0xD031, false, "a further property the full image-quality block leaves out"},
      {0x2198, 0xD18D, false, "the last further property of the image-quality block"},
      {0x4211, 0xD375, true, "a function over several properties has its first row"},
      {0x4212, 0xD378, false, "further properties wait until every function of the block has a row"},
      {0x4297, 0xD1CB, false, "the settings block is full: its highest codes are left out"},
      {0x4401, 0xD3A0, true, "camera-state readings of another family"},
      {0x440D, 0xD3A9, true, "a firmware file name text"},
      {0x4414, 0xD3AD, true, "the GPS position"},
      {0x4415, 0xD3B4, true, "the last camera-state row"},
  };
  for (const Case& c : cases) EXPECT_EQ(Has(c.api, c.property), c.present) << std::hex << c.api << ": " << c.why;
}

TEST(PropApiTable, CodesServedByAnOperationAloneHaveNoRow) {
  for (uint16_t api : {0x3334, 0x3335, 0x4255, 0x4256, 0x4279, 0x427A, 0x427B, 0x427C, 0x4416, 0x441F, 0x4423})
    EXPECT_FALSE(HasCode(api)) << std::hex << api;
}

}  // namespace
