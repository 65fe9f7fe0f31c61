// AF settings per camera orientation: backed up before live-view zooming and focus-area work, made
// equal to the current orientation's (uniform AF) so turning the camera changes nothing, and
// restored afterwards.
#include <cstring>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "platform/debuglog.h"

namespace {

constexpr long kSdkGetFocusPoints = 0x2258;
constexpr long kSdkGetAFMode = 0x2204;
constexpr long kSdkSetAFMode = 0x2203;
constexpr long kSdkGetFocusArea = 0x2206;
constexpr long kSdkSetFocusArea = 0x2205;
constexpr long kSdkGetFocusMode = 0x2202;
constexpr long kWriteTimeoutMs = 5000;

// The three stored orientations; the current one (0) is never backed up.
constexpr long kStoredAngles[] = {c_lParamAngle[1], c_lParamAngle[2], c_lParamAngle[3]};

}  // namespace

// Angle 0 stands for the current orientation; cameras that cannot address it use the fixed angle
// of their profile.
long CKVCamera::GetDefaultAngle() { return IsCurrentAngleSupport() ? 0 : ProfileAFAngle(); }

// Angles index five-entry tables, so anything outside 0 to 4 gives 0 instead of reading past them.
long CKVCamera::GetAFModeAngle(long angle) {
  if (angle < 0 || angle > 4) return 0;
  KorvaneLRLockGuard guard(m_csUserAF);
  return m_AFModeAngle[angle];
}

SDK_FocusArea CKVCamera::GetFocusAreaAngle(long angle) {
  if (angle < 0 || angle > 4) return {};
  KorvaneLRLockGuard guard(m_csUserAF);
  return m_FocusAreaAngle[angle];
}

// Asks the camera directly, and a failed read counts as not locked. BackupAFSettingsAll uses the
// answer to avoid changing the AF mode during a lock, RestoreAFSettingsAll to leave the modes out.
bool CKVCamera::IsAFLockedForBackup() {
  if (IsDrisk()) return false;
  long status = 0;
  return ReadDirectLong("ReleaseStatus", &status, true) && (status & camera::kReleaseAFLock);
}

// Reads the grid first, then mode and focus area for each stored orientation, then the pair for
// the default angle. Values that cannot be read keep their earlier backup. The bool has no effect,
// and m_csUserAF is held only around the tables, not during camera calls.
long CKVCamera::BackupAFSettingsAll(bool) {
  BackupLock writeLock(*this, kBackupCsWrite);
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  const bool afLocked = IsAFLockedForBackup();
  long points = 0;
  long result = camera::KlrGetProp(api, kSdkGetFocusPoints, &points);
  if (result == 0) {
    m_lUserNumberFocusPoint.store(points, std::memory_order_relaxed);
  } else {
    // A failed read may leave anything here, and the scale test below compares it with the fine
    // grid.
    points = 0;
  }
  const bool angles = IsCurrentAngleSupport();
  if (angles) {
    const long fine = GetFocusPoint25X();
    for (long a : kStoredAngles) {
      long mode = 0;
      if (camera::KlrGetProp(api, kSdkGetAFMode, a, &mode) == 0) {
        {
          KorvaneLRLockGuard guard(m_csUserAF);
          m_AFModeAngle[a] = mode;
        }
        // Wide/tracking keeps no focus area of its own: read the one single point has.
        if (mode == camera::kAFModeWide && !afLocked) {
          // Only for the duration of the area read; the end of the loop body sets wide again, even
          // when that read fails.
          result = camera::KlrSetProp(api, kSdkSetAFMode, a, camera::kAFModeSinglePoint);
          if (result == -1) debugmsg("BackupAFSettingsAll Error.");
        }
      }
      if (mode == camera::kAFModeWide && afLocked) {
        // Under AF lock the switch to single point is not made, so the area is not read and the
        // one backed up earlier stays.
        result = camera::KlrSetProp(api, kSdkSetAFMode, a, camera::kAFModeWide);
        continue;
      }
      SDK_FocusArea area{};
      result = camera::KlrGetProp(api, kSdkGetFocusArea, a, &area);
      if (result == 0) {
        // Zone AF on the fine grid reports positions at twice the scale it is written back at.
        if (mode == camera::kAFModeZone && points == fine) {
          // A reported 12 is kept as 6, ready to be written back by RestoreAFSettingsAll.
          area.value[0] /= 2;
          area.value[1] /= 2;
        }
        KorvaneLRLockGuard guard(m_csUserAF);
        m_FocusAreaAngle[a] = area;
      }
      if (mode == camera::kAFModeWide) result = camera::KlrSetProp(api, kSdkSetAFMode, a, camera::kAFModeWide);
    }
  }

  const long defaultAngle = GetDefaultAngle();
  long mode = 0;
  // The two forms differ in the argument count passed on, 2 with the angle and 1 without, so the
  // camera's form has to be chosen here.
  const bool angleForm = angles || AFModeCallTakesAngle(AFModeCall::kReadWithoutAngleSupport);
  const bool modeRead = (angleForm ? camera::KlrGetProp(api, kSdkGetAFMode, defaultAngle, &mode)
                                   : camera::KlrGetProp(api, kSdkGetAFMode, &mode)) == 0;
  if (modeRead) m_lUserAFMode.store(mode, std::memory_order_relaxed);

  const long areaAngle = (!angles && (IsPelun() || IsVorel())) ? 1 : defaultAngle;
  SDK_FocusArea area{};
  const bool areaRead = camera::KlrGetProp(api, kSdkGetFocusArea, areaAngle, &area) == 0;
  if (areaRead) SetUserFocusAreaValue(area);
  // A failed read of the default mode or area gives -1 whatever the loop ended with.
  return (modeRead && areaRead) ? result : -1;
}

