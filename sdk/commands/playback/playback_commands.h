#pragma once
// Browsing the pictures stored on the cards, independent of the queues of new pictures.
#include <cstdint>

#include "core/command.h"
#include "playback/playback_object_information.h"

class CSDKAPI;
class CPTPCommand;

class CCameraCmmandGetPlayBackMediaInfo : public CCommand {
 public:
  static constexpr int API_CODE = 0x4279;
  // Handles written into the caller's array at most; the array comes without a size.
  static constexpr uint32_t MAX_OBJECT_HANDLES = 65535;

  CCameraCmmandGetPlayBackMediaInfo(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetPlayBackMediaInfo(CPTPCommand& ptp);

  long lCategory = 0;
  long* plObjectCount = nullptr;
  long* plHandles = nullptr;
};

class CCameraCommandGetPlayBackObjectInfo : public CCommand {
 public:
  static constexpr int API_CODE = 0x427A;
  static constexpr uint16_t OP_GET_OBJECT_INFO_BY_HANDLE = 0x9008;

  CCameraCommandGetPlayBackObjectInfo(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetPlayBackObjectInfo(CPTPCommand& ptp);

  long lObjectHandle = 0;
  ZSDK_PlayBackObjectInformation* pInfo = nullptr;
};

class CCameraCommandGetPlayBackThumb : public CCommand {
 public:
  static constexpr int API_CODE = 0x427B;
  CCameraCommandGetPlayBackThumb(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetPlayBackThumb(CPTPCommand& ptp);

  long lObjectHandle = 0;
  long lSize = 0;  // low 32 bits: the buffer size going in, the transferred size coming back
  uint8_t* pData = nullptr;
};

class CCameraCommandGetPlayBackPartialObject : public CCommand {
 public:
  static constexpr int API_CODE = 0x427C;
  static constexpr uint16_t OP_GET_PARTIAL_OBJECT = 0x901B;
  CCameraCommandGetPlayBackPartialObject(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetPlayBackPatialObject(CPTPCommand& ptp);

  long lObjectHandle = 0;
  long lSecond = 0;
  long lThird = 0;
  long* plSize = nullptr;
  uint8_t* pData = nullptr;
};
