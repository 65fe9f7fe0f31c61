// Any bytes as a TIFF EXIF file, its primary image read by Exif_UncompReader: readRGB, readYCC,
// the bands, and a DIB and a PixMap sized from the image's sides.
#include <vector>

#include "bitmap_records.h"
#include "decode_limits.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "walk_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  Exif_UncompReader reader(in.stream);
  if (reader.open() != codec_status::kOk) return 0;
  Image_RGB* rgb = nullptr;
  reader.readRGB(rgb);
  delete rgb;
  Image_YCC* ycc = nullptr;
  reader.readYCC(ycc);
  delete ycc;
  for (int band = 0; band < 64 && reader.readRGBLines(rgb, 7) == codec_status::kOk; ++band) delete rgb;
  for (int band = 0; band < 64 && reader.readYCCLines(ycc, 6) == codec_status::kOk; ++band) delete ycc;
  const std::uint16_t w = reader.imageWidth();
  const std::uint16_t h = reader.imageHeight();
  if (!SmallEnough(w, h)) return 0;
  std::vector<std::uint8_t> dib = DibFor(w, h);
  reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size()));
  if (PixMapFits(w)) {
    std::vector<std::uint8_t> pixels;
    PixMap map = PixMapFor(pixels, w, h);
    reader.readImagePixMap(&map);
  }
  return 0;
}
