#pragma once
// The custom white-balance capture: a release whose picture becomes the white-balance reference. It
// waits for the object-added event the property polling delivers; the wait is bounded like the full
// press's, and a polling that stopped ends it with an error instead of a stale result.
#include "release/camera_command_shoot.h"

class CToolWaitPTPEvent;

class CCameraCommandSetAutoWhiteBalance : public CCameraCommandShoot {
 public:
  CCameraCommandSetAutoWhiteBalance(int apiCode, ZSDK_CameraHandle handle, int releaseMode);
  ~CCameraCommandSetAutoWhiteBalance() override;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  NsSDK::SDKErr PrepareWaitPTPEvent(uint16_t code);
  NsSDK::SDKErr WaitPTPEvent(uint32_t ms);
  NsSDK::SDKErr CancelWaitPTPEvent();
  NsSDK::SDKErr GetCWBStatus();

  long* pResult = nullptr;

 private:
  CToolWaitPTPEvent* m_pWait = nullptr;
};
