// The thumbnail operations shared by the EXIF writers: a thumbnail of any of the five types from
// an RGB image, a YCC image or a caller's bitmap, and the JPEG thumbnail coded in memory.
#include <memory>
#include <new>

#include "imagecodec/exif/exif_bitmap.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_writer.h"
#include "imagecodec/jpeg/jpeg_jif_writer.h"
#include "imagecodec/stream/memo_stream.h"

using namespace codec_status;

namespace {

// Only these two types are coded as JPEG; the other known types are stored uncompressed.
bool IsJpegType(int type) { return type == Exif_Writer::kThumbnailJPEG422 || type == Exif_Writer::kThumbnailJPEG420; }
// A range test, so it holds only while the five type values stay contiguous, with kThumbnailRGB
// lowest and kThumbnailJPEG420 highest.
bool KnownType(int type) { return type >= Exif_Writer::kThumbnailRGB && type <= Exif_Writer::kThumbnailJPEG420; }
// Even types are 4:2:2, odd ones 4:2:0.
std::int16_t VerticalFactor(int type) { return type % 2 == 0 ? 1 : 2; }

// A YCC image of the thumbnail type's factors holding the RGB picture (width rounded up to even,
// height to the vertical factor); null when it cannot be made.
std::unique_ptr<Image_YCC> ConvertForType(const Image_RGB& rgb, int type) {
  // Rounding to the factors leaves no chroma sample half covered. A 161x121 picture becomes
  // 162x122 for a 4:2:0 type and 162x121 for a 4:2:2 one, where v is 1 and the height stays as it
  // is.
  const std::int16_t v = VerticalFactor(type);
  std::unique_ptr<Image_YCC> ycc(new (std::nothrow) Image_YCC(2, v));
  if (!ycc) return nullptr;
  if (v == 2) ycc->positioning = Image_YCC::kCentered;
  if (ycc->create((rgb.width + 1) & ~1, (rgb.height + v - 1) / v * v) != kOk) return nullptr;
  CodecStatus s = kOk;
  // The pixel layout picks the copy routine: DIB and PixMap pixels each have their own, and any
  // other layout is read as plain RGB.
  switch (rgb.pixelType()) {
    case Image_RGB::kDIB:
      s = ycc->copyFromDIB(&rgb);
      break;
    case Image_RGB::kPixMap:
      s = ycc->copyFromPix(&rgb);
      break;
    default:
      s = ycc->copyFromRGB(&rgb);
  }
  // A failed copy drops the half-filled image here, so the callers see one kind of failure and
  // report it as kNoRoom.
  return s == kOk ? std::move(ycc) : nullptr;
}

// The image padded to whole MCUs (luma 165, chroma 128 in the added samples), or null.
std::unique_ptr<Image_YCC> PaddedToMcus(const Image_YCC& image) {
  // An MCU spans 8 samples times the subsampling factor on each side: 16x8 pixels for 4:2:2, 16x16
  // for 4:2:0.
  const std::int32_t mw = 8 * image.hSubsampling, mh = 8 * image.vSubsampling;
  std::unique_ptr<Image_YCC> padded(new (std::nothrow) Image_YCC(image.hSubsampling, image.vSubsampling));
  if (!padded) return nullptr;
  padded->positioning = image.hSubsampling == 2 && image.vSubsampling == 2 ? Image_YCC::kCentered : image.positioning;
  for (int i = 0; i < 3; ++i) padded->coefficients[i] = image.coefficients[i];
  // Each side goes up to the next multiple of the MCU side: a 160x120 picture in 4:2:0 becomes
  // 160x128, since (120 + 15) / 16 * 16 is 128, while 160 is already whole.
  if (padded->create((image.width + mw - 1) / mw * mw, (image.height + mh - 1) / mh * mh) != kOk) return nullptr;
  if (padded->copyFromYCC(&image, 0) != kOk) return nullptr;
  return padded;
}

}  // namespace

// The factor is a fraction of 1024: 1024 keeps the default quantize tables as they are, 2048
// doubles their entries. A factor of zero or less is reported, yet it also resets the stored one
// to 1024, so an earlier setting does not survive the failed call.
CodecStatus Exif_Writer::setThumbnailScaleFactor(std::int32_t f) {
  if (f <= 0) {
    thumbnailScaleFactor = 1024;
    return kOutOfRange;
  }
  thumbnailScaleFactor = static_cast<std::uint32_t>(f);
  return kOk;
}

