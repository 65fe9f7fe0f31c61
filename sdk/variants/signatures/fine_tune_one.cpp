// The sensitivity fine tune of the families that set and read one gain (the low one); a set keeps
// the camera's high gain.
#include "blocks/command_export.h"
#include "exposure/exposure_commands.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGain);
CAPDECK_EXPORT long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGain);

namespace {
using FineTune = CCameraCommandSensitivityFineTune;

long ReadGains(ZSDK_CameraHandle h, long* low, long* high) {
  FineTune request(FineTune::API_GET, h);
  request.m_plGainLow = low;
  request.m_plGainHigh = high;
  return module::RunCommand(request);
}
}  // namespace

long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGain) {
  return module::Exported("SetSensitivityFineTune", hCamera, [&] {
    long low = 0, high = 0;
    if (ReadGains(hCamera, &low, &high) != 0) return -1L;
    FineTune request(FineTune::API_SET, hCamera);
    request.m_lGainLow = lGain;
    request.m_lGainHigh = high;
    return module::RunCommand(request);
  });
}

long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGain) {
  return module::Exported("GetSensitivityFineTune", hCamera, [&] {
    long high = 0;
    return ReadGains(hCamera, plGain, &high);
  });
}
