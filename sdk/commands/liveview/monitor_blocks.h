#pragma once
// The monitor data the camera computes from the live image, read as property value blocks, and their
// conversion into the caller's records.
#include <cstddef>
#include <cstdint>

namespace commands {

struct MonitorProperty {
  uint16_t code;
  size_t queryBufferSize;  // buffer used when the caller gives no output array (a size query)
};

inline constexpr MonitorProperty kHistogram{0xD22F, 4096};
inline constexpr MonitorProperty kFocusMap{0xD2A0, 10000};
inline constexpr MonitorProperty kWaveForm{0xD2A2, 1000000};
inline constexpr MonitorProperty kVectorScope{0xD2A3, 1000000};
inline constexpr MonitorProperty kParade{0xD2A8, 1000000};
inline constexpr uint16_t kMicLevelProperty = 0xD280;
inline constexpr size_t kMicLevelCount = 11;

// Largest block buffer a caller's count may ask for; no monitor block of the camera comes near it.
inline constexpr size_t kMaxMonitorBlockBytes = 16u << 20;

inline constexpr size_t kHistogramBinBytes = 16;  // four channels of one signed 32-bit value
inline constexpr size_t kFocusPointBytes = 5;

// Histogram: the block is four consecutive channel arrays of n = received / 16 values. Writes
// min(n, capacity) bin records of four longs; returns n.
long HistogramBins(const uint8_t* block, size_t received, long* records, size_t capacityBins);

// Focus map: n = received / 5 points of five bytes (signed, or the last four unsigned where the
// installed family says so). Writes min(n, capacity) records of five longs; returns n.
long FocusMapPoints(const uint8_t* block, size_t received, long* records, size_t capacityPoints);

// Microphone level: eleven comma-separated integers. SDK error 4 at the first missing or empty field,
// the earlier values already stored.
uint32_t ParseMicLevels(const char* text, size_t capacity, long (&levels)[kMicLevelCount]);

}  // namespace commands
