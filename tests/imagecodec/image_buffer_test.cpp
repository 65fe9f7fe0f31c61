// Rationals, interleaved and planar image buffers, and the copies they make themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"

using namespace codec_status;

namespace {

TEST(ImageRational, FixedReduceAndEquality) {
  struct Case {
    // fixed is the value times 65536, rounded to nearest: 587/1000 gives 38469.6 and so 38470, and
    // 6/4 gives 98304. A zero denominator gives 0. A numerator of 0xFFFFFFFF over 1 comes out as
    // -65536, which is -1 in this format.
    Image_Rational r;
    std::int32_t fixed;
    // reduce divides by the common divisor, so 114/1000 becomes 57/500. A fraction with a zero in
    // either part stays as it is: 0/4 does not become 0/1.
    Image_Rational reduced;
  };
  const Case cases[] = {
      {{299, 1000}, 19595, {299, 1000}}, {{587, 1000}, 38470, {587, 1000}}, {{114, 1000}, 7471, {57, 500}},
      {{0, 7}, 0, {0, 7}},               {{7, 0}, 0, {7, 0}},               {{1, 3}, 21845, {1, 3}},
      {{6, 4}, 98304, {3, 2}},           {{0, 4}, 0, {0, 4}},               {{0xFFFFFFFF, 1}, -65536, {0xFFFFFFFF, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.r.fixed(), c.fixed) << c.r.numerator << "/" << c.r.denominator;
    EXPECT_EQ(c.r.reduce().numerator, c.reduced.numerator);
    EXPECT_EQ(c.r.reduce().denominator, c.reduced.denominator);
  }
  EXPECT_TRUE((Image_Rational{1, 2} == Image_Rational{2, 4}));
  EXPECT_TRUE((Image_Rational{598, 2000} == Image_Rational{299, 1000}));
  // Two zeros with different denominators are unequal, in line with reduce leaving them alone.
  // Code that tests for zero should look at the numerator.
  EXPECT_FALSE((Image_Rational{0, 3} == Image_Rational{0, 5}));
}

TEST(ImageRGB, CreateGivesTheLayoutsRowBytes) {
  struct Case {
    std::int32_t w, h, type;
    CodecStatus status;
    std::int32_t rowBytes;
  };
  // For width 5, type 0 packs the pixels into 15 bytes, type 1 rounds that up to 16, and type 2
  // takes 24. The last row has a width whose triple is 0x100000002, which would be just 2 in 32
  // bits, so the product has to be checked before it is narrowed.
  const Case cases[] = {
      {5, 2, 1, kOk, 16}, {5, 2, 2, kOk, 24},         {5, 2, 0, kOk, 15},         {5, 2, 3, kWrongState, 0},
      {0, 2, 0, kOutOfRange, 0}, {5, -1, 0, kOutOfRange, 0},
      // Sizes whose 32-bit products would wrap are refused, never allocated short.
      {0x7FFFFFFF, 1, 0, kNoRoom, 0}, {65535, 65535, 2, kNoRoom, 0}, {0x55555556, 3, 0, kNoRoom, 0},
  };
  for (const Case& c : cases) {
    // A new image for each case, so that the zero rowBytes and null data after a refusal cannot
    // come from an earlier case.
    Image_RGB image;
    EXPECT_EQ(image.create(c.w, c.h, c.type), c.status) << c.w << "x" << c.h << " type " << c.type;
    EXPECT_EQ(image.rowBytes, c.rowBytes);
    EXPECT_EQ(image.data != nullptr, c.status == kOk);
  }
}

TEST(ImageRGB, AttachCreateAndDetachGuardTheBuffer) {
  Image_RGB owned;
  ASSERT_EQ(owned.create(4, 4, 0), kOk);
  // The pointer is kept to show that the refused attach neither frees nor replaces the buffer the
  // image owns.
  std::uint8_t* kept = owned.data;
  std::uint8_t caller[64];
  EXPECT_EQ(owned.attach(caller, 4, 4, 0), kWrongState);
  EXPECT_EQ(owned.data, kept);
  // A failed create of an owned image leaves it without a buffer.
  EXPECT_EQ(owned.create(4, 4, 7), kWrongState);
  EXPECT_EQ(owned.data, nullptr);

  Image_RGB attached;
  // Two rows of 16 bytes fit the 64-byte array. From here the image uses memory it does not own,
  // and both create and another attach are refused until detach.
  ASSERT_EQ(attached.attach(caller, 5, 2, 1), kOk);
  EXPECT_EQ(attached.attached, 1);
  EXPECT_EQ(attached.rowBytes, 16);
  EXPECT_EQ(attached.create(4, 4, 0), kWrongState);
  EXPECT_EQ(attached.attach(caller, 5, 2, 1), kWrongState);
  attached.detach();
  // detach forgets the pointer and the size; caller is a stack array, so it must not be freed.
  EXPECT_EQ(attached.data, nullptr);
  EXPECT_EQ(attached.width, 0);
}

TEST(ImageRGB, PaddingAndPixMapRowBytes) {
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(5, 2, 0), kOk);
  // Type 0 rows end right after the last pixel, so there is nothing to pad and the call is
  // refused.
  EXPECT_EQ(rgb.padding(), kWrongState);

  Image_RGB dib;
  ASSERT_EQ(dib.create(5, 2, 1), kOk);
  // Fills both 16-byte rows with a mark. Pixels take bytes 0 to 14, so padding() may clear byte 15
  // alone, and byte 14 must keep the mark.
  std::memset(dib.data, 0xAB, 32);
  EXPECT_EQ(dib.padding(), kOk);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(dib.data[row * 16 + 14], 0xAB);
    EXPECT_EQ(dib.data[row * 16 + 15], 0);
  }

