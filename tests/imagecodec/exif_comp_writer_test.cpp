// The EXIF JPEG writer: the APP1 layout byte for byte, the YCbCr parameters, padding types, scale
// factors, APP2 payloads, the segment limits, JPEG thumbnails and primary images decoded by
// libturbojpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "encoding_fixtures.h"
#include "imagecodec/exif/exif_comp_writer.h"
#include "imagecodec/jpeg/jpeg_encoder.h"
#include "jpeg_pictures.h"
#include "tiff_view.h"

using namespace codec_status;

namespace {

// Offsets inside the EXIF data count from the TIFF header, not from the start of the file. The
// header follows SOI, the APP1 marker, the length and the six Exif bytes, so TIFF offset 8 is file
// byte 20.
constexpr std::uint32_t kTiff = Exif_CompWriter::kTiffOrigin;

// The frame size of the SOF0 segment at or after offset at.
std::pair<unsigned, unsigned> FrameSize(const Bytes& jpeg, std::size_t at = 0) {
  // Scans byte by byte instead of walking segments, so from offset 0 it would find a JPEG
  // thumbnail inside APP1 before the primary image. SOF0 stores the height ahead of the width; the
  // pair is returned as width, height, or zeros when there is no frame.
  for (; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) return {Be16(jpeg, at + 7), Be16(jpeg, at + 5)};
  }
  return {0, 0};
}

// The first quantizer of DQT table id, from the first DQT at or after at.
int FirstQuantizer(const Bytes& jpeg, int id, std::size_t at = 2) {
  for (; at + 4 < jpeg.size(); ++at) {
    if (jpeg[at] != 0xFF || jpeg[at + 1] != 0xDB) continue;
    const std::size_t end = at + 2 + Be16(jpeg, at + 2);
    // Each 8-bit table takes 65 bytes, one for the id and 64 quantizers. Only the first DQT
    // segment found is searched, so an id that is not in it gives -1.
    for (std::size_t t = at + 4; t + 65 <= end; t += 65) {
      if (jpeg[t] == id) return jpeg[t + 1];
    }
    return -1;
  }
  return -1;
}

// A whole file: open, optional setup, writeSubfiles, optional thumbnail, the RGB image, close.
struct Written {
  // Only the status of writeRGB is handed back, so that each test can judge it; the other steps
  // are checked inside WriteRGB.
  Bytes bytes;
  CodecStatus main = kOk;
};

// The callbacks fix the order of the calls: setup runs between open and writeSubfiles, and the
// thumbnail is written before the primary image because it lies inside APP1, which comes first in
// the file.
Written WriteRGB(std::vector<std::uint8_t>& rgb, int w, int h, std::uint16_t order,
                 const std::function<void(Exif_CompWriter&)>& setup = {},
                 const std::function<void(Exif_CompWriter&)>& thumbnail = {}) {
  WriteOver out;
  Exif_CompWriter writer(out.stream, order);
  EXPECT_EQ(writer.open(), kOk);
  if (setup) setup(writer);
  EXPECT_EQ(writer.writeSubfiles(), kOk);
  if (thumbnail) thumbnail(writer);
  auto image = AttachRGB(rgb, w, h);
  Written result;
  result.main = writer.writeRGB(image.get());
  // The image only borrows the vector's pixels, so it lets go of them before it is destroyed.
  image->detach();
  EXPECT_EQ(writer.close(), kOk);
  result.bytes = out.bytes();
  return result;
}

TEST(ExifCompWriter, OpenWritesSoiTheApp1HeaderAndTheTiffHeader) {
  for (std::uint16_t order : {std::uint16_t{0}, kByteOrderII, kByteOrderMM}) {
    WriteOver out(4096);
    Exif_CompWriter writer(out.stream, order);
    ASSERT_EQ(writer.open(), kOk);
    const bool mm = order == kByteOrderMM;
    // The segment length and the offset of IFD0 are still zero at this point; they are known, and
    // filled in, only later. Byte order 0 gives the same little-endian header as kByteOrderII.
    const Bytes want = {0xFF, 0xD8, 0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0,
                        std::uint8_t(mm ? 'M' : 'I'), std::uint8_t(mm ? 'M' : 'I'), std::uint8_t(mm ? 0 : 42),
                        std::uint8_t(mm ? 42 : 0), 0, 0, 0, 0};
    EXPECT_EQ(out.bytes(), want) << order;
  }
}

