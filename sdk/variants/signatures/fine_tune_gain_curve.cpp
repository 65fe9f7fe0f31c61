// The sensitivity fine tune of the single-card family: one gain (0 to 8192) turned through the
// camera's gain curve into its four fine values; there is no read.
#include "blocks/command_export.h"
#include "exposure/exposure_commands.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGain);

long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGain) {
  using C = CCameraCommandSetSensitivityFineTune;
  return module::CommandExport<C>("SetSensitivityFineTune", C::API_SET_BY_GAIN, hCamera,
                                  [&](C& c) { c.m_lGain = lGain; });
}
