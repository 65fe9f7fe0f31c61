// White-balance functions over the white-balance commands: mode and colour temperature (still and
// live view), the per-mode fine tune, the custom slots' area and gains (still and movie), and the
// custom white-balance measurement.
#include "blocks/command_export.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "release/custom_white_balance.h"
#include "release/release_codes.h"
#include "whitebalance/wb_commands.h"

namespace {

constexpr int kSetAutoWhiteBalance = 0x2303;
using Mode = CCameraCommandWhiteBalanceMode;
using Tune = CCameraCommandWhiteBalanceTune;

template <class Command>
long SetArea(const char* name, ZSDK_CameraHandle h, long mode, SDK_CustomWBArea* area) {
  return module::CommandExport<Command>(name, Command::API_SET, h, [&](Command& c) {
    c.lWBMode = mode;
    c.pCustomInfoSet = area;
  });
}

template <class Command>
long GetArea(const char* name, ZSDK_CameraHandle h, long mode, SDK_CustomWBArea* area) {
  return module::CommandExport<Command>(name, Command::API_GET, h, [&](Command& c) {
    c.lWBMode = mode;
    c.pCustomInfoGet = area;
  });
}

template <class Command>
long RunGain(const char* name, int api, ZSDK_CameraHandle h, long mode, SDK_WB_GAIN* gain, SDK_WB_INFO* info) {
  return module::CommandExport<Command>(name, api, h, [&](Command& c) {
    c.lWBMode = mode;
    c.pGain = gain;
    c.pInfo = info;
  });
}

}  // namespace

long SDK_SetWhiteBalanceMode(ZSDK_CameraHandle hCamera, long wbMode, long colorTemp) {
  return module::CommandExport<Mode>("SetWhiteBalanceMode", Mode::API_SET, hCamera, [&](Mode& c) {
    c.wbMode = wbMode;
    c.colorTemp = colorTemp;
  });
}

long SDK_GetWhiteBalanceMode(ZSDK_CameraHandle hCamera, long* pWbMode, long* pColorTemp) {
  return module::CommandExport<Mode>("GetWhiteBalanceMode", Mode::API_GET, hCamera, [&](Mode& c) {
    c.pWbMode = pWbMode;
    c.pColorTemp = pColorTemp;
  });
}

long SDK_SetLiveViewWhiteBalanceMode(ZSDK_CameraHandle hCamera, long wbMode) {
  return module::CommandExport<Mode>("SetLiveViewWhiteBalanceMode", Mode::API_SET_LIVEVIEW, hCamera,
                                     [&](Mode& c) { c.wbMode = wbMode; });
}

long SDK_GetLiveViewWhiteBalanceMode(ZSDK_CameraHandle hCamera, long* pWbMode) {
  // The command does not test its output for this code; it is never written through a null one.
  if (!pWbMode)
    return module::Exported("GetLiveViewWhiteBalanceMode", hCamera,
                            [&] { return module::DirectError(Mode::API_GET_LIVEVIEW, hCamera, 3); });
  return module::CommandExport<Mode>("GetLiveViewWhiteBalanceMode", Mode::API_GET_LIVEVIEW, hCamera,
                                     [&](Mode& c) { c.pWbMode = pWbMode; });
}

long SDK_SetAutoWhiteBalance(ZSDK_CameraHandle hCamera, long* pResult) {
  return module::Exported("SetAutoWhiteBalance", hCamera, [&] {
    CCameraCommandSetAutoWhiteBalance command(kSetAutoWhiteBalance, hCamera, commands::kCodeCustomWb);
    command.pResult = pResult;
    return module::RunCommand(command);
  });
}

long SDK_CapWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTuneR_Min, long* plTuneB_Min,
                             long* plTuneR_Max, long* plTuneB_Max) {
  return module::CommandExport<Tune>("CapWhiteBalanceTune", Tune::API_CAP, hCamera, [&](Tune& c) {
    c.lWBMode = lWBMode;
    c.plTuneR_Min = plTuneR_Min;
    c.plTuneB_Min = plTuneB_Min;
    c.plTuneR_Max = plTuneR_Max;
    c.plTuneB_Max = plTuneB_Max;
  });
}

long SDK_SetWhiteBalanceTune(ZSDK_CameraHandle hCamera, long wbMode, long tune1, long tune2) {
  return module::CommandExport<Tune>("SetWhiteBalanceTune", Tune::API_SET, hCamera, [&](Tune& c) {
    c.lWBMode = wbMode;
    c.tune1 = tune1;
    c.tune2 = tune2;
  });
}

long SDK_GetWhiteBalanceTune(ZSDK_CameraHandle hCamera, long wbMode, long* pTune1, long* pTune2) {
  return module::CommandExport<Tune>("GetWhiteBalanceTune", Tune::API_GET, hCamera, [&](Tune& c) {
    c.lWBMode = wbMode;
    c.pTune1 = pTune1;
    c.pTune2 = pTune2;
  });
}

long SDK_SetCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo) {
  return SetArea<CCameraCommandCustomWBArea>("SetCustomWBArea", hCamera, lWBMode, pCustomInfo);
}

long SDK_GetCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo) {
  return GetArea<CCameraCommandCustomWBArea>("GetCustomWBArea", hCamera, lWBMode, pCustomInfo);
}

long SDK_SetMovieCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo) {
  return SetArea<CCameraCommandMovieCustomWBArea>("SetMovieCustomWBArea", hCamera, lWBMode, pCustomInfo);
}

long SDK_GetMovieCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo) {
  return GetArea<CCameraCommandMovieCustomWBArea>("GetMovieCustomWBArea", hCamera, lWBMode, pCustomInfo);
}

long SDK_SetCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain, SDK_WB_INFO* pInfo) {
  using C = CCameraCommandCustomWBGain;
  return RunGain<C>("SetCustomWBGain", C::API_SET, hCamera, lWBMode, pGain, pInfo);
}

long SDK_GetCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain, SDK_WB_INFO* pInfo) {
  using C = CCameraCommandCustomWBGain;
  return RunGain<C>("GetCustomWBGain", C::API_GET, hCamera, lWBMode, pGain, pInfo);
}

long SDK_SetMovieCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain, SDK_WB_INFO* pInfo) {
  using C = CCameraCommandMovieCustomWBGain;
  return RunGain<C>("SetMovieCustomWBGain", C::API_SET, hCamera, lWBMode, pGain, pInfo);
}

long SDK_GetMovieCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain, SDK_WB_INFO* pInfo) {
  using C = CCameraCommandMovieCustomWBGain;
  return RunGain<C>("GetMovieCustomWBGain", C::API_GET, hCamera, lWBMode, pGain, pInfo);
}
