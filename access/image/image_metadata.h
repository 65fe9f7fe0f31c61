#pragma once
// What the bundle reads from an arriving image's metadata: the camera's names for it, its counter,
// the quality flag and the capture time.
#include <cstdint>

#include "image/image_names.h"

namespace access_image {

struct ImageMetadata {
  int result = 0;              // 0, or -6: EXIF that cannot be read, no counter, data out of range
  bool exifPrepared = false;   // the EXIF data opened: the flag is to be written
  bool flag = false;           // maker-note tag 0x1100 reads 6
  bool hasCounter = false;
  std::uint32_t counter = 0;   // maker-note tag 0x1438
  bool namesRead = false;      // the path tag was read (not with the serial tag in use)
  CameraNames names;
  bool hasCaptureTime = false;
  char captureTime[20] = {};   // EXIF tag 0x9003
};

// kind: 1 RAW (EXIF in the embedded JPEG), 2 HEIF (the Exif item), else JPEG. The image is read in
// place.
ImageMetadata ReadImageMetadata(const std::uint8_t* image, std::uint64_t length, int kind, bool useSerialTag);

}  // namespace access_image
