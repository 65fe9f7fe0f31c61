// The colour converters (computed variant: no lookup tables are built in this binary): pixel
// arithmetic, chroma interpolation and filtering, the strip frame with its row cache, strip
// padding and the one-call conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "imagecodec/color/image_color_leaves.h"
#include "ycc_strips.h"

using namespace codec_status;

namespace {

// Channels are int rather than bytes, so a reference formula that strays outside 0 to 255 shows up
// as a mismatch instead of wrapping into a plausible value. The defaulted comparison also makes
// whole vectors of pixels comparable in one EXPECT_EQ.
struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

// googletest finds this overload by argument lookup and prints a failed pixel as "254,0,0" instead
// of raw object bytes.
std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << p.r << "," << p.g << "," << p.b; }

// A 4:4:4 image of one row whose samples are given.
std::unique_ptr<Image_YCC> Row444(const std::vector<int>& y, const std::vector<int>& cb, const std::vector<int>& cr) {
  // Factors 1 and 1 give each pixel its own chroma sample, so all three planes share the index i.
  // Both cb and cr must be at least as long as y, because the loop runs over y's length.
  auto image = std::make_unique<Image_YCC>(1, 1);
  // The helper returns a value, so it uses EXPECT: the ASSERT macros return without one and
  // compile only in void functions. A failed create is therefore recorded, but execution carries
  // on into the plane writes.
  EXPECT_EQ(image->create(static_cast<int>(y.size()), 1), kOk);
  for (std::size_t i = 0; i < y.size(); ++i) {
    image->yPlane[i] = static_cast<std::uint8_t>(y[i]);
    image->cbPlane[i] = static_cast<std::uint8_t>(cb[i]);
    image->crPlane[i] = static_cast<std::uint8_t>(cr[i]);
  }
  return image;
}

// Reads three bytes per pixel in R, G, B order, so it suits the kRGB layout but not DIB or pixmap
// data. Stepping rows by rowBytes keeps it right if rows carry padding.
std::vector<Pixel> Pixels(const Image_RGB& rgb, int row = 0) {
  std::vector<Pixel> out;
  for (int x = 0; x < rgb.width; ++x) {
    const std::uint8_t* p = rgb.data + row * rgb.rowBytes + 3 * x;
    out.push_back({p[0], p[1], p[2]});
  }
  return out;
}

// The factories hand back a base-class pointer that the caller must delete, hence the immediate
// unique_ptr. The dynamic_cast then tells which leaf class was chosen. The DIB factory is given a
// null coefficient pointer here and must still produce a converter.
TEST(ColorConverterFactory, ComputedLeavesWithoutTables) {
  std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(kBT601Coefficients));
  EXPECT_NE(dynamic_cast<Image_CalcYCC2RGB*>(c.get()), nullptr);
  std::unique_ptr<Image_RGB2YCCConverter> e(Image_ColorConverter::rgb2ycc(kBT601Coefficients));
  EXPECT_NE(dynamic_cast<Image_CalcRGB2YCC*>(e.get()), nullptr);
  std::unique_ptr<Image_YCC2DIBConverter> d(Image_ColorConverter::ycc2dib(nullptr));
  EXPECT_NE(dynamic_cast<Image_CalcYCC2DIB*>(d.get()), nullptr);
}

