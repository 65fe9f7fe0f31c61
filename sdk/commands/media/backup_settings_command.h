#pragma once
// The camera-settings backup: the settings object read from or written to the camera. A unit of
// its own so that the front links it without the rest of the media commands.
#include <cstdint>

#include "core/command.h"

class CSDKAPI;
class CPTPCommand;

class CCameraCommandBackupSettings : public CCommand {
 public:
  // The module's codes and the front's codes of the same two requests.
  static constexpr int API_SET = 0x4255;
  static constexpr int API_GET = 0x4256;
  static constexpr int FRONT_API_SET = 0x1375;
  static constexpr int FRONT_API_GET = 0x1376;
  static constexpr uint16_t BACKUP_OBJECT_FORMAT = 0x5000;
  CCameraCommandBackupSettings(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecSetBackupSettingsInfo(CPTPCommand& ptp);
  NsSDK::SDKErr ExecSetBackupSettings(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetBackupSettingsInfo(CPTPCommand& ptp);
  NsSDK::SDKErr ExecGetBackupSettings(CPTPCommand& ptp);

  uint8_t* pBackup = nullptr;
  long* plSize = nullptr;
  long lSize = 0;

 private:
  bool IsSet() { return GetApiNumber() == API_SET || GetApiNumber() == FRONT_API_SET; }
  bool IsGet() { return GetApiNumber() == API_GET || GetApiNumber() == FRONT_API_GET; }
};
