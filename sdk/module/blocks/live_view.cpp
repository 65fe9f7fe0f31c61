// Live-view start and stop and the frame read (block 0x33xx).
#include "liveview/live_view_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {

long OpenCapture(int api, const char* name, ZSDK_CameraHandle h) {
  return module::Exported(name, h, [&] {
    CCameraCommandOpenCapture command(api, h);
    return module::RunCommand(command);
  });
}

}  // namespace

long SDK_StartLiveView(ZSDK_CameraHandle hCamera) {
  return OpenCapture(CCameraCommandOpenCapture::API_START, "StartLiveView", hCamera);
}

long SDK_StopLiveView(ZSDK_CameraHandle hCamera) {
  return OpenCapture(CCameraCommandOpenCapture::API_STOP, "StopLiveView", hCamera);
}

long SDK_StartLiveViewLocal(ZSDK_CameraHandle hCamera) {
  return OpenCapture(CCameraCommandOpenCapture::API_START_LOCAL, "StartLiveViewLocal", hCamera);
}

long SDK_GetLiveViewData(ZSDK_CameraHandle hCamera, long* plSize, unsigned char* pData) {
  return module::Exported("GetLiveViewData", hCamera, [&] {
    CCameraCommandGetLiveViewData command(CCameraCommandGetLiveViewData::API_CODE, hCamera);
    command.plSize = plSize;
    command.pData = pData;
    return module::RunCommand(command);
  });
}
