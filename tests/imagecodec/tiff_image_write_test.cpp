// The strip writers: strip layout, parameters, and pictures read back bit-exact by the readers.
#include <gtest/gtest.h>

#include <vector>

#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/tiff/tiff_reader.h"
#include "imagecodec/tiff/tiff_writer.h"
#include "tiff_images.h"

using namespace codec_status;

namespace {

TEST(TIFF_Writers, StripLayoutFollowsTheByteTarget) {
  struct Case {
    Kind kind;
    int width, height;
    std::int16_t h, v;
    std::uint32_t rowsPerStrip;
    std::vector<std::uint32_t> byteCounts;
  };
  // A chunky row takes 3000 bytes, so three rows make 9000 and the tenth is left alone with 3000.
  // A planar row takes 1000 per plane; 5 rows a strip give two strips a plane, six in all. With
  // (2, 2) the ten rows are five groups, split three and two: 9000 and 6000 bytes. Factors (1, 1)
  // cost 3 bytes a pixel and match the chunky layout.
  const Case cases[] = {
      {Kind::kChunky, 1000, 10, 0, 0, 3, {9000, 9000, 9000, 3000}},
      {Kind::kPlanar, 1000, 10, 0, 0, 5, {5000, 5000, 5000, 5000, 5000, 5000}},
      {Kind::kChunky, 2, 3, 0, 0, 3, {18}},
      // (2, 1): groups of 2000 bytes, 5 rows a strip; (2, 2): groups of 3000 bytes, 6 rows.
      {Kind::kYCC, 1000, 10, 2, 1, 5, {10000, 10000}},
      {Kind::kYCC, 1000, 10, 2, 2, 6, {9000, 6000}},
      {Kind::kYCC, 1000, 10, 1, 1, 3, {9000, 9000, 9000, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.width << "x" << c.height << " " << c.h << c.v);
    auto rgb = DrawRGB(c.width, c.height);
    auto ycc = c.kind == Kind::kYCC ? DrawYCC(c.width, c.height, c.h, c.v) : nullptr;
    OpenTiff file(Write(c.kind, rgb.get(), ycc.get()));
    ASSERT_EQ(file.opened, kOk);
    EXPECT_EQ(Value(file.ifd0, 0x0116), c.rowsPerStrip);
    EXPECT_EQ(Values(file.ifd0, 0x0117), c.byteCounts);
    // Strips follow one another from where the first began.
    const std::vector<std::uint32_t> offsets = Values(file.ifd0, 0x0111);
    ASSERT_EQ(offsets.size(), c.byteCounts.size());
    for (std::size_t k = 1; k < offsets.size(); ++k) EXPECT_EQ(offsets[k], offsets[k - 1] + c.byteCounts[k - 1]);
    // The last strip ends exactly at the end of the file, so nothing follows the pixels and no
    // padding is added.
    EXPECT_EQ(offsets.back() + c.byteCounts.back(), file.in.bytes.size());
  }
}

TEST(TIFF_Writers, PlanarStripsHoldRedThenGreenThenBlue) {
  auto rgb = DrawRGB(1000, 10);
  OpenTiff file(Write(Kind::kPlanar, rgb.get(), nullptr));
  ASSERT_EQ(file.opened, kOk);
  EXPECT_EQ(Value(file.ifd0, 0x011C), 2u);
  const std::vector<std::uint32_t> offsets = Values(file.ifd0, 0x0111);
  ASSERT_EQ(offsets.size(), 6u);
  for (int plane = 0; plane < 3; ++plane) {
    for (int strip = 0; strip < 2; ++strip) {
      // Each plane has two strips of 5 rows, so strips 0 and 1 are red, 2 and 3 green, 4 and 5
      // blue.
      const std::uint8_t* first = &file.in.bytes[offsets[plane * 2 + strip]];
      // The second byte of a strip is the sample at x = 1, which in the chunky source lies 3 bytes
      // into the row plus the plane's index. Strip 1 starts at row 5.
      EXPECT_EQ(first[1], rgb->data[strip * 5 * rgb->rowBytes + 3 + plane]) << plane << strip;
    }
  }
}

TEST(TIFF_Writers, EveryLayoutReadsBackBitExactInBothByteOrders) {
  for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
    // 37 x 23 has odd sides, 1 x 1 is the smallest picture, and 3000 x 5 has rows of 9000 bytes,
    // as much as a whole strip in the layout test.
    for (auto [w, h] : {std::pair{1000, 10}, std::pair{37, 23}, std::pair{1, 1}, std::pair{3000, 5}}) {
      SCOPED_TRACE(testing::Message() << order << " " << w << "x" << h);
      auto rgb = DrawRGB(w, h, static_cast<unsigned>(w + h));
      for (Kind kind : {Kind::kChunky, Kind::kPlanar}) {
        OpenTiff file(Write(kind, rgb.get(), nullptr, order));
        ASSERT_EQ(file.opened, kOk);
        std::unique_ptr<Image_RGB> back = ReadBackRGB(file.ifd0);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(SamePixels(*rgb, *back));
      }
      for (auto [hf, vf] : {std::pair<std::int16_t, std::int16_t>{2, 1}, {2, 2}, {1, 1}}) {
        // The reader refuses sides that the factors do not divide, so they are rounded up first:
        // with factor 2, 37 becomes 38 and 23 becomes 24, while factor 1 changes nothing.
        const int yw = (w + hf - 1) / hf * hf;
        const int yh = (h + vf - 1) / vf * vf;
        auto ycc = DrawYCC(yw, yh, hf, vf, static_cast<unsigned>(w));
        // The positioning is set on the image, not on the writer, and is expected back from the
        // file's directory as 1.
        ycc->positioning = Image_YCC::kCentered;
        OpenTiff file(Write(Kind::kYCC, nullptr, ycc.get(), order));
        ASSERT_EQ(file.opened, kOk);
        TIFF_YCCReader reader(file.ifd0);
        ASSERT_EQ(reader.analyze(), kOk);
        EXPECT_EQ(reader.positioning(), 1);
        Image_YCC* back = nullptr;
        ASSERT_EQ(reader.readYCC(back), kOk);
        std::unique_ptr<Image_YCC> owned(back);
        EXPECT_TRUE(SamePlanes(*ycc, *back)) << hf << vf;
      }
    }
  }
}

TEST(TIFF_Writers, YCCParametersAreCheckedInOrder) {
  NewTiff file;
  // One writer goes through all the cases, so each row expects what the rows before it left
  // behind; reordering them changes the expected values.
  TIFF_YCCWriter writer(file.ifd0);
  const Image_Rational zeroFirst[3] = {{1, 0}, {587, 1000}, {114, 1000}};
  const Image_Rational custom[3] = {{2990, 10000}, {5870, 10000}, {1140, 10000}};
  struct Case {
    std::int16_t h, v, positioning;
    const Image_Rational* coefficients;
    CodecStatus status;
    std::int16_t wantH, wantV, wantPositioning;
    std::uint32_t wantFirstDenominator, wantThirdDenominator;
  };
  // The checks run over factors, then positioning, then coefficients, and a failure keeps what was
  // accepted before it. In the fifth row the third coefficient is already replaced (denominator
  // 1000) when the first fails on its zero denominator and keeps 10000. A null pointer restores
  // the defaults, but only if the call gets that far: the second to fourth rows still show 10000.
  const Case cases[] = {
      {2, 2, 1, custom, kOk, 2, 2, 1, 10000, 10000},
      {1, 2, 2, nullptr, kOutOfRange, 2, 2, 1, 10000, 10000},  // H below V: nothing changes
      {4, 1, 2, nullptr, kOutOfRange, 2, 2, 1, 10000, 10000},
      {1, 1, 3, nullptr, kOutOfRange, 1, 1, 1, 10000, 10000},  // factors kept, positioning not
      {2, 1, 2, zeroFirst, kOutOfRange, 2, 1, 2, 10000, 1000},  // copied from the third back
      {2, 1, 2, nullptr, kOk, 2, 1, 2, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << c.v << c.positioning);
    EXPECT_EQ(writer.setYCCParams(c.h, c.v, c.positioning, c.coefficients), c.status);
    std::int16_t h = 0, v = 0, positioning = 0;
    Image_Rational k[3];
    // The state is read back after refused calls too, since what they leave behind is the point of
    // this test.
    ASSERT_EQ(writer.getYCCParams(&h, &v, &positioning, k), kOk);
    EXPECT_EQ(h, c.wantH);
    EXPECT_EQ(v, c.wantV);
    EXPECT_EQ(positioning, c.wantPositioning);
    EXPECT_EQ(k[0].denominator, c.wantFirstDenominator);
    EXPECT_EQ(k[2].denominator, c.wantThirdDenominator);
  }
}

TEST(TIFF_Writers, SizesAreRoundedToTheFactorsAndImagesMustFitThem) {
  NewTiff file;
  TIFF_YCCWriter writer(file.ifd0);
  ASSERT_EQ(writer.setYCCParams(2, 2, 2, nullptr), kOk);
  // With H = 2 a width of 1 does not hold one whole pair of columns, so nothing could be laid out.
  EXPECT_EQ(writer.writeInformation(1, 10, TIFF_YCCWriter::theDefaultDescriptions), kOutOfRange);
  ASSERT_EQ(writer.writeInformation(101, 10, TIFF_YCCWriter::theDefaultDescriptions), kOk);
  // Laid out for width 100: groups of 300 bytes, 2 x 28 rows a strip, one strip.
  EXPECT_EQ(file.ifd0.countAt(0x0111), 1u);
  // The factors given to setYCCParams() reach the directory through writeInformation(), before any
  // pixel is written.
  std::uint16_t factors[2] = {};
  ASSERT_EQ(file.ifd0.valueAt(0x0212, factors, sizeof factors), kOk);
  EXPECT_EQ(factors[0], 2);
  EXPECT_EQ(factors[1], 2);
  // The planes are made for width 102 and only the declared width is lowered to 101. The buffers
  // stay large enough, and the refusal comes from the odd width.
  auto ycc = DrawYCC(102, 10, 2, 2);
  ycc->width = 101;
  EXPECT_EQ(writer.writeYCC(ycc.get()), kOutOfRange);
  EXPECT_EQ(writer.writeYCC(nullptr), kOutOfRange);

  NewTiff rgbFile;
  TIFF_RGBWriter rgbWriter(rgbFile.ifd0);
  EXPECT_EQ(rgbWriter.writeInformation(nullptr), kOutOfRange);
  EXPECT_EQ(rgbWriter.writeInformation(0, 5), kOutOfRange);
  EXPECT_EQ(rgbWriter.writeRGB(nullptr), kOutOfRange);
}

TEST(TIFF_Writers, StripTagsAlreadyInTheDirectoryAreKeptOrChecked) {
  auto rgb = DrawRGB(20, 10);
  {
    NewTiff file;
    // The caller fixes five strips in advance by adding the offsets tag with count 5. The writer
    // keeps that number: 10 rows become 2 a strip, 2 * 60 = 120 bytes each, and the byte counts
    // tag, which was not added, gets five values as well.
    ASSERT_EQ(file.ifd0.add(0x0111, tiff_type::kLong, 5), kOk);
    TIFF_RGBWriter writer(file.ifd0);
    ASSERT_EQ(writer.writeInformation(rgb.get()), kOk);
    ASSERT_EQ(file.linkFirst(), kOk);
    ASSERT_EQ(writer.writeRGB(rgb.get()), kOk);
    OpenTiff back(file.bytes());
    EXPECT_EQ(Values(back.ifd0, 0x0117), (std::vector<std::uint32_t>(5, 120)));
    std::unique_ptr<Image_RGB> out = ReadBackRGB(back.ifd0);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(SamePixels(*rgb, *out));
  }
  struct Case {
    std::uint16_t offsetsType, countsType;
    std::uint32_t offsetsCount, countsCount;
    CodecStatus status;
  };
  // The first case has offsets of type Short, the second two offsets against three byte counts.
  // writeInformation() lets both pass, and the conflict is reported by writeRGB().
  for (const Case& c : {Case{tiff_type::kShort, tiff_type::kLong, 2, 2, kBadType},
                        Case{tiff_type::kLong, tiff_type::kLong, 2, 3, kBadCount}}) {
    NewTiff file;
    ASSERT_EQ(file.ifd0.add(0x0111, c.offsetsType, c.offsetsCount), kOk);
    ASSERT_EQ(file.ifd0.add(0x0117, c.countsType, c.countsCount), kOk);
    TIFF_RGBWriter writer(file.ifd0);
    ASSERT_EQ(writer.writeInformation(rgb.get()), kOk);
    EXPECT_EQ(writer.writeRGB(rgb.get()), c.status);
  }
  NewTiff planar;
  // A planar picture needs the same number of strips for each of three planes, and 4 is not a
  // multiple of 3.
  ASSERT_EQ(planar.ifd0.add(0x0111, tiff_type::kLong, 4), kOk);
  TIFF_PlanarRGBWriter writer(planar.ifd0);
  ASSERT_EQ(writer.writeInformation(rgb.get()), kOk);
  EXPECT_EQ(writer.writeRGB(rgb.get()), kBadCount);
}

TEST(TIFF_Writers, RGBWrittenAsYCCReadsBackCloseToThePicture) {
  for (auto [hf, vf] : {std::pair<std::int16_t, std::int16_t>{2, 1}, {2, 2}, {1, 1}}) {
    for (auto [w, h] : {std::pair{64, 40}, std::pair{33, 17}}) {
      SCOPED_TRACE(testing::Message() << hf << vf << " " << w << "x" << h);
      // A smooth picture: chroma subsampling loses little of it.
      Image_RGB rgb;
      // The picture is drawn by formula, not with DrawRGB(), because averaging chroma over
      // neighbours is harmless only where they differ little: here by at most 3 a step.
      ASSERT_EQ(rgb.create(w, h, Image_RGB::kRGB), kOk);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          std::uint8_t* p = rgb.data + y * rgb.rowBytes + 3 * x;
          // The casts never wrap: at 64 x 40 the largest values are 40 + 126 = 166, 60 + 117 = 177
          // and 100 + 63 + 39 = 202.
          p[0] = static_cast<std::uint8_t>(40 + 2 * x);
          p[1] = static_cast<std::uint8_t>(60 + 3 * y);
          p[2] = static_cast<std::uint8_t>(100 + x + y);
        }
      }
      NewTiff file;
      TIFF_YCCWriter writer(file.ifd0);
      ASSERT_EQ(writer.setYCCParams(hf, vf, 1, nullptr), kOk);
      ASSERT_EQ(writer.writeInformation(w, h, TIFF_YCCWriter::theDefaultDescriptions), kOk);
      ASSERT_EQ(file.linkFirst(), kOk);
      ASSERT_EQ(writer.writeRGB(&rgb), kOk);
      OpenTiff back(file.bytes());
      TIFF_YCCReader reader(back.ifd0);
      ASSERT_EQ(reader.analyze(), kOk);
      // writeRGB() takes sides that the factors do not divide, and the file holds them rounded up:
      // 33 x 17 with (2, 2) reads back as 34 x 18.
      EXPECT_EQ(reader.imageWidth(), static_cast<std::uint32_t>((w + hf - 1) / hf * hf));
      EXPECT_EQ(reader.imageHeight(), static_cast<std::uint32_t>((h + vf - 1) / vf * vf));
      Image_RGB* out = nullptr;
      ASSERT_EQ(reader.readRGB(out), kOk);
      std::unique_ptr<Image_RGB> owned(out);
      int worst = 0;
      // Only the original w x h pixels are compared; the added column and row have no counterpart.
      // Each picture is indexed with its own rowBytes, as their widths can differ.
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < 3 * w; ++x) {
          worst = std::max(worst, std::abs(rgb.data[y * rgb.rowBytes + x] - out->data[y * out->rowBytes + x]));
        }
      }
      // Exact equality cannot be asked for: both colour conversions round, and with (2, 1) and (2,
      // 2) neighbouring pixels share their chroma.
      EXPECT_LE(worst, 4);
    }
  }
}

