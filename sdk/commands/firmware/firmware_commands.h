#pragma once
// Firmware: the version of the body or lens, the version inside a firmware file, and the update
// (firmware_update_command.h).
#include <cstdint>

#include "core/command.h"
#include "firmware/firmware_update_command.h"

class CCameraCommandGetFirmwareVersion : public CCommand {
 public:
  static constexpr int API_BODY = 0x1036, API_LENS = 0x1042;
  static constexpr uint16_t PROP_BODY = 0xD153, PROP_LENS = 0xD156;
  CCameraCommandGetFirmwareVersion(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetFirmwareVersion();
  NsSDK::SDKErr Exec_GetLensVersion();
  // "%X.%02X" of the low 16 bits into text (6 bytes).
  NsSDK::SDKErr WriteVersionString(long value, char* text);

  char* pBodyVersion = nullptr;
  long lReserved = 0;
  char* pLensVersion = nullptr;
};

class CCameraCommandFirmwareFileVersion : public CCommand {
 public:
  static constexpr int API_CODE = 0x4100;
  explicit CCameraCommandFirmwareFileVersion(int apiCode) : CCommand(apiCode, nullptr) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  // The work itself; needs no camera.
  NsSDK::SDKErr ReadFileVersion();

  const char* pPath = nullptr;
  char* pVersion = nullptr;  // 6 bytes
};
