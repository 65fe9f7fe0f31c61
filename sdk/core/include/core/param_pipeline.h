#pragma once
// The three parameter entries of CSDKAPI. Include this after the parameter class headers: the
// entries call their SetParamFunc / GetParamFunc / GetCapsFunc and *_ReturnValue operations.
// A parameter request keeps its own time-out and is always checked with CheckCameraHandle.
#include "core/sdk_api.h"

inline int CSDKAPI::API_SetParamFunc(CParamForSetFunc& request) {
  return RunPipeline(
      request, false, [](auto& r) { return r.CheckCameraHandle(); }, [](auto& r) { return r.SetParamFunc(); },
      [](auto& r, NsSDK::SDKErr e) { return r.SetFunc_ReturnValue(e); });
}

inline int CSDKAPI::API_GetParamFunc(CParamForGetFunc& request) {
  return RunPipeline(
      request, false, [](auto& r) { return r.CheckCameraHandle(); }, [](auto& r) { return r.GetParamFunc(); },
      [](auto& r, NsSDK::SDKErr e) { return r.GetFunc_ReturnValue(e); });
}

inline int CSDKAPI::API_GetParamCapsFunc(CParamForGetCapsFunc& request) {
  return RunPipeline(
      request, false, [](auto& r) { return r.CheckCameraHandle(); }, [](auto& r) { return r.GetCapsFunc(); },
      [](auto& r, NsSDK::SDKErr e) { return r.GetCapsFunc_ReturnValue(e); });
}