// Copies the current orientation's mode and area to every angle in c_lParamAngle. It writes to the
// camera only and leaves the backup tables alone, so RestoreAFSettingsAll can still bring back the
// user's values. Cameras without current-angle support have nothing to make equal and give 0.
long CKVCamera::UniformAFSettings() {
  if (!IsCurrentAngleSupport()) return 0;
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  IKorvaneLR* services = m_pCameraServices;
  const bool wasRunning = services && services->IsAppStartLiveView();
  // Live view is stopped for the reads and writes and started again at the end, so a return added
  // in between would leave it off.
  if (wasRunning) StopLiveView(0, kRunningNone);
  long mode = camera::kAFModeSinglePoint;
  SDK_FocusArea area{};
  long focusMode = 0;
  const bool modeRead = camera::KlrGetProp(api, kSdkGetAFMode, 0L, &mode) == 0;
  const bool areaRead = camera::KlrGetProp(api, kSdkGetFocusArea, 0L, &area) == 0;
  const bool focusRead = camera::KlrGetProp(api, kSdkGetFocusMode, &focusMode) == 0;
  long result = (modeRead && areaRead) ? 0 : -1;
  // What could not be read is written nowhere: a default would overwrite the user's settings.
  if (modeRead && !(focusRead && focusMode == camera::kFocusManual)) {
    for (long a : c_lParamAngle)
      if (camera::KlrSetProp(api, kSdkSetAFMode, a, mode) != 0) result = -1;
  }
  // The area is skipped under a lock, and a failed write does not stop the other angles; it only
  // turns the result into -1.
  if (areaRead && !IsAFAELock(true)) {
    for (long a : c_lParamAngle)
      if (camera::KlrSetProp(api, kSdkSetFocusArea, a, &area) != 0) result = -1;
  }
  if (wasRunning) StartLiveView(0, 0, kRunningNone);
  return result;
}

