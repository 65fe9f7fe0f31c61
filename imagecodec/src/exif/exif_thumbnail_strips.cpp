// Uncompressed thumbnails: IFD1 laid out and its strips written by the TIFF image writers.
#include <type_traits>

#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_writer.h"
#include "imagecodec/tiff/tiff_writer.h"

using namespace codec_status;

namespace {

constexpr std::uint16_t kStripOffsets = 0x0111;
// The extra description of a YCbCr thumbnail: its subsampling.
const TIFF_Entry tags[] = {{0x0212, tiff_type::kShort, 2, nullptr}, kTableEnd};

}  // namespace

// The order matters: entries for nested directories and the strip offset are added before
// writeInformation, so that they are part of the directory when it is written. The nested
// directories follow, then the pixels. A null image is no error and writes nothing.
template <class Writer, class Image>
CodecStatus Exif_Writer::writeStripThumbnail(const Image* image, const TIFF_Entry* descriptions) {
  if (!image) return kOk;
  if (!ifd0_ || !ifd1_) return kWrongState;
  TIFF_Subfile& ifd1 = *ifd1_;
  if (HasEntries(ifd1Exif_.get())) {
    if (CodecStatus s = ifd1.addAll(theRequired); s != kOk) return s;
  }
  if (HasEntries(ifd1Gps_.get())) {
    if (CodecStatus s = ifd1.addAll(theGPSRequired); s != kOk) return s;
  }
  // One strip: the thumbnail's pixels in one piece.
  if (CodecStatus s = ifd1.add(kStripOffsets, tiff_type::kLong, 1); s != kOk && s != kTagPresent) return s;
  Writer writer(ifd1);
  CodecStatus s = kOk;
  // Chosen at compile time, because only the YCbCr writer takes extra descriptions; an ordinary if
  // would have to compile both calls for both writers.
  if constexpr (std::is_same_v<Image, Image_YCC>) {
    s = writer.writeInformation(image, descriptions);
  } else {
    s = writer.writeInformation(image);
  }
  if (s != kOk) return s;
  if (HasEntries(ifd1Exif_.get())) {
    if (CodecStatus t = writeThumbnailExifSubfile(); t != kOk) return t;
  }
  if (HasEntries(ifd1Gps_.get())) {
    if (CodecStatus t = writeThumbnailGPSSubfile(); t != kOk) return t;
  }
  if constexpr (std::is_same_v<Image, Image_YCC>) {
    s = writer.writeYCC(image);
  } else {
    s = writer.writeRGB(image);
  }
  if (s != kOk) return s;
  // IFD0 is linked to the thumbnail last, so a failure in an earlier step does not leave it
  // pointing at an unfinished directory.
  return ifd0_->setNextIFDOffset(ifd1.offset());
}

// The null descriptions are never read, as the RGB branch does not use them.
CodecStatus Exif_Writer::writeThumbnail(const Image_RGB* image) {
  return writeStripThumbnail<TIFF_RGBWriter>(image, nullptr);
}

CodecStatus Exif_Writer::writeThumbnail(const Image_YCC* image) {
  return writeStripThumbnail<TIFF_YCCWriter>(image, tags);
}