TEST(ColorDecode, ComputedPixelsRoundAndClamp) {
  struct Case {
    int y, cb, cr;
    Pixel rgb;
  };
  // For 76, 85, 255 red is 76 + 1.402 * 127 = 254.05, giving 254, and blue is 76 - 1.772 * 43 =
  // -0.2, clamped to 0. Green then solves the luma equation with those finished values: (76 -
  // 0.299 * 254) / 0.587 is about 0.09, giving 0. For 255, 128, 255 red overshoots and clamps to
  // 255, and because green uses the clamped red it also stays at 255.
  const Case cases[] = {
      {128, 128, 128, {128, 128, 128}}, {76, 85, 255, {254, 0, 0}},   {255, 128, 255, {255, 255, 255}},
      {0, 0, 0, {0, 0, 0}},             {255, 128, 128, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Image_RGB> rgb(Row444({c.y}, {c.cb}, {c.cr})->asRGB());
    ASSERT_TRUE(rgb);
    EXPECT_EQ(Pixels(*rgb)[0], c.rgb) << c.y << " " << c.cb << " " << c.cr;
  }
  // Red coefficient 3/4 makes R' = Y + (Cr - 128) / 2: ties go to the even value.
  const Image_Rational halves[3] = {{3, 4}, {1, 8}, {1, 8}};
  // With Cr one above neutral, red is 100.5 for luma 100 and 101.5 for luma 101. Rounding half up
  // would give 101 and 102, so the first pair is the one that tells the two rules apart.
  for (auto [y, red] : {std::pair{100, 100}, std::pair{101, 102}}) {
    auto ycc = Row444({y}, {128}, {129});
    ASSERT_EQ(ycc->setCoefficients(halves), kOk);
    std::unique_ptr<Image_RGB> rgb(ycc->asRGB());
    ASSERT_TRUE(rgb);
    EXPECT_EQ(Pixels(*rgb)[0].r, red) << y;
  }
}

// The computed conversion of one pixel as its formulas define it, with a division for green.
Pixel DefinedPixel(std::int32_t kR, std::int32_t kG, std::int32_t kB, int y, int cb, int cr) {
  // Keeps the low 32 bits of a 64-bit result. The reference thereby wraps as 32-bit arithmetic
  // does, without the undefined behaviour of signed overflow.
  const auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
  // Turns 16.16 fixed point into a byte, rounding to nearest with ties to even. 100.5 is 0x648000;
  // adding 0x7FFF gives 0x64FFFF, so 100. 101.5 is 0x658000; its odd integer part adds one more,
  // giving 0x660000, so 102.
  const auto q = [](std::int32_t v) {
    if (v < 0) return 0;
    // Everything from 255.0 upwards saturates here. The negative test has to come first, since a
    // negative value cast to unsigned would be huge and come out as 255 instead of 0.
    if (static_cast<std::uint32_t>(v) > 0xFEFFFFu) return 255;
    return (v + 0x7FFF + ((v >> 16) & 1)) >> 16;
  };
  const std::int64_t luma = std::int64_t{y} * 65536;
  // 131072 is 2.0 in 16.16, so the factor is 2 * (1 - kR), about 1.402 for the BT.601 red weight
  // of 0.299. Blue uses the same form with kB.
  const int r = q(wrap(luma + (131072 - 2 * std::int64_t{kR}) * (cr - 128)));
  const int b = q(wrap(luma + (131072 - 2 * std::int64_t{kB}) * (cb - 128)));
  // Solves Y = kR * R + kG * G + kB * B for green using r and b after rounding and clamping, so
  // green absorbs their error. Adding kG >> 1 rounds a positive quotient to nearest. The division
  // truncates toward zero, and negative results are clamped away on the next line. kG must not be
  // zero.
  const std::int64_t g = wrap(luma + (kG >> 1) - std::int64_t{kB} * b - std::int64_t{kR} * r) / std::int64_t{kG};
  return {r, static_cast<int>(std::clamp<std::int64_t>(g, 0, 255)), b};
}

TEST(ColorDecode, ComputedPixelsAreTheFormulasForEveryChroma) {
  // Every Cb and Cr with lumas across the range, for BT.601, BT.709 and coefficients whose red
  // and blue terms fall on ties: the conversion without a division per pixel gives exactly what
  // the formulas give.
  const Image_Rational bt709[3] = {{2126, 10000}, {7152, 10000}, {722, 10000}};
  const Image_Rational halves[3] = {{3, 4}, {1, 8}, {1, 8}};
  // The second number is the luma step. 3 visits 86 lumas and 17 visits 16, and both divide 255,
  // so the black and white ends are included. Each luma costs 65536 pixels, which is why the
  // latter two sets are sampled more coarsely.
  const std::pair<const Image_Rational*, int> sets[] = {{kBT601Coefficients, 3}, {bt709, 17}, {halves, 17}};
  for (auto [coefficients, lumaStep] : sets) {
    Image_RGB rgb;
    ASSERT_EQ(rgb.create(256, 256, Image_RGB::kRGB), kOk);
    Image_YCC ycc(1, 1);
    ASSERT_EQ(ycc.create(256, 256), kOk);
    ASSERT_EQ(ycc.setCoefficients(coefficients), kOk);
    for (int i = 0; i < 256 * 256; ++i) {
      // The 256 x 256 image holds each chroma pair exactly once: Cb changes along a row and Cr
      // from row to row. Pixel 515, for example, has Cb 3 and Cr 2.
      ycc.cbPlane[i] = static_cast<std::uint8_t>(i % 256);
      ycc.crPlane[i] = static_cast<std::uint8_t>(i / 256);
    }
    const std::int32_t kR = coefficients[0].fixed(), kG = coefficients[1].fixed(), kB = coefficients[2].fixed();
    for (int y = 0; y < 256; y += lumaStep) {
      std::memset(ycc.yPlane, y, 256 * 256);
      // A new converter is made for each luma because a converter counts the rows it has filled.
      // Once its region is complete, further strips convert nothing and the old pixels would be
      // compared again.
      std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(coefficients));
      ASSERT_EQ(c->initialize(&rgb, 0, 0, 256, 256), kOk);
      ASSERT_EQ(c->copy(&ycc, 0, 0), kOk);
      for (int i = 0; i < 256 * 256; ++i) {
        // Indexing by 3 * i straight across rows relies on RGB rows of exactly 768 bytes without
        // padding.
        const Pixel got{rgb.data[3 * i], rgb.data[3 * i + 1], rgb.data[3 * i + 2]};
        ASSERT_EQ(got, DefinedPixel(kR, kG, kB, y, i % 256, i / 256)) << "Y " << y << " Cb " << i % 256 << " Cr " << i / 256;
      }
    }
  }
}

