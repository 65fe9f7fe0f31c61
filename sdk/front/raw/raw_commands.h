#pragma once
// Commands of the camera's own RAW development: sending the RAW file, and writing and reading the
// development settings (device property 0xD185).
#include <cstdint>

#include "core/command.h"
#include "raw/raw_settings_record.h"

class CCameraCommandRAWSettings : public CCommand {
 public:
  static constexpr int API_SET = 0x1382;
  static constexpr int API_GET = 0x1383;
  static constexpr uint32_t COMMAND_TIMEOUT = 60000;
  CCameraCommandRAWSettings(int apiCode, ZSDK_CameraHandle handle, ZSDK_RAWSettings* record)
      : CCommand(apiCode, handle), m_pRAWSettings(record) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecSetRAWSettings(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetRAWSettings(CPTPCommand& ptp);

 private:
  ZSDK_RAWSettings* m_pRAWSettings;
};

class CCameraCommandSendRAWFromPC : public CCommand {
 public:
  static constexpr int API = 0x1381;
  static constexpr uint32_t TRANSFER_TIMEOUT = 600000;
  CCameraCommandSendRAWFromPC(ZSDK_CameraHandle handle, const uint8_t* data, unsigned long size)
      : CCommand(API, handle), m_pData(data), m_ulSize(size) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  const uint8_t* m_pData;
  unsigned long m_ulSize;
};
