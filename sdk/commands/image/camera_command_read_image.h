#pragma once
// Reading, deleting and writing captured images. The read takes the head of the handle's object
// queues; an image is deleted on the camera only once it was received whole, and associations
// (folders) are never deleted.
#include <cstdint>

#include "core/command.h"
#include "core/sdk_errors.h"
#include "image/image_information.h"
#include "params/capture_commands.h"

class CSDKAPI;
class CPTPCommand;

class CCameraCommandReadImage : public CCommandReadImage {
 public:
  static constexpr int API_READ_IMAGE_INFO = 0x3101;
  static constexpr int API_READ_IMAGE = 0x3102;
  static constexpr int API_DELETE_IMAGE = 0x3103;
  static constexpr int API_READ_THUMBNAIL = 0x3110;
  static constexpr int API_CLEAR_ALL_IMAGE = 0x3111;
  static constexpr uint32_t READ_TIMEOUT = 60000;

  CCameraCommandReadImage(int apiCode, ZSDK_CameraHandle handle) : CCommandReadImage(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  NsSDK::SDKErr ExecReadImageInfo(CPTPCommand& ptp);
  NsSDK::SDKErr ExecReadImage(CPTPCommand& ptp);
  NsSDK::SDKErr ExecDeleteImage(CPTPCommand& ptp);
  NsSDK::SDKErr ExecClearObject(CPTPCommand& ptp);
  NsSDK::SDKErr DeleteObject(CPTPCommand& ptp, uint32_t handle);

  SDK_ImageInformation* m_pImageInformation = nullptr;
  uint8_t* m_pData = nullptr;
  long m_DataSize = 0;
  long m_Selector = 0;
};

class CCameraCommandWriteImage : public CCommand {
 public:
  static constexpr int API_WRITE_IMAGE_INFO = 0x3121;
  static constexpr int API_WRITE_IMAGE = 0x3122;

  CCameraCommandWriteImage(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecWriteImageInfo(CPTPCommand& ptp);
  NsSDK::SDKErr ExecWriteImage(CPTPCommand& ptp);

  SDK_ImageInformation* m_pWriteImageInformation = nullptr;
  uint8_t* m_pData = nullptr;
  long m_dataSize = 0;
};

namespace commands {
// The read, delete and clear steps report the camera's PTP General Error as SDK error 2.
constexpr NsSDK::SDKErr TransferError(NsSDK::SDKErr e) { return e == sdkerr::kPtpGeneralError ? sdkerr::kBadState : e; }
}  // namespace commands
