// Reading properties by name on the scripted camera: straight reads, maps filled from one
// condition pass, values cut out of a record.
#include <gtest/gtest.h>

#include "camera/caps_name_value.h"
#include "camera/value_naming.h"
#include "property_camera_fixture.h"

namespace {

using PropertyRead = PropertyCameraTest;

// The size is checked as a number and against the key list, so a key dropped from the list itself
// is noticed too.
TEST_F(PropertyRead, AnEmptyMapGetsTheDefaultKeys) {
  DevicePropMap map;
  camera_->GetDeviceProp(&map, 0, kRunningNone);
  EXPECT_EQ(map.size(), 89u);
  EXPECT_EQ(map.size(), CKVCamera::DefaultPropertyMapKeys().size());
  // Indexing a missing key would only create an entry of type kPropNone, so these type checks also
  // show that the keys were filled in.
  EXPECT_EQ(map["AEMode"].m_nType, kPropLong);
  EXPECT_EQ(map["FocusLimiter"].m_nType, kPropFocusLimiter);
  EXPECT_EQ(map["UserComment"].m_nType, kPropString);
}

TEST_F(PropertyRead, AMapKeepsItsKeysAndFailuresLeaveItAlone) {
  DevicePropMap map;
  // Indexing alone creates an entry without a value. That makes the map non-empty, so no default
  // keys are added and the size stays 2.
  map["0001:DriveMode"];
  map["Unknown"];
  forwarder_.SetValue("DriveMode", 7);
  Schedule({"DriveMode"});
  camera_->GetDeviceProp(&map, 0, kRunningNone);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map["0001:DriveMode"].LongValue(), 7);
  EXPECT_EQ(map["0001:DriveMode"].m_lStatus, 0);
  EXPECT_EQ(map["Unknown"].m_nType, kPropNone);
  EXPECT_EQ(map["Unknown"].m_lStatus, -1);

  forwarder_.SetValue("DriveMode", 8);
  // The camera now holds 8, but the condition pass fails, so the entry must still show the 7 of
  // the first pass.
  entries_.conditionResult = -5;
  camera_->GetDeviceProp(&map, 0, kRunningNone);
  EXPECT_EQ(map["0001:DriveMode"].LongValue(), 7);
}

TEST_F(PropertyRead, RefreshingOneKeyAddsItsPlainEntryFromTheCache) {
  KVCAMERA_CONDITION record = Cached();
  // The 3 exists only in the cache. Together with the empty call log at the end this proves that
  // the refresh does not ask the camera.
  record.DriveMode = 3;
  record.DriveModeStatus = 0;
  camera_->StoreCondition(record);
  DevicePropMap map;
  map["0003:DriveMode"] = 1L;
  camera_->UpdateDevicePropMapWithKey(map, "DriveMode");
  EXPECT_EQ(map["DriveMode"].LongValue(), 3);
  EXPECT_EQ(map["0003:DriveMode"].LongValue(), 1);
  // Both keys in the map end in "Mode", yet neither may match: names are compared whole, and no
  // entry is created for the miss.
  camera_->UpdateDevicePropMapWithKey(map, "Mode");
  EXPECT_EQ(map.count("Mode"), 0u);
  EXPECT_TRUE(forwarder_.Calls().empty());
}

TEST_F(PropertyRead, StraightReadsRefreshTheCacheOnlyWhenAsked) {
  forwarder_.SetValue("DriveMode", 5);
  DevicePropValue value;
  // With 0 as last argument the value is delivered but the cached status stays -1. The same read
  // with 1 stores both value and status.
  camera_->GetDeviceProp("DriveMode", &value, 0);
  EXPECT_EQ(value.LongValue(), 5);
  EXPECT_EQ(value.m_lStatus, 0);
  EXPECT_EQ(Cached().DriveModeStatus, -1);
  DevicePropValue again;
  camera_->GetDeviceProp("DriveMode", &again, 1);
  EXPECT_EQ(Cached().DriveMode, 5);
  EXPECT_EQ(Cached().DriveModeStatus, 0);

  DevicePropValue untouched;
  // The forwarder would answer KLR_GetAperture with 0 and success, so a status of -1 shows that
  // this name is not served by a straight read.
  camera_->GetDeviceProp("Aperture", &untouched, 1);
  EXPECT_EQ(untouched.m_nType, kPropNone);
  EXPECT_EQ(untouched.m_lStatus, -1);
}