TEST(ExifCompWriter, DefaultApp1HoldsFiveIfd0AndSixExifEntries) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(32, 16);
  for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
    const Written file = WriteRGB(rgb, 32, 16, order);
    ASSERT_EQ(file.main, kOk);
    const Bytes& b = file.bytes;
    TiffView tiff{b, kTiff};
    EXPECT_EQ(tiff.bigEndian(), order == kByteOrderMM);
    ASSERT_EQ(tiff.firstIfd(), 8u);
    EXPECT_EQ(tiff.tags(8), (std::vector<std::uint16_t>{0x011A, 0x011B, 0x0128, 0x0213, 0x8769}));
    EXPECT_EQ(tiff.next(8), 0u);
    EXPECT_EQ(tiff.field(8, 0x0128), 2u);
    EXPECT_EQ(tiff.field(8, 0x0213), 2u);
    // Both rationals right behind IFD0 (2 + 5 x 12 + 4 bytes from offset 8).
    const std::uint32_t values = 8 + 2 + 60 + 4;
    // The arithmetic gives 74 for the first rational and 82 for the second; with 8 bytes each, the
    // Exif IFD starts at 90.
    EXPECT_EQ(tiff.field(8, 0x011A), values);
    EXPECT_EQ(tiff.field(8, 0x011B), values + 8);
    for (std::uint32_t at : {values, values + 8}) {
      // 720000 / 10000 is 72, in the inches that resolution unit 2 stands for.
      EXPECT_EQ(tiff.u32(at), 720000u);
      EXPECT_EQ(tiff.u32(at + 4), 10000u);
    }
    const std::uint32_t exif = tiff.field(8, 0x8769);
    EXPECT_EQ(exif, values + 16);
    EXPECT_EQ(tiff.tags(exif), (std::vector<std::uint16_t>{0x9000, 0x9101, 0xA000, 0xA001, 0xA002, 0xA003}));
    // An IFD opens with a 2-byte count, and an entry is 12 bytes whose last 4 hold the value. So 2
    // + 8 reaches the first value, and 12 more the next one.
    EXPECT_EQ(std::memcmp(&b[kTiff + exif + 2 + 8], "0230", 4), 0);
    EXPECT_EQ(std::memcmp(&b[kTiff + exif + 2 + 12 + 8], "\x01\x02\x03\x00", 4), 0);
    EXPECT_EQ(std::memcmp(&b[kTiff + exif + 2 + 24 + 8], "0100", 4), 0);
    EXPECT_EQ(tiff.field(exif, 0xA001), 1u);
    // writeSubfiles was given no image here, so the dimensions can only have been filled into the
    // existing entries once writeRGB saw the picture.
    EXPECT_EQ(tiff.field(exif, 0xA002), 32u);
    EXPECT_EQ(tiff.field(exif, 0xA003), 16u);
    // The APP1 length covers everything up to the DQT that follows it.
    const std::size_t app1End = 4 + Be16(b, 4);
    // The length field at byte 4 counts its own two bytes but not the marker, hence the next
    // marker at 4 + length.
    EXPECT_EQ(Be16(b, app1End), 0xFFDBu);
    EXPECT_EQ(Be16(b, b.size() - 2), 0xFFD9u);
  }
}

TEST(ExifCompWriter, YccParametersAreCheckedInOrder) {
  WriteOver out(4096);
  Exif_CompWriter writer(out.stream, 0);
  ASSERT_EQ(writer.open(), kOk);
  // The factors are checked before anything is stored: 1x2 is refused and the defaults 2x1 remain.
  // Below, the position 3 is refused only after 2x2 has been taken over.
  EXPECT_EQ(writer.setYCCParams(1, 2, 2, nullptr), kOutOfRange);
  EXPECT_EQ(writer.hSubsampling, 2);
  EXPECT_EQ(writer.vSubsampling, 1);
  EXPECT_EQ(writer.setYCCParams(2, 2, 3, nullptr), kOutOfRange);
  EXPECT_EQ(writer.vSubsampling, 2);  // the factors stay changed
  const Image_Rational zero[3] = {{299, 1000}, {1, 0}, {114, 1000}};
  const Image_Rational custom[3] = {{2126, 10000}, {7152, 10000}, {722, 10000}};
  EXPECT_EQ(writer.setYCCParams(1, 1, 1, custom), kOk);
  // The coefficients are taken from the last to the first: the third is stored, the zero
  // denominator of the second stops the call, and the first keeps its value from the custom set.
  EXPECT_EQ(writer.setYCCParams(1, 1, 1, zero), kOutOfRange);
  EXPECT_EQ(writer.coefficients[2], kBT601Coefficients[2]);  // copied from the third on
  EXPECT_EQ(writer.coefficients[0], custom[0]);
  EXPECT_EQ(writer.setYCCParams(3, 1, 1, nullptr), kOutOfRange);
}

