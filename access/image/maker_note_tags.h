#pragma once
// The tags the bundle reads from an image's EXIF data and the camera's maker note.
namespace access_image {

inline constexpr unsigned short kCameraPathTag = 0x1439;   // maker note: path on the card, text
inline constexpr unsigned short kQualityFlagTag = 0x1100;  // maker note: integer, 6 sets the flag
inline constexpr unsigned short kCounterTag = 0x1438;      // maker note: the camera's image counter
inline constexpr unsigned short kCaptureTimeTag = 0x9003;  // EXIF: date and time of capture, 20 bytes
inline constexpr unsigned int kCaptureTimeBytes = 20;

}  // namespace access_image
