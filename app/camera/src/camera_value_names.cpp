// Naming through the value-name tables where the answer depends on the connected camera.
#include <algorithm>
#include <memory>

#include "camera/kv_camera.h"
#include "camera/value_naming.h"

namespace {

constexpr long kFirmware311 = 311;  // firmware in hundredths: 3.11

// API codes of the get-functions whose combo boxes list table rows.
enum CmbApiCode : long {
  // GetCmbIndex switches on these values. A code added here also needs a case there, or it ends in
  // the default and yields -1.
  kGetFaceDetectionMode = 0x2136,
  kGetFocusMode = 0x2202,
  kGetAFMode = 0x2204,
  kGetPreAFMode = 0x2222,
  kGetEyeAFMode = 0x2256,
  kGetFocusPoints = 0x2258,
  kGetDateTimeDispFormat = 0x4004,
  kGetExposurePreview = 0x4206,
  kGetFrameGuideMode = 0x4210,
};

}  // namespace

// keepCameraOrder overrides the support flag: when it is true, the last argument is false for any
// camera.
void CKVCamera::SetValue2Name(CapsNameValue* table, DeviceCapInfo* capInfo, bool keepCameraOrder) {
  NameCapValues(table, capInfo, IsUseCameraCapInfoSupport() && !keepCameraOrder);
}

void CKVCamera::SetConvNameFromSetCapNameValue(CapsNameValue* table) { StoreTableTexts(table); }

void CKVCamera::SetCapsValue(CapsNameValue* table, DeviceCapInfo* capInfo) { AppendTableValues(table, capInfo); }

// Returns the shared table itself, not a copy, so the caller must not free it, and a change made
// through the pointer is seen by all other users.
CapsNameValue* CKVCamera::GetCapNameValue_FaceEyeDetectionDescriptor() { return CapNameValue_FaceEyeDetectionDescriptor; }

CapsNameValue* CKVCamera::GetCapNameValue_FaceDetectionSetting() { return CapNameValue_FaceDetectionSetting; }

// "At most 3.11" compares whole hundredths: a float 3.11 is above the double 3.11 and would miss it.
bool CKVCamera::IsAFModeDriskUpTo311() { return GetFirmVersionHundredths() <= kFirmware311; }

// Turns a camera value into its position in the table behind a combo box. The table chosen here
// has to be the one the box was filled from, since the same value can sit on different rows. A
// code without a case gives -1.
long CKVCamera::GetCmbIndex(long apiCode, long value) {
  switch (apiCode) {
    case kGetFaceDetectionMode: return TableIndexOf(CapNameValue_FaceDetectionSetting, value);
    case kGetFocusMode:
      // The second table has no AF-C row, so the position of MANUAL depends on the choice: it is
      // the third row of the first table but the second of the other.
      return TableIndexOf(
          IsPriorityModeIntegrationSupport() ? CapNameValue_FocusMode : CapNameValue_FocusModeControllPain, value);
    case kGetAFMode:
      // Other models use the full list of four rows.
      if (!IsDrisk()) return TableIndexOf(CapNameValue_AFMode, value);
      // On the Drisk model the firmware decides: up to 3.11 the second row is MULTI, after that it
      // is ZONE, so the wrong table would select a different mode.
      return TableIndexOf(IsAFModeDriskUpTo311() ? CapNameValue_AFModeDriskFW3_11 : CapNameValue_AFModeDriskFW4_00,
                          value);
    case kGetPreAFMode: return TableIndexOf(CapNameValue_PreAFMode, value);
    // The OFF and OFFOFF rows of this table share the value 1, so the value alone cannot tell them
    // apart.
    case kGetEyeAFMode: return TableIndexOf(CapNameValue_FaceEyeDetectionSetting, value);
    case kGetFocusPoints: {
      // This list is built for the connected camera and belongs to the caller; the array form of
      // unique_ptr frees it with delete[] once the index has been worked out. The braces keep the
      // variable inside its case, since C++ does not let a switch jump past its initialisation.
      std::unique_ptr<CapsNameValue[]> points(GetCapsNumberFocusPoint());
      return TableIndexOf(points.get(), value);
    }
    // The table comes from a function because the list has an extra entry for the current date,
    // for which CapNameValue_DateTimeDispFormat keeps a spare end row.
    case kGetDateTimeDispFormat: return TableIndexOf(DateTimeDispFormatWithCurrentDate(), value);
    case kGetExposurePreview: return TableIndexOf(CapNameValue_DispMMode, value);
    case kGetFrameGuideMode: return TableIndexOf(CapNameValue_FrameGuideMode, value);
    default: return -1;
  }
}
