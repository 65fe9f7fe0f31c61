// Any bytes as a re-based maker note: Exif_UncompReader::openTiff and every lookup.
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_UncompReader reader(in.stream);
  if (reader.openTiff() != codec_status::kOk) return 0;
  WalkReader(reader);
  reader.imageWidth();
  reader.imageHeight();
  reader.hasRGB();
  return 0;
}
