// The release entries of the loader's table. A busy camera is retried for about half a second, a
// camera that refuses until force mode is set gets force mode and one more try; the releases that
// end an exposure wait until the image has been taken (the buffer capacity changed), and the
// extended half/full-press sequences poll the release status. Every wait is bounded.
#include "loader/release_wrappers.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "loader/error_pair.h"
#include "loader/korvane_sdk.h"
#include "loader/release_mode_list.h"
#include "loader/retry_rule.h"
#include "platform/debuglog.h"
#include "platform/shutter_speed.h"
#include "port/clock.h"
#include "session/bundle_state.h"

namespace {

constexpr long kErrorBusy = 0x1006;
constexpr long kErrorNeedsForceMode = 0x1016;
constexpr long kImageNotTaken = 0x2002;
// Compared with >, so busy retries end once 500,000 microseconds have passed.
constexpr std::int64_t kReleaseBudgetUs = 499999;
constexpr std::int64_t kExposureMarginUs = 30000000;
constexpr long kRetryPauseMs = 100;
constexpr long kPollPauseMs = 78;
constexpr long kStatusHalfPressHeld = 0x200;
constexpr long kStatusShooting = 0x100;
// A camera reporting more modes than this is treated as if its list could not be read.
constexpr long kMaxReleaseModes = 512;
constexpr long kReleaseCancel = 15;

std::int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(port::clock().now().time_since_epoch()).count();
}

