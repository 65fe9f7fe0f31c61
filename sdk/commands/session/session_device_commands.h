/*
 * The classes derive from shared command bases and override the steps in which this family
 * differs. A caller constructs a command with an api number, sets the public pointer fields, and
 * then has it run; the api number decides which branch CommandExec takes. The pointers belong to
 * the caller and must stay valid until the command has finished.
 */
#pragma once
// The session life of this model family: initialise and terminate the SDK instance, detect, open
// and close a camera, its device information, the SDK's version text and switching the camera off.
#include "core/command_init_exit.h"
#include "core/sdk_errors.h"
#include "params/session_commands.h"

namespace NsCamera {
inline constexpr const char* VERSION_STRING_PREFIX = "Shooting SDK ";
}

class CCameraCommandInitExit : public CCommandInitExit {
 public:
  static constexpr int API_INIT = 0x1001;
  // CommandExec compares with API_INIT alone, so any other number handed to the constructor ends
  // in Exit_SDK.
  static constexpr int API_EXIT = 0x1002;
  explicit CCameraCommandInitExit(int apiNumber) : CCommandInitExit(apiNumber) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Init_SDK(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exit_SDK(CSDKAPI& sdk, CPTPCommand& ptp) override;
  CGetErrorNumber* CreateGetErrorNumberObj() override;

  // The bundle whose version the version text reports; may be null.
  void* m_pInitArgument = nullptr;
};

class CCameraCommandDetect : public CCommandDetect {
 public:
  static constexpr uint32_t USB_ENUM_MODE = 0xC0000000;  // filter by vendor id and one product id
  CCameraCommandDetect(int apiNumber, ZSDK_CameraHandle camera) : CCommandDetect(apiNumber, camera) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  uint32_t GetQlnUsbEnumMode() override { return USB_ENUM_MODE; }
  // Goes with the enumeration mode above, which filters by a single product id: there is no second
  // one to report.
  uint32_t GetQlnUsbEnumProductID_2() override { return 0; }
  // Finding no camera is an error for the caller, not an empty success; any other count is
  // accepted.
  NsSDK::SDKErr EvaluteDeviceNum(int count) override { return count == 0 ? sdkerr::kNothingDetected : sdkerr::kOk; }
};

class CCameraCommandOpenClose : public CCommandOpenClose {
 public:
  static constexpr int MAX_SESSIONS = 4;
  CCameraCommandOpenClose(int apiNumber, ZSDK_CameraHandle camera) : CCommandOpenClose(apiNumber, camera) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  CHandleData* CreateHandleData() override;
  NsSDK::SDKErr Open_CheckParameter() override;
  // Holds the limit on parallel sessions: a count of 3 passes, a count of 4 gives
  // kTooManySessions.
  NsSDK::SDKErr Open_EvaluteSessionNum(int sessions) override {
    return sessions < MAX_SESSIONS ? sdkerr::kOk : sdkerr::kTooManySessions;
  }
  NsSDK::SDKErr Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) override;

  // The close request's road: the close command for a handle on its own instance.
  static NsSDK::SDKErr CloseCamera(ZSDK_CameraHandle camera);
};

class CCameraCommandGetDeviceInfo : public CCommandGetDeviceInfo {
 public:
  static constexpr int API = 0x1031;
  CCameraCommandGetDeviceInfo(int apiNumber, ZSDK_CameraHandle camera) : CCommandGetDeviceInfo(apiNumber, camera) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  // The vendor's own record is accepted and ignored; the caller's structure is filled from the PTP
  // record in the next method.
  NsSDK::SDKErr ReceiveQlnDeviceInfo(_QLN_DEVICEINFO&) override { return sdkerr::kOk; }
  NsSDK::SDKErr ReceivePtpDeviceInfo(_QLN_PTP_DEVICE_INFO& info) override;
  NsSDK::SDKErr ReadDeviceName();

  // Must be set before CheckParameter, which refuses null and clears the record.
  ZSDK_DeviceInformation* m_pDestination = nullptr;
};

class CCameraCommandGetVersionString : public CCommand {
 public:
  static constexpr int API = 0x1034;
  // The number of bytes the caller's text buffer must offer. The check sees a pointer and can test
  // it for null only, so a shorter buffer goes unnoticed.
  static constexpr unsigned DESTINATION_SIZE = 64;
  CCameraCommandGetVersionString(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}
  NsSDK::SDKErr CheckParameter() override { return m_pDestination == nullptr ? sdkerr::kNullArgument : sdkerr::kOk; }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  char* m_pDestination = nullptr;
};

class CCameraCommandPowerControl : public CCommand {
 public:
  static constexpr int API = 0x1041;
  // Written as a UINT16 with the value 1 to switch the camera off.
  static constexpr uint16_t POWER_PROPERTY = 0xD17B;
  CCameraCommandPowerControl(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
};
