#pragma once
// Runs a step that raises its SDK error and returns the error as a number instead.
#include "core/sdk_types.h"

namespace commands {

template <class Step>
NsSDK::SDKErr Caught(Step&& step) {
  try {
    step();
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
  return 0;
}

}  // namespace commands