TEST(ExifCompWriter, PaddingTypesSetCodedAndFrameWidths) {
  struct Case {
    std::uint16_t padding;
    int width;
    unsigned frameWidth;
    std::uint16_t restart;
  };
  // At 2x1 an MCU is 16 pixels wide, so a restart interval of 4 spans 64. Width 100 needs 7 MCUs
  // and is widened to 128, two whole intervals; 120 already needs 8, and its frame keeps the true
  // width.
  for (Case c : {Case{2, 100, 128, 4}, Case{2, 120, 120, 4}, Case{2, 128, 128, 4}, Case{1, 101, 101, 0},
                 Case{0, 96, 96, 0}}) {
    SCOPED_TRACE(testing::Message() << "padding " << c.padding << " width " << c.width);
    std::vector<std::uint8_t> rgb = DrawSmoothPicture(c.width, 24);
    const Written file = WriteRGB(rgb, c.width, 24, 0, [&](Exif_CompWriter& w) { w.setPaddingType(c.padding); });
    ASSERT_EQ(file.main, kOk);
    EXPECT_EQ(FrameSize(file.bytes), std::make_pair(c.frameWidth, 24u));
    const std::size_t dri = FindSegment(file.bytes, 0xDD);
    // FindSegment returns 0 when there is no DRI, which is read as a restart interval of 0.
    EXPECT_EQ(dri ? Be16(file.bytes, dri + 4) : 0u, c.restart);
    // Whatever the frame, the picture comes back in its first columns.
    std::vector<std::uint8_t> decoded = TurboDecodeRGB(file.bytes, c.frameWidth, 24);
    std::vector<std::uint8_t> cropped;
    for (int y = 0; y < 24; ++y) {
      // Rows of the decoded picture are frameWidth pixels apart, while only the first c.width of
      // them belong to the original.
      cropped.insert(cropped.end(), decoded.begin() + y * c.frameWidth * 3, decoded.begin() + (y * c.frameWidth + c.width) * 3);
    }
    EXPECT_GE(Psnr(rgb, cropped), 30.0);
  }
}

TEST(ExifCompWriter, WidthsOfPartMcusAreCodedOrRefusedBeforeAnySegment) {
  // Padding type 0 codes the width as it is: unless it is a whole number of MCUs the writer must
  // refuse it before the frame is written. Every file it reports as written decodes cleanly.
  struct Case {
    std::int16_t h, v;
    std::uint16_t padding;
    int width;
    bool written;
  };
  const int height = 24;
  // An MCU is 8 pixels wide at 1x1 and 16 at 2x1 and 2x2. Width 168 is 21 blocks but 10.5 MCUs, so
  // it is refused at 2x1, while 176 is 11 MCUs and passes. The height of 24 is one and a half MCUs
  // at 2x2 and is still accepted: only the width is restricted.
  for (Case c : {Case{1, 1, 0, 161, false}, Case{2, 1, 0, 162, false}, Case{2, 1, 0, 168, false},
                 Case{2, 2, 0, 168, false}, Case{1, 1, 0, 160, true}, Case{2, 1, 0, 176, true},
                 Case{2, 2, 0, 176, true}, Case{1, 1, 1, 161, true}, Case{2, 1, 1, 162, true}}) {
    std::vector<std::uint8_t> rgb = DrawSmoothPicture(c.width, height);
    for (bool fromYcc : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.h << "x" << c.v << " padding " << c.padding << " width " << c.width
                                      << (fromYcc ? " from YCC" : " from RGB"));
      WriteOver out;
      Exif_CompWriter writer(out.stream, 0);
      ASSERT_EQ(writer.open(), kOk);
      writer.setPaddingType(c.padding);
      std::unique_ptr<Image_YCC> ycc = ToYCC(rgb, c.width, height, c.h, c.v);
      CodecStatus main = kOk;
      if (fromYcc) {
        // This path never calls setYCCParams: the subsampling comes with the image. RGB pixels
        // have none, so the other path has to set it before writeSubfiles.
        ASSERT_EQ(writer.writeSubfiles(ycc.get()), kOk);
        main = writer.writeYCC(ycc.get());
      } else {
        ASSERT_EQ(writer.setYCCParams(c.h, c.v, 2, nullptr), kOk);
        ASSERT_EQ(writer.writeSubfiles(), kOk);
        auto image = AttachRGB(rgb, c.width, height);
        main = writer.writeRGB(image.get());
        image->detach();
      }
      writer.close();
      const Bytes file = out.bytes();
      if (!c.written) {
        EXPECT_EQ(main, kOutOfRange);
        // A refusal has to come before SOF0 is written, so no frame may be found in the output.
        EXPECT_EQ(FrameSize(file), std::make_pair(0u, 0u));
        continue;
      }
      ASSERT_EQ(main, kOk);
      // A YCC image made from RGB has an even width.
      const unsigned width = static_cast<unsigned>(fromYcc ? ycc->width : c.width);
      EXPECT_EQ(FrameSize(file), std::make_pair(width, static_cast<unsigned>(height)));
      EXPECT_EQ(LibjpegWarnings(file), 0);
    }
  }
}

