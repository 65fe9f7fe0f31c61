#pragma once
// Controls of the simulated tethering camera beyond its parameters and settings: the extended
// capture property the SDK's extended release writes, the force mode a host sets to make the
// camera leave its own menu, the live-view zoom steps the camera offers, its focus-point grid, the
// bounds of its focus area and its exposure compensation.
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
// Exposure compensation (0x5010) as the camera codes it, in thousandths of a stop: thirds from -3 to
// +3 (333 is a third, 1000 a stop), starting at 0. The SDK turns 1000 into the application's 30.
inline constexpr uint16_t kExposureBias = 0x5010;
inline constexpr int64_t kExposureBiasSteps[] = {-3000, -2667, -2333, -2000, -1667, -1333, -1000, -667, -333, 0,
                                                 333,   667,   1000,  1333,  1667,  2000,  2333,  2667,  3000};
// The focus area ("x,y,size"): its description lists the smallest and the largest area, whose sizes
// are the first and last AF frame sizes the line's bodies offer (1 to 6); any area inside is taken.
inline constexpr uint16_t kFocusArea = 0xD395;
inline constexpr const char* kFocusAreaCurrent = "10,20,3";
inline constexpr const char* kFocusAreaSmallest = "1,1,1";
inline constexpr const char* kFocusAreaLargest = "25,17,6";

// Adds or replaces these properties in config, keeping a zoom the config already set.
void AddCameraControls(CameraConfig& config);

}  // namespace sim::tether
