// Any bytes as a HEIF file: the first 16 bytes give the EXIF item's offset and length (little
// endian), the rest is the file; Exif_CompReader::openForHeif and every lookup.
#include <cstring>

#include "imagecodec/exif/exif_comp_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 16) return 0;
  std::uint64_t offset = 0, length = 0;
  std::memcpy(&offset, data, 8);
  std::memcpy(&length, data + 8, 8);
  FuzzStream in(data + 16, size - 16);
  Exif_CompReader reader(in.stream);
  if (reader.openForHeif(offset, length) != codec_status::kOk) return 0;
  WalkReader(reader);
  return 0;
}
