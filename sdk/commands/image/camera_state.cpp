#include "image/camera_state.h"

#include "core/platform_tools.h"
#include "core/property_access.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"

namespace commands {

CCameraHandleData* HandleDataOf(ZSDK_CameraHandle handle) {
  return handle ? CCameraHandleData::GetCameraHandleData(handle) : nullptr;
}

CCameraHandleData* HandleDataOf(CCommonAPI& request) { return HandleDataOf(request.GetCameraHandle()); }

CCameraHandleData& RequireHandleData(CCommonAPI& request) {
  CCameraHandleData* hd = HandleDataOf(request);
  if (!hd) NsSDK::Raise(sdkerr::kNoHandle);
  return *hd;
}

uint32_t PollInterval(CCameraHandleData& hd) { return hd.m_PropList.m_uPollInterval; }

void SetPollInterval(CCameraHandleData& hd, uint32_t ms) { hd.m_PropList.m_uPollInterval = ms; }

bool PollingRunning(CCameraHandleData& hd) {
  return hd.m_PropList.m_pToolThread != nullptr && !hd.m_PropList.IsStopRequested();
}

// The polling delivers to the slot under the property list's lock, so it is changed under it too.
void PublishObjectAddedWait(CCameraHandleData& hd, CToolWaitPTPEvent* wait) {
  const bool locked = hd.m_PropList.EnterCriticalSection() == 0;
  hd.m_pWaitObjectAddedEvent = wait;
  if (locked) hd.m_PropList.LeaveCriticalSection();
}

void ClearObjectAddedWait(CCameraHandleData& hd) { PublishObjectAddedWait(hd, nullptr); }

long QueuedImageCount(CCameraHandleData& hd) {
  ImageObjectLock lock(hd);
  return hd.GetImageObjQueSize();
}

NsSDK::SDKErr WithChangeList(CCameraHandleData& hd, const std::function<NsSDK::SDKErr(params::PendingChanges&)>& f) {
  const NsSDK::SDKErr entered = hd.m_PropList.EnterCriticalSection();
  if (entered != 0) return entered;
  NsSDK::SDKErr e = 0;
  try {
    e = f(hd.m_PropList.m_PropDataList);
  } catch (const NsSDK::SDKErrException& ex) {
    e = ex.err;
  } catch (...) {
    e = 22;
  }
  hd.m_PropList.LeaveCriticalSection();
  return e;
}

NsSDK::SDKErr ReadPropertyInt(int /*api*/, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long& out) {
  return PropertyAccess::GetInt(handle, code, type, &out, CCommonAPI::DEFAULT_COMMAND_TIMEOUT);
}

ImageObjectLock::ImageObjectLock(CCameraHandleData& hd) : hd_(hd) { NsSDK::RaiseIf(hd_.ImageObjEnterCriticalSection()); }

ImageObjectLock::~ImageObjectLock() { hd_.ImageObjLeaveCriticalSection(); }

}  // namespace commands
