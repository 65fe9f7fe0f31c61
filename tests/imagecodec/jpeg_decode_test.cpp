// Decoding whole baseline JPEGs made by libturbojpeg and libjpeg, against libturbojpeg's own
// decode of the same files; EXIF primary images with their pixel dimensions; failures.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/image/pixmap.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "jpeg_pictures.h"

using namespace codec_status;

namespace {

// An encoder setting to test. saturated has a default, so most rows can leave it out.
struct Sample {
  const char* name;
  int subsampling;  // TJSAMP_*
  int width, height;
  int restartMcus;  // made by libjpeg when not 0
  bool saturated = false;  // DrawSaturatedPicture in place of DrawPicture
};

Bytes Encode(const Sample& s) {
  const auto rgb = s.saturated ? DrawSaturatedPicture(s.width, s.height) : DrawPicture(s.width, s.height);
  // Without a restart interval libturbojpeg makes the file; with one, libjpeg does, and it takes
  // sampling factors in place of a TJSAMP value.
  if (s.restartMcus == 0) return TurboEncode(rgb, s.width, s.height, s.subsampling);
  // The condition groups as (4:4:4 or grey) ? 1 : 2, so grey gets factors of 1 x 1, and 4:2:2 gets
  // 2 x 1.
  const int hf = s.subsampling == TJSAMP_444 || s.subsampling == TJSAMP_GRAY ? 1 : 2;
  const int vf = s.subsampling == TJSAMP_420 ? 2 : 1;
  return LibjpegEncode(rgb, s.width, s.height, hf, vf, s.restartMcus, s.subsampling == TJSAMP_GRAY);
}

// Nine samples for each of four kinds, 36 in all. Width 8 is a single block, 18 and 101 end inside
// one, and 101 is odd; height 7 is less than a block and 37 ends inside one.
std::vector<Sample> Samples() {
  std::vector<Sample> out;
  const std::pair<int, const char*> kinds[] = {
      {TJSAMP_GRAY, "grey"}, {TJSAMP_444, "444"}, {TJSAMP_422, "422"}, {TJSAMP_420, "420"}};
  for (auto [samp, name] : kinds) {
    for (int w : {8, 18, 101}) {
      for (int h : {7, 37}) out.push_back({name, samp, w, h, 0});
    }
    // An interval of 1 puts a restart after each MCU; the 3 below lets several MCUs share a DC
    // prediction before it is reset.
    out.push_back({name, samp, 101, 37, 1});
    out.push_back({name, samp, 18, 23, 3});
    out.push_back({name, samp, 101, 37, 0, true});
  }
  return out;
}

std::string Describe(const Sample& s) {
  return std::string(s.name) + " " + std::to_string(s.width) + "x" + std::to_string(s.height) + " restart " +
         std::to_string(s.restartMcus) + (s.saturated ? " saturated" : "");
}

// The member order matters: in must be built before reader, which takes its stream, and destroyed
// after it. The constructor uses EXPECT because ASSERT is not allowed there, so a failed analyze()
// is recorded and the test goes on.
struct Opened {
  ReadStream in;
  JPEG_JIFReader reader;
  explicit Opened(Bytes jpeg) : in(std::move(jpeg)), reader(in.stream) { EXPECT_EQ(reader.analyze(), kOk); }
};

// The strides are separate because the two decoders may lay out their rows differently. w and h
// should cover real samples and no added column or row, for which the reference has no
// counterpart.
void ExpectPlaneNear(const std::uint8_t* ours, int oursStride, const std::uint8_t* theirs, int theirStride, int w,
                     int h, const std::string& what) {
  int worst = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) worst = std::max(worst, std::abs(ours[y * oursStride + x] - theirs[y * theirStride + x]));
  }
  EXPECT_LE(worst, 1) << what;
}

