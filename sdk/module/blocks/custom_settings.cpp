// Custom-settings block functions over their commands: storing settings into a custom slot, the
// slots' names (stills and movies) and the detected face frames.
#include "blocks/command_export.h"
#include "custom/custom_commands.h"
#include "frameguide/frame_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "module/replaceable.h"

namespace {

using Faces = CCameraCommandFaceFrame;

template <class Command>
long StoreSetting(const char* name, ZSDK_CameraHandle h, long customSetting, long lDestination, long lSource) {
  return module::CommandExport<Command>(name, Command::API_SET, h, [&](Command& c) {
    c.lItem = customSetting;
    c.lValue = lDestination;
    c.lValue2 = lSource;
  });
}

template <class Command>
long SetName(const char* name, ZSDK_CameraHandle h, long customSetting, const char* text) {
  return module::CommandExport<Command>(name, Command::API_SET, h, [&](Command& c) {
    c.lSetSlot = customSetting;
    c.pSetName = const_cast<char*>(text);  // only read
  });
}

template <class Command>
long GetName(const char* name, ZSDK_CameraHandle h, long customSetting, char* text) {
  return module::CommandExport<Command>(name, Command::API_GET, h, [&](Command& c) {
    c.lGetSlot = customSetting;
    c.pGetName = text;
  });
}

}  // namespace

CAPDECK_FAMILY_REPLACEABLE long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting, long lDestination, long lSource) {
  return StoreSetting<CCameraCommandCustomSetting>("SetCustomSetting", hCamera, customSetting, lDestination, lSource);
}

long SDK_SetMovieCustomSetting(ZSDK_CameraHandle hCamera, long customSetting, long lDestination, long lSource) {
  return StoreSetting<CCameraCommandMovieCustomSetting>("SetMovieCustomSetting", hCamera, customSetting, lDestination,
                                                        lSource);
}

long SDK_SetCustomName(ZSDK_CameraHandle hCamera, long customSetting, const char* pCustomName) {
  return SetName<CCameraCommandCustomName>("SetCustomName", hCamera, customSetting, pCustomName);
}

long SDK_GetCustomName(ZSDK_CameraHandle hCamera, long customSetting, char* pCustomName) {
  return GetName<CCameraCommandCustomName>("GetCustomName", hCamera, customSetting, pCustomName);
}

long SDK_SetMovieCustomName(ZSDK_CameraHandle hCamera, long customSetting, const char* pCustomName) {
  return SetName<CCameraCommandMovieCustomName>("SetMovieCustomName", hCamera, customSetting, pCustomName);
}

long SDK_GetMovieCustomName(ZSDK_CameraHandle hCamera, long customSetting, char* pCustomName) {
  return GetName<CCameraCommandMovieCustomName>("GetMovieCustomName", hCamera, customSetting, pCustomName);
}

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
