// The lookup tables and the table-driven converters. A binary of its own: the tables must not
// have been built when it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "imagecodec/color/exif_make_table.h"
#include "imagecodec/color/image_color_leaves.h"
#include "ycc_strips.h"

using namespace codec_status;

namespace {

// Runs first: gtest keeps the order of definition within a file.
TEST(ColorTables, NullUntilBuiltThenTheFactoriesSwitch) {
  // These checks hold only while no earlier code in the process has called makeTables. The later
  // tests each call it themselves, so they also pass when run alone under a filter.
  EXPECT_EQ(TR_RGB_TABLE, nullptr);
  EXPECT_EQ(TG_RGB_TABLE, nullptr);
  EXPECT_EQ(TB_RGB_TABLE, nullptr);
  EXPECT_EQ(TRB_RGB_TABLE, nullptr);
  EXPECT_EQ(TRGB_YCC_TABLE, nullptr);
  // The choice depends on the tables as well as the coefficients: with BT.601 values but no tables
  // yet, the factory has to hand out the calculating converter.
  std::unique_ptr<Image_YCC2RGBConverter> before(Image_ColorConverter::ycc2rgb(kBT601Coefficients));
  EXPECT_NE(dynamic_cast<Image_CalcYCC2RGB*>(before.get()), nullptr);

  std::vector<std::thread> builders;
  // Four threads ask for the tables at once, so makeTables has to cope with concurrent first
  // calls. The joins come before the next factory call, which must see finished tables.
  for (int i = 0; i < 4; ++i) builders.emplace_back([] { Exif_MakeTable::makeTables(); });
  for (auto& t : builders) t.join();

  // 598/2000 equals 299/1000, so a factory that compared numerators and denominators instead of
  // the ratios would miss the tables here. The second set also sums to 1 but is not BT.601, so it
  // has to be calculated.
  const Image_Rational scaled[3] = {{598, 2000}, {587, 1000}, {114, 1000}};
  const Image_Rational other[3] = {{2, 10}, {7, 10}, {1, 10}};
  std::unique_ptr<Image_YCC2RGBConverter> rgb(Image_ColorConverter::ycc2rgb(scaled));
  EXPECT_NE(dynamic_cast<Image_TableYCC2RGB*>(rgb.get()), nullptr);
  std::unique_ptr<Image_YCC2DIBConverter> dib(Image_ColorConverter::ycc2dib(kBT601Coefficients));
  EXPECT_NE(dynamic_cast<Image_TableYCC2DIB*>(dib.get()), nullptr);
  std::unique_ptr<Image_YCC2PixConverter> pix(Image_ColorConverter::ycc2pix(kBT601Coefficients));
  EXPECT_NE(dynamic_cast<Image_TableYCC2Pix*>(pix.get()), nullptr);
  std::unique_ptr<Image_RGB2YCCConverter> enc(Image_ColorConverter::rgb2ycc(kBT601Coefficients));
  EXPECT_NE(dynamic_cast<Image_TableRGB2YCC*>(enc.get()), nullptr);
  std::unique_ptr<Image_YCC2RGBConverter> calc(Image_ColorConverter::ycc2rgb(other));
  EXPECT_NE(dynamic_cast<Image_CalcYCC2RGB*>(calc.get()), nullptr);
  // Null coefficients select the calculating encoder even though the tables exist by now.
  std::unique_ptr<Image_RGB2YCCConverter> calcEnc(Image_ColorConverter::rgb2ycc(nullptr));
  EXPECT_NE(dynamic_cast<Image_CalcRGB2YCC*>(calcEnc.get()), nullptr);
}

TEST(ColorTables, SpotValues) {
  Exif_MakeTable::makeTables();
  EXPECT_EQ(TR_RGB_TABLE[0], 0);
  EXPECT_EQ(TR_RGB_TABLE[255 * 256 + 255], 255);
  EXPECT_EQ(TR_RGB_TABLE[128 * 256 + 128], 128);
  // The index is luma * 256 + Cr: 100 + 1.402 * (200 - 128) = 200.94, which rounds to 201.
  EXPECT_EQ(TR_RGB_TABLE[100 * 256 + 200], 201);
  EXPECT_EQ(TRB_RGB_TABLE[0], 0);
  // The entry, indexed by Cr * 256 + Cb, is a row number for TG_RGB_TABLE, and 135 is the neutral
  // row. For Cr 255 and Cb 0 the green term is 0.714 * 127 - 0.344 * 128 = 46.6, giving row 135 +
  // 47 = 182.
  EXPECT_EQ(TRB_RGB_TABLE[255 * 256 + 255], 269);
  EXPECT_EQ(TRB_RGB_TABLE[128 * 256 + 128], 135);
  EXPECT_EQ(TRB_RGB_TABLE[255 * 256 + 0], 182);
  for (int y : {0, 100, 255}) {
    EXPECT_EQ(TG_RGB_TABLE[135 * 256 + y], y);
    // A row r stands for luma + 135 - r, clamped to a byte: row 0 with luma 255 would be 390 and
    // stays at 255, row 269 with luma 100 would be -34 and stays at 0.
    EXPECT_EQ(TG_RGB_TABLE[0 * 256 + y], std::min(255, y + 135));
    EXPECT_EQ(TG_RGB_TABLE[269 * 256 + y], std::max(0, y - 134));
  }
  const std::uint8_t* cb = TRGB_YCC_TABLE + make_table::kCbOffset;
  const std::uint8_t* cr = TRGB_YCC_TABLE + make_table::kCrOffset;
  EXPECT_EQ(cb[0], 0);
  EXPECT_EQ(cb[255], 128);
  EXPECT_EQ(cb[510], 255);
  // Index 255 is a colour difference of zero, so index 100 is -155: 128 - 0.7133 * 155 = 17.4,
  // stored as 17.
  EXPECT_EQ(cr[100], 17);
  std::uint16_t last[3];
  // The table starts with three runs of 256 sixteen-bit products, 512 bytes each, read by memcpy
  // because the table is a byte array. The last entries, for 255, add up to 65280 = 255 * 256, so
  // white keeps its full luma and the sum still fits 16 bits.
  for (int k = 0; k < 3; ++k) std::memcpy(&last[k], TRGB_YCC_TABLE + 512 * k + 2 * 255, 2);
  EXPECT_EQ(last[0], 19519);
  EXPECT_EQ(last[1], 38319);
  EXPECT_EQ(last[2], 7442);
}

// Used in both directions: the decoding test feeds in y, cb, cr and expects r, g, b, and the
// encoding test does the reverse.
struct Case {
  int y, cb, cr;
  int r, g, b;
};

TEST(ColorTables, TablePixelsDifferFromComputedOnlyWhereClampingBites) {
  Exif_MakeTable::makeTables();
  const Case cases[] = {
      {128, 128, 128, 128, 128, 128}, {76, 85, 255, 254, 0, 0}, {255, 128, 255, 255, 164, 255}, {0, 0, 0, 0, 135, 0}};
  for (const Case& c : cases) {
    Image_YCC ycc(1, 1);
    ASSERT_EQ(ycc.create(1, 1), kOk);
    ycc.yPlane[0] = static_cast<std::uint8_t>(c.y);
    ycc.cbPlane[0] = static_cast<std::uint8_t>(c.cb);
    ycc.crPlane[0] = static_cast<std::uint8_t>(c.cr);
    std::unique_ptr<Image_RGB> rgb(ycc.asRGB());
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->data[0], c.r) << c.y << " " << c.cb << " " << c.cr;
    EXPECT_EQ(rgb->data[1], c.g) << c.y << " " << c.cb << " " << c.cr;
    EXPECT_EQ(rgb->data[2], c.b) << c.y << " " << c.cb << " " << c.cr;
  }
}

