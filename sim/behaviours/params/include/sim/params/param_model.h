#pragma once
// Device properties of the simulated camera that the SDK's parameter classes and its reset
// expansion read: every description form (range, enumeration, none; integers and strings), the
// properties re-read after a setup or menu reset, and properties the camera refuses.
#include <cstdint>
#include <set>
#include <vector>

#include "sim/camera.h"

namespace sim::params {

// Test-only properties with large descriptions: 760 and 761 integers, 100 and 101 texts.
inline constexpr uint16_t kEnum760 = 0xD900, kEnum761 = 0xD901, kTexts100 = 0xD902, kTexts101 = 0xD903;
// A signed range {-2, 2} step 1, an unsigned range {0, 10} step 1, and {1, 0x0305} step 1 (a drive
// speed whose maximum carries a second value in its high byte).
inline constexpr uint16_t kRangeSigned = 0xD904, kRangeSmall = 0xD905, kRangeZoom = 0xD906;

// The properties a setup reset (0xD17F = 5) and a menu reset (0xD17F = 4) change on this camera.
std::vector<PropertyModel> SetupResetProperties();
std::vector<PropertyModel> MenuResetProperties();

// Adds the parameter properties and the reset properties to a camera model, leaving out `absent`
// (the camera answers DevicePropNotSupported for them).
void AddParameterProperties(CameraConfig& config, const std::set<uint16_t>& absent = {});

// Reads of these properties are answered DeviceBusy, as a camera refuses a property it cannot give now.
void RefuseAsBusy(Camera& camera, std::set<uint16_t> codes);

}  // namespace sim::params
