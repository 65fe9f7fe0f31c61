#pragma once
// The SDK front's C interface (ZAMOAPI.bundle): every exported function, grouped as in
// ZAMOAPI.exports, over the records of <zsdk/zsdk_records.h>. The front's own sources, its tests,
// the benchmarks and the camera access bundle use this one declaration. Include as <zsdk/zsdk.h>.
#include "zsdk/zsdk_records.h"

#ifdef __cplusplus
extern "C" {
#endif

// Frame, initialisation, errors and time-outs
long ZSDK_Init(void* bundle);
long ZSDK_Exit(void);
long ZSDK_GetErrorNumber(ZSDK_CameraHandle handle, long* apiCode, long* errorNumber);
long ZSDK_SetCmdTimeout(long ms);
long ZSDK_SetShootingTimeout(long);

// Detection
long ZSDK_Detect(long mask, char* address, char* name, long* count);
long ZSDK_Append(long mask, char* address, char* name, long* count, void* records);
long ZSDK_Detect_Logo(char* name, char* address, long, long* count);
long ZSDK_GetSerialNo(long index, char* serial, char* name);

// Opening and closing
long ZSDK_Open(long index, ZSDK_CameraHandle* handleOut, ZSDK_UserCallback callback, unsigned long userParam);
long ZSDK_OpenEx(char* deviceText, ZSDK_CameraHandle* handleOut, long* cameraMode, char* option);
long ZSDK_Close(ZSDK_CameraHandle handle);
long ZSDK_PowerOFF(ZSDK_CameraHandle handle);

// Model-dependent routing and generic property access
long ZSDK_CapProp(ZSDK_CameraHandle handle, long apiCode, long count, ...);
long ZSDK_SetProp(ZSDK_CameraHandle handle, long apiCode, long count, ...);
long ZSDK_GetProp(ZSDK_CameraHandle handle, long apiCode, long count, ...);
long ZSDK_GetModelDependentAPIInfo(ZSDK_CameraHandle handle, long apiCode, char* name, long* argCount, char* signature);
long ZSDK_GetPropertyCaps(ZSDK_CameraHandle handle, long code, long* dataType, long* valueType, long* count,
                          void* values);
long ZSDK_SetPropertyValue(ZSDK_CameraHandle handle, long code, long dataType, void* value);
long ZSDK_GetPropertyValue(ZSDK_CameraHandle handle, long code, long dataType, void* value);

// Device information, versions and lens data
long ZSDK_GetVersionString(char* pVersionString);
long ZSDK_GetDeviceInfo(ZSDK_CameraHandle handle, ZSDK_DeviceInformation* pDevInfo);
long ZSDK_GetDeviceInfoEx(ZSDK_CameraHandle handle, ZSDK_DeviceInformation* pDevInfo, long* plNumAPICode,
                          long* plAPICode);
long ZSDK_WriteDeviceName(ZSDK_CameraHandle handle, char* deviceName);
long ZSDK_GetFirmwareVersion(ZSDK_CameraHandle handle, char* pVersion);
long ZSDK_GetLensInfo(ZSDK_CameraHandle handle, ZSDK_LensInformation* pLensInfo);
long ZSDK_GetLensVersion(ZSDK_CameraHandle handle, char* pVersion);
long ZSDK_GetFirmwareFileVersion(char* pFilePath, char* pFirmwareVersion);
long ZSDK_CheckBatteryInfo(ZSDK_CameraHandle handle, long* pBodyBatteryInfo, long* pGripBatteryInfo,
                           long* pGripBattery2Info, long* pBodyBatteryRatio, long* pGripBatteryRatio,
                           long* pGripBattery2Ratio, long* pBodyBattery2Info, long* pBodyBattery2Ratio);
long ZSDK_FirmwareVersionUp(ZSDK_CameraHandle handle, void* pUpdateData, long dataSize);
long ZSDK_LensVersionUp(ZSDK_CameraHandle handle, void* pUpdateData, long dataSize);

// RAW development
long ZSDK_SendRAWFromPC(ZSDK_CameraHandle handle, unsigned char* pImageBuff, unsigned long ulBuffSize);
long ZSDK_SetRAWSettings(ZSDK_CameraHandle handle, ZSDK_RAWSettings* pRAWSettings);
long ZSDK_GetRAWSettings(ZSDK_CameraHandle handle, ZSDK_RAWSettings* pRAWSettings);
long ZSDK_ConvertRAWImage(ZSDK_CameraHandle handle, long lQuality);
long ZSDK_GetIOPCode(ZSDK_CameraHandle handle, char* pIOPCode);
long ZSDK_GetTetherRAWConditionCode(ZSDK_CameraHandle handle, char* pTetherRAWConditionCode);
long ZSDK_GetTetherRawCompatibilityCode(ZSDK_CameraHandle handle, char* pTetherRawCompatibilityCode);

// Custom settings
long ZSDK_SetCustomSettingParameter(ZSDK_CameraHandle handle, long lCustomSetting, const char* pCustomname,
                                    long* pCustomSettingParameter, long* pResult);
long ZSDK_GetCustomSettingParameter(ZSDK_CameraHandle handle, long lCustomSetting, char* pCustomname,
                                    long* pCustomSettingParameter, long* pResult);

// Release
long ZSDK_CapPriorityMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetPriorityMode(ZSDK_CameraHandle h, long value);
long ZSDK_GetPriorityMode(ZSDK_CameraHandle h, long* value);
long ZSDK_CapRelease(ZSDK_CameraHandle h, long* count, long* modes);
long ZSDK_CapReleaseEx(ZSDK_CameraHandle h, long* count, long* modes);
long ZSDK_Release(ZSDK_CameraHandle h, long mode, long* shotOpt, long* afStatus);
long ZSDK_ReleaseEx(ZSDK_CameraHandle h, long mode, long* shotOpt, long* status);
long ZSDK_GetReleaseStatus(ZSDK_CameraHandle h, long* status);
long ZSDK_CapReleaseStatus(ZSDK_CameraHandle h, long* count, long* statuses);
long ZSDK_CapRecordingStatus(ZSDK_CameraHandle h, long* count, long* statuses);
long ZSDK_GetRecordingStatus(ZSDK_CameraHandle h, long* status);

// Images
long ZSDK_ReadImageInfo(ZSDK_CameraHandle h, ZSDK_ImageInformation* info);
long ZSDK_ReadImage(ZSDK_CameraHandle h, unsigned char* data, long size);
long ZSDK_ReadPreview(ZSDK_CameraHandle h, unsigned char* data, long size);
long ZSDK_DeleteImage(ZSDK_CameraHandle h);
long ZSDK_GetBufferCapacity(ZSDK_CameraHandle h, long* shootFrameNum, long* totalFrameNum);
long ZSDK_ClearAllImage(ZSDK_CameraHandle h);
long ZSDK_GetChangedProperty(ZSDK_CameraHandle h, ZSDK_CHANGEDPROPERTY* out);

// Model-common settings
long ZSDK_CapAEMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetAEMode(ZSDK_CameraHandle h, long mode);
long ZSDK_GetAEMode(ZSDK_CameraHandle h, long* pAeMode);
long ZSDK_CapShutterSpeed(ZSDK_CameraHandle h, long* plNumShutterSpeed, long* plShutterSpeed, long* plBulbCapable);
long ZSDK_SetShutterSpeed(ZSDK_CameraHandle h, long shutterSpeed, long extensionBit);
long ZSDK_GetShutterSpeed(ZSDK_CameraHandle h, long* pShutterSpeed, long* pExtensionBit);
long ZSDK_CapExposureBias(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetExposureBias(ZSDK_CameraHandle h, long value);
long ZSDK_GetExposureBias(ZSDK_CameraHandle h, long* value);
long ZSDK_CapDynamicRange(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetDynamicRange(ZSDK_CameraHandle h, long value);
long ZSDK_GetDynamicRange(ZSDK_CameraHandle h, long* value);
long ZSDK_CapSensitivity(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetSensitivity(ZSDK_CameraHandle h, long value);
long ZSDK_GetSensitivity(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMeteringMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMeteringMode(ZSDK_CameraHandle h, long value);
long ZSDK_GetMeteringMode(ZSDK_CameraHandle h, long* value);
long ZSDK_CapLensZoomPos(ZSDK_CameraHandle h, long* plNumZoomPos, long* plZoomPos, long* plFocusLength,
                         long* pl35mmFocusLength);
long ZSDK_GetLensZoomPos(ZSDK_CameraHandle h, long* value);
long ZSDK_SetLensZoomPos(ZSDK_CameraHandle h, long value);
long ZSDK_CapWBMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetWBMode(ZSDK_CameraHandle h, long value);
long ZSDK_GetWBMode(ZSDK_CameraHandle h, long* value);
long ZSDK_CapWBColorTemp(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetWBColorTemp(ZSDK_CameraHandle h, long value);
long ZSDK_GetWBColorTemp(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMediaRecord(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMediaRecord(ZSDK_CameraHandle h, long value);
long ZSDK_GetMediaRecord(ZSDK_CameraHandle h, long* value);
long ZSDK_CapForceMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetForceMode(ZSDK_CameraHandle h, long value);
long ZSDK_CapDriveMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_GetDriveMode(ZSDK_CameraHandle h, long* value);
long ZSDK_SetDriveMode(ZSDK_CameraHandle h, long value);
long ZSDK_CapAperture(ZSDK_CameraHandle h, long nZoomPos, long* pFNumberCount, long* pFNumberList);
long ZSDK_SetAperture(ZSDK_CameraHandle h, long value);
long ZSDK_GetAperture(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMode(ZSDK_CameraHandle h, long value);
long ZSDK_GetMode(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieShutterSpeed(ZSDK_CameraHandle h, long* plNumShutterSpeed, long long* pllShutterSpeed);
long ZSDK_SetMovieShutterSpeed(ZSDK_CameraHandle h, long long llShutterSpeed);
long ZSDK_GetMovieShutterSpeed(ZSDK_CameraHandle h, long long* pllShutterSpeed);
long ZSDK_CapMovieExposureBias(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieExposureBias(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieExposureBias(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieSensitivity(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieSensitivity(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieSensitivity(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieAperture(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieAperture(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieAperture(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieDynamicRange(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieDynamicRange(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieDynamicRange(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieMeteringMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieMeteringMode(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieMeteringMode(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieWBMode(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieWBMode(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieWBMode(ZSDK_CameraHandle h, long* value);
long ZSDK_CapMovieWBColorTemp(ZSDK_CameraHandle h, long* count, long* values);
long ZSDK_SetMovieWBColorTemp(ZSDK_CameraHandle h, long value);
long ZSDK_GetMovieWBColorTemp(ZSDK_CameraHandle h, long* value);
long ZSDK_GetErrorDetails(ZSDK_CameraHandle h, long* plERRCode);
long ZSDK_SetBackupSettings(ZSDK_CameraHandle handle, long lSize, void* pBackup);
long ZSDK_GetBackupSettings(ZSDK_CameraHandle handle, long* plSize, void* pBackup);

#ifdef __cplusplus
}  // extern "C"
#endif
