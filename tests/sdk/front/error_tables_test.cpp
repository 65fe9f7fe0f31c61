#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "errors/front_error_tables.h"

namespace {

// The tables restated from their groups, independently of the row lists in the code.
TEST(FrontErrorTables, EveryTransportRow) {
  std::map<int, unsigned> expected = {{-2, 15}, {-1, 19}, {0, 0}, {18, 31}, {255, 32}, {0x2000, 35},
                                      {0xA001, 67}, {0xA002, 68}, {0xA00A, 69}};
  for (int t = 1; t <= 8; ++t) expected[t] = 22 + t;
  for (int code = 0x2002; code <= 0x2020; ++code) expected[code] = 36 + (code - 0x2002);
  ASSERT_EQ(expected.size(), front::QLNPTPErrAndSDKErrTbl.size());
  for (auto [t, sdk] : expected) EXPECT_EQ(front::TransportToSdkErr(t), sdk) << t;
  EXPECT_EQ(front::TransportToSdkErr(0x2019), 59u);
  EXPECT_EQ(front::TransportToSdkErr(0x201C), 62u);
  for (int unknown : {-3, 9, 17, 19, 254, 256, 0x2001, 0x2021, 0xA000, 0xA003, 0xA00B}) {
    EXPECT_EQ(front::TransportToSdkErr(unknown), 25u) << unknown;
  }
}

TEST(FrontErrorTables, EverySdkToPublicRow) {
  std::map<int, std::vector<unsigned>> groups = {
      {0x0000, {0, 17}}, {0x1001, {1, 2, 9, 29}}, {0x1002, {3, 4, 5, 8}}, {0x1003, {6}}, {0x1004, {15}},
      {0x1005, {18, 19, 39}}, {0x1006, {20, 59}}, {0x1007, {11}}, {0x1008, {10}}, {0x1009, {46}},
      {0x1010, {70}}, {0x1011, {30}}, {0x1012, {72}}, {0x1013, {73}}, {0x1014, {74}}, {0x1015, {75}},
      {0x1016, {67}}, {0x1017, {68}}, {0x2001, {25}}, {0x2002, {26}}, {0x2003, {14, 62}},
      {0x2004, {12}}, {0x2005, {13}}, {0x3001, {71}}, {0x9002, {16, 23}}, {0x9100, {21, 33, 34}},
      {0x9001, {7, 22, 24, 27, 28, 31, 32, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51,
                52, 53, 54, 55, 56, 57, 58, 60, 61, 63, 64, 65, 66, 69}}};
  std::map<unsigned, int> expected;
  for (auto& [number, errors] : groups)
    for (unsigned e : errors) EXPECT_TRUE(expected.emplace(e, number).second) << e;
  ASSERT_EQ(expected.size(), 76u);
  for (auto [sdk, number] : expected) EXPECT_EQ(front::SdkToCameraErr(sdk), number) << sdk;
  EXPECT_EQ(front::SdkToCameraErr(76), 0);
  EXPECT_EQ(front::SdkToCameraErr(0x9002), 0);
}

TEST(FrontErrorTables, CameraStatusAndTheDirectSet) {
  const int status[] = {0x9100, 0x1002, 0x2003, 0x1005, 0x1006, 0x1010, 0x1009, 0x3001, 0x3001, 0x3001, 0x3001, 0x9100};
  for (int s = 0; s <= 11; ++s) EXPECT_EQ(front::CameraStatusToCameraErr(s), status[s]) << s;
  EXPECT_EQ(front::CameraStatusToCameraErr(-1), 0x9100);
  for (unsigned e = 0; e <= 80; ++e) {
    bool direct = (e >= 1 && e <= 34) || e == 39 || e == 46 || e == 59 || e == 62 || e == 67 || e == 68 ||
                  (e >= 70 && e <= 75);
    EXPECT_EQ(front::IsMappedByTable(e), direct) << e;
  }
}

}  // namespace
