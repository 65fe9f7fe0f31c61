#pragma once
// Records an error of a call that fails before any pipeline runs: a plain request with the
// call's API code and handle, bound to the handle's instance, whose SdkApiReturnValue maps and
// stores the error. Returns -1 (0 for error 0).
#include "core/sdk_types.h"

namespace front {
long RecordError(int apiCode, ZSDK_CameraHandle handle, NsSDK::SDKErr error);
}
