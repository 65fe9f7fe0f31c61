#pragma once
// The front's release commands: each writes a capture code into the capture-function property
// (0xD208 for ZSDK_Release, 0xD039 for ZSDK_ReleaseEx) and runs InitiateCapture. They live in
// namespace front: the module's command units, linked into the same bundle, build classes of the
// same names with other rules.
#include <cstdint>

#include "core/command.h"
#include "params/capture_commands.h"

namespace front {

class CCameraCommandShoot : public CCommandShoot {
 public:
  static constexpr uint16_t MODE_PC = 2;
  static constexpr uint16_t MODE_CAMERA = 1;
  static constexpr uint32_t SHOOT_STORAGE_ID = 0;
  static constexpr uint32_t OBJECT_FORMAT_CODE = 0;

  CCameraCommandShoot(int apiCode, ZSDK_CameraHandle handle, long mode);

  NsSDK::SDKErr SelectCaptureFunction(uint32_t code);
  NsSDK::SDKErr ShootingExec(CPTPCommand& ptp, uint32_t timeoutMs);
  NsSDK::SDKErr GetGeneralError(NsSDK::SDKErr e);
  NsSDK::SDKErr Exec_CancelS1(CSDKAPI& sdk, CPTPCommand& ptp);
  NsSDK::SDKErr IsBulbSpeed(bool& bulb);
  NsSDK::SDKErr SetPriorityMode(uint16_t, NsSDK::SDKErr e) { return e; }
  bool IsReleaseApi() { return GetApiNumber() == 0x1112; }

 protected:
  // One UINT16 (or other) property read inside the running command; the read's SDK result.
  NsSDK::SDKErr ReadInt(uint16_t code, QLN_PTP_DATA_TYPE type, long& value);

  long m_lReleaseMode;
};

class CCameraCommandShootS1 : public virtual CCameraCommandShoot {
 public:
  CCameraCommandShootS1(int apiCode, ZSDK_CameraHandle handle, long mode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  NsSDK::SDKErr Exec_ShootS1(CSDKAPI& sdk, CPTPCommand& ptp);
  NsSDK::SDKErr Exec_1PushAF(CSDKAPI& sdk, CPTPCommand& ptp);
  NsSDK::SDKErr Exec_ShootAny(CSDKAPI& sdk, CPTPCommand& ptp);
  NsSDK::SDKErr CheckFocusStatus(bool wait) { return CheckAfStatus(wait); }
  NsSDK::SDKErr CheckAfStatus(bool wait);

  long* m_plAfStatus = nullptr;
};

class CCameraCommandShootS2 : public virtual CCameraCommandShoot {
 public:
  static constexpr uint32_t S2_TIMEOUT = 35000;
  static long m_BulbOnTime;

  CCameraCommandShootS2(int apiCode, ZSDK_CameraHandle handle, long mode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_ShootS2(CSDKAPI& sdk, CPTPCommand& ptp);

  long* m_plShotOpt = nullptr;

 protected:
  NsSDK::SDKErr RefuseAtBulb();
  uint32_t m_uUnused = 0;
};

class CCameraCommandShootS1S2 : public CCameraCommandShootS1, public CCameraCommandShootS2 {
 public:
  CCameraCommandShootS1S2(int apiCode, ZSDK_CameraHandle handle, long mode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
};

class CCameraCommandStartBulb : public CCameraCommandShootS1S2 {
 public:
  CCameraCommandStartBulb(int apiCode, ZSDK_CameraHandle handle, long mode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  bool m_bHalfPressFirst;
};

class CCameraCommandStopBulb : public CCameraCommandShootS2 {
 public:
  CCameraCommandStopBulb(int apiCode, ZSDK_CameraHandle handle, long mode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
};

class CCameraCommandSetAutoWhiteBalance : public CCameraCommandShoot {
 public:
  static constexpr uint32_t AUTO_SET_WB_TIMEOUT = 45000;
  // The wait for the camera's capture event is bounded, unlike the camera's own wait: the command
  // holds the camera's API lock while it waits.
  static uint32_t st_uCaptureEventWaitMs;

  CCameraCommandSetAutoWhiteBalance(int apiCode, ZSDK_CameraHandle handle);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long* m_plResult = nullptr;

 private:
  NsSDK::SDKErr WaitCaptureEvent();
};

}  // namespace front