TEST(JpegDecode, PlanarSamplesMatchTheReferenceDecoder) {
  for (const Sample& s : Samples()) {
    const Bytes jpeg = Encode(s);
    Opened o(jpeg);
    Image_YCC* raw = nullptr;
    ASSERT_EQ(o.reader.readYCC(raw), kOk) << Describe(s);
    std::unique_ptr<Image_YCC> ycc(raw);
    const TurboPlanes ref = TurboDecodePlanes(jpeg, s.width, s.height, s.subsampling);
    // Sides are rounded up to the subsampling factor: 101 becomes 102 at factor 2 and stays 101 at
    // factor 1.
    EXPECT_EQ(ycc->width, s.width + (s.width % ycc->hSubsampling));
    EXPECT_EQ(ycc->height, s.height + (s.height % ycc->vSubsampling));
    ExpectPlaneNear(ycc->yPlane, ycc->width, ref.y.data(), ref.lumaStride, s.width, s.height, Describe(s) + " luma");
    // A grey file comes back as a 4:2:0 picture with neutral chroma of 128. The reference has no
    // chroma to compare, so the loop moves on after this check.
    if (s.subsampling == TJSAMP_GRAY) {
      EXPECT_EQ(ycc->hSubsampling, 2);
      EXPECT_EQ(ycc->vSubsampling, 2);
      for (int i = 0; i < ycc->chromaWidth * ycc->chromaHeight(); ++i) {
        ASSERT_EQ(ycc->cbPlane[i], 128);
        ASSERT_EQ(ycc->crPlane[i], 128);
      }
      continue;
    }
    EXPECT_EQ(ycc->chromaWidth, ref.chromaWidth) << Describe(s);
    EXPECT_EQ(ycc->chromaHeight(), ref.chromaHeight) << Describe(s);
    ExpectPlaneNear(ycc->cbPlane, ycc->chromaWidth, ref.cb.data(), ref.chromaStride, ref.chromaWidth, ref.chromaHeight, Describe(s) + " Cb");
    ExpectPlaneNear(ycc->crPlane, ycc->chromaWidth, ref.cr.data(), ref.chromaStride, ref.chromaWidth, ref.chromaHeight, Describe(s) + " Cr");
    // An added column or row repeats the last one.
    if (ycc->width > s.width) {
      // Checked on the first row.
      EXPECT_EQ(ycc->yPlane[s.width], ycc->yPlane[s.width - 1]);
    }
    if (ycc->height > s.height) {
      EXPECT_EQ(0, std::memcmp(ycc->yPlane + s.height * ycc->width, ycc->yPlane + (s.height - 1) * ycc->width, ycc->width));
    }
  }
}

// The factors of a libturbojpeg subsampling.
int HFactor(int subsampling) { return subsampling == TJSAMP_422 || subsampling == TJSAMP_420 ? 2 : 1; }
// Grey and 4:4:4 fall through to 1 in both helpers.
int VFactor(int subsampling) { return subsampling == TJSAMP_420 ? 2 : 1; }

// libturbojpeg's RGB, or for a saturated picture the library's own conversion of its planes.
std::vector<std::uint8_t> ReferenceRGB(const Bytes& jpeg, int w, int h, int subsampling, bool saturated) {
  if (!saturated) return TurboDecodeRGB(jpeg, w, h);
  // The grey flag is needed because TurboDecodePlanes has no chroma to give for such a file.
  return Bt601FromPlanes(TurboDecodePlanes(jpeg, w, h, subsampling), w, h, HFactor(subsampling), VFactor(subsampling),
                         subsampling == TJSAMP_GRAY);
}

// Pixels within 4 of the reference's and within half a level of them on average.
void ExpectRgbNear(const std::uint8_t* ours, const std::vector<std::uint8_t>& theirs, const std::string& what) {
  // Both sides are read as one run of bytes, so ours has to be packed without row padding, as
  // readRGB's result is.
  int worst = 0;
  double sum = 0;
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    const int d = std::abs(ours[i] - theirs[i]);
    worst = std::max(worst, d);
    sum += d;
  }
  EXPECT_LE(worst, 4) << what;
  // The mean catches what the limit of 4 lets through: a constant shift by one level has a worst
  // difference of 1 but a mean of 1.0. An empty reference gives 0 / 0, a NaN, and fails as well.
  EXPECT_LT(sum / theirs.size(), 0.5) << what;
}