TEST(ColorDecode, CentredRowsGiveEachPixelTheFormulasOfItsChromaSample) {
  // Subsampled strips, rows of 16-pixel chunks and a remainder, each pixel exactly the formulas
  // applied to its luma and the chroma sample it shares.
  const std::int32_t kR = kBT601Coefficients[0].fixed(), kG = kBT601Coefficients[1].fixed(), kB = kBT601Coefficients[2].fixed();
  for (auto [h, v] : {std::pair{2, 1}, std::pair{2, 2}, std::pair{1, 2}}) {
    // 70 is four 16-pixel chunks plus 6 left over, 64 is chunks alone, and 15 is less than one
    // chunk, so both the chunked path and the remainder are exercised with and without each other.
    for (int width : {70, 64, 15}) {
      const std::unique_ptr<Image_YCC> owned = NoiseStrip(h, v, width, 4, 5u + static_cast<std::uint32_t>(width));
      ASSERT_TRUE(owned);
      const Image_YCC& strip = *owned;
      const std::unique_ptr<Image_RGB> image = ConvertStrip(strip, width, Image_RGB::kRGB);
      ASSERT_TRUE(image);
      const Image_RGB& rgb = *image;
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < width; ++x) {
          // Integer division maps a pixel to its shared sample. With factors 2 and 2, pixel x 5, y
          // 3 uses chroma column 2 of row 1. The strides come from the strip, whose planes may be
          // wider than the picture.
          const int at = (y / v) * strip.chromaWidth + x / h;
          const Pixel got{rgb.data[y * rgb.rowBytes + 3 * x], rgb.data[y * rgb.rowBytes + 3 * x + 1], rgb.data[y * rgb.rowBytes + 3 * x + 2]};
          ASSERT_EQ(got, DefinedPixel(kR, kG, kB, strip.yPlane[y * strip.width + x], strip.cbPlane[at], strip.crPlane[at]))
              << h << "x" << v << " width " << width << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(ColorArithmetic, QuotientsWithoutDivisionAreExact) {
  // Divisors around the coefficients' (and the limits where a division is kept), numerators at
  // and next to every multiple that matters, the clamps and the ends of the 32-bit range.
  for (std::int32_t d : {1, 2, 3, 7, 255, 256, 38470, 46871, 58065, 65535, 65536, (1 << 20) - 1, 1 << 20, 1 << 24}) {
    color_pixels::GreenQuotient green;
    green.set(d);
    // The top of the clamp lies between these seeds: 255 * d up to 256 * d - 1 give quotient 255
    // by themselves, while 256 * d gives 256 and must be clamped.
    std::vector<std::int64_t> tops = {0, 1, -1, INT32_MIN, INT32_MAX, 255LL * d, 256LL * d, 256LL * d - 1};
    for (std::int64_t m = 0; m <= 256; m += (m < 4 || m > 250 ? 1 : 37)) {
      for (std::int64_t e : {-1, 0, 1}) tops.push_back(m * d + e);
    }
    for (std::int64_t top : tops) {
      // Products are formed in 64 bits and those outside the 32-bit argument range are dropped.
      // With d = 1 << 24, for instance, 255 * d is already too large.
      if (top < INT32_MIN || top > INT32_MAX) continue;
      const std::int32_t t = static_cast<std::int32_t>(top);
      EXPECT_EQ(green.of(t), std::clamp<std::int64_t>(t / d, 0, 255)) << d << " " << t;
      // The product form is valid just for divisors where multiplies() reports true, so it must be
      // guarded by that call. of() has to be right for every divisor listed.
      if (green.multiplies()) {
        EXPECT_EQ(green.ofByProduct(t), std::clamp<std::int64_t>(t / d, 0, 255)) << d << " " << t;
      }
    }
  }
  // The divisors are 64-bit because the last one, 1 << 31, does not fit a signed 32-bit integer.
  for (std::int64_t d : {1LL, 2LL, 3LL, 16LL, 45941LL, 58065LL, 65535LL, 65536LL, 65537LL, 1LL << 31}) {
    color_pixels::DifferenceQuotient difference;
    difference.set(d);
    std::vector<std::int64_t> ns = {0, 1, -1, INT32_MIN, INT32_MAX, INT32_MIN + 1};
    // Each multiple is tried with both signs, one below, exact and one above, since truncation
    // toward zero is where a multiply-and-shift goes wrong. -3 / 2 must be -1, whereas an
    // arithmetic shift would give -2.
    for (std::int64_t m : {1LL, 2LL, 127LL, 128LL, 255LL, 1000LL, 32767LL, 65536LL}) {
      for (std::int64_t e : {-1, 0, 1}) {
        ns.push_back(m * d + e);
        ns.push_back(-m * d + e);
      }
    }
    for (std::int64_t n : ns) {
      if (n < INT32_MIN || n > INT32_MAX) continue;
      // Unlike the green quotient this one is signed and unclamped, so it must equal C++ division
      // over the whole numerator range, INT32_MIN included.
      EXPECT_EQ(difference.of(static_cast<std::int32_t>(n)), n / d) << d << " " << n;
    }
  }
}

TEST(ColorDecode, CoefficientsThatWouldDivideByZeroAreRefused) {
  // Decoding divides by the green weight, so zero green has no solution. Encoding scales the
  // differences by 1 - kR and 1 - kB; allRed makes the first zero, and allBlue, with kB at 3/2,
  // makes the second negative and is refused as well.
  const Image_Rational noGreen[3] = {{1, 2}, {0, 1}, {1, 2}};
  const Image_Rational allRed[3] = {{1, 1}, {1, 2}, {1, 4}};
  const Image_Rational allBlue[3] = {{1, 4}, {1, 2}, {3, 2}};
  for (const Image_Rational* c : {noGreen, allRed, allBlue}) {
    auto ycc = Row444({10}, {20}, {30});
    // Setting the coefficients and initializing the converter both succeed. The refusal appears at
    // conversion: asRGB returns null, and copy returns kZeroDenominator in either direction.
    ASSERT_EQ(ycc->setCoefficients(c), kOk);
    EXPECT_EQ(ycc->asRGB(), nullptr);
    Image_RGB rgb;
    ASSERT_EQ(rgb.create(1, 1, 0), kOk);
    std::unique_ptr<Image_YCC2RGBConverter> conv(Image_ColorConverter::ycc2rgb(c));
    ASSERT_EQ(conv->initialize(&rgb, 0, 0, 1, 1), kOk);
    EXPECT_EQ(conv->copy(ycc.get(), 0, 0), kZeroDenominator);
    std::unique_ptr<Image_RGB2YCCConverter> back(Image_ColorConverter::rgb2ycc(c));
    ASSERT_EQ(back->initialize(&rgb, 0, 0, 1, 1), kOk);
    EXPECT_EQ(back->copy(ycc.get(), 0, 0), kZeroDenominator);
  }
}

// The RGB of a one-row 4:2:2 strip with the given siting.
std::vector<Pixel> Row422(const std::vector<int>& y, const std::vector<int>& cb, std::int16_t positioning) {
  Image_YCC strip(2, 1);
  // Luma width is rounded up to even so that each pair owns a chroma sample: 5 pixels make a strip
  // of 6 with 3 samples. The cb argument must not hold more samples than that.
  EXPECT_EQ(strip.create(static_cast<int>((y.size() + 1) & ~1u), 1), kOk);
  // The padded luma column gets a defined value, and neutral Cr leaves Cb as the lone source of
  // chroma in the result.
  std::memset(strip.yPlane, 0, strip.width);
  std::memset(strip.crPlane, 128, strip.chromaWidth);
  for (std::size_t i = 0; i < y.size(); ++i) strip.yPlane[i] = static_cast<std::uint8_t>(y[i]);
  for (std::size_t i = 0; i < cb.size(); ++i) strip.cbPlane[i] = static_cast<std::uint8_t>(cb[i]);
  strip.positioning = positioning;
  Image_RGB rgb;
  // The output keeps the unpadded width. With 5 pixels the converter has to stop at an odd column
  // inside a strip 6 wide.
  EXPECT_EQ(rgb.create(static_cast<int>(y.size()), 1, 0), kOk);
  std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(strip.coefficients));
  EXPECT_EQ(c->initialize(&rgb, 0, 0, rgb.width, 1), kOk);
  EXPECT_EQ(c->copy(&strip, 0, 0), kOk);
  return Pixels(rgb);
}

TEST(ColorDecode, ChromaIsInterpolatedOrRepeatedByRow) {
  // Expected rows are built as 4:4:4 images whose chroma is already spread by hand. Both sides
  // then go through the same pixel arithmetic, and a mismatch points to the interpolation.
  const std::vector<int> y5 = {100, 100, 100, 100, 100};
  const std::vector<int> grey5(5, 128);
  // Co-sited: 10, 15, 20, 26 (25.5 to even), 31.
  std::unique_ptr<Image_RGB> expected(Row444(y5, {10, 15, 20, 26, 31}, grey5)->asRGB());
  EXPECT_EQ(Row422(y5, {10, 20, 31}, Image_YCC::kCosited), Pixels(*expected));
  // An even width repeats the last sample in the last pixel.
  const std::vector<int> y4(4, 100);
  const std::vector<int> grey4(4, 128);
  expected.reset(Row444(y4, {10, 15, 20, 20}, grey4)->asRGB());
  EXPECT_EQ(Row422(y4, {10, 20}, Image_YCC::kCosited), Pixels(*expected));
  // Centred: each pair shares its sample.
  expected.reset(Row444(y5, {10, 10, 20, 20, 31}, grey5)->asRGB());
  EXPECT_EQ(Row422(y5, {10, 20, 31}, Image_YCC::kCentered), Pixels(*expected));
}

TEST(ColorDecode, DibAndPixMapLayouts) {
  Image_YCC ycc(1, 1);
  ASSERT_EQ(ycc.create(5, 2), kOk);
  // Each of the ten pixels has its own luma, so swapped rows or columns cannot go unnoticed. Cr at
  // 200 against neutral Cb pulls red, green and blue apart, which exposes a wrong channel order.
  for (int i = 0; i < 10; ++i) ycc.yPlane[i] = static_cast<std::uint8_t>(20 * i);
  std::memset(ycc.cbPlane, 128, 10);
  std::memset(ycc.crPlane, 200, 10);
  std::unique_ptr<Image_RGB> rgb(ycc.asRGB());
  std::unique_ptr<Image_RGB> dib(ycc.asDIB());
  std::unique_ptr<Image_RGB> pix(ycc.asPix());
  ASSERT_TRUE(rgb && dib && pix);
  // Five DIB pixels take 15 bytes, padded to 16. Five pixmap pixels take 20 bytes, padded to 24.
  // The padding bytes must be written as zero, which the loop below checks.
  EXPECT_EQ(dib->rowBytes, 16);
  EXPECT_EQ(pix->rowBytes, 24);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(dib->data[y * 16 + 15], 0);
    for (int x = 0; x < 5; ++x) {
      const std::uint8_t* want = rgb->data + y * rgb->rowBytes + 3 * x;
      // Picture row 0 is the DIB's second memory row, in B, G, R order.
      const std::uint8_t* d = dib->data + (1 - y) * 16 + 3 * x;
      EXPECT_EQ(d[0], want[2]);
      EXPECT_EQ(d[1], want[1]);
      EXPECT_EQ(d[2], want[0]);
      const std::uint8_t* p = pix->data + y * 24 + 4 * x;
      EXPECT_EQ(p[0], 0);
      EXPECT_EQ(p[1], want[0]);
      EXPECT_EQ(p[2], want[1]);
      EXPECT_EQ(p[3], want[2]);
    }
    for (int i = 20; i < 24; ++i) EXPECT_EQ(pix->data[y * 24 + i], 0);
  }
}

TEST(ColorFrame, RegionsAndStripPositionsAreChecked) {
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(8, 8, 0), kOk);
  std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(kBT601Coefficients));
  Image_YCC strip(2, 2);
  ASSERT_EQ(strip.create(8, 8), kOk);
  std::int32_t rows = 0;
  // setup needs a region, so before any successful initialize it reports kWrongState rather than a
  // range error.
  EXPECT_EQ(c->setup(&strip, 0, 0, rows), kWrongState);
  // The region must lie wholly inside the 8 x 8 image and must not be empty: 9 columns, a negative
  // origin, 8 rows or columns starting at 1, zero size and a null image are each turned down. A
  // refused initialize does not stop a later valid one.
  EXPECT_EQ(c->initialize(&rgb, 0, 0, 9, 8), kOutOfRange);
  EXPECT_EQ(c->initialize(&rgb, -1, 0, 4, 4), kOutOfRange);
  EXPECT_EQ(c->initialize(&rgb, 0, 1, 8, 8), kOutOfRange);
  EXPECT_EQ(c->initialize(&rgb, 0, 0, 0, 8), kOutOfRange);
  EXPECT_EQ(c->initialize(nullptr, 0, 0, 8, 8), kOutOfRange);
  ASSERT_EQ(c->initialize(&rgb, 0, 0, 8, 8), kOk);
  EXPECT_EQ(c->copy(&strip, 0, 1), kOutOfRange);
  EXPECT_EQ(c->copy(&strip, 1, 0), kOutOfRange);
  EXPECT_EQ(c->copy(nullptr, 0, 0), kOutOfRange);
  Image_YCC narrow(2, 2);
  // A strip 6 wide cannot fill a region 8 wide, even though its height is enough.
  ASSERT_EQ(narrow.create(6, 8), kOk);
  EXPECT_EQ(c->copy(&narrow, 0, 0), kOutOfRange);
  // Refused copies must not consume rows, so that the caller can go on with a correct strip.
  EXPECT_EQ(c->rowsLeft, 8);
}

