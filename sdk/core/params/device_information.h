#pragma once
// The device-information record handed to the SDK's callers: fixed 1857 bytes, no padding; texts are
// zero-terminated and zero-filled.
#include "zsdk/zsdk_records.h"
#include <cstddef>

#include "qln/qln.h"

namespace params {

// Fills the texts a module takes from the camera's PTP DeviceInfo; camera texts that lack a
// terminator are cut at their field.
void FillDeviceInformation(const _QLN_PTP_DEVICE_INFO& info, ZSDK_DeviceInformation& out);

// Bounded copy that always terminates (a camera text may fill its whole field).
void CopyText(char* destination, size_t capacity, const char* source, size_t sourceCapacity);

}  // namespace params