// The image must already have the factors of the type, because neither branch resamples it.
CodecStatus Exif_Writer::writeThumbnailTypes(const Image_YCC& ycc, int type) {
  return IsJpegType(type) ? writeCompThumbnail(&ycc) : writeThumbnail(&ycc);
}

CodecStatus Exif_Writer::writeThumbnail(const Image_RGB* image, int type) {
  // The type is tested before the image, so an unknown type is an error even with a null image. A
  // null image of a known type means there is no thumbnail to write and counts as success.
  if (!KnownType(type)) return kOutOfRange;
  if (!image) return kOk;
  if (type == kThumbnailRGB) return writeThumbnail(image);
  std::unique_ptr<Image_YCC> ycc = ConvertForType(*image, type);
  if (!ycc) return kNoRoom;
  return writeThumbnailTypes(*ycc, type);
}

CodecStatus Exif_Writer::writeThumbnail(const Image_YCC* image, int type) {
  if (!KnownType(type)) return kOutOfRange;
  if (!image) return kOk;
  if (type == kThumbnailRGB) {
    std::unique_ptr<Image_RGB> rgb(image->asRGB());
    if (!rgb) return kNoRoom;
    return writeThumbnail(rgb.get());
  }
  const std::int16_t v = VerticalFactor(type);
  // An image that already has the wanted factors is written as it is; only a different subsampling
  // costs a resampled copy, which is owned here and freed on return.
  if (image->hSubsampling == 2 && image->vSubsampling == v) return writeThumbnailTypes(*image, type);
  std::unique_ptr<Image_YCC> converted(image->copy(2, v));
  if (!converted) return kNoRoom;
  return writeThumbnailTypes(*converted, type);
}

CodecStatus Exif_Writer::writeThumbnail(const void* bitmap, int type) {
  Image_RGB image;
  // The attached image works on the caller's own pixels, which is why the branches below collect
  // their status in s and meet at the single detach() before returning.
  if (CodecStatus s = Exif_AttachBitmap(bitmap, image); s != kOk) return s;
  CodecStatus s = kOk;
  if (type == kThumbnailRGB) {
    std::unique_ptr<Image_RGB> rgb = Exif_BitmapAsRGB(image);
    s = rgb ? writeThumbnail(rgb.get()) : kNoRoom;
  } else if (KnownType(type)) {
    s = writeThumbnail(&image, type);
  }
  image.detach();
  return s;
}

