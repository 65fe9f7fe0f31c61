/*
 * Builds capture files for the access tests and searches their bytes. The JPEG is made from EXIF
 * content, the HEIF from such a JPEG plus the same content as a TIFF block, so both carry the same
 * metadata.
 */
#pragma once
// Capture files from the simulated camera's writers, and small helpers over them.
#include <cstring>
#include <string>

#include "sim/capture_files.h"
#include "sim/jpeg_maker.h"

namespace image_test {

using sim::media::Bytes;

inline sim::media::ExifContent WithPath(const std::string& path, uint32_t counter = 123) {
  sim::media::ExifContent content;
  content.maker_note->path = path;
  content.maker_note->counter = counter;
  return content;
}

inline Bytes CaptureJpeg(const sim::media::ExifContent& content = {}, const sim::media::CaptureFaults& faults = {}) {
  return sim::media::MakeCaptureJpeg(content, 1, faults);
}

inline Bytes CaptureHeif(const sim::media::ExifContent& content = {}, const sim::media::HeifOptions& options = {},
                         const sim::media::CaptureFaults& faults = {}) {
  // The faults go to the HEIF container alone; the JPEG inside is built without them.
  return sim::media::MakeHeif(sim::media::MakeCaptureJpeg(content), sim::media::MakeExifTiff(content), options,
                              faults);
}

inline bool Contains(const Bytes& whole, const unsigned char* part, size_t n) {
  // Without this check memcmp would read past a buffer shorter than the part.
  if (n > whole.size()) return false;
  for (size_t i = 0; i + n <= whole.size(); ++i)
    if (std::memcmp(whole.data() + i, part, n) == 0) return true;
  return false;
}

}  // namespace image_test
