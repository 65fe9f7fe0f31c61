// The thumbnail in IFD1, shared by both EXIF readers: uncompressed strips (RGB or YCbCr) or a
// JPEG stream of at most one APP1 segment's length. Offsets count from the TIFF header, which is
// position 0 of the directories' storage (a sub-stream inside a JPEG).
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/exif/exif_reader.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/image/pixmap.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "imagecodec/stream/memo_stream.h"
#include "imagecodec/tiff/tiff_reader.h"

using namespace codec_status;
using namespace exif_tag;

namespace {

using namespace tiff_type;

enum class ThumbnailKind { kRGB, kYCC, kJPEG };

// The row has no default. Classify depends on an absent tag coming back as kTagAbsent, since that
// is what leads it to the JPEG case.
constexpr TIFF_Entry kPhotometric[] = {{kPhotometricInterpretation, kShort, 1, nullptr}, kTableEnd};
// A JPEG thumbnail must fit in the APP1 segment that holds its EXIF block.
constexpr std::uint32_t kLongestJpegThumbnail = 65535;

// The photometric tag decides first, and a value other than RGB or YCbCr is unsupported. Without
// that tag, a JPEG offset marks a JPEG stream, and with neither the directory is malformed. kind
// is written only when the result is kOk, so callers must check the status before using it.
CodecStatus Classify(const TIFF_Subfile& ifd1, ThumbnailKind* kind) {
  std::uint16_t value = 0;
  const CodecStatus s = kPhotometric->get(&value, ifd1);
  if (s == kOk) {
    if (value != kPhotometricRGB && value != kPhotometricYCbCr) return kUnsupported;
    *kind = value == kPhotometricRGB ? ThumbnailKind::kRGB : ThumbnailKind::kYCC;
    return kOk;
  }
  if (s != kTagAbsent) return s;
  if (!ifd1.search(kJPEGInterchangeFormat)) return kBadFieldValue;
  *kind = ThumbnailKind::kJPEG;
  return kOk;
}

// A LONG of count 1: 1203 when absent, 1202 in any other form.
CodecStatus LongValue(const TIFF_Subfile& d, std::uint16_t tag, std::uint32_t* value) {
  const TIFF_DirectoryEntry* e = d.search(tag);
  if (!e) return kTagAbsent;
  // The type test has to come before the value is used: a single LONG sits in the entry itself,
  // while other forms may hold something else in those four bytes.
  if (e->type != kLong || e->count != 1) return kBadFieldValue;
  *value = e->value.offset;
  return kOk;
}

CodecStatus ReadYCCStrips(const TIFF_Subfile& ifd1, Image_YCC*& out) {
  TIFF_YCCReader reader(ifd1);
  if (CodecStatus s = reader.analyze(Exif_Reader::theYCCRequiredThumb, Exif_UncompYCCEntries); s != kOk) return s;
  return reader.readYCC(out);
}

}  // namespace

// The list ends with 0. The photometric tag is not in it, because Classify has already found YCbCr
// by the time ReadYCCStrips is called.
const std::uint16_t Exif_Reader::theYCCRequiredThumb[] = {kBitsPerSample, kCompression, kSamplesPerPixel,
                                                          kRowsPerStrip, kResolutionUnit, kYCbCrSubSampling, 0};

// Takes the side from the directory when the tag is there in a usable form, and otherwise from the
// frame header of the JPEG stream, which is loaded and analyzed on each call. The result 0 stands
// for unknown, with no status to tell why.
std::uint16_t Exif_Reader::thumbnailSide(std::uint16_t tag, bool width) const {
  const TIFF_Subfile* d = ifd1();
  if (!d) return 0;
  const TIFF_DirectoryEntry* e = d->search(tag);
  if (e && e->count == 1 && (e->type == kShort || e->type == kLong)) {
    std::uint32_t value = 0;
    return d->intValueAt(tag, &value, sizeof value) == kOk ? static_cast<std::uint16_t>(value) : 0;
  }
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  if (LongValue(*d, kJPEGInterchangeFormat, &offset) != kOk || LongValue(*d, kJPEGInterchangeFormatLength, &length) != kOk ||
      length == 0 || length > kLongestJpegThumbnail) {
    return 0;
  }
  MemoStream memo;
  if (memo.initialize(length) != kOk || getCompThumbnail(memo.buffer, length) != kOk) return 0;
  // The bytes went straight into the buffer and not through the stream's own writing, so the valid
  // length is set by hand before the JPEG reader uses it.
  memo.validSize = length;
  JPEG_JIFReader jif(memo);
  if (jif.analyze() != kOk) return 0;
  return width ? jif.frameWidth() : jif.frameHeight();
}

