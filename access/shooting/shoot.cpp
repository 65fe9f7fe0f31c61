// Shoot: the bundle's one-call shot. Stops the host's live view, takes computer priority, switches
// AF-C to AF-S for the release, picks the release modes the camera offers, presses half and full
// where it can, and restores AF-C. The image is collected later by image reading.
#include <cstring>
#include <string>

#include "connection/sdk_lock.h"
#include "loader/api_codes.h"
#include "loader/error_pair.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"
#include "platform/debuglog.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "port/export.h"
#include "session/bundle_result.h"
#include "session/bundle_state.h"
#include "session/camera_entries.h"
#include "session/export_guard.h"
#include "session/session_record.h"
#include "shooting/mf_assist.h"
#include "shooting/release_modes.h"

namespace {

constexpr long kFocusSingle = 0x8001;
constexpr long kFocusContinuous = 0x8002;
constexpr long kFocusRetryMs = 500;
constexpr long kClosingRelease = 4;

struct ShotContext {
  const ZSDKTable& api;
  ZSDK_CameraHandle h;

  long ErrorNumber() const { return ReadErrorPair(api, h).error; }
  // Logs the front's error pair with the line's text; the result it stands for.
  int Failed(const char* line, long* errorOut = nullptr) const {
    // The pair is read once, so the logged codes and the returned result come from the same
    // failure.
    const ErrorPair pair = ReadErrorPair(api, h);
    debugmsg("  %s error lAPICode=[0x%08x] lErrCode=[0x%08x]", line, static_cast<unsigned>(pair.apiCode),
             static_cast<unsigned>(pair.error));
    if (errorOut) *errorOut = pair.error;
    return FailedCallResult(pair.error);
  }
  long Release(long mode, long* shotOpt) const {
    long af = 0;
    *shotOpt = 0;
    // A missing entry point gives -1 like a failed call, so callers need one test. shotOpt is
    // zeroed beforehand and never carries a count over from the previous release.
    return api.ZSDK_Release ? api.ZSDK_Release(h, mode, shotOpt, &af) : -1;
  }
};

void StopHostLiveView(_KORVANELR_INFO* s, const ShotContext& c) {
  if (!s->appLiveView.load()) return;
  zsdk::SetProp(c.api, c.h, kApiStopLiveView, 0);
  // Set only when live view was running here, since the early return above leaves the flag alone.
  s->restartLiveView = true;
  std::string product;
  {
    // The lock covers just the copy of the name, and strnlen bounds it at 256 bytes should the
    // field have no terminator.
    SectionLock g(cs_cameraDeviceInfo);
    product.assign(s->deviceInfo.strProductName, strnlen(s->deviceInfo.strProductName, 256));
  }
  const bool keepsZoom = product == DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE) || s->commonModel.load();
  if (!keepsZoom && s->throughImageZoom.load() != 1) zsdk::SetProp(c.api, c.h, kApiSetThroughImageZoom, 1, 1L);
}

// Full press of a timed release with no shot to wait for gives -5.
bool NoShot(long mode, long shotOpt) { return (mode & ~0x200L) == 0x104 && shotOpt == 0; }

int Release(const ShotContext& c, const ReleaseModes& modes) {
  long shotOpt = 0;
  // Two-step shooting needs both modes. The single mode is nonzero here, because the caller
  // releases only after the sorting succeeded.
  if (!modes.halfPress || !modes.fullPress) {
    if (c.Release(modes.single, &shotOpt) == -1) return c.Failed("duzShoot:m_pfnRelease");
    return NoShot(modes.single, shotOpt) ? kKLRSdkFailed : kKLRSuccess;
  }
  if (c.Release(modes.halfPress, &shotOpt) == -1) return c.Failed("duzShoot:m_pfnRelease with S1ON");
  if (c.Release(modes.fullPress, &shotOpt) == -1) {
    // The full press error is saved before the closing release, whose own call could replace it in
    // the front. The saved error is returned unless the closing release fails too.
    long kept = 0;
    c.Failed("duzShoot:m_pfnRelease with S2", &kept);
    if (c.Release(kClosingRelease, &shotOpt) == -1) return c.Failed("duzShoot:m_pfnRelease with S2");
    return FailedCallResult(kept);
  }
  // Tested before the closing release, which would reset shotOpt to 0.
  if (NoShot(modes.fullPress, shotOpt)) return kKLRSdkFailed;
  if (modes.suppressesClosing) return kKLRSuccess;
  if (c.Release(kClosingRelease, &shotOpt) == -1) return c.Failed("duzShoot:m_pfnRelease with S2");
  return kKLRSuccess;
}

int ShootLocked(_KORVANELR_INFO* s) {
  const ShotContext c{s->loader->m_api, s->cameraHandle.load()};
  StopHostLiveView(s, c);
  long priority = 0;
  if (!c.api.ZSDK_GetPriorityMode || c.api.ZSDK_GetPriorityMode(c.h, &priority) == -1)
    return c.Failed("m_pfnGetPriorityMode");
  // Priority is written only when it reads 1; any other value goes on unchanged.
  if (priority == 1 && (!c.api.ZSDK_SetPriorityMode || c.api.ZSDK_SetPriorityMode(c.h, 2) == -1))
    return c.Failed("duzShoot:m_pfnSetPriorityMode");
  long focus = 0;
  if (!GetFocusMode(s, &focus)) return c.Failed("duzShoot:m_pfnGetProp");
  // Only AF-C is switched and later restored; other focus modes are left as they are.
  const bool continuous = focus == kFocusContinuous;
  long error = 0;
  if (continuous) {
    // Nothing has been pressed yet, so a failed switch can end the shot here without a closing
    // release.
    if (RetrySetFocusMode(s, kFocusSingle, kFocusRetryMs, &error) != 0)
      return FailedCallResult(error);
    debugmsg("  duzShoot:m_pfnSetProp SetFocusMode AF-S");
  }
  ReleaseModes modes;
  // The result is held rather than returned, so AF-C is put back after a failed release or an
  // unusable mode list as well. A failed restore does not change it.
  const int result = ReadReleaseModes(c.api, c.h, &modes) ? Release(c, modes) : kKLRSdkFailed;
  if (continuous && RetrySetFocusMode(s, kFocusContinuous, kFocusRetryMs, &error) == 0)
    debugmsg("  duzShoot:m_pfnSetProp SetFocusMode AF-C");
  return result;
}

}  // namespace

CAPDECK_EXPORT int Shoot(_KORVANELR_INFO** handle) {
  if (!handle || !*handle) return kKLRNoSession;
  _KORVANELR_INFO* s = *handle;
  return Guarded("Shoot", int{kKLRSdkFailed}, [&] {
    HostCall call(s->hostCalls);
    if (!call || !s->loader) return int{kKLRNoSession};
    // Held for the whole shot. The connection is tested after this lock is taken, so a disconnect
    // during the wait is noticed, and cs_boOpen is let go before the shot starts.
    SdkLock lock(s->loader);
    {
      SectionLock g(cs_boOpen);
      if (!s->connected.load()) return int{kKLRNoSession};
    }
    return ShootLocked(s);
  });
}
