#pragma once
// What a family's camera offers the windows beyond the common tethering camera, chosen by the model
// name (on by default for the families whose cameras have it), and the switches a test turns on for
// what a model's camera may lack.
#include "sim/model.h"

namespace sim::tether {

inline constexpr uint16_t kDriveMode = 0xD201;
// Single, burst high and low, exposure bracketing, and 0xFFFF: no drive mode the camera can name.
inline constexpr int64_t kFamilyDriveModes[] = {4, 2, 3, 10, 0xFFFF};
// The drive modes of every other family but the Drisk model's: single (held), burst high and low,
// multiple exposure.
inline constexpr int64_t kCommonDriveModes[] = {4, 2, 3, 5};
// Bulb among the shutter speeds (0x500D), as the SDK front lists, writes and reads it.
inline constexpr uint16_t kShutterSpeed = 0x500D;
inline constexpr int64_t kShutterBulb = 0xFFFFFFFF;
inline constexpr uint16_t kFunctionCategoryLock1 = 0xD36F;
// The category locks the camera's menu offers: none, the exposure group and the drive mode (0x20).
inline constexpr int64_t kFunctionCategoryLocks1[] = {0, 0x0F, 0x20};
// The power zoom's speed (the speed a held button drives at, in tens: 10 the slowest, 80 the
// fastest); a drive at a speed is a write of the zoom drive, a stop one of the zoom stop.
inline constexpr uint16_t kLensZoomSpeed = 0xD1BF;
inline constexpr int64_t kLensZoomSpeedSlowest = 10, kLensZoomSpeedFastest = 80, kLensZoomSpeedStep = 10;
inline constexpr int64_t kLensZoomSpeedHeld = 30;
inline constexpr uint16_t kLensZoomDrive = 0xD1B8, kLensZoomStop = 0xD1B9;

// The focus choices of every family but the Drisk model's, whose module has no eye detection and
// whose windows offer lists of their own: AF modes single point, zone and wide/tracking; face
// detection on and off; eye detection auto, right, left and off. The first of each is current.
inline constexpr uint16_t kAFMode = 0x501C;
inline constexpr int64_t kFamilyAFModes[] = {0x8001, 0x8002, 0x8003};
inline constexpr uint16_t kFaceDetection = 0xD020;
inline constexpr int64_t kFamilyFaceDetection[] = {1, 2};
inline constexpr uint16_t kEyeDetection = 0xD024;
inline constexpr int64_t kFamilyEyeDetection[] = {2, 3, 4, 1};
// The sports finder of the KV0006 and KV0014 families, on the crop-mode property: off (current)
// and the finder (2); its crop area (0xD17E) is eight numbers in a text, -1 where the camera reports none.
inline constexpr uint16_t kSportsFinderMode = 0xD16F;
inline constexpr int64_t kSportsFinderModes[] = {0, 2};
inline constexpr uint16_t kCropArea = 0xD17E;

// Adds or replaces the properties of the config's model family that the windows read.
void AddFamilyRoads(CameraConfig& config);

// A camera without the extended release (no 0xD039): it releases by the 16-bit capture codes, so a
// host finds it not release-seamless and checks its buffer when the camera reports it changed.
void WithoutExtendedRelease(CameraConfig& config);

}  // namespace sim::tether