TEST_F(PropertyRead, FocusAreaReadsRefuseAnglesThatWereNotRead) {
  forwarder_.onProp = [](const std::string&, long api, std::vector<long>& args) {
    // args[0] is the angle and args[1] the address of the caller's area, so angle 1 yields 10 + 1
    // = 11.
    if (api == 0x2206) reinterpret_cast<SDK_FocusArea*>(args[1])->value[0] = 10 + args[0];
    return 0L;
  };
  DevicePropValue one;
  camera_->GetDeviceProp("FocusArea", &one, 0);  // without angle support only angle 1 is read
  EXPECT_EQ(one.FocusAreaValue()->value[0], 11);
  EXPECT_EQ(one.m_lStatus, 0);
  DevicePropValue three;
  // Angle 3 is a valid slot that was not read: the value has the focus area type, but its content
  // and status are -1. Angle 5 below has no slot at all, so the type stays kPropNone.
  three.m_vecParam = {3};
  camera_->GetDeviceProp("FocusArea", &three, 0);
  EXPECT_EQ(three.FocusAreaValue()->value[0], -1);
  EXPECT_EQ(three.m_lStatus, -1);
  DevicePropValue five;
  five.m_vecParam = {5};
  camera_->GetDeviceProp("FocusArea", &five, 0);
  EXPECT_EQ(five.m_nType, kPropNone);
  EXPECT_EQ(five.m_lStatus, -1);
}

TEST_F(PropertyRead, ConditionValuesFollowTheirAnglesAndShares) {
  KVCAMERA_CONDITION r;
  ClearCameraCondition(r);
  r.AFMode[2] = 0x8002;
  r.AFModeStatus[2] = 0;
  // The limiter is covered by two statuses. One good and one failed status must give -1 for the
  // whole value.
  r.FocusLimiterIndicatorStatus = 0;
  r.FocusLimiterRangeStatus = -1;
  r.CropMode = 1;
  r.CropModeSecond = 4;
  r.CropModeStatus = 0;

  DevicePropValue af;
  af.m_vecParam = {2};
  camera_->GetDevicePropFromCameraCondition(&af, "0001:AFMode", &r);
  EXPECT_EQ(af.LongValue(), 0x8002);
  EXPECT_EQ(af.m_lStatus, 0);

  DevicePropValue far;
  far.m_vecParam = {5};
  far = 42L;
  // Set again so the test does not depend on what assigning a long does to the parameters.
  far.m_vecParam = {5};
  camera_->GetDevicePropFromCameraCondition(&far, "AFMode", &r);
  EXPECT_EQ(far.LongValue(), 42);
  EXPECT_EQ(far.m_lStatus, -1);

  DevicePropValue limiter;
  camera_->GetDevicePropFromCameraCondition(&limiter, "FocusLimiter", &r);
  EXPECT_EQ(limiter.m_lStatus, -1);

  DevicePropValue crop;
  // This name is served from the crop fields: CropMode 1 becomes the value and CropModeSecond 4
  // the single parameter.
  camera_->GetDevicePropFromCameraCondition(&crop, "SportsFinderMode", &r);
  EXPECT_EQ(crop.LongValue(), 1);
  EXPECT_EQ(crop.m_vecParam, (std::vector<long>{4}));

  DevicePropValue pseudo;  // no profile: not served
  pseudo.m_vecParam = {1};
  camera_->GetDevicePropFromCameraCondition(&pseudo, "FocusSizeSingle", &r);
  EXPECT_EQ(pseudo.m_lStatus, -1);
  EXPECT_EQ(pseudo.m_nType, kPropNone);

  DevicePropValue blank;
  camera_->GetDevicePropFromCameraCondition(&blank, "Sharpness", &r);
  EXPECT_EQ(blank.m_lStatus, -1);
}

TEST_F(PropertyRead, ConditionValuesCarryTheirDisplayTexts) {
  KVCAMERA_CONDITION r;
  ClearCameraCondition(r);
  r.AEMode = CapNameValue_AEMode[0].value;
  r.AEModeStatus = 0;
  r.GripBatteryRatio = 40;
  // The grips take different table rows, so a lookup by the second grip's level would use another
  // row than the expected one.
  r.BatteryGrip = CapNameValue_Battery[0].value;
  r.BatteryGrip2 = CapNameValue_Battery[1].value;
  DevicePropValue mode;
  camera_->GetDevicePropFromCameraCondition(&mode, "AEMode", &r);
  EXPECT_FALSE(mode.m_strValueName.empty());
  EXPECT_EQ(mode.m_strValueName, value2name(CapNameValue_AEMode, r.AEMode));
  // The second grip's ratio is shown with the text of the first grip's level.
  DevicePropValue ratio;
  camera_->GetDevicePropFromCameraCondition(&ratio, "GripBattery2Ratio", &r);
  EXPECT_EQ(ratio.m_strValueName, value2name(CapNameValue_Battery, r.BatteryGrip));
}

}  // namespace
