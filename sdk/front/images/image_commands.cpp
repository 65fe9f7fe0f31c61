#include "images/image_commands.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "images/deletion_wait.h"
#include "images/image_kind.h"
#include "port/clock.h"

namespace {

constexpr uint16_t kReleaseCompleteEvent = 0xC006;
constexpr NsSDK::SDKErr kBusy = 59;
constexpr NsSDK::SDKErr kInvalidObjectHandle = 43;

NsSDK::SDKErr AccessDeniedAsRefusal(NsSDK::SDKErr e) { return e == sdkerr::kPtpGeneralError ? sdkerr::kBadState : e; }

// Holds the image-queue lock for a scope (an image command works on the head under it).
class QueueLock {
 public:
  explicit QueueLock(CCameraHandleData& data) : m_data(data), m_held(data.ImageObjEnterCriticalSection() == 0) {}
  ~QueueLock() {
    if (m_held) m_data.ImageObjLeaveCriticalSection();
  }
  QueueLock(const QueueLock&) = delete;
  QueueLock& operator=(const QueueLock&) = delete;

 private:
  CCameraHandleData& m_data;
  bool m_held;
};

}  // namespace

namespace front::images {

NsSDK::SDKErr RefreshImageQueue(ZSDK_CameraHandle handle) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) return sdkerr::kNoHandle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk) return sdkerr::kInternal;
  if (!sdk->GetPlatformDependent()) return sdkerr::kBadState;
  // The changes stay in the store (the module expanding resets), so ZSDK_GetChangedProperty still
  // reports them: the list was taken from the camera and is not sent again.
  bool newObject = false;
  bool changed = false;
  if (NsSDK::SDKErr e = data->m_PropList.GetPropList(handle, newObject, changed)) return e;
  if (!newObject) return sdkerr::kOk;
  data->m_bMirrorUpShooting = false;
  int added = 0;
  std::vector<int> kinds;
  const NsSDK::SDKErr result = CCameraHandleData::AddImageObj(handle, &added, kinds);
  CCommandShoot::DeliverToWait(&CHandleData::m_pWaitReleaseEvent, *data, kReleaseCompleteEvent);
  return result;
}

}  // namespace front::images

// Shooting buffer.

NsSDK::SDKErr CCameraCommandGetBufferCapacity::CheckParameter() {
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  if (!m_plShootFrameNum || !m_plTotalFrameNum) return sdkerr::kNullArgument;
  return CheckCameraHandle();
}

NsSDK::SDKErr CCameraCommandGetBufferCapacity::GetObjectHandles(CPTPCommand&) {
  return front::images::RefreshImageQueue(GetCameraHandle());
}

NsSDK::SDKErr CCameraCommandGetBufferCapacity::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  if (NsSDK::SDKErr e = GetObjectHandles(ptp)) return e;
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return sdkerr::kNoHandle;
  long still = 0;
  {
    QueueLock lock(*data);
    still = std::count_if(data->m_ImageObjQue.begin(), data->m_ImageObjQue.end(),
                          [](uint32_t h) { return (h & 0x80000000u) == 0; });
  }
  *m_plShootFrameNum = still;
  long frames = 0;
  GetDevicePropInt(0xD20E, QLN_PTP_DATA_TYPE_UINT16, &frames);
  *m_plTotalFrameNum = frames + still;
  return sdkerr::kOk;
}

// Image reading.

