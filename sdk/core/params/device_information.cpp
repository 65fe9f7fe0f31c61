#include "params/device_information.h"

#include <cstdio>
#include <cstring>

namespace params {

void CopyText(char* destination, size_t capacity, const char* source, size_t sourceCapacity) {
  if (destination == nullptr || capacity == 0) return;
  const size_t length = source == nullptr ? 0 : strnlen(source, sourceCapacity);
  const size_t n = length < capacity - 1 ? length : capacity - 1;
  if (n > 0) std::memcpy(destination, source, n);
  destination[n] = '\0';
}

void FillDeviceInformation(const _QLN_PTP_DEVICE_INFO& info, ZSDK_DeviceInformation& out) {
  CopyText(out.strVendorName, sizeof out.strVendorName, info.Manufacturer, sizeof info.Manufacturer);
  CopyText(out.strManufacturer, sizeof out.strManufacturer, info.Manufacturer, sizeof info.Manufacturer);
  CopyText(out.strProductName, sizeof out.strProductName, info.Model, sizeof info.Model);
  CopyText(out.strFirmware, sizeof out.strFirmware, info.DeviceVersion, sizeof info.DeviceVersion);
  CopyText(out.strSerialNo, sizeof out.strSerialNo, info.SerialNumber, sizeof info.SerialNumber);
  const unsigned version = info.StandardVersion;
  std::snprintf(out.strPTPVersion, sizeof out.strPTPVersion, "%u.%02u", version / 100, version % 100);
}

}  // namespace params
