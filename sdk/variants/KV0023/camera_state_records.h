#pragma once
// The caller's records of the family's camera-state functions; byte-packed, fixed offsets.
#include <cstddef>
#include <cstdint>

extern "C" {
#pragma pack(push, 1)
// 0x441E: one event sent to the camera.
struct SDK_CameraEventData {
  int64_t eventCode;  // the low 16 bits are sent
  uint32_t dataType;  // PTP type 1 to 8, or 0xFFFF
  uint32_t length;    // used with type 0xFFFF
  uint32_t unused;
  uint8_t value[8];   // 1, 2, 4 or 8 bytes used, by type
};

// 0x4414: six position texts, each zero-terminated within its field.
struct SDK_GPSInfo {
  char fields[6][32];
};

// 0x4418 and 0x4419: the search-mode settings as one block of entries.
struct SDK_SearchData {
  int64_t dataType;
  int64_t propCode;  // low 16 bits used
  union {
    int64_t value;
    char text[256];  // type 0xFFFF
  };
};
struct SDK_SearchDataAll {
  int64_t count;
  SDK_SearchData* entries;  // 0x4419 allocates them with malloc; the caller frees them
};

// 0x4416 and 0x4417: count entries of kPropDescEntrySize bytes, allocated with malloc.
struct SDK_PropDescAll {
  int64_t count;
  uint8_t* entries;
};

// Each description entry: a 32-bit kind, then one of these (integers widened with their sign).
struct SDK_PropInfo_RangeInt {
  int64_t code;
  uint8_t getSet;
  int64_t defaultValue, currentValue, minimum, maximum, step;
};
struct SDK_PropInfo_EnumInt {
  int64_t code;
  uint8_t getSet;
  int64_t defaultValue, currentValue, count;
  int64_t values[315];
};
struct SDK_PropInfo_RangeStr {
  int64_t code;
  uint8_t getSet;
  char defaultText[256], currentText[256], minimum[256], maximum[256], step[256];
};
struct SDK_PropInfo_EnumStr {
  int64_t code;
  uint8_t getSet;
  char defaultText[256], currentText[256];
  int64_t count;
  char texts[256][256];
};
struct SDK_PropInfo_NoneStr {
  int64_t code;
  uint8_t getSet;
  char defaultText[256], currentText[256];
};
#pragma pack(pop)
}

static_assert(offsetof(SDK_CameraEventData, dataType) == 8);
static_assert(offsetof(SDK_CameraEventData, value) == 20);
static_assert(sizeof(SDK_CameraEventData) == 28);
static_assert(sizeof(SDK_GPSInfo) == 192);
static_assert(sizeof(SDK_SearchData) == 272);
static_assert(offsetof(SDK_SearchDataAll, entries) == 8);
static_assert(offsetof(SDK_PropDescAll, entries) == 8);
static_assert(sizeof(SDK_PropInfo_RangeInt) == 49);
static_assert(sizeof(SDK_PropInfo_EnumStr) == 66065);

namespace variants::kv0023 {
// A description's kind: the data type (1 to 6, or kKindText for a text) plus kKindRange or
// kKindEnum for its form; kKindNone for a record of no usable kind.
inline constexpr uint32_t kKindNone = 0;
inline constexpr uint32_t kKindText = 7;
inline constexpr uint32_t kKindRange = 0x10000;
inline constexpr uint32_t kKindEnum = 0x20000;
inline constexpr size_t kPropDescEntrySize = 4 + sizeof(SDK_PropInfo_EnumStr);  // 66069
}  // namespace variants::kv0023