TEST(JpegDecode, RgbDibAndPixMapMatchTheReferenceDecoder) {
  for (const Sample& s : Samples()) {
    const Bytes jpeg = Encode(s);
    const auto ref = ReferenceRGB(jpeg, s.width, s.height, s.subsampling, s.saturated);
    Opened o(jpeg);
    Image_RGB* raw = nullptr;
    ASSERT_EQ(o.reader.readRGB(raw), kOk) << Describe(s);
    std::unique_ptr<Image_RGB> rgb(raw);
    ASSERT_EQ(rgb->width, s.width);
    ASSERT_EQ(rgb->height, s.height);
    ExpectRgbNear(rgb->data, ref, Describe(s));

    // The DIB and the PixMap carry the same pixels.
    const int stride = (3 * s.width + 3) & ~3;
    std::vector<std::uint8_t> dib(40 + stride * s.height, 0xEE);
    // The reader is analysed again before each further decode in this test; keep that order when
    // adding another output format.
    ASSERT_EQ(o.reader.analyze(), kOk);
    ASSERT_EQ(o.reader.readDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kOk) << Describe(s);
    // The first 16 bytes of a BITMAPINFOHEADER, little-endian: size 40, width, height, one plane,
    // 24 bits. Writing each side as a single byte works because the samples stay below 256. The
    // height is positive, which means rows stored from the bottom up.
    const std::uint8_t header[16] = {40, 0, 0, 0, std::uint8_t(s.width), 0, 0, 0, std::uint8_t(s.height), 0, 0, 0, 1, 0, 24, 0};
    EXPECT_EQ(0, std::memcmp(dib.data(), header, 16));
    // 12 bytes more than the pixels need, so a reader that ignores rowBytes and packs its rows
    // puts them in the wrong place.
    const int pixStride = 4 * s.width + 12;
    std::vector<std::uint8_t> pixels(pixStride * s.height, 0xEE);
    PixMap pm{};
    pm.baseAddr = pixels.data();
    // The high bit marks the record as a PixMap and has to be masked off before the rest is used
    // as a length.
    pm.rowBytes = static_cast<std::uint16_t>(0x8000 | pixStride);
    // A QuickDraw rectangle is given as top, left, bottom, right, so the height comes before the
    // width.
    pm.bounds = {0, 0, static_cast<std::int16_t>(s.height), static_cast<std::int16_t>(s.width)};
    pm.pixelType = pixmap::kRGBDirect;
    pm.pixelSize = 32;
    pm.cmpCount = 3;
    pm.cmpSize = 8;
    ASSERT_EQ(o.reader.analyze(), kOk);
    ASSERT_EQ(o.reader.readPixMap(&pm), kOk) << Describe(s);
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const std::uint8_t* want = rgb->data + y * rgb->rowBytes + 3 * x;
        // The DIB is read from its last row and in blue, green, red order; the PixMap below runs
        // from the top, with a zero byte before red, green and blue.
        const std::uint8_t* d = dib.data() + 40 + (s.height - 1 - y) * stride + 3 * x;
        const std::uint8_t* p = pixels.data() + y * pixStride + 4 * x;
        ASSERT_TRUE(d[0] == want[2] && d[1] == want[1] && d[2] == want[0]) << Describe(s) << " DIB " << x << "," << y;
        ASSERT_TRUE(p[0] == 0 && p[1] == want[0] && p[2] == want[1] && p[3] == want[2]) << Describe(s) << " PixMap";
      }
      EXPECT_EQ(pixels[y * pixStride + 4 * s.width], 0xEE);  // past the row's pixels: untouched
    }
  }
}

TEST(JpegDecode, BandsAreWholeMcuRowsAndAddUpToTheImage) {
  // At 4:2:0 an MCU is 16 rows high, so 37 rows fall into 16, 16 and 5, and the last band is
  // rounded up to the even height of 6.
  const Sample s = {"420", TJSAMP_420, 40, 37, 0};
  const Bytes jpeg = Encode(s);
  Opened whole(jpeg);
  Image_YCC* raw = nullptr;
  ASSERT_EQ(whole.reader.readYCC(raw), kOk);
  std::unique_ptr<Image_YCC> all(raw);

  Opened o(jpeg);
  // Eight rows are less than one MCU row. The request is refused before a decompressor is set up,
  // so the full sequence of bands can still follow.
  EXPECT_EQ(o.reader.readYCCLines(raw, 8), kOutOfRange);
  EXPECT_FALSE(o.reader.hasDecompressor());
  const int expected[] = {16, 16, 6};
  int row = 0;
  for (int lines : expected) {
    // The limit of 20 is rounded down to whole MCU rows, which gives 16.
    ASSERT_EQ(o.reader.readYCCLines(raw, 20), kOk);
    std::unique_ptr<Image_YCC> band(raw);
    ASSERT_EQ(band->height, lines);
    // In the last band min(6, 37 - 32) = 5 leaves the added row out of the comparison.
    EXPECT_EQ(0, std::memcmp(band->yPlane, all->yPlane + row * all->width, std::min(lines, 37 - row) * all->width));
    // The chroma bands are 8, 8 and 3 rows high and start at rows 0, 8 and 16, which makes 19 rows
    // for a picture 38 high.
    EXPECT_EQ(0, std::memcmp(band->cbPlane, all->cbPlane + row / 2 * all->chromaWidth, lines / 2 * all->chromaWidth));
    row += lines;
  }
  // The decompressor lives from the first band to the last and is released with it, with no
  // closing call by the caller.
  EXPECT_FALSE(o.reader.hasDecompressor());
}

