/*
 * Reports how many frames wait to be taken off the camera and how many still fit, from two
 * property reads and the image-object queue.
 */
#include "release/buffer_capacity.h"

#include "core/sdk_errors.h"
#include "image/camera_state.h"
#include "image/caught.h"
#include "release/release_codes.h"
#include "release/release_errors.h"

using NsSDK::SDKErr;
using namespace commands;

SDKErr CCameraCommandGetBufferCapacity::CheckParameter() {
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  return (pShootFrameNum && pBlankFrameNum) ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGetBufferCapacity::CommandExec(CSDKAPI&, CPTPCommand&) {
  long quality = 0;
  SDKErr e = Caught([&] { GetDevicePropInt(kImageQualityProperty, QLN_PTP_DATA_TYPE_UINT16, &quality); });
  if (e != 0) return e;
  CCameraHandleData& hd = RequireHandleData(*this);
  // A quality outside 1 to 7 yields no frame count, so *pShootFrameNum keeps its earlier value and
  // the command goes on.
  if (auto frames = FramesWaiting(static_cast<uint16_t>(quality), QueuedImageCount(hd))) *pShootFrameNum = *frames;
  return Caught([&] { GetDevicePropInt(kBlankFramesProperty, QLN_PTP_DATA_TYPE_UINT16, pBlankFrameNum); });
}
