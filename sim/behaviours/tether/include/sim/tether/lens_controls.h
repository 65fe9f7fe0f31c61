#pragma once
// The lens side of the simulated tethering camera: a power-zoom lens whose position a host moves
// and whose focal length at each position the lens queries answer, a focus limiter whose ends are
// set at the focus position and whose indicator follows it, the focus scale unit and the
// command-dial status.
#include <cstdint>
#include <functional>

#include "sim/camera.h"
#include "sim/model.h"

namespace sim::tether {

// Where the power-zoom lens stands, 1 (wide) to kLensZoomPositions (tele); a write moves it.
inline constexpr uint16_t kLensZoomPosition = 0xD170;
inline constexpr int64_t kLensZoomPositions = 8;
// The lens queries: the zoom position asked, then the focal length and its 35 mm equivalent there
// ("focal,focal35", hundredths of a millimetre, as the camera reports them).
inline constexpr uint16_t kZoomPositionAsked = 0xD38C;
inline constexpr uint16_t kFocalLengths = 0xD38E;
inline constexpr int64_t kFocalLengthAt[kLensZoomPositions] = {1600, 2300, 3000, 3800, 4600, 5500, 6600, 8000};
inline constexpr int64_t Focal35At(int64_t focal) { return focal * 3 / 2; }

// The focus limiter: "position,mode," written sets end A (position 1) or end B (2) at the focus
// position; the indicator reads "current,near,far,A,B,status" with the current focus position; the
// ranges of modes 2 (A to B), 3 and 4, one "near,far" text each; the mode, 1 off, 2 to 4 a range.
inline constexpr uint16_t kFocusLimiterPos = 0xD225;
inline constexpr uint16_t kFocusLimiterIndicator = 0xD226;
inline constexpr uint16_t kFocusLimiterRanges = 0xD227;
inline constexpr uint16_t kFocusLimiterMode = 0xD228;
inline constexpr int64_t kFocusLimiterDepth = 20;  // the indicator's near and far lie this far either side

// The focus scale unit the limiter's distances are shown in: metres or feet.
inline constexpr uint16_t kFocusScaleUnit = 0xD35F;
inline constexpr int64_t kScaleMetres = 1, kScaleFeet = 2;

// The command-dial status: four flags, the second set while exposure compensation is on the dial.
inline constexpr uint16_t kCommandDialStatus[] = {0xD033, 0xD034, 0xD035, 0xD036};

// The power zoom's drive (0xD1B8: direction × 256 + speed step, direction 1 toward tele, 0 toward
// wide) and its stop (0xD1B9): a drive starts the lens moving one position its way, and while it
// holds each read of the zoom position finds the lens a position further, until an end or the stop.
inline constexpr uint16_t kPowerZoomDrive = 0xD1B8, kPowerZoomStop = 0xD1B9;

// Adds or replaces these properties in config.
void AddLensControls(CameraConfig& config);
// Installs the behaviours that tie them together; they hold no state beyond the camera's. A moved
// lens is told with `announce` (the change report), when given.
void InstallLensControls(Camera& camera, std::function<void(uint16_t code, uint32_t value)> announce = {});

}  // namespace sim::tether