CodecStatus Exif_Writer::writeCompThumbnail(const Image_YCC* image) {
  // The directories and the storage exist only between initializeSubfiles() and releaseSubfiles().
  if (!ifd0_ || !ifd1_ || !storage_) return kWrongState;
  if (!image || !image->yPlane) return kOutOfRange;
  // Two images are in play from here: "image" supplies the true size for the frame header, "coded"
  // the samples for the scan. They are the same object when the sides are already whole MCUs;
  // otherwise "padded" owns the second one.
  std::unique_ptr<Image_YCC> padded;
  const Image_YCC* coded = image;
  if (image->width % (8 * image->hSubsampling) != 0 || image->height % (8 * image->vSubsampling) != 0) {
    padded = PaddedToMcus(*image);
    if (!padded) return kNoRoom;
    coded = padded.get();
  }

  MemoStream memo;
  if (CodecStatus s = memo.initialize(kThumbnailCapacity); s != kOk) return s;
  JPEG_JIFWriter jpeg(memo);
  using W = JPEG_JIFWriter;
  // Scaled anew on each call, so the factor in force is the one last set before this thumbnail.
  Exif_ScaleQuantizeTable(W::defaultQuantizeTableForLuma, thumbnailScaleFactor, thumbnailLuma_);
  Exif_ScaleQuantizeTable(W::defaultQuantizeTableForChroma, thumbnailScaleFactor, thumbnailChroma_);
  // Each component selects its own quantize table, 0, 1 and 2; slots 1 and 2 hold the same chroma
  // values.
  jpeg.addQuantizeTable(0, thumbnailLuma_);
  jpeg.addQuantizeTable(1, thumbnailChroma_);
  jpeg.addQuantizeTable(2, thumbnailChroma_);
  jpeg.selectQuantizeTable(0, 1, 2);
  // In a Huffman table id the high digit is the class, 0 for DC and 1 for AC, and the low digit
  // the slot. In the selection below, the high digit is the DC slot and the low one the AC slot,
  // so 0x00 gives luma slot 0 for both and 0x11 gives chroma slot 1.
  jpeg.addHuffmanTable(0x00, W::defaultHuffmanTableForLumaDC);
  jpeg.addHuffmanTable(0x10, W::defaultHuffmanTableForLumaAC);
  jpeg.addHuffmanTable(0x01, W::defaultHuffmanTableForChromaDC);
  jpeg.addHuffmanTable(0x11, W::defaultHuffmanTableForChromaAC);
  jpeg.selectHuffmanTable(0x00, 0x11, 0x11);

  TIFF_Subfile& ifd1 = *ifd1_;
  // Every entry IFD1 will need is added before write() lays the directory out. The values are not
  // known yet, as the JPEG stream has no place or length so far; atPut() fills them in at the end.
  if (CodecStatus s = ifd1.addAll(theRequiredTags); s != kOk) return s;
  if (HasEntries(ifd1Exif_.get())) {
    if (CodecStatus s = ifd1.addAll(theRequired); s != kOk) return s;
  }
  if (HasEntries(ifd1Gps_.get())) {
    if (CodecStatus s = ifd1.addAll(theGPSRequired); s != kOk) return s;
  }
  if (CodecStatus s = ifd1.write(); s != kOk) return s;
  // IFD0 can point to IFD1 only now, because the offset comes from the write() above.
  if (CodecStatus s = ifd0_->setNextIFDOffset(ifd1.offset()); s != kOk) return s;

  // The frame header holds each side in 16 bits, and the casts below would cut a larger one: 65537
  // would turn into 1.
  if (image->width > 0xFFFF || image->height > 0xFFFF) return kOutOfRange;
  // The first failure skips all later steps. close() has to succeed before memo.size() is read,
  // since it completes the stream.
  CodecStatus s = jpeg.open();
  if (s == kOk) s = jpeg.writeQuantizeTable();
  if (s == kOk) s = jpeg.writeHuffmanTable();
  if (s == kOk) {
    // The header gets the unpadded size, so a decoder crops the samples that were added to fill
    // the last MCUs.
    s = jpeg.writeFrame(static_cast<std::uint16_t>(image->width), static_cast<std::uint16_t>(image->height),
                        image->hSubsampling, image->vSubsampling);
  }
  if (s == kOk) s = jpeg.writeScan();
  if (s == kOk) s = jpeg.writeYCCImage(coded);
  if (s == kOk) s = jpeg.close();
  if (s != kOk) return s;
  padded.reset();

  const std::uint32_t length = memo.size();
  // Tested before allocate(), so a stream that is too long takes no room in the output for its
  // bytes.
  if (length > 0xFFFF) return kThumbnailTooLong;
  std::uint32_t offset = 0;
  if (CodecStatus t = storage_->allocate(length, &offset); t != kOk) return t;
  if (CodecStatus t = storage_->movePosition(offset); t != kOk) return t;
  if (CodecStatus t = storage_->writeByte(length, memo.buffer); t != kOk) return t;
  const std::uint16_t compression = photometricYCC, unit = short2;
  // The values are passed as untyped pointers, so each variable must have the width of its entry
  // in theRequiredTags: 16 bits for the compression and the unit, 32 bits for the offset and the
  // length, two 32-bit words for a resolution.
  for (auto [tag, value] : {std::pair<std::uint16_t, const void*>{0x0103, &compression},
                            {exif_tag::kXResolution, resolution},
                            {exif_tag::kYResolution, resolution},
                            {exif_tag::kResolutionUnit, &unit},
                            {exif_tag::kJPEGInterchangeFormat, &offset},
                            {exif_tag::kJPEGInterchangeFormatLength, &length}}) {
    if (CodecStatus t = ifd1.atPut(tag, value); t != kOk) return t;
  }
  // The same tests as before ifd1.write(), so the pointer entry each step fills has been added by
  // then.
  if (HasEntries(ifd1Exif_.get())) {
    if (CodecStatus t = writeThumbnailExifSubfile(); t != kOk) return t;
  }
  if (HasEntries(ifd1Gps_.get())) return writeThumbnailGPSSubfile();
  return kOk;
}