// A ramp picture as a 4:2:0 co-sited YCC image.
std::unique_ptr<Image_YCC> Ramp420(int w, int h) {
  auto ycc = std::make_unique<Image_YCC>(2, 2);
  EXPECT_EQ(ycc->create(w, h), kOk);
  // The casts let the ramps wrap modulo 256. Neighbouring rows therefore differ sharply, and a row
  // taken from the wrong place changes the output.
  for (int i = 0; i < w * h; ++i) ycc->yPlane[i] = static_cast<std::uint8_t>(i * 7);
  for (int i = 0; i < ycc->chromaWidth * ycc->chromaHeight(); ++i) {
    ycc->cbPlane[i] = static_cast<std::uint8_t>(60 + i * 5);
    ycc->crPlane[i] = static_cast<std::uint8_t>(200 - i * 3);
  }
  return ycc;
}

// Rows first to last of a YCC image as a strip of its own.
std::unique_ptr<Image_YCC> Strip(const Image_YCC& whole, int first, int count) {
  // first and count must be multiples of the vertical factor, because chroma rows are found by
  // dividing by it.
  auto strip = std::make_unique<Image_YCC>(whole.hSubsampling, whole.vSubsampling);
  EXPECT_EQ(strip->create(whole.width, count), kOk);
  strip->positioning = whole.positioning;
  std::memcpy(strip->yPlane, whole.yPlane + first * whole.width, count * whole.width);
  const int c = whole.chromaWidth;
  const int v = whole.vSubsampling;
  // The division is done before the multiplication, which yields whole chroma rows. For first 16,
  // count 16, factor 2 and chroma width 5, the copy starts at byte 40 and takes 40 bytes.
  std::memcpy(strip->cbPlane, whole.cbPlane + first / v * c, count / v * c);
  std::memcpy(strip->crPlane, whole.crPlane + first / v * c, count / v * c);
  return strip;
}

