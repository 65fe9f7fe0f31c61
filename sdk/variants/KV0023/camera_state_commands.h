#pragma once
// The family's camera-state commands: events sent to the camera, the position text, the search-mode
// settings as one block and the descriptions of all device properties in one transfer.
#include "KV0023/camera_state_records.h"
#include "core/command.h"

class CCameraCommandCameraEvent : public CCommand {
 public:
  static constexpr int API = 0x441E;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetCameraEvent(CPTPCommand& ptp);
  SDK_CameraEventData* sdkCameraEventData = nullptr;
};

class CCameraCommandGPSInfo : public CCommand {
 public:
  static constexpr int API = 0x4414;
  static constexpr uint16_t PROPERTY = 0xD3AD;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecSetGPSInfo();
  SDK_GPSInfo* pGPSInfo = nullptr;
};

class CCameraCommandSearchMode : public CCommand {
 public:
  static constexpr int API_DESC = 0x4417, API_SET = 0x4418, API_GET = 0x4419;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetSearchModeDescAll(CPTPCommand& ptp);
  NsSDK::SDKErr Exec_SetSearchModeAll(CPTPCommand& ptp);
  NsSDK::SDKErr Exec_GetSearchModeAll(CPTPCommand& ptp);
  SDK_PropDescAll* pPropDescAll = nullptr;
  SDK_SearchDataAll* pSearchDataAll = nullptr;
};

class CCameraCommandDevicePropDescAll : public CCommand {
 public:
  static constexpr int API = 0x4416;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetDevicePropDescAll(CPTPCommand& ptp);
  SDK_PropDescAll* pPropDescAll = nullptr;
};