// The retry rule around one call f with the loader's force-mode flag; budgetUsed(elapsed
// microseconds) says when busy retries end.
template <class Call, class BudgetUsed>
long WithRetry(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, Call f, BudgetUsed budgetUsed) {
  // The first test decides whether an error deserves another attempt, the second sets force mode
  // where the error asks for it, and the last turns elapsed clock time into microseconds for the
  // caller's budget.
  return RetryByErrorRule(
      sdk->m_api, handle, kRetryPauseMs, f, [&](long error, bool forced) { return sdk->IsRetryWithErrorCode(error, forced); },
      [&](long error) { return sdk->IsRetryBySetForceModeShoot(handle, error); },
      [&](port::Clock::duration elapsed) {
        return budgetUsed(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
      },
      IgnoreErrors);
}

// Callers must pass the front's own entry here. The table's ZSDK_Release and ZSDK_ReleaseEx slots
// hold the wrappers below, and calling those would recurse.
long RetryRelease(CKorvaneSDK* sdk, zsdk::Release front, bool logMode, ZSDK_CameraHandle handle, long mode,
                  long* shotOpt, long* status) {
  if (!front) return -1;
  return WithRetry(
      sdk, handle,
      [&] {
        if (logMode) debugmsg("ZSDK_ReleaseEx [0x%08x]", static_cast<unsigned>(mode));
        return front(handle, mode, shotOpt, status);
      },
      [](std::int64_t elapsedUs) { return elapsedUs > kReleaseBudgetUs; });
}

long retry_ZSDK_Release(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, long mode, long* shotOpt, long* afStatus) {
  return RetryRelease(sdk, sdk->m_api.ZSDK_Release_Front, false, handle, mode, shotOpt, afStatus);
}

long retry_ZSDK_ReleaseEx(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, long mode, long* shotOpt, long* status) {
  return RetryRelease(sdk, sdk->m_api.ZSDK_ReleaseEx_Front, true, handle, mode, shotOpt, status);
}

// Applies the same retry rule to a read, with the budget in whole milliseconds: a limit of 500
// ends busy retries at 500,000 microseconds.
long retry_GetShutterSpeed(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, long* speed, long* extensionBit,
                           long limitMs) {
  if (!sdk->m_api.ZSDK_GetShutterSpeed) return -1;
  return WithRetry(
      sdk, handle, [&] { return sdk->m_api.ZSDK_GetShutterSpeed(handle, speed, extensionBit); },
      [limitMs](std::int64_t elapsedUs) { return elapsedUs / 1000 >= limitMs; });
}

// The limit has its own lock because a cancel (mode 15) on one thread can replace it while
// ReleaseAndWaitForImage polls on another.
void SetExposureLimit(CKorvaneSDK* sdk, std::int64_t limitUs) {
  SectionLock g(sdk->m_csExposureTime);
  sdk->m_exposureTimeLimit = limitUs;
}

std::int64_t ExposureLimit(CKorvaneSDK* sdk) {
  SectionLock g(sdk->m_csExposureTime);
  return sdk->m_exposureTimeLimit;
}

// Twice the time since the recorded exposure start plus the margin; only the margin when no start
// was recorded (a bulb stop without its start).
std::int64_t LimitSinceExposureStart(CKorvaneSDK* sdk, std::int64_t now) {
  const std::int64_t start = sdk->m_exposureStart.load();
  // Also keeps the subtraction below in range: kNoExposureStart is INT64_MIN, and subtracting it
  // from a positive time would overflow.
  if (start == CKorvaneSDK::kNoExposureStart || start > now) return kExposureMarginUs;
  // An exposure that began 10 s ago gives 10 * 2 + 30 = 50 s.
  return (now - start) * 2 + kExposureMarginUs;
}

void Notify(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, long event) {
  if (sdk->m_callback) sdk->m_callback(handle, event, sdk->m_user);
}

// Release modes 12, 0x104, 0x304: release, then wait for the image.
long ReleaseAndWaitForImage(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, long mode, long* shotOpt, long* afStatus) {
  long before = 0, total = 0, speed = 0, extensionBit = 0;
  // The capacity before the release is the baseline for the polling below. Read after the release,
  // it could already include the new image, and the wait would run to its limit.
  long r = sdk->m_api.ZSDK_GetBufferCapacity ? sdk->m_api.ZSDK_GetBufferCapacity(handle, &before, &total) : -1;
  if (r == 0) r = retry_GetShutterSpeed(sdk, handle, &speed, &extensionBit, 500);
  if (r != 0) {
    // Mode 12 is sent even when the readings failed, with local variables in place of null result
    // addresses. The caller still gets the reading's error, and there is no wait for an image.
    if (mode == 12) {
      long opt = 0, af = 0;
      retry_ZSDK_Release(sdk, handle, 12, shotOpt ? shotOpt : &opt, afStatus ? afStatus : &af);
    }
    return r;
  }
  // A speed our table does not know still gets the margin: without it the first poll would
  // report a shot that is still on its way as not taken.
  const std::int64_t limit = CKorvaneSDK::GetMaxExposureTime(speed);
  SetExposureLimit(sdk, limit < kExposureMarginUs ? kExposureMarginUs : limit);
  r = retry_ZSDK_Release(sdk, handle, mode, shotOpt, afStatus);
  if (r != 0) return r;
  if (IsShootCancelSupport(handle)) Notify(sdk, handle, kEventCancellableReleaseBegun);
  const std::int64_t waitStart = NowUs();
  // In bulb the exposure began with an earlier release, so the limit is worked out from that
  // recorded start. Otherwise the exposure starts with this release, and its time is recorded for
  // a later cancel.
  if (extensionBit == 1) {
    SetExposureLimit(sdk, LimitSinceExposureStart(sdk, waitStart));
  } else {
    sdk->m_exposureStart = waitStart;
  }
  // Without a shot count, or with a count of 0, there is no image to wait for.
  if (!shotOpt || *shotOpt == 0) return 0;
  // Polls at least once and reads the limit anew on every pass, so a limit changed by a cancel
  // takes effect during the wait.
  do {
    long count = 0;
    r = sdk->m_api.ZSDK_GetBufferCapacity(handle, &count, &total);
    if (r != 0) return r;
    // Any change counts, up or down; only an unchanged capacity keeps the loop going.
    if (count != before) return 0;
    port::sleep_ms(kPollPauseMs);
  } while (NowUs() - waitStart < ExposureLimit(sdk));
  return kImageNotTaken;
}

// Polls the release status until shooting has ended; -1 when the bundle shuts down or the
// exposure's bound passes, a failed read's result when the status cannot be read.
long WaitWhileShooting(CKorvaneSDK* sdk, ZSDK_CameraHandle handle) {
  // The speed is read once, without retries. If that fails, or the code is unknown, the wait is
  // bounded by the 30 s margin alone.
  long speed = 0, extensionBit = 0;
  std::int64_t limit = 0;
  if (sdk->m_api.ZSDK_GetShutterSpeed && sdk->m_api.ZSDK_GetShutterSpeed(handle, &speed, &extensionBit) == 0)
    limit = CKorvaneSDK::GetMaxExposureTime(speed);
  if (limit < kExposureMarginUs) limit = kExposureMarginUs;
  const std::int64_t start = NowUs();
  for (;;) {
    long status = 0;
    const long r = sdk->m_api.ZSDK_GetReleaseStatus ? sdk->m_api.ZSDK_GetReleaseStatus(handle, &status) : -1;
    if (r != 0) return r;
    if ((status & kStatusShooting) == 0) return 0;
    port::sleep_ms(kPollPauseMs);
    // Tested after the pause, so a shutdown is noticed up to about 78 ms late, plus the time of
    // the status call.
    if (sdk->m_shutdown.load()) return -1;
    if (NowUs() - start >= limit) return -1;
  }
}

long ReadReleaseStatus(CKorvaneSDK* sdk, ZSDK_CameraHandle handle, long* status) {
  *status = 0;
  return sdk->m_api.ZSDK_GetReleaseStatus ? sdk->m_api.ZSDK_GetReleaseStatus(handle, status) : -1;
}

}  // namespace

bool CKorvaneSDK::IsRetryWithErrorCode(long error, bool forced) const {
  // Once a forced attempt has been made, 0x1016 no longer asks for a retry, which keeps a camera
  // that goes on refusing from looping. A busy error does not depend on forced.
  if (error == kErrorNeedsForceMode && m_forceModeRetry.load() && !forced) return true;
  return error == kErrorBusy;
}