TEST(ColorTables, TablePixelsAreTheLookupsForEveryColour) {
  // The table leaves apply the tables as offsets to the luma: for every Y, Cb and Cr they give
  // exactly the three lookups.
  Exif_MakeTable::makeTables();
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(256, 256, Image_RGB::kRGB), kOk);
  Image_YCC ycc(1, 1);
  ASSERT_EQ(ycc.create(256, 256), kOk);
  // The chroma planes hold each of the 65536 Cb/Cr pairs once, so only the luma plane has to
  // change between rounds, and 256 rounds reach every triple.
  for (int i = 0; i < 256 * 256; ++i) {
    ycc.cbPlane[i] = static_cast<std::uint8_t>(i % 256);
    ycc.crPlane[i] = static_cast<std::uint8_t>(i / 256);
  }
  std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(kBT601Coefficients));
  ASSERT_NE(dynamic_cast<Image_TableYCC2RGB*>(c.get()), nullptr);
  for (int y = 0; y < 256; ++y) {
    std::memset(ycc.yPlane, y, 256 * 256);
    // The converter is pointed back at the image origin before each copy, so every round
    // overwrites the same 256 x 256 pixels.
    ASSERT_EQ(c->initialize(&rgb, 0, 0, 256, 256), kOk);
    ASSERT_EQ(c->copy(&ycc, 0, 0), kOk);
    for (int i = 0; i < 256 * 256; ++i) {
      const int cb = i % 256, cr = i / 256;
      ASSERT_EQ(rgb.data[3 * i], TR_RGB_TABLE[y * 256 + cr]) << y << " " << cb << " " << cr;
      ASSERT_EQ(rgb.data[3 * i + 1], TG_RGB_TABLE[TRB_RGB_TABLE[cr * 256 + cb] * 256 + y]) << y << " " << cb << " " << cr;
      ASSERT_EQ(rgb.data[3 * i + 2], TB_RGB_TABLE[y * 256 + cb]) << y << " " << cb << " " << cr;
    }
  }
}

