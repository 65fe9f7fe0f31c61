// Registering the image objects found on the camera.
#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/common_api.h"
#include "core/property_access.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

namespace {
constexpr uint16_t PTP_FORMAT_ASSOCIATION = 0x3001;

bool Contains(const std::vector<uint32_t>& queue, uint32_t object) {
  return std::find(queue.begin(), queue.end(), object) != queue.end();
}

bool WasThereAtOpen(const CCameraHandleData& data, uint32_t object) {
  return std::binary_search(data.m_ObjectsAtOpen.begin(), data.m_ObjectsAtOpen.end(), object);
}

// Leaves the image-object lock on every way out.
class ImageObjLockScope {
 public:
  explicit ImageObjLockScope(CCameraHandleData& data) : m_data(data) {}
  ~ImageObjLockScope() { m_data.ImageObjLeaveCriticalSection(); }
  ImageObjLockScope(const ImageObjLockScope&) = delete;
  ImageObjLockScope& operator=(const ImageObjLockScope&) = delete;

 private:
  CCameraHandleData& m_data;
};

// Queues the camera's objects not queued yet; takeLock false when the caller holds the image-object lock.
NsSDK::SDKErr AddNewImageObjects(ZSDK_CameraHandle handle, int* added, std::vector<int>& kinds, bool takeLock) {
  if (!added || !handle) return sdkerr::kNoHandle;
  *added = 0;
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) return sdkerr::kNoHandle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk) return sdkerr::kInternal;
  std::optional<ImageObjLockScope> lock;
  if (takeLock) {
    if (NsSDK::SDKErr e = data->ImageObjEnterCriticalSection()) return e;
    lock.emplace(*data);
  }
  try {
    CPTPCommand& ptp = sdk->GetPTPCommand();
    std::vector<uint32_t> handles(CCameraHandleData::OBJECT_HANDLES_MAX, 0);
    uint32_t count = CCameraHandleData::OBJECT_HANDLES_MAX;
    if (NsSDK::SDKErr e = ptp.GetObjectHandles(data->m_hSession, 0xFFFFFFFFu, 0, handles.data(), &count,
                                               CCommonAPI::DEFAULT_COMMAND_TIMEOUT))
      return e;
    count = std::min(count, CCameraHandleData::OBJECT_HANDLES_MAX);  // never read past what the array holds
    int n = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t object = handles[i];
      if (WasThereAtOpen(*data, object) || Contains(data->m_ThumbnailObjQue, object) ||
          Contains(data->m_ImageObjQue, object))
        continue;
      _QLN_PTP_OBJECT_INFO info{};
      if (CCameraHandleData::CheckImageObj(ptp, data, object, kinds, info) && !kinds.empty()) {
        data->ImageObjPushBack(object, kinds.back());
        ++n;
      }
    }
    *added = n;
    return sdkerr::kOk;
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  } catch (const std::exception&) {
    return sdkerr::kInternal;
  }
}

}  // namespace

// What a camera holds when it is opened was not taken in this connection: a card's earlier pictures
// would otherwise be downloaded (and, read or not wanted, deleted off the card) at every connection.
NsSDK::SDKErr CCameraHandleData::GetObjectHandles(CPTPCommand& /*ptp*/, ZSDK_CameraHandle handle) {
  CCameraHandleData* data = GetCameraHandleData(handle);
  if (!data) return sdkerr::kNoHandle;
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk) return sdkerr::kInternal;
  if (NsSDK::SDKErr e = data->ImageObjEnterCriticalSection()) return e;
  ImageObjLockScope lock(*data);
  std::vector<uint32_t> handles(OBJECT_HANDLES_MAX, 0);
  uint32_t count = OBJECT_HANDLES_MAX;
  if (NsSDK::SDKErr e = sdk->GetPTPCommand().GetObjectHandles(data->m_hSession, 0xFFFFFFFFu, 0, handles.data(),
                                                              &count, CCommonAPI::DEFAULT_COMMAND_TIMEOUT))
    return e;
  handles.resize(std::min(count, OBJECT_HANDLES_MAX));
  std::sort(handles.begin(), handles.end());
  data->m_ObjectsAtOpen = std::move(handles);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraHandleData::AddImageObj(ZSDK_CameraHandle handle, int* added, std::vector<int>& kinds) {
  return AddNewImageObjects(handle, added, kinds, true);
}

NsSDK::SDKErr CCameraHandleData::AddImageObjForDelObj(ZSDK_CameraHandle handle, int* added, std::vector<int>& kinds) {
  return AddNewImageObjects(handle, added, kinds, false);
}

bool CCameraHandleData::CheckImageObj(CPTPCommand& ptp, CCameraHandleData* data, uint32_t object,
                                      std::vector<int>& kinds, _QLN_PTP_OBJECT_INFO& info) {
  auto record = [data](NsSDK::SDKErr e) { data->SetSDKErrorCode(data->m_iLastApiCode, e); };
  if (object == 0) {
    record(22);
    return true;
  }
  if (NsSDK::SDKErr e = ptp.GetObjectInfo(data->m_hSession, object, &info, CCommonAPI::DEFAULT_COMMAND_TIMEOUT)) {
    record(e);
    return true;
  }
  // Folders (associations) are never images and are never deleted.
  if (info.ObjectFormat == PTP_FORMAT_ASSOCIATION) return false;
  if (info.ObjectCompressedSize == 0) {
    // Refused but left on the camera: an image is deleted only after it was read whole (a
    // camera still writing the file reports size 0).
    DEBUG_LOG_PRINTF("NG!! JPEG Coding Error. objectInfo.ObjectCompressedSize == 0");
    record(22);
    return false;
  }
  if (object & 0x80000000u) {
    kinds.push_back(OBJECT_KIND_HIGH_BIT);
    return true;
  }
  kinds.push_back(OBJECT_KIND_IMAGE);
  if (m_bMediaRecord) {
    long media = 0;
    if (NsSDK::SDKErr e = PropertyAccess::GetInt(data->GetCameraHandle(), MEDIA_RECORD_PROPERTY,
                                                 QLN_PTP_DATA_TYPE_UINT16, &media,
                                                 CCommonAPI::DEFAULT_COMMAND_TIMEOUT)) {
      record(e);
      return true;
    }
    info.Filename[sizeof info.Filename - 1] = '\0';
    const char fifth = info.Filename[0] && info.Filename[1] && info.Filename[2] && info.Filename[3]
                           ? info.Filename[4] : '\0';
    if (media != 4 && std::toupper(static_cast<unsigned char>(fifth)) == 'E') {
      DEBUG_LOG_PRINTF("NG!!  MediaRecord ON. Filename = %s", info.Filename);
      record(12);
    } else if (media != 4) {
      DEBUG_LOG_PRINTF("OK!!  MediaRecord ON. Filename = %s", info.Filename);
    }
  }
  return true;
}