  Image_RGB pix;
  ASSERT_EQ(pix.create(5, 2, 2), kOk);
  // The top bit is a flag in a PixMap's rowBytes and not part of the length, so 40 is what
  // remains. On the type 1 image below, the same call changes nothing.
  pix.setPixMapRowBytes(0x8000 | 40);
  EXPECT_EQ(pix.rowBytes, 40);
  dib.setPixMapRowBytes(0x8000 | 40);
  EXPECT_EQ(dib.rowBytes, 16);
}

// A w x h type-0 picture whose pixel (x, y) is (x, y, 7).
std::unique_ptr<Image_RGB> Coordinates(int w, int h) {
  auto image = std::make_unique<Image_RGB>();
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(image->create(w, h, 0), kOk);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image->data + y * image->rowBytes + 3 * x;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 7;
    }
  }
  return image;
}

// Assumes three bytes a pixel and does no range check, so it does not suit every layout, and x and
// y must lie inside the picture.
const std::uint8_t* At(const Image_RGB& image, int x, int y) { return image.data + y * image.rowBytes + 3 * x; }

TEST(ImageRGB, DecimatedWithKeepsTheAspectAndCentres) {
  // 100 x 50 shrinks by 10 to 10 x 5, which is centred in ten rows: (10 - 5) / 2 = 2 rows above
  // and 3 below. The source holds 7 in each third sample, so a 0 there marks a row of the border.
  auto source = Coordinates(100, 50);
  std::unique_ptr<Image_RGB> fitted(source->decimatedWith(10, 10));
  ASSERT_TRUE(fitted);
  ASSERT_EQ(fitted->width, 10);
  ASSERT_EQ(fitted->height, 10);
  for (int r : {0, 1, 7, 8, 9}) {
    for (int c = 0; c < 10; ++c) EXPECT_EQ(At(*fitted, c, r)[2], 0) << "row " << r;
  }
  for (int r = 2; r < 7; ++r) {
    // Column 3 holds source column 30 unchanged: samples are picked, not averaged.
    EXPECT_EQ(At(*fitted, 3, r)[0], 30);
    EXPECT_EQ(At(*fitted, 3, r)[1], (r - 2) * 10);
  }
  EXPECT_EQ(source->decimatedWith(0, 10), nullptr);
}

