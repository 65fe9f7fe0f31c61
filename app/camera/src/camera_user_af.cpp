// The photographer's own AF settings, kept apart from the live-view AF configuration of cameras with
// seamless live view: filled from the condition, written before a shot or AF action and put back
// afterwards.
#include <cstring>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"

namespace {

// Used where the method has no timeout parameter; SetAFUserMode and SetAFLiveViewMode pass on the
// caller's timeout instead.
constexpr long kWriteTimeoutMs = 5000;

// Compares the raw bytes, so two areas count as equal only if the whole struct matches.
// SetAFUserMode and SetUserFocusArea use it to avoid sending an area the camera already has.
bool SameArea(const SDK_FocusArea& a, const SDK_FocusArea& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Hands out a copy made under m_csUserAF, so a caller never sees an area that
// SetUserFocusAreaValue has half replaced. SetAFUserMode calls this while holding m_csAFSettings,
// which fixes the order of the two locks: m_csAFSettings first, m_csUserAF second.
SDK_FocusArea CKVCamera::GetUserFocusArea() {
  KorvaneLRLockGuard guard(m_csUserAF);
  return m_UserFocusArea;
}

void CKVCamera::SetUserFocusAreaValue(const SDK_FocusArea& area) {
  KorvaneLRLockGuard guard(m_csUserAF);
  m_UserFocusArea = area;
}

// Copies one setting, chosen by property name, from the condition into the user's values. A
// nonzero status, a missing support flag or an unknown name leaves the stored value as it was, so
// the last good value survives a failed read.
void CKVCamera::SetUserSettingValue(KVCAMERA_CONDITION* condition, const char* name) {
  if (!condition || !name) return;
  const std::string key(name);
  if (key == "AFMode") {
    // The AF mode and the focus area are taken over only when the camera supports both the current
    // angle and seamless live view; the focus-point count below needs only the second.
    if (IsCurrentAngleSupport() && IsLiveviewSeanlessSupport() && condition->AFModeStatus[0] == 0)
      m_lUserAFMode.store(condition->AFMode[0], std::memory_order_relaxed);
  } else if (key == "FocusArea") {
    // No lock is held here because SetUserFocusAreaValue takes m_csUserAF itself.
    if (IsCurrentAngleSupport() && IsLiveviewSeanlessSupport() && condition->FocusAreaStatus[0] == 0)
      SetUserFocusAreaValue(condition->FocusArea[0]);
  } else if (key == "NumberFocusPoint") {
    if (IsLiveviewSeanlessSupport() && condition->NumberFocusPointStatus == 0)
      m_lUserNumberFocusPoint.store(condition->NumberFocusPoint, std::memory_order_relaxed);
  } else if (key == "DigitalTeleconverter") {
    if (IsDigitalTeleconverterSupport() && condition->DigitalTeleconverterStatus == 0)
      m_lUserDigitalTeleconverter.store(condition->DigitalTeleconverter, std::memory_order_relaxed);
  } else if (key == "FocusAreaCustom") {
    if (!IsGetAFZoneCustomSizeSupport()) return;
    // Held over the whole loop, so the three zones change together for anyone else who takes this
    // lock.
    KorvaneLRLockGuard guard(m_csUserAF);
    for (int zone = 0; zone < 3; ++zone) {
      // Each zone has its own status; a bad one keeps its old pair while the others are still
      // updated.
      if (condition->FocusAreaCustomStatus[zone] != 0) continue;
      // The six values are stored as one pair per zone: zone 0 uses 0 and 1, zone 1 uses 2 and 3,
      // zone 2 uses 4 and 5.
      m_UserFocusAreaCustom.value[2 * zone] = condition->FocusAreaCustom.value[2 * zone];
      m_UserFocusAreaCustom.value[2 * zone + 1] = condition->FocusAreaCustom.value[2 * zone + 1];
    }
  }
}

// Puts the user's AF settings on the camera in place of the live-view ones and remembers which
// were sent, so that SetAFLiveViewMode can undo them. Only settings that differ from the live-view
// configuration go into the map. The return value is 0 on every path, so it does not tell the
// caller whether anything was written.
long CKVCamera::SetAFUserMode(long timeoutMs) {
  long focusMode = 0;
  // Both reads come before any member is touched: if one fails, the area and map of the previous
  // call stay as they were.
  if (!ReadDirectLong("FocusMode", &focusMode, false)) return 0;
  SDK_FocusArea area{};
  if (!ReadDirectFocusArea(&area)) return 0;
  // The write lock is taken before m_csAFSettings, as in SetAFLiveViewMode. Taking them in the
  // opposite order in one of the two could deadlock.
  BackupLock writeLock(*this, kBackupCsWrite);
  KorvaneLRLockGuard afLock(m_csAFSettings);
  // The area now on the camera is the live-view one; SetAFLiveViewMode writes it back from here.
  m_LiveViewFocusArea = area;
  // Entries of an earlier call must go, or the way back would also reset settings this call did
  // not send.
  m_AFSettingsMap.clear();
  const long userPoints = m_lUserNumberFocusPoint.load(std::memory_order_relaxed);
  const long userMode = m_lUserAFMode.load(std::memory_order_relaxed);
  SDK_FocusArea userArea = GetUserFocusArea();
  // The count is sent only if the user's differs from the 25X value, which is the one live view
  // uses. It is left out on the Drisk model and while IsAFAELock(false) reports a lock.
  if (!IsDrisk() && !IsAFAELock(false) && userPoints != GetFocusPoint25X())
    m_AFSettingsMap[DevicePropMap::MakeSeqKeyName(0, "NumberFocusPoint")] = userPoints;
  // Live view runs in single point, so a user mode of single point needs no write. In manual focus
  // the AF mode is not sent at all.
  if (focusMode != camera::kFocusManual && userMode != camera::kAFModeSinglePoint)
    m_AFSettingsMap[DevicePropMap::MakeSeqKeyName(1, "AFMode")] = userMode;
  // The sequence numbers are fixed at 0 for the count, 1 for the mode and 2 for the area. A
  // setting that is left out leaves a gap, so the relative order stays the same.
  if (!SameArea(area, userArea)) m_AFSettingsMap[DevicePropMap::MakeSeqKeyName(2, "FocusArea")] = userArea;
  if (!m_AFSettingsMap.empty()) WritePropMap(&m_AFSettingsMap, 0, timeoutMs);
  return 0;
}

// Goes back to the live-view configuration after SetAFUserMode. m_AFSettingsMap serves only as a
// record of what was changed: the values written are single point, the 25X count and the saved
// live-view area. Returns 0 when there is nothing to do and -1 when an entry of the write reports
// a bad status.
long CKVCamera::SetAFLiveViewMode(long timeoutMs) {
  // Checked before the locks are taken, since it asks the camera. With the AF lock on, nothing is
  // sent.
  if (IsAFAELock(true)) return 0;
  BackupLock writeLock(*this, kBackupCsWrite);
  KorvaneLRLockGuard afLock(m_csAFSettings);
  // An empty map means there is no user setting to undo.
  if (m_AFSettingsMap.empty()) return 0;
  DevicePropMap map;
  // Numbers only the entries really added, so they run without gaps: mode and count get 0 and 1,
  // while a count alone gets 0.
  int n = 0;
  if (m_AFSettingsMap.find("AFMode") != m_AFSettingsMap.end())
    map[DevicePropMap::MakeSeqKeyName(n++, "AFMode")] = camera::kAFModeSinglePoint;
  // Asked again without the AF-only restriction: a lock reported now holds back the count and the
  // area, but the AF mode added above is still sent.
  if (!IsAFAELock(false)) {
    if (m_AFSettingsMap.find("NumberFocusPoint") != m_AFSettingsMap.end())
      map[DevicePropMap::MakeSeqKeyName(n++, "NumberFocusPoint")] = static_cast<long>(GetFocusPoint25X());
    // Last entry, so n need not advance; a further setting added after it would need n++ here.
    if (m_AFSettingsMap.find("FocusArea") != m_AFSettingsMap.end())
      map[DevicePropMap::MakeSeqKeyName(n, "FocusArea")] = m_LiveViewFocusArea;
  }
  // Can be empty although m_AFSettingsMap was not, for instance when just the area was recorded
  // and the lock check above held it back.
  if (map.empty()) return 0;
  WritePropMap(&map, 0, timeoutMs);
  return map.CheckAllStatusOK() ? 0 : -1;
}

// Puts the camera into single point with the 25X focus-point count, writing only what differs from
// the user's values. True means the mode is in place or a lock made the change unnecessary; false
// means a write failed.
bool CKVCamera::SetLiveViewMode() {
  if (!IsDrisk()) {
    long status = 0;
    // Uses the cached status, unlike IsAFAELock, which reads from the camera. With either lock bit
    // set the method reports success without writing; if the cache has no value it goes on to the
    // writes.
    if (ReadCachedLong("ReleaseStatus", &status) && (status & (camera::kReleaseAELock | camera::kReleaseAFLock)))
      return true;
  }
  const long userMode = m_lUserAFMode.load(std::memory_order_relaxed);
  // The write is reached only when the user's mode is not single point already; otherwise the test
  // ends at its first half and counts as success.
  if (userMode != camera::kAFModeSinglePoint && WriteLongProp("AFMode", camera::kAFModeSinglePoint, kWriteTimeoutMs) != 0)
    return false;
  const long fine = GetFocusPoint25X();
  // The Drisk model gets no count from this method, so for it the AF mode is the whole job.
  if (IsDrisk() || m_lUserNumberFocusPoint.load(std::memory_order_relaxed) == fine) return true;
  if (WriteLongProp("NumberFocusPoint", fine, kWriteTimeoutMs) == 0) return true;
  // The count was refused, so the AF mode changed above is put back, but only if it was changed.
  // The result is false whether or not this write succeeds.
  if (userMode != camera::kAFModeSinglePoint) WriteLongProp("AFMode", userMode, kWriteTimeoutMs);
  return false;
}

// Writes the user's focus area for a shot and hands back in area what the camera had, which the
// caller can restore with SetFocusAreaToCamera. The return value says whether the camera is ready;
// written says whether the area was really sent. Both matter, because true with written false
// occurs when the areas already match and in wide mode.
bool CKVCamera::SetUserFocusArea(SDK_FocusArea& area, bool& written) {
  written = false;
  DevicePropMap read;
  // Naming a key creates its entry, which is how the map asks ReadPropMap for these four
  // properties.
  read["FocusArea"];
  read["FocusMode"];
  read["AFMode"];
  read["NumberFocusPoint"];
  ReadPropMap(&read, true);
  // The type is checked before FocusAreaValue is dereferenced below. On this exit area keeps
  // whatever the caller passed in.
  if (!read.CheckAllStatusOK() || read["FocusArea"].m_nType != kPropFocusArea) return false;
  area = *read["FocusArea"].FocusAreaValue();
  const long focusMode = read["FocusMode"].LongValue();
  const long readAFMode = read["AFMode"].LongValue();
  const long readPoints = read["NumberFocusPoint"].LongValue();
  SDK_FocusArea userArea = GetUserFocusArea();
  // Nothing is sent at all in this case, not even the count or the AF mode.
  if (SameArea(area, userArea)) return true;

  const long fine = GetFocusPoint25X();
  const long userPoints = m_lUserNumberFocusPoint.load(std::memory_order_relaxed);
  const long userMode = m_lUserAFMode.load(std::memory_order_relaxed);
  // The focus-point count and AF mode of the user, or (restoring) those the camera had.
  auto writeGridAndMode = [&](long points, long mode) {
    DevicePropMap map;
    // The tests look at the user's count and the focus mode, not at the arguments, so the
    // restoring call sends the same entries as the first one. With a user count equal to the fine
    // grid, neither call touches the count.
    if (userPoints != fine) map[DevicePropMap::MakeSeqKeyName(0, "NumberFocusPoint")] = points;
    if (focusMode != camera::kFocusManual) map[DevicePropMap::MakeSeqKeyName(1, "AFMode")] = mode;
    if (!map.empty()) WritePropMap(&map, 0, kWriteTimeoutMs);
    return map.CheckAllStatusOK();
  };
  // Count and mode go in a write of their own, and the area follows only once both were accepted.
  if (writeGridAndMode(userPoints, userMode)) {
    // In wide mode the area is not sent; the count and mode just written stay, and written remains
    // false.
    if (userMode == camera::kAFModeWide) return true;
    DevicePropMap map;
    map["FocusArea"] = userArea;
    WritePropMap(&map, 0, kWriteTimeoutMs);
    if (map.CheckAllStatusOK()) {
      // Set only after the camera accepted the area, so a caller relying on it restores just what
      // was changed.
      written = true;
      return true;
    }
  }
  // The restore sends only the count and the AF mode: the user's area did not go in.
  writeGridAndMode(readPoints, readAFMode);
  // Reached when either write failed. The outcome of the restore is not reported, and area still
  // holds what was read from the camera.
  return false;
}

// The way back for an area that SetUserFocusArea replaced. It touches neither the count nor the AF
// mode, and gives the caller no result.
void CKVCamera::SetFocusAreaToCamera(SDK_FocusArea area) {
  DevicePropMap map;
  map["FocusArea"] = area;
  WritePropMap(&map, 0, kWriteTimeoutMs);
}

// The flag is atomic but relaxed: it tells whether AF settings are being processed and gives no
// ordering for other data written by the thread that set it.
bool CKVCamera::IsAFSettingProcessing() { return m_bAFSettingProcessing.load(std::memory_order_relaxed) != 0; }

void CKVCamera::SetAFSettingStatus(bool on) { m_bAFSettingProcessing.store(on ? 1 : 0, std::memory_order_relaxed); }

// Keeps the user's AF mode and the AF mode angles as the previous ones. The mode is copied
// atomically before the lock, the angles under m_csUserAF, so the two are not replaced as one
// unit.
void CKVCamera::SavePrevAFMode() {
  m_lPrevAFMode.store(m_lUserAFMode.load(std::memory_order_relaxed), std::memory_order_relaxed);
  KorvaneLRLockGuard guard(m_csUserAF);
  // The size comes from the destination, so both arrays must keep the same size.
  std::memcpy(m_PrevAFModeAngle, m_AFModeAngle, sizeof m_PrevAFModeAngle);
}