TEST(TIFF_Writers, GPSLayoutLinksADirectoryFromIFDZero) {
  auto rgb = DrawRGB(30, 7);
  // The YCC picture has 8 rows, not 7, because its height must be a multiple of V = 2.
  auto ycc = DrawYCC(30, 8, 2, 2);
  for (Kind kind : {Kind::kChunky, Kind::kPlanar, Kind::kYCC}) {
    SCOPED_TRACE(static_cast<int>(kind));
    NewTiff file(kByteOrderMM);
    CodecStatus s = kOk;
    if (kind == Kind::kYCC) {
      TIFF_YCCWriter writer(file.ifd0);
      // The refused call without a GPS table must leave the directory usable, as the same writer
      // is asked again right after it.
      EXPECT_EQ(writer.writeGPSInfo(ycc.get(), nullptr, file.storage), kOutOfRange);
      ASSERT_EQ(writer.writeGPSInfo(ycc.get(), GPS_Entries, file.storage), kOk);
      s = writer.writeYCC(ycc.get());
    } else {
      TIFF_RGBWriter chunky(file.ifd0);
      TIFF_PlanarRGBWriter planar(file.ifd0);
      // Both writers stand on the same directory, but the calls below go through this reference to
      // the chosen one alone.
      TIFF_RGBWriter& writer = kind == Kind::kPlanar ? planar : chunky;
      EXPECT_EQ(writer.writeGPSInfo(rgb.get(), nullptr, file.storage), kOutOfRange);
      // linkFirst() is not called in this test, unlike in the others that write a picture through
      // NewTiff: after writeGPSInfo() and the pixels the file already opens.
      ASSERT_EQ(writer.writeGPSInfo(rgb.get(), GPS_Entries, file.storage), kOk);
      s = writer.writeRGB(rgb.get());
    }
    ASSERT_EQ(s, kOk);
    // The header points at IFD0, whose rewrite carries the GPS directory's offset.
    OpenTiff back(file.bytes());
    ASSERT_EQ(back.opened, kOk);
    const std::uint32_t at = Value(back.ifd0, 0x8825);
    // An offset of 0 would mean that the entry was added but not filled in with the place of the
    // GPS directory.
    ASSERT_NE(at, 0u);
    // The GPS directory is read from the same storage as IFD0, at the offset taken from tag
    // 0x8825.
    TIFF_Subfile gps(back.storage);
    ASSERT_EQ(gps.read(at), kOk);
    std::uint8_t version[4] = {};
    ASSERT_EQ(gps.valueAt(0, version, sizeof version), kOk);
    // Tag 0 of a GPS directory is its version, four single bytes, so the big-endian order of this
    // file does not affect them.
    EXPECT_EQ(Bytes(version, version + 4), (Bytes{2, 2, 0, 0}));
    // The pixels are read back as well, to show that the additional directory and the rewrite of
    // IFD0 did not overwrite or shift the strips.
    if (kind == Kind::kYCC) {
      TIFF_YCCReader reader(back.ifd0);
      ASSERT_EQ(reader.analyze(), kOk);
      Image_YCC* out = nullptr;
      ASSERT_EQ(reader.readYCC(out), kOk);
      std::unique_ptr<Image_YCC> owned(out);
      EXPECT_TRUE(SamePlanes(*ycc, *out));
    } else {
      std::unique_ptr<Image_RGB> out = ReadBackRGB(back.ifd0);
      ASSERT_NE(out, nullptr);
      EXPECT_TRUE(SamePixels(*rgb, *out));
    }
  }
}

}  // namespace
