// One due key of a polling pass read from the camera into the caller's condition record: the value
// (or record) into the key's fields, the call's result into its status.
#include <array>
#include <cstring>

#include "camera/condition_fields.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "models/camera_dependent.h"

using camera::KlrGetProp;

namespace {

// A row pairs a key's name with the call number handed to KlrGetProp. The name is hashed with
// to_int at lookup, so it must be spelled exactly as the caller hashed it. A key added here must
// also be known to FindConditionField, because ReadConditionLong uses that answer without a check.
struct StandardRead {
  const char* name;
  long api;
};

// Keys read by one model-family call with one output.
constexpr std::array kStandardReads = std::to_array<StandardRead>({
    {"ImageSize", 0x2102},
    {"Sharpness", 0x2104},
    {"Color", 0x2106},
    {"FilmSimulation", 0x2122},
    {"ColorSpace", 0x2128},
    {"ImageQuality", 0x2130},
    {"NoiseReducation", 0x2132},
    {"FaceDetectionSetting", 0x2136},
    {"HighLightTone", 0x2142},
    {"ShadowTone", 0x2144},
    {"LongExposureNR", 0x2146},
    {"RAWCompression", 0x2151},
    {"GrainEffect", 0x2153},
    {"Shadowing", 0x2155},
    {"WideDynamicRange", 0x2157},
    {"SmoothSkinEffect", 0x2163},
    {"BlueEffect", 0x2169},
    {"ClarityMode", 0x216d},
    {"ImageFormat", 0x219f},
    {"PortraitEnhancer", 0x21a2},
    {"AIAssist", 0x21a5},
    {"LocalToneMapping", 0x21a8},
    {"DRangePriorityEx", 0x21ae},
    {"FocusMode", 0x2202},
    {"PreAFMode", 0x2222},
    {"LensISSwitch", 0x2226},
    {"ISMode", 0x2228},
    {"SubjectDetectionSetting", 0x2247},
    {"FaceEyeDetectionSetting", 0x2256},
    {"InterlockAEAFArea", 0x2266},
    {"FocusLimiterMode", 0x226e},
    {"LiveViewImageSize", 0x3326},
    {"FunctionLock", 0x4040},
    {"DispMMode", 0x4206},
    {"FrameGuideMode", 0x4210},
    {"FocusScaleUnit", 0x4216},
    {"MaskSetting", 0x423d},
    {"PerformanceSettings", 0x4263},
    {"HardSwitch", 0x429b},
    {"NumberFocusPoint", 0x2258},
    {"DigitalTeleconverter", 0x2271},
});

// Null is an ordinary answer: it sends ReadConditionKey on to its switch, where the keys with
// several outputs or a support condition are handled.
const StandardRead* FindStandardRead(std::uint64_t hash) {
  for (const StandardRead& row : kStandardReads)
    if (to_int(row.name) == hash) return &row;
  return nullptr;
}

// Index 3 is left out, so the loops over this table leave slot 3 of the per-angle arrays as it
// was.
constexpr int kAngleIndexes[] = {0, 1, 2, 4};

// A packed field copied out, handed to the camera by address and copied back.
template <class T>
struct Scratch {
  // Starting from the field's present content means that whatever a call does not write goes back
  // unchanged.
  explicit Scratch(T& field) : field_(field) { std::memcpy(&value, &field_, sizeof value); }
  // The copy back happens at the end of the scope, whether or not the call succeeded. Until then
  // the record still holds the old content, so code that needs the new value from the record must
  // run after the scope closes.
  ~Scratch() { std::memcpy(&field_, &value, sizeof value); }
  // A copy would write the same field a second time from its own destructor, and the later one
  // would win.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T value;

 private:
  T& field_;
};

}  // namespace

