// Any bytes as an EXIF JPEG and as a TIFF EXIF file: every thumbnail operation of both readers.
// JPEG thumbnails whose frame claims more than the decode limit are not decoded.
#include <vector>

#include "bitmap_records.h"
#include "decode_limits.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "imagecodec/stream/memo_stream.h"
#include "walk_directories.h"

namespace {

// Whether a JPEG thumbnail, if there is one, is small enough to decode.
bool SmallJpegFrame(const Exif_Reader& reader) {
  std::vector<std::uint8_t> bytes(65536);
  if (reader.getCompThumbnail(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != codec_status::kOk) return true;
  FuzzStream thumb(bytes.data(), bytes.size());
  JPEG_JIFReader jif(thumb.stream);
  return jif.analyze() != codec_status::kOk || SmallEnough(jif.frameWidth(), jif.frameHeight());
}

void EveryThumbnailForm(const Exif_Reader& reader) {
  reader.thumbnailOrientation();
  const std::uint16_t w = reader.thumbnailWidth();
  const std::uint16_t h = reader.thumbnailHeight();
  if (!SmallJpegFrame(reader) || !SmallEnough(w, h)) return;
  Image_YCC* ycc = nullptr;
  reader.readCompThumbnail(ycc);
  delete ycc;
  Image_RGB* rgb = nullptr;
  reader.readUncompThumbnail(rgb);
  delete rgb;
  reader.readThumbnail(rgb);
  delete rgb;
  for (std::int16_t layout : {1, 2}) {
    reader.readThumbnail(ycc, layout);
    delete ycc;
  }
  std::vector<std::uint8_t> dib = DibFor(w, h);
  reader.readThumbnail(dib.data(), static_cast<std::uint32_t>(dib.size()));
  if (PixMapFits(w)) {
    std::vector<std::uint8_t> pixels;
    PixMap map = PixMapFor(pixels, w, h);
    reader.readThumbnail(&map);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzStream in(data, size);
  {
    Exif_CompReader comp(in.stream);
    if (comp.open() == codec_status::kOk) EveryThumbnailForm(comp);
  }
  Exif_UncompReader uncomp(in.stream);
  if (uncomp.open() == codec_status::kOk) EveryThumbnailForm(uncomp);
  return 0;
}
