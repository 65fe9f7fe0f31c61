#pragma once
// The front's optional entries by API code (ZSDK_CapProp, ZSDK_GetProp, ZSDK_SetProp): a front
// may lack them, so every call goes through here and a missing entry answers -1.
#include "loader/zsdk_table.h"

namespace zsdk {

constexpr long kMissingEntry = -1;

template <class... Args>
long CallByApiCode(ByApiCode entry, ZSDK_CameraHandle handle, long apiCode, long nArgs, Args... args) {
  return entry ? entry(handle, apiCode, nArgs, args...) : kMissingEntry;
}

template <class... Args>
long CapProp(const ZSDKTable& api, ZSDK_CameraHandle handle, long apiCode, long nArgs, Args... args) {
  return CallByApiCode(api.ZSDK_CapProp, handle, apiCode, nArgs, args...);
}
template <class... Args>
long GetProp(const ZSDKTable& api, ZSDK_CameraHandle handle, long apiCode, long nArgs, Args... args) {
  return CallByApiCode(api.ZSDK_GetProp, handle, apiCode, nArgs, args...);
}
template <class... Args>
long SetProp(const ZSDKTable& api, ZSDK_CameraHandle handle, long apiCode, long nArgs, Args... args) {
  return CallByApiCode(api.ZSDK_SetProp, handle, apiCode, nArgs, args...);
}

}  // namespace zsdk