TEST(ColorFrame, CositedRowsCarryOverStripBoundaries) {
  auto whole = Ramp420(10, 40);
  std::unique_ptr<Image_RGB> once(whole->asRGB());
  ASSERT_TRUE(once);
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(10, 40, 0), kOk);
  // 0xEE marks rows not yet written. The size assumes RGB rows of 30 bytes with no padding.
  std::memset(rgb.data, 0xEE, 30 * 40);
  std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(kBT601Coefficients));
  ASSERT_EQ(c->initialize(&rgb, 0, 0, 10, 40), kOk);
  const int heights[] = {16, 16, 8};
  // Row 15 lies between chroma rows 7 and 8, and row 8 arrives with the second strip, so the first
  // strip finishes 15 rows and keeps one back. The second likewise stops at 31. The third reaches
  // the region's end, where no further chroma can come, and finishes row 39 too.
  const int rowsAfter[] = {15, 31, 40};
  int first = 0;
  for (int i = 0; i < 3; ++i) {
    auto strip = Strip(*whole, first, heights[i]);
    ASSERT_EQ(c->copy(strip.get(), 0, 0), kOk);
    EXPECT_EQ(c->row, rowsAfter[i]) << "strip " << i;
    first += heights[i];
    // The kept row is written only when the next strip arrives.
    if (i < 2) {
      EXPECT_EQ(rgb.data[rowsAfter[i] * 30], 0xEE);
    }
  }
  EXPECT_EQ(0, std::memcmp(rgb.data, once->data, 30 * 40));
  // Row 39 with chroma row 19 alone: the same as a one-row strip of that row and chroma.
  Image_YCC last(2, 1);
  // The bottom row has no chroma row beneath it, so its own is used unblended. A one-row strip
  // with vertical factor 1 reproduces exactly that.
  ASSERT_EQ(last.create(10, 1), kOk);
  std::memcpy(last.yPlane, whole->yPlane + 39 * 10, 10);
  std::memcpy(last.cbPlane, whole->cbPlane + 19 * 5, 5);
  std::memcpy(last.crPlane, whole->crPlane + 19 * 5, 5);
  std::unique_ptr<Image_RGB> alone(last.asRGB());
  EXPECT_EQ(0, std::memcmp(rgb.data + 39 * 30, alone->data, 30));
  // Further strips convert nothing.
  auto extra = Strip(*whole, 0, 16);
  // A strip after the region is full is accepted with kOk, so a caller may feed surplus strips
  // without treating them as errors.
  EXPECT_EQ(c->copy(extra.get(), 0, 0), kOk);
  EXPECT_EQ(c->row, 40);
}

