// The primary image of Exif_UncompReader against hand-made strip files: which pictures it takes,
// bands kept between calls, and the checks of the caller's DIB and PixMap.
#include <gtest/gtest.h>

#include <memory>

#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/image/pixmap.h"
#include "jpeg_pictures.h"
#include "tiff_strip_files.h"

using namespace codec_status;

namespace {

// Opens small strip files built in memory, reads them as RGB, YCbCr, DIB or PixMap, and compares
// statuses and pixel bytes. Opened pairs a stream with its reader and keeps the status of opening,
// which a test checks before it reads. The expected values take strip byte i as (i + 1) * 7 cut to
// eight bits, so a pixel can be computed from its place in the strip. DIB buffers are a 40-byte
// header plus rows padded to four bytes.
PixMap DirectPixMap(std::vector<std::uint8_t>& pixels, int w, int h) {
  pixels.assign(static_cast<std::size_t>(4 * w * h), 0);
  return GoodPixMap(pixels.data(), w, h);
}

// The stream is declared before the reader because members are built in declaration order and the
// reader is constructed on in.stream.
struct Opened {
  explicit Opened(const StripFile& f, bool exif = true) : in(f.bytes()), reader(in.stream) {
    status = exif ? reader.open() : reader.openTiff();
  }
  ReadStream in;
  Exif_UncompReader reader;
  CodecStatus status;
};

TEST(Exif_UncompReaderImage, PicturesNeitherRGBNorYCbCrAreRefusedEverywhere) {
  StripFile grey(4, 2, 1);
  grey.addExif();
  grey.addStrips({24});
  Opened o(grey);
  ASSERT_EQ(o.status, kOk);
  Image_RGB* rgb = nullptr;
  EXPECT_EQ(o.reader.readRGB(rgb), kUnsupported);
  Image_YCC* ycc = nullptr;
  EXPECT_EQ(o.reader.readYCC(ycc), kOtherPhotometric);
  // Two rows of 4 * 3 = 12 bytes need no padding. The 0xEE fill shows below that a refused call
  // leaves even the header bytes alone.
  Bytes dib(40 + 12 * 2, 0xEE);
  EXPECT_EQ(o.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kUnsupported);
  EXPECT_EQ(dib, Bytes(dib.size(), 0xEE));
  std::vector<std::uint8_t> pixels;
  PixMap map = DirectPixMap(pixels, 4, 2);
  EXPECT_EQ(o.reader.readImagePixMap(&map), kUnsupported);
}

TEST(Exif_UncompReaderImage, StateAndCallerRecordsAreCheckedFirst) {
  StripFile f(5, 3);
  f.addExif();
  f.addStrips({45});
  FileStream nothing;
  Exif_UncompReader closed(nothing);
  Image_RGB* rgb = nullptr;
  EXPECT_EQ(closed.readRGB(rgb), kWrongState);
  EXPECT_EQ(closed.readRGBLines(rgb, 1), kWrongState);

  // Opening as plain TIFF succeeds, but the DIB call still answers kWrongState, so it depends on
  // open() and not just on a readable directory.
  Opened bare(f, false);
  ASSERT_EQ(bare.status, kOk);
  // A row of 5 pixels is 15 bytes, padded to 16, so the whole DIB takes 40 + 48 = 88 bytes and 87
  // is refused below.
  Bytes dib(40 + 16 * 3);
  EXPECT_EQ(bare.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kWrongState);

  Opened o(f);
  ASSERT_EQ(o.status, kOk);
  EXPECT_EQ(o.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size() - 1)), kOutOfRange);
  EXPECT_EQ(o.reader.readImageDIB(nullptr, 1000), kOutOfRange);
  ASSERT_EQ(o.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kOk);
  // Bottom-up: the first memory row is picture row 2, its first pixel B, G, R.
  const std::uint8_t first = static_cast<std::uint8_t>((2 * 15 + 1) * 7);
  // Row 2 starts at strip byte 30, so its red byte is 31 * 7 = 217, and BGR order puts red third.
  EXPECT_EQ(dib[40 + 2], first);

  std::vector<std::uint8_t> pixels;
  PixMap map = DirectPixMap(pixels, 5, 3);
  // Each change spoils one field of a fresh copy, so every refusal has a single cause. A rowBytes
  // of 19 is one less than the 5 * 4 bytes of a row.
  for (auto change : std::vector<std::function<void(PixMap&)>>{
           [](PixMap& m) { m.bounds.right = 4; }, [](PixMap& m) { m.bounds.bottom = 2; },
           [](PixMap& m) { m.rowBytes = 19; }, [](PixMap& m) { m.pixelSize = 24; },
           [](PixMap& m) { m.baseAddr = nullptr; }}) {
    PixMap bad = map;
    change(bad);
    EXPECT_EQ(o.reader.readImagePixMap(&bad), kOutOfRange);
  }
  EXPECT_EQ(pixels, std::vector<std::uint8_t>(pixels.size(), 0));
  EXPECT_EQ(o.reader.readImagePixMap(nullptr), kOutOfRange);
  ASSERT_EQ(o.reader.readImagePixMap(&map), kOk);
  // Red sits in byte 1 of the four-byte pixel, and the first pixel in memory is the top left one,
  // unlike in the DIB.
  EXPECT_EQ(pixels[1], static_cast<std::uint8_t>(7));
}

