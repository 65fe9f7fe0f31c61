// The test shot that records nothing on the card, the temporary drive mode for shots the computer
// cannot take in the camera's drive mode, and the queries shooting depends on.
#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "port/clock.h"

namespace {

constexpr long kMediaRecordNothing = 4;
constexpr long kWriteTimeoutMs = 5000;
constexpr long kErrorAnalysisSettleMs = 1500;
constexpr long kTestShotMode = 0x104;

}  // namespace

int CKVCamera::DummyShoot(int* status, long timeoutMs) {
  if (status) *status = 0;
  // A value an earlier test shot could not write back is the camera's real one: keep that.
  long original = 0;
  if (const auto pending = m_PendingMediaRecord.Take()) {
    original = *pending;
  } else if (!ReadFreshLong("MediaRecord", &original)) {
    return -1;
  }
  if (WriteLongProp("MediaRecord", kMediaRecordNothing, kWriteTimeoutMs) != 0) {
    if (original != kMediaRecordNothing) m_PendingMediaRecord.Remember(original);
    return -1;
  }
  IKorvaneLR* services = m_pCameraServices;
  if (services) services->SetDummyShoot(true);
  int shotStatus = 0;
  int result;
  if (IsDrisk()) {
    result = Shoot(&shotStatus, 0, 0, timeoutMs);
  } else {
    result = static_cast<int>(Shoot(kTestShotMode, nullptr, 0, 0, timeoutMs));
  }
  if (status) *status = shotStatus;
  // On success the bundle ends dummy-shoot mode when the image arrives.
  if ((result != 0 || shotStatus != 0) && services) services->SetDummyShoot(false);
  if (IsErrorAnalyseAddictionSupport()) port::sleep_ms(kErrorAnalysisSettleMs);
  if (WriteLongProp("MediaRecord", original, kWriteTimeoutMs) != 0) {
    // Left at "record nothing" the camera would keep real shots off its card: try again later.
    m_PendingMediaRecord.Remember(original);
    return -1;
  }
  return result;
}

void CKVCamera::FlushPendingMediaRecord() {
  m_PendingMediaRecord.Flush([this](long value) { return WriteLongProp("MediaRecord", value, kWriteTimeoutMs); });
}

long CKVCamera::SetTempDriveModeForShoot(bool& changed, long& previousDriveMode, bool readFresh) {
  changed = false;
  long mode = 0;
  if (!(readFresh ? ReadFreshLong("DriveMode", &mode) : ReadDirectLong("DriveMode", &mode, false))) return -1;
  previousDriveMode = mode;
  const auto temporary = camera::TemporaryDriveModeFor(mode);
  if (!temporary) return 0;
  const long written = WriteLongProp("DriveMode", *temporary, kWriteTimeoutMs);
  changed = written == 0;
  return written;
}

long CKVCamera::ResetTempDriveModeForShoot(long driveMode) {
  const long written = WriteLongProp("DriveMode", driveMode, kWriteTimeoutMs);
  if (written != 0) debugmsg("CKVCamera::ResetTempDriveModeForShoot Error");
  return written;
}

bool CKVCamera::UpdateCacheForShoot() {
  long value = 0;
  if (!ReadDirectLong("BulbShoot", &value, true)) return false;
  if (IsReleaseSeamlessSupport()) return ReadDirectLong("DriveMode", &value, true);
  return true;
}

bool CKVCamera::IsBulbSupport() {
  long bulb = 0;
  return ReadCachedLong("BulbShoot", &bulb) && bulb == 1;
}

bool CKVCamera::IsBurstShootMode(bool readFresh) {
  if (!IsReleaseSeamlessSupport()) return false;
  long mode = 0;
  if (!(readFresh ? ReadFreshLong("DriveMode", &mode) : ReadDirectLong("DriveMode", &mode, false))) return false;
  return mode == 2 || mode == 3;
}

bool CKVCamera::IsAFAELock(bool afLockOnly) {
  // Fresh from the camera, one key: the capability rebuild asks this inside a condition pass, where
  // a whole pass of its own would start the rebuild again.
  long status = 0;
  if (!ReadDirectLong("ReleaseStatus", &status, true)) return false;
  return camera::HasAFAELock(status, afLockOnly, afLockOnly && IsMovableFocusAELSupport());
}

void CKVCamera::UpdateCameraShootStatus(long releaseStatus) {
  IKorvaneLR* services = m_pCameraServices;
  if (!services) return;
  const long current = services->GetShootMode();
  bool bulb = false, burst = false;
  if ((releaseStatus & camera::kReleaseInProgress) && current != kShootSequential) {
    bulb = IsBulbSupport();
    burst = !bulb && IsBurstShootMode(true);
  }
  const bool startedByCamera = m_bCameraStartingShoot.load(std::memory_order_relaxed) != 0;
  const auto change = camera::ShootModeForReleaseStatus(releaseStatus, current, startedByCamera, bulb, burst);
  if (!change) return;
  services->SetShootMode(static_cast<ShootMode>(change->mode), true);
  m_bCameraStartingShoot.store(change->startedByCamera ? 1 : 0, std::memory_order_relaxed);
}

bool CKVCamera::GetCameraStartingShoot() { return m_bCameraStartingShoot.load(std::memory_order_relaxed) != 0; }

void CKVCamera::SetCameraStartingShoot(bool on) { m_bCameraStartingShoot.store(on ? 1 : 0, std::memory_order_relaxed); }
