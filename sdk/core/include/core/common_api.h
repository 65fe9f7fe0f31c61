#pragma once
// Root of every request object (commands, parameter objects) and of the error-number objects.
#include <cstdint>

#include "core/sdk_types.h"

class CPlatformDependent;
class CGetErrorNumber;
class CHandleData;

class CCommonAPI {
 public:
  static constexpr long DEFAULT_COMMAND_TIMEOUT = 15000;

  // {API value, device value}; tables are arrays of rows with a separate row count.
  struct PARAM_CONV {
    int32_t apiValue;
    int32_t devValue;
  };

  CCommonAPI(int apiCode, ZSDK_CameraHandle handle);
  virtual ~CCommonAPI() = default;
  virtual void SetApiNumber(int apiCode) { m_iApiNumber = apiCode; }
  virtual int GetApiNumber() { return m_iApiNumber; }
  virtual uint32_t GetCmdTimeout() { return static_cast<uint32_t>(m_lCmdTimeout); }
  // 0 for e = 0; otherwise stores the error and returns -1.
  virtual int SdkApiReturnValue(NsSDK::SDKErr e);

  // Binds the request to an instance's tools (null: the instance of its handle); 0 or 1.
  NsSDK::SDKErr InitializeCommonAPI(void* instance);
  // The live handle data behind the handle; null for a null, unknown or closed handle.
  CHandleData* GetHandleData();
  const void* GetSessionHandle();
  // 6 without a handle or without a session, else 0.
  NsSDK::SDKErr CheckCameraHandle();
  void SetErrorCode(NsSDK::SDKErr e);

  static bool GetDevValueFromParamConvTable(const PARAM_CONV* table, int count, int apiValue, int& devValue);
  static bool GetApiValueFromParamConvTable(const PARAM_CONV* table, int count, long devValue, long* apiValue);

  ZSDK_CameraHandle GetCameraHandle() const { return m_hCamera; }
  void SetCameraHandle(ZSDK_CameraHandle h) { m_hCamera = h; }
  void SetCmdTimeoutValue(long ms) { m_lCmdTimeout = ms; }
  CPlatformDependent* GetPlatformDependent() const { return m_pPlatformDependent; }
  CGetErrorNumber* GetErrorNumberObj() const { return m_pGetErrorNumberObj; }

 protected:
  CPlatformDependent* m_pPlatformDependent = nullptr;
  CGetErrorNumber* m_pGetErrorNumberObj = nullptr;
  int32_t m_iApiNumber;
  int64_t m_lCmdTimeout = DEFAULT_COMMAND_TIMEOUT;
  ZSDK_CameraHandle m_hCamera;

  friend struct CoreLayout;
};
