// Any bytes as an EXIF JPEG, its primary image decoded by Exif_CompReader: readRGB and readYCC.
#include "imagecodec/exif/exif_comp_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_CompReader reader(in.stream);
  if (reader.open() != codec_status::kOk) return 0;
  Image_RGB* rgb = nullptr;
  reader.readRGB(rgb);
  delete rgb;
  Image_YCC* ycc = nullptr;
  reader.readYCC(ycc);
  delete ycc;
  return 0;
}
