#pragma once
// The one table of release modes whose camera codes differ from the caller's values: the
// conversion table serves it for the release capability (0x1111), the release-mode list reads the
// camera's codes through it, and ZSDK_Release translates the caller's modes with it.
#include <cstdint>

#include "core/common_api.h"

namespace front::release {

// {interface value, camera value}
inline constexpr CCommonAPI::PARAM_CONV kReleaseModeTable[] = {
    {32, 5},
    {16, 6},
    {15, 14},
};
inline constexpr int kReleaseModeTableRows = static_cast<int>(sizeof kReleaseModeTable / sizeof kReleaseModeTable[0]);

// A caller's mode as the camera's code; other values unchanged.
constexpr long CameraReleaseMode(long mode) {
  for (const auto& row : kReleaseModeTable)
    if (row.apiValue == mode) return row.devValue;
  return mode;
}

// A camera code as the caller's mode; other values unchanged.
constexpr int32_t CallerReleaseMode(int32_t camera) {
  for (const auto& row : kReleaseModeTable)
    if (row.devValue == camera) return row.apiValue;
  return camera;
}

}  // namespace front::release
