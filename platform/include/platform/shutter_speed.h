#pragma once
// Shutter-speed codes to display texts and exposure times, and the exposure display names of the
// camera-condition records (their 256-byte text fields are the buffers).
#include <cstdint>
#include <string>
#include <vector>

struct CapInfo {
  std::int64_t code;  // the camera's shutter-speed value
  std::int64_t time;  // exposure time in microseconds
  std::string text;   // 1/8000, 1.3", 2'00", BULB
};

class CCapsShutterSpeed {
 public:
  CCapsShutterSpeed();
  // The first row with the code, or null.
  const CapInfo* operator[](long code) const;
  const std::vector<CapInfo>& Rows() const { return rows_; }

 private:
  std::vector<CapInfo> rows_;
};

// Writes the text of the code; *form: 0 a fraction, 1 seconds or minutes, 2 BULB. An unknown code
// writes an empty text and leaves *form alone.
void GetShutterSpeedName(long code, char* text, int* form);
// Hundredths of an f-number: 280 gives 2.8, 95 gives 0.95, 800 gives 8.0, 1100 gives 11.
void GetApertureName(long aperture, char* text);
void GetWBName(long mode, long kelvin, bool showKelvin, char* text);
