#pragma once
// Records of the white-balance interface, as the application passes them.
#include <cstddef>

extern "C" {
#pragma pack(push, 1)
struct SDK_CustomWBArea {
  long lX;
  long lY;
  long lSize;
  long lMode;
};

struct SDK_WB_GAIN {
  long size;  // 48
  long RGain;
  long GGain;
  long BGain;
  long LightSourceRg;
  long LightSourceBg;
};

// The calibration of one body: red (Gr) and blue (Gb) at 3200 K and 6100 K.
struct SDK_WB_INFO {
  long size;  // 40
  long lGrGain3200;
  long lGbGain3200;
  long lGrGain6100;
  long lGbGain6100;
};

struct SDK_MovieWBPreset {
  long lColorTuning;
  long lCCValue;
};
#pragma pack(pop)
}

static_assert(sizeof(SDK_CustomWBArea) == 32);
static_assert(sizeof(SDK_WB_GAIN) == 48);
static_assert(offsetof(SDK_WB_GAIN, LightSourceBg) == 40);
static_assert(sizeof(SDK_WB_INFO) == 40);
static_assert(sizeof(SDK_MovieWBPreset) == 16);
