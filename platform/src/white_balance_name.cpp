#include <cstdio>
#include <cstring>

#include "platform/shutter_speed.h"

namespace {

struct WbName {
  long mode;
  const char* text;
};

constexpr WbName kWbNames[] = {
    {2, "AUTO"},
    {4, "Daylight"},
    {6, "INC."},
    {8, "UW"},
    {0x8001, "FL1"},
    {0x8002, "FL2"},
    {0x8003, "FL3"},
    {0x8006, "SHADE"},
    {0x8008, "CUS.1"},
    {0x8009, "CUS.2"},
    {0x800A, "CUS.3"},
    {0x800B, "CUS.4"},
    {0x800C, "CUS.5"},
    {0x8020, "AUTO W"},
    {0x8021, "AUTO A"},
};

constexpr long kColourTemperature = 0x8007;

}  // namespace

void GetWBName(long mode, long kelvin, bool showKelvin, char* text) {
  if (!text) return;
  std::strcpy(text, "-");
  if (mode == kColourTemperature) {
    if (showKelvin) std::snprintf(text, 256, "%ldK", kelvin);
    return;
  }
  for (const WbName& n : kWbNames) {
    if (n.mode == mode) {
      std::strcpy(text, n.text);
      return;
    }
  }
  text[0] = '\0';
}
