#pragma once
// Translation of a refused InitiateCapture into the SDK error the caller sees.
#include <cstdint>
#include <optional>

namespace commands {

// transportError: the error the PTP layer mapped; releaseMode: the command's mode; cameraReason: the
// value of the camera's refusal property, or nullopt when it could not be read.
uint32_t ReleaseRefusalError(uint32_t transportError, uint32_t releaseMode, bool bulbRunning,
                             std::optional<uint16_t> cameraReason);

// Whether the camera's refusal property must be read at all for this failure.
bool ReleaseRefusalNeedsReason(uint32_t transportError, uint32_t releaseMode, bool bulbRunning);

// Frames waiting in the shooting buffer for the queued objects under an image quality; nullopt for a
// quality that leaves the caller's value alone.
std::optional<long> FramesWaiting(uint16_t imageQuality, long queuedObjects);

}  // namespace commands
