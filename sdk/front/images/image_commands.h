#pragma once
// The front's image commands: the queue refreshed from the camera's change list, the shooting
// buffer count, and reading, previewing and deleting the head of the queue.
#include "zsdk/zsdk.h"
#include <cstdint>

#include "core/camera_handle_data.h"
#include "core/command.h"
#include "params/capture_commands.h"

namespace front::images {
// Reads the camera's change list into the changed-property store (so ZSDK_GetChangedProperty still
// reports it) and queues the objects a new-object entry announces.
NsSDK::SDKErr RefreshImageQueue(ZSDK_CameraHandle handle);
}  // namespace front::images

class CCameraCommandGetBufferCapacity : public CCommand {
 public:
  CCameraCommandGetBufferCapacity(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual NsSDK::SDKErr GetObjectHandles(CPTPCommand& ptp);

  long* m_plShootFrameNum = nullptr;
  long* m_plTotalFrameNum = nullptr;
};

class CCameraCommandReadImage : public CCommandReadImage {
 public:
  static constexpr uint32_t GET_OBJECT_TIMEOUT = 60000;
  // A camera answering busy is asked again at most this often for one head; then the call reports
  // busy and the head stays queued.
  static constexpr int BUSY_RETRIES = 50;
  static constexpr unsigned BUSY_PAUSE_MS = 20;

  CCameraCommandReadImage(int apiCode, ZSDK_CameraHandle handle) : CCommandReadImage(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual NsSDK::SDKErr GetObjectHandles(CPTPCommand& ptp);

  ZSDK_ImageInformation* m_pImageInfo = nullptr;
  unsigned char* m_pData = nullptr;
  long m_lDataSize = 0;

 private:
  NsSDK::SDKErr ExecReadImageInfo(CPTPCommand& ptp, CCameraHandleData& data);
  NsSDK::SDKErr ExecReadImage(CPTPCommand& ptp, CCameraHandleData& data);
  NsSDK::SDKErr ExecDeleteImage(CPTPCommand& ptp, CCameraHandleData& data);
  NsSDK::SDKErr ExecClearObject(CPTPCommand& ptp, CCameraHandleData& data);
  NsSDK::SDKErr DeleteObject(CPTPCommand& ptp, CCameraHandleData& data, uint32_t object);
};