TEST(ExifCompWriter, ScaleFactorsScaleTheAnnexKTables) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(64, 48);
  struct Case {
    std::int32_t factor;
    CodecStatus status;
    int luma, chroma;
  };
  std::size_t size1024 = 0, size2048 = 0;
  // 1024 stands for a factor of 1. At 256 the first quantizers 16 and 17 become 4 and 4.25, both
  // stored as 4. The refused 0 leaves the unscaled tables in force.
  for (Case c : {Case{1024, kOk, 16, 17}, Case{2048, kOk, 32, 34}, Case{4096, kOk, 64, 68}, Case{0, kOutOfRange, 16, 17},
                 Case{256, kOk, 4, 4}}) {
    const Written file = WriteRGB(rgb, 64, 48, 0, [&](Exif_CompWriter& w) { EXPECT_EQ(w.setImageScaleFactor(c.factor), c.status); });
    EXPECT_EQ(FirstQuantizer(file.bytes, 0), c.luma) << c.factor;
    EXPECT_EQ(FirstQuantizer(file.bytes, 1), c.chroma) << c.factor;
    // Cb and Cr each have a table of their own, ids 1 and 2, with the same contents.
    EXPECT_EQ(FirstQuantizer(file.bytes, 2), c.chroma) << c.factor;
    if (c.factor == 1024) size1024 = file.bytes.size();
    if (c.factor == 2048) size2048 = file.bytes.size();
  }
  EXPECT_LT(size2048, size1024);
  // A quantizer 99 at 4096 is 396, kept at 255; small products stay at 1.
  std::int16_t in[64], out[64];
  std::fill(std::begin(in), std::end(in), std::int16_t{99});
  in[1] = 1;
  Exif_ScaleQuantizeTable(in, 4096, out);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 4);
  // 99 * 5 / 1024 is 0.48 and would round to 0, but a quantizer of 0 is not valid in JPEG, so 1 is
  // the floor.
  Exif_ScaleQuantizeTable(in, 5, out);
  EXPECT_EQ(out[0], 1);
  Exif_ScaleQuantizeTable(in, 1536, out);  // 148.5 rounds half up
  EXPECT_EQ(out[0], 149);
}

TEST(ExifCompWriter, App2PayloadsFollowApp1InOrder) {
  WriteOver out(4096);
  Exif_CompWriter writer(out.stream, 0);
  static const std::uint8_t big[65534] = {};
  // The segment length is 16 bits and includes itself, so a payload holds 1 to 65535 - 2 = 65533
  // bytes.
  EXPECT_EQ(writer.setAPP2(big, 0), kOutOfRange);
  EXPECT_EQ(writer.setAPP2(big, 65534), kOutOfRange);
  EXPECT_EQ(writer.setAPP2(nullptr, 4), kOutOfRange);
  // The refused calls above must not have used up any room: all 512 payloads still fit, and the
  // next one is refused. The writer does not have to be open for this.
  for (int i = 0; i < 512; ++i) ASSERT_EQ(writer.setAPP2(big, 1), kOk);
  EXPECT_EQ(writer.setAPP2(big, 1), kOutOfRange);

  std::vector<std::uint8_t> rgb = DrawSmoothPicture(16, 16);
  const Bytes first = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
  const Written file = WriteRGB(rgb, 16, 16, 0, [&](Exif_CompWriter& w) {
    EXPECT_EQ(w.setAPP2(first.data(), static_cast<std::uint32_t>(first.size())), kOk);
    EXPECT_EQ(w.setAPP2(big, 65533), kOk);
  });
  ASSERT_EQ(file.main, kOk);
  const Bytes& b = file.bytes;
  const std::size_t app2 = 4 + Be16(b, 4);
  ASSERT_EQ(Be16(b, app2), 0xFFE2u);
  EXPECT_EQ(Be16(b, app2 + 2), first.size() + 2);
  EXPECT_EQ(Bytes(b.begin() + app2 + 4, b.begin() + app2 + 4 + first.size()), first);
  // Skips the marker (2), the length field (2) and the 14 payload bytes of the first segment. The
  // second has the largest length possible, and the DQT has to follow directly behind it.
  const std::size_t second = app2 + 2 + first.size() + 2;
  EXPECT_EQ(Be16(b, second), 0xFFE2u);
  EXPECT_EQ(Be16(b, second + 2), 65535u);
  EXPECT_EQ(Be16(b, second + 2 + 65535), 0xFFDBu);
}

