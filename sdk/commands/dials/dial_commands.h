#pragma once
// Operating controls: the command-dial behaviour (four properties together) and the function-lock
// categories (three masks of lockable functions, with the functions each category may lock).
#include <cstdint>

#include "core/command.h"
#include "params/change_converter.h"

struct SDK_PROPERTY;

class CCameraCommandCommandDialSetting : public CCommand {
 public:
  static constexpr int API_SET = 0x4923, API_GET = 0x4924;
  CCameraCommandCommandDialSetting(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetCommandDialSetting();
  NsSDK::SDKErr Exec_GetCommandDialSetting();

  long rotateDir = 0, changeMainSub = 0, apertureSetting = 0, menusAndPlayback = 0;
  long *pRotateDir = nullptr, *pChangeMainSub = nullptr, *pApertureSetting = nullptr, *pMenusAndPlayback = nullptr;
};

class CCameraCommandFunctionLockCategory : public CCommand {
 public:
  static constexpr int API_SET = 0x4041, API_GET = 0x4042, API_CAP = 0x4078;
  static constexpr int MAX_FUNCTIONS = 32;  // room of each caller's value array
  CCameraCommandFunctionLockCategory(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetFunctionLockCategory();
  NsSDK::SDKErr Exec_GetFunctionLockCategory();
  NsSDK::SDKErr Exec_CapFunctionLockCategory();
  // The single functions (1 << bit) of a mask; values may be null (count only).
  static void CapsApiConvert(long mask, long unused, long* values, long* count);
  // Change-report group: 0xD36F, 0xD370, 0xD306 into slots 1, 2, 3.
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);

  long lCategory[3] = {};
  long* plCategory[3] = {};
  long* plCount[3] = {};
  long* plValues[3] = {};
};
