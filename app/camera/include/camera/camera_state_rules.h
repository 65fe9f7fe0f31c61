#pragma once
// The rules behind the camera object's state questions, as plain functions of the values the object
// reads, so the views' answers can be checked without a camera.
#include <optional>

namespace camera {

// "ReleaseStatus" bits.
inline constexpr long kReleaseInProgress = 0x100;
inline constexpr long kReleaseAELock = 0x4000;
inline constexpr long kReleaseAFLock = 0x8000;

// Focus and AF values shared with the callers.
inline constexpr long kFocusManual = 1;
inline constexpr long kFocusAFS = 0x8001;
inline constexpr long kFocusAFC = 0x8002;
inline constexpr long kAFModeSinglePoint = 0x8001;
inline constexpr long kAFModeZone = 0x8002;
inline constexpr long kAFModeWide = 0x8003;

// The AF/AE-lock mask of a release status: AF and AE lock, or the AF lock alone when only that is
// asked for and the camera can move focus under AE lock.
inline constexpr long AFAELockMask(bool afLockOnly, bool movableFocusUnderAELock) {
  return (afLockOnly && movableFocusUnderAELock) ? kReleaseAFLock : (kReleaseAFLock | kReleaseAELock);
}
inline constexpr bool HasAFAELock(long releaseStatus, bool afLockOnly, bool movableFocusUnderAELock) {
  return (releaseStatus & AFAELockMask(afLockOnly, movableFocusUnderAELock)) != 0;
}

// What the live-view click, zoom and display-move answers are made of. lockFull is the lock test
// with the AF-only argument, lockAny without it.
struct LiveViewLockState {
  bool lockFull = false;
  bool lockAny = false;
};

// A click on the live image. focusPoint and afMode are the cached values, empty when unreadable.
bool CanClickLiveview(LiveViewLockState lock, std::optional<long> focusPoint, std::optional<long> afMode,
                      bool seamless, long fineGrid);
bool CanZoomLiveview(bool liveViewRunning, bool lockAny, long userAFMode, bool preAFMode);
bool CanMoveLiveviewDisplay(bool liveViewRunning, LiveViewLockState lock, std::optional<long> focusPoint,
                            bool seamless, long fineGrid);

// Whether the camera may zoom: true when either value is unreadable.
bool EnableCameraZoom(std::optional<long> focusMode, std::optional<long> afMode);

// A media status that means a card is in.
inline constexpr bool IsInsertedMedia(long status) { return status > 0 && status != 3 && status != 9; }

// The digital-teleconverter factor of a "DigitalTeleconverter" value; 1.0 for any value not tabled.
double DigitalTeleconverterFactor(long value);
// Whether the teleconverter magnifies: 140 or 200, or a focal-length equivalent (1 to 3) while the
// cached "MaskSetting" is black (1).
bool DigitalTeleconverterMagnifies(long value, std::optional<long> maskSetting);

// The drive mode a shot from the computer needs instead of this one: single (4) for multiple
// exposure (5) and panorama (7), none otherwise.
std::optional<long> TemporaryDriveModeFor(long driveMode);

// The bundle's shoot mode that mirrors the camera's release-status flags; empty when it stays.
// startedByCamera is whether the last change came from the camera.
struct ShootStatusChange {
  long mode;
  bool startedByCamera;
};
std::optional<ShootStatusChange> ShootModeForReleaseStatus(long releaseStatus, long currentMode, bool startedByCamera,
                                                           bool bulb, bool burst);

}  // namespace camera