TEST(Exif_UncompReaderImage, SidesBeyondSixteenBitsNeverReachTheBitmap) {
  // 70000 wide: the 16-bit side is 4464, so a DIB sized from it cannot take the strips.
  StripFile f(70000, 1);
  f.addExif();
  f.addStrips({210000});
  Opened o(f);
  ASSERT_EQ(o.status, kOk);
  EXPECT_EQ(o.reader.imageWidth(), 70000 & 0xFFFF);
  // The buffer fits the cut width exactly: 4464 * 3 = 13392 is already a multiple of four. The
  // refusal therefore comes from the picture's fields and not from a short buffer.
  Bytes dib(40 + 4464 * 3);
  EXPECT_EQ(o.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kBadFieldValue);
}

TEST(Exif_UncompReaderImage, BandsContinueUntilTheLastThenStartAgain) {
  StripFile f(3, 25);
  f.addExif();
  f.set(Long(0x0116, {4}));
  // With 4 rows per strip, 25 rows make six strips of 4 * 9 = 36 bytes and a last one of a single
  // 9-byte row. Bands of 10 rows end inside a strip.
  std::vector<std::uint32_t> sizes(6, 36);
  sizes.push_back(9);
  f.addStrips(sizes);
  Opened o(f);
  ASSERT_EQ(o.status, kOk);
  Image_RGB* band = nullptr;
  // 10 + 10 + 5 uses up the 25 rows, and the fourth call begins a new pass.
  for (int expected : {10, 10, 5, 10}) {
    ASSERT_EQ(o.reader.readRGBLines(band, 10), kOk);
    std::unique_ptr<Image_RGB> owned(band);
    EXPECT_EQ(band->height, expected);
  }
  // A failure ends the kept reader too: the next call starts from the top.
  EXPECT_EQ(o.reader.readRGBLines(band, 0), kOutOfRange);
  ASSERT_EQ(o.reader.readRGBLines(band, 25), kOk);
  std::unique_ptr<Image_RGB> whole(band);
  EXPECT_EQ(whole->data[0], 7);
  Image_YCC* ycc = nullptr;
  EXPECT_EQ(o.reader.readYCCLines(ycc, 2), kOtherPhotometric);

  StripFile y(4, 4, 6);
  y.addExif();
  y.set(Short(0x0212, {2, 2}));
  // Factors 2, 2 give 16 luma bytes and 4 of each chroma, 24 in all.
  y.addStrips({24});
  Opened yo(y);
  ASSERT_EQ(yo.status, kOk);
  EXPECT_EQ(yo.reader.readYCCLines(ycc, 1), kOutOfRange);
  // A request for 3 lines is cut to 2, a whole number of chroma rows, while 1 line above leaves
  // none. Two bands finish the picture and the third starts again.
  for (int expected : {2, 2, 2}) {
    ASSERT_EQ(yo.reader.readYCCLines(ycc, 3), kOk);
    std::unique_ptr<Image_YCC> owned(ycc);
    EXPECT_EQ(ycc->height, expected);
  }
}

TEST(Exif_UncompReaderImage, YCbCrBitmapsTakeIfdZerosParameters) {
  struct Case {
    const char* what;
    Field change;
    CodecStatus status;
  };
  const Case cases[] = {
      {"defaults", Short(0x0112, {1}), kOk},
      {"coefficients", Rational(0x0211, {2990, 10000, 5870, 10000, 1140, 10000}), kOk},
      {"coefficients of one", Rational(0x0211, {299, 1000}), kBadFieldValue},
      // A zero green share would divide the chroma conversion by zero.
      {"no green", Rational(0x0211, {299, 1000, 0, 1000, 114, 1000}), kZeroDenominator},
      {"coefficients as SHORT", Short(0x0211, {1, 2, 3}), kBadFieldValue},
      {"positioning as LONG", Long(0x0213, {2}), kBadFieldValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StripFile f(4, 2, 6);
    f.addExif();
    f.set(c.change);
    f.addStrips({16});
    Opened o(f);
    // Opening succeeds even with a bad colour field; the status of the case appears when a bitmap
    // is asked for.
    ASSERT_EQ(o.status, kOk);
    Bytes dib(40 + 12 * 2);
    EXPECT_EQ(o.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), c.status);
    std::vector<std::uint8_t> pixels;
    PixMap map = DirectPixMap(pixels, 4, 2);
    EXPECT_EQ(o.reader.readImagePixMap(&map), c.status);
  }
}

}  // namespace
