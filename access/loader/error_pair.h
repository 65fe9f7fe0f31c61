#pragma once
// The front's last error for a camera handle, read in one place: the API code of the failed call
// and the error number.
#include "loader/zsdk_table.h"

struct ErrorPair {
  long apiCode = 0;
  long error = 0;
  bool read = false;  // false when the front could not be asked
};

inline ErrorPair ReadErrorPair(const ZSDKTable& api, ZSDK_CameraHandle handle) {
  ErrorPair pair;
  pair.read = api.ZSDK_GetErrorNumber && api.ZSDK_GetErrorNumber(handle, &pair.apiCode, &pair.error) == 0;
  return pair;
}