// An EXIF description with a maker note of n bytes, to grow the APP1 segment to a chosen size.
struct Grown {
  // The table holds raw pointers into this vector, so a Grown has to outlive the writer's use of
  // its table.
  std::vector<std::uint8_t> note;
  TIFF_Entry table[5];
  explicit Grown(std::uint32_t n) : note(n, 0x5A) {
    table[0] = {0x9000, tiff_type::kUndefined, 4, nullptr};
    table[1] = {0xA000, tiff_type::kUndefined, 4, "0100"};
    table[2] = {0xA001, tiff_type::kShort, 1, &kOne};
    table[3] = {0x927C, tiff_type::kUndefined, n, note.data()};
    table[4] = kTableEnd;
  }
  // A static constexpr member is implicitly inline, so its address can go into the table without a
  // separate definition.
  static constexpr std::uint16_t kOne = 1;
};

TEST(ExifCompWriter, App1SegmentsPastTheLengthLimitFail) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(16, 16);
  // The output size before closeAPP1 with a maker note of n bytes.
  auto sizeWith = [&](std::uint32_t n, bool thumbnail, CodecStatus* status) {
    Grown grown(n);
    WriteOver out;
    Exif_CompWriter writer(out.stream, 0, nullptr, grown.table);
    EXPECT_EQ(writer.open(), kOk);
    EXPECT_EQ(writer.writeSubfiles(), kOk);
    if (thumbnail) {
      auto image = AttachRGB(rgb, 16, 16);
      EXPECT_EQ(writer.writeThumbnail(image.get(), Exif_Writer::kThumbnailJPEG422), kOk);
      image->detach();
    }
    // Nothing follows APP1 yet, so the size is SOI and marker (4 bytes) plus the segment length. A
    // size of 65538 means a length of 65534, which fits; 65540 means 65536, one more than the
    // field can hold.
    const std::uint32_t size = out.stream.size();
    *status = writer.closeAPP1();
    // A thumbnail that makes the segment too long does not spoil the file: close still succeeds,
    // and IFD0 has no link to an IFD1.
    if (thumbnail && *status == kThumbnailTooLong) {
      EXPECT_EQ(writer.close(), kOk);
      TiffView tiff{out.buffer, kTiff};
      EXPECT_EQ(tiff.next(tiff.firstIfd()), 0u);
    }
    return size;
  };
  for (bool thumbnail : {false, true}) {
    CodecStatus status = kOk;
    const std::uint32_t base = sizeWith(1000, thumbnail, &status);
    ASSERT_EQ(status, kOk);
    // Each byte added to the note adds one byte to the output, so the measured size for 1000 bytes
    // gives the note length that reaches exactly 65540.
    const std::uint32_t limit = 1000 + (65540 - base);
    EXPECT_EQ(sizeWith(limit - 2, thumbnail, &status), 65538u);
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(sizeWith(limit, thumbnail, &status), 65540u);
    // The status tells the two cases apart: with a thumbnail it is the thumbnail that is too long,
    // without one the EXIF data itself does not fit.
    EXPECT_EQ(status, thumbnail ? kThumbnailTooLong : kNoExif);
  }
}