std::uint16_t Exif_Reader::thumbnailWidth() const { return thumbnailSide(kImageWidth, true); }
std::uint16_t Exif_Reader::thumbnailHeight() const { return thumbnailSide(kImageLength, false); }

std::uint16_t Exif_Reader::thumbnailOrientation() const {
  const TIFF_DirectoryEntry* e = ifd1() ? ifd1()->search(kOrientation) : nullptr;
  if (!e || e->type != kShort || e->count != 1) return 1;
  return e->value.shorts[0];
}

// Copies the raw JPEG stream. A result of kOk does not prove that bytes were copied: a zero
// length, or an absent or zero offset, returns kOk with the buffer untouched. With length 5000, a
// capacity of 4096 gives kOutOfRange, while a length of 70000 gives kThumbnailTooLong whatever the
// capacity.
CodecStatus Exif_Reader::getCompThumbnail(void* buffer, std::uint32_t capacity) const {
  const TIFF_Subfile* d = ifd1();
  if (!d) return kWrongState;
  std::uint32_t length = 0;
  if (CodecStatus s = LongValue(*d, kJPEGInterchangeFormatLength, &length); s != kOk) return s;
  if (length == 0) return kOk;
  if (length > kLongestJpegThumbnail) return kThumbnailTooLong;
  if (capacity < length || !buffer) return kOutOfRange;
  std::uint32_t offset = 0;
  const CodecStatus s = LongValue(*d, kJPEGInterchangeFormat, &offset);
  if (s == kTagAbsent) return kOk;
  if (s != kOk) return s;
  if (offset == 0) return kOk;
  TIFF_Storage& storage = d->storage();
  // Moves the position of the storage behind the directory, although the method is const, so a
  // caller must not count on the old position afterwards.
  if (CodecStatus st = storage.movePosition(offset); st != kOk) return st;
  return storage.readByte(length, buffer);
}

CodecStatus Exif_Reader::readCompThumbnail(Image_YCC*& out) const {
  out = nullptr;
  const TIFF_Subfile* d = ifd1();
  if (!d) return kWrongState;
  std::uint32_t offset = 0;
  // An absent offset leaves 0 and is refused further down, after the length has been checked.
  if (d->search(kJPEGInterchangeFormat)) {
    if (CodecStatus s = LongValue(*d, kJPEGInterchangeFormat, &offset); s != kOk) return s;
  }
  std::uint32_t length = 0;
  if (CodecStatus s = LongValue(*d, kJPEGInterchangeFormatLength, &length); s != kOk) {
    return s == kTagAbsent ? kUnsupported : s;
  }
  if (length > kLongestJpegThumbnail) return kThumbnailTooLong;
  // getCompThumbnail would answer kOk for a zero offset without filling the buffer, so that case
  // must stop here. Four bytes are the least that hold the JPEG start and end markers.
  if (offset == 0 || length < 4) return kUnsupported;
  MemoStream memo;
  if (CodecStatus s = memo.initialize(length); s != kOk) return s;
  if (CodecStatus s = getCompThumbnail(memo.buffer, length); s != kOk) return s;
  memo.validSize = length;
  JPEG_JIFReader jif(memo);
  if (CodecStatus s = jif.analyze(); s != kOk) return s;
  return jif.readYCC(out);
}

