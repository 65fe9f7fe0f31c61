#pragma once
// Firmware: the version of the body or lens, the version inside a firmware file, and the update
// (object information, image, status wait, power-off, handle disposed).
#include <cstdint>

#include "core/command.h"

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

class CCameraCommandFirmwareVersionUp : public CCommand {
 public:
  static constexpr int API_BODY = 0x4105, API_LENS = 0x4106, API_TIME_CODE = 0x4260, API_ACCESSORY = 0x4261;
  static constexpr uint32_t SEND_OBJECT_INFO_TIMEOUT = 600000;
  static constexpr uint32_t SEND_OBJECT_TIMEOUT = 600000;
  static constexpr long DEVICE_PROP_POWER_OFF_VALUE = 1;
  static constexpr uint16_t OP_SEND_OBJECT_INFO = 0x900C, OP_SEND_OBJECT = 0x900D;
  static constexpr uint16_t PROP_STATUS = 0xD21D, PROP_POWER = 0xD17B;
  static constexpr long STATUS_DONE = 100, STATUS_FAILED = 101;
  static constexpr long STATUS_WAIT_SECONDS = 600, STATUS_POLL_MS = 500;
  static constexpr size_t OBJECT_INFO_SIZE = 114;
  CCameraCommandFirmwareVersionUp(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr SendObjectInfo(CPTPCommand& ptp);
  NsSDK::SDKErr SendObject(CPTPCommand& ptp);
  NsSDK::SDKErr WaitFirmUpdate();
  // The object information dataset announcing the image (114 bytes).
  static void BuildObjectInfo(int api, uint32_t size, uint8_t (&record)[OBJECT_INFO_SIZE]);

  uint8_t* pData = nullptr;
  int32_t lSize = 0;
};