TEST(JpegDecode, DestinationsAreCheckedBeforeAnythingIsWritten) {
  const int w = 18, h = 7;
  Opened o(Encode({"422", TJSAMP_422, w, h, 0}));
  const int stride = (3 * w + 3) & ~3;
  // One byte short: 40 + 56 * 7 = 432 are needed and 431 are given. The 0xEE fill shows whether
  // the header was written before the size was checked.
  std::vector<std::uint8_t> dib(40 + stride * h - 1, 0xEE);
  EXPECT_EQ(o.reader.readDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kOutOfRange);
  EXPECT_EQ(dib[0], 0xEE);
  std::vector<std::uint8_t> pixels(4 * w * h, 0xEE);
  struct Bad {
    const char* what;
    void (*spoil)(PixMap&);
  };
  // Each entry spoils one field of a record that is otherwise good. A right edge of 17 leaves 17
  // columns for 18, a top edge of 1 leaves six rows for seven, and 71 bytes a row are one too few
  // for 18 pixels of four bytes. 0xC000 has flag bits but a length of zero.
  const Bad bad[] = {
      {"pixelSize 24", [](PixMap& p) { p.pixelSize = 24; }},
      {"packed", [](PixMap& p) { p.packType = 1; }},
      {"no pixels", [](PixMap& p) { p.baseAddr = nullptr; }},
      {"bounds too narrow", [](PixMap& p) { p.bounds.right = 17; }},
      {"bounds too short", [](PixMap& p) { p.bounds.top = 1; }},
      {"rowBytes too small", [](PixMap& p) { p.rowBytes = 4 * 18 - 1; }},
      {"rowBytes flags only", [](PixMap& p) { p.rowBytes = 0xC000; }},
  };
  for (const Bad& b : bad) {
    // Built anew for each entry, so the faults do not add up.
    PixMap pm = GoodPixMap(pixels.data(), w, h);
    b.spoil(pm);
    EXPECT_EQ(o.reader.readPixMap(&pm), kOutOfRange) << b.what;
  }
  EXPECT_EQ(o.reader.readPixMap(nullptr), kOutOfRange);
  EXPECT_EQ(pixels[0], 0xEE);

  ReadStream empty(Bytes{});
  // This reader never had analyze() called, so the decode calls below have no frame to work on and
  // answer kWrongState.
  JPEG_JIFReader unread(empty.stream);
  Image_YCC* ycc = nullptr;
  Image_RGB* rgb = nullptr;
  EXPECT_EQ(unread.readYCC(ycc), kWrongState);
  EXPECT_EQ(unread.readYCCLines(ycc, 16), kWrongState);
  EXPECT_EQ(unread.readRGB(rgb), kWrongState);
  EXPECT_EQ(unread.readDIB(dib.data(), 10000), kWrongState);
}

// The byte offset of the first marker of this kind.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker) {
  // Starts after the two bytes of the SOI marker, so 0 can stand for "not found". It compares byte
  // pairs and does not step over segments, so a matching pair inside a segment would be found too.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  }
  return 0;
}

