#pragma once
// The bundle's one retry loop around a front call (releases, the focus-mode write, the priority
// switch): after each failure the front's error number decides. A refusal that force mode cures
// gets force mode and one more try; a busy camera is tried again after a pause until the caller's
// budget is used up. The callers differ only in what they call, how long they try and whose flag
// allows the force-mode retry.
#include <chrono>

#include "loader/error_pair.h"
#include "loader/zsdk_table.h"
#include "port/clock.h"

// call() -> result (0 success); isRetry(error, forced) and forceMode(error) -> bool (the latter
// sets force mode when it answers true); budgetUsed(elapsed) -> bool; seen(apiCode, error) is told
// each error read. The last error is left in *lastError when given.
template <class Call, class IsRetry, class ForceMode, class BudgetUsed, class Seen>
long RetryByErrorRule(const ZSDKTable& api, ZSDK_CameraHandle handle, long pauseMs, Call call, IsRetry isRetry,
                      ForceMode forceMode, BudgetUsed budgetUsed, Seen seen, long* lastError = nullptr) {
  const auto start = port::clock().now();
  bool forced = false;
  long r = call();
  while (r != 0) {
    const ErrorPair pair = ReadErrorPair(api, handle);
    if (!pair.read) break;
    if (lastError) *lastError = pair.error;
    seen(pair.apiCode, pair.error);
    if (!isRetry(pair.error, forced)) break;
    if (forceMode(pair.error)) {
      forced = true;
    } else if (budgetUsed(port::clock().now() - start)) {
      break;
    }
    port::sleep_ms(pauseMs);
    r = call();
  }
  return r;
}

// For callers that need not hear of the errors.
inline void IgnoreErrors(long, long) {}
