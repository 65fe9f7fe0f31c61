#pragma once
// Live view (PTP open capture), the live-view frame and the monitor data the camera computes from
// the live image.
#include <cstdint>

#include "core/command.h"
#include "core/sdk_errors.h"
#include "params/capture_commands.h"
#include "params/param_generic.h"

class CSDKAPI;
class CCameraHandleData;
class CPTPCommand;

class CCameraCommandOpenCapture : public CCommandOpenCapture {
 public:
  static constexpr int API_START = 0x3301;
  static constexpr int API_STOP = 0x3302;
  static constexpr int API_START_LOCAL = 0x3334;
  static constexpr uint16_t LIVE_VIEW_MODE_PROPERTY = 0xD23C;
  static constexpr uint32_t LIVE_VIEW_POLL_INTERVAL_MS = 30;

  CCameraCommandOpenCapture(int apiCode, ZSDK_CameraHandle handle) : CCommandOpenCapture(apiCode, handle) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecStartLiveView(CPTPCommand& ptp);
  NsSDK::SDKErr ExecStartLiveViewLocal(CPTPCommand& ptp);
  NsSDK::SDKErr ExecStopLiveView(CPTPCommand& ptp);
  void DesposeObjectHandles();

 private:
  NsSDK::SDKErr ExecStopLiveViewOlder(CPTPCommand& ptp, CCameraHandleData& hd);
};

// The frame goes straight into the caller's buffer; a null buffer asks only for the size.
class CCameraCommandGetLiveViewData : public CCommand {
 public:
  static constexpr int API_CODE = 0x3335;
  static constexpr uint16_t OP_GET_LIVE_VIEW_FRAME = 0x9018;
  static constexpr uint32_t FRAME_QUERY_SIZE = 4 * 1024 * 1024;

  CCameraCommandGetLiveViewData(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecGetLiveViewData(CPTPCommand& ptp);

  long* plSize = nullptr;
  uint8_t* pData = nullptr;
};

// The count argument of the monitor readers: required; with a buffer it is the buffer's capacity,
// and a capacity below zero is refused before any transfer.
inline NsSDK::SDKErr CheckMonitorCapacity(const long* plSize, const void* buffer) {
  if (plSize == nullptr) return sdkerr::kNullArgument;
  return (buffer != nullptr && *plSize < 0) ? sdkerr::kOutOfRange : sdkerr::kOk;
}

class CCameraCommandHistogramData : public CCommand {
 public:
  static constexpr int API_CODE = 0x3555;
  CCameraCommandHistogramData(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual NsSDK::SDKErr Exec_GetHistogramData(CPTPCommand& ptp);

  long* plSize = nullptr;
  long* pulData = nullptr;
};

class CCameraCommandGetFocusMapData : public CCommand {
 public:
  static constexpr int API_CODE = 0x3556;
  CCameraCommandGetFocusMapData(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override { return CheckMonitorCapacity(plSize, pFocusMapData); }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecGetFocusMapData(CPTPCommand& ptp);

  long* pFocusMapData = nullptr;
  long* plSize = nullptr;
};

// Waveform, vectorscope and RGB parade: raw blocks of one algorithm over three properties.
class CCameraCommandGetRawMonitorData : public CCommand {
 public:
  CCameraCommandGetRawMonitorData(int apiCode, ZSDK_CameraHandle handle, int ownApi, uint16_t property)
      : CCommand(apiCode, handle), m_OwnApi(ownApi), m_Property(property) {}
  NsSDK::SDKErr CheckParameter() override { return CheckMonitorCapacity(plSize, pData); }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  uint8_t* pData = nullptr;
  long* plSize = nullptr;

 private:
  int m_OwnApi;
  uint16_t m_Property;
};

class CCameraCommandGetWaveFormData : public CCameraCommandGetRawMonitorData {
 public:
  static constexpr int API_CODE = 0x355A;
  CCameraCommandGetWaveFormData(int apiCode, ZSDK_CameraHandle handle);
};

class CCameraCommandGetVectorScopeData : public CCameraCommandGetRawMonitorData {
 public:
  static constexpr int API_CODE = 0x355B;
  CCameraCommandGetVectorScopeData(int apiCode, ZSDK_CameraHandle handle);
};

class CCameraCommandGetParadeData : public CCameraCommandGetRawMonitorData {
 public:
  static constexpr int API_CODE = 0x355C;
  CCameraCommandGetParadeData(int apiCode, ZSDK_CameraHandle handle);
};

class CCameraCommandGetMicLevelIndicator : public CCommand {
 public:
  static constexpr int API_CODE = 0x3922;
  CCameraCommandGetMicLevelIndicator(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetMicLevelIndicator();

  long* pIndicator = nullptr;  // eleven longs

 private:
  CParamForGetStr m_Param;
};
