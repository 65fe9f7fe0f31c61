#pragma once
// The 75 names the loader resolves, in table order, each with the entry it fills.
#include <cstddef>
#include <iterator>

#include "loader/zsdk_table.h"

namespace loader {

struct ZSDKName {
  const char* name;
  std::size_t offset;  // of the entry in ZSDKTable
  bool required;
};

#define KLR_ROW(n) {#n, offsetof(ZSDKTable, n), true}
#define KLR_OPTIONAL_ROW(n) {#n, offsetof(ZSDKTable, n), false}
// The front's own release functions land in their second entries.
#define KLR_FRONT_ROW(n) {#n, offsetof(ZSDKTable, n##_Front), true}

inline constexpr ZSDKName kZSDKNames[] = {
    KLR_ROW(ZSDK_Init), KLR_ROW(ZSDK_Exit), KLR_ROW(ZSDK_Detect), KLR_ROW(ZSDK_Open), KLR_ROW(ZSDK_Close),
    KLR_ROW(ZSDK_PowerOFF), KLR_ROW(ZSDK_GetErrorNumber), KLR_ROW(ZSDK_GetVersionString),
    KLR_ROW(ZSDK_GetDeviceInfo), KLR_ROW(ZSDK_GetDeviceInfoEx), KLR_ROW(ZSDK_WriteDeviceName),
    KLR_ROW(ZSDK_GetFirmwareVersion), KLR_ROW(ZSDK_GetLensInfo), KLR_ROW(ZSDK_GetLensVersion),
    KLR_ROW(ZSDK_CapPriorityMode), KLR_ROW(ZSDK_SetPriorityMode), KLR_ROW(ZSDK_GetPriorityMode),
    KLR_ROW(ZSDK_CapRelease), KLR_ROW(ZSDK_CapReleaseEx), KLR_FRONT_ROW(ZSDK_Release), KLR_FRONT_ROW(ZSDK_ReleaseEx),
    KLR_ROW(ZSDK_GetReleaseStatus), KLR_ROW(ZSDK_ReadImageInfo), KLR_ROW(ZSDK_ReadImage), KLR_ROW(ZSDK_ReadPreview),
    KLR_ROW(ZSDK_DeleteImage), KLR_ROW(ZSDK_GetBufferCapacity), KLR_ROW(ZSDK_CapAEMode), KLR_ROW(ZSDK_SetAEMode),
    KLR_ROW(ZSDK_GetAEMode), KLR_ROW(ZSDK_CapShutterSpeed), KLR_ROW(ZSDK_SetShutterSpeed),
    KLR_ROW(ZSDK_GetShutterSpeed), KLR_ROW(ZSDK_CapExposureBias), KLR_ROW(ZSDK_SetExposureBias),
    KLR_ROW(ZSDK_GetExposureBias), KLR_ROW(ZSDK_CapDynamicRange), KLR_ROW(ZSDK_SetDynamicRange),
    KLR_ROW(ZSDK_GetDynamicRange), KLR_ROW(ZSDK_CapSensitivity), KLR_ROW(ZSDK_SetSensitivity),
    KLR_ROW(ZSDK_GetSensitivity), KLR_ROW(ZSDK_CapMeteringMode), KLR_ROW(ZSDK_SetMeteringMode),
    KLR_ROW(ZSDK_GetMeteringMode), KLR_ROW(ZSDK_CapLensZoomPos), KLR_ROW(ZSDK_GetLensZoomPos),
    KLR_ROW(ZSDK_SetLensZoomPos), KLR_ROW(ZSDK_CapWBMode), KLR_ROW(ZSDK_SetWBMode), KLR_ROW(ZSDK_GetWBMode),
    KLR_ROW(ZSDK_CapWBColorTemp), KLR_ROW(ZSDK_SetWBColorTemp), KLR_ROW(ZSDK_GetWBColorTemp),
    KLR_ROW(ZSDK_CapMediaRecord), KLR_ROW(ZSDK_SetMediaRecord), KLR_ROW(ZSDK_GetMediaRecord),
    KLR_ROW(ZSDK_CapForceMode), KLR_ROW(ZSDK_SetForceMode), KLR_ROW(ZSDK_CapDriveMode), KLR_ROW(ZSDK_GetDriveMode),
    KLR_ROW(ZSDK_SetDriveMode), KLR_ROW(ZSDK_CapAperture), KLR_ROW(ZSDK_SetAperture), KLR_ROW(ZSDK_GetAperture),
    KLR_ROW(ZSDK_CapMode), KLR_ROW(ZSDK_SetMode), KLR_ROW(ZSDK_GetMode), KLR_OPTIONAL_ROW(ZSDK_CapProp),
    KLR_OPTIONAL_ROW(ZSDK_SetProp), KLR_OPTIONAL_ROW(ZSDK_GetProp), KLR_ROW(ZSDK_SetBackupSettings),
    KLR_ROW(ZSDK_GetBackupSettings), KLR_ROW(ZSDK_OpenEx), KLR_ROW(ZSDK_GetSerialNo),
};

#undef KLR_ROW
#undef KLR_OPTIONAL_ROW
#undef KLR_FRONT_ROW

static_assert(std::size(kZSDKNames) == 75);

}  // namespace loader
