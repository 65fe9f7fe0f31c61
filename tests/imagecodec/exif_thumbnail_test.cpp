// Thumbnails of both EXIF readers: JPEG bytes and their decoding, uncompressed strips, the YCC,
// DIB and PixMap forms, and the edge cases of IFD1's tags.
#include <gtest/gtest.h>

#include <memory>

#include "exif_files.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/image/pixmap.h"
#include "tiff_images.h"

using namespace codec_status;

namespace {

// Puts hand-made thumbnails into IFD1 and reads them back in each form the readers offer, with the
// same expectations for a bare TIFF and for a JPEG. The test parameter reaches OpenReader, which
// opens the matching reader and hands it out as the shared base class. WithIfd1 stores the
// thumbnail bytes as the first data block and passes their offset to the function that makes the
// fields. Pictures come back through pointer references and belong to the caller, so the tests
// wrap them in unique_ptr.
enum class Container { kTiff, kJpeg };

// Either reader opened on a file whose EXIF block is the given TIFF.
struct OpenReader {
  // Exactly one of comp and uncomp is set, and reader() relies on that to choose. The stream is
  // declared before both, so it exists when they are built and outlives them.
  OpenReader(Container c, const Bytes& tiff) : in(c == Container::kJpeg ? InJpeg(tiff) : tiff) {
    if (c == Container::kJpeg) {
      comp = std::make_unique<Exif_CompReader>(in.stream);
      opened = comp->open();
    } else {
      uncomp = std::make_unique<Exif_UncompReader>(in.stream);
      opened = uncomp->open();
    }
  }
  const Exif_Reader& reader() const { return comp ? static_cast<const Exif_Reader&>(*comp) : *uncomp; }
  ReadStream in;
  std::unique_ptr<Exif_CompReader> comp;
  std::unique_ptr<Exif_UncompReader> uncomp;
  CodecStatus opened = kOk;
};

// A file whose IFD1 holds the given fields; block 0 is the thumbnail's data.
Bytes WithIfd1(const Bytes& data, const std::function<std::vector<Field>(std::uint32_t)>& ifd1) {
  return ExifTiff({data}, [&](const std::vector<std::uint32_t>& at) {
    // IFD0 has orientation 1 and JpegFields uses 6, so a thumbnail orientation taken from the
    // wrong directory would be noticed.
    return ExifDirectories{{Short(0x0112, {1})}, {Undefined(0x9000, {'0', '2', '3', '0'})}, ifd1(at[0])};
  });
}

std::vector<Field> JpegFields(std::uint32_t offset, std::uint32_t length) {
  return {Short(0x0103, {6}), Long(0x0201, {offset}), Long(0x0202, {length}), Short(0x0112, {6})};
}

// IFD1 fields of uncompressed strips in one strip.
std::vector<Field> StripFields(std::uint32_t w, std::uint32_t h, std::uint16_t photometric, std::uint32_t offset,
                               std::uint32_t bytes) {
  // Rows per strip equals the height, which makes the whole picture one strip.
  std::vector<Field> f = {Long(0x0100, {w}),       Long(0x0101, {h}),     Short(0x0102, {8, 8, 8}),
                          Short(0x0103, {1}),      Short(0x0106, {photometric}), Long(0x0111, {offset}),
                          Short(0x0115, {3}),      Long(0x0116, {h}),     Long(0x0117, {bytes}),
                          Rational(0x011A, {72, 1}), Rational(0x011B, {72, 1}), Short(0x0128, {2})};
  // YCbCr strips need their subsampling, here (2, 1). Appending it last is fine because ExifTiff
  // sorts the fields.
  if (photometric == 6) f.push_back(Short(0x0212, {2, 1}));
  return f;
}

Bytes Pixels(std::size_t n, unsigned seed) {
  // One row of n pixels has 3n sample bytes, more than the n that are copied, so the range stays
  // inside the picture.
  auto picture = DrawRGB(static_cast<int>(n), 1, seed);
  return Bytes(picture->data, picture->data + n);
}

const Bytes& ThumbnailJpeg() {
  // Encoded once and shared, so the stored thumbnail and the reference decode start from the same
  // bytes.
  static const Bytes jpeg = TurboEncode(DrawPicture(40, 30), 40, 30, TJSAMP_422);
  return jpeg;
}

class Thumbnails : public ::testing::TestWithParam<Container> {};

// Each test of this suite runs twice, once per container.
INSTANTIATE_TEST_SUITE_P(BothReaders, Thumbnails, ::testing::Values(Container::kTiff, Container::kJpeg));

TEST_P(Thumbnails, JpegThumbnailComesOutAsStoredAndDecodesLikeTheReference) {
  const Bytes& jpeg = ThumbnailJpeg();
  OpenReader r(GetParam(), WithIfd1(jpeg, [&](std::uint32_t at) { return JpegFields(at, static_cast<std::uint32_t>(jpeg.size())); }));
  ASSERT_EQ(r.opened, kOk);
  const Exif_Reader& reader = r.reader();
  Bytes out(jpeg.size());
  ASSERT_EQ(reader.getCompThumbnail(out.data(), static_cast<std::uint32_t>(out.size())), kOk);
  EXPECT_EQ(out, jpeg);
  // The room must cover the whole thumbnail; one byte less is refused rather than filled partly.
  EXPECT_EQ(reader.getCompThumbnail(out.data(), static_cast<std::uint32_t>(out.size() - 1)), kOutOfRange);
  EXPECT_EQ(reader.thumbnailWidth(), 40);
  EXPECT_EQ(reader.thumbnailHeight(), 30);
  EXPECT_EQ(reader.thumbnailOrientation(), 6);

  Image_YCC* raw = nullptr;
  ASSERT_EQ(reader.readCompThumbnail(raw), kOk);
  std::unique_ptr<Image_YCC> ycc(raw);
  const int worst = WorstDifference(*ycc, TurboDecodePlanes(jpeg, 40, 30, TJSAMP_422), 40, 30);
  // Two correct decoders may round a sample differently, so a difference of 1 is allowed.
  EXPECT_LE(worst, 1);

  Image_RGB* rgb = nullptr;
  ASSERT_EQ(reader.readThumbnail(rgb), kOk);
  std::unique_ptr<Image_RGB> owned(rgb);
  EXPECT_EQ(rgb->width, 40);
  EXPECT_EQ(rgb->height, 30);
  // Already 4:2:2: handed out as decoded; 4:2:0 is a converted copy.
  Image_YCC* same = nullptr;
  ASSERT_EQ(reader.readThumbnail(same, 1), kOk);
  std::unique_ptr<Image_YCC> ownedSame(same);
  EXPECT_TRUE(SamePlanes(*same, *ycc));
  Image_YCC* quarter = nullptr;
  ASSERT_EQ(reader.readThumbnail(quarter, 2), kOk);
  std::unique_ptr<Image_YCC> ownedQuarter(quarter);
  EXPECT_EQ(quarter->vSubsampling, 2);
}

TEST_P(Thumbnails, IfdOneTagsDecideEveryStatus) {
  const Bytes& jpeg = ThumbnailJpeg();
  const std::uint32_t n = static_cast<std::uint32_t>(jpeg.size());
  struct Case {
    const char* what;
    std::function<std::vector<Field>(std::uint32_t)> ifd1;
    CodecStatus bytes;      // getCompThumbnail with room for the whole thumbnail
    // True when the thumbnail arrived in the buffer. kOk alone does not say so: a length or offset
    // of 0, or a missing offset, gives kOk without copying a byte.
    bool copied;
    CodecStatus decoded;    // readCompThumbnail
    CodecStatus asRGB;      // readThumbnail(rgb)
  };
  // The calls can disagree on one file: without an offset, copying gives kOk, decoding
  // kUnsupported and the RGB form kBadFieldValue. A tag of the wrong type or count is
  // kBadFieldValue in all three.
  const Case cases[] = {
      {"too long", [](std::uint32_t at) { return JpegFields(at, 70000); }, kThumbnailTooLong, false, kThumbnailTooLong, kThumbnailTooLong},
      {"past the end", [](std::uint32_t) { return JpegFields(0xFFFF0000u, 100); }, kOutOfRange, false, kOutOfRange, kOutOfRange},
      {"length 0", [](std::uint32_t at) { return JpegFields(at, 0); }, kOk, false, kUnsupported, kUnsupported},
      {"offset 0", [n](std::uint32_t) { return JpegFields(0, n); }, kOk, false, kUnsupported, kUnsupported},
      {"no length", [](std::uint32_t at) { return std::vector<Field>{Long(0x0201, {at})}; }, kTagAbsent, false, kUnsupported, kUnsupported},
      {"no offset", [n](std::uint32_t) { return std::vector<Field>{Long(0x0202, {n})}; }, kOk, false, kUnsupported, kBadFieldValue},
      {"short length", [n](std::uint32_t at) { return std::vector<Field>{Long(0x0201, {at}), Short(0x0202, {n})}; }, kBadFieldValue, false, kBadFieldValue, kBadFieldValue},
      {"two offsets", [n](std::uint32_t at) { return std::vector<Field>{Long(0x0201, {at, at}), Long(0x0202, {n})}; }, kBadFieldValue, false, kBadFieldValue, kBadFieldValue},
      {"grey strips", [n](std::uint32_t at) { return StripFields(4, 4, 1, at, 48); }, kTagAbsent, false, kUnsupported, kUnsupported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenReader r(GetParam(), WithIfd1(jpeg, c.ifd1));
    ASSERT_EQ(r.opened, kOk);
    const Exif_Reader& reader = r.reader();
    // The fill value shows whether anything was written; where nothing is copied, the whole buffer
    // must keep it.
    Bytes out(n, 0xAA);
    EXPECT_EQ(reader.getCompThumbnail(out.data(), n), c.bytes);
    EXPECT_EQ(out == jpeg, c.copied);
    EXPECT_EQ(out == Bytes(n, 0xAA), !c.copied);
    Image_YCC* ycc = nullptr;
    EXPECT_EQ(reader.readCompThumbnail(ycc), c.decoded);
    // On failure the pointer stays null, so there is nothing for the caller to free.
    EXPECT_EQ(ycc, nullptr);
    Image_RGB* rgb = nullptr;
    EXPECT_EQ(reader.readThumbnail(rgb), c.asRGB);
    EXPECT_EQ(rgb, nullptr);
    // The strip case has a width tag, and its 4 is reported although its pixels cannot be decoded.
    // The others have no width tag and no usable JPEG to take a width from.
    EXPECT_EQ(reader.thumbnailWidth(), c.what == std::string("grey strips") ? 4 : 0);
  }
}

TEST_P(Thumbnails, UncompressedStripsInEveryForm) {
  // RGB 159 x 6, one strip.
  const Bytes rgbStrip = Pixels(159 * 6 * 3, 5);
  OpenReader r(GetParam(), WithIfd1(rgbStrip, [](std::uint32_t at) { return StripFields(159, 6, 2, at, 159 * 6 * 3); }));
  ASSERT_EQ(r.opened, kOk);
  const Exif_Reader& reader = r.reader();
  Image_RGB* rgb = nullptr;
  ASSERT_EQ(reader.readThumbnail(rgb), kOk);
  std::unique_ptr<Image_RGB> picture(rgb);
  EXPECT_EQ(Bytes(rgb->data, rgb->data + rgbStrip.size()), rgbStrip);
  Image_YCC* ycc = nullptr;
  // Layouts 1 and 2 are accepted, 3 is not.
  EXPECT_EQ(reader.readThumbnail(ycc, 3), kOutOfRange);
  for (std::int16_t layout : {1, 2}) {
    ASSERT_EQ(reader.readThumbnail(ycc, layout), kOk);
    std::unique_ptr<Image_YCC> owned(ycc);
    // Chroma is halved across, so the odd width 159 is rounded up to 160.
    EXPECT_EQ(ycc->width, 160);
    EXPECT_EQ(ycc->height, 6);
    EXPECT_EQ(ycc->vSubsampling, layout);
  }
  Image_YCC* comp = nullptr;
  EXPECT_EQ(reader.readCompThumbnail(comp), kUnsupported);

  // A DIB of exactly its size holds the picture bottom-up in B, G, R; one byte less is refused.
  const std::uint32_t stride = (159 * 3 + 3) & ~3u;
  Bytes dib(stride * 6 + 40);
  EXPECT_EQ(reader.readThumbnail(dib.data(), static_cast<std::uint32_t>(dib.size() - 1)), kOutOfRange);
  ASSERT_EQ(reader.readThumbnail(dib.data(), static_cast<std::uint32_t>(dib.size())), kOk);
  EXPECT_EQ(dib[0], 40);
  EXPECT_EQ(dib[4] + 256 * dib[5], 159);
  EXPECT_EQ(dib[8], 6);
  EXPECT_EQ(dib[14], 24);
  const std::uint8_t* lastRow = &dib[40];  // picture row 5
  // The channels are swapped: byte 0 of a DIB pixel is blue, which is byte 2 in the RGB picture.
  EXPECT_EQ(lastRow[0], rgb->data[5 * rgb->rowBytes + 2]);
  EXPECT_EQ(lastRow[2], rgb->data[5 * rgb->rowBytes + 0]);

  std::vector<std::uint8_t> pixels(160 * 4 * 6);
  PixMap map = GoodPixMap(pixels.data(), 159, 6);
  // The top bit of rowBytes is a flag and not part of the stride. The pixels are in place only if
  // the reader masks it and steps by 640 bytes.
  map.rowBytes = 0x8000 | 160 * 4;
  PixMap narrow = map;
  narrow.bounds.right = 158;
  EXPECT_EQ(reader.readThumbnail(&narrow), kOutOfRange);
  PixMap tight = map;
  // 158 * 4 = 632 bytes cannot hold a row of 159 pixels, which needs 636, so the map is refused
  // even though its bounds fit.
  tight.rowBytes = 158 * 4;
  EXPECT_EQ(reader.readThumbnail(&tight), kOutOfRange);
  ASSERT_EQ(reader.readThumbnail(&map), kOk);
  // Row 2, pixel 7 of the 32-bit map, at byte 640 * 2 + 28 = 1308: a zero byte, then red, green
  // and blue.
  EXPECT_EQ(pixels[160 * 4 * 2 + 4 * 7 + 0], 0);
  EXPECT_EQ(pixels[160 * 4 * 2 + 4 * 7 + 1], rgb->data[2 * rgb->rowBytes + 3 * 7]);
  EXPECT_EQ(pixels[160 * 4 * 2 + 4 * 7 + 3], rgb->data[2 * rgb->rowBytes + 3 * 7 + 2]);
}

TEST_P(Thumbnails, YccStripsWinOverAJpegPointer) {
  // (2, 1), 8 x 2: four units of Y0 Y1 Cb Cr a row.
  const Bytes yccStrip = Pixels(32, 9);
  OpenReader r(GetParam(), WithIfd1(yccStrip, [](std::uint32_t at) {
    std::vector<Field> f = StripFields(8, 2, 6, at, 32);
    // The JPEG pointer leads to the same bytes, which are no JPEG, so a successful read shows that
    // the strips were used.
    f.push_back(Long(0x0201, {at}));
    f.push_back(Long(0x0202, {32}));
    return f;
  }));
  ASSERT_EQ(r.opened, kOk);
  const Exif_Reader& reader = r.reader();
  Image_YCC* ycc = nullptr;
  ASSERT_EQ(reader.readThumbnail(ycc, 1), kOk);
  std::unique_ptr<Image_YCC> owned(ycc);
  EXPECT_EQ(ycc->yPlane[0], yccStrip[0]);
  EXPECT_EQ(ycc->yPlane[1], yccStrip[1]);
  EXPECT_EQ(ycc->cbPlane[0], yccStrip[2]);
  EXPECT_EQ(ycc->crPlane[0], yccStrip[3]);
  Image_RGB* rgb = nullptr;
  ASSERT_EQ(reader.readThumbnail(rgb), kOk);
  std::unique_ptr<Image_RGB> picture(rgb);
  EXPECT_EQ(rgb->width, 8);
  // 8 * 3 = 24 is already a multiple of four, so these rows have no padding.
  Bytes dib(40 + 24 * 2);
  EXPECT_EQ(reader.readThumbnail(dib.data(), static_cast<std::uint32_t>(dib.size())), kOk);
}

TEST_P(Thumbnails, WithoutIfdOneEveryFormGivesNothing) {
  OpenReader r(GetParam(), ExifTiff({}, [](const std::vector<std::uint32_t>&) {
    return ExifDirectories{{Short(0x0112, {3})}, {Undefined(0x9000, {'0', '2', '3', '0'})}, {}};
  }));
  ASSERT_EQ(r.opened, kOk);
  const Exif_Reader& reader = r.reader();
  // The answer is the default 1; the 3 in IFD0 belongs to the main image and must not be used for
  // the thumbnail.
  EXPECT_EQ(reader.thumbnailOrientation(), 1);
  EXPECT_EQ(reader.thumbnailWidth(), 0);
  EXPECT_EQ(reader.thumbnailHeight(), 0);
  Bytes buffer(64);
  // The calls for a JPEG thumbnail treat a missing IFD1 as kWrongState. The general forms below
  // give kOk and leave the pointer null, so a caller has to test the pointer as well as the
  // status.
  EXPECT_EQ(reader.getCompThumbnail(buffer.data(), 64), kWrongState);
  Image_YCC* ycc = nullptr;
  EXPECT_EQ(reader.readCompThumbnail(ycc), kWrongState);
  Image_RGB* rgb = nullptr;
  EXPECT_EQ(reader.readThumbnail(rgb), kOk);
  EXPECT_EQ(rgb, nullptr);
  EXPECT_EQ(reader.readUncompThumbnail(rgb), kOk);
  EXPECT_EQ(rgb, nullptr);
  EXPECT_EQ(reader.readThumbnail(ycc, 2), kOk);
  EXPECT_EQ(ycc, nullptr);
  EXPECT_EQ(reader.readThumbnail(buffer.data(), 64), kOk);
  std::vector<std::uint8_t> pixels(16);
  // An empty map is enough, as there is no picture whose size it would have to fit.
  PixMap map = GoodPixMap(pixels.data(), 0, 0);
  EXPECT_EQ(reader.readThumbnail(&map), kOk);
}

}  // namespace
