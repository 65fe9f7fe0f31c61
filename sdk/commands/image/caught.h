#pragma once
// Runs a step that raises its SDK error and returns the error as a number instead.
#include "core/sdk_errors.h"
#include "core/sdk_types.h"

namespace commands {

template <class Step>
NsSDK::SDKErr Caught(Step&& step) {
  try {
    step();
  } catch (const NsSDK::SDKErrException& e) {
    return e.err;
  }
  return sdkerr::kOk;
}

// Runs a getter inside a running command (no pipeline, the API lock is already held) and lets it
// copy its result out.
template <class Getter>
NsSDK::SDKErr RunInside(Getter& getter) {
  NsSDK::SDKErr e = getter.InitializeCommonAPI(nullptr);
  if (e == 0) e = Caught([&] { NsSDK::RaiseIf(getter.GetParamFunc()); });
  if (e == 0) getter.GetFunc_ReturnValue(0);
  return e;
}

}  // namespace commands