TEST(JpegDecode, BadFilesGiveAStatusAndNoImage) {
  const Bytes good = Encode({"420", TJSAMP_420, 101, 37, 0});
  const std::size_t sof = FindMarker(good, 0xC0);
  const std::size_t sos = FindMarker(good, 0xDA);
  const std::size_t dht = FindMarker(good, 0xC4);
  ASSERT_TRUE(sof && sos && dht);
  // The length field counts its own two bytes but not the marker. For three components it is 12,
  // so the entropy-coded data starts at sos + 14.
  const std::size_t scanData = sos + 2 + (good[sos + 2] << 8 | good[sos + 3]);
  struct Bad {
    const char* what;
    Bytes bytes;
    CodecStatus status;
  };
  // Overwrites bytes in place and keeps the size. Counting from the marker, height and width are
  // at sof + 5 to sof + 8, the first component's factors at sof + 11 and Cb's at sof + 14. At dht
  // + 5 begin the counts of codes per length: {1, 0} adds a one-bit code, which takes half the
  // code space, and the others no longer fit.
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> b) {
    Bytes out = good;
    std::copy(b.begin(), b.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
  };
  auto truncated = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
  // SOF0: length (2), precision, height (2), width (2), count, then id, factors, table.
  const Bad bad[] = {
      {"huge frame", patched(sof + 5, {0xFF, 0xFF, 0xFF, 0xFF}), kCorruptData},
      {"huge and truncated", [&] {
         Bytes b = patched(sof + 5, {0xFF, 0xFF, 0xFF, 0xFF});
         // Leaves 40 bytes of entropy-coded data, against a declared frame of 65535 x 65535.
         b.resize(scanData + 40);
         return b;
       }(), kCorruptData},
      {"wide and truncated", [&] {
         // 4096 x 4096: each side is reasonable by itself, but the data is still far too short for
         // the area.
         Bytes b = patched(sof + 5, {0x10, 0x00, 0x10, 0x00});
         b.resize(scanData + 40);
         return b;
       }(), kCorruptData},
      {"scan cut short", truncated(scanData + 100), kCorruptData},
      {"no entropy data", truncated(scanData), kCorruptData},
      {"subsampled Cb", patched(sof + 10 + 3 + 1, {0x21}), kUnsupported},
      {"three factors", patched(sof + 10 + 1, {0x32}), kUnsupported},
      {"over-full Huffman table", patched(dht + 5, {1, 0}), kBadHuffmanTable},
  };
  for (const Bad& b : bad) {
    ReadStream in(b.bytes);
    JPEG_JIFReader reader(in.stream);
    // The markers of these files still parse, so analyze() succeeds and the fault shows up when
    // decoding is tried.
    ASSERT_EQ(reader.analyze(), kOk) << b.what;
    // A non-null value that is never dereferenced. It proves that the reader sets the pointer to
    // null on failure; with a null start, a reader that leaves it alone would pass too.
    Image_YCC* ycc = reinterpret_cast<Image_YCC*>(1);
    EXPECT_EQ(reader.readYCC(ycc), b.status) << b.what;
    EXPECT_EQ(ycc, nullptr) << b.what;
    ASSERT_EQ(reader.analyze(), kOk);
    Image_RGB* rgb = reinterpret_cast<Image_RGB*>(1);
    EXPECT_NE(reader.readRGB(rgb), kOk) << b.what;
    EXPECT_EQ(rgb, nullptr) << b.what;
    EXPECT_FALSE(reader.hasDecompressor());
  }
  // Every cut of the scan fails cleanly or, near the end, still decodes.
  for (std::size_t size = scanData; size < good.size(); size += 97) {
    // A step of 97 bytes samples the possible cuts and keeps the test short.
    ReadStream in(truncated(size));
    JPEG_JIFReader reader(in.stream);
    ASSERT_EQ(reader.analyze(), kOk);
    Image_RGB* rgb = nullptr;
    const CodecStatus s = reader.readRGB(rgb);
    // Deleting null does nothing, so one line covers both outcomes.
    delete rgb;
    EXPECT_TRUE(s == kOk || s == kCorruptData) << size << " " << s;
  }
}

// An EXIF block with the YCbCr parameters and the pixel dimensions of the primary image.
Bytes ExifBlock(std::uint32_t pixelX, std::uint32_t pixelY, std::uint16_t positioning) {
  // Builds IFD0 first, with a zero in place of the EXIF pointer, because the position of the
  // second directory is not known until it is appended.
  TiffBytes t;
  std::vector<Field> ifd0 = {Rational(exif_tag::kXResolution, {72, 1}), Rational(exif_tag::kYResolution, {72, 1}),
                             Short(exif_tag::kResolutionUnit, {2}), Short(exif_tag::kYCbCrPositioning, {positioning}),
                             Long(exif_tag::kExifIFDPointer, {0})};
  const std::uint32_t at0 = t.appendIfd(ifd0);
  // The width is stored as a LONG and the height as a SHORT, so both field types are read. The
  // height therefore has to fit 16 bits. Entries are in ascending tag order, as TIFF requires.
  std::vector<Field> exif = {Undefined(exif_tag::kComponentsConfiguration, {1, 2, 3, 0}),
                             Long(exif_tag::kPixelXDimension, {pixelX}), Short(exif_tag::kPixelYDimension, {pixelY})};
  // Index 4 is the EXIF pointer, the fifth entry of ifd0. If an entry is added before it, this
  // index has to change too, or another field is overwritten.
  t.patch32(TiffBytes::fieldAt(at0, 4), t.appendIfd(exif));
  return App1Exif(t.bytes);
}

// The counterpart of Opened for files with an EXIF block, with the same need for in to come before
// reader.
struct ExifOpened {
  ReadStream in;
  Exif_CompReader reader;
  explicit ExifOpened(Bytes jpeg) : in(std::move(jpeg)), reader(in.stream) { EXPECT_EQ(reader.open(), kOk); }
};

