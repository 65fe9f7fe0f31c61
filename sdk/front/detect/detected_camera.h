#pragma once
// The detected-camera record that ZSDK_Append writes into the caller's array.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ZSDK_DetectedCamera {
  char productName[256];
  char serialNumber[256];
  char ipAddress[256];  // "%03d.%03d.%03d.%03d" on a network connection
  char framework[256];  // "USB", "IP(Wi-Fi)", "ETHER(Ethernet)"
  uint8_t valid;
};
#pragma pack(pop)
static_assert(sizeof(ZSDK_DetectedCamera) == 1025);
static_assert(offsetof(ZSDK_DetectedCamera, serialNumber) == 256);
static_assert(offsetof(ZSDK_DetectedCamera, ipAddress) == 512);
static_assert(offsetof(ZSDK_DetectedCamera, framework) == 768);
static_assert(offsetof(ZSDK_DetectedCamera, valid) == 1024);
