// The capability lists of the settings groups: per key and model, from the camera, a fixed
// value-name table or the model profile, read now or left for a later change-read. The group
// operations lock nothing themselves; the map's owner serialises it.
#include <algorithm>
#include <memory>
#include <vector>

#include "camera/caps_prop_call.h"
#include "camera/kv_camera.h"
#include "camera/value_naming.h"
#include "models/camera_dependent.h"

namespace {

constexpr long kCapFocusArea = 0x2235;
// More focus-point counts than the table has rows: a larger count is a broken profile.
constexpr long kMaxFocusPointCounts = 64;

}  // namespace

// Builds a record from a value-name table without asking the camera. A null compare keeps the
// order of the table; otherwise the values are sorted by it. The map takes over the finished
// record.
void CKVCamera::StoreFixedList(DeviceCapMap* map, const char* key, CapsNameValue* table, bool (*compare)(long, long)) {
  auto caps = std::make_unique<DeviceCapInfo>();
  SetCapsValue(table, caps.get());
  if (compare != nullptr) std::sort(caps->m_vecValue.begin(), caps->m_vecValue.end(), compare);
  StoreCaps(map, key, caps.release());
}

// Reads at once whatever the capability mode, unlike GetPropertyCapsForDevicePropChange. The error
// number is dropped, so a failure shows only as a null entry.
void CKVCamera::StoreFreshCaps(DeviceCapMap* map, const char* key) {
  long error = 0;
  StoreCaps(map, key, GetCameraCapsInfo(key, &error, 0, 1));
}

void CKVCamera::GetImageQualitySettingsCaps(DeviceCapMap* map) {
  if (map == nullptr) return;
  static constexpr const char* kKeys[] = {
      "ImageSize",      "ImageQuality",     "ImageFormat",     "ClarityMode",   "FilmSimulation",
      "BlackImageTone", "LocalToneMapping", "DRangePriorityEx", "WideDynamicRange", "GrainEffect",
      "Shadowing",      "SmoothSkinEffect", "HighLightTone",   "ShadowTone",    "Color",
      "Sharpness",      "AIAssist",         "NoiseReducation", "LongExposureNR", "ColorSpace",
      "BlueEffect",     "DynamicRange",     "RAWCompression",  "ColorMonochrome", "PortraitEnhancer"};
  if (map->empty())
    for (const char* key : kKeys) EnsureKey(map, key);
  // Without image-format support the key is not read. In a map that came in empty it is still
  // present, with null.
  const bool imageFormat = IsImageFormatSupport();
  for (const char* key : kKeys)
    if (imageFormat || std::string_view(key) != "ImageFormat") GetPropertyCapsForDevicePropChange(map, key);
}

void CKVCamera::GetFocusSettingCaps(DeviceCapMap* map) {
  if (map == nullptr) return;
  if (map->empty())
    EnsureKeys(map, {"FocusMode", "AFMode", "NumberFocusPoint", "FaceEyeDetectionSetting", "FaceDetectionSetting",
                     "SubjectDetectionSetting", "FocusSizeSingle", "FocusSizeZone", "FocusLimiterMode"});
  const bool cc = IsUseCameraCapInfoSupport();
  const bool drisk = IsDrisk();

  // Three cases: without priority-mode integration a fixed table of its own, with integration but
  // outside camera-capability mode the common table, and with both just the key, whose existing
  // record is kept for the later change-read.
  if (!IsPriorityModeIntegrationSupport())
    StoreFixedList(map, "FocusMode", CapNameValue_FocusModeControllPain, compare_FocusModeControllPain);
  else if (!cc)
    StoreFixedList(map, "FocusMode", CapNameValue_FocusMode, compare_FocusMode);
  else
    EnsureKey(map, "FocusMode");

  if (drisk && IsAFModeDriskUpTo311())
    StoreFixedList(map, "AFMode", CapNameValue_AFModeDriskFW3_11, compare_AFModeDriskFW3_11);
  else if (drisk || !cc)
    StoreFixedList(map, "AFMode", CapNameValue_AFModeDriskFW4_00, compare_AFModeDriskFW4_00);
  else
    EnsureKey(map, "AFMode");

  // Drisk gets a list for face detection only. Its focus-point and eye-detection entries keep what
  // they had, which is null in a freshly seeded map.
  if (drisk) {
    StoreFixedList(map, "FaceDetectionSetting", CapNameValue_FaceDetectionSetting, nullptr);
  } else if (cc) {
    GetPropertyCapsForDevicePropChange(map, "NumberFocusPoint");
    // Set to null on purpose: GetPropertyCapsForDevicePropChange would only make the key present
    // and leave an older list standing.
    StoreCaps(map, "FaceEyeDetectionSetting", nullptr);
    StoreCaps(map, "FaceDetectionSetting", nullptr);
  } else {
    // The table comes from new[], so the array form of unique_ptr has to release it.
    std::unique_ptr<CapsNameValue[]> points(GetCapsNumberFocusPoint());
    StoreFixedList(map, "NumberFocusPoint", points.get(), nullptr);
    StoreFixedList(map, "FaceEyeDetectionSetting", CapNameValue_FaceEyeDetectionSetting, nullptr);
    StoreFixedList(map, "FaceDetectionSetting", CapNameValue_FaceDetectionSetting, nullptr);
  }

  GetPropertyCapsForDevicePropChange(map, "SubjectDetectionSetting");
  // Both sizes have profile rows in CapsAttempt, so they are read at once in either mode without a
  // capability call to the camera.
  StoreFreshCaps(map, "FocusSizeSingle");
  StoreFreshCaps(map, "FocusSizeZone");
  GetPropertyCapsForDevicePropChange(map, "FocusLimiterMode");
}

