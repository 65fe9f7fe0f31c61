#pragma once
// Declarations of the front's exports that other translation units of the front call.
#include "core/sdk_types.h"
#include "port/export.h"

CAPDECK_EXPORT long ZSDK_Detect(long mask, char* address, char* name, long* count);
CAPDECK_EXPORT long ZSDK_Detect_Logo(char* name, char* address, long timeout, long* count);
CAPDECK_EXPORT long ZSDK_Append(long mask, char* address, char* name, long* count, void* records);

namespace front {
// The close command for a handle on its own instance; the close thread's work.
NsSDK::SDKErr CloseCameraOnItsInstance(ZSDK_CameraHandle handle);
}  // namespace front
