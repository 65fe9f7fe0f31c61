#pragma once
// Conversions between the SDK's values and the camera's for the properties that need arithmetic or
// text: exposure compensation, white-balance gains, AF areas, tilt-shift positions, the camera clock.
#include <cstddef>
#include <cstdint>

namespace params {

// Exposure compensation: API thirds of a stop -90..90, device hundredths.
inline constexpr long kExposureBiasLimit = 90;
int32_t ExposureBiasToDevice(long thirds);
// 21 for a value off the grid of thirds or beyond 30 stops.
int ExposureBiasFromDevice(int32_t hundredths, long* thirds);

// "a:b:c"; each value cut to its low 16 bits. False without two ':'.
bool ParseRGBGain(const char* text, int* a, int* b, int* c);
// "a,b,c"; full integer values. False without two ','.
bool ParseFocusArea(const char* text, int* a, int* b, int* c);
// "%d:%d:%d"; without `out` only the length goes to *size, otherwise at most *size characters are
// copied and *size becomes the copied length. `out` holds at least *size + 1 bytes.
bool FormatRGBGain(int a, int b, int c, unsigned* size, char* out);

struct DateTime {
  long year, month, day, hour, minute, second;
};
// The PTP date-time form YYYYMMDDThhmmss, exactly 15 characters.
bool ParseDateTime(const char* text, DateTime* out);
// False when a field does not fit its width (the text would be 16 characters or more).
bool FormatDateTime(const DateTime& value, char* out, size_t size);

// Field `index` of a comma-separated text of decimals, times 10 truncated; 0xFFFFFF when missing.
inline constexpr long kTiltShiftMissing = 0xFFFFFF;
long TiltShiftField(const char* text, unsigned index);

}  // namespace params