TEST(ColorFrame, AStripOfOtherFactorsFlushesTheKeptRow) {
  auto whole = Ramp420(8, 16);
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(8, 20, 0), kOk);
  std::unique_ptr<Image_YCC2RGBConverter> c(Image_ColorConverter::ycc2rgb(kBT601Coefficients));
  ASSERT_EQ(c->initialize(&rgb, 0, 0, 8, 20), kOk);
  ASSERT_EQ(c->copy(whole.get(), 0, 0), kOk);
  EXPECT_EQ(c->row, 15);
  Image_YCC other(1, 1);
  ASSERT_EQ(other.create(8, 4), kOk);
  std::memset(other.yPlane, 50, 32);
  std::memset(other.cbPlane, 128, 32);
  std::memset(other.crPlane, 128, 32);
  ASSERT_EQ(c->copy(&other, 0, 0), kOk);
  // Row 15 was held for a following 4:2:0 strip. The 4:4:4 strip cannot supply that chroma, so the
  // held row is written out first and the four new rows follow: 15 + 1 + 4 = 20. The row cache is
  // gone afterwards.
  EXPECT_EQ(c->row, 20);
  EXPECT_EQ(c->cacheBlock, nullptr);
}

// A picture drawn in RGB, smooth gradients in each channel, stored in the given layout.
std::unique_ptr<Image_RGB> Gradient(int w, int h, std::int32_t type = Image_RGB::kRGB) {
  auto out = std::make_unique<Image_RGB>();
  EXPECT_EQ(out->create(w, h, type), kOk);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The ranges stay clear of the ends: red from 20 to below 220, green from 230 to above 30,
      // blue from 40 to below 140. Clamping at 0 or 255 therefore cannot mask an error in the
      // comparisons. Multiplying before dividing keeps the integer ramp smooth.
      const std::uint8_t r = static_cast<std::uint8_t>(20 + 200 * x / w);
      const std::uint8_t g = static_cast<std::uint8_t>(230 - 200 * y / h);
      const std::uint8_t b = static_cast<std::uint8_t>(40 + 100 * (x + y) / (w + h));
      if (type == Image_RGB::kDIB) {
        // DIB rows are stored bottom up, so picture row y sits at memory row h - 1 - y.
        std::uint8_t* p = out->data + (h - 1 - y) * out->rowBytes + 3 * x;
        p[0] = b, p[1] = g, p[2] = r;
      } else if (type == Image_RGB::kPixMap) {
        std::uint8_t* p = out->data + y * out->rowBytes + 4 * x;
        // The leading pixmap byte is not colour. Filling it with 0xAA rather than zero makes an
        // encoder that reads it as a channel produce different planes.
        p[0] = 0xAA, p[1] = r, p[2] = g, p[3] = b;
      } else {
        std::uint8_t* p = out->data + y * out->rowBytes + 3 * x;
        p[0] = r, p[1] = g, p[2] = b;
      }
    }
  }
  return out;
}

TEST(ColorEncode, ComputedPixels) {
  struct Case {
    Pixel rgb;
    int y, cb, cr;
  };
  // Pure red gives luma 0.299 * 255 = 76.2, so 76. Cb is 128 - 76.2 / 1.772 = 85.0, and Cr is 128
  // + (255 - 76.2) / 1.402 = 255.5, which has to end as 255 and not wrap to 0.
  const Case cases[] = {{{255, 255, 255}, 255, 128, 128}, {{0, 0, 0}, 0, 128, 128}, {{255, 0, 0}, 76, 85, 255},
                        {{128, 128, 128}, 128, 128, 128}};
  for (const Case& c : cases) {
    Image_RGB rgb;
    ASSERT_EQ(rgb.create(1, 1, 0), kOk);
    rgb.data[0] = static_cast<std::uint8_t>(c.rgb.r);
    rgb.data[1] = static_cast<std::uint8_t>(c.rgb.g);
    rgb.data[2] = static_cast<std::uint8_t>(c.rgb.b);
    std::unique_ptr<Image_YCC> ycc(rgb.asYCC(1, 1));
    ASSERT_TRUE(ycc);
    EXPECT_EQ(ycc->yPlane[0], c.y) << c.rgb;
    EXPECT_EQ(ycc->cbPlane[0], c.cb) << c.rgb;
    EXPECT_EQ(ycc->crPlane[0], c.cr) << c.rgb;
  }
}

