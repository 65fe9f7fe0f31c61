#pragma once
// The image-quality properties of the simulated tethering camera, each with the list or range it
// takes in the values a host names: quality, film simulation, colour space, noise reduction, the
// tones, sharpness, grain, the chrome effects, wide dynamic range, clarity, file format, RAW
// compression, portrait enhancer, the AI, tone-mapping and D-range priority switches, and the
// colour/monochrome pair on its 37-step axes (-180 to 180 by 10).
#include <cstdint>

#include "sim/model.h"

namespace sim::tether {

inline constexpr uint16_t kColorMonochromeWarmCool = 0xD104;
inline constexpr uint16_t kColorMonochromeMagentaGreen = 0xD031;

// Adds or replaces these properties in config.
void AddImageQualityProperties(CameraConfig& config);

}  // namespace sim::tether
