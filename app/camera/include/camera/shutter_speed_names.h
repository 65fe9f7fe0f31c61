#pragma once
// The shutter-speed value-name table: every code the camera may report, with its localisation key,
// in list order (1573 rows and the end row). The first 110 rows are fixed; the fine speeds and the
// second code set follow from the platform's shutter-speed text table by the key rule, built once on
// first use.
#include <string>

#include "camera/caps_name_value.h"

// The whole table; built on the first call, then the same rows for the life of the process.
CapsNameValue* CapNameValue_ShutterSpeed();
// The table without its row "KVCamera_ShutterSpeed_1P6", for lists the camera reports itself.
CapsNameValue* CapNameValue_ShutterSpeedCameraCaps();

// Key suffix of a shutter-speed text: "/" becomes "_", "." becomes "P", the seconds mark is dropped
// (1/2.5 gives 1_2P5, 1.3" gives 1P3).
std::string ShutterSpeedKeySuffix(const std::string& text);

// The fixed rows (codes given by hand, keys partly outside the rule), BULB last.
struct ShutterSpeedFixedRow {
  const char* nameKey;
  std::int64_t value;
};
extern const ShutterSpeedFixedRow kShutterSpeedFixedRows[110];