TEST(ColorEncode, OneCallSizesAndPlacement) {
  auto five = Gradient(5, 5);
  struct Case {
    std::int16_t h, v;
    int w, ht;
    std::int16_t positioning;
  };
  // Width is rounded up to even whatever the factors, and height to a multiple of the vertical
  // factor, so 5 rows become 6 or stay 5. The last number is the siting: 1, centred, for 2 x 2 and
  // 2, co-sited, for the others.
  for (const Case& c : {Case{2, 2, 6, 6, 1}, Case{1, 1, 6, 5, 2}, Case{2, 1, 6, 5, 2}, Case{1, 2, 6, 6, 2}}) {
    std::unique_ptr<Image_YCC> ycc(five->asYCC(c.h, c.v));
    ASSERT_TRUE(ycc);
    EXPECT_EQ(ycc->width, c.w);
    EXPECT_EQ(ycc->height, c.ht);
    EXPECT_EQ(ycc->positioning, c.positioning);
  }
  auto dib = Gradient(5, 5, Image_RGB::kDIB);
  // The DIB conversion turns down vertical factor 2 with a null result, while factor 1 works.
  EXPECT_EQ(dib->asYCCDIB(2, 2), nullptr);
  std::unique_ptr<Image_YCC> fromDib(dib->asYCCDIB(2, 1));
  ASSERT_TRUE(fromDib);
  std::unique_ptr<Image_YCC> fromRgb(five->asYCC(2, 1));
  // Comparing the first picture row also proves the flip, since that row is last in DIB memory.
  EXPECT_EQ(0, std::memcmp(fromDib->yPlane, fromRgb->yPlane, 5));
  auto pix = Gradient(5, 5, Image_RGB::kPixMap);
  std::unique_ptr<Image_YCC> fromPix(pix->asYCCPix(2, 2));
  std::unique_ptr<Image_YCC> fromRgb420(five->asYCC(2, 2));
  ASSERT_TRUE(fromPix && fromRgb420);
  EXPECT_EQ(0, std::memcmp(fromPix->yPlane, fromRgb420->yPlane, 36));
  EXPECT_EQ(0, std::memcmp(fromPix->cbPlane, fromRgb420->cbPlane, 9));

  // A larger picture gives its middle; a smaller one is placed at an even offset.
  auto ten = Gradient(10, 10);
  Image_YCC small(2, 2);
  ASSERT_EQ(small.create(8, 8), kOk);
  ASSERT_EQ(small.copyFromRGB(ten.get()), kOk);
  std::unique_ptr<Image_YCC> tenYcc(ten->asYCC(1, 1));
  // Cutting 8 from 10 leaves a margin of (10 - 8) / 2 = 1 on each side, hence row y + 1 and column
  // 1 of the full conversion.
  for (int y = 0; y < 8; ++y) EXPECT_EQ(0, std::memcmp(small.yPlane + 8 * y, tenYcc->yPlane + 10 * (y + 1) + 1, 8));
  Image_YCC large(2, 2);
  ASSERT_EQ(large.create(12, 12), kOk);
  // The filler shows which samples are left alone. The centring offset (12 - 10) / 2 = 1 is
  // lowered to the even 0, so the picture starts at the corner, and columns 10 and 11 and row 10
  // keep their 7.
  std::memset(large.yPlane, 7, 144);
  ASSERT_EQ(large.copyFromRGB(ten.get()), kOk);
  EXPECT_EQ(0, std::memcmp(large.yPlane, tenYcc->yPlane, 10));
  EXPECT_EQ(large.yPlane[10], 7);
  EXPECT_EQ(large.yPlane[11], 7);
  EXPECT_EQ(large.yPlane[10 * 12], 7);
  EXPECT_EQ(large.copyFromRGB(nullptr), kOutOfRange);
}

// The chroma written for a picture with one red column among grey ones.
std::vector<int> CrWithRedColumn(int w, int h, int redColumn, std::int16_t hf, std::int16_t vf, std::int16_t positioning) {
  // Grey pixels have Cr 128 and the red one 255, so each returned value reveals the weight of the
  // red column in that sample: a quarter gives about 160, a half 192 and the whole 255.
  Image_RGB rgb;
  EXPECT_EQ(rgb.create(w, h, 0), kOk);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = rgb.data + y * rgb.rowBytes + 3 * x;
      p[0] = 100;
      p[1] = x == redColumn ? 0 : 100;
      p[2] = x == redColumn ? 0 : 100;
      if (x == redColumn) p[0] = 255;
    }
  }
  Image_YCC ycc(hf, vf);
  // The planes must hold whole chroma cells: 5 x 1 with vertical factor 1 becomes 6 x 1, and 3 x 2
  // with factor 2 becomes 4 x 2.
  EXPECT_EQ(ycc.create((w + 1) & ~1, (h + vf - 1) / vf * vf), kOk);
  // The siting selects the filter, so it has to be set before the copy.
  ycc.positioning = positioning;
  EXPECT_EQ(ycc.copyFromRGB(&rgb), kOk);
  return std::vector<int>(ycc.crPlane, ycc.crPlane + ycc.chromaWidth);
}

