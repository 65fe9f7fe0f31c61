// Movie recording functions over texts and small datasets: time codes and their start setting, the
// digital zoom range, LUT settings by category, clip texts, recording and remaining times, the
// movie media capacity, and the ND preset with its list.
#include <array>

#include "lut/lut_commands.h"
#include "media/media_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"
#include "movie/movie_commands.h"

namespace {

constexpr uint16_t kTimeCodeStartProperty = 0xD266;
constexpr uint16_t kTimeCodeCurrentProperty = 0xD292;
constexpr uint16_t kRecordingTimeProperty = 0xD284;
constexpr uint16_t kRemainingTimeProperty = 0xD285;

constexpr int kCapLUTSettings = 0x364B;
constexpr int kSetLUTSettings = 0x364C;
constexpr int kGetLUTSettings = 0x364D;
// The LUT setting property of each category 1 to 5.
constexpr std::array<uint16_t, 5> kLUTSettingProperties{0xD2C0, 0xD2C1, 0xD2C2, 0xD2C5, 0xD2C6};

constexpr int kSetClipSetting = 0x3651;
constexpr int kGetClipSetting = 0x3652;
constexpr int kGetClipDisplay = 0x368B;
constexpr uint16_t kClipSettingProperty = 0xD2C4;
constexpr uint16_t kClipDisplayProperty = 0xD2DC;
constexpr int kClipTextSize = 256;

uint16_t LUTProperty(long category) {
  return category >= 1 && category <= static_cast<long>(kLUTSettingProperties.size())
             ? kLUTSettingProperties[static_cast<size_t>(category - 1)]
             : 0;
}

template <class TimeText>
long ReadTimeText(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, long* hour, long* minute,
                  long* second, long* fraction) {
  return module::Exported(name, h, [&] {
    TimeText request(api, h, property);
    request.plHour = hour;
    request.plMinute = minute;
    request.plSecond = second;
    request.plMilliSecond = fraction;
    return module::RunCommand(request);
  });
}

long ReadClipText(int api, const char* name, ZSDK_CameraHandle h, uint16_t property, char* text) {
  return module::Exported(name, h, [&] {
    CParamForGetStr request(api, h, property, QLN_PTP_DATA_TYPE_STRING);
    request.GetApiParam(text, kClipTextSize);
    return module::RunGet(request);
  });
}

}  // namespace

long SDK_GetTimeCode(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute, long* plSecond, long* plMilliSecond) {
  return ReadTimeText<CCameraCommandTimeCode>(CCameraCommandTimeCode::API_GET, "GetTimeCode", hCamera,
                                              kTimeCodeStartProperty, plHour, plMinute, plSecond, plMilliSecond);
}

long SDK_GetTimeCodeCurrentValue(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute, long* plSecond,
                                 long* plMilliSecond) {
  return ReadTimeText<CCameraCommandTimeCodeCurrentValue>(CCameraCommandTimeCodeCurrentValue::API_GET,
                                                          "GetTimeCodeCurrentValue", hCamera, kTimeCodeCurrentProperty,
                                                          plHour, plMinute, plSecond, plMilliSecond);
}

long SDK_GetMovieRecordingTime(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute, long* plSecond) {
  return ReadTimeText<CCameraCommandMovieRecordingTime>(CCameraCommandMovieRecordingTime::API_GET,
                                                        "GetMovieRecordingTime", hCamera, kRecordingTimeProperty,
                                                        plHour, plMinute, plSecond, nullptr);
}

long SDK_GetMovieRemainingTime(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute, long* plSecond) {
  return ReadTimeText<CCameraCommandMovieRemainingTime>(CCameraCommandMovieRemainingTime::API_GET,
                                                        "GetMovieRemainingTime", hCamera, kRemainingTimeProperty,
                                                        plHour, plMinute, plSecond, nullptr);
}

long SDK_CapTimeCodeStartSetting(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting) {
  return module::Exported("CapTimeCodeStartSetting", hCamera, [&] {
    CCameraCommandTimeCodeStartSetting request(CCameraCommandTimeCodeStartSetting::API_CAP, hCamera);
    request.plNum = plNum;
    request.plsetting = plSetting;
    return module::RunCommand(request);
  });
}

