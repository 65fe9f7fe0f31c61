#pragma once
// Power zoom and focus drives, plain and seesaw: drive at a speed and direction (the seesaw drives
// also to a position) or stop, and the capabilities of each drive.
#include <cstdint>

#include "core/command.h"

namespace settings {
// The properties of one drive: the packed drive value (UINT32) and the stop (UINT16).
struct DriveProperties {
  uint16_t drive, stop;
};
}  // namespace settings

class CCameraCommandDriveOperationBase : public CCommand {
 public:
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long lSetting = 0;  // 1 drive, 2 stop
  long lDirection = 0;
  long lSpeed = 0;
  long lPosition = 0;  // seesaw drives only
  long* plNum = nullptr;
  long* plSetting = nullptr;  // room for 2
  long* plNumSpeed = nullptr;
  long* plSpeed = nullptr;
  long* plPosition_Min = nullptr;  // seesaw drives only
  long* plPosition_Max = nullptr;

 protected:
  CCameraCommandDriveOperationBase(int apiCode, ZSDK_CameraHandle handle, int apiCap, int apiSet,
                                   settings::DriveProperties properties, bool seesaw)
      : CCommand(apiCode, handle), m_ApiCap(apiCap), m_ApiSet(apiSet), m_Properties(properties), m_Seesaw(seesaw) {}
  NsSDK::SDKErr ExecCap();
  NsSDK::SDKErr ExecSet();

 private:
  int m_ApiCap, m_ApiSet;
  settings::DriveProperties m_Properties;
  bool m_Seesaw;
};

class CCameraCommandZoomOperation : public CCameraCommandDriveOperationBase {
 public:
  static constexpr int API_CAP = 0x2272, API_SET = 0x2273;
  CCameraCommandZoomOperation(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandDriveOperationBase(apiCode, handle, API_CAP, API_SET, {0xD1B8, 0xD1B9}, false) {}
  NsSDK::SDKErr Exec_CapZoomOperation() { return ExecCap(); }
  NsSDK::SDKErr Exec_SetZoomOperation() { return ExecSet(); }
};

class CCameraCommandFocusOperation : public CCameraCommandDriveOperationBase {
 public:
  static constexpr int API_CAP = 0x2274, API_SET = 0x2275;
  CCameraCommandFocusOperation(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandDriveOperationBase(apiCode, handle, API_CAP, API_SET, {0xD1BA, 0xD1BB}, false) {}
  NsSDK::SDKErr Exec_CapFocusOperation() { return ExecCap(); }
  NsSDK::SDKErr Exec_SetFocusOperation() { return ExecSet(); }
};

class CCameraCommandSeasawZoomOperation : public CCameraCommandDriveOperationBase {
 public:
  static constexpr int API_CAP = 0x36D2, API_SET = 0x36D3;
  CCameraCommandSeasawZoomOperation(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandDriveOperationBase(apiCode, handle, API_CAP, API_SET, {0xD324, 0xD325}, true) {}
  NsSDK::SDKErr Exec_CapSeasawZoomOperation() { return ExecCap(); }
  NsSDK::SDKErr Exec_SetSeasawZoomOperation() { return ExecSet(); }
};

class CCameraCommandSeasawFocusOperation : public CCameraCommandDriveOperationBase {
 public:
  static constexpr int API_CAP = 0x36D4, API_SET = 0x36D5;
  CCameraCommandSeasawFocusOperation(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandDriveOperationBase(apiCode, handle, API_CAP, API_SET, {0xD326, 0xD327}, true) {}
  NsSDK::SDKErr Exec_CapSeasawFocusOperation() { return ExecCap(); }
  NsSDK::SDKErr Exec_SetSeasawFocusOperation() { return ExecSet(); }
};
