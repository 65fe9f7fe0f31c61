#pragma once
// Many property values at once: the drain of the camera's changed-property list into SDK records,
// and the bulk property list the camera assembles on request.
#include <cstdint>
#include <vector>

#include "core/sdk_property.h"
#include "core/command.h"

class CSDKAPI;
class CPTPCommand;

class CCameraCommandGetChangedProperty : public CCommand {
 public:
  static constexpr int API_CODE = 0x1035;
  CCameraCommandGetChangedProperty(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  SDK_CHANGEDPROPERTY* m_pChangedProperty = nullptr;
};

class CCameraCommandCameraPropList : public CCommand {
 public:
  static constexpr int API_SET = 0x4280;
  static constexpr int API_GET = 0x4281;
  static constexpr uint32_t COMMAND_TIMEOUT = 60000;
  static constexpr size_t LIST_BUFFER_SIZE = 0x100000;

  CCameraCommandCameraPropList(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecSetCameraPropList(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetCameraPropList(CPTPCommand& ptp);

  SDK_CameraPropList* m_pPropList = nullptr;
};
