#pragma once
// The release entries of the loader's table: the bundle's wrappers around the front's release
// functions, reached through g_pKorvaneSDK, with their retry and wait rules.
#include "zsdk/zsdk_entry_points.h"

long replace_ZSDK_Release(ZSDK_CameraHandle handle, long mode, long* shotOpt, long* status);
long replace_ZSDK_ReleaseEx(ZSDK_CameraHandle handle, long mode, long* shotOpt, long* status);
// Whether the camera offers release mode 15 (cancel of a running release).
bool IsShootCancelSupport(ZSDK_CameraHandle handle);