TEST(JpegDecode, FramesTheirDataCannotHoldAreRefusedBeforeAnythingIsSized) {
  // A small file declaring 30000 x 23860: every block takes at least two bits, so its few hundred
  // bytes hold a frame of at most a few thousand blocks, not millions.
  for (int subsampling : {TJSAMP_GRAY, TJSAMP_420, TJSAMP_444}) {
    SCOPED_TRACE(subsampling);
    Bytes jpeg = subsampling == TJSAMP_GRAY ? LibjpegEncode(DrawPicture(16, 16), 16, 16, 1, 1, 0, true)
                                             : TurboEncode(DrawPicture(16, 16), 16, 16, subsampling);
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_NE(sof, 0u);
    const std::uint8_t size[] = {0x5D, 0x34, 0x75, 0x30};  // height 23860, width 30000
    std::copy(std::begin(size), std::end(size), jpeg.begin() + static_cast<std::ptrdiff_t>(sof + 5));
    // Under 1000 bytes means under 8000 bits, enough for fewer than 4000 blocks, while the luma of
    // the declared frame alone has 3750 * 2983 = 11186250.
    ASSERT_LT(jpeg.size(), 1000u);
    Opened o(jpeg);
    // The refusal comes when the decompressor is set up, and the read calls below report the same
    // status.
    EXPECT_EQ(o.reader.initialDecompressor(), kCorruptData);
    Image_YCC* ycc = reinterpret_cast<Image_YCC*>(1);
    EXPECT_EQ(o.reader.readYCC(ycc), kCorruptData);
    EXPECT_EQ(ycc, nullptr);
    Image_RGB* rgb = reinterpret_cast<Image_RGB*>(1);
    EXPECT_EQ(o.reader.readRGB(rgb), kCorruptData);
    EXPECT_EQ(rgb, nullptr);
    EXPECT_EQ(o.reader.readYCCLines(ycc, 16), kCorruptData);
    EXPECT_FALSE(o.reader.hasDecompressor());
    // The EXIF dimensions repeat the frame's, so the primary image is as large as the frame and is
    // not cut down to something the data could fill.
    ExifOpened e(WithApp1(jpeg, ExifBlock(30000, 23860, 2)));
    EXPECT_EQ(e.reader.readYCC(ycc), kCorruptData);
    EXPECT_EQ(ycc, nullptr);
    EXPECT_EQ(e.reader.readRGB(rgb), kCorruptData);
    EXPECT_EQ(rgb, nullptr);
  }
  // A grey scan that ends early has set the neutral chroma only under the rows it decoded.
  const int w = 64, h = 256;
  Bytes grey = LibjpegEncode(DrawPicture(w, h), w, h, 1, 1, 0, true);
  const std::size_t sos = FindMarker(grey, 0xDA);
  ASSERT_NE(sos, 0u);
  // Cuts the scan to 300 bytes of entropy-coded data.
  grey.resize(sos + 2 + (grey[sos + 2] << 8 | grey[sos + 3]) + 300);
  Opened cut(grey);
  // This cut file passes the size check: 8 * 32 = 256 blocks at two bits each need 64 bytes and
  // 300 are there. The error comes later, during decoding.
  ASSERT_EQ(cut.reader.initialDecompressor(), kOk);
  Image_YCC image(2, 2);
  ASSERT_EQ(image.create(w, h), kOk);
  const std::size_t chroma = static_cast<std::size_t>(image.chromaWidth) * image.chromaHeight();
  // 7 is a mark that differs from the neutral 128, so the samples the decoder has set can be told
  // from those it has not reached.
  std::fill(image.cbPlane, image.cbPlane + chroma, std::uint8_t{7});
  std::fill(image.crPlane, image.crPlane + chroma, std::uint8_t{7});
  EXPECT_EQ(cut.reader.decompressor()->decompress(image), kCorruptData);
  EXPECT_EQ(image.cbPlane[0], 128);
  EXPECT_EQ(image.crPlane[0], 128);
  // The last sample lies under rows that were never decoded, so the mark is still there. After a
  // failure the chroma of a grey picture is not neutral throughout.
  EXPECT_EQ(image.cbPlane[chroma - 1], 7);
  EXPECT_EQ(image.crPlane[chroma - 1], 7);
}

