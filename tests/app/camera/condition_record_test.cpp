// The condition record's blank state and whole-block comparison (its offsets are static_asserts).
#include "camera/kv_camera_condition.h"

#include <cstring>

#include "camera/condition_merge.h"

#include <gtest/gtest.h>

namespace {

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
  b.reserved1[5] = 0;
  EXPECT_FALSE(SameCameraCondition(a, b));
  b = a;
  b.base.reserved[0] = 0;
  EXPECT_FALSE(SameCameraCondition(a, b));
}

// A pass's reading merged over a cache another store changed: what the pass read differently goes
// in whole, what it left alone keeps the cache's.
TEST(ConditionRecord, AMergedPassTakesWhatItChangedWholeAndLeavesTheRest) {
  KVCAMERA_CONDITION start;
  ClearCameraCondition(start);
  std::strcpy(start.base.shutterSpeedText, "1/125");
  start.base.shutterSpeed = 125;
  start.Sharpness = 0;
  start.Color = 0;

  KVCAMERA_CONDITION cache = start;  // another pass: bulb, and a new Color
  std::strcpy(cache.base.shutterSpeedText, "B");
  cache.base.shutterSpeed = 0x7FFFFFFF;
  cache.base.shutterSpeedExtension = 1;
  cache.Color = 3;

  KVCAMERA_CONDITION read = start;  // this pass: 1/250 and a new Sharpness
  std::strcpy(read.base.shutterSpeedText, "1/250");
  read.base.shutterSpeed = 250;
  read.Sharpness = 2;

  MergeChangedConditionParts(cache, start, read);
  EXPECT_STREQ(cache.base.shutterSpeedText, "1/250");
  EXPECT_EQ(cache.base.shutterSpeed, 250);
  EXPECT_EQ(cache.base.shutterSpeedExtension, read.base.shutterSpeedExtension) << "the shutter's parts go together";
  EXPECT_EQ(cache.Sharpness, 2);
  EXPECT_EQ(cache.Color, 3) << "left alone by this pass";

  KVCAMERA_CONDITION unchanged = cache;
  MergeChangedConditionParts(cache, start, start);
  EXPECT_TRUE(SameCameraCondition(cache, unchanged)) << "a pass that read nothing new stores nothing";
}

}  // namespace
