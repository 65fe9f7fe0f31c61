#pragma once
// Live-view roads a model's camera has that the default tethering camera lacks, each turned on by
// a test: the live-view image size the camera sends and takes (0xD174), its digital teleconverter
// named in its line's codes (with which the line's tables give a zoomed display point room to
// move).
#include <cstdint>

#include "sim/camera.h"
#include "sim/model.h"

namespace sim::tether {

// The live-view image size class: 1 the largest (1024 by 768), 2 (640 by 480), 3 the smallest
// (320 by 240).
inline constexpr uint16_t kLiveViewImageSize = 0xD174;
inline constexpr int64_t kLiveViewImageSizes[] = {1, 2, 3};
inline constexpr int64_t kFirstLiveViewImageSize = 2;
// The digital teleconverter in the line's codes: 0 off, 1 to 3 the 35, 50 and 63 mm equivalents.
inline constexpr uint16_t kDigitalTeleconverter = 0xD1B3;
inline constexpr int64_t kTeleconverterCodes[] = {0, 1, 2, 3};

// The camera reports its live-view image size and takes a new one, class 2 to start.
void WithLiveViewImageSize(CameraConfig& config);
// The camera names its digital teleconverter in its line's codes, off to start.
void WithTeleconverterCodes(CameraConfig& config);

}  // namespace sim::tether