NsSDK::SDKErr CCameraCommandReadImage::CheckParameter() {
  switch (GetApiNumber()) {
    case 0x1201:
      if (!m_pImageInfo) return sdkerr::kNullArgument;
      break;
    case 0x1202:
    case 0x1203:
      if (!m_pData) return sdkerr::kNullArgument;
      if (m_lDataSize <= 0) return sdkerr::kOutOfRange;
      break;
    default:
      break;
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandReadImage::GetObjectHandles(CPTPCommand&) {
  return front::images::RefreshImageQueue(GetCameraHandle());
}

NsSDK::SDKErr CCameraCommandReadImage::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  if (!data) return sdkerr::kNoHandle;
  if (GetApiNumber() == 0x1201 && data->m_ImageObjQue.empty()) {
    if (NsSDK::SDKErr e = GetObjectHandles(ptp)) return e;
  }
  QueueLock lock(*data);
  switch (GetApiNumber()) {
    case 0x1201: return ExecReadImageInfo(ptp, *data);
    case 0x1202:
    case 0x1203: return ExecReadImage(ptp, *data);
    case 0x1204: return ExecDeleteImage(ptp, *data);
    case 0x1506: return ExecClearObject(ptp, *data);
    default: return sdkerr::kInvalidOperation;
  }
}

NsSDK::SDKErr CCameraCommandReadImage::ExecReadImageInfo(CPTPCommand& ptp, CCameraHandleData& data) {
  ZSDK_ImageInformation& record = *m_pImageInfo;
  std::memset(&record, 0, sizeof record);
  record.format = front::images::kKindNone;
  NsSDK::SDKErr last = 0;
  int busy = 0;
  for (;;) {
    const uint32_t head = data.GetTopImageObj();
    if (head == 0) return last;
    _QLN_PTP_OBJECT_INFO info{};
    const NsSDK::SDKErr e = ptp.GetObjectInfo(GetSessionHandle(), head, &info, GetCmdTimeout());
    if (e == kBusy) {
      // A head the camera keeps busy is not dropped: it stays queued for the next call.
      if (++busy > BUSY_RETRIES) return kBusy;
      port::sleep_ms(BUSY_PAUSE_MS);
      continue;
    }
    busy = 0;
    if (e != 0) {
      last = e;
      data.ImageObjPopFront();
      continue;
    }
    CToolString* strings = GetPlatformDependent() ? GetPlatformDependent()->GetToolString() : nullptr;
    info.Filename[sizeof info.Filename - 1] = '\0';
    if (strings) strings->StrCopy(record.fileName, sizeof record.fileName, info.Filename);
    else std::memcpy(record.fileName, info.Filename, strnlen(info.Filename, sizeof record.fileName - 1));
    const long kind = front::images::KindOf(head, info.Filename, sizeof info.Filename);
    record.format = kind | (static_cast<long>((info.AssociationType >> 8) & 0xFF) << 8);
    record.dataSize = static_cast<long>(info.ObjectCompressedSize);
    record.imageHeight = static_cast<long>(info.ImagePixHeight);
    record.imageWidth = static_cast<long>(info.ImagePixWidth);
    record.bitDepth = static_cast<long>(info.ImageBitDepth);
    record.thumbnailSize = static_cast<long>(info.ThumbCompressedSize);
    record.objectHandle = static_cast<long>(head);
    return sdkerr::kOk;
  }
}

NsSDK::SDKErr CCameraCommandReadImage::ExecReadImage(CPTPCommand& ptp, CCameraHandleData& data) {
  const uint32_t head = data.GetTopImageObj();
  if (data.m_ImageObjQue.empty()) return sdkerr::kInvalidOperation;
  const uint32_t capacity = static_cast<uint32_t>(std::min<long>(m_lDataSize, 0xFFFFFFFFL));
  uint32_t size = capacity;
  NsSDK::SDKErr e = 0;
  if (GetApiNumber() == 0x1202) {
    // A preview that does not fit is refused before anything is written: no cut thumbnail.
    _QLN_PTP_OBJECT_INFO info{};
    e = ptp.GetObjectInfo(GetSessionHandle(), head, &info, GetCmdTimeout());
    if (e == 0 && info.ThumbCompressedSize > capacity) return sdkerr::kOutOfRange;
    if (e == 0) e = ptp.GetThumb(GetSessionHandle(), head, &size, m_pData, GET_OBJECT_TIMEOUT);
  } else {
    // The picture leaves the camera only when all of it fits the caller's buffer and arrived.
    _QLN_PTP_OBJECT_INFO info{};
    e = ptp.GetObjectInfo(GetSessionHandle(), head, &info, GetCmdTimeout());
    if (e == 0 && info.ObjectCompressedSize > capacity) return sdkerr::kOutOfRange;
    if (e == 0) e = ptp.GetObject(GetSessionHandle(), head, &size, m_pData, nullptr, GET_OBJECT_TIMEOUT);
    if (e == 0 && size != info.ObjectCompressedSize) return sdkerr::kInvalidOperation;
    if (e == 0) return AccessDeniedAsRefusal(DeleteObject(ptp, data, head));
  }
  if (e == kInvalidObjectHandle) data.ImageObjPopFront();
  return AccessDeniedAsRefusal(e);
}

NsSDK::SDKErr CCameraCommandReadImage::ExecDeleteImage(CPTPCommand& ptp, CCameraHandleData& data) {
  if (data.m_ImageObjQue.empty()) return sdkerr::kBadState;
  return AccessDeniedAsRefusal(DeleteObject(ptp, data, data.GetTopImageObj()));
}

NsSDK::SDKErr CCameraCommandReadImage::ExecClearObject(CPTPCommand& ptp, CCameraHandleData& data) {
  const NsSDK::SDKErr e = ptp.DeleteObject(GetSessionHandle(), 0xFFFFFFFFu, GetCmdTimeout());
  if (e) return AccessDeniedAsRefusal(e);
  data.ClearImageObj();
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandReadImage::DeleteObject(CPTPCommand& ptp, CCameraHandleData& data, uint32_t object) {
  using front::images::DeletionWait;
  std::atomic<uint32_t>& interval = data.m_PropList.m_uPollInterval;
  const uint32_t noted = interval.load();
  if (noted == DeletionWait::LIVE_VIEW_POLL_INTERVAL_MS) {
    const NsSDK::SDKErr e = ptp.DeleteObject(GetSessionHandle(), object, GetCmdTimeout());
    if (e) return AccessDeniedAsRefusal(e);
    data.ImageObjPopFront();
    return sdkerr::kOk;
  }
  interval.store(DeletionWait::POLL_INTERVAL_MS);
  DeletionWait wait(data, GetPlatformDependent());
  // Without a waiter the deletion still runs; it is only not confirmed.
  wait.PrepareWaitPTPEvent(kReleaseCompleteEvent);
  const NsSDK::SDKErr e = ptp.DeleteObject(GetSessionHandle(), object, GetCmdTimeout());
  if (e) {
    interval.store(noted);
    wait.CancelWaitPTPEvent();
    return AccessDeniedAsRefusal(e);
  }
  data.ImageObjPopFront();
  // A deletion the camera does not confirm in time still succeeded.
  wait.WaitPTPEvent(DeletionWait::CONFIRM_TIMEOUT_MS);
  interval.store(noted);
  return sdkerr::kOk;
}
