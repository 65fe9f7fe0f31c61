// The API code list of the extended device information against small camera support lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "devinfo/api_code_list.h"
#include "common/prop_api_table.h"

namespace {
using namespace front::devinfo;

size_t RowsNaming(uint16_t property) {
  return static_cast<size_t>(std::count_if(t_propApiCnv.rows.begin(), t_propApiCnv.rows.begin() + static_cast<long>(t_propApiCnv.size),
                                           [&](const PropApiRow& r) { return r.property == property; }));
}

std::vector<long> Codes(std::vector<uint16_t> properties, std::vector<uint16_t> operations) {
  std::vector<long> out(1100, -1);
  const size_t n = BuildApiCodeList({properties, operations}, out);
  out.resize(n);
  return out;
}

TEST(ApiCodeList, EmptySupportListsCountNoRowsOfTheirTable) {
  const size_t free = RowsNaming(kNoProperty);
  EXPECT_EQ(free, 17u);
  struct Case {
    std::vector<uint16_t> properties, operations;
    size_t count;
  };
  const Case cases[] = {
      {{}, {}, 0},
      {{0x5007}, {}, free + RowsNaming(0x5007)},
      // 0x441F and 0x4420 need no operation, but only a camera listing operations counts them.
      {{}, {0x1001}, 2},
      {{}, {0x9018, 0x900C}, 4},
      {{0x5007, 0xD153}, {0x902B}, free + RowsNaming(0x5007) + RowsNaming(0xD153) + 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.properties, c.operations).size(), c.count);
}

TEST(ApiCodeList, PropertyRowsInTableOrderThenOperationRows) {
  const std::vector<long> codes = Codes({0xD153, 0x5003, 0xD03A}, {0x9018, 0x900D});
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), 0x1001);
  // 0x2101 needs both image-size properties: it appears once for each.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x2101L), 2);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 0x1043L), codes.end());
  const std::vector<long> tail(codes.end() - 4, codes.end());
  EXPECT_EQ(tail, (std::vector<long>{0x3335, 0x441F, 0x4420, 0x4422}));
}

TEST(ApiCodeList, WritesNoMoreThanTheRoomGivenButCountsEveryRow) {
  const std::vector<uint16_t> properties = {0x5007};
  const std::vector<uint16_t> operations = {0x9018};
  const size_t all = RowsNaming(kNoProperty) + RowsNaming(0x5007) + 3;
  std::vector<long> out(6, -1);
  EXPECT_EQ(BuildApiCodeList({properties, operations}, std::span<long>(out.data(), 4)), all);
  EXPECT_EQ(out[3], Codes(properties, operations)[3]);
  EXPECT_EQ(out[4], -1);
  EXPECT_EQ(BuildApiCodeList({properties, operations}, {}), all);
}

}  // namespace
