// ZSDK_SendRAWFromPC, the RAW development settings, the conversion trigger and the three code texts.
#include "core/export_guard.h"
#include "zsdk/zsdk.h"
#include "core/sdk_api.h"
#include "params/param_generic.h"
#include "core/param_pipeline.h"
#include "raw/raw_commands.h"

namespace {

constexpr int kApiConvert = 0x1384;
constexpr int kApiIOPCode = 0x1385;
constexpr int kApiTetherCondition = 0x1386;
constexpr int kApiTetherCompatibility = 0x1387;
constexpr uint16_t kPropConvert = 0xD183;
constexpr uint16_t kPropIOPCode = 0xD184;
constexpr uint16_t kPropTetherCondition = 0xD186;
constexpr uint16_t kPropTetherCompatibility = 0xD187;
constexpr int kCodeTextSize = 256;

long RunCommand(ZSDK_CameraHandle handle, CCommand& command) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  return instance ? instance->API_CommandExec(command) : -1;
}

long ReadCodeText(ZSDK_CameraHandle handle, int api, uint16_t property, char* text) {
  CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
  if (!instance) return -1;
  CParamForGetStr request(api, handle, property, QLN_PTP_DATA_TYPE_STRING);
  request.GetApiParam(text, kCodeTextSize);
  return instance->API_GetParamFunc(request);
}

}  // namespace

CAPDECK_EXPORT long ZSDK_SendRAWFromPC(ZSDK_CameraHandle handle, unsigned char* pImageBuff, unsigned long ulBuffSize) {
  return CatchAllExport("ZSDK_SendRAWFromPC", -1, [&]() -> long {
    CCameraCommandSendRAWFromPC command(handle, pImageBuff, ulBuffSize);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_SetRAWSettings(ZSDK_CameraHandle handle, ZSDK_RAWSettings* pRAWSettings) {
  return CatchAllExport("ZSDK_SetRAWSettings", -1, [&]() -> long {
    CCameraCommandRAWSettings command(CCameraCommandRAWSettings::API_SET, handle, pRAWSettings);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_GetRAWSettings(ZSDK_CameraHandle handle, ZSDK_RAWSettings* pRAWSettings) {
  return CatchAllExport("ZSDK_GetRAWSettings", -1, [&]() -> long {
    CCameraCommandRAWSettings command(CCameraCommandRAWSettings::API_GET, handle, pRAWSettings);
    return RunCommand(handle, command);
  });
}

CAPDECK_EXPORT long ZSDK_ConvertRAWImage(ZSDK_CameraHandle handle, long lQuality) {
  return CatchAllExport("ZSDK_ConvertRAWImage", -1, [&]() -> long {
    CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
    if (!instance) return -1;
    CCameraParamForSetInt request(kApiConvert, handle, kPropConvert, QLN_PTP_DATA_TYPE_UINT16);
    request.SetApiParam(lQuality);
    return instance->API_SetParamFunc(request);
  });
}

CAPDECK_EXPORT long ZSDK_GetIOPCode(ZSDK_CameraHandle handle, char* pIOPCode) {
  return CatchAllExport("ZSDK_GetIOPCode", -1,
                        [&]() -> long { return ReadCodeText(handle, kApiIOPCode, kPropIOPCode, pIOPCode); });
}

CAPDECK_EXPORT long ZSDK_GetTetherRAWConditionCode(ZSDK_CameraHandle handle, char* pTetherRAWConditionCode) {
  return CatchAllExport("ZSDK_GetTetherRAWConditionCode", -1, [&]() -> long {
    return ReadCodeText(handle, kApiTetherCondition, kPropTetherCondition, pTetherRAWConditionCode);
  });
}

CAPDECK_EXPORT long ZSDK_GetTetherRawCompatibilityCode(ZSDK_CameraHandle handle, char* pTetherRawCompatibilityCode) {
  return CatchAllExport("ZSDK_GetTetherRawCompatibilityCode", -1, [&]() -> long {
    return ReadCodeText(handle, kApiTetherCompatibility, kPropTetherCompatibility, pTetherRawCompatibilityCode);
  });
}