TEST(ImageRGB, DecimatedByAndRotatedBy) {
  auto source = Coordinates(7, 7);
  std::unique_ptr<Image_RGB> every3(source->decimatedBy(3));
  ASSERT_TRUE(every3);
  // The size is rounded up: 7 / 3 gives 3, from source columns 0, 3 and 6.
  EXPECT_EQ(every3->width, 3);
  EXPECT_EQ(every3->height, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(At(*every3, i, 0)[0], 3 * i);
    EXPECT_EQ(At(*every3, 0, i)[1], 3 * i);
  }
  // A factor larger than the picture gives no image, and neither does 0.
  EXPECT_EQ(source->decimatedBy(8), nullptr);
  EXPECT_EQ(source->decimatedBy(0), nullptr);

  auto small = Coordinates(3, 2);
  struct Case {
    std::uint16_t code;
    int w, h;
    int tx, ty;  // where source pixel (0, 0) lands
  };
  // The code counts clockwise quarter turns. With w = 3 and h = 2, pixel (0, 0) goes to (h - 1, 0)
  // = (1, 0) for code 1, to (2, 1) for code 2 and to (0, w - 1) = (0, 2) for code 3. Odd codes
  // swap the sides.
  for (const Case& c : {Case{0, 3, 2, 0, 0}, Case{1, 2, 3, 1, 0}, Case{2, 3, 2, 2, 1}, Case{3, 2, 3, 0, 2}}) {
    std::unique_ptr<Image_RGB> turned(small->rotatedBy(c.code));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->width, c.w);
    EXPECT_EQ(turned->height, c.h);
    EXPECT_EQ(At(*turned, c.tx, c.ty)[0], 0);
    EXPECT_EQ(At(*turned, c.tx, c.ty)[1], 0);
  }
  std::unique_ptr<Image_RGB> quarter(small->rotatedBy(1));
  // Source (2, 1) goes to (h - 1 - y, x) = (0, 2).
  EXPECT_EQ(At(*quarter, 0, 2)[0], 2);
  EXPECT_EQ(At(*quarter, 0, 2)[1], 1);
  EXPECT_EQ(small->rotatedBy(4), nullptr);
}

TEST(ImageYCC, ConstructorAndCreate) {
  // Factors of 0 are taken as 1, so that sizes can be divided by them.
  Image_YCC plain(0, 0);
  EXPECT_EQ(plain.hSubsampling, 1);
  EXPECT_EQ(plain.vSubsampling, 1);
  EXPECT_EQ(plain.positioning, 2);
  EXPECT_TRUE((plain.coefficients[1] == Image_Rational{587, 1000}));

  struct Case {
    std::int16_t h, v;
    std::int32_t w, ht;
    CodecStatus status;
  };
  // Each side must be a positive multiple of its own factor: 7 wide fails at 2 x 2, while 8 x 5
  // passes at 2 x 1 because the vertical factor is 1. A factor of 3 is unsupported even where the
  // sizes are good.
  const Case cases[] = {
      {2, 2, 7, 4, kOutOfRange}, {2, 1, 8, 5, kOk},          {3, 1, 8, 8, kUnsupported},
      {1, 1, 0, 8, kOutOfRange}, {2, 2, 8, 7, kOutOfRange},  {1, 2, 3, 4, kOk},
      // Too large to allocate: a status and no planes, never wrapped sizes.
      {1, 1, 65536, 65536, kNoRoom}, {2, 2, 0x7FFFFFFE, 0x7FFFFFFE, kNoRoom},
  };
  for (const Case& c : cases) {
    Image_YCC image(c.h, c.v);
    EXPECT_EQ(image.create(c.w, c.ht), c.status) << c.w << "x" << c.ht;
    EXPECT_EQ(image.yPlane != nullptr, c.status == kOk);
  }
  Image_YCC image(2, 1);
  ASSERT_EQ(image.create(8, 5), kOk);
  EXPECT_EQ(image.chromaWidth, 4);
  // The planes follow one another without gaps: 8 * 5 = 40 luma bytes, then 4 * 5 = 20 of Cb, then
  // Cr.
  EXPECT_EQ(image.cbPlane - image.yPlane, 40);
  EXPECT_EQ(image.crPlane - image.cbPlane, 20);
}

TEST(ImageYCC, SetCoefficientsStopsAtAZeroDenominator) {
  Image_YCC image;
  const Image_Rational values[3] = {{1, 4}, {1, 0}, {1, 8}};
  EXPECT_EQ(image.setCoefficients(values), kZeroDenominator);
  // Coefficients are stored one at a time, and those before the bad one stay changed. A caller
  // that gets this status has a mixed set.
  EXPECT_TRUE((image.coefficients[0] == Image_Rational{1, 4}));
  EXPECT_TRUE((image.coefficients[1] == Image_Rational{587, 1000}));
}

void Fill(std::uint8_t* p, std::size_t n, std::uint8_t base) {
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(base + i);
}

