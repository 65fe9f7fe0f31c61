// The custom-setting store of the older families: the setting number alone.
#include "custom/custom_commands.h"
#include "blocks/command_export.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting);

long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting) {
  using C = CCameraCommandCustomSetting;
  return module::CommandExport<C>("SetCustomSetting", C::API_SET, hCamera, [&](C& c) { c.lItem = customSetting; });
}
