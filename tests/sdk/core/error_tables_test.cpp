// The three error tables, row by row, against the rules they are written from.
#include <gtest/gtest.h>

#include <set>

#include "core/error_tables.h"
#include "core/get_error_number.h"

namespace {
// Transport error → SDK error, as the rules state it.
uint32_t ExpectedSdkErr(int32_t q) {
  if (q == -2) return 15;
  if (q == -1) return 19;
  if (q == 0) return 0;
  // 1 to 8 become 23 to 30.
  if (q >= 1 && q <= 8) return q + 22;
  if (q == 18) return 31;
  if (q == 255) return 32;
  if (q == 0x2000) return 35;
  // 0x2002 becomes 36 and 0x2020 becomes 66; 0x2001 lies outside the range and ends at 25.
  if (q >= 0x2002 && q <= 0x2020) return q - 0x2002 + 36;
  if (q == 0xA001) return 67;
  if (q == 0xA002) return 68;
  if (q == 0xA00A) return 69;
  return 25;
}

// SDK error → public number, as the rules state it.
int ExpectedCameraErr(uint32_t e) {
  switch (e) {
    case 0: case 17: return 0;
    case 1: case 2: case 9: case 29: return 0x1001;
    case 3: case 4: case 5: case 8: return 0x1002;
    case 6: return 0x1003;
    case 10: return 0x1008;
    case 11: return 0x1007;
    case 12: return 0x2004;
    case 13: return 0x2005;
    case 14: case 62: return 0x2003;
    case 15: return 0x1004;
    case 16: case 23: return 0x9002;
    case 18: case 19: case 39: return 0x1005;
    case 20: case 59: return 0x1006;
    case 21: case 33: case 34: return 0x9100;
    case 25: return 0x2001;
    case 26: return 0x2002;
    case 30: return 0x1011;
    case 46: return 0x1009;
    case 67: return 0x1016;
    case 68: return 0x1017;
    case 70: return 0x1010;
    case 71: return 0x3001;
    // Rows up to 71 without a case of their own give 0x9001, for instance 36; from 72 on there is
    // no row and the result is 0.
    default: return e <= 71 ? 0x9001 : 0;
  }
}
}  // namespace

TEST(ErrorTables, EveryTransportErrorMapsAsTheRulesSay) {
  CCameraGetErrorNumber errors;
  // Unmapped values, mostly right beside mapped ones, that must give 25. 0x30001 would give 23 if
  // it were cut to 16 bits.
  std::vector<int32_t> inputs = {-3, 9, 17, 19, 254, 256, 0x1FFF, 0x2001, 0x2021, 0xA000, 0xA003, 0xA009, 0xA00B, 0x30001};
  for (const QLNPTPErrAndSDKErr& row : QLNPTPErrAndSDKErrTbl) inputs.push_back(row.qlnErr);
  for (int32_t q : inputs) EXPECT_EQ(errors.QLNPTPErrToSDKErr(q), ExpectedSdkErr(q)) << "transport error " << q;
}

TEST(ErrorTables, EverySdkErrorHasOneRowAndMapsAsTheRulesSay) {
  std::set<int32_t> seen;
  for (const SDKErrAndCameraErr& row : SDKErrAndCameraErrTbl) EXPECT_TRUE(seen.insert(row.sdkErr).second) << row.sdkErr;
  // 72 distinct keys with lowest 0 and highest 71 leave no gap, so each error from 0 to 71 has
  // exactly one row.
  EXPECT_EQ(seen.size(), 72u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 71);
  CCameraGetErrorNumber errors;
  for (uint32_t e = 0; e <= 100; ++e) EXPECT_EQ(errors.SDKErrToCameraErr(e), ExpectedCameraErr(e)) << "SDK error " << e;
}

TEST(ErrorTables, CameraStatusTable) {
  const int32_t expected[] = {0x9100, 0x1002, 0x2003, 0x1005, 0x1006, 0x1010, 0x1009,
                              0x3001, 0x3001, 0x3001, 0x3001, 0x9100, 0x9100};
  // The index is the status: 3 gives 0x1005, while 11 and 12 give the same 0x9100 as an unknown
  // status such as 0xFFFF.
  for (uint32_t status = 0; status < std::size(expected); ++status)
    EXPECT_EQ(CameraStatusToCameraErr(status), expected[status]) << "status " << status;
  EXPECT_EQ(CameraStatusToCameraErr(0xFFFF), 0x9100);
}

TEST(ErrorTables, DirectlyMappedSetIsOneToThirtyFourAndTheListedFew) {
  for (uint32_t e = 0; e <= 80; ++e) {
    // Errors outside this set, such as 35, 36 and 60, make the stored number depend on the
    // camera's status, so a changed entry here also changes when the status property is read.
    const bool listed = (e >= 1 && e <= 34) || e == 39 || e == 46 || e == 59 || e == 62 || e == 70 || e == 71;
    EXPECT_EQ(IsDirectlyMappedSDKErr(e), listed) << e;
  }
}
