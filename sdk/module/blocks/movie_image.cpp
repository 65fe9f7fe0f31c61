// Movie picture settings that are not plain triples: white-balance fine tune of a chosen mode,
// colour compensation and tuning ranges, monochrome toning, presets and the preset list.
#include "blocks/range_ends.h"
#include "colour/colour_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"
#include "whitebalance/wb_commands.h"

namespace {

constexpr int kCapMovieMonochromaticColor = 0x3607;
constexpr uint16_t kMovieWarmCoolProperty = 0xD273;
constexpr uint16_t kMovieRedGreenProperty = 0xD274;
constexpr int kCapMovieWhiteBalanceCC = 0x367B;
constexpr uint16_t kMovieWhiteBalanceCCProperty = 0xD2D6;
constexpr int kCapMovieWBColorTuningEx = 0x367E;
constexpr uint16_t kMovieWBColorTuningExProperty = 0xD2D7;

}  // namespace

long SDK_CapMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTuneR_Min, long* plTuneB_Min,
                                  long* plTuneR_Max, long* plTuneB_Max) {
  return module::Exported("CapMovieWhiteBalanceTune", hCamera, [&] {
    CCameraCommandMovieWhiteBalanceTune request(CCameraCommandMovieWhiteBalanceTune::API_CAP, hCamera);
    request.lWBMode = lWBMode;
    request.plTuneR_Min = plTuneR_Min;
    request.plTuneB_Min = plTuneB_Min;
    request.plTuneR_Max = plTuneR_Max;
    request.plTuneB_Max = plTuneB_Max;
    return module::RunCommand(request);
  });
}

long SDK_SetMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long lTuneR, long lTuneB) {
  return module::Exported("SetMovieWhiteBalanceTune", hCamera, [&] {
    CCameraCommandMovieWhiteBalanceTune request(CCameraCommandMovieWhiteBalanceTune::API_SET, hCamera);
    request.lWBMode = lWBMode;
    request.ltuneR = lTuneR;
    request.ltuneB = lTuneB;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTune1, long* plTune2) {
  return module::Exported("GetMovieWhiteBalanceTune", hCamera, [&] {
    CCameraCommandMovieWhiteBalanceTune request(CCameraCommandMovieWhiteBalanceTune::API_GET, hCamera);
    request.lWBMode = lWBMode;
    request.plTune1 = plTune1;
    request.plTune2 = plTune2;
    return module::RunCommand(request);
  });
}

long SDK_CapMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCoolNum, long* plRedGreenNum,
                                    long* plWarmCool, long* plRedGreen) {
  return module::Exported("CapMovieMonochromaticColor", hCamera, [&] {
    if (module::RunRangeCap(kCapMovieMonochromaticColor, hCamera, kMovieWarmCoolProperty, QLN_PTP_DATA_TYPE_INT16,
                            plWarmCoolNum, plWarmCool) != 0)
      return -1L;
    return module::RunRangeCap(kCapMovieMonochromaticColor, hCamera, kMovieRedGreenProperty, QLN_PTP_DATA_TYPE_INT16,
                               plRedGreenNum, plRedGreen);
  });
}

long SDK_SetMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long lWarmCool, long lRedGreen) {
  return module::Exported("SetMovieMonochromaticColor", hCamera, [&] {
    CCameraCommandMovieMonochromaticColor request(CCameraCommandMovieMonochromaticColor::API_SET, hCamera);
    request.lWarmCool = lWarmCool;
    request.lRedGreen = lRedGreen;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCool, long* plRedGreen) {
  return module::Exported("GetMovieMonochromaticColor", hCamera, [&] {
    CCameraCommandMovieMonochromaticColor request(CCameraCommandMovieMonochromaticColor::API_GET, hCamera);
    request.plWarmCool = plWarmCool;
    request.plRedGreen = plRedGreen;
    return module::RunCommand(request);
  });
}

long SDK_CapMovieWhiteBalanceCC(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(kCapMovieWhiteBalanceCC, "CapMovieWhiteBalanceCC", hCamera, kMovieWhiteBalanceCCProperty,
                              QLN_PTP_DATA_TYPE_INT16, plSetting_Min, plSetting_Max);
}

long SDK_CapMovieWBColorTuningEx(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(kCapMovieWBColorTuningEx, "CapMovieWBColorTuningEx", hCamera,
                              kMovieWBColorTuningExProperty, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min, plSetting_Max);
}

long SDK_SetMovieWhiteBalancePreset(ZSDK_CameraHandle hCamera, long plCommand, long plPresetNum, long plCC,
                                    long plColorTuning) {
  return module::Exported("SetMovieWhiteBalancePreset", hCamera, [&] {
    CCameraCommandMovieWhiteBalancePreset request(CCameraCommandMovieWhiteBalancePreset::API_SET, hCamera);
    request.plCommand = plCommand;
    request.plPresetNum = plPresetNum;
    request.plCC = plCC;
    request.plColorTuning = plColorTuning;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieWhiteBalancePresetList(ZSDK_CameraHandle hCamera, SDK_MovieWBPreset* pCwb, long* plPresetNum,
                                        SDK_MovieWBPreset* plPreset) {
  return module::Exported("GetMovieWhiteBalancePresetList", hCamera, [&] {
    CCameraCommandMovieWhiteBalancePresetList request(CCameraCommandMovieWhiteBalancePresetList::API_GET, hCamera);
    request.pCwb = pCwb;
    request.plPresetNum = plPresetNum;
    request.plPreset = plPreset;
    return module::RunCommand(request);
  });
}
