#pragma once
// The device-information record handed to the SDK's callers: fixed 1857 bytes, no padding; texts are
// zero-terminated and zero-filled.
#include <cstddef>

#include "qln/qln.h"

extern "C" {
#pragma pack(push, 1)
struct ZSDK_DeviceInformation {
  char strVendorName[256];    // PTP DeviceInfo Manufacturer
  char strManufacturer[256];  // the Manufacturer again
  char strProductName[256];   // Model
  char strFirmware[256];      // DeviceVersion
  char strReserved1[256];     // not written by a module
  char strSerialNo[256];      // SerialNumber
  char strPTPVersion[256];    // "%d.%02d" of StandardVersion (hundredths)
  char bReserved2;            // not written by a module
  char strDeviceName[32];     // device property 0xD20B, at most 17 bytes received
  char strReserved3[32];      // not written by a module
};
#pragma pack(pop)
}

static_assert(sizeof(ZSDK_DeviceInformation) == 1857);
static_assert(offsetof(ZSDK_DeviceInformation, strManufacturer) == 256);
static_assert(offsetof(ZSDK_DeviceInformation, strProductName) == 512);
static_assert(offsetof(ZSDK_DeviceInformation, strFirmware) == 768);
static_assert(offsetof(ZSDK_DeviceInformation, strReserved1) == 1024);
static_assert(offsetof(ZSDK_DeviceInformation, strSerialNo) == 1280);
static_assert(offsetof(ZSDK_DeviceInformation, strPTPVersion) == 1536);
static_assert(offsetof(ZSDK_DeviceInformation, bReserved2) == 1792);
static_assert(offsetof(ZSDK_DeviceInformation, strDeviceName) == 1793);
static_assert(offsetof(ZSDK_DeviceInformation, strReserved3) == 1825);

namespace params {

// Fills the texts a module takes from the camera's PTP DeviceInfo; camera texts that lack a
// terminator are cut at their field.
void FillDeviceInformation(const _QLN_PTP_DEVICE_INFO& info, ZSDK_DeviceInformation& out);

// Bounded copy that always terminates (a camera text may fill its whole field).
void CopyText(char* destination, size_t capacity, const char* source, size_t sourceCapacity);

}  // namespace params
