#pragma once
// Device properties of the simulated camera behind the SDK's settings commands (exposure, white
// balance, focus, frame guides, lens, flash, dials, colour, movie, camera information, custom
// settings, LUTs), with plausible values of a current mirrorless body.
#include <vector>

#include "sim/model.h"

namespace sim::settings {

std::vector<PropertyModel> ExposureProperties();

// Adds every settings property to a camera model (replacing properties of the same code).
void AddSettingsProperties(CameraConfig& config);

}  // namespace sim::settings
