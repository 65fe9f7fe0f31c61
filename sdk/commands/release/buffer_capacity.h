#pragma once
// The shooting buffer: frames waiting to be taken off the camera (from the image-object queue and the
// image quality, which decides how many objects make one frame) and free frames.
#include "core/command.h"

class CSDKAPI;
class CPTPCommand;

class CCameraCommandGetBufferCapacity : public CCommand {
 public:
  CCameraCommandGetBufferCapacity(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long* pShootFrameNum = nullptr;
  long* pBlankFrameNum = nullptr;
};
