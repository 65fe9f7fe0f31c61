// ZSDK_SetCustomSettingParameter and ZSDK_GetCustomSettingParameter.
#include "core/export_guard.h"
#include "zsdk/zsdk.h"
#include "core/sdk_api.h"
#include "custom/custom_setting_command.h"

namespace {

long Run(int api, ZSDK_CameraHandle handle, long selector, char* name, long* parameters, long* results) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (!instance) return -1;
  CCameraCommandCustomSettingParameter command(api, handle);
  command.m_lCustomSetting = selector;
  command.m_pName = name;
  command.m_pParameters = parameters;
  command.m_pResults = results;
  return instance->API_CommandExec(command);
}

}  // namespace

CAPDECK_EXPORT long ZSDK_SetCustomSettingParameter(ZSDK_CameraHandle handle, long lCustomSetting,
                                                   const char* pCustomname, long* pCustomSettingParameter,
                                                   long* pResult) {
  return CatchAllExport("ZSDK_SetCustomSettingParameter", -1, [&]() -> long {
    return Run(CCameraCommandCustomSettingParameter::API_SET, handle, lCustomSetting, const_cast<char*>(pCustomname),
               pCustomSettingParameter, pResult);
  });
}

CAPDECK_EXPORT long ZSDK_GetCustomSettingParameter(ZSDK_CameraHandle handle, long lCustomSetting, char* pCustomname,
                                                   long* pCustomSettingParameter, long* pResult) {
  return CatchAllExport("ZSDK_GetCustomSettingParameter", -1, [&]() -> long {
    return Run(CCameraCommandCustomSettingParameter::API_GET, handle, lCustomSetting, pCustomname,
               pCustomSettingParameter, pResult);
  });
}
