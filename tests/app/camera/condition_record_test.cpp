// The condition record's blank state and whole-block comparison (its offsets are static_asserts).
#include "camera/kv_camera_condition.h"

#include <gtest/gtest.h>

namespace {

// Checks that ClearCameraCondition sets statuses and values, array elements included, to -1, and
// that SameCameraCondition compares the whole block.
TEST(ConditionRecord, BlankRecordReadsMinusOneEverywhere) {
  KVCAMERA_CONDITION record;
  ClearCameraCondition(record);
  const long statuses[] = {record.base.apertureResult, record.ImageQualityStatus, record.BatteryStatus,
                           record.FocusAreaStatus[4], record.AFModeStatus[0], record.CropModeStatus,
                           record.CustomWBModeStatus[2], record.FocusLimiterRangeStatus, record.HardSwitchStatus};
  for (long status : statuses) EXPECT_EQ(status, -1);
  EXPECT_EQ(record.AFMode[3], -1);
  EXPECT_EQ(record.FocusArea[3].value[2], -1);
}

TEST(ConditionRecord, AByteNoKeyUsesStillMakesADifference) {
  KVCAMERA_CONDITION a;
  ClearCameraCondition(a);
  KVCAMERA_CONDITION b = a;
  EXPECT_TRUE(SameCameraCondition(a, b));
  // Clearing left -1 here, so writing 0 changes bytes that belong to no key. The comparison must
  // see them, both in the outer record and in its base block.
  b.reserved1[5] = 0;
  EXPECT_FALSE(SameCameraCondition(a, b));
  b = a;
  b.base.reserved[0] = 0;
  EXPECT_FALSE(SameCameraCondition(a, b));
}

}  // namespace
