// What the user had before a shooting function changed it: the drive mode with the drive modes
// offered, the shooting modes offered, and AF-C replaced by AF-S for a shot. Shooting threads write
// the lists, controllers read copies, both under m_csUserModes.
#include <memory>

#include "camera/kv_camera.h"
#include "camera/value_naming.h"

namespace {

// Means that no drive mode is saved. No row of the DriveMode table uses -1, so it cannot be
// mistaken for a real mode.
constexpr long kNoDriveMode = -1;
// In decimal 32769, the AF-S row of the FocusMode table; AF-C below is 32770.
constexpr long kFocusAFS = 0x8001;
constexpr long kFocusAFC = 0x8002;
constexpr long kFocusWriteTimeoutMs = 5000;

}  // namespace

// Saves the current drive mode and, if asked, the list of modes on offer. It is all or nothing:
// when a requested part cannot be read, the mode becomes kNoDriveMode and both lists are emptied,
// so no stale list stands beside a missing mode. Returns the read's own status, or -1 when only
// the capabilities failed.
long CKVCamera::SaveUserDriveMode(bool withCaps) {
  long mode = 0;
  const long status = CapsReadProperty("DriveMode", &mode);
  std::unique_ptr<DeviceCapInfo> caps;
  if (status == 0 && withCaps) {
    long error = 0;
    // The capability object is owned here and freed on return; the lists below are copied out of
    // it first.
    caps.reset(GetCameraCapsInfo("DriveMode", &error, 0, false));
  }
  // Taken only after the camera has answered, so the getters do not wait for the camera.
  KorvaneLRLockGuard hold(m_csUserModes);
  if (status != 0 || (withCaps && !caps)) {
    m_lUserDriveMode = kNoDriveMode;
    m_UserDriveModeCapsValue.clear();
    m_UserDriveModeCapsName.clear();
    return status != 0 ? status : -1;
  }
  m_lUserDriveMode = mode;
  // Without withCaps the lists of an earlier save stay, although the mode is new.
  if (caps) {
    m_UserDriveModeCapsValue = caps->m_vecValue;
    m_UserDriveModeCapsName = caps->m_vecValueName;
  }
  return 0;
}

void CKVCamera::GetUserDriveModeValue(long& value) { value = m_lUserDriveMode; }

// Replaces the mode alone; the saved lists do not change.
void CKVCamera::SetUserDriveMode(long value) { m_lUserDriveMode = value; }

void CKVCamera::GetUserDriveModeName(std::string& name) {
  // Read once into a local, so the test and the lookup work on the same value even if the mode
  // changes in between.
  const long mode = m_lUserDriveMode;
  name = mode == kNoDriveMode ? std::string() : value2name(CapNameValue_DriveMode, mode);
}

// Gives the caller its own copy. The names come from a separate call with its own lock, so values
// and names match by index only if no save ran between the two calls.
void CKVCamera::GetUserDriveModeCapsValue(std::vector<long>& values) {
  KorvaneLRLockGuard hold(m_csUserModes);
  values = m_UserDriveModeCapsValue;
}

void CKVCamera::GetUserDriveModeCapsNames(std::vector<std::string>& names) {
  KorvaneLRLockGuard hold(m_csUserModes);
  names = m_UserDriveModeCapsName;
}

// Saves the shooting modes on offer in the same way as SaveUserDriveMode: camera first, then the
// lock, and empty lists with -1 when the camera gives no capabilities.
long CKVCamera::SaveUserModeCaps() {
  long error = 0;
  std::unique_ptr<DeviceCapInfo> caps(GetCameraCapsInfo("Mode", &error, 0, false));
  KorvaneLRLockGuard hold(m_csUserModes);
  if (!caps) {
    m_UserModeCapsValue.clear();
    m_UserModeCapsName.clear();
    return -1;
  }
  m_UserModeCapsValue = caps->m_vecValue;
  m_UserModeCapsName = caps->m_vecValueName;
  return 0;
}

void CKVCamera::GetUserModeCapsValue(std::vector<long>& values) {
  KorvaneLRLockGuard hold(m_csUserModes);
  values = m_UserModeCapsValue;
}

void CKVCamera::GetUserModeCapsNames(std::vector<std::string>& names) {
  KorvaneLRLockGuard hold(m_csUserModes);
  names = m_UserModeCapsName;
}

// Switches AF-C to AF-S for a shot and notes that it did. A camera in another focus mode, or one
// whose mode cannot be read, is left alone and still gives 0; -1 means that the write failed.
long CKVCamera::SetFocusModeAFSByAFC() {
  long mode = 0;
  if (CapsReadProperty("FocusMode", &mode) != 0 || mode != kFocusAFC) return 0;
  // Noted before the write, so SetFocusModeAFCFromAFS will also put AF-C back after a write that
  // reported failure.
  m_lFocusModeReplaced = kFocusAFS;
  return CapsWriteProperty("FocusMode", kFocusAFS, kFocusWriteTimeoutMs) != 0 ? -1 : 0;
}

// Undoes SetFocusModeAFSByAFC, and does nothing unless that method noted a replacement. This keeps
// a camera the user had set to AF-S from being switched to AF-C.
long CKVCamera::SetFocusModeAFCFromAFS() {
  if (m_lFocusModeReplaced != kFocusAFS) return 0;
  // The write needs either a connected common camera or the function lock. Otherwise it is skipped
  // and 0 is returned.
  if (!((IsCameraConnect() && IsCommonCamera()) || IsFunctionLock())) return 0;
  return CapsWriteProperty("FocusMode", kFocusAFC, kFocusWriteTimeoutMs);
}

// Fills both lists with the four AE modes without asking the camera; whatever the caller had in
// them is dropped.
void CKVCamera::GetAllAEModeCaps(std::vector<long>& values, std::vector<std::string>& names) {
  values.clear();
  names.clear();
  // The same order as the rows of CapNameValue_AEMode: P, S, A, M. Value and name are added
  // together, so one index fits both lists.
  for (long mode : {6L, 4L, 3L, 1L}) {
    values.push_back(mode);
    names.push_back(value2name(CapNameValue_AEMode, mode));
  }
}
