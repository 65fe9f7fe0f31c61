#pragma once
// Base of the release commands: arms a wait for one PTP event, publishes it in the camera handle data
// as the release-event wait (where the property polling delivers to it), waits and cancels it.
#include <cstdint>

#include "core/command.h"

class CToolWaitPTPEvent;

class CCommandShoot : public CCommand {
 public:
  CCommandShoot(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  ~CCommandShoot() override;
  NsSDK::SDKErr PrepareWaitPTPEvent(uint16_t eventCode);
  NsSDK::SDKErr WaitPTPEvent(unsigned timeoutMs);
  NsSDK::SDKErr CancelWaitPTPEvent();

 private:
  CToolWaitPTPEvent* m_pWait = nullptr;
};
