#pragma once
// Value rules of the model-common settings that need no camera: exposure bias in thirds of a stop
// against the camera's hundredths, the bulb marker of the shutter speed, and the movie shutter
// speed as two hundredths packed into one 64-bit value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <optional>

namespace front::settings {

inline constexpr int32_t kShutterBulb = -1;  // 0xFFFFFFFF on the wire
inline constexpr long kBiasLimitThirds = 150;

// Thirds of a stop to hundredths, rounded half away from zero (3 -> 100, -1 -> -33, 2 -> 67).
constexpr std::optional<int32_t> BiasToCamera(long thirds) {
  if (thirds < -kBiasLimitThirds || thirds > kBiasLimitThirds) return std::nullopt;
  const double scaled = static_cast<double>(thirds) * 33.3333;
  return static_cast<int32_t>(thirds >= 0 ? scaled + 0.5 : scaled - 0.5);
}

enum class BiasFault { None, Fraction, Magnitude };

// Hundredths to thirds: only whole, third, half and two-thirds stops up to 50 stops.
constexpr BiasFault BiasFromCamera(int32_t hundredths, long* thirds) {
  const long m = hundredths < 0 ? -static_cast<long>(hundredths) : hundredths;
  const long r = m % 100;
  if (m > 5099) return BiasFault::Magnitude;
  if (r != 0 && r != 33 && r != 50 && r != 67) return BiasFault::Fraction;
  if (m >= 5000 && r != 0) return BiasFault::Fraction;
  const long value = (m / 100) * 3 + r / 33;
  *thirds = hundredths < 0 ? -value : value;
  return BiasFault::None;
}

// A decimal number of the movie shutter speed text in hundredths, half away from zero
// (12.345 -> 1235, -0.005 -> -1); nothing when it does not fit 32 bits.
inline std::optional<int32_t> MovieSpeedHundredths(double x) {
  const double scaled = x * 100.0;
  if (!std::isfinite(scaled)) return std::nullopt;
  const double rounded = scaled > 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

constexpr long long PackMovieSpeed(int32_t first, int32_t second) {
  return static_cast<long long>((static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
                                static_cast<uint32_t>(second));
}
constexpr int32_t MovieSpeedFirst(long long packed) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(packed) >> 32));
}
constexpr int32_t MovieSpeedSecond(long long packed) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(packed)));
}

// Field index of a text split at ',' (cut to size - 1 bytes); false when the text has fewer fields.
inline bool TextField(const char* text, int index, char* field, size_t size) {
  const char* start = text;
  for (int i = 0; i < index; ++i) {
    start = std::strchr(start, ',');
    if (start == nullptr) return false;
    ++start;
  }
  const char* end = std::strchr(start, ',');
  const size_t length = std::min(end ? static_cast<size_t>(end - start) : std::strlen(start), size - 1);
  std::memcpy(field, start, length);
  field[length] = '\0';
  return true;
}

}  // namespace front::settings
