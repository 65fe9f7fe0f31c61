// The reference family's conversion table through the conversion lookups.
#include <gtest/gtest.h>

#include "core/convert_model_dependence.h"
#include "core/family_tables.h"
#include "family_list.h"

TEST(ConvertTable, LookupsByApiNumberAndKind) {
  core::ScopedFamily reference(module::families::KV0022API().tables);
  CConvertModelDependenceSetting::GetInstance();
  struct Row {
    int api, kind, rows;
  };
  const Row rows[] = {{0x2272, 0, 8},  {0x2274, 0, 8},  {0x2123, 0, 11}, {0x1038, 0, 2},  {0x2125, 0, 5},
                      {0x2307, 0, 2},  {0x2312, 0, 6},  {0x2323, 0, 12}, {0x3303, 0, 2},  {0x3308, 0, 2},
                      {0x2314, 1, 4},  {0x2315, 2, 19}, {0x2314, 3, 8},  {0x3013, 0, 2},  {0x3314, 0, 43}};
  for (const Row& r : rows) {
    int n = -1;
    EXPECT_NE(CConvertModelDependenceSetting::GetConvertTbl(r.api, r.kind, &n), nullptr) << std::hex << r.api;
    EXPECT_EQ(n, r.rows) << std::hex << r.api;
  }
  int n = 77;
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTbl(0x2314, 0, &n), nullptr);
  EXPECT_EQ(n, 77) << "count untouched without a row";
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTbl(0x2181, 0, &n), nullptr);
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTbl(0x2101, 0, nullptr), nullptr) << "image size has its own rows";
  CConvertModelDependenceSetting::GetImageSizeTbl(&n);
  EXPECT_EQ(n, 15);
  CConvertModelDependenceSetting::DeleteInstance();
}

TEST(ConvertTable, BothDirections) {
  core::ScopedFamily reference(module::families::KV0022API().tables);
  struct Row {
    int api, kind, apiValue, devValue;
  };
  const Row rows[] = {{0x3313, 0, 23, 7667}, {0x3313, 0, 19, 6333}, {0x3313, 0, 60, 20000}, {0x2272, 0, 30, 3},
                      {0x2315, 2, 1, 19},    {0x2314, 1, 13, 3},    {0x2125, 0, 65535, 0xFFFF}, {0x3013, 0, 2, 500}};
  for (const Row& r : rows) {
    int n = 0;
    const CCommonAPI::PARAM_CONV* t = CConvertModelDependenceSetting::GetConvertTbl(r.api, r.kind, &n);
    ASSERT_NE(t, nullptr);
    int dev = -1;
    EXPECT_TRUE(CCommonAPI::GetDevValueFromParamConvTable(t, n, r.apiValue, dev));
    EXPECT_EQ(dev, r.devValue);
    long api = -1;
    EXPECT_TRUE(CCommonAPI::GetApiValueFromParamConvTable(t, n, r.devValue, &api));
    EXPECT_EQ(api, r.apiValue);
  }
  int n = 0;
  const CCommonAPI::PARAM_CONV* t = CConvertModelDependenceSetting::GetConvertTbl(0x3313, 0, &n);
  int dev = 5;
  EXPECT_FALSE(CCommonAPI::GetDevValueFromParamConvTable(t, n, 17, dev));
  EXPECT_EQ(dev, 0);
  EXPECT_FALSE(CCommonAPI::GetDevValueFromParamConvTable(t, 0, 23, dev));
  long api = 5;
  EXPECT_FALSE(CCommonAPI::GetApiValueFromParamConvTable(t, n, 1, &api));
  EXPECT_EQ(api, 0);
}