// Reads a key with one long output. FindConditionField supplies where its value and its status
// live in the record, so the hash must be one it knows.
long CKVCamera::ReadConditionLong(KVCAMERA_CONDITION& record, std::uint64_t hash, long api) {
  const ConditionField* field = FindConditionField(hash);
  // Seeded from the record, so a call that fails without writing its output leaves the previous
  // value in place and only the status changes.
  long value = ConditionLong(record, field->value);
  const long result = KlrGetProp(m_pZSDKAPI, api, &value);
  SetConditionLong(record, field->value, value);
  SetConditionLong(record, field->status, result);
  return result;
}

// The dedicated reads of the forwarding object that take one output.
bool CKVCamera::ReadDedicatedConditionKey(KVCAMERA_CONDITION& r, std::uint64_t hash) {
  using Getter = long (IKorvaneLR_ZSDKAPI::*)(long*);
  // The switch only picks the member function. The single call further down then serves all these
  // keys, and they share one handling of a missing forwarder and of the result.
  Getter getter = nullptr;
  switch (hash) {
    case to_int("Mode"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetMode; break;
    case to_int("AEMode"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetAEMode; break;
    case to_int("MeteringMode"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetMeteringMode; break;
    case to_int("DynamicRange"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetDynamicRange; break;
    case to_int("DriveMode"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetDriveMode; break;
    case to_int("ReleaseStatus"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetReleaseStatus; break;
    case to_int("MediaRecord"): getter = &IKorvaneLR_ZSDKAPI::KLR_GetMediaRecord; break;
    // Nothing has been read or written yet, so ReadConditionKey can go on to try the table and its
    // own switch.
    default: return false;
  }
  const ConditionField* field = FindConditionField(hash);
  long value = ConditionLong(r, field->value);
  // Without a forwarding object the status becomes kNoForwarder and the old value is written back
  // unchanged.
  const long result = m_pZSDKAPI ? (m_pZSDKAPI->*getter)(&value) : camera::kNoForwarder;
  SetConditionLong(r, field->value, value);
  SetConditionLong(r, field->status, result);
  return true;
}

// Tells whether the AF mode call carries an angle argument on a body without current-angle
// support. Reading and writing follow different rules, so a caller has to name the call it is
// about to make.
bool CKVCamera::AFModeCallTakesAngle(AFModeCall call) {
  // The Parts give each call its own rule; this is the one place that decides.
  switch (call) {
    case AFModeCall::kReadWithoutAngleSupport: return AFModeReadTakesAngle();
    case AFModeCall::kWriteWithoutAngleSupport: return ProfileAFAngle() == 0;
  }
  // Reached only for a value outside the enumerators handled above.
  return false;
}

// With current-angle support the four listed indexes are read, each with its angle. Otherwise one
// index is read, the one ProfileAFAngle gives, and the angle is passed only if
// AFModeCallTakesAngle says so. The value lands at that index either way.
void CKVCamera::ReadAFModeCondition(KVCAMERA_CONDITION& r) {
  auto read = [&](int a, bool withAngle) {
    long value = r.AFMode[a];
    r.AFModeStatus[a] = withAngle ? KlrGetProp(m_pZSDKAPI, 0x2204, a, &value) : KlrGetProp(m_pZSDKAPI, 0x2204, &value);
    r.AFMode[a] = value;
  };
  if (IsCurrentAngleSupport()) {
    for (int a : kAngleIndexes) read(a, true);
    SetUserSettingValue(&r, "AFMode");
    return;
  }
  const long angle = ProfileAFAngle();
  // The angle is used as an array index below. Outside 0 to 4 the method returns with both value
  // and status untouched.
  if (angle < 0 || angle > 4) return;
  read(static_cast<int>(angle), AFModeCallTakesAngle(AFModeCall::kReadWithoutAngleSupport));
}

void CKVCamera::ReadFocusAreaCondition(KVCAMERA_CONDITION& r) {
  auto read = [&](int a) {
    // The Scratch lives inside the lambda, so each area is back in the record before the next
    // index is read and before SetUserSettingValue gets the record.
    Scratch<SDK_FocusArea> area(r.FocusArea[a]);
    r.FocusAreaStatus[a] = KlrGetProp(m_pZSDKAPI, 0x2206, a, &area.value);
  };
  if (!IsCurrentAngleSupport()) {
    // Without angle support, index 1 serves both as the argument to the camera and as the place in
    // the record.
    read(1);
    return;
  }
  for (int a : kAngleIndexes) read(a);
  SetUserSettingValue(&r, "FocusArea");
}

void CKVCamera::ReadBatteryCondition(KVCAMERA_CONDITION& r) {
  // All eight levels start from the record because the calls below fill two, six or eight of them.
  // After the six-output form, for example, level[6] and level[7] go back as they came, so
  // Battery2 and BodyBattery2Ratio keep their earlier values.
  long level[8] = {r.Battery,          r.BatteryGrip,       r.BatteryGrip2, r.BodyBatteryRatio,
                   r.GripBatteryRatio, r.GripBattery2Ratio, r.Battery2,     r.BodyBattery2Ratio};
  long result;
  if (IsDrisk())
    result = KlrGetProp(m_pZSDKAPI, 0x4055, &level[0], &level[1]);
  // A camera driven as a common model reports its family's own code as its name, and the families
  // that have such codes (0000 and 0019 on) take the battery read with eight outputs: the six-output
  // form would be refused for its count of arguments and the battery never shown.
  else if (CheckBatteryInfoArgument() == 2 || IsCommonCamera())
    result = KlrGetProp(m_pZSDKAPI, 0x4055, &level[0], &level[1], &level[2], &level[3], &level[4], &level[5], &level[6],
                        &level[7]);
  else
    result = KlrGetProp(m_pZSDKAPI, 0x4055, &level[0], &level[1], &level[2], &level[3], &level[4], &level[5]);
  r.Battery = level[0];
  r.BatteryGrip = level[1];
  r.BatteryGrip2 = level[2];
  r.BodyBatteryRatio = level[3];
  r.GripBatteryRatio = level[4];
  r.GripBattery2Ratio = level[5];
  r.Battery2 = level[6];
  r.BodyBattery2Ratio = level[7];
  r.BatteryStatus = result;
}

// Reads either the capacity or the status of each media slot, as the flag says. The callback runs
// between two camera calls, not before the first or after the last: with three slots it runs
// twice.
void CKVCamera::ReadMediaCondition(KVCAMERA_CONDITION& r, bool capacity, const std::function<void()>& between) {
  const int slots = IsDrisk() ? 1 : (IsDataRecordingOnUSBMediaSupport() ? 3 : 2);
  Scratch<_MEDIA_CAPACITY> cap(r.MediaCapacity);
  Scratch<_MEDIA_STATUS> status(r.MediaStatus);
  long last = -1;
  bool anyMade = false, anySucceeded = false;
  for (int s = 0; s < slots; ++s) {
    if (s > 0) between();
    // The camera counts slots from 1 and the record's arrays from 0. The IsDrisk forms below take
    // no slot number at all.
    const long slot = s + 1;
    if (capacity) {
      long* c = cap.value.slot[s];
      last = IsDrisk() ? KlrGetProp(m_pZSDKAPI, 0x4068, &c[0], &c[1], &c[2], &c[3])
                       : KlrGetProp(m_pZSDKAPI, 0x4068, slot, &c[0], &c[1], &c[2], &c[3]);
    } else {
      last = IsDrisk() ? KlrGetProp(m_pZSDKAPI, 0x4070, &status.value.slot[s])
                       : KlrGetProp(m_pZSDKAPI, 0x4070, slot, &status.value.slot[s]);
    }
    anyMade = true;
    anySucceeded = anySucceeded || last == 0;
  }
  if (!capacity) {
    // The status kept is the result of the last slot read.
    r.MediaStatusStatus = last;
    return;
  }
  // Success only when a call made succeeded: two failed slots are not a readable capacity.
  r.MediaCapacityStatus = IsDrisk() ? last : (anyMade && anySucceeded ? 0 : -1);
}

// The second grid is read even when the first failed. With results 5 and 0 the stored status is 5;
// with 0 and 7 it is 7.
void CKVCamera::ReadFrameGuideGridCondition(KVCAMERA_CONDITION& r, const std::function<void()>& between) {
  Scratch<_FRAME_GUIDE_GRID_INFO> grid(r.FrameGuideGridInfo);
  const long first = KlrGetProp(m_pZSDKAPI, 0x4212, 1L, grid.value.grid1);
  between();
  const long second = KlrGetProp(m_pZSDKAPI, 0x4212, 2L, grid.value.grid2);
  // Both grids or none: a failed first grid is not hidden by a good second one.
  r.FrameGuideGridInfoStatus = first != 0 ? first : second;
}

void CKVCamera::ReadFocusLimiterCondition(KVCAMERA_CONDITION& r, const std::function<void()>& between) {
  // Cleared first so that a failed read does not leave the indicator of an earlier pass behind.
  std::memset(r.FocusLimiterIndicator, 0, sizeof r.FocusLimiterIndicator);
  r.FocusLimiterIndicatorFlag = 1;
  r.FocusLimiterIndicatorStatus = KlrGetProp(m_pZSDKAPI, 0x226b, r.FocusLimiterIndicator);
  between();
  // In: the room of the record's block, three pairs; out: the pairs the camera listed.
  long number = static_cast<long>(sizeof r.FocusLimiterRange / (2 * sizeof(long)));
  // The number is both input and output, so it must be set to the room available before the call;
  // a larger figure would let the camera be told of space the record does not have.
  r.FocusLimiterRangeStatus = KlrGetProp(m_pZSDKAPI, 0x226c, &number, r.FocusLimiterRange);
  r.FocusLimiterRangeNumber = number;
}

void CKVCamera::ReadFocusAreaCustomCondition(KVCAMERA_CONDITION& r, const std::function<void()>& between) {
  // Without support no call is made, and the values and statuses stay as they are.
  if (!IsGetAFZoneCustomSizeSupport()) return;
  Scratch<_SDK_AFZoneCustom> zones(r.FocusAreaCustom);
  for (long k = 1; k <= 3; ++k) {
    if (k > 1) between();
    // Zone k starts at element 2 * (k - 1), so zones 1, 2 and 3 start at 0, 2 and 4, while their
    // statuses sit at 0, 1 and 2.
    r.FocusAreaCustomStatus[k - 1] = KlrGetProp(m_pZSDKAPI, 0x2289, k, &zones.value.value[2 * (k - 1)]);
  }
  SetUserSettingValue(&r, "FocusAreaCustom");
}

// Tries the dedicated getters, then the one-output table, then the switch. True means the key is
// known here, not that the camera answered: a failed call shows only in the key's status, and some
// unsupported keys return true with the record untouched.
bool CKVCamera::ReadConditionKey(KVCAMERA_CONDITION& r, std::uint64_t hash, const std::function<void()>& between) {
  if (ReadDedicatedConditionKey(r, hash)) return true;
  if (const StandardRead* row = FindStandardRead(hash)) {
    ReadConditionLong(r, hash, row->api);
    // These two keys get the extra step once their value and status are in the record.
    if (hash == to_int("NumberFocusPoint") || hash == to_int("DigitalTeleconverter"))
      SetUserSettingValue(&r, row->name);
    return true;
  }
  switch (hash) {
    case to_int("UserComment"): r.UserCommentStatus = KlrGetProp(m_pZSDKAPI, 0x4044, r.UserComment); break;
    case to_int("AFMode"): ReadAFModeCondition(r); break;
    case to_int("FocusArea"): ReadFocusAreaCondition(r); break;
    case to_int("FocusAreaCustom"): ReadFocusAreaCustomCondition(r, between); break;
    // The camera is asked for the shift of one white balance mode, the one now in the record. That
    // mode therefore has to be read before this key, or the shift fetched belongs to the earlier
    // mode.
    case to_int("WBTune"): {
      long red = r.WBTune.red, blue = r.WBTune.blue;
      r.WBTuneStatus = KlrGetProp(m_pZSDKAPI, 0x2305, static_cast<long>(r.base.whiteBalanceMode), &red, &blue);
      r.WBTune.red = red;
      r.WBTune.blue = blue;
      break;
    }
    // Both keys are answered by one call with two outputs, so either of them refreshes both fields
    // and the shared status.
    case to_int("CropMode"):
    case to_int("SportsFinderMode"): {
      long crop = r.CropMode, second = r.CropModeSecond;
      r.CropModeStatus = KlrGetProp(m_pZSDKAPI, 0x2268, &crop, &second);
      r.CropMode = crop;
      r.CropModeSecond = second;
      break;
    }
    case to_int("Copyright"):
      r.CopyrightStatus = KlrGetProp(m_pZSDKAPI, 0x4046, r.Copyright.first, r.Copyright.second);
      break;
    // This prefix and the next come from the same call; the number 1 or 2 selects which.
    case to_int("sRGBFilenamePrefix"):
      r.sRGBFilenamePrefixStatus = KlrGetProp(m_pZSDKAPI, 0x4048, 1L, r.sRGBFilenamePrefix);
      break;
    case to_int("AdobeRGBFilenamePrefix"):
      r.AdobeRGBFilenamePrefixStatus = KlrGetProp(m_pZSDKAPI, 0x4048, 2L, r.AdobeRGBFilenamePrefix);
      break;
    case to_int("FoldernameSuffix"): {
      long number = r.FoldernameSuffixNumber;
      r.FoldernameSuffixStatus = KlrGetProp(m_pZSDKAPI, 0x4075, 1L, r.FoldernameSuffix, &number);
      r.FoldernameSuffixNumber = number;
      break;
    }
    case to_int("CommandDialStatus"): {
      Scratch<_COMMAND_DIAL_STATUS> dial(r.CommandDialStatus);
      long* v = dial.value.value;
      r.CommandDialStatusStatus = KlrGetProp(m_pZSDKAPI, 0x216e, &v[0], &v[1], &v[2], &v[3]);
      break;
    }
    // One call returns all three categories, so any of these keys refreshes the three values and
    // their single status.
    case to_int("FunctionCategoryLock1"):
    case to_int("FunctionCategoryLock2"):
    case to_int("FunctionCategoryLock3"): {
      long c[3] = {r.FunctionCategoryLock1, r.FunctionCategoryLock2, r.FunctionCategoryLock3};
      r.FunctionCategoryLockStatus = KlrGetProp(m_pZSDKAPI, 0x4042, &c[0], &c[1], &c[2]);
      r.FunctionCategoryLock1 = c[0];
      r.FunctionCategoryLock2 = c[1];
      r.FunctionCategoryLock3 = c[2];
      break;
    }
    case to_int("Battery"): ReadBatteryCondition(r); break;
    case to_int("LensZoomPos"):
      if (IsElectricLensZoomSupport()) {
        long position = 0;
        r.LensZoomPosStatus = m_pZSDKAPI ? m_pZSDKAPI->KLR_GetLensZoomPos(&position) : camera::kNoForwarder;
        // A failed read keeps the last known position; the status alone tells that it is old.
        if (r.LensZoomPosStatus == 0) r.LensZoomPos = position;
      }
      break;
    case to_int("LensZoomPosCapability"):
      if (IsElectricLensZoomSupport()) {
        // Room beyond either size the lens record is given; the zoom flag is the number at 156.
        alignas(8) unsigned char lens[256] = {};
        r.LensZoomPosCapabilityStatus = m_pZSDKAPI
                                            ? m_pZSDKAPI->KLR_GetLensInfo(reinterpret_cast<ZSDK_LensInformation*>(lens))
                                            : camera::kNoForwarder;
        long flag;
        // Copied bytewise because 156 is not a multiple of 8, so a long of that size could not be
        // read there through a pointer.
        std::memcpy(&flag, lens + 156, sizeof flag);
        // On failure the value becomes -1, so a flag from an earlier lens is not kept.
        r.LensZoomPosCapability = r.LensZoomPosCapabilityStatus == 0 ? flag : -1;
      }
      break;
    case to_int("LensZoomSpeed"):
      if (IsElectricLensZoomSpeedSupport()) ReadConditionLong(r, hash, 0x227b);
      break;
    case to_int("FocusPos"):
      if (!IsDrisk()) ReadConditionLong(r, hash, 0x2208);
      break;
    case to_int("ThroughImageZoom"):
      if (IsLiveviewSeanlessSupport())
        ReadConditionLong(r, hash, 0x3328);
      else
        r.ThroughImageZoom = r.ThroughImageZoomStatus = -1;
      break;
    case to_int("MFAssistMode"):
      // Read only while live view is running; otherwise value and status both become -1 without a
      // call to the camera.
      if (IsLiveviewSeanlessSupport() && m_pCameraServices && m_pCameraServices->IsAppStartLiveView())
        ReadConditionLong(r, hash, 0x2262);
      else
        r.MFAssistMode = r.MFAssistModeStatus = -1;
      break;
    case to_int("DateTimeDispFormat"):
      if (IsDrisk())
        ReadConditionLong(r, hash, 0x4004);
      else
        r.DateTimeDispFormat = r.DateTimeDispFormatStatus = -1;
      break;
    case to_int("ColorMonochrome"):
      // Works as a pair with BlackImageTone below. With IsMinimumGetMonochromeTone true, colour
      // support decides which one is read, and the other gets -1. With it false, both are read
      // whatever the colour support.
      if (!(IsMinimumGetMonochromeTone() && !IsColorMonochromeSupport())) {
        long first = r.ColorMonochrome.first, second = r.ColorMonochrome.second;
        r.ColorMonochromeStatus = KlrGetProp(m_pZSDKAPI, 0x216b, &first, &second);
        r.ColorMonochrome.first = first;
        r.ColorMonochrome.second = second;
      } else {
        r.ColorMonochrome.first = r.ColorMonochrome.second = r.ColorMonochromeStatus = -1;
      }
      break;
    case to_int("BlackImageTone"):
      if (IsMinimumGetMonochromeTone() && IsColorMonochromeSupport())
        r.BlackImageTone = r.BlackImageToneStatus = -1;
      else
        ReadConditionLong(r, hash, 0x2159);
      break;
    case to_int("CropAreaFrameInfo"):
      if (IsSportsFinder()) {
        Scratch<SDK_CropAreaFrameInfo> frame(r.CropAreaFrameInfo);
        r.CropAreaFrameInfoStatus = KlrGetProp(m_pZSDKAPI, 0x2269, &frame.value);
      } else {
        // Filling with 0xFF makes signed numbers read as -1. One fill covers the frame and its
        // status, which relies on the status lying directly behind the frame in the record; a
        // field put between them would break this.
        std::memset(&r.CropAreaFrameInfo, 0xFF, sizeof r.CropAreaFrameInfo + sizeof r.CropAreaFrameInfoStatus);
      }
      break;
    case to_int("TransparentFrameInfo"):
      if (IsMaskSettingSupport()) {
        Scratch<SDK_TransparentFrameInfo> frame(r.TransparentFrameInfo);
        r.TransparentFrameInfoStatus = KlrGetProp(m_pZSDKAPI, 0x424a, &frame.value);
      } else {
        // The same fill as for CropAreaFrameInfo, with the same need for the status to follow the
        // frame directly.
        std::memset(&r.TransparentFrameInfo, 0xFF, sizeof r.TransparentFrameInfo + sizeof r.TransparentFrameInfoStatus);
      }
      break;
    case to_int("MediaStatus"): ReadMediaCondition(r, false, between); break;
    case to_int("MediaCapacity"): ReadMediaCondition(r, true, between); break;
    case to_int("FrameGuideGridInfo"): ReadFrameGuideGridCondition(r, between); break;
    case to_int("FocusLimiter"): ReadFocusLimiterCondition(r, between); break;
    // The key has no reader here and the record has not been changed.
    default: return false;
  }
  return true;
}
