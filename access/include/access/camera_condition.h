/*
 * Holds one snapshot of the camera's exposure settings. Six settings are stored as a 64-bit value
 * followed by a 64-bit result, and aperture, shutter speed and white balance also have a 256-byte
 * text. The checks at the end stop the build when a field changes size or place, since both sides
 * read the bytes by offset.
 */
#pragma once
// The bundle's camera-condition record: 1148 bytes, packed, copied whole between bundle and host.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct _CAMERA_CONDITION {
  char cameraName[256];  // maker, one space, product; empty while no camera is open
  char apertureText[256];
  std::int64_t aperture;
  std::int64_t apertureResult;
  char shutterSpeedText[256];
  std::int64_t shutterSpeed;
  std::int64_t shutterSpeedResult;
  std::int64_t sensitivity;
  std::int64_t sensitivityResult;
  std::int64_t exposureBias;
  std::int64_t exposureBiasResult;
  char whiteBalanceText[256];
  std::int64_t whiteBalanceMode;
  std::int64_t whiteBalanceModeResult;
  std::int64_t colorTemperature;
  std::int64_t colorTemperatureResult;
  std::int64_t shutterSpeedExtension;  // 1 for bulb
  std::int32_t shutterSpeedTextForm;   // 0 fraction, 1 seconds, 2 other
  std::uint8_t reserved[16];
};
#pragma pack(pop)

// Four texts (1024), thirteen 64-bit fields (104), the text form (4) and the reserved bytes (16)
// make 1148. With ordinary 8-byte alignment the compiler would pad the tail to 1152, so the
// packing must stay.
static_assert(sizeof(_CAMERA_CONDITION) == 1148);
static_assert(offsetof(_CAMERA_CONDITION, apertureText) == 256);
static_assert(offsetof(_CAMERA_CONDITION, aperture) == 512);
static_assert(offsetof(_CAMERA_CONDITION, shutterSpeedText) == 528);
static_assert(offsetof(_CAMERA_CONDITION, shutterSpeed) == 784);
static_assert(offsetof(_CAMERA_CONDITION, sensitivity) == 800);
static_assert(offsetof(_CAMERA_CONDITION, exposureBias) == 816);
static_assert(offsetof(_CAMERA_CONDITION, whiteBalanceText) == 832);
static_assert(offsetof(_CAMERA_CONDITION, whiteBalanceMode) == 1088);
static_assert(offsetof(_CAMERA_CONDITION, colorTemperature) == 1104);
static_assert(offsetof(_CAMERA_CONDITION, shutterSpeedExtension) == 1120);
static_assert(offsetof(_CAMERA_CONDITION, shutterSpeedTextForm) == 1128);
static_assert(offsetof(_CAMERA_CONDITION, reserved) == 1132);
