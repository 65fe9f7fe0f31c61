// Any bytes as a JPEG with EXIF: Exif_CompReader::open, the size queries and every lookup.
#include "imagecodec/exif/exif_comp_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_CompReader reader(in.stream);
  if (reader.open() != codec_status::kOk) return 0;
  WalkReader(reader);
  reader.imageWidth();
  reader.imageHeight();
  std::uint8_t order[4];
  TIFF_Rational coefficients[3];
  std::uint16_t positioning;
  reader.readParams(order, coefficients, &positioning);
  std::uint8_t payload[256];
  for (std::uint16_t i = 0; i < reader.app2Count(); ++i) reader.readAPP2(i, payload, sizeof payload);
  return 0;
}