TEST(ExifDecode, PrimaryImagesTakeThePixelDimensions) {
  const int W = 1936, H = 1296;
  const auto rgb = DrawPicture(W, H);
  const Bytes f422 = TurboEncode(rgb, W, H, TJSAMP_422);
  const Bytes f420 = TurboEncode(rgb, W, H, TJSAMP_420);
  struct Case {
    const Bytes* frame;
    std::uint32_t px, py;
    int w, h;
  };
  // The dimensions are rounded up by the frame's own factors: 1931 x 1289 becomes 1932 x 1290 at
  // 4:2:0, but 1932 x 1289 at 4:2:2, where the vertical factor is 1.
  const Case cases[] = {{&f422, 1932, 1290, 1932, 1290}, {&f420, 1931, 1289, 1932, 1290}, {&f422, 1931, 1289, 1932, 1289}};
  for (const Case& c : cases) {
    ExifOpened e(WithApp1(*c.frame, ExifBlock(c.px, c.py, 2)));
    Image_YCC* raw = nullptr;
    ASSERT_EQ(e.reader.readYCC(raw), kOk);
    std::unique_ptr<Image_YCC> ycc(raw);
    EXPECT_EQ(ycc->width, c.w);
    EXPECT_EQ(ycc->height, c.h);
    EXPECT_EQ(ycc->positioning, 2);
    // The picture's samples are the frame's.
    Opened whole(*c.frame);
    // raw can be used again because ycc already owns the first picture.
    ASSERT_EQ(whole.reader.readYCC(raw), kOk);
    std::unique_ptr<Image_YCC> frame(raw);
    const int realW = static_cast<int>(c.px), realH = static_cast<int>(c.py);
    for (int y = 0; y < realH; y += 97) {
      // The rows have different strides, 1932 against 1936, so they are compared one by one and
      // over the real width, without the added column.
      EXPECT_EQ(0, std::memcmp(ycc->yPlane + y * ycc->width, frame->yPlane + y * frame->width, realW)) << y;
    }
    EXPECT_EQ(0, std::memcmp(ycc->cbPlane, frame->cbPlane, ycc->chromaWidth));
    if (c.w > realW) {
      EXPECT_EQ(ycc->yPlane[realW], ycc->yPlane[realW - 1]);
    }
    if (c.h > realH) {
      EXPECT_EQ(0, std::memcmp(ycc->yPlane + realH * c.w, ycc->yPlane + (realH - 1) * c.w, c.w));
    }
  }
}

TEST(ExifDecode, OddWidthsAndSaturatedColoursMatchTheReferenceDecoder) {
  // An odd width makes the result one column wider than the frame's bands: at 4:4:4 its chroma
  // too, so the added column repeats the band's last chroma sample.
  const int W = 101, H = 37;
  for (bool saturated : {false, true}) {
    const auto rgb = saturated ? DrawSaturatedPicture(W, H) : DrawPicture(W, H);
    for (int subsampling : {TJSAMP_444, TJSAMP_422, TJSAMP_420}) {
      const std::string what = std::to_string(subsampling) + (saturated ? " saturated" : "");
      const Bytes frame = TurboEncode(rgb, W, H, subsampling);
      ExifOpened e(WithApp1(frame, ExifBlock(W, H, 1)));
      Image_YCC* raw = nullptr;
      ASSERT_EQ(e.reader.readYCC(raw), kOk) << what;
      std::unique_ptr<Image_YCC> ycc(raw);
      // The width is 102 for all three subsamplings, also at 4:4:4, where the plain JPEG reader
      // keeps 101.
      ASSERT_EQ(ycc->width, W + 1);
      const TurboPlanes ref = TurboDecodePlanes(frame, W, H, subsampling);
      ExpectPlaneNear(ycc->yPlane, ycc->width, ref.y.data(), ref.lumaStride, W, H, what + " luma");
      ExpectPlaneNear(ycc->cbPlane, ycc->chromaWidth, ref.cb.data(), ref.chromaStride, ref.chromaWidth, ref.chromaHeight, what + " Cb");
      ExpectPlaneNear(ycc->crPlane, ycc->chromaWidth, ref.cr.data(), ref.chromaStride, ref.chromaWidth, ref.chromaHeight, what + " Cr");
      for (int y = 0; y < H; ++y) ASSERT_EQ(ycc->yPlane[y * ycc->width + W], ycc->yPlane[y * ycc->width + W - 1]) << what;
      // True at 4:4:4 alone, where 102 columns face the reference's 101. With halved chroma both
      // have 51 and no sample is added.
      if (ycc->chromaWidth > ref.chromaWidth) {
        for (int y = 0; y < ycc->chromaHeight(); ++y) {
          const int last = y * ycc->chromaWidth + ref.chromaWidth;
          ASSERT_EQ(ycc->cbPlane[last], ycc->cbPlane[last - 1]) << what << " row " << y;
          ASSERT_EQ(ycc->crPlane[last], ycc->crPlane[last - 1]) << what << " row " << y;
        }
      }
      Image_RGB* rawRgb = nullptr;
      // One open() serves both decodes here; there is no second call in between.
      ASSERT_EQ(e.reader.readRGB(rawRgb), kOk) << what;
      std::unique_ptr<Image_RGB> ours(rawRgb);
      const auto theirs = ReferenceRGB(frame, W, H, subsampling, saturated);
      // The reference holds 3 * 101 bytes a row, so this also requires the RGB picture to leave
      // out the column that was added to the planes.
      ExpectRgbNear(ours->data, theirs, what);
    }
  }
}

