// GetLiveviewData: one live-view frame from the camera into the session's buffers, then event 3.
#include "connection/sdk_lock.h"
#include "liveview/liveview_buffers.h"
#include "loader/api_codes.h"
#include "loader/error_pair.h"
#include "loader/optional_entries.h"
#include "platform/debuglog.h"
#include "port/export.h"
#include "session/bundle_state.h"
#include "session/camera_entries.h"
#include "session/export_guard.h"
#include "session/session_record.h"

namespace {


int GetLiveviewDataGuarded(_KORVANELR_INFO** handle) {
  if (!handle || !*handle) return kKLRNoSession;
  _KORVANELR_INFO* s = *handle;
  HostCall call(s->hostCalls);
  if (!call) return kKLRNotLoaded;
  // Taken before the target is chosen and held until return, so a reader cannot flip the index
  // between the choice and the store. The host callback runs under it too and must not wait for a
  // thread that needs this lock.
  SdkLock lock(s->loader);
  {
    // Checked only after the SDK lock is held, because the camera may have closed while this call
    // waited for it.
    SectionLock g(cs_boOpen);
    if (!s->connected.load() || !s->loader) return kKLRNotLoaded;
  }
  // With nobody to notify, no frame is fetched and the call still succeeds.
  if (!s->callback) return kKLRSuccess;
  const ZSDK_CameraHandle h = s->cameraHandle.load();
  const int target = LiveViewTarget(s);
  // Goes in as the buffer's capacity and is then stored as the frame's length.
  long size = static_cast<long>(kLiveViewBufferBytes);
  if (zsdk::GetProp(s->loader->m_api, h, kApiGetLiveViewData, 2, &size, s->liveViewBuffers[target]) != 0) {
    const ErrorPair pair = ReadErrorPair(s->loader->m_api, h);
    debugmsg("GetLiveviewData Failed. lAPICode=[0x%04x] ErrorCode=[0x%04x]", static_cast<unsigned>(pair.apiCode),
             static_cast<unsigned>(pair.error));
    return kKLRUnreadable;
  }
  StoreLiveViewFrame(s, target, size);
  s->callback(h, kEventLiveViewFrameStored, s->user);
  return kKLRSuccess;
}

}  // namespace

CAPDECK_EXPORT int GetLiveviewData(_KORVANELR_INFO** handle) {
  return Guarded("GetLiveviewData", int{kKLRUnreadable}, [&] { return GetLiveviewDataGuarded(handle); });
}