// Tries the strips as RGB first and turns to YCbCr only when the RGB reader reports another
// photometric; other errors are passed on. Without IFD1 the result is kOk with a null picture, so
// callers must test out as well. The caller owns the picture.
CodecStatus Exif_Reader::readUncompThumbnail(Image_RGB*& out) const {
  out = nullptr;
  const TIFF_Subfile* d = ifd1();
  if (!d) return kOk;
  TIFF_RGBReader rgb(*d);
  const CodecStatus s = rgb.analyze(TIFF_Reader::theDefaultRequired);
  if (s == kOk) return rgb.readRGB(out);
  if (s != kOtherPhotometric) return s;
  TIFF_YCCReader reader(*d);
  if (CodecStatus st = reader.analyze(TIFF_Reader::theDefaultRequired, Exif_UncompYCCEntries); st != kOk) return st;
  Image_YCC* raw = nullptr;
  if (CodecStatus st = reader.readYCC(raw); st != kOk) return st;
  // Takes ownership at once, so the intermediate picture is freed whether or not the conversion
  // succeeds.
  std::unique_ptr<Image_YCC> ycc(raw);
  out = ycc->asRGB();
  return out ? kOk : kNoRoom;
}

CodecStatus Exif_Reader::readThumbnail(Image_RGB*& out) const {
  out = nullptr;
  const TIFF_Subfile* d = ifd1();
  if (!d) return kOk;
  ThumbnailKind kind;
  if (CodecStatus s = Classify(*d, &kind); s != kOk) return s;
  if (kind != ThumbnailKind::kJPEG) return readUncompThumbnail(out);
  Image_YCC* raw = nullptr;
  if (CodecStatus s = readCompThumbnail(raw); s != kOk) return s;
  std::unique_ptr<Image_YCC> ycc(raw);
  out = ycc->asRGB();
  return out ? kOk : kNoRoom;
}

// layout is the vertical chroma subsampling: 1 asks for 4:2:2 and 2 for 4:2:0. It is checked
// before out is cleared, so a bad layout leaves out unchanged.
CodecStatus Exif_Reader::readThumbnail(Image_YCC*& out, std::int16_t layout) const {
  if (layout != 1 && layout != 2) return kOutOfRange;
  out = nullptr;
  const TIFF_Subfile* d = ifd1();
  if (!d) return kOk;
  ThumbnailKind kind;
  if (CodecStatus s = Classify(*d, &kind); s != kOk) return s;
  if (kind == ThumbnailKind::kRGB) {
    std::unique_ptr<Image_YCC> ycc(new (std::nothrow) Image_YCC(2, layout));
    if (!ycc) return kNoRoom;
    if (layout == 2) ycc->positioning = Image_YCC::kCentered;
    // Rounds up to an even number, as chroma is halved: 159 gives 160 & ~1 = 160, and 160 gives
    // 161 & ~1 = 160. The height is rounded only for layout 2, where chroma is halved vertically
    // too.
    const std::int32_t w = (thumbnailWidth() + 1) & ~1;
    const std::int32_t h = layout == 2 ? (thumbnailHeight() + 1) & ~1 : thumbnailHeight();
    if (CodecStatus s = ycc->create(w, h); s != kOk) return s;
    Image_RGB* raw = nullptr;
    if (CodecStatus s = readUncompThumbnail(raw); s != kOk) return s;
    std::unique_ptr<Image_RGB> rgb(raw);
    if (CodecStatus s = ycc->copyFromRGB(rgb.get()); s != kOk) return s;
    // Released only after the copy has worked; the earlier returns free the picture.
    out = ycc.release();
    return kOk;
  }
  Image_YCC* raw = nullptr;
  const CodecStatus s = kind == ThumbnailKind::kYCC ? ReadYCCStrips(*d, raw) : readCompThumbnail(raw);
  if (s != kOk) return s;
  std::unique_ptr<Image_YCC> decoded(raw);
  // A picture already in the wanted layout is handed over without a copy.
  if (decoded->hSubsampling == 2 && decoded->vSubsampling == layout) {
    out = decoded.release();
    return kOk;
  }
  // Only 4:2:2 and 4:2:0 turn into each other; another layout has no copy.
  out = decoded->copy(2, layout);
  return out ? kOk : kNoRoom;
}

