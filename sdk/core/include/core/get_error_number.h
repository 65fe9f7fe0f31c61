#pragma once
#include <atomic>
// The error-number objects: the transport-to-SDK and SDK-to-public mappings and the stored pairs.
#include "core/common_api.h"

class CPTPCommand;

class CGetErrorNumber : public CCommonAPI {
 public:
  CGetErrorNumber(int apiCode, ZSDK_CameraHandle handle) : CCommonAPI(apiCode, handle) {}
  virtual CGetErrorNumber* Clone() = 0;
  // The transport-to-SDK table; an unknown error gives 25.
  virtual NsSDK::SDKErr QLNPTPErrToSDKErr(NsQLNPTPLib::QLNPTPErr e);
  // Base: SetErrorNumber(h, apiCode, SDKErrToCameraErr(e)).
  virtual void SetErrorCode(ZSDK_CameraHandle h, int apiCode, NsSDK::SDKErr e);
  virtual int SDKErrToCameraErr(NsSDK::SDKErr e) = 0;

  // Null handle: the process-wide pair; else the handle data's pair.
  static void SetErrorNumber(ZSDK_CameraHandle h, int apiCode, int number);
  // 0, or -1 when both pointers are null.
  static long GetErrorNumber(ZSDK_CameraHandle h, long* apiCode, long* number);
  static long GetSdkCompleteValue() { return 0; }
  static long GetSdkErrorValue() { return -1; }

  void SetPTPCommand(CPTPCommand* ptp) { m_pPTPCommand = ptp; }
  CPTPCommand* GetPTPCommand() const { return m_pPTPCommand; }

  static std::atomic<int32_t> st_iApiCode;
  static std::atomic<int32_t> st_iErrCode;

 protected:
  CPTPCommand* m_pPTPCommand = nullptr;
  friend struct CoreLayout;
};

// The camera build: errors the camera itself can explain are read from its status property
// 0xD21C, which is reset after every stored failure of a call with a handle.
class CCameraGetErrorNumber : public CGetErrorNumber {
 public:
  static constexpr int API_CODE = 0x1033;
  static constexpr uint16_t STATUS_PROPERTY = 0xD21C;
  explicit CCameraGetErrorNumber(int apiCode = API_CODE, ZSDK_CameraHandle h = nullptr) : CGetErrorNumber(apiCode, h) {}
  CGetErrorNumber* Clone() override;
  void SetErrorCode(ZSDK_CameraHandle h, int apiCode, NsSDK::SDKErr e) override;
  int SDKErrToCameraErr(NsSDK::SDKErr e) override;
  // Whether the map gives e's public number (else the camera's status explains it).
  static bool MappedByTable(NsSDK::SDKErr e);
  // Reads 0xD21C and stores its public number (or the read's own mapped error).
  void GetDevicePropertyErrorStatus(ZSDK_CameraHandle h, int apiCode);
};