TEST(ExifCompWriter, JpegThumbnailsArePaddedAndLinkedFromIfd1) {
  std::vector<std::uint8_t> primary = DrawSmoothPicture(64, 48);
  // The odd width shows the padding: 161 pixels are coded in a frame of 162, and the extra column
  // is cropped before the comparison.
  std::vector<std::uint8_t> small = DrawSmoothPicture(161, 120);
  struct Case {
    int type;
    unsigned width;
  };
  for (Case c : {Case{4, 162}, Case{5, 162}}) {
    const Written file = WriteRGB(primary, 64, 48, kByteOrderMM, {}, [&](Exif_CompWriter& w) {
      auto image = AttachRGB(small, 161, 120);
      EXPECT_EQ(w.writeThumbnail(image.get(), c.type), kOk);
      image->detach();
    });
    ASSERT_EQ(file.main, kOk);
    TiffView tiff{file.bytes, kTiff};
    const std::uint32_t ifd1 = tiff.next(tiff.firstIfd());
    ASSERT_NE(ifd1, 0u);
    EXPECT_EQ(tiff.tags(ifd1), (std::vector<std::uint16_t>{0x0103, 0x011A, 0x011B, 0x0128, 0x0201, 0x0202}));
    EXPECT_EQ(tiff.field(ifd1, 0x0103), 6u);
    EXPECT_EQ(tiff.field(ifd1, 0x0128), 2u);
    EXPECT_EQ(tiff.u32(tiff.field(ifd1, 0x011A)), 720000u);
    EXPECT_EQ(tiff.u32(tiff.field(ifd1, 0x011B) + 4), 10000u);
    // 0x0201 is an offset from the TIFF header and 0x0202 a byte count, so kTiff is added to cut
    // the stream out of the file. It has to be a complete JPEG, from SOI to EOI.
    const std::uint32_t at = tiff.field(ifd1, 0x0201), length = tiff.field(ifd1, 0x0202);
    EXPECT_EQ(at % 2, 0u);
    EXPECT_GT(at, tiff.field(ifd1, 0x011B));  // behind IFD1's values
    const Bytes thumbnail(file.bytes.begin() + kTiff + at, file.bytes.begin() + kTiff + at + length);
    EXPECT_EQ(Be16(thumbnail, 0), 0xFFD8u);
    EXPECT_EQ(Be16(thumbnail, thumbnail.size() - 2), 0xFFD9u);
    EXPECT_EQ(FrameSize(thumbnail), std::make_pair(c.width, 120u));
    std::vector<std::uint8_t> decoded = TurboDecodeRGB(thumbnail, 162, 120);
    std::vector<std::uint8_t> cropped;
    for (int y = 0; y < 120; ++y) cropped.insert(cropped.end(), decoded.begin() + y * 162 * 3, decoded.begin() + (y * 162 + 161) * 3);
    EXPECT_GE(Psnr(small, cropped), 30.0);
  }
}

TEST(ExifCompWriter, ThumbnailScaleAndTypesOutsideTheTable) {
  std::vector<std::uint8_t> primary = DrawSmoothPicture(16, 16);
  std::vector<std::uint8_t> small = DrawSmoothPicture(32, 16);
  const Written file = WriteRGB(primary, 16, 16, 0, {}, [&](Exif_CompWriter& w) {
    EXPECT_EQ(w.setThumbnailScaleFactor(0), kOutOfRange);
    EXPECT_EQ(w.thumbnailScaleFactor, 1024u);
    // The thumbnail has a factor of its own: its quantizers double to 32 and 34 while the primary
    // image keeps 16.
    EXPECT_EQ(w.setThumbnailScaleFactor(2048), kOk);
    auto image = AttachRGB(small, 32, 16);
    EXPECT_EQ(w.writeThumbnail(image.get(), 6), kOutOfRange);
    EXPECT_EQ(w.writeThumbnail(image.get(), 0), kOutOfRange);
    Image_YCC ycc(2, 1);
    ASSERT_EQ(ycc.create(32, 16), kOk);
    EXPECT_EQ(w.writeThumbnail(&ycc, 6), kOutOfRange);
    // Unknown types are refused before IFD1 gets a place in the file, so the same writer can still
    // write a valid thumbnail afterwards.
    EXPECT_EQ(w.ifd1()->offset(), 0u);  // nothing written yet
    EXPECT_EQ(w.writeThumbnail(image.get(), Exif_Writer::kThumbnailJPEG420), kOk);
    image->detach();
  });
  TiffView tiff{file.bytes, kTiff};
  const std::uint32_t ifd1 = tiff.next(tiff.firstIfd());
  const std::size_t thumbnail = kTiff + tiff.field(ifd1, 0x0201);
  EXPECT_EQ(FirstQuantizer(file.bytes, 0, thumbnail), 32);
  EXPECT_EQ(FirstQuantizer(file.bytes, 1, thumbnail), 34);
  EXPECT_EQ(FirstQuantizer(file.bytes, 0), 32);  // the thumbnail's DQT comes first in the file
  // Starting behind APP1 skips the thumbnail's tables, which lie inside that segment.
  EXPECT_EQ(FirstQuantizer(file.bytes, 0, 4 + Be16(file.bytes, 4)), 16);  // the primary image's
}