void CKVCamera::GetShootingSettingsCaps(DeviceCapMap* map) {
  if (map == nullptr) return;
  if (map->empty())
    EnsureKeys(map, {"DriveMode", "SportsFinderMode", "MeteringMode", "ISMode", "CropMode", "DigitalTeleconverter"});
  if (IsDriveModeSupport()) GetPropertyCapsForDevicePropChange(map, "DriveMode");
  GetPropertyCapsForDevicePropChange(map, "SportsFinderMode");
  // Drisk is tested first, so it gets its fixed table even in camera-capability mode.
  if (IsDrisk())
    StoreFixedList(map, "MeteringMode", CapNameValue_MeteringMode, nullptr);
  else if (IsUseCameraCapInfoSupport())
    GetPropertyCapsForDevicePropChange(map, "MeteringMode");
  else
    StoreFixedList(map, "MeteringMode", CapNameValue_MeteringMode_Pelun, nullptr);
  GetPropertyCapsForDevicePropChange(map, "ISMode");
  GetPropertyCapsForDevicePropChange(map, "CropMode");
  if (IsDigitalTeleconverterSupport()) GetPropertyCapsForDevicePropChange(map, "DigitalTeleconverter");
}

void CKVCamera::GetSetUpCaps(DeviceCapMap* map) {
  if (map == nullptr) return;
  if (map->empty())
    EnsureKeys(map, {"DispMMode", "DateTimeDispFormat", "FrameGuideMode", "PerformanceSettings", "LensZoomSpeed",
                     "MaskSetting"});
  static constexpr const char* kReadKeys[] = {"PerformanceSettings", "LensZoomSpeed", "MaskSetting",
                                              "TransparentFrameInfo"};
  const bool cc = IsUseCameraCapInfoSupport();
  if (cc)
    GetPropertyCapsForDevicePropChange(map, "DispMMode");
  else
    StoreFixedList(map, "DispMMode", CapNameValue_DispMMode, nullptr);
  StoreFixedList(map, "DateTimeDispFormat", CapNameValue_DateTimeDispFormat, nullptr);
  StoreFixedList(map, "FrameGuideMode", CapNameValue_FrameGuideMode, nullptr);
  // TransparentFrameInfo is not among the seeded keys above, but both branches create a missing
  // entry, so the map has it afterwards.
  for (const char* key : kReadKeys) {
    if (cc)
      GetPropertyCapsForDevicePropChange(map, key);
    else
      StoreFreshCaps(map, key);
  }
}

void CKVCamera::GetBatteryCaps(DeviceCapMap* map) {
  if (map == nullptr) return;
  if (map->empty()) EnsureKey(map, "BatteryDisplayType");
  StoreFreshCaps(map, "BatteryDisplayType");
}

// Turns the counts in the model profile into a value-name table that the caller must free with
// delete[]. The two locks are taken one after the other, never nested. With no connection, no
// profile or no usable count, the table holds just its end row.
CapsNameValue* CKVCamera::GetCapsNumberFocusPoint() {
  // The bundle's open lock is taken, inside IsCameraConnect, before the profile lock, never under it.
  const bool connected = IsCameraConnect();
  std::vector<long> counts;
  {
    // Let go before the name tables' lock: a wait for it on the main thread runs the main queue,
    // whose blocks may wait for a thread that waits for the profile lock.
    KorvaneLRLockGuard hold(m_csDependent);
    if (m_pDependent != nullptr && connected) {
      long count = 0;
      // The first call gives only the number of counts. It is checked against the limit before
      // anything is allocated, and the second call then fills the values.
      if (m_pDependent->GetCameraCapsInfo("CapNumberFocusPoint", nullptr, &count, nullptr) == 0 && count > 0 &&
          count <= kMaxFocusPointCounts) {
        counts.assign(static_cast<std::size_t>(count), 0);
        if (m_pDependent->GetCameraCapsInfo("CapNumberFocusPoint", nullptr, &count, counts.data()) != 0)
          counts.clear();
      }
    }
  }
  // One row more than there are counts, so an untouched row always ends the table. With three
  // counts of which one has no name row, two rows are filled and two stay default.
  auto* table = new CapsNameValue[counts.size() + 1];
  KorvaneLRLockGuard names(CapsNameTableLock());
  std::size_t next = 0;
  // The order follows the profile, not the name table. A count without a matching row is left out
  // and takes no slot, because next moves only on a match.
  for (long value : counts) {
    for (const CapsNameValue* row = CapNameValue_NumberFocusPoint; row->nameKey != nullptr; ++row) {
      if (row->value != value) continue;
      table[next] = CapsNameValue(row->nameKey, row->value);
      table[next].displayName = row->displayName;
      ++next;
      break;
    }
  }
  return table;
}

// Fills slots 0 and 3 of the caller's range; slots 1 and 2 stay as they were. The result tells
// success only, so the error number has to be asked for separately.
bool CKVCamera::GetFocusAreaCameraCapInfo(DeviceCapInfo* capInfo) {
  if (capInfo == nullptr || m_pZSDKAPI == nullptr) return false;
  return camera::KlrCapProp(m_pZSDKAPI, kCapFocusArea, 0L, &capInfo->m_lRange[0], &capInfo->m_lRange[3]) == 0;
}
