// Display and control settings that are not plain triples: the settings the camera keeps once per
// display or control (chosen by a selector 1 or 2), the power-saving time ranges and the three
// custom display items.
#include <array>

#include "blocks/range_ends.h"
#include "custom/custom_commands.h"
#include "blocks/unsigned_read.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"
#include "module/replaceable.h"

namespace {

// A setting the camera keeps twice; the interface's selector 1 or 2 picks the property.
struct PairedSetting {
  int capApi, setApi, getApi;
  uint16_t first, second;
  QLN_PTP_DATA_TYPE type;
};

constexpr PairedSetting kDispBrightness{0, 0x4207, 0x4208, 0xD35A, 0xD35B, QLN_PTP_DATA_TYPE_INT16};
constexpr PairedSetting kDispChroma{0, 0x4227, 0x4228, 0xD35C, 0xD35D, QLN_PTP_DATA_TYPE_INT16};
constexpr PairedSetting kViewMode{0x4236, 0x4219, 0x4220, 0xD33F, 0xD340, QLN_PTP_DATA_TYPE_UINT16};
constexpr PairedSetting kDispInfoMode{0, 0x4221, 0x4222, 0xD343, 0xD344, QLN_PTP_DATA_TYPE_UINT16};
constexpr PairedSetting kFunctionButton{0, 0x4241, 0x4242, 0xD361, 0xD362, QLN_PTP_DATA_TYPE_UINT16};
constexpr PairedSetting kISODialHn{0, 0x4243, 0x4244, 0xD332, 0xD333, QLN_PTP_DATA_TYPE_UINT16};

uint16_t Selected(const PairedSetting& setting, long selector) {
  if (selector == 1) return setting.first;
  if (selector == 2) return setting.second;
  return 0;
}

long PairedSet(const PairedSetting& setting, const char* name, ZSDK_CameraHandle h, long selector, long value) {
  const uint16_t property = Selected(setting, selector);
  if (property == 0) return module::Exported(name, h, [&] { return module::DirectError(setting.setApi, h, 4); });
  return module::StandardSet(setting.setApi, name, h, property, setting.type, value);
}

long PairedGet(const PairedSetting& setting, const char* name, ZSDK_CameraHandle h, long selector, long* pValue) {
  const uint16_t property = Selected(setting, selector);
  if (property == 0) return module::Exported(name, h, [&] { return module::DirectError(setting.getApi, h, 4); });
  return module::StandardGet(setting.getApi, name, h, property, setting.type, pValue);
}

constexpr int kCapCustomAutoPowerOff = 0x4237;
constexpr uint16_t kCustomAutoPowerOffProperty = 0xD364;
constexpr int kCapCustomStudioPowerSave = 0x4238;
constexpr uint16_t kCustomStudioPowerSaveProperty = 0xD368;

constexpr int kSetCustomDispInfo = 0x4217;
constexpr int kGetCustomDispInfo = 0x4218;
constexpr std::array<uint16_t, 3> kCustomDispItems{0xD36E, 0xD23A, 0xD1CA};

}  // namespace

