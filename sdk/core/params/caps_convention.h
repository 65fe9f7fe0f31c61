#pragma once
// The SDK's capability-list convention: a count pointer and an optional array. Without an array the
// caller learns how many values there are; with one, the first `count` elements are cleared, at most
// `count` values are copied and the count becomes the number copied.
#include <cstddef>
#include <cstdint>

namespace params {

inline constexpr int32_t kCapsIntCapacity = 760;
inline constexpr int32_t kCapsStrCapacity = 100;
inline constexpr size_t kCapsStrEntrySize = 256;
inline constexpr size_t kCapsStrBufferSize = kCapsStrCapacity * kCapsStrEntrySize;

// Checks before a description is read: 3 without a count pointer, 4 for an array with a negative count.
int CheckCapsRequest(const void* values, const long* count);

// Hands `received` integer values to the caller; 22 when the camera gave more than the capacity.
int CopyIntCaps(const int32_t* received, int32_t receivedCount, long* values, long* count);

// Hands `received` texts (entries of 256 bytes) to the caller's array of 256-byte buffers; 22 when
// the camera gave more than `capacity` texts.
int CopyStrCaps(const char* received, int32_t receivedCount, char** values, long* count,
                int32_t capacity = kCapsStrCapacity);

// Number of values of a range {minimum, maximum} with this step; 0 for a step of 0 or an empty range.
long RangeValueCount(int32_t minimum, int32_t maximum, int32_t step);

}  // namespace params