bool CKorvaneSDK::IsRetryBySetForceModeShoot(ZSDK_CameraHandle handle, long error) {
  if (!m_forceModeRetry.load() || error != kErrorNeedsForceMode) return false;
  // A front without this entry is handled like a failed call: the error pair is logged and the
  // release is still tried again.
  if (!m_api.ZSDK_SetForceMode || m_api.ZSDK_SetForceMode(handle, 1) != 0) {
    const ErrorPair pair = ReadErrorPair(m_api, handle);
    debugmsg("  CKorvaneSDK::IsRetryBySetForceModeShoot error lAPICode=[0x%08x] lErrCode=[0x%08x]",
             static_cast<unsigned>(pair.apiCode), static_cast<unsigned>(pair.error));
  }
  return true;
}

std::int64_t CKorvaneSDK::GetMaxExposureTime(long speedCode) {
  const CCapsShutterSpeed table;
  const CapInfo* row = table[speedCode];
  // A row with a time of 1 s gives 2 + 30 = 32 s. The 0 for an unknown code is no usable limit, so
  // both waiting functions raise it to the margin.
  return row ? row->time * 2 + kExposureMarginUs : 0;
}

// Asks the camera for its mode list on each call and looks for mode 15. Without a loader or a
// readable list the answer is false, and the caller then sends no cancellable-release event.
bool IsShootCancelSupport(ZSDK_CameraHandle handle) {
  CKorvaneSDK* sdk = g_pKorvaneSDK.load();
  std::vector<long> modes;
  if (!sdk || !ReadReleaseModeList(sdk->m_api, handle, kMaxReleaseModes, &modes)) return false;
  return std::find(modes.begin(), modes.end(), kReleaseCancel) != modes.end();
}

long replace_ZSDK_Release(ZSDK_CameraHandle handle, long mode, long* shotOpt, long* afStatus) {
  CKorvaneSDK* sdk = g_pKorvaneSDK.load();
  if (!sdk || !sdk->m_api.ZSDK_Release_Front) return -1;
  if (mode == 12 || mode == 0x104 || mode == 0x304) return ReleaseAndWaitForImage(sdk, handle, mode, shotOpt, afStatus);
  const long r = retry_ZSDK_Release(sdk, handle, mode, shotOpt, afStatus);
  if (mode == 0x500) {
    // Taken after the call returns, so time spent retrying a busy camera is not counted as
    // exposure.
    sdk->m_exposureStart = NowUs();
  } else if (mode == 15 && r == 0) {
    // Resets the limit for a thread still waiting for the image: a cancel 5 s after the start
    // gives 5 * 2 + 30 = 40 s, measured from when that wait began.
    SetExposureLimit(sdk, LimitSinceExposureStart(sdk, NowUs()));
  }
  return r;
}

long replace_ZSDK_ReleaseEx(ZSDK_CameraHandle handle, long mode, long* shotOpt, long* status) {
  CKorvaneSDK* sdk = g_pKorvaneSDK.load();
  if (!sdk || !sdk->m_api.ZSDK_ReleaseEx_Front) return -1;
  long r = 0, rs = 0;
  // The mask ignores bit 0x10000, so 0x20003 and 0x30003 both take this path.
  if ((mode & ~0x10000L) == 0x20003) {
    Notify(sdk, handle, kEventCancellableReleaseBegun);
    if ((r = retry_ZSDK_ReleaseEx(sdk, handle, 0x10000, shotOpt, status)) != 0) return r;
    if ((r = ReadReleaseStatus(sdk, handle, &rs)) != 0) return r;
    // If the half press is not held after the first step, the sequence ends with 0 and no full
    // press is sent.
    if ((rs & kStatusHalfPressHeld) == 0) return 0;
    if ((r = retry_ZSDK_ReleaseEx(sdk, handle, 0x20000, shotOpt, status)) != 0) return r;
    // The last step writes its shot count here, so the caller's shotOpt keeps what the 0x20000
    // step left in it.
    long local = 0;
    if ((r = retry_ZSDK_ReleaseEx(sdk, handle, 1, &local, status)) != 0) return r;
    Notify(sdk, handle, kEventFullPressSent);
    return WaitWhileShooting(sdk, handle);
  }
  // Sends mode 2, then mode 1, and waits for shooting to end. A failed step returns its error and
  // skips the rest.
  if (mode == 3) {
    Notify(sdk, handle, kEventCancellableReleaseBegun);
    if ((r = retry_ZSDK_ReleaseEx(sdk, handle, 2, shotOpt, status)) != 0) return r;
    if ((r = retry_ZSDK_ReleaseEx(sdk, handle, 1, shotOpt, status)) != 0) return r;
    return WaitWhileShooting(sdk, handle);
  }
  if (mode == 0x20000) {
    if ((r = retry_ZSDK_ReleaseEx(sdk, handle, 0x20000, shotOpt, status)) != 0) return r;
    if ((r = ReadReleaseStatus(sdk, handle, &rs)) != 0) return r;
    // An accepted call is not enough: the status must show shooting, or the caller gets -1 and the
    // host no event.
    if ((rs & kStatusShooting) == 0) return -1;
    Notify(sdk, handle, kEventFullPressSent);
    return 0;
  }
  // Other modes get only the retry rule, with no events and no waiting for the exposure.
  return retry_ZSDK_ReleaseEx(sdk, handle, mode, shotOpt, status);
}
