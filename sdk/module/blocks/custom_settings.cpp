// Custom-settings block functions over their commands: the detected face frames.
#include "blocks/command_export.h"
#include "frameguide/frame_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {
using Faces = CCameraCommandFaceFrame;
}  // namespace

long SDK_SetDetectedFaceFrame(ZSDK_CameraHandle hCamera, SDK_FaceFrameInfo* pFrameInfo) {
  return module::CommandExport<Faces>("SetDetectedFaceFrame", Faces::API_SET, hCamera,
                                      [&](Faces& c) { c.pFrameInfoSet = pFrameInfo; });
}

long SDK_GetDetectedFaceFrame(ZSDK_CameraHandle hCamera, long* plNum, SDK_FaceFrameInfo* pFrameInfo) {
  return module::CommandExport<Faces>("GetDetectedFaceFrame", Faces::API_GET, hCamera, [&](Faces& c) {
    c.plNum = plNum;
    c.pFrameInfoGet = pFrameInfo;
  });
}
