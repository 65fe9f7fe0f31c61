#include "params/value_codecs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include "core/sdk_errors.h"

namespace params {
namespace {

constexpr size_t kWorkSize = 256;

int DecimalToInt(std::string_view field) {
  char work[kWorkSize] = {};
  const size_t n = field.size() < kWorkSize - 1 ? field.size() : kWorkSize - 1;
  std::memcpy(work, field.data(), n);
  return static_cast<int>(std::strtol(work, nullptr, 10));
}

// Splits "a<sep>b<sep>rest" into three fields; false without two separators.
bool SplitThree(const char* text, char separator, std::string_view fields[3]) {
  if (text == nullptr) return false;
  const std::string_view all(text, strnlen(text, 4096));
  const size_t first = all.find(separator);
  if (first == std::string_view::npos) return false;
  const size_t second = all.find(separator, first + 1);
  if (second == std::string_view::npos) return false;
  fields[0] = all.substr(0, first);
  fields[1] = all.substr(first + 1, second - first - 1);
  fields[2] = all.substr(second + 1, kWorkSize);
  return true;
}

}  // namespace

int32_t ExposureBiasToDevice(long thirds) {
  const double hundredths = static_cast<double>(thirds) * 33.3333;
  return static_cast<int32_t>(thirds >= 0 ? hundredths + 0.5 : hundredths - 0.5);
}

int ExposureBiasFromDevice(int32_t hundredths, long* thirds) {
  const long long a = hundredths < 0 ? -static_cast<long long>(hundredths) : hundredths;
  const long long r = a % 100;
  if (r != 0 && r != 33 && r != 67) return sdkerr::kInternal;
  if (a >= 3100) return sdkerr::kInternal;
  if (a >= 3000 && r != 0) return sdkerr::kInternal;
  const long magnitude = static_cast<long>((a / 100) * 3 + r / 33);
  *thirds = hundredths < 0 ? -magnitude : magnitude;
  return 0;
}

bool ParseRGBGain(const char* text, int* a, int* b, int* c) {
  std::string_view fields[3];
  if (!SplitThree(text, ':', fields)) return false;
  *a = DecimalToInt(fields[0]) & 0xFFFF;
  *b = DecimalToInt(fields[1]) & 0xFFFF;
  *c = DecimalToInt(fields[2]) & 0xFFFF;
  return true;
}

bool ParseFocusArea(const char* text, int* a, int* b, int* c) {
  std::string_view fields[3];
  if (!SplitThree(text, ',', fields)) return false;
  *a = DecimalToInt(fields[0]);
  *b = DecimalToInt(fields[1]);
  *c = DecimalToInt(fields[2]);
  return true;
}

bool FormatRGBGain(int a, int b, int c, unsigned* size, char* out) {
  if (size == nullptr) return false;
  char work[kWorkSize] = {};
  const int length = std::snprintf(work, sizeof work, "%d:%d:%d", a, b, c);
  if (length < 0) return false;
  if (out == nullptr) {
    *size = static_cast<unsigned>(length);
    return true;
  }
  if (*size == 0) return true;
  std::memset(out, 0, *size);
  // Nothing goes past the caller's size: a text that does not fit with its terminator is cut.
  const unsigned text = static_cast<unsigned>(length);
  const unsigned copy = text < *size ? text : *size - 1;
  std::memcpy(out, work, copy < kWorkSize - 1 ? copy : kWorkSize - 1);
  if (text <= *size) *size = text;
  return true;
}

bool ParseDateTime(const char* text, DateTime* out) {
  if (text == nullptr || out == nullptr || strnlen(text, 16) != 15) return false;
  const std::string_view t(text, 15);
  out->year = DecimalToInt(t.substr(0, 4));
  out->month = DecimalToInt(t.substr(4, 2));
  out->day = DecimalToInt(t.substr(6, 2));
  out->hour = DecimalToInt(t.substr(9, 2));
  out->minute = DecimalToInt(t.substr(11, 2));
  out->second = DecimalToInt(t.substr(13, 2));
  return true;
}

bool FormatDateTime(const DateTime& v, char* out, size_t size) {
  char work[kWorkSize] = {};
  const int length = std::snprintf(work, sizeof work, "%04d%02d%02dT%02d%02d%02d", static_cast<int>(v.year),
                                   static_cast<int>(v.month), static_cast<int>(v.day), static_cast<int>(v.hour),
                                   static_cast<int>(v.minute), static_cast<int>(v.second));
  if (length < 0 || length >= 16 || static_cast<size_t>(length) >= size) return false;
  std::memcpy(out, work, static_cast<size_t>(length) + 1);
  return true;
}

long TiltShiftField(const char* text, unsigned index) {
  if (text == nullptr) return kTiltShiftMissing;
  std::string_view rest(text, strnlen(text, 4096));
  for (unsigned i = 0; i < index; ++i) {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return kTiltShiftMissing;
    rest.remove_prefix(comma + 1);
  }
  const std::string_view field = rest.substr(0, rest.find(','));
  if (field.empty()) return kTiltShiftMissing;
  char work[kWorkSize] = {};
  std::memcpy(work, field.data(), field.size() < kWorkSize - 1 ? field.size() : kWorkSize - 1);
  return static_cast<long>(std::strtod(work, nullptr) * 10.0);
}

}  // namespace params
