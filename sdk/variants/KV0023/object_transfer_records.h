#pragma once
// The caller's records of the family's object-transfer functions; byte-packed, fixed offsets.
#include <cstddef>
#include <cstdint>

extern "C" {
#pragma pack(push, 1)
// 0x441B: what the camera's extension object interface tells of one image.
struct SDK_ExtensionObjectInfo {
  int64_t hImage;
  char objectName[32];  // always terminated
  char secondText[32];  // always terminated
  int64_t formatKind;   // 9, 8, 14, 15 or 7 by the object format
  int64_t thumbKind;    // 1, 3 or 2 by the thumbnail format
  int64_t objectSize;
  int64_t thumbSize;
  int64_t imageWidth;
  int64_t imageHeight;
  int64_t thumbWidth;
  int64_t thumbHeight;
  int64_t orientation;  // 1 to 4
  char rawText[1024];   // the keyword field, for format 0xFFF1 only
  int64_t rawFormat;
  int64_t rating;
};

// 0x441A: object counts by date, entries packed 27 bytes apart from byte 8.
struct SDK_ObjectCountByDate {
  char date[19];  // always terminated
  int64_t count;
};
struct SDK_ObjectCountByDateAll {
  int64_t count;
  SDK_ObjectCountByDate entries[1];  // as many as the caller asked for
};
#pragma pack(pop)
}

static_assert(offsetof(SDK_ExtensionObjectInfo, objectName) == 8);
static_assert(offsetof(SDK_ExtensionObjectInfo, formatKind) == 72);
static_assert(offsetof(SDK_ExtensionObjectInfo, rawText) == 144);
static_assert(offsetof(SDK_ExtensionObjectInfo, rating) == 1176);
static_assert(sizeof(SDK_ExtensionObjectInfo) == 1184);
static_assert(sizeof(SDK_ObjectCountByDate) == 27);
static_assert(offsetof(SDK_ObjectCountByDateAll, entries) == 8);
