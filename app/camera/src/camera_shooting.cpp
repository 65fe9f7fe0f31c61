// Shooting: the three release operations (the bundle's one-call shot, a release mode through
// AppRelease, an extended mode through AppReleaseEX) with one ownership flag, one retry rule and one
// event discipline, and their cancels.
#include "camera/camera_retry.h"
#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "port/clock.h"

namespace {

constexpr long kCameraPriority = 1;
constexpr long kComputerPriority = 2;
constexpr long kFocusModeSwitchTimeoutMs = 500;
constexpr long kImagePollMs = 5000;

constexpr long kModeFullPress = 0x104;
constexpr long kModeHalfPressBit = 0x200;
constexpr long kModeBulbStart = 0x500;
constexpr long kModeEndsExposure = 0xC;
constexpr long kModeCancel = 15;
constexpr long kExModeCancel = 16;

constexpr bool HasAll(long mode, long bits) { return (mode & bits) == bits; }
constexpr bool AwaitsImage(long mode) { return mode == 12 || mode == 0x304 || mode == 0x104; }
constexpr bool IsFullPressType(long mode) {
  return HasAll(mode, 0x9300) || HasAll(mode, 0xA000) || HasAll(mode, kModeFullPress);
}
constexpr bool ExAwaitsImage(long mode) { return mode == 3 || mode == 0x20003 || mode == 0x30003; }

unsigned Hex(long v) { return static_cast<unsigned>(v); }

// Clears the shooting ownership when the release operation ends, however it ends.
class OwnershipRelease {
 public:
  explicit OwnershipRelease(CKVCamera& camera) : camera_(camera) {}
  ~OwnershipRelease() { camera_.ReleaseShootringOwnerShip(); }
  OwnershipRelease(const OwnershipRelease&) = delete;
  OwnershipRelease& operator=(const OwnershipRelease&) = delete;

 private:
  CKVCamera& camera_;
};

}  // namespace

bool CKVCamera::GetShootringOwnerShip() {
  KorvaneLRLockGuard guard(m_csShooting);
  if (m_bShootingOwned.load(std::memory_order_relaxed)) return false;
  m_bShootingOwned.store(1, std::memory_order_relaxed);
  return true;
}

void CKVCamera::ReleaseShootringOwnerShip() {
  KorvaneLRLockGuard guard(m_csShooting);
  m_bShootingOwned.store(0, std::memory_order_relaxed);
}

void CKVCamera::PollNewImages() {
  ITetherService* service = m_pService.load();
  if (!service) return;
  const long long start = port::now_ms();
  for (;;) {
    const int saved = service->findAndProcessNewImages();
    if (saved > 0 || saved == -1 || port::now_ms() - start >= kImagePollMs) return;
    port::sleep_ms(camera::kRetryBackoffMs);
  }
}

int CKVCamera::Shoot(int* status, signed char noRetry, signed char sendEvents, long timeoutMs, bool) {
  debugmsg("CKVCamera::Shoot m_hKorvaneLR=[0x%08x]", Hex(reinterpret_cast<long>(m_hKorvaneLR)));
  if (!GetShootringOwnerShip()) {
    debugmsg("CKVCamera::Shoot GetShootringOwnerShip error");
    return -100;
  }
  OwnershipRelease ownership(*this);
  if (sendEvents) SendCallbackMessage(kEventControlsBlocked);
  int result = -1;
  FlushPendingMediaRecord();  // a property write: before the shooting lock, which comes later in the lock order
  {
    ShootingLockGuard shootingLock(*this);
    if (status) *status = 0;
    camera::RetryRule rule(camera::QuestionsOf(m_pCameraServices), timeoutMs, noRetry != 0);
    bool hidMenu = false;
    if (IsPriorityModeIntegrationSupport() && GetAppCameraPriorityMode(0, 1) == kCameraPriority) {
      HideCameraMenu();
      hidMenu = true;
    }
    const bool focusLimiter = IsFocusLimiterSupport();
    for (;;) {
      if (focusLimiter) RaiseEvent(kEventBeforeFocusLimiterRelease);
      result = m_pfnShoot ? m_pfnShoot(&m_hKorvaneLR) : -1;
      RaiseEvent(kEventReleaseReturned);
      if (focusLimiter) RaiseEvent(kEventAfterFocusLimiterRelease);
      // The bundle reports a busy camera as -100; the rule knows it by the camera's busy error.
      if (result == 0 || !rule.Again(result == camera::kBundleBusyResult ? camera::kCameraBusyError : result)) break;
    }
    if (ITetherService* service = m_pService.load()) service->releaseAnswered(result);
    if (result == 0) {
      PollNewImages();
    } else if (hidMenu) {
      SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
    }
  }
  if (sendEvents) SendCallbackMessage(kEventControlsAllowed);
  debugmsg("CKVCamera::Shoot end iRet=[0x%08x(%d)]", Hex(result), result);
  return result;
}

