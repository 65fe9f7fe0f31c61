/*
 * Decides from plain values whether the live view may be clicked, zoomed or moved, which
 * teleconverter factor applies, and which drive or shoot mode a shot needs. Nothing here reads the
 * camera or keeps state, so the same arguments give the same answer. CKVCamera reads the
 * properties first, passes them in and then applies the result: SetTempDriveModeForShoot uses
 * TemporaryDriveModeFor, and UpdateCameraShootStatus uses ShootModeForReleaseStatus. An empty
 * optional argument stands for a value the caller does not have, and each rule decides for itself
 * whether that allows or refuses.
 */
#include "camera/camera_state_rules.h"

namespace camera {

// Under a partial lock only one combination is refused on a camera without seamless live view: a
// focus-point count off the fine grid together with single-point AF. With fineGrid 4, count 3 and
// single point give false, while count 3 with another AF mode, or count 4 with single point, gives
// true.
bool CanClickLiveview(LiveViewLockState lock, std::optional<long> focusPoint, std::optional<long> afMode,
                      bool seamless, long fineGrid) {
  // The full lock is tested first because it refuses whatever the other arguments say, seamless
  // included.
  if (lock.lockFull) return false;
  if (!lock.lockAny) return true;
  // Missing values refuse only once a lock is held. The test also has to come before the last
  // line, which dereferences both optionals.
  if (!focusPoint || !afMode) return false;
  if (seamless) return true;
  return !(*focusPoint != fineGrid && *afMode == kAFModeSinglePoint);
}

// Without live view there is nothing to restrict. With it, preAFMode refuses zoom even when no
// lock is held, whereas a lock refuses only if the user's AF mode is something other than single
// point.
bool CanZoomLiveview(bool liveViewRunning, bool lockAny, long userAFMode, bool preAFMode) {
  if (!liveViewRunning) return true;
  return !((lockAny && userAFMode != kAFModeSinglePoint) || preAFMode);
}

// Like CanClickLiveview, but the AF mode plays no part: under a partial lock without seamless
// support, a count off the fine grid is enough to refuse.
bool CanMoveLiveviewDisplay(bool liveViewRunning, LiveViewLockState lock, std::optional<long> focusPoint,
                            bool seamless, long fineGrid) {
  if (!liveViewRunning) return true;
  if (lock.lockFull) return false;
  if (lock.lockAny) {
    // Comes before the seamless test, so an unknown count refuses on seamless cameras too, and the
    // dereference below always has a value.
    if (!focusPoint) return false;
    if (!seamless && *focusPoint != fineGrid) return false;
  }
  return true;
}

bool EnableCameraZoom(std::optional<long> focusMode, std::optional<long> afMode) {
  // Unknown values allow zoom here, the opposite of CanClickLiveview, so a failed read does not
  // disable the control.
  if (!focusMode || !afMode) return true;
  return *focusMode != kFocusAFC && *afMode == kAFModeSinglePoint;
}

// 140 and 200 are the factor in hundredths, but 1, 2 and 3 are codes that need the lookup. Codes
// such as 0 and 100, the OFF and 10 rows of the DigitalTeleconverter table, fall to the default
// and leave sizes unscaled.
double DigitalTeleconverterFactor(long value) {
  switch (value) {
    case 140: return 1.4;
    case 200: return 2.0;
    case 1: return 1.286;
    case 2: return 1.804;
    case 3: return 2.273;
    default: return 1.0;
  }
}

// 140 and 200 magnify whatever the mask is. Codes 1 to 3 do so only with mask setting 1, the BLACK
// row of the MaskSetting table; any other mask, or an unknown one, gives false.
bool DigitalTeleconverterMagnifies(long value, std::optional<long> maskSetting) {
  if (value == 140 || value == 200) return true;
  return (value == 1 || value == 2 || value == 3) && maskSetting && *maskSetting == 1;
}

// 5 and 7 are the MultiExpocure and Panorama rows of the DriveMode table, and 4 is the S row. An
// empty result tells SetTempDriveModeForShoot to leave the camera's drive mode alone.
std::optional<long> TemporaryDriveModeFor(long driveMode) {
  if (driveMode == 5 || driveMode == 7) return 4;
  return std::nullopt;
}

// Returns the change to make, or nothing when the current mode should stand. The flag in the
// result is stored by UpdateCameraShootStatus and comes back as startedByCamera on the next call,
// which is how the end of a release knows whether there is a mode to clear. Example: mode 0 with a
// release in progress and burst gives {4, true}; the next status without a release then gives {0,
// false}.
std::optional<ShootStatusChange> ShootModeForReleaseStatus(long releaseStatus, long currentMode, bool startedByCamera,
                                                           bool bulb, bool burst) {
  // The caller casts these numbers straight to ShootMode, so they have to stay equal to that
  // enum's values.
  constexpr long kSequential = 2, kNormal = 1, kBulb = 3, kBurst = 4, kNone = 0;
  // A running sequential shoot is never relabelled, neither when a release starts nor when it
  // ends.
  if (currentMode == kSequential) return std::nullopt;
  if (releaseStatus & kReleaseInProgress) {
    // Bulb wins over burst when both are set.
    const long wanted = bulb ? kBulb : burst ? kBurst : kNormal;
    // Normal mode also stands when bulb or burst is wanted: mode 1 with burst stays 1, while mode
    // 4 with bulb becomes 3.
    if (currentMode == wanted || currentMode == kNormal) return std::nullopt;
    return ShootStatusChange{wanted, true};
  }
  // Only a mode set for a release the camera started is reset to none; a mode set by anyone else
  // is left in place.
  if (startedByCamera) return ShootStatusChange{kNone, false};
  return std::nullopt;
}

}  // namespace camera
