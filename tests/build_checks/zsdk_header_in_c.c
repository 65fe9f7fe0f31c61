/* The front's public header is plain C: a C compiler takes it whole, with its size checks. */
#include "zsdk/zsdk.h"

long CallsTheFrontInC(ZSDK_CameraHandle handle) {
  ZSDK_LensInformation lens;
  return ZSDK_GetLensInfo(handle, &lens);
}
