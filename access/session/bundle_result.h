#pragma once
// The one mapping of a front error number to the bundle's result: 0 stays 0, a busy camera
// (0x1006) is -100, any other error -5.
#include "access/korvanelr.h"

inline int convKORVANELRERR(long error) {
  if (error == 0) return kKLRSuccess;
  return error == 0x1006 ? kKLRBusy : kKLRSdkFailed;
}

// The result of a call that failed: its error number mapped, and -5 when the number reads 0.
inline int FailedCallResult(long error) { return error == 0 ? kKLRSdkFailed : convKORVANELRERR(error); }
