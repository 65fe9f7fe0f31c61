#pragma once
// Real JPEG files for the simulated camera's images and thumbnails.
#include <cstdint>
#include <vector>

namespace sim {

// A width x height colour picture whose content depends on seed, baseline JPEG; throws on failure.
std::vector<uint8_t> MakeJpeg(int width, int height, uint32_t seed, int quality = 85);

}  // namespace sim
