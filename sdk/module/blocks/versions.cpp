// The firmware versions of the camera body and of the mounted lens, as "major.minor" texts.
#include "blocks/command_export.h"
#include "firmware/firmware_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {
using Versions = CCameraCommandGetFirmwareVersion;
}  // namespace

long SDK_GetFirmwareVersion(ZSDK_CameraHandle hCamera, char* pFirmwareVersion) {
  return module::CommandExport<Versions>("GetFirmwareVersion", Versions::API_BODY, hCamera,
                                         [&](Versions& c) { c.pBodyVersion = pFirmwareVersion; });
}

long SDK_GetLensVersion(ZSDK_CameraHandle hCamera, char* pLensVersion) {
  return module::CommandExport<Versions>("GetLensVersion", Versions::API_LENS, hCamera,
                                         [&](Versions& c) { c.pLensVersion = pLensVersion; });
}