TEST(ExifCompWriter, BitmapsAndYccImagesCodeTheSameFileAsRgb) {
  const int w = 50, h = 30;
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(w, h);
  Bitmaps bitmaps(rgb, w, h);
  const Bytes fromRGB = WriteRGB(rgb, w, h, 0).bytes;
  auto viaBitmap = [&](const void* bitmap, CodecStatus want) {
    WriteOver out;
    Exif_CompWriter writer(out.stream, 0);
    EXPECT_EQ(writer.open(), kOk);
    EXPECT_EQ(writer.writeSubfiles(bitmap), kOk);
    EXPECT_EQ(writer.writeImage(bitmap), want);
    writer.close();
    return out.bytes();
  };
  // The DIB is bottom-up in B, G, R order and the PixMap top-down with an unused first byte.
  // Identical files mean that both layouts reach the coder as the same pixels.
  EXPECT_EQ(viaBitmap(bitmaps.dib.data(), kOk), fromRGB);
  EXPECT_EQ(viaBitmap(&bitmaps.pixMap, kOk), fromRGB);
  Bytes notABitmap(64, 0);
  // writeSubfiles accepts even a buffer that is no bitmap; the refusal comes from writeImage.
  viaBitmap(notABitmap.data(), kOutOfRange);

  // A YCC image of whole MCUs goes straight to the coder; one of odd size through strips.
  for (auto [yw, yh] : {std::pair{48, 32}, std::pair{50, 30}}) {
    std::vector<std::uint8_t> picture = DrawSmoothPicture(yw, yh);
    auto ycc = ToYCC(picture, yw, yh, 2, 1);
    WriteOver out;
    Exif_CompWriter writer(out.stream, 0);
    ASSERT_EQ(writer.open(), kOk);
    ASSERT_EQ(writer.writeSubfiles(ycc.get()), kOk);
    ASSERT_EQ(writer.writeYCC(ycc.get()), kOk);
    ASSERT_EQ(writer.close(), kOk);
    const Bytes b = out.bytes();
    // The frame takes its width from the YCC image, which can be wider than the picture, so the
    // decode is cropped back to yw columns.
    const int fw = ycc->width;
    EXPECT_EQ(FrameSize(b), std::make_pair(static_cast<unsigned>(fw), static_cast<unsigned>(yh)));
    std::vector<std::uint8_t> decoded = TurboDecodeRGB(b, fw, yh), cropped;
    for (int y = 0; y < yh; ++y) cropped.insert(cropped.end(), decoded.begin() + y * fw * 3, decoded.begin() + (y * fw + yw) * 3);
    EXPECT_GE(Psnr(picture, cropped), 30.0) << yw;
  }
}

TEST(ExifCompWriter, CoefficientInputReportsBytesPerComponent) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(64, 32);
  auto ycc = ToYCC(rgb, 64, 32, 2, 1);
  std::unique_ptr<std::int16_t[]> coefficients(JPEG_Encoder::forwardDCT(ycc.get()));
  WriteOver out;
  Exif_CompWriter writer(out.stream, 0);
  ASSERT_EQ(writer.open(), kOk);
  ASSERT_EQ(writer.writeSubfiles(ycc.get()), kOk);
  // The null image is refused without harm to the writer: the next call on it succeeds.
  EXPECT_EQ(writer.writeYCCWithDCT(nullptr, coefficients.get(), nullptr), kOutOfRange);
  std::uint32_t results[4] = {};
  ASSERT_EQ(writer.writeYCCWithDCT(ycc.get(), coefficients.get(), results), kOk);
  ASSERT_EQ(writer.close(), kOk);
  const Bytes b = out.bytes();
  // The first three results are the coded bytes of Y, Cb and Cr, and the fourth is the size of
  // APP1. Its length field leaves out the 2-byte marker, so that is added.
  EXPECT_EQ(results[3], 2u + Be16(b, 4));  // APP1 marker to the end of its segment
  // At 2x1 there are twice as many luma samples as Cb samples, and the smooth picture puts most of
  // its detail in luma.
  EXPECT_GT(results[0], results[1]);
  EXPECT_GT(results[2], 0u);
  EXPECT_GE(Psnr(rgb, TurboDecodeRGB(b, 64, 32)), 30.0);
}

