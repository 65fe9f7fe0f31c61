#include "params/caps_convention.h"

#include <algorithm>
#include <cstring>
#include "core/sdk_errors.h"

namespace params {

int CheckCapsRequest(const void* values, const long* count) {
  if (count == nullptr) return sdkerr::kNullArgument;
  if (values != nullptr && *count < 0) return sdkerr::kOutOfRange;
  return 0;
}

int CopyIntCaps(const int32_t* received, int32_t receivedCount, long* values, long* count) {
  if (count == nullptr) return sdkerr::kNullArgument;
  if (receivedCount > kCapsIntCapacity) return sdkerr::kInvalidOperation;
  const long available = std::max<int32_t>(receivedCount, 0);
  if (values == nullptr) {
    *count = available;
    return 0;
  }
  if (*count < 0) return sdkerr::kOutOfRange;
  std::fill_n(values, *count, 0L);
  *count = std::min(*count, available);
  for (long i = 0; i < *count; ++i) values[i] = received[i];
  return 0;
}

int CopyStrCaps(const char* received, int32_t receivedCount, char** values, long* count, int32_t capacity) {
  if (count == nullptr) return sdkerr::kNullArgument;
  if (receivedCount > capacity) return sdkerr::kInvalidOperation;
  const long available = std::max<int32_t>(receivedCount, 0);
  if (values == nullptr) {
    *count = available;
    return 0;
  }
  if (*count < 0) return sdkerr::kOutOfRange;
  for (long i = 0; i < *count; ++i)
    if (values[i] != nullptr) values[i][0] = '\0';
  *count = std::min(*count, available);
  for (long i = 0; i < *count; ++i) {
    if (values[i] == nullptr) continue;
    const char* entry = received + static_cast<size_t>(i) * kCapsStrEntrySize;
    const size_t length = strnlen(entry, kCapsStrEntrySize - 1);
    std::memcpy(values[i], entry, length);
    values[i][length] = '\0';
  }
  return 0;
}

long RangeValueCount(int32_t minimum, int32_t maximum, int32_t step) {
  if (step == 0) return 0;
  const long long count = (static_cast<long long>(maximum) - minimum) / step + 1;
  return count > 0 ? static_cast<long>(count) : 0;
}

}  // namespace params