TEST(ImageYCC, CopyFromYCCPadsRowsAndColumns) {
  Image_YCC source(2, 1);
  ASSERT_EQ(source.create(8, 4), kOk);
  // The three planes start at 0, 50 and 100 and their value ranges do not overlap, so a sample
  // copied from the wrong plane is noticed.
  Fill(source.yPlane, 32, 0);
  Fill(source.cbPlane, 16, 50);
  Fill(source.crPlane, 16, 100);
  Image_YCC target(2, 1);
  ASSERT_EQ(target.create(16, 8), kOk);
  EXPECT_EQ(target.copyFromYCC(&source, 0), kOk);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The 8 x 4 source lands in the top left corner; the rest of the target is set to 165 in
      // luma and 128 in chroma.
      EXPECT_EQ(target.yPlane[y * 16 + x], (y < 4 && x < 8) ? y * 8 + x : 165) << x << "," << y;
    }
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(target.cbPlane[y * 8 + x], (y < 4 && x < 4) ? 50 + y * 4 + x : 128);
      EXPECT_EQ(target.crPlane[y * 8 + x], (y < 4 && x < 4) ? 100 + y * 4 + x : 128);
    }
  }
  // A start row past the source gives padding only; a wider source changes nothing.
  EXPECT_EQ(target.copyFromYCC(&source, 4), kOk);
  EXPECT_EQ(target.yPlane[0], 165);
  EXPECT_EQ(target.cbPlane[0], 128);
  Image_YCC wide(2, 1);
  ASSERT_EQ(wide.create(18, 2), kOk);
  std::memset(wide.yPlane, 1, 36);
  // The status is kOk although nothing was copied, so it does not tell a caller that the source
  // was too wide. The 165 is left from the call before.
  EXPECT_EQ(target.copyFromYCC(&wide, 0), kOk);
  EXPECT_EQ(target.yPlane[0], 165);
}

TEST(ImageYCC, Copy422To420AveragesChromaRows) {
  Image_YCC source(2, 1);
  ASSERT_EQ(source.create(4, 3), kOk);
  Fill(source.yPlane, 12, 0);
  // Three rows of two samples. Rows 0 and 1 average to (10 + 13) / 2 = 11, rounded down, and (20 +
  // 24) / 2 = 22. Row 2 has no partner and is taken as it is, and the height grows from 3 to 4.
  const std::uint8_t cb[6] = {10, 20, 13, 24, 90, 91};
  std::memcpy(source.cbPlane, cb, 6);
  std::memcpy(source.crPlane, cb, 6);
  std::unique_ptr<Image_YCC> out(source.copy(2, 2));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->hSubsampling, 2);
  EXPECT_EQ(out->vSubsampling, 2);
  EXPECT_EQ(out->positioning, 1);
  EXPECT_EQ(out->width, 4);
  EXPECT_EQ(out->height, 4);
  EXPECT_EQ(0, std::memcmp(out->yPlane, source.yPlane, 12));
  const std::uint8_t expected[4] = {11, 22, 90, 91};
  EXPECT_EQ(0, std::memcmp(out->cbPlane, expected, 4));
  EXPECT_EQ(0, std::memcmp(out->crPlane, expected, 4));
  // Only a 4:2:2 source is turned into 4:2:0.
  EXPECT_EQ(out->copy422to420(), nullptr);
}

TEST(ImageYCC, Copy420To422MovesChromaToTheCositedPosition) {
  Image_YCC source(2, 2);
  ASSERT_EQ(source.create(6, 2), kOk);
  Fill(source.yPlane, 12, 0);
  // One row of three samples. A co-sited sample is three parts its own value and one part its left
  // neighbour's; the first has no neighbour and stays 100.
  const std::uint8_t cb[3] = {100, 20, 41};
  std::memcpy(source.cbPlane, cb, 3);
  std::memcpy(source.crPlane, cb, 3);
  std::unique_ptr<Image_YCC> out(source.copy(2, 1));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->vSubsampling, 1);
  EXPECT_EQ(out->positioning, 2);
  // 100; (60 + 100) >> 2 = 40; (123 + 20) >> 2 = 35; both rows alike.
  const std::uint8_t expected[6] = {100, 40, 35, 100, 40, 35};
  EXPECT_EQ(0, std::memcmp(out->cbPlane, expected, 6));
  EXPECT_EQ(0, std::memcmp(out->crPlane, expected, 6));
  // The result is already 4:2:2, so there is nothing to convert and no image is returned.
  EXPECT_EQ(out->copy420to422(), nullptr);
}

}  // namespace
