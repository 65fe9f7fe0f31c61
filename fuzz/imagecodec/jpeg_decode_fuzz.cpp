// Any bytes as a baseline JPEG, decoded by JPEG_JIFReader: readYCC, the bands of readYCCLines and
// readRGB, each from a fresh analysis.
#include <memory>

#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  JPEG_JIFReader reader(in.stream);
  if (reader.analyze() != codec_status::kOk) return 0;
  Image_YCC* ycc = nullptr;
  reader.readYCC(ycc);
  delete ycc;
  if (reader.analyze() != codec_status::kOk) return 0;
  // The band height varies with the input's first byte.
  // A call after the last band starts the image again, so the bands stop at the frame height.
  const std::int32_t lines = 8 + (size ? data[0] % 40 : 0);
  for (std::int32_t done = 0; done < reader.frameHeight();) {
    if (reader.readYCCLines(ycc, lines) != codec_status::kOk) break;
    done += ycc->height;
    delete ycc;
    ycc = nullptr;
  }
  if (reader.analyze() != codec_status::kOk) return 0;
  Image_RGB* rgb = nullptr;
  reader.readRGB(rgb);
  delete rgb;
  return 0;
}