long SDK_SetTimeCodeStartSetting(ZSDK_CameraHandle hCamera, long lSetting, long lHour, long lMinute, long lSecond,
                                 long lMilliSecond) {
  return module::Exported("SetTimeCodeStartSetting", hCamera, [&] {
    CCameraCommandTimeCodeStartSetting request(CCameraCommandTimeCodeStartSetting::API_SET, hCamera);
    request.lsetting = lSetting;
    request.lHour = lHour;
    request.lMinute = lMinute;
    request.lSecond = lSecond;
    request.lMilliSecond = lMilliSecond;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieDigitalZoomRange(ZSDK_CameraHandle hCamera, long* plCurrent, long* plMin, long* plMax) {
  return module::Exported("GetMovieDigitalZoomRange", hCamera, [&] {
    CCameraCommandMovieDigitalZoomRange request(CCameraCommandMovieDigitalZoomRange::API_GET, hCamera);
    request.plCurrent = plCurrent;
    request.plMin = plMin;
    request.plMax = plMax;
    return module::RunCommand(request);
  });
}

long SDK_CapLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long* plNum, long* plSetting) {
  const uint16_t property = LUTProperty(lCategory);
  if (property == 0)
    return module::Exported("CapLUTSettings", hCamera, [&] { return module::DirectError(kCapLUTSettings, hCamera, 4); });
  return module::StandardCap(kCapLUTSettings, "CapLUTSettings", hCamera, property, QLN_PTP_DATA_TYPE_UINT16, plNum,
                             plSetting);
}

long SDK_SetLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long lSetting) {
  const uint16_t property = LUTProperty(lCategory);
  if (property == 0)
    return module::Exported("SetLUTSettings", hCamera, [&] { return module::DirectError(kSetLUTSettings, hCamera, 4); });
  return module::StandardSet(kSetLUTSettings, "SetLUTSettings", hCamera, property, QLN_PTP_DATA_TYPE_UINT16, lSetting);
}

long SDK_GetLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long* plSetting) {
  const uint16_t property = LUTProperty(lCategory);
  if (property == 0)
    return module::Exported("GetLUTSettings", hCamera, [&] { return module::DirectError(kGetLUTSettings, hCamera, 4); });
  return module::StandardGet(kGetLUTSettings, "GetLUTSettings", hCamera, property, QLN_PTP_DATA_TYPE_UINT16, plSetting);
}

long SDK_GetLUTSettingsUserFileList(ZSDK_CameraHandle hCamera, long lCategory, SDK_LUTUserFileList* pUserFileList) {
  return module::Exported("GetLUTSettingsUserFileList", hCamera, [&] {
    if (lCategory < 1 || lCategory > static_cast<long>(kLUTSettingProperties.size()))
      return module::DirectError(CCameraCommandLUTSettingsUserFileList::API_GET, hCamera, 4);
    CCameraCommandLUTSettingsUserFileList request(CCameraCommandLUTSettingsUserFileList::API_GET, hCamera);
    request.lPropertyCode = CCameraCommandLUTSettingsUserFileList::PROP_BASE + lCategory;
    request.pUserFileList = pUserFileList ? pUserFileList->strUserLUT1 : nullptr;
    return module::RunCommand(request);
  });
}

long SDK_GetLUTList(ZSDK_CameraHandle hCamera, SDK_LUTListInfo* pMedia, SDK_LUTListInfo* pVf, SDK_LUTListInfo* pOutput) {
  return module::Exported("GetLUTList", hCamera, [&] {
    CCameraCommandLUTList request(CCameraCommandLUTList::API_GET, hCamera);
    request.pMedia = pMedia;
    request.pVf = pVf;
    request.pOutput = pOutput;
    return module::RunCommand(request);
  });
}

long SDK_SetClipSetting(ZSDK_CameraHandle hCamera, const char* pClipSetting) {
  return module::Exported("SetClipSetting", hCamera, [&] {
    CParamForSetStr request(kSetClipSetting, hCamera, kClipSettingProperty, QLN_PTP_DATA_TYPE_STRING);
    request.SetApiParam(const_cast<char*>(pClipSetting));
    return module::RunSet(request);
  });
}

long SDK_GetClipSetting(ZSDK_CameraHandle hCamera, char* pClipSetting) {
  return ReadClipText(kGetClipSetting, "GetClipSetting", hCamera, kClipSettingProperty, pClipSetting);
}

long SDK_GetClipDisplay(ZSDK_CameraHandle hCamera, char* pClipDisplay) {
  return ReadClipText(kGetClipDisplay, "GetClipDisplay", hCamera, kClipDisplayProperty, pClipDisplay);
}

long SDK_GetMovieMediaCapacity(ZSDK_CameraHandle hCamera, char* pCFCapacity, char* pSDCapacity, char* pSSDCapacity) {
  return module::Exported("GetMovieMediaCapacity", hCamera, [&] {
    CCameraCommandMovieMediaCapacity request(CCameraCommandMovieMediaCapacity::API_CODE, hCamera);
    request.pCFCapacity = pCFCapacity;
    request.pSDCapacity = pSDCapacity;
    request.pSSDCapacity = pSSDCapacity;
    return module::RunCommand(request);
  });
}

long SDK_SetMovieNDPreset(ZSDK_CameraHandle hCamera, long lMode, long lUnit, long lSetting) {
  return module::Exported("SetMovieNDPreset", hCamera, [&] {
    CCameraCommandMovieNDPreset request(CCameraCommandMovieNDPreset::API_SET, hCamera);
    request.lMode = lMode;
    request.lUnit = lUnit;
    request.lSetting = lSetting;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieNDPreset(ZSDK_CameraHandle hCamera, long* plMode, long* plUnit, long* plSetting) {
  return module::Exported("GetMovieNDPreset", hCamera, [&] {
    CCameraCommandMovieNDPreset request(CCameraCommandMovieNDPreset::API_GET, hCamera);
    request.plMode = plMode;
    request.plUnit = plUnit;
    request.plSetting = plSetting;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieNDPresetList(ZSDK_CameraHandle hCamera, long* plSetting) {
  return module::Exported("GetMovieNDPresetList", hCamera, [&] {
    CCameraCommandGetMovieNDPresetList request(CCameraCommandGetMovieNDPresetList::API_GET, hCamera);
    request.plSetting = plSetting;
    return module::RunCommand(request);
  });
}