// Shared by the DIB and PixMap variants, which differ in the converter factory they pass. IFD1
// must exist, since it is dereferenced without a test; both callers return earlier when it is
// null.
template <class Converter>
CodecStatus Exif_Reader::fillThumbnail(Image_RGB& bitmap, Converter* (*factory)(const Image_Rational*)) const {
  ThumbnailKind kind;
  if (CodecStatus s = Classify(*ifd1(), &kind); s != kOk) return s;
  if (kind == ThumbnailKind::kRGB) {
    Image_RGB* raw = nullptr;
    if (CodecStatus s = readUncompThumbnail(raw); s != kOk) return s;
    std::unique_ptr<Image_RGB> rgb(raw);
    // The bitmap was sized from thumbnailWidth and thumbnailHeight, so the decoded picture must
    // agree before its rows are copied.
    if (rgb->width != bitmap.width || rgb->height != bitmap.height) return kBadFieldValue;
    Image_StoreRGBRows(bitmap, *rgb, 0);
    return kOk;
  }
  std::unique_ptr<Converter> converter(factory(kBT601Coefficients));
  if (!converter) return kNoRoom;
  Image_YCC* raw = nullptr;
  const CodecStatus s = kind == ThumbnailKind::kYCC ? ReadYCCStrips(*ifd1(), raw) : readCompThumbnail(raw);
  if (s != kOk) return s;
  std::unique_ptr<Image_YCC> ycc(raw);
  if (CodecStatus st = converter->initialize(&bitmap, 0, 0, bitmap.width, bitmap.height); st != kOk) return st;
  // Positioning and coefficients of the decoded picture are overridden, so that it carries the
  // same BT.601 weights the converter was made with.
  ycc->positioning = Image_YCC::kCosited;
  if (CodecStatus st = ycc->setCoefficients(kBT601Coefficients); st != kOk) return st;
  return converter->copy(ycc.get(), 0, 0);
}

CodecStatus Exif_Reader::readThumbnail(void* buffer, std::uint32_t size) const {
  if (!ifd1()) return kOk;
  ThumbnailKind kind;
  if (CodecStatus s = Classify(*ifd1(), &kind); s != kOk) return s;
  const std::int32_t w = thumbnailWidth();
  const std::int32_t h = thumbnailHeight();
  if (!buffer || Image_CheckDIB(size, w, h) != kOk) return kOutOfRange;
  Image_RGB image;
  // The pixels start right behind the header space, which is filled in last. image only borrows
  // the caller's memory, so it is detached before it goes out of scope.
  if (CodecStatus s = image.attach(static_cast<std::uint8_t*>(buffer) + pixmap::kDibHeaderBytes, w, h, Image_RGB::kDIB);
      s != kOk) {
    return s;
  }
  const CodecStatus s = fillThumbnail(image, &Image_ColorConverter::ycc2dib);
  image.detach();
  Image_WriteDIBHeader(buffer, w, h);
  return s;
}

CodecStatus Exif_Reader::readThumbnail(PixMap* pixMap) const {
  const std::int32_t w = ifd1() ? thumbnailWidth() : 0;
  const std::int32_t h = ifd1() ? thumbnailHeight() : 0;
  // Runs even without a thumbnail, with sides of 0, so an unacceptable pixMap is reported before
  // the early kOk.
  if (CodecStatus s = Image_CheckPixMap(pixMap, w, h); s != kOk) return s;
  if (!ifd1()) return kOk;
  ThumbnailKind kind;
  if (CodecStatus s = Classify(*ifd1(), &kind); s != kOk) return s;
  Image_RGB image;
  if (CodecStatus s = image.attach(pixMap->baseAddr, w, h, Image_RGB::kPixMap); s != kOk) return s;
  // attach is given only the sides, so the caller's row stride has to be set before any row is
  // written.
  image.setPixMapRowBytes(pixMap->rowBytes);
  const CodecStatus s = fillThumbnail(image, &Image_ColorConverter::ycc2pix);
  image.detach();
  return s;
}
