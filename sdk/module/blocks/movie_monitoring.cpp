// Movie monitoring data (histogram planes, focus map, waveform, vectorscope, parade) and the
// microphone level indicator: one command each into the caller's buffer.
#include "liveview/live_view_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"

namespace {

constexpr uint16_t kMicLevelIndicatorProperty = 0xD280;

template <class Reader>
long ReadRawMonitor(const char* name, ZSDK_CameraHandle h, long* plSize, char* pData) {
  return module::Exported(name, h, [&] {
    Reader request(Reader::API_CODE, h);
    request.plSize = plSize;
    request.pData = reinterpret_cast<uint8_t*>(pData);
    return module::RunCommand(request);
  });
}

}  // namespace

long SDK_GetHistogramData(ZSDK_CameraHandle hCamera, long* plSize, long* pulData) {
  return module::Exported("GetHistogramData", hCamera, [&] {
    CCameraCommandHistogramData request(CCameraCommandHistogramData::API_CODE, hCamera);
    request.plSize = plSize;
    request.pulData = pulData;
    return module::RunCommand(request);
  });
}

long SDK_GetFocusMapData(ZSDK_CameraHandle hCamera, long* plSize, long* pFocusMapData) {
  return module::Exported("GetFocusMapData", hCamera, [&] {
    CCameraCommandGetFocusMapData request(CCameraCommandGetFocusMapData::API_CODE, hCamera);
    request.plSize = plSize;
    request.pFocusMapData = pFocusMapData;
    return module::RunCommand(request);
  });
}

long SDK_GetWaveFormData(ZSDK_CameraHandle hCamera, long* plSize, char* pData) {
  return ReadRawMonitor<CCameraCommandGetWaveFormData>("GetWaveFormData", hCamera, plSize, pData);
}

long SDK_GetVectorScopeData(ZSDK_CameraHandle hCamera, long* plSize, char* pData) {
  return ReadRawMonitor<CCameraCommandGetVectorScopeData>("GetVectorScopeData", hCamera, plSize, pData);
}

long SDK_GetParadeData(ZSDK_CameraHandle hCamera, long* plSize, char* pData) {
  return ReadRawMonitor<CCameraCommandGetParadeData>("GetParadeData", hCamera, plSize, pData);
}

long SDK_GetMicLevelIndicator(ZSDK_CameraHandle hCamera, long* pIndicator) {
  return module::Exported("GetMicLevelIndicator", hCamera, [&] {
    CCameraCommandGetMicLevelIndicator request(CCameraCommandGetMicLevelIndicator::API_CODE, hCamera,
                                               kMicLevelIndicatorProperty);
    request.pIndicator = pIndicator;
    return module::RunCommand(request);
  });
}
