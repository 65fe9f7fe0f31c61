// The front's conversion table, linked in place of the core's as in the front's own link.
#include <gtest/gtest.h>

#include "core/convert_model_dependence.h"

namespace {

TEST(FrontConvertTable, OnlyTheReleaseCapabilityConverts) {
  int count = -1;
  const CCommonAPI::PARAM_CONV* table = CConvertModelDependenceSetting::GetConvertTbl(0x1111, 0, &count);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(count, 3);
  const CCommonAPI::PARAM_CONV expected[] = {{32, 5}, {16, 6}, {15, 14}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table[i].apiValue, expected[i].apiValue);
    EXPECT_EQ(table[i].devValue, expected[i].devValue);
  }
  long api = 0;
  EXPECT_TRUE(CCommonAPI::GetApiValueFromParamConvTable(table, count, 14, &api));
  EXPECT_EQ(api, 15);
  // Other API codes and kinds have no table, and the count is left alone.
  for (auto [code, kind] : {std::pair{0x1111, 1}, {0x2272, 0}, {0x3013, 0}, {0, 0}}) {
    count = -1;
    EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTbl(code, kind, &count), nullptr) << code;
    EXPECT_EQ(count, -1);
  }
  EXPECT_EQ(CConvertModelDependenceSetting::GetImageSizeTbl(&count), nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
