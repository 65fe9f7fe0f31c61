#pragma once
// Controls of the simulated tethering camera beyond its parameters and settings: the extended
// capture property the SDK's extended release writes, the force mode a host sets to make the
// camera leave its own menu, the live-view zoom steps the camera offers and its focus-point grid.
#include <cstdint>
#include <vector>

#include "sim/model.h"

namespace sim::tether {

inline constexpr uint16_t kExtendedCaptureFunction = 0xD039;
// The extended release modes the camera lists (half press, second stage, both, custom white
// balance); it takes any other bit-field code too and judges it when the capture runs.
inline constexpr int64_t kExtendedReleaseCodes[] = {0x10000, 0x20000, 0x30000, 0x80000};
inline constexpr uint16_t kForceMode = 0xD230;
// The through-image zoom: 1 is the whole image, each further step a closer magnification.
inline constexpr uint16_t kThroughImageZoom = 0xD01B;
inline constexpr int64_t kThroughImageZooms[] = {1, 2, 3, 4};
// The focus-point grid: 1 is 13 by 7 points, 2 25 by 13, 3 13 by 9, 4 25 by 17; it starts at 13 by 9.
inline constexpr uint16_t kFocusPoints = 0xD025;
inline constexpr int64_t kFocusPointGrids[] = {1, 2, 3, 4};

// Adds or replaces these properties in config, keeping a zoom the config already set.
void AddCameraControls(CameraConfig& config);

}  // namespace sim::tether
