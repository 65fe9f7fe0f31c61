/* A module's public header is plain C: a C compiler takes it whole, with its size checks. */
#include "sdk_module/sdk_module.h"

long CallsAModuleInC(ZSDK_CameraHandle handle) {
  SDK_FocusArea area;
  SDK_CHANGEDPROPERTY changed;
  if (SDK_GetFocusArea(handle, 1, &area) != 0) return -1;
  return SDK_GetChangedProperty(handle, &changed);
}
