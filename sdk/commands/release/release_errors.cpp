#include "release/release_errors.h"

namespace commands {

bool ReleaseRefusalNeedsReason(uint32_t transportError, uint32_t releaseMode, bool bulbRunning) {
  if ((releaseMode & 8u) && !bulbRunning) return false;
  return !(transportError == 25 || transportError == 26 || transportError == 32);
}

uint32_t ReleaseRefusalError(uint32_t transportError, uint32_t releaseMode, bool bulbRunning,
                             std::optional<uint16_t> cameraReason) {
  if ((releaseMode & 8u) && !bulbRunning) return 2;
  if (transportError == 25 || transportError == 26 || transportError == 32) return transportError;
  if (!cameraReason) return transportError;
  switch (*cameraReason) {
    case 1: case 2: case 11: return 10;
    case 3: return 19;
    case 4: return 20;
    case 5: return 70;
    case 6: return transportError;
    case 7: case 8: case 9: case 10: return 71;
    default: return 21;
  }
}

std::optional<long> FramesWaiting(uint16_t imageQuality, long queuedObjects) {
  switch (imageQuality) {
    case 1: case 2: case 3: case 6: return queuedObjects;
    case 4: case 5: case 7: return (queuedObjects + 1) / 2;
    default: return std::nullopt;
  }
}

}  // namespace commands