// Works in two passes because wide/tracking has no focus area of its own. The first writes single
// point wherever the backup says wide, along with the areas; the second sets wide again, and only
// after the first succeeded completely.
long CKVCamera::RestoreAFSettingsAll(bool notify) {
  const bool afLocked = IsAFLockedForBackup();
  long focusMode = 0;
  const bool manual = ReadCachedLong("FocusMode", &focusMode) && focusMode == camera::kFocusManual;
  const bool angles = IsCurrentAngleSupport();
  long modes[5];
  SDK_FocusArea areas[5];
  {
    // Local copies let the lock go before the slow writes. Both arrays must have the size of the
    // members, as the byte count comes from them.
    KorvaneLRLockGuard guard(m_csUserAF);
    std::memcpy(modes, m_AFModeAngle, sizeof modes);
    std::memcpy(areas, m_FocusAreaAngle, sizeof areas);
  }
  const long userMode = m_lUserAFMode.load(std::memory_order_relaxed);
  SDK_FocusArea userArea = GetUserFocusArea();

  DevicePropMap first;
  int n = 0;
  if (!IsDrisk() && !IsAFAELock(false)) {
    first[DevicePropMap::MakeSeqKeyName(0, "NumberFocusPoint")] = m_lUserNumberFocusPoint.load(std::memory_order_relaxed);
    n = 1;
  }
  // The running number keeps entries of one property apart. With the grid at 0, modes take 1 to 3
  // and areas 4 to 6; if the second mode is skipped, 2 stays unused and the areas still start at
  // 4.
  auto addWithAngle = [&](DevicePropMap& map, const char* name, long angle) -> DevicePropValue& {
    DevicePropValue& v = map[DevicePropMap::MakeSeqKeyName(n++, name)];
    v.m_vecParam.push_back(angle);
    return v;
  };
  if (angles) {
    if (!afLocked && !manual) {
      for (long a : kStoredAngles) {
        const long m = modes[a];
        // Other stored values, such as 0 from an orientation never read, are not sent to the
        // camera.
        if (m == camera::kAFModeSinglePoint || m == camera::kAFModeZone || m == camera::kAFModeWide) {
          addWithAngle(first, "AFMode", a) = m == camera::kAFModeWide ? camera::kAFModeSinglePoint : m;
        } else {
          ++n;  // no entry for this orientation, the sequence still moves on
        }
      }
    }
    if (!IsAFAELock(true)) {
      for (long a : kStoredAngles) addWithAngle(first, "FocusArea", a) = areas[a];
    }
  } else {
    if (!afLocked && !manual) {
      first[DevicePropMap::MakeSeqKeyName(n++, "AFMode")] =
          userMode == camera::kAFModeWide ? camera::kAFModeSinglePoint : userMode;
    }
    if (!IsAFAELock(true)) first[DevicePropMap::MakeSeqKeyName(n++, "FocusArea")] = userArea;
  }
  if (!first.empty()) WritePropMap(&first, notify ? 1 : 0, kWriteTimeoutMs);
  const bool firstOk = first.CheckAllStatusOK();

  bool secondOk = true;
  if (firstOk && !afLocked && !manual) {
    DevicePropMap second;
    if (angles) {
      for (long a : kStoredAngles)
        if (modes[a] == camera::kAFModeWide) addWithAngle(second, "AFMode", a) = camera::kAFModeWide;
    } else if (userMode == camera::kAFModeWide) {
      second["AFMode"] = camera::kAFModeWide;
    }
    if (!second.empty()) WritePropMap(&second, notify ? 1 : 0, kWriteTimeoutMs);
    secondOk = second.CheckAllStatusOK();
  }

  RefreshCachedCondition();
  // Reads everything back, so the backup matches what the camera holds after the writes; this
  // result does not affect the one returned.
  BackupAFSettingsAll(false);
  return (firstOk && secondOk) ? 0 : -1;
}

// Sets one mode for the three stored orientations. The angle serves as sequence number too, which
// keeps the three keys distinct.
void CKVCamera::SetUniformedAFMode(long mode) {
  DevicePropMap map;
  for (long a : kStoredAngles) {
    DevicePropValue& v = map[DevicePropMap::MakeSeqKeyName(static_cast<int>(a), "AFMode")];
    v = mode;
    v.m_vecParam.push_back(a);
  }
  WritePropMap(&map, 1, kWriteTimeoutMs);
}

// The result comes from the status each entry carries after the write, for both write paths; one
// failed orientation is enough for -1.
long CKVCamera::SetUniformedFocusArea(SDK_FocusArea& area, bool full) {
  DevicePropMap map;
  for (long a : kStoredAngles) {
    DevicePropValue& v = map[DevicePropMap::MakeSeqKeyName(static_cast<int>(a), "FocusArea")];
    v = area;
    v.m_vecParam.push_back(a);
  }
  if (full) {
    WritePropMap(&map, 1, kWriteTimeoutMs);
  } else {
    WritePropMapCommon(&map, 1, 0);
  }
  return map.CheckAllStatusOK() ? 0 : -1;
}

// Refreshes only the backed-up modes, without switching any mode or reading areas as the full
// backup does. An orientation that cannot be read keeps its earlier mode.
void CKVCamera::CheckLiveviewAFSettings() {
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  for (long a : kStoredAngles) {
    long mode = 0;
    if (camera::KlrGetProp(api, kSdkGetAFMode, a, &mode) != 0) continue;
    KorvaneLRLockGuard guard(m_csUserAF);
    m_AFModeAngle[a] = mode;
  }
}
