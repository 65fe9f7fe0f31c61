// Reduction, fixed-point value and equality of rationals.
#include "imagecodec/image/image_rational.h"

Image_Rational Image_Rational::reduce() const {
  if (numerator == 0 || denominator == 0) return *this;
  // Euclid by remainders reaches the same divisor as repeated subtraction, in bounded steps.
  std::uint32_t a = numerator;
  std::uint32_t b = denominator;
  while (b != 0) {
    const std::uint32_t r = a % b;
    a = b;
    b = r;
  }
  if (a <= 1) return *this;
  return {numerator / a, denominator / a};
}

std::int32_t Image_Rational::fixed() const {
  if (denominator == 0) return 0;
  // Values of 32768 and more wrap as a 32-bit integer would (the converters refuse them).
  const double v = static_cast<double>(numerator) * 65536.0 / denominator + 0.5;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

bool operator==(const Image_Rational& a, const Image_Rational& b) {
  const Image_Rational x = a.reduce();
  const Image_Rational y = b.reduce();
  return x.numerator == y.numerator && x.denominator == y.denominator;
}
