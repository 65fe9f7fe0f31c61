#pragma once
// The unsigned fraction in which a YCC image carries its luma coefficients (a TIFF RATIONAL).
#include <cstdint>

struct Image_Rational {
  std::uint32_t numerator;
  std::uint32_t denominator;

  // Both parts divided by their greatest common divisor when both are non-zero.
  Image_Rational reduce() const;
  // The 16.16 fixed-point value rounded half up; 0 for a zero denominator.
  std::int32_t fixed() const;
};
static_assert(sizeof(Image_Rational) == 8);

// Equal reduced forms: 1/2 equals 2/4, 0/3 differs from 0/5.
bool operator==(const Image_Rational& a, const Image_Rational& b);

// ITU-R BT.601 luma coefficients of red, green and blue.
inline constexpr Image_Rational kBT601Coefficients[3] = {{299, 1000}, {587, 1000}, {114, 1000}};
