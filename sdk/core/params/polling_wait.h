#pragma once
// The pause between two polls: the poll interval on the injectable clock, in short slices so that
// a stop request ends it at once. False when a stop was requested.
#include <algorithm>
#include <cstdint>

#include "port/clock.h"

namespace params {

inline constexpr long kPollSliceMs = 5;

template <class StopRequested>
bool WaitPollInterval(uint32_t intervalMs, StopRequested stopRequested) {
  const long long end = port::now_ms() + intervalMs;
  while (!stopRequested()) {
    const long long now = port::now_ms();
    if (now >= end) return true;
    port::sleep_ms(std::min<long long>(kPollSliceMs, end - now));
  }
  return false;
}

}  // namespace params
