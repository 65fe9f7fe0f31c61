// The sensitivity fine tune of the families with one gain on its own property (0xD221): a recorded
// write and a plain read.
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGain);
CAPDECK_EXPORT long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGain);

namespace {
constexpr int kSetSensitivityFineTune = 0x2060;
constexpr int kGetSensitivityFineTune = 0x2061;
constexpr uint16_t kGainProperty = 0xD221;
}  // namespace

long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGain) {
  return module::StandardSet(kSetSensitivityFineTune, "SetSensitivityFineTune", hCamera, kGainProperty,
                             QLN_PTP_DATA_TYPE_UINT16, lGain);
}

long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGain) {
  return module::StandardGet(kGetSensitivityFineTune, "GetSensitivityFineTune", hCamera, kGainProperty,
                             QLN_PTP_DATA_TYPE_UINT16, plGain);
}
