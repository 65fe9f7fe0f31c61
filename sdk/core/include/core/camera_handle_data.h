#pragma once
// The camera handle data: the handle data plus the property list, the image-object queues under
// their lock, and the shooting flags. Created by the front's open command, shared with modules.
#include <cstdint>
#include <vector>

#include <qln/qln.h>

#include "core/camera_property_list.h"
#include "core/handle_data.h"

class CToolCriticalSection;
class CPTPCommand;

class CCameraHandleData : public CHandleData {
 public:
  static constexpr int OBJECT_KIND_IMAGE = 7;
  static constexpr int OBJECT_KIND_HIGH_BIT = 4;
  static constexpr uint32_t OBJECT_HANDLES_MAX = 768;
  static constexpr uint16_t MEDIA_RECORD_PROPERTY = 0xD20C;

  CCameraHandleData() = default;
  ~CCameraHandleData() override;

  static CCameraHandleData* GetCameraHandleData(ZSDK_CameraHandle handle);

  // Creates the image-object lock from the first instance's factory; false when it exists or
  // there is no instance or factory.
  bool Initialize() override;
  long ReceivePTPEvent(uint16_t, uint32_t*, uint32_t) override { return 0; }

  CCameraPropertyList& GetPropertyList() { return m_PropList; }
  void SetUserCallback(ZSDK_UserCallback callback, unsigned long user);
  bool StartSDKCloseThread();
  NsSDK::SDKErr ImageObjEnterCriticalSection();
  void ImageObjLeaveCriticalSection();
  // Notes the objects the camera holds when it is opened; they are never offered as new images.
  NsSDK::SDKErr GetObjectHandles(CPTPCommand& ptp, ZSDK_CameraHandle handle);
  static NsSDK::SDKErr AddImageObj(ZSDK_CameraHandle handle, int* added, std::vector<int>& kinds);
  // AddImageObj for a caller that already holds the image-object lock (an image deletion's wait).
  static NsSDK::SDKErr AddImageObjForDelObj(ZSDK_CameraHandle handle, int* added, std::vector<int>& kinds);
  static bool CheckImageObj(CPTPCommand& ptp, CCameraHandleData* data, uint32_t object, std::vector<int>& kinds,
                            _QLN_PTP_OBJECT_INFO& info);
  void ImageObjPushBack(uint32_t object, int kind);
  void ImageObjPopFront();
  int GetImageObjQueSize();
  uint32_t GetTopImageObj();
  uint32_t GetTopThumbnailObj();
  void ClearImageObj();

  static bool m_bMediaRecord;

  CCameraPropertyList m_PropList;
  CToolCriticalSection* m_pImageObjLock = nullptr;
  std::vector<uint32_t> m_ImageObjQue;
  std::vector<uint32_t> m_ThumbnailObjQue;
  bool m_bBulbShooting = false;
  bool m_bMirrorUpShooting = false;
  bool m_bLiveView = false;
  // The objects on the camera when it was opened, sorted: a card's earlier pictures (and anything
  // else on it) stay there, neither downloaded nor deleted.
  std::vector<uint32_t> m_ObjectsAtOpen;
};