TEST(ExifDecode, RgbDibAndPixMapOfThePrimaryImage) {
  const int W = 101, H = 37, w = 99, h = 35;
  const Bytes frame = TurboEncode(DrawPicture(W, H), W, H, TJSAMP_420);
  // Centred siting gives the marker reader's own pixels, cropped.
  ExifOpened centred(WithApp1(frame, ExifBlock(w, h, 1)));
  Image_RGB* raw = nullptr;
  ASSERT_EQ(centred.reader.readRGB(raw), kOk);
  std::unique_ptr<Image_RGB> rgb(raw);
  ASSERT_EQ(rgb->width, w);
  ASSERT_EQ(rgb->height, h);
  Opened plain(frame);
  ASSERT_EQ(plain.reader.readRGB(raw), kOk);
  std::unique_ptr<Image_RGB> full(raw);
  // The crop keeps the top left corner: 297 bytes of each row, at two different row lengths.
  for (int y = 0; y < h; ++y) ASSERT_EQ(0, std::memcmp(rgb->data + y * rgb->rowBytes, full->data + y * full->rowBytes, 3 * w)) << y;

  ExifOpened cosited(WithApp1(frame, ExifBlock(w, h, 2)));
  // Decoded once more with co-sited chroma, since the bitmaps below come from this reader and have
  // to match its own pixels.
  ASSERT_EQ(cosited.reader.readRGB(raw), kOk);
  std::unique_ptr<Image_RGB> co(raw);
  const int stride = (3 * w + 3) & ~3;
  std::vector<std::uint8_t> dib(40 + stride * h);
  // One byte less than 40 + 300 * 35 = 10540 is refused; the exact size is accepted on the next
  // line.
  EXPECT_EQ(cosited.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size() - 1)), kOutOfRange);
  ASSERT_EQ(cosited.reader.readImageDIB(dib.data(), static_cast<std::uint32_t>(dib.size())), kOk);
  std::vector<std::uint8_t> pixels(4 * w * h);
  PixMap pm = GoodPixMap(pixels.data(), w, h);
  ASSERT_EQ(cosited.reader.readImagePixMap(&pm), kOk);
  pm.pixelSize = 24;
  // The refused call comes before the comparison, so the pixels checked below would also show it
  // if this call had changed them.
  EXPECT_EQ(cosited.reader.readImagePixMap(&pm), kOutOfRange);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* want = co->data + y * co->rowBytes + 3 * x;
      const std::uint8_t* d = dib.data() + 40 + (h - 1 - y) * stride + 3 * x;
      const std::uint8_t* p = pixels.data() + y * 4 * w + 4 * x;
      ASSERT_TRUE(d[0] == want[2] && d[1] == want[1] && d[2] == want[0]) << x << "," << y;
      ASSERT_TRUE(p[1] == want[0] && p[2] == want[1] && p[3] == want[2]) << x << "," << y;
    }
  }
  // Bands of the whole frame carry the parameters.
  Image_YCC* band = nullptr;
  ASSERT_EQ(cosited.reader.readYCCLines(band, 16), kOk);
  // The band has the frame's width, 101 rounded up to 102, and not the 99 of the EXIF dimensions.
  // The siting does come from the EXIF block.
  EXPECT_EQ(band->width, 102);
  EXPECT_EQ(band->height, 16);
  EXPECT_EQ(band->positioning, 2);
  delete band;
}

TEST(ExifDecode, ReadersThatAreNotOpenRefuse) {
  ReadStream in(TurboEncode(DrawPicture(16, 16), 16, 16, TJSAMP_420));
  Exif_CompReader reader(in.stream);
  Image_YCC* ycc = nullptr;
  Image_RGB* rgb = nullptr;
  // Large enough for a 16 x 16 DIB of 40 + 48 * 16 = 808 bytes, so the refusal cannot be put down
  // to the size.
  std::uint8_t dib[2000];
  EXPECT_EQ(reader.readYCC(ycc), kWrongState);
  EXPECT_EQ(reader.readYCCLines(ycc, 16), kWrongState);
  EXPECT_EQ(reader.readRGB(rgb), kWrongState);
  EXPECT_EQ(reader.readImageDIB(dib, sizeof dib), kWrongState);
  // kWrongState for a null record shows that the state is checked before the argument; an analysed
  // JPEG_JIFReader answers kOutOfRange to null.
  EXPECT_EQ(reader.readImagePixMap(nullptr), kWrongState);
  EXPECT_EQ(ycc, nullptr);
  EXPECT_EQ(rgb, nullptr);
}

}  // namespace
