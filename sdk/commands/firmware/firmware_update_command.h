#pragma once
// The firmware update of the body, a lens, the time-code unit or an accessory: object information,
// image, status wait, power-off, handle disposed. A unit of its own so that the front links it
// without the version commands, of which the front has builds of its own.
#include <cstddef>
#include <cstdint>

#include "core/command.h"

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
