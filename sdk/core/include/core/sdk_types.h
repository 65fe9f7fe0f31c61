#pragma once
// Basic types shared by the SDK core, the commands, the modules and the front.
#include <cstdint>

// A camera handle is the address of the camera's handle data (CCameraHandleData).
typedef char** ZSDK_CameraHandle;
// User event callback: (handle, event, user value).
typedef long (*ZSDK_UserCallback)(ZSDK_CameraHandle handle, long event, unsigned long user);

namespace NsSDK {
// Internal SDK result: 0 success. Raised as SDKErrException and caught at the pipeline entries.
typedef uint32_t SDKErr;

// The exception object: just the number.
struct SDKErrException {
  SDKErr err;
};

[[noreturn]] inline void Raise(SDKErr e) { throw SDKErrException{e}; }
// Raises e when it is an error.
inline void RaiseIf(SDKErr e) {
  if (e != 0) Raise(e);
}
}  // namespace NsSDK

namespace NsQLNPTPLib {
// Transport error: the library's last-error code, -1 for a missing entry point, -2 for a failed load.
typedef int32_t QLNPTPErr;
}  // namespace NsQLNPTPLib
