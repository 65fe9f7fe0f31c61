#pragma once
// The lens record the front hands to its callers: 164 bytes, the zoom flag after the two values.
#include <cstddef>

#include "params/device_information.h"

extern "C" {
#pragma pack(push, 1)
struct ZSDK_LensInformation {
  char strModel[20];         // field 0 of the lens text
  char strProductName[100];  // field 1
  char strSerialNo[20];      // field 2
  long lValue1;              // device property 0xD38A
  long lValue2;              // device property 0xD38B
  long lZoom;                // 1 when the lens zooms
};
#pragma pack(pop)
}

static_assert(sizeof(ZSDK_LensInformation) == 164);
static_assert(offsetof(ZSDK_LensInformation, strProductName) == 20);
static_assert(offsetof(ZSDK_LensInformation, strSerialNo) == 120);
static_assert(offsetof(ZSDK_LensInformation, lValue1) == 140);
static_assert(offsetof(ZSDK_LensInformation, lValue2) == 148);
static_assert(offsetof(ZSDK_LensInformation, lZoom) == 156);