TEST(ColorTables, CentredRowsLookEachPixelUpWithItsChromaSample) {
  Exif_MakeTable::makeTables();
  for (auto [h, v] : {std::pair{2, 1}, std::pair{2, 2}, std::pair{1, 2}}) {
    // 64 is a multiple of 16, 70 leaves a remainder, and 15 is odd, so with h = 2 its last chroma
    // sample serves a single pixel.
    for (int width : {70, 64, 15}) {
      const std::unique_ptr<Image_YCC> owned = NoiseStrip(h, v, width, 4, 11u + static_cast<std::uint32_t>(width));
      ASSERT_TRUE(owned);
      const Image_YCC& strip = *owned;
      const std::unique_ptr<Image_RGB> image = ConvertStrip(strip, width, Image_RGB::kDIB);
      ASSERT_TRUE(image);
      const Image_RGB& rgb = *image;
      for (int y = 0; y < 4; ++y) {
        // DIB rows run bottom-up, so picture row 0 is the last of the four in memory, and each
        // pixel is stored as B, G, R.
        const std::uint8_t* row = rgb.data + (3 - y) * rgb.rowBytes;
        for (int x = 0; x < width; ++x) {
          // Chroma is repeated, not interpolated: at 2x2, pixel (5, 3) uses sample 2 of chroma row
          // 1. Luma is stepped by strip.width, since the strip may be wider than the picture.
          const int at = (y / v) * strip.chromaWidth + x / h;
          const int luma = strip.yPlane[y * strip.width + x], cb = strip.cbPlane[at], cr = strip.crPlane[at];
          ASSERT_EQ(row[3 * x + 2], TR_RGB_TABLE[luma * 256 + cr]) << h << "x" << v << " " << width << " " << x << "," << y;
          ASSERT_EQ(row[3 * x + 1], TG_RGB_TABLE[TRB_RGB_TABLE[cr * 256 + cb] * 256 + luma]) << x << "," << y;
          ASSERT_EQ(row[3 * x], TB_RGB_TABLE[luma * 256 + cb]) << x << "," << y;
        }
      }
    }
  }
}

TEST(ColorTables, TableEncoding) {
  Exif_MakeTable::makeTables();
  const Case cases[] = {{255, 128, 128, 255, 255, 255}, {128, 128, 128, 128, 128, 128}, {0, 128, 128, 0, 0, 0}};
  for (const Case& c : cases) {
    Image_RGB rgb;
    ASSERT_EQ(rgb.create(2, 2, 0), kOk);
    // Fills the four pixels as one run of twelve bytes, which relies on the 6-byte rows having no
    // padding.
    for (int i = 0; i < 4; ++i) {
      rgb.data[3 * i] = static_cast<std::uint8_t>(c.r);
      rgb.data[3 * i + 1] = static_cast<std::uint8_t>(c.g);
      rgb.data[3 * i + 2] = static_cast<std::uint8_t>(c.b);
    }
    // With v = 1 there are two chroma rows and with v = 2 only one, so sample 0 exists in both,
    // while luma index 3 is the last pixel either way.
    for (std::int16_t v : {1, 2}) {
      std::unique_ptr<Image_YCC> ycc(rgb.asYCC(2, v));
      ASSERT_TRUE(ycc);
      EXPECT_EQ(ycc->yPlane[3], c.y);
      EXPECT_EQ(ycc->cbPlane[0], c.cb);
      EXPECT_EQ(ycc->crPlane[0], c.cr);
    }
  }
}

}  // namespace
