/*
 * Turns a refused release into an SDK error, and a count of queued objects into a count of frames.
 */
#include "release/release_errors.h"
#include "core/sdk_errors.h"

namespace commands {

bool ReleaseRefusalNeedsReason(uint32_t transportError, uint32_t releaseMode, bool bulbRunning) {
  // The bit of value 8 marks the bulb stop 0x000C; with no exposure running the result is
  // kBadState whatever the camera says.
  if ((releaseMode & 8u) && !bulbRunning) return false;
  return !(transportError == sdkerr::kTransportUnknown || transportError == sdkerr::kTimeout ||
           transportError == sdkerr::kTransportFatal);
}

uint32_t ReleaseRefusalError(uint32_t transportError, uint32_t releaseMode, bool bulbRunning,
                             std::optional<uint16_t> cameraReason) {
  if ((releaseMode & 8u) && !bulbRunning) return sdkerr::kBadState;
  if (transportError == sdkerr::kTransportUnknown || transportError == sdkerr::kTimeout ||
      transportError == sdkerr::kTransportFatal)
    return transportError;
  // No reason could be read, so the transport error is the best answer left.
  if (!cameraReason) return transportError;
  switch (*cameraReason) {
    case 1:
    case 2:
    case 11: return sdkerr::kReleaseFailed;
    case 3: return sdkerr::kUnavailable;
    case 4: return sdkerr::kCameraBusy;
    case 5: return sdkerr::kReleaseProhibited;
    case 6: return transportError;
    case 7:
    case 8:
    case 9:
    case 10: return sdkerr::kCameraFault;
    default: return sdkerr::kInternal;
  }
}

std::optional<long> FramesWaiting(uint16_t imageQuality, long queuedObjects) {
  switch (imageQuality) {
    case 1: case 2: case 3: case 6: return queuedObjects;
    // Two objects make one frame, and an incomplete pair counts: 3 queued objects give (3 + 1) / 2
    // = 2.
    case 4: case 5: case 7: return (queuedObjects + 1) / 2;
    default: return std::nullopt;
  }
}

}  // namespace commands