long CKVCamera::Shoot(long releaseMode, long* status, signed char noRetry, signed char sendEvents, long timeoutMs,
                      bool) {
  debugmsg("CKVCamera::Shoot m_hKorvaneLR=[0x%08x], lReleaseMode=[%ld]", Hex(reinterpret_cast<long>(m_hKorvaneLR)),
           releaseMode);
  if (!GetShootringOwnerShip()) {
    debugmsg("CKVCamera::Shoot GetShootringOwnerShip error");
    return -100;
  }
  OwnershipRelease ownership(*this);
  if (sendEvents) SendCallbackMessage(kEventControlsBlocked);
  IKorvaneLR* services = m_pCameraServices;
  long result = -1;
  FlushPendingMediaRecord();
  {
    ShootingLockGuard shootingLock(*this);
    camera::RetryRule rule(camera::QuestionsOf(m_pCameraServices), timeoutMs, noRetry != 0);
    const bool seamless = IsLiveviewSeanlessSupport();
    bool prepared = true;
    bool restorePriority = false;
    bool restoreAFC = false;
    auto setAFS = [&](bool forHalfPress) {
      if (WriteLongPropCommon("FocusMode", camera::kFocusAFS, kFocusModeSwitchTimeoutMs) != 0) {
        debugmsg("CKVCamera::Shoot SetFocusMode AF-S error");
        prepared = false;
        return;
      }
      debugmsg("CKVCamera::Shoot SetFocusMode AF-S");
      m_bAFSForHalfPress.store(forHalfPress ? 1 : 0, std::memory_order_relaxed);
      restoreAFC = !forHalfPress;
    };

    if (IsPriorityModeIntegrationSupport()) {
      if (GetAppCameraPriorityMode(0, 1) != kComputerPriority) {
        HideCameraMenu();
        if (!seamless) {
          if (!services || services->SetTempPCPriorityModeForShoot() != 0) {
            debugmsg("CKVCamera::Shoot SetTempPCPriorityModeForShoot error");
            prepared = false;
          } else {
            restorePriority = true;
          }
        }
      }
      long focus = 0;
      if (prepared && HasAll(releaseMode, kModeFullPress) && !seamless && ReadCachedLong("FocusMode", &focus) &&
          focus == camera::kFocusAFC) {
        setAFS(false);
      }
    }
    if (prepared && (releaseMode & kModeHalfPressBit) && !seamless) {
      long focus = 0;
      if (!ReadDirectLong("FocusMode", &focus, false)) {
        debugmsg("CKVCamera::Shoot GetFocusMode error");
        prepared = false;
      } else {
        debugmsg("CKVCamera::Shoot GetFocusMode [0x%04x]", Hex(focus));
        if (focus == camera::kFocusAFC) setAFS(true);
      }
    }

    if (prepared) {
      const bool focusLimiter = IsFocusLimiterSupport();
      const bool fullPress = IsFullPressType(releaseMode);
      const bool bulbStart = HasAll(releaseMode, kModeBulbStart);
      for (;;) {
        bool raised = false;
        if (focusLimiter && (fullPress || bulbStart)) {
          RaiseEvent(kEventBeforeFocusLimiterRelease);
          raised = fullPress;
        }
        long shotStatus = 0;
        result = services ? services->AppRelease(releaseMode, &shotStatus) : -1;
        if (status) *status = shotStatus;
        if (AwaitsImage(releaseMode)) RaiseEvent(kEventReleaseReturned);
        if (focusLimiter && (raised || HasAll(releaseMode, kModeEndsExposure) || (bulbStart && result != 0))) {
          RaiseEvent(kEventAfterFocusLimiterRelease);
        }
        if (result == 0 || !rule.Again(result)) break;
      }
    }

    const bool halfPressEnds = HasAll(releaseMode, kModeEndsExposure) || result != 0;
    if (!seamless && (restoreAFC || (m_bAFSForHalfPress.load(std::memory_order_relaxed) && halfPressEnds))) {
      m_bAFSForHalfPress.store(0, std::memory_order_relaxed);
      if (WriteLongPropCommon("FocusMode", camera::kFocusAFC, kFocusModeSwitchTimeoutMs) == 0) {
        debugmsg("CKVCamera::Shoot SetFocusMode AF-C");
      } else {
        debugmsg("CKVCamera::Shoot SetFocusMode AF-C error");
      }
    }

    if (result == 0 && services && !services->GetDummyShoot() && AwaitsImage(releaseMode)) {
      PollNewImages();  // the bundle gives the priority back once it has read the image
    } else if (restorePriority) {
      SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
    }
  }
  if (sendEvents) SendCallbackMessage(kEventControlsAllowed);
  debugmsg("CKVCamera::Shoot end iRet=[0x%08x(%d)]", Hex(result), static_cast<int>(result));
  return result;
}

