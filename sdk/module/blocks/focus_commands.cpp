// Focus functions over the focus and AF-area commands: the focus limiter's positions, indicator and
// ranges, the AF-C custom parameters, the custom AF zones and the tracking-AF frame.
#include "afarea/af_custom_commands.h"
#include "blocks/command_export.h"
#include "focus/focus_limiter.h"
#include "frameguide/frame_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {

constexpr uint16_t kLimiterSettingProperty = 0xD225;
constexpr uint16_t kLimiterIndicatorProperty = 0xD226;
constexpr uint16_t kTrackingFrameProperty = 0xD1C5;

// The limiter command takes the property it works on beside the API code.
template <class Fill>
long Limiter(const char* name, int api, uint16_t property, ZSDK_CameraHandle h, Fill fill) {
  return module::Exported(name, h, [&] {
    CCameraCommandFocusLimiter command(api, h, property);
    fill(command);
    return module::RunCommand(command);
  });
}

using LimiterCommand = CCameraCommandFocusLimiter;
using AFC = CCameraCommandAFCCustom;
using Zone = CCameraCommandFocusAreaCustom;

}  // namespace

long SDK_CapFocusLimiterPos(ZSDK_CameraHandle hCamera, long* plPosNum, long* plModeNum, long* plFocusLimiterPos,
                            long* plMode) {
  return Limiter("CapFocusLimiterPos", LimiterCommand::API_CAP, kLimiterSettingProperty, hCamera,
                 [&](LimiterCommand& c) {
                   c.plPosNum = plPosNum;
                   c.plModeNum = plModeNum;
                   c.plFocusLimitterPos = plFocusLimiterPos;
                   c.plMode = plMode;
                 });
}

long SDK_SetFocusLimiterPos(ZSDK_CameraHandle hCamera, long lFocusLimiterPos, long lMode) {
  return Limiter("SetFocusLimiterPos", LimiterCommand::API_SET, kLimiterSettingProperty, hCamera,
                 [&](LimiterCommand& c) {
                   c.lFocusLimiterPos = lFocusLimiterPos;
                   c.lMode = lMode;
                 });
}

long SDK_GetFocusLimiterIndicator(ZSDK_CameraHandle hCamera, long* pFocusLimiterIndicator) {
  return Limiter("GetFocusLimiterIndicator", LimiterCommand::API_GET, kLimiterIndicatorProperty, hCamera,
                 [&](LimiterCommand& c) { c.pFocusLimiterIndicator = pFocusLimiterIndicator; });
}

long SDK_GetFocusLimiterRange(ZSDK_CameraHandle hCamera, long* plNum, long* pFocusLimiter) {
  using C = CCameraCommandFocusLimiterRange;
  return module::CommandExport<C>("GetFocusLimiterRange", C::API_GET, hCamera, [&](C& c) {
    c.plNum = plNum;
    c.pFocusLimiter = pFocusLimiter;
  });
}

long SDK_CapAFCCustom(ZSDK_CameraHandle hCamera, long* plNum, long* plMode, long* pParam_Min, long* pParam_Max) {
  return module::CommandExport<AFC>("CapAFCCustom", AFC::API_CAP, hCamera, [&](AFC& c) {
    c.plNum = plNum;
    c.plModeCap = plMode;
    c.pParam_Min = pParam_Min;
    c.pParam_Max = pParam_Max;
  });
}

long SDK_SetAFCCustom(ZSDK_CameraHandle hCamera, long lMode, long* pParam) {
  return module::CommandExport<AFC>("SetAFCCustom", AFC::API_SET, hCamera, [&](AFC& c) {
    c.lMode = lMode;
    c.pParamSet = pParam;
  });
}

long SDK_GetAFCCustom(ZSDK_CameraHandle hCamera, long* plMode, long* pParam) {
  return module::CommandExport<AFC>("GetAFCCustom", AFC::API_GET, hCamera, [&](AFC& c) {
    c.plModeGet = plMode;
    c.pParamGet = pParam;
  });
}

long SDK_CapAFZoneCustom(ZSDK_CameraHandle hCamera, long* plNum, long* pZoneCustom) {
  return module::CommandExport<Zone>("CapAFZoneCustom", Zone::API_CAP, hCamera, [&](Zone& c) {
    c.plNum = plNum;
    c.pZoneCustomCap = pZoneCustom;
  });
}

long SDK_SetAFZoneCustom(ZSDK_CameraHandle hCamera, long lMode, long* pZoneCustom) {
  return module::CommandExport<Zone>("SetAFZoneCustom", Zone::API_SET, hCamera, [&](Zone& c) {
    c.lModeSet = lMode;
    c.pZoneCustomSet = pZoneCustom;
  });
}

long SDK_GetAFZoneCustom(ZSDK_CameraHandle hCamera, long lMode, long* pZoneCustom) {
  return module::CommandExport<Zone>("GetAFZoneCustom", Zone::API_GET, hCamera, [&](Zone& c) {
    c.lModeGet = lMode;
    c.pZoneCustomGet = pZoneCustom;
  });
}

long SDK_GetTrackingAfFrameInfo(ZSDK_CameraHandle hCamera, long* pFrameInfo) {
  return module::Exported("GetTrackingAfFrameInfo", hCamera, [&] {
    CCameraCommandTrackingAfFrameInfo command(CCameraCommandTrackingAfFrameInfo::API_GET, hCamera,
                                              kTrackingFrameProperty);
    command.pFrameInfo = pFrameInfo;
    return module::RunCommand(command);
  });
}
