#pragma once
// A model with seamless live view: its live view keeps running while the host changes the zoom or
// settings. Such a camera reports its live-view status (0xD1BE), which puts the function that reads
// it into the SDK's list of the camera's functions: the application tells seamless models by it.
#include <cstdint>

#include "sim/model.h"

namespace sim::tether {

// Live-view status (0xD1BE), read only.
inline constexpr uint16_t kLiveViewStatus = 0xD1BE;

// Makes a camera of TetherCameraConfig a seamless-live-view model.
void AddSeamlessLiveView(CameraConfig& config);

}  // namespace sim::tether
