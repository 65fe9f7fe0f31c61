#pragma once
// Every exported C function runs its body through CatchAllExport: nothing thrown inside crosses
// the C interface. An escaped NsSDK error or any other exception becomes the failure result and,
// where a request is at hand, the caller records the error before.
#include <exception>
#include <new>

#include "core/sdk_types.h"
#include "core/trace.h"

template <class Body>
long CatchAllExport(const char* name, long failure, Body body) noexcept {
  try {
    return body();
  } catch (const NsSDK::SDKErrException& e) {
    DEBUG_LOG_PRINTF("<-- %s SDKErr(%d) escaped", name, static_cast<int>(e.err));
  } catch (const std::exception& e) {
    DEBUG_LOG_PRINTF("<-- %s exception: %s", name, e.what());
  } catch (...) {
    DEBUG_LOG_PRINTF("<-- %s unknown exception", name);
  }
  return failure;
}
