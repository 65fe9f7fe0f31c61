#pragma once
// The release modes a camera offers, sorted into the ones Shoot uses.
#include "loader/zsdk_table.h"

struct ReleaseModes {
  long single = 0;     // smallest of high byte 0x01: a single full release
  long halfPress = 0;  // smallest of high byte 0x02
  long fullPress = 0;  // smallest of high byte 0x03
  bool suppressesClosing = false;  // a mode of any other high byte with bit 0x4: no closing release
};

constexpr long kMaxShootReleaseModes = 511;

// Sorts a list of modes; false when it has no single-release mode.
bool ClassifyReleaseModes(const long* list, long count, ReleaseModes* out);
// Reads the camera's list (1 to 511 modes) and sorts it; false when unreadable, empty, too long or
// without a single-release mode.
bool ReadReleaseModes(const ZSDKTable& api, ZSDK_CameraHandle h, ReleaseModes* out);