TEST(ExifCompWriter, OurFilesDecodeAsWellAsLibturbojpegsOwn) {
  // Pictures of a usual width. The padding (luma 165 and chroma 128 where libturbojpeg repeats
  // the edge) costs quality in the last column of blocks when the picture ends inside a block:
  // those cases are held to 30 dB only.
  struct Case {
    std::int16_t h, v;
    int tjSampling;
    std::uint16_t padding;
    int width;
    bool compared = true;
  };
  const int height = 240;
  // The uncompared widths end inside a block: 1260 is 157.5 luma blocks, and 1272 at 2x2 is 636
  // chroma samples, or 79.5 blocks. Their neighbour 1264 is 79 whole MCUs.
  for (Case c : {Case{1, 1, TJSAMP_444, 0, 1280}, Case{2, 1, TJSAMP_422, 0, 1280}, Case{2, 2, TJSAMP_420, 0, 1280},
                 Case{1, 1, TJSAMP_444, 1, 1281}, Case{2, 1, TJSAMP_422, 1, 1281}, Case{2, 2, TJSAMP_420, 1, 1281},
                 Case{1, 1, TJSAMP_444, 2, 1256}, Case{2, 1, TJSAMP_422, 2, 1264}, Case{2, 2, TJSAMP_420, 2, 1264},
                 Case{2, 1, TJSAMP_422, 2, 1260, false}, Case{2, 2, TJSAMP_420, 2, 1272, false}}) {
    SCOPED_TRACE(testing::Message() << c.h << "x" << c.v << " padding " << c.padding << " width " << c.width);
    std::vector<std::uint8_t> rgb = DrawSmoothPicture(c.width, height);
    const Written file = WriteRGB(rgb, c.width, height, 0, [&](Exif_CompWriter& w) {
      // The third argument is the chroma position: 1, centred, for 2x2 and 2, co-sited, for the
      // others.
      EXPECT_EQ(w.setYCCParams(c.h, c.v, c.v == 2 ? 1 : 2, nullptr), kOk);
      w.setPaddingType(c.padding);
    });
    ASSERT_EQ(file.main, kOk);
    const unsigned fw = FrameSize(file.bytes).first;
    std::vector<std::uint8_t> decoded = TurboDecodeRGB(file.bytes, static_cast<int>(fw), height), cropped;
    for (int y = 0; y < height; ++y) {
      cropped.insert(cropped.end(), decoded.begin() + y * fw * 3, decoded.begin() + (y * fw + c.width) * 3);
    }
    const double ours = Psnr(rgb, cropped);
    // At quality 50 libjpeg uses the Annex K tables unscaled, as the writer does by default, so
    // both files are quantized alike and can be held to within 1 dB.
    const double theirs = Psnr(rgb, TurboDecodeRGB(TurboEncode(rgb, c.width, height, c.tjSampling, 50), c.width, height));
    EXPECT_GE(ours, 30.0);
    if (c.compared) {
      EXPECT_GT(ours, theirs - 1.0);
    }
  }
}

TEST(ExifCompWriter, WritersThatAreNotOpenRefuse) {
  WriteOver out(4096);
  Exif_CompWriter writer(out.stream, 0);
  EXPECT_EQ(writer.writeSubfiles(), kWrongState);
  EXPECT_EQ(writer.writeGPSSubfiles(), kWrongState);
  EXPECT_EQ(writer.closeAPP1(), kWrongState);
  Image_YCC ycc(2, 1);
  ASSERT_EQ(ycc.create(16, 8), kOk);
  EXPECT_EQ(writer.writeCompThumbnail(&ycc), kWrongState);
  // The argument is checked before the state: null gives kOutOfRange even on a writer that is not
  // open, while a real image gives kWrongState.
  EXPECT_EQ(writer.writeRGB(nullptr), kOutOfRange);
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(16, 8);
  auto image = AttachRGB(rgb, 16, 8);
  EXPECT_EQ(writer.writeRGB(image.get()), kWrongState);
  image->detach();
  // Open but without writeSubfiles: the pixel dimensions have no entries.
  ASSERT_EQ(writer.open(), kOk);
  auto again = AttachRGB(rgb, 16, 8);
  EXPECT_EQ(writer.writeRGB(again.get()), kTagAbsent);
  again->detach();
}

}  // namespace