long CKVCamera::ShootEx(long releaseMode, long* status, signed char noRetry, signed char sendEvents, long timeoutMs,
                        bool) {
  debugmsg("CKVCamera::ShootEx m_hKorvaneLR=[0x%08x], lReleaseMode=[%ld]", Hex(reinterpret_cast<long>(m_hKorvaneLR)),
           releaseMode);
  if (!GetShootringOwnerShip()) {
    debugmsg("CKVCamera::ShootEx GetShootringOwnerShip error");
    return -100;
  }
  OwnershipRelease ownership(*this);
  if (sendEvents) SendCallbackMessage(kEventControlsBlocked);
  FlushPendingMediaRecord();
  IKorvaneLR* services = m_pCameraServices;
  camera::RetryRule rule(camera::QuestionsOf(m_pCameraServices), timeoutMs, noRetry != 0);
  const bool focusLimiter = IsFocusLimiterSupport();
  const bool classA = (releaseMode & 0x9000000) != 0 || HasAll(releaseMode, 0x20003);
  const bool bit17 = (releaseMode & 0x20000) != 0;
  long result = -1;
  for (;;) {
    bool raisedForClassA = false;
    if (focusLimiter && (classA || bit17)) {
      RaiseEvent(kEventBeforeFocusLimiterRelease);
      raisedForClassA = classA;
    }
    long shotStatus = 0;
    result = services ? services->AppReleaseEX(releaseMode, &shotStatus) : -1;
    if (status) *status = shotStatus;
    if (releaseMode == 3 && result == 0) {
      long releaseStatus = 0;
      ReadDirectLong("ReleaseStatus", &releaseStatus, true);
    }
    if (ExAwaitsImage(releaseMode)) RaiseEvent(kEventReleaseReturned);
    if (focusLimiter && (raisedForClassA || HasAll(releaseMode, 3) || (bit17 && result != 0))) {
      RaiseEvent(kEventAfterFocusLimiterRelease);
    }
    if (result == 0 || !rule.Again(result)) break;
  }
  if (sendEvents) SendCallbackMessage(kEventControlsAllowed);
  debugmsg("CKVCamera::ShootEx end iRet=[0x%08x(%d)]", Hex(result), static_cast<int>(result));
  return result;
}

long CKVCamera::ShootCancel() {
  debugmsg("CKVCamera::ShootCancel");
  long status = 1;
  IKorvaneLR* services = m_pCameraServices;
  return services ? services->AppRelease(kModeCancel, &status) : -1;
}

long CKVCamera::ShootExCancel() {
  debugmsg("CKVCamera::ShootExCancel");
  long status = 1;
  IKorvaneLR* services = m_pCameraServices;
  return services ? services->AppReleaseEX(kExModeCancel, &status) : -1;
}
