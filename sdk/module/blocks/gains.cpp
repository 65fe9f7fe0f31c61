// Red and blue gains carried as one "red:80:blue" text: white balance and live view.
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "params/composite_params.h"

namespace {

struct GainProperty {
  int setApi;
  int getApi;
  uint16_t code;
};
constexpr GainProperty kWhiteBalanceGain{0x2351, 0x2352, 0x5006};
constexpr GainProperty kLiveViewGain{0x3317, 0x3318, 0xD179};

long SetGains(const char* name, const GainProperty& gain, ZSDK_CameraHandle h, long red, long blue) {
  return module::Exported(name, h, [&] {
    CCameraParamRGBGain request(gain.setApi, h, gain.code, QLN_PTP_DATA_TYPE_STRING);
    request.SetApiParam(red, blue);
    return module::RunSet(request);
  });
}

long GetGains(const char* name, const GainProperty& gain, ZSDK_CameraHandle h, long* red, long* blue) {
  return module::Exported(name, h, [&] {
    CCameraParamRGBGain request(gain.getApi, h, gain.code, QLN_PTP_DATA_TYPE_STRING);
    request.GetApiParam(red, blue);
    return module::RunGet(request);
  });
}

}  // namespace

long SDK_SetWhiteBalanceGain(ZSDK_CameraHandle hCamera, long rGain, long bGain) {
  return SetGains("SetWhiteBalanceGain", kWhiteBalanceGain, hCamera, rGain, bGain);
}

long SDK_GetWhiteBalanceGain(ZSDK_CameraHandle hCamera, long* pRGain, long* pBGain) {
  return GetGains("GetWhiteBalanceGain", kWhiteBalanceGain, hCamera, pRGain, pBGain);
}

long SDK_SetLiveViewWhiteBalanceGain(ZSDK_CameraHandle hCamera, long rGain, long bGain) {
  return SetGains("SetLiveViewWhiteBalanceGain", kLiveViewGain, hCamera, rGain, bGain);
}

long SDK_GetLiveViewWhiteBalanceGain(ZSDK_CameraHandle hCamera, long* pRGain, long* pBGain) {
  return GetGains("GetLiveViewWhiteBalanceGain", kLiveViewGain, hCamera, pRGain, pBGain);
}
