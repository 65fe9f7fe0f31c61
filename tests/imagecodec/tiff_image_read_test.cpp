// The strip readers against hand-made files: strip tables, parameters, bands and hostile sizes.
#include <gtest/gtest.h>

#include <memory>

#include "imagecodec/tiff/tiff_reader.h"
#include "tiff_images.h"
#include "tiff_strip_files.h"

using namespace codec_status;

namespace {

// Strips of rows rows each (the last one shorter) of rowBytes bytes a row.
std::vector<std::uint32_t> StripSizes(std::uint32_t height, std::uint32_t rows, std::uint32_t rowBytes, int planes = 1) {
  std::vector<std::uint32_t> sizes;
  for (int p = 0; p < planes; ++p) {
    // Height 25 with 4 rows a strip gives six strips of 4 rows and one of 1. With three planes the
    // whole list repeats per plane, the order in which planar strips are stored.
    for (std::uint32_t r = 0; r < height; r += rows) sizes.push_back(std::min(rows, height - r) * rowBytes);
  }
  return sizes;
}

// Opens the file and runs analyze() with its default list of required tags. A failure to open is
// returned in place of the reader's status, and file stays alive as long as the reader that works
// on its directory.
template <class Reader>
CodecStatus Analyze(const StripFile& f) {
  OpenTiff file(f.bytes());
  if (file.opened != kOk) return file.opened;
  Reader reader(file.ifd0);
  return reader.analyze();
}

CodecStatus AnalyzeRGB(const StripFile& f) { return Analyze<TIFF_RGBReader>(f); }
CodecStatus AnalyzeYCC(const StripFile& f) { return Analyze<TIFF_YCCReader>(f); }

TEST(TIFF_RGBReader, StripCountMustMatchTheRows) {
  struct Case {
    bool planar;
    int strips;
    CodecStatus status;
  };
  // 100 rows in strips of 16 make 7 strips, the last with 4 rows; planar files need 7 for each of
  // three planes, 21 in all. Seven strips in a planar file are refused although they would do for
  // a chunky one.
  const Case cases[] = {{false, 7, kOk}, {false, 6, kBadFieldValue}, {false, 8, kBadFieldValue},
                        {true, 21, kOk}, {true, 20, kBadFieldValue}, {true, 22, kBadFieldValue},
                        {true, 7, kBadFieldValue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.planar << " " << c.strips);
    StripFile f(4, 100);
    f.set(Long(0x0116, {16}));
    if (c.planar) f.set(Short(0x011C, {2}));
    // The last strip is as long as the others although its 4 rows need less; analyze() accepts
    // that, so the cases differ in the number of strips alone.
    f.addStrips(std::vector<std::uint32_t>(c.strips, 16 * 4 * (c.planar ? 1 : 3)));
    EXPECT_EQ(AnalyzeRGB(f), c.status);
  }
}

TEST(TIFF_RGBReader, ChecksTheDirectoryBeforeReading) {
  struct Case {
    const char* what;
    Field change;
    CodecStatus status;
  };
  // Each case spoils one field of a readable 4 x 2 picture. "bits type" keeps the right values, 8,
  // 8, 8, and changes just the type, so type and value are shown to be checked separately.
  const Case cases[] = {
      {"YCbCr", Short(0x0106, {6}), kOtherPhotometric},
      {"grey", Short(0x0106, {1}), kOtherPhotometric},
      {"compressed", Short(0x0103, {5}), kUnsupported},
      {"16 bits", Short(0x0102, {16, 16, 16}), kUnsupported},
      {"4 samples", Short(0x0115, {4}), kUnsupported},
      {"bits count", Short(0x0102, {8, 8}), kBadCount},
      {"bits type", Long(0x0102, {8, 8, 8}), kBadType},
      {"width 0", Long(0x0100, {0}), kBadFieldValue},
      {"planar 3", Short(0x011C, {3}), kBadFieldValue},
      {"unit 4", Short(0x0128, {4}), kBadFieldValue},
      {"rows 0", Long(0x0116, {0}), kBadFieldValue},
      {"resolution type", Short(0x011A, {72}), kBadType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StripFile f(4, 2);
    f.addStrips({24});
    // The change comes after addStrips() so that it has the last word on the directory.
    f.set(c.change);
    EXPECT_EQ(AnalyzeRGB(f), c.status);
  }
  // The same fields missing altogether give kTagAbsent, a different status from a present field
  // with a wrong value.
  for (std::uint16_t tag : {0x0102, 0x0100, 0x011A, 0x0106}) {
    SCOPED_TRACE(tag);
    StripFile f(4, 2);
    f.addStrips({24});
    f.erase(tag);
    EXPECT_EQ(AnalyzeRGB(f), kTagAbsent);
  }
}

TEST(TIFF_RGBReader, WithoutRowsPerStripOneStripHoldsTheImage) {
  StripFile f(5, 9);
  f.erase(0x0116);
  f.addStrips({5 * 9 * 3});
  OpenTiff file(f.bytes(true));
  TIFF_RGBReader reader(file.ifd0);
  // The default list requires the tag; a list without it reads the tag's default.
  EXPECT_EQ(reader.analyze(), kTagAbsent);
  // The list of required tags ends with 0. Leaving out 0x0116 is what lets analyze() go on without
  // it.
  const std::uint16_t required[] = {0x0102, 0x0103, 0x0115, 0x0128, 0};
  ASSERT_EQ(reader.analyze(required), kOk);
  // The default that TIFF gives this tag is 2^32 - 1, meaning one strip; the reader reports the
  // image's 9 rows instead.
  EXPECT_EQ(reader.rowsPerStrip(), 9u);
  Image_RGB* out = nullptr;
  ASSERT_EQ(reader.readRGB(out), kOk);
  std::unique_ptr<Image_RGB> owned(out);
  EXPECT_EQ(out->data[0], 7);
  // Byte i of the strip holds (i + 1) * 7 modulo 256. Byte 14 of row 8 is i = 8 * 15 + 14 = 134,
  // so 945 and after the cast 177. The index into the picture uses its own rowBytes, which need
  // not be 15.
  EXPECT_EQ(out->data[out->rowBytes * 8 + 14], static_cast<std::uint8_t>((5 * 8 * 3 + 14 + 1) * 7));
  EXPECT_TRUE(reader.isCompleted());
}

TEST(TIFF_RGBReader, LinesComeInBandsUntilNoneRemain) {
  for (bool planar : {false, true}) {
    SCOPED_TRACE(planar);
    StripFile f(3, 25);
    f.set(Long(0x0116, {4}));
    if (planar) f.set(Short(0x011C, {2}));
    // Strips of 4 rows and bands of 10 do not line up: the first band ends in the middle of the
    // third strip, and the next one has to go on from there.
    f.addStrips(StripSizes(25, 4, planar ? 3 : 9, planar ? 3 : 1));
    OpenTiff file(f.bytes());
    TIFF_RGBReader reader(file.ifd0);
    Image_RGB* out = nullptr;
    EXPECT_EQ(reader.readRGBLines(out, 10), kWrongState);
    ASSERT_EQ(reader.analyze(), kOk);
    Image_RGB* whole = nullptr;
    ASSERT_EQ(reader.readRGB(whole), kOk);
    std::unique_ptr<Image_RGB> all(whole);
    // Reading the whole picture used up the rows; a second analyze() starts again at row 0.
    ASSERT_EQ(reader.analyze(), kOk);
    // The refused request for 0 rows must not use up any: the first band below still starts at row
    // 0.
    EXPECT_EQ(reader.readRGBLines(out, 0), kOutOfRange);
    int row = 0;
    for (int expected : {10, 10, 5}) {
      ASSERT_EQ(reader.readRGBLines(out, 10), kOk);
      std::unique_ptr<Image_RGB> band(out);
      ASSERT_EQ(out->height, expected);
      EXPECT_EQ(std::memcmp(out->data, all->data + row * all->rowBytes, static_cast<std::size_t>(expected * 9)), 0);
      row += expected;
    }
    // The failed call also clears out, which until then held the address of the last band, already
    // freed by its unique_ptr.
    EXPECT_EQ(reader.readRGBLines(out, 10), kWrongState);
    EXPECT_EQ(out, nullptr);
  }
}

TEST(TIFF_RGBReader, AShortStripFailsWhenItIsReached) {
  StripFile f(4, 8);
  f.set(Long(0x0116, {4}));
  f.addStrips({48, 48});
  // Four rows of 12 bytes need 48, and the table promises 47 for the second strip. analyze()
  // passes it and the first band is delivered; the status appears when the second strip is needed.
  f.setByteCounts({48, 47});
  OpenTiff file(f.bytes());
  TIFF_RGBReader reader(file.ifd0);
  ASSERT_EQ(reader.analyze(), kOk);
  Image_RGB* out = nullptr;
  ASSERT_EQ(reader.readRGBLines(out, 4), kOk);
  delete out;
  EXPECT_EQ(reader.readRGBLines(out, 4), kBadFieldValue);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(reader.readRGB(out), kBadFieldValue);
}

TEST(TIFF_RGBReader, HostileStripTablesGiveAStatus) {
  struct Case {
    const char* what;
    std::vector<Field> changes;
    CodecStatus analyzed;
    CodecStatus read;
  };
  // The read column counts only where analyze() succeeds. In "huge tables" 0x40000000 entries of 4
  // bytes are 2^32 bytes, which is 0 in 32-bit arithmetic. In "huge image" 60000 * 60000 * 3 is
  // 10.8 billion, also beyond 32 bits. In the last case all strips share offset 8 and fit one by
  // one, but together they claim 300000 bytes.
  const Case cases[] = {
      // A billion strips whose tables lie past the end of the file.
      {"huge tables", {RawEntry(0x0111, 4, 0x40000000, 8), RawEntry(0x0117, 4, 0x40000000, 8)}, kBadFieldValue, kOk},
      {"counts differ", {Long(0x0117, {24, 24})}, kBadCount, kOk},
      {"tables of another type", {Rational(0x0111, {8, 1})}, kBadType, kOk},
      {"offset past the end", {Long(0x0111, {0xFFFFFF00})}, kOk, kOutOfRange},
      // A side the stream could never hold: refused before the strip buffer is allocated.
      {"huge image", {Long(0x0100, {60000}), Long(0x0101, {60000}), Long(0x0116, {60000})}, kBadFieldValue, kOk},
      {"side above 2^31", {Long(0x0100, {0x80000000u})}, kBadFieldValue, kOk},
      // Strips of one row that fit, of an image whose rows could not all be in the stream.
      {"more rows than the stream",
       {Long(0x0100, {100}), Long(0x0101, {1000}), Long(0x0116, {1}), Long(0x0111, std::vector<std::uint32_t>(1000, 8)),
        Long(0x0117, std::vector<std::uint32_t>(1000, 300))},
       kBadFieldValue, kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StripFile f(4, 2);
    f.addStrips({24});
    for (const Field& change : c.changes) f.set(change);
    OpenTiff file(f.bytes());
    // Opening has to succeed first, so that the status tested below is the reader's own.
    ASSERT_EQ(file.opened, kOk);
    TIFF_RGBReader reader(file.ifd0);
    EXPECT_EQ(reader.analyze(), c.analyzed);
    if (c.analyzed != kOk) {
      // A refused directory leaves no size behind that a caller could allocate from.
      EXPECT_EQ(reader.imageWidth(), 0u);
      continue;
    }
    Image_RGB* out = nullptr;
    EXPECT_EQ(reader.readRGB(out), c.read);
    delete out;
  }
}

TEST(TIFF_YCCReader, ParametersTheUnpackingCannotCoverAreRefused) {
  struct Case {
    std::uint32_t width, height;
    std::vector<Field> changes;
    CodecStatus status;
  };
  // The factors (4, 1) and (4, 4) come with an 8 x 4 picture, which they divide evenly, so the
  // refusal is due to the factors themselves. For (2, 1) and (2, 2) the sides 5 and 3 are refused
  // because half a unit would remain. The rational fields are spoiled by a zero denominator.
  const Case cases[] = {
      {4, 2, {Short(0x0212, {2, 1})}, kOk},
      {4, 2, {Short(0x0212, {2, 2})}, kOk},
      {4, 2, {Short(0x0212, {1, 1})}, kOk},
      {4, 2, {Short(0x0212, {1, 2})}, kBadFieldValue},
      {4, 2, {Short(0x0212, {3, 1})}, kBadFieldValue},
      {8, 4, {Short(0x0212, {4, 1})}, kBadFieldValue},
      {8, 4, {Short(0x0212, {4, 4})}, kBadFieldValue},
      {5, 2, {Short(0x0212, {2, 1})}, kBadFieldValue},
      {4, 3, {Short(0x0212, {2, 2})}, kBadFieldValue},
      {4, 2, {Short(0x0213, {3})}, kBadFieldValue},
      {4, 2, {Rational(0x0211, {299, 1000, 587, 0, 114, 1000})}, kBadFieldValue},
      {4, 2, {Rational(0x0214, {0, 1, 255, 0, 128, 1, 255, 1, 128, 1, 255, 1})}, kBadFieldValue},
      {4, 2, {Short(0x0212, {2})}, kBadCount},
      {4, 2, {Short(0x011C, {2})}, kUnsupported},
      {4, 2, {Short(0x0106, {2})}, kOtherPhotometric},
      // Strips must hold whole groups of rows.
      {4, 4, {Short(0x0212, {2, 2}), Long(0x0116, {3})}, kBadFieldValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.changes[0].tag);
    StripFile f(c.width, c.height, 6);
    for (const Field& change : c.changes) f.set(change);
    // This is the size for factors (1, 1): 24 bytes for 4 x 2, where (2, 1) needs 16. analyze()
    // does not compare them; the byte counts matter when a strip is read.
    f.addStrips({c.width * c.height * 3});
    EXPECT_EQ(AnalyzeYCC(f), c.status);
  }
  StripFile noReference(4, 2, 6);
  noReference.erase(0x0214);
  noReference.addStrips({16});
  EXPECT_EQ(AnalyzeYCC(noReference), kTagAbsent);
}

TEST(TIFF_YCCReader, DataUnitsUnpackIntoThePlanes) {
  // (2, 2), 4 x 2: two units of Y00 Y01 Y10 Y11 Cb Cr.
  StripFile f(4, 2, 6);
  f.set(Short(0x0212, {2, 2}));
  // Each unit covers a 2 x 2 square, so its first four bytes go to two rows: 1, 2 and 3, 4 make up
  // the top row, 5, 6 and 7, 8 the one below. Each unit adds one Cb and one Cr.
  f.addStrip({1, 2, 5, 6, 100, 200, 3, 4, 7, 8, 101, 201});
  OpenTiff file(f.bytes(true));
  TIFF_YCCReader reader(file.ifd0);
  ASSERT_EQ(reader.analyze(), kOk);
  Image_YCC* out = nullptr;
  // With V = 2 a unit spans two rows, so a request for a single row is refused; it uses nothing
  // up, and readYCC() still gets both.
  EXPECT_EQ(reader.readYCCLines(out, 1), kOutOfRange);
  ASSERT_EQ(reader.readYCC(out), kOk);
  std::unique_ptr<Image_YCC> owned(out);
  EXPECT_EQ(Bytes(out->yPlane, out->yPlane + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Bytes(out->cbPlane, out->cbPlane + 2), (Bytes{100, 101}));
  EXPECT_EQ(Bytes(out->crPlane, out->crPlane + 2), (Bytes{200, 201}));
  EXPECT_EQ(out->positioning, 1);
  EXPECT_EQ(reader.readYCCLines(out, 2), kWrongState);
}

TEST(TIFF_YCCReader, StripsOfTheWrongSizeAreRefusedWhenReached) {
  for (auto [counts, status] : {std::pair{std::vector<std::uint32_t>{16, 16}, kOk},
                                std::pair{std::vector<std::uint32_t>{16, 15}, kBadFieldValue},
                                std::pair{std::vector<std::uint32_t>{16, 17}, kBadFieldValue}}) {
    // (2, 1), 4 x 4 in strips of 2 rows: 8 bytes a row.
    StripFile f(4, 4, 6);
    f.set(Long(0x0116, {2}));
    // The file really holds 17 bytes for the second strip, and setByteCounts() then changes only
    // the table. A count of 17 is therefore refused for being wrong, not for running past the
    // data.
    f.addStrips({16, 17});
    f.setByteCounts(counts);
    OpenTiff file(f.bytes());
    TIFF_YCCReader reader(file.ifd0);
    ASSERT_EQ(reader.analyze(), kOk);
    Image_YCC* out = nullptr;
    ASSERT_EQ(reader.readYCCLines(out, 2), kOk);
    delete out;
    EXPECT_EQ(reader.readYCCLines(out, 2), status);
    // This delete relies on the refused call having reset out; if the old pointer were still
    // there, the first band would be freed twice.
    delete out;
  }
}

}  // namespace