long SDK_SetDispBrightness(ZSDK_CameraHandle hCamera, long nWhich, long lSetting) {
  return PairedSet(kDispBrightness, "SetDispBrightness", hCamera, nWhich, lSetting);
}
long SDK_GetDispBrightness(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting) {
  return PairedGet(kDispBrightness, "GetDispBrightness", hCamera, nWhich, plSetting);
}
long SDK_SetDispChroma(ZSDK_CameraHandle hCamera, long nWhich, long lSetting) {
  return PairedSet(kDispChroma, "SetDispChroma", hCamera, nWhich, lSetting);
}
long SDK_GetDispChroma(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting) {
  return PairedGet(kDispChroma, "GetDispChroma", hCamera, nWhich, plSetting);
}
long SDK_CapViewMode(ZSDK_CameraHandle hCamera, long lCategory, long* plNum, long* plViewMode) {
  const uint16_t property = Selected(kViewMode, lCategory);
  if (property == 0)
    return module::Exported("CapViewMode", hCamera, [&] { return module::DirectError(kViewMode.capApi, hCamera, 4); });
  return module::StandardCap(kViewMode.capApi, "CapViewMode", hCamera, property, kViewMode.type, plNum, plViewMode);
}
long SDK_SetViewMode(ZSDK_CameraHandle hCamera, long nWhich, long lSetting) {
  return PairedSet(kViewMode, "SetViewMode", hCamera, nWhich, lSetting);
}
long SDK_GetViewMode(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting) {
  return PairedGet(kViewMode, "GetViewMode", hCamera, nWhich, plSetting);
}
long SDK_SetDispInfoMode(ZSDK_CameraHandle hCamera, long nWhich, long lSetting) {
  return PairedSet(kDispInfoMode, "SetDispInfoMode", hCamera, nWhich, lSetting);
}
long SDK_GetDispInfoMode(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting) {
  return PairedGet(kDispInfoMode, "GetDispInfoMode", hCamera, nWhich, plSetting);
}
long SDK_SetFunctionButton(ZSDK_CameraHandle hCamera, long nFnKey, long lSetting) {
  return PairedSet(kFunctionButton, "SetFunctionButton", hCamera, nFnKey, lSetting);
}
long SDK_GetFunctionButton(ZSDK_CameraHandle hCamera, long nFnKey, long* plSetting) {
  return PairedGet(kFunctionButton, "GetFunctionButton", hCamera, nFnKey, plSetting);
}
long SDK_SetISODialHn(ZSDK_CameraHandle hCamera, long nHnDial, long lSetting) {
  return PairedSet(kISODialHn, "SetISODialHn", hCamera, nHnDial, lSetting);
}
long SDK_GetISODialHn(ZSDK_CameraHandle hCamera, long nHnDial, long* plSetting) {
  return PairedGet(kISODialHn, "GetISODialHn", hCamera, nHnDial, plSetting);
}

long SDK_CapCustomAutoPowerOff(ZSDK_CameraHandle hCamera, long* plSeconds_Min, long* plSeconds_Max) {
  return module::CapRangeEnds(kCapCustomAutoPowerOff, "CapCustomAutoPowerOff", hCamera, kCustomAutoPowerOffProperty,
                              QLN_PTP_DATA_TYPE_UINT16, plSeconds_Min, plSeconds_Max);
}
long SDK_CapCustomStudioPowerSave(ZSDK_CameraHandle hCamera, long* plSeconds_Min, long* plSeconds_Max) {
  return module::CapRangeEnds(kCapCustomStudioPowerSave, "CapCustomStudioPowerSave", hCamera,
                              kCustomStudioPowerSaveProperty, QLN_PTP_DATA_TYPE_UINT16, plSeconds_Min, plSeconds_Max);
}

CAPDECK_FAMILY_REPLACEABLE long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting1, long setting2, long setting3) {
  return module::Exported("SetCustomDispInfo", hCamera, [&] {
    const std::array<long, 3> values{setting1, setting2, setting3};
    for (size_t item = 0; item < kCustomDispItems.size(); ++item) {
      CCameraParamForSetInt request(kSetCustomDispInfo, hCamera, kCustomDispItems[item], QLN_PTP_DATA_TYPE_UINT32);
      request.SetApiParam(values[item]);
      if (module::RunSet(request) != 0) return -1L;
    }
    return 0L;
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting1, long* pSetting2, long* pSetting3) {
  return module::Exported("GetCustomDispInfo", hCamera, [&] {
    const std::array<long*, 3> outputs{pSetting1, pSetting2, pSetting3};
    for (size_t item = 0; item < kCustomDispItems.size(); ++item) {
      if (module::ReadUnsigned32(kGetCustomDispInfo, hCamera, kCustomDispItems[item], outputs[item]) != 0) return -1L;
    }
    return 0L;
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_CapCustomDispInfo(ZSDK_CameraHandle hCamera, long* plNum1, long* plNum2, long* plNum3, long* pSetting1,
                           long* pSetting2, long* pSetting3) {
  return module::Exported("CapCustomDispInfo", hCamera, [&] {
    CCameraCommandCustomDispInfo request(CCameraCommandCustomDispInfo::API_CAP, hCamera);
    request.plCount[0] = plNum1;
    request.plCount[1] = plNum2;
    request.plCount[2] = plNum3;
    request.plValues[0] = pSetting1;
    request.plValues[1] = pSetting2;
    request.plValues[2] = pSetting3;
    return module::RunCommand(request);
  });
}
