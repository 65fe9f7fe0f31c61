#pragma once
// The fixed-size records the camera object passes to and from the camera by pointer. Only the
// sizes and the splits the application reads are ours; the inner fields are those of the camera
// calls that fill them. Integers are little-endian 64-bit.
#include <cstddef>

extern "C" {
#pragma pack(push, 1)

// x, y and size of a focus area.
struct SDK_FocusArea {
  long value[3];
};

struct SDK_CropAreaFrameInfo {
  long value[8];
};

struct SDK_CustomWBArea {
  long lX;
  long lY;
  long lSize;
  long lMode;
};

struct SDK_TransparentFrameInfo {
  long value[5];
};

// Three custom AF-zone entries of two numbers each.
struct _SDK_AFZoneCustom {
  long value[6];
};

// Media slots 1, 2 and 3, four numbers each.
struct _MEDIA_CAPACITY {
  long slot[3][4];
};

// One number per media slot.
struct _MEDIA_STATUS {
  long slot[3];
};

struct _WB_TUNE {
  long red;
  long blue;
};

// Grid 1 and grid 2, written to the camera one after the other.
struct _FRAME_GUIDE_GRID_INFO {
  long grid1[14];
  long grid2[14];
};

// The first and the second copyright text, each zero-terminated inside its field.
struct _COPY_RIGHT {
  char first[256];
  char second[256];
};

// The number the folder-suffix call takes third, then the suffix text it takes second.
struct _FOLDER_NAME {
  long number;
  char suffix[6];
};

// The indicator block, a flag preset to 1 before the read, then the range number and block.
struct _FOCUS_LIMITER {
  unsigned char indicator[48];
  long indicatorFlag;
  long rangeNumber;
  unsigned char range[48];
};

struct _FOCUS_LIMITER_POS {
  long first;
  long second;
};

struct _COLOR_MONOCHROME {
  long first;
  long second;
};

struct _COMMAND_DIAL_STATUS {
  long value[4];
};

#pragma pack(pop)
}  // extern "C"

static_assert(sizeof(SDK_FocusArea) == 24);
static_assert(sizeof(SDK_CropAreaFrameInfo) == 64);
static_assert(sizeof(SDK_CustomWBArea) == 32);
static_assert(sizeof(SDK_TransparentFrameInfo) == 40);
static_assert(sizeof(_SDK_AFZoneCustom) == 48);
static_assert(sizeof(_MEDIA_CAPACITY) == 96);
static_assert(sizeof(_MEDIA_STATUS) == 24);
static_assert(sizeof(_WB_TUNE) == 16);
static_assert(sizeof(_FRAME_GUIDE_GRID_INFO) == 224 && offsetof(_FRAME_GUIDE_GRID_INFO, grid2) == 112);
static_assert(sizeof(_COPY_RIGHT) == 512 && offsetof(_COPY_RIGHT, second) == 256);
static_assert(sizeof(_FOLDER_NAME) == 14 && offsetof(_FOLDER_NAME, suffix) == 8);
static_assert(sizeof(_FOCUS_LIMITER) == 112);
static_assert(offsetof(_FOCUS_LIMITER, indicatorFlag) == 48);
static_assert(offsetof(_FOCUS_LIMITER, rangeNumber) == 56);
static_assert(offsetof(_FOCUS_LIMITER, range) == 64);
static_assert(sizeof(_FOCUS_LIMITER_POS) == 16);
static_assert(sizeof(_COLOR_MONOCHROME) == 16);
static_assert(sizeof(_COMMAND_DIAL_STATUS) == 32);
