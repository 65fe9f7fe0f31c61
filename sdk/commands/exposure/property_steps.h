#pragma once
// Property work inside a running command of the settings families: one parameter object per step,
// bound with no instance (the pipeline already holds the API lock). Each returns its SDK error.
#include <cstddef>
#include <cstdint>

#include <qln/qln.h>

#include "core/command.h"

class CPTPCommand;

namespace settings {

// Through CCameraParamForSetInt: a pending change of the property is left alone.
NsSDK::SDKErr SetIntParam(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long value);
// Through CParamForGetInt; a failed read leaves *out as it was.
NsSDK::SDKErr GetIntParam(int api, ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long* out);
// Through CParamForGetStr into buffer (size bytes, always terminated).
NsSDK::SDKErr GetStrParam(int api, ZSDK_CameraHandle handle, uint16_t code, char* buffer, int size);
// Through CParamForSetStr.
NsSDK::SDKErr SetStrParam(int api, ZSDK_CameraHandle handle, uint16_t code, char* text);

// SetDevicePropInt, then the value replaces a pending change of the property in the camera's
// property list, so the next change report carries it. Raises (6 without handle data).
void WriteAndRecord(CCommand& command, uint16_t code, QLN_PTP_DATA_TYPE type, long value);

// Whole-property datasets by GetDevicePropValue / SetDevicePropValue with the property code as the
// one parameter; `received` is at most `capacity`.
inline constexpr uint32_t kDatasetTimeoutMs = 60000;
NsSDK::SDKErr ReadDataset(CCommand& command, CPTPCommand& ptp, uint16_t code, uint8_t* buffer, size_t capacity,
                          size_t* received, uint32_t timeoutMs = kDatasetTimeoutMs);
NsSDK::SDKErr WriteDataset(CCommand& command, CPTPCommand& ptp, uint16_t code, const uint8_t* data, size_t size,
                           uint32_t timeoutMs = kDatasetTimeoutMs);

}  // namespace settings
