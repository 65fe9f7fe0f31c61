// Movie capabilities reported as the two ends of their range.
#include "blocks/range_ends.h"
#include "sdk_module/sdk_module.h"

long SDK_CapMovieFrameGuideTransparency(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(0x366B, "CapMovieFrameGuideTransparency", hCamera, 0xD2CF, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min,
                              plSetting_Max);
}

long SDK_CapMovieFrameGuideScale(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(0x36CF, "CapMovieFrameGuideScale", hCamera, 0xD2FF, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min,
                              plSetting_Max);
}

long SDK_CapBatteryWarningPercent(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(0x3674, "CapBatteryWarningPercent", hCamera, 0xD2D3, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min,
                              plSetting_Max);
}

long SDK_CapBatteryWarningVoltage(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(0x3677, "CapBatteryWarningVoltage", hCamera, 0xD2D4, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min,
                              plSetting_Max);
}

long SDK_CapFanHighSpeedOutput(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(0x36BB, "CapFanHighSpeedOutput", hCamera, 0xD2F5, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min,
                              plSetting_Max);
}

long SDK_CapFanLowSpeedOutput(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max) {
  return module::CapRangeEnds(0x36BE, "CapFanLowSpeedOutput", hCamera, 0xD2F6, QLN_PTP_DATA_TYPE_UINT16, plSetting_Min,
                              plSetting_Max);
}
