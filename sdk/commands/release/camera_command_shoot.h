#pragma once
// The release commands: every release writes a capture code to the capture-function property and runs
// InitiateCapture; then it polls the AF status or waits for the event the property polling delivers.
#include <cstdint>

#include "core/command.h"
#include "params/capture_commands.h"

class CSDKAPI;
class CPTPCommand;

class CCameraCommandShoot : public CCommandShoot {
 public:
  static constexpr uint16_t MODE_CAMERA = 1;
  static constexpr uint16_t MODE_PC = 2;

  CCameraCommandShoot(int apiCode, ZSDK_CameraHandle handle, int releaseMode);

  // Shared steps; each returns an SDK error number (0 success). The flag queries raise 6 without
  // camera handle data.
  bool IsBulbShooting();
  bool IsMirrorupShooting();
  NsSDK::SDKErr IsMirrorupMode(bool& out);
  NsSDK::SDKErr IsBulbSpeed(bool& out);
  NsSDK::SDKErr SelectCaptureFunction(uint16_t code);
  NsSDK::SDKErr SetPriorityMode(uint16_t /*mode*/, NsSDK::SDKErr err) { return err; }
  NsSDK::SDKErr ShootingExec(CPTPCommand& ptp, uint32_t timeoutMs);
  NsSDK::SDKErr GetGeneralError(NsSDK::SDKErr e);
  NsSDK::SDKErr Exec_CancelS1(CSDKAPI& sdk, CPTPCommand& ptp);

  uint32_t GetReleaseMode() const { return m_ReleaseMode; }

 protected:
  // Reads one UINT16 property inside the running command.
  NsSDK::SDKErr ReadU16(uint16_t code, long& value);

  uint32_t m_ReleaseMode;
};

// Half press, its cancel and one-push AF.
class CCameraCommandShootS1 : public virtual CCameraCommandShoot {
 public:
  CCameraCommandShootS1(int apiCode, ZSDK_CameraHandle handle, int releaseMode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  NsSDK::SDKErr Exec_ShootS1(CSDKAPI& sdk, CPTPCommand& ptp);
  NsSDK::SDKErr Exec_1PushAF(CSDKAPI& sdk, CPTPCommand& ptp);
  NsSDK::SDKErr CheckFocusStatus();
  NsSDK::SDKErr CheckAfStatus();

  long* pAfStatus = nullptr;

 protected:
  NsSDK::SDKErr HalfPressWithCode(uint16_t code, CPTPCommand& ptp);
};

// Full press; the picture is announced by the polling's capture event.
class CCameraCommandShootS2 : public virtual CCameraCommandShoot {
 public:
  CCameraCommandShootS2(int apiCode, ZSDK_CameraHandle handle, int releaseMode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_ShootS2(CSDKAPI& sdk, CPTPCommand& ptp);
  virtual uint32_t GetInitiateCaptureCmdTimeout();

  // Milliseconds set by the shooting time-out setter; 0 or less: the default wait.
  static long st_userShootingTimeout;

  long* pImageCnt = nullptr;
};

// Half press then full press: one complete shot.
class CCameraCommandShootS1S2 : public CCameraCommandShootS1, public CCameraCommandShootS2 {
 public:
  CCameraCommandShootS1S2(int apiCode, ZSDK_CameraHandle handle, int releaseMode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
};

class CCameraCommandStartBulb : public CCameraCommandShootS1S2 {
 public:
  CCameraCommandStartBulb(int apiCode, ZSDK_CameraHandle handle, int releaseMode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  bool m_bHalfPressFirst;
};

class CCameraCommandStopBulb : public CCameraCommandShootS2 {
 public:
  CCameraCommandStopBulb(int apiCode, ZSDK_CameraHandle handle, int releaseMode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
};