TEST(ColorEncode, ChromaIsAveragedOrFilteredAroundTheCositedSample) {
  // Co-sited 4:2:2, 5 pixels: chroma 0 from pixel 0, chroma 1 from pixels 1, 2, 2, 3, chroma 2
  // from pixel 4 alone.
  EXPECT_EQ(CrWithRedColumn(5, 1, 4, 2, 1, 2), (std::vector<int>{128, 128, 255}));
  // Pixel 3 is one of the four contributions to chroma 1, and pixel 2 counts twice, which gives
  // 128 + 127.5 / 4 = 160 here and 192 in the next check.
  EXPECT_EQ(CrWithRedColumn(5, 1, 3, 2, 1, 2), (std::vector<int>{128, 160, 128}));
  EXPECT_EQ(CrWithRedColumn(5, 1, 2, 2, 1, 2), (std::vector<int>{128, 192, 128}));
  // Centred 4:2:2: pairs averaged; an odd last pixel alone.
  EXPECT_EQ(CrWithRedColumn(5, 1, 1, 2, 1, 1), (std::vector<int>{192, 128, 128}));
  EXPECT_EQ(CrWithRedColumn(5, 1, 4, 2, 1, 1), (std::vector<int>{128, 128, 255}));
  // Centred 4:2:0 of a 3 x 2 region: chroma 1 from column 2 of both rows; its luma fills the pad
  // column.
  EXPECT_EQ(CrWithRedColumn(3, 2, 2, 2, 2, 1), (std::vector<int>{128, 255}));
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(3, 2, 0), kOk);
  for (int i = 0; i < 18; ++i) rgb.data[i] = static_cast<std::uint8_t>(i * 13);
  std::unique_ptr<Image_YCC> ycc(rgb.asYCC(2, 2));
  ASSERT_TRUE(ycc);
  EXPECT_EQ(ycc->yPlane[3], ycc->yPlane[2]);
  // The pad luma of the second row is expected to match index 2, the last picture pixel of the
  // first row, and not index 6 from its own row.
  EXPECT_EQ(ycc->yPlane[4 + 3], ycc->yPlane[2]);
}

TEST(ColorEncode, RoundTripsStayClose) {
  // Every layout, subsampling and siting: RGB to YCC to RGB of a smooth picture.
  auto rgb = Gradient(37, 23);
  for (std::int16_t hf : {1, 2}) {
    for (std::int16_t vf : {1, 2}) {
      for (std::int16_t siting : {1, 2}) {
        Image_YCC ycc(hf, vf);
        // 37 x 23 is rounded up to 38 x 24 so that one size fits all four factor pairs. The
        // comparison covers the original 37 x 23 area and leaves out the padded column and row.
        ASSERT_EQ(ycc.create(38, 24), kOk);
        ycc.positioning = siting;
        ASSERT_EQ(ycc.copyFromRGB(rgb.get()), kOk);
        std::unique_ptr<Image_RGB> back(ycc.asRGB());
        ASSERT_TRUE(back);
        int worst = 0;
        for (int y = 0; y < 23; ++y) {
          for (int i = 0; i < 3 * 37; ++i) {
            // The two images have different widths, so each is indexed with its own rowBytes.
            worst = std::max(worst, std::abs(back->data[y * back->rowBytes + i] - rgb->data[y * rgb->rowBytes + i]));
          }
        }
        EXPECT_LE(worst, 8) << hf << "x" << vf << " siting " << siting;
      }
    }
  }
}

TEST(ColorEncode, StripsAreCositedAcrossBoundariesAndPadded) {
  // 35 x 21 red picture in 4:2:0 strips 48 wide and 16 high.
  Image_RGB rgb;
  ASSERT_EQ(rgb.create(35, 21, 0), kOk);
  for (int i = 0; i < 35 * 21; ++i) {
    rgb.data[3 * i] = 255;
    rgb.data[3 * i + 1] = 0;
    rgb.data[3 * i + 2] = 0;
  }
  std::unique_ptr<Image_RGB2YCCConverter> c(Image_ColorConverter::rgb2ycc(kBT601Coefficients));
  ASSERT_EQ(c->initialize(&rgb, 0, 0, 35, 21), kOk);
  Image_YCC strip(2, 2);
  ASSERT_EQ(strip.create(48, 16), kOk);
  for (int s = 0; s < 2; ++s) {
    // The same strip is reused, so luma is overwritten with 1 before each pass. Any sample that
    // neither copy nor padImage writes then shows as 1 in the checks, which look at the second
    // strip.
    std::memset(strip.yPlane, 1, 48 * 16);
    ASSERT_EQ(c->copy(&strip, 0, 0), kOk);
    EXPECT_EQ(c->padImage(&strip), kOk);
  }
  EXPECT_EQ(c->row, 21);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 48; ++x) {
      // The second strip holds picture rows 16 to 20, five rows, and 35 columns. Both are extended
      // to even, so 6 rows and 36 columns carry the red luma 76, and the rest carries the padding
      // value.
      const bool picture = y < 6 && x < 36;
      EXPECT_EQ(strip.yPlane[y * 48 + x], picture ? 76 : 165) << x << "," << y;
    }
  }
  for (int k = 0; k < 8; ++k) {
    for (int j = 0; j < 24; ++j) {
      // The same area in chroma samples: 6 / 2 = 3 rows and 36 / 2 = 18 columns. Beyond it both
      // chroma planes must be neutral.
      const bool picture = k < 3 && j < 18;
      EXPECT_EQ(strip.crPlane[k * 24 + j], picture ? 255 : 128) << j << "," << k;
      EXPECT_EQ(strip.cbPlane[k * 24 + j], picture ? 85 : 128) << j << "," << k;
    }
  }
}

}  // namespace
