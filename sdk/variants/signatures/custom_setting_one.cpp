// The custom-setting store of the older families: the setting number alone, written to 0xD34C
// and recorded in the changed-property list.
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting);

namespace {
constexpr int kSetCustomSetting = 0x2147;
constexpr uint16_t kCustomSettingProperty = 0xD34C;
}  // namespace

long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting) {
  return module::StandardSet(kSetCustomSetting, "SetCustomSetting", hCamera, kCustomSettingProperty,
                             QLN_PTP_DATA_TYPE_UINT16, customSetting);
}
