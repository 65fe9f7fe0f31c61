#pragma once
// Release modes, the capture codes written to the capture-function property before InitiateCapture,
// and the camera properties and events the release commands use.
#include <cstdint>

namespace commands {

inline constexpr uint16_t kCaptureFunctionProperty = 0xD208;
inline constexpr uint16_t kAfStatusProperty = 0xD209;
inline constexpr uint16_t kFocusModeProperty = 0x500A;
inline constexpr uint16_t kShutterPriorityAfsProperty = 0xD10B;
inline constexpr uint16_t kCustomWbResultProperty = 0xD20A;
inline constexpr uint16_t kWhiteBalanceProperty = 0x5005;
inline constexpr uint16_t kReleaseErrorProperty = 0xD21C;  // Kpcsh_PTPError
inline constexpr uint16_t kImageQualityProperty = 0xD018;
inline constexpr uint16_t kBlankFramesProperty = 0xD20E;

inline constexpr uint16_t kEventCaptureComplete = 0xC006;
inline constexpr uint16_t kEventObjectAdded = 0x4002;

inline constexpr uint16_t kFocusModeSingleAf = 0x8001;
inline constexpr uint16_t kAfStatusFocused = 2;
inline constexpr uint16_t kAfStatusFailed = 3;
inline constexpr uint16_t kCustomWbFirst = 0x8008;
inline constexpr uint16_t kCustomWbLast = 0x800C;
inline constexpr uint32_t kBulbSpeedValue = 0xFFF0;  // shutter speed that stands for bulb

inline constexpr uint16_t kCodeHalfPress = 0x0200;
inline constexpr uint16_t kCodeCancelHalfPress = 0x0004;
inline constexpr uint16_t kCodeFullPress = 0x0300;
inline constexpr uint16_t kCodeFullPressToReleased = 0x0304;
inline constexpr uint16_t kCodeBulbStartArgument = 0x0400;  // constructor argument: half press first
inline constexpr uint16_t kCodeBulbStart = 0x0500;
inline constexpr uint16_t kCodeOnePushAf = 0x0600;
inline constexpr uint16_t kCodeBulbStop = 0x000C;
inline constexpr uint16_t kCodeCustomWb = 0x8000;

inline constexpr uint32_t kInitiateCaptureTimeoutMs = 35000;
inline constexpr uint32_t kCustomWbCaptureTimeoutMs = 45000;
inline constexpr uint32_t kDefaultReleaseWaitMs = 45000;
inline constexpr uint32_t kAfWaitSeconds = 5;
inline constexpr uint32_t kAfPollMs = 200;
inline constexpr uint32_t kFullPressPollIntervalMs = 78;
inline constexpr uint32_t kNormalPollIntervalMs = 600;

// How each exported release function builds its command.
struct ReleaseRow {
  int apiCode;
  const char* exportName;
  uint16_t releaseMode;
};

inline constexpr ReleaseRow kReleaseRows[] = {
    {0x3001, "SDK_Shoot", kCodeFullPressToReleased},
    {0x3002, "SDK_ShootS1", kCodeHalfPress},
    {0x3003, "SDK_CancelS1", kCodeCancelHalfPress},
    {0x3004, "SDK_ShootS2", kCodeFullPress},
    {0x3004, "SDK_ShootS2toS0", kCodeFullPressToReleased},
    {0x3005, "SDK_StartBulb", kCodeBulbStartArgument},
    {0x3006, "SDK_StopBulb", kCodeBulbStop},
    {0x3008, "SDK_1PushAF", kCodeOnePushAf},
    {0x2303, "SDK_SetAutoWhiteBalance", kCodeCustomWb},
};

inline constexpr int kApiBufferCapacity = 0x4069;

// What the half-press dispatch runs for a release mode, in the order the modes are tested.
enum class HalfPressStep { HalfPress, Cancel, OnePushAf, Unknown };
constexpr HalfPressStep HalfPressStepFor(uint32_t mode) {
  if ((mode & 0xFFF0) == kCodeHalfPress) return HalfPressStep::HalfPress;
  if ((mode & 0x000F) == 4) return HalfPressStep::Cancel;
  if ((mode & 0xFFF0) == kCodeOnePushAf) return HalfPressStep::OnePushAf;
  return HalfPressStep::Unknown;
}

// The capture code of a full press: the release mode, or during a bulb exposure (mode AND 7) OR 8.
constexpr uint16_t FullPressCaptureCode(uint32_t mode, bool bulbRunning) {
  return static_cast<uint16_t>(bulbRunning ? ((mode & 7u) | 8u) : mode);
}

}  // namespace commands
