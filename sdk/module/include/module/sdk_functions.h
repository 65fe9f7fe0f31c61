#pragma once
// The hand-written exports of a model-family module: the front hooks and the SDK_ functions that
// are not one of the standard shapes. Names, argument order and records are the interface's.
#include <cstdint>

#include "core/sdk_property.h"
#include "commands/exposure/exposure_commands.h"
#include "commands/frameguide/frame_records.h"
#include "commands/image/image_information.h"
#include "commands/whitebalance/wb_records.h"
#include "params/device_information.h"
#include "core/camera_property_list.h"
#include "core/sdk_types.h"
#include "module/records.h"
#include "port/export.h"

class CSDKAPI;

extern "C" {

// Front hooks.
CAPDECK_EXPORT long ZSDK_APICode2APIInfo(long apiCode, char* name, long* argCount, char* signature);
CAPDECK_EXPORT long ZSDK_InitByZSDK(ZSDK_CameraHandle hCamera, CSDKAPI* instance);
CAPDECK_EXPORT long ZSDK_ExitByZSDK(ZSDK_CameraHandle hCamera, CSDKAPI* instance);
CAPDECK_EXPORT long ZSDK_PropChangedNotify(ZSDK_CameraHandle hCamera, const CCameraPropertyList::PropData* data,
                                           CCameraPropertyList::PropData** out);
CAPDECK_EXPORT long ZSDK_GetChangedProperty(ZSDK_CameraHandle hCamera, void* list, SDK_CHANGEDPROPERTY* block);
CAPDECK_EXPORT int DEBUG_SaveBinary();

// Session and device (block 0x10xx).
CAPDECK_EXPORT long SDK_Init(void* bundle);
CAPDECK_EXPORT long SDK_Exit();
CAPDECK_EXPORT long SDK_Detect(long reserved, long* pCount);
CAPDECK_EXPORT long SDK_Open(long devIndex, ZSDK_CameraHandle* phCamera, ZSDK_UserCallback callback,
                             unsigned long userParam);
CAPDECK_EXPORT long SDK_Close(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_PowerOFF(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_GetSerialNo(long devIndex, char* pSerialNo);
CAPDECK_EXPORT long SDK_GetDeviceInfo(ZSDK_CameraHandle hCamera, ZSDK_DeviceInformation* pDevInfo);
CAPDECK_EXPORT long SDK_GetVersionString(char* pVersionString);
// Version texts such as "4.12" (at most five characters and the terminator).
CAPDECK_EXPORT long SDK_GetFirmwareVersion(ZSDK_CameraHandle hCamera, char* pFirmwareVersion);
CAPDECK_EXPORT long SDK_GetLensVersion(ZSDK_CameraHandle hCamera, char* pLensVersion);
CAPDECK_EXPORT long SDK_SetStandbyMode(ZSDK_CameraHandle hCamera, long standbyMode);
CAPDECK_EXPORT long SDK_GetChangedProperty(ZSDK_CameraHandle hCamera, SDK_CHANGEDPROPERTY* pChangedProperty);
CAPDECK_EXPORT long SDK_SetShootingTimeout(long seconds);
CAPDECK_EXPORT long SDK_GetErrorNumber(ZSDK_CameraHandle hCamera, long* pAPICode, long* pERRCode);
CAPDECK_EXPORT long SDK_WriteDeviceName(ZSDK_CameraHandle hCamera, const char* deviceName);
CAPDECK_EXPORT long SDK_SetPriorityMode(ZSDK_CameraHandle hCamera, long priorityMode);
CAPDECK_EXPORT long SDK_GetPriorityMode(ZSDK_CameraHandle hCamera, long* pPriorityMode);
CAPDECK_EXPORT long SDK_GetStandbyMode(ZSDK_CameraHandle hCamera, long* pStandbyMode);

// Exposure.
CAPDECK_EXPORT long SDK_SetShutterSpeed(ZSDK_CameraHandle hCamera, long shutterSpeed, long extensionBit);
CAPDECK_EXPORT long SDK_GetShutterSpeed(ZSDK_CameraHandle hCamera, long* pShutterSpeed, long* pExtensionBit);
CAPDECK_EXPORT long SDK_SetExposureBias(ZSDK_CameraHandle hCamera, long exposureBias);
CAPDECK_EXPORT long SDK_GetExposureBias(ZSDK_CameraHandle hCamera, long* pExposureBias);
CAPDECK_EXPORT long SDK_SetAperture(ZSDK_CameraHandle hCamera, long aperture);
CAPDECK_EXPORT long SDK_GetAperture(ZSDK_CameraHandle hCamera, long* pAperture);
CAPDECK_EXPORT long SDK_GetApertureCaps(ZSDK_CameraHandle hCamera, long* pValidIrisOpen, long* pValidIrisClose);
CAPDECK_EXPORT long SDK_CapSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGainLo_Min, long* plGainHi_Min,
                                               long* plGainLo_Max, long* plGainHi_Max);
CAPDECK_EXPORT long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGainLo, long lGainHi);
CAPDECK_EXPORT long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGainLo, long* plGainHi);
CAPDECK_EXPORT long SDK_SetAEMode(ZSDK_CameraHandle hCamera, long aeMode);
CAPDECK_EXPORT long SDK_GetAEMode(ZSDK_CameraHandle hCamera, long* pAEMode);
CAPDECK_EXPORT long SDK_SetISOAutoSetting(ZSDK_CameraHandle hCamera, long nISOAuto, ZSDK_ISOAutoSetting* pSetting);
CAPDECK_EXPORT long SDK_GetISOAutoSetting(ZSDK_CameraHandle hCamera, long nISOAuto, ZSDK_ISOAutoSetting* pSetting);
CAPDECK_EXPORT long SDK_SetPhotometryLevel(ZSDK_CameraHandle hCamera, long meteringMode, long photometryLevel);
CAPDECK_EXPORT long SDK_GetPhotometryLevel(ZSDK_CameraHandle hCamera, long meteringMode, long* pPhotometryLevel);

// Image settings.
CAPDECK_EXPORT long SDK_CapImageSize(ZSDK_CameraHandle hCamera, long* plNum, long* plImageSize);
// Generated from the converting rows, or a family's own (sdk/variants/KV0021).
CAPDECK_EXPORT long SDK_SetImageSize(ZSDK_CameraHandle hCamera, long lImageSize);
CAPDECK_EXPORT long SDK_GetImageSize(ZSDK_CameraHandle hCamera, long* plImageSize);
CAPDECK_EXPORT long SDK_CapMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCoolNum, long* plRedGreenNum,
                                              long* plWarmCool, long* plRedGreen);
CAPDECK_EXPORT long SDK_CapGrainEffect(ZSDK_CameraHandle hCamera, long* plNum, long* plEffect);
CAPDECK_EXPORT long SDK_SetGrainEffect(ZSDK_CameraHandle hCamera, long lEffect);
CAPDECK_EXPORT long SDK_SetMonochromaticColor(ZSDK_CameraHandle hCamera, long lWarmCool, long lRedGreen);
CAPDECK_EXPORT long SDK_GetMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCool, long* plRedGreen);
CAPDECK_EXPORT long SDK_SetFilmSimulationTune(ZSDK_CameraHandle hCamera, long mode, long item, long tune);
CAPDECK_EXPORT long SDK_GetFilmSimulationTune(ZSDK_CameraHandle hCamera, long mode, long item, long* pTune);
CAPDECK_EXPORT long SDK_SetBKTFrame(ZSDK_CameraHandle hCamera, long bktFrame);
CAPDECK_EXPORT long SDK_GetBKTFrame(ZSDK_CameraHandle hCamera, long* pBKTFrame);
CAPDECK_EXPORT long SDK_SetDetectedFaceFrame(ZSDK_CameraHandle hCamera, SDK_FaceFrameInfo* pFrameInfo);
CAPDECK_EXPORT long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting, long lDestination,
                                         long lSource);
CAPDECK_EXPORT long SDK_SetMovieCustomSetting(ZSDK_CameraHandle hCamera, long customSetting, long lDestination,
                                              long lSource);
// A custom name read back needs room for 512 bytes.
CAPDECK_EXPORT long SDK_SetCustomName(ZSDK_CameraHandle hCamera, long customSetting, const char* pCustomName);
CAPDECK_EXPORT long SDK_GetCustomName(ZSDK_CameraHandle hCamera, long customSetting, char* pCustomName);
CAPDECK_EXPORT long SDK_SetMovieCustomName(ZSDK_CameraHandle hCamera, long customSetting, const char* pCustomName);
CAPDECK_EXPORT long SDK_GetMovieCustomName(ZSDK_CameraHandle hCamera, long customSetting, char* pCustomName);
// The face list holds at most 16 records (the camera's face dataset); give room for 16.
CAPDECK_EXPORT long SDK_GetDetectedFaceFrame(ZSDK_CameraHandle hCamera, long* plNum, SDK_FaceFrameInfo* pFrameInfo);
CAPDECK_EXPORT long SDK_GetCommandDialStatus(ZSDK_CameraHandle hCamera, long* plShutterSpeed, long* plExposureBias,
                                             long* plSensitivity, long* plAperture);

// Focus and AF.
CAPDECK_EXPORT long SDK_CapAFMode(ZSDK_CameraHandle hCamera, long lAngle, long* plNum, long* plAFMode);
CAPDECK_EXPORT long SDK_SetAFMode(ZSDK_CameraHandle hCamera, long lAngle, long afMode);
CAPDECK_EXPORT long SDK_GetAFMode(ZSDK_CameraHandle hCamera, long lAngle, long* pAfMode);
CAPDECK_EXPORT long SDK_CapFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusAreaMin,
                                     SDK_FocusArea* pFocusAreaMax);
CAPDECK_EXPORT long SDK_SetFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusArea);
CAPDECK_EXPORT long SDK_GetFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusArea);
CAPDECK_EXPORT long SDK_CapMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea_Min,
                                          SDK_FocusArea* pFocusArea_Max);
CAPDECK_EXPORT long SDK_SetMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea);
CAPDECK_EXPORT long SDK_GetMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea);
CAPDECK_EXPORT long SDK_CapShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long* plNum,
                                               long* pPriority);
CAPDECK_EXPORT long SDK_SetShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long priority);
CAPDECK_EXPORT long SDK_GetShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long* pPriority);
CAPDECK_EXPORT long SDK_CapFocusPos(ZSDK_CameraHandle hCamera, long* plSizeFocusPosCap, long* pFocusPosCap);
// The limiter indicator is six longs; a limiter range entry, an AF-C parameter set and a zone value are
// two, three and two longs; a zone capability entry is five (mode, minimum pair, maximum pair); the
// tracking frame is eight.
CAPDECK_EXPORT long SDK_CapFocusLimiterPos(ZSDK_CameraHandle hCamera, long* plPosNum, long* plModeNum,
                                           long* plFocusLimiterPos, long* plMode);
CAPDECK_EXPORT long SDK_SetFocusLimiterPos(ZSDK_CameraHandle hCamera, long lFocusLimiterPos, long lMode);
CAPDECK_EXPORT long SDK_GetFocusLimiterIndicator(ZSDK_CameraHandle hCamera, long* pFocusLimiterIndicator);
CAPDECK_EXPORT long SDK_GetFocusLimiterRange(ZSDK_CameraHandle hCamera, long* plNum, long* pFocusLimiter);
CAPDECK_EXPORT long SDK_CapAFCCustom(ZSDK_CameraHandle hCamera, long* plNum, long* plMode, long* pParam_Min,
                                     long* pParam_Max);
CAPDECK_EXPORT long SDK_SetAFCCustom(ZSDK_CameraHandle hCamera, long lMode, long* pParam);
CAPDECK_EXPORT long SDK_GetAFCCustom(ZSDK_CameraHandle hCamera, long* plMode, long* pParam);
CAPDECK_EXPORT long SDK_CapAFZoneCustom(ZSDK_CameraHandle hCamera, long* plNum, long* pZoneCustom);
CAPDECK_EXPORT long SDK_SetAFZoneCustom(ZSDK_CameraHandle hCamera, long lMode, long* pZoneCustom);
CAPDECK_EXPORT long SDK_GetAFZoneCustom(ZSDK_CameraHandle hCamera, long lMode, long* pZoneCustom);
CAPDECK_EXPORT long SDK_GetTrackingAfFrameInfo(ZSDK_CameraHandle hCamera, long* pFrameInfo);

// Lens.
CAPDECK_EXPORT long SDK_GetCropMode(ZSDK_CameraHandle hCamera, long* plCropMode, long* plCropModeStatus);
CAPDECK_EXPORT long SDK_GetTiltShiftLensStatus(ZSDK_CameraHandle hCamera, long* plTilt, long* plShift,
                                               long* plRotate);
CAPDECK_EXPORT long SDK_GetCropAreaFrameInfo(ZSDK_CameraHandle hCamera, SDK_CropAreaFrameInfo* pFrameInfo);
CAPDECK_EXPORT long SDK_CapZoomOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                                         long* plSpeed);
CAPDECK_EXPORT long SDK_SetZoomOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed);
CAPDECK_EXPORT long SDK_CapFocusOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                                          long* plSpeed);
CAPDECK_EXPORT long SDK_SetFocusOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed);

// White balance and live view gains.
CAPDECK_EXPORT long SDK_SetWhiteBalanceMode(ZSDK_CameraHandle hCamera, long wbMode, long colorTemp);
CAPDECK_EXPORT long SDK_GetWhiteBalanceMode(ZSDK_CameraHandle hCamera, long* pWbMode, long* pColorTemp);
CAPDECK_EXPORT long SDK_SetLiveViewWhiteBalanceMode(ZSDK_CameraHandle hCamera, long wbMode);
CAPDECK_EXPORT long SDK_GetLiveViewWhiteBalanceMode(ZSDK_CameraHandle hCamera, long* pWbMode);
CAPDECK_EXPORT long SDK_SetAutoWhiteBalance(ZSDK_CameraHandle hCamera, long* pResult);
CAPDECK_EXPORT long SDK_CapWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTuneR_Min,
                                            long* plTuneB_Min, long* plTuneR_Max, long* plTuneB_Max);
CAPDECK_EXPORT long SDK_SetWhiteBalanceTune(ZSDK_CameraHandle hCamera, long wbMode, long tune1, long tune2);
CAPDECK_EXPORT long SDK_GetWhiteBalanceTune(ZSDK_CameraHandle hCamera, long wbMode, long* pTune1, long* pTune2);
CAPDECK_EXPORT long SDK_SetCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
CAPDECK_EXPORT long SDK_GetCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
CAPDECK_EXPORT long SDK_SetMovieCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
CAPDECK_EXPORT long SDK_GetMovieCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
CAPDECK_EXPORT long SDK_SetCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                        SDK_WB_INFO* pInfo);
CAPDECK_EXPORT long SDK_GetCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                        SDK_WB_INFO* pInfo);
CAPDECK_EXPORT long SDK_SetMovieCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                             SDK_WB_INFO* pInfo);
CAPDECK_EXPORT long SDK_GetMovieCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                             SDK_WB_INFO* pInfo);
CAPDECK_EXPORT long SDK_SetFlashRepeatingMode(ZSDK_CameraHandle hCamera, long power, long repeatCount,
                                              long repeatInterval);
CAPDECK_EXPORT long SDK_GetFlashRepeatingMode(ZSDK_CameraHandle hCamera, long* pPower, long* pRepeatCount,
                                              long* pRepeatInterval);
CAPDECK_EXPORT long SDK_SetFlashCommanderMode(ZSDK_CameraHandle hCamera, long mode1, long level1, long mode2,
                                              long level2, long mode3, long level3, long setting4);
CAPDECK_EXPORT long SDK_GetFlashCommanderMode(ZSDK_CameraHandle hCamera, long* pMode1, long* pLevel1, long* pMode2,
                                              long* pLevel2, long* pMode3, long* pLevel3, long* pSetting4);
CAPDECK_EXPORT long SDK_SetWhiteBalanceGain(ZSDK_CameraHandle hCamera, long rGain, long bGain);
CAPDECK_EXPORT long SDK_GetWhiteBalanceGain(ZSDK_CameraHandle hCamera, long* pRGain, long* pBGain);
CAPDECK_EXPORT long SDK_SetLiveViewWhiteBalanceGain(ZSDK_CameraHandle hCamera, long rGain, long bGain);
CAPDECK_EXPORT long SDK_GetLiveViewWhiteBalanceGain(ZSDK_CameraHandle hCamera, long* pRGain, long* pBGain);

// Release and image transfer.
CAPDECK_EXPORT long SDK_Shoot(ZSDK_CameraHandle hCamera, long* pImageCnt, long* pAfStatus);
CAPDECK_EXPORT long SDK_ShootS1(ZSDK_CameraHandle hCamera, long* pAfStatus);
CAPDECK_EXPORT long SDK_CancelS1(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_ShootS2(ZSDK_CameraHandle hCamera, long* pImageCnt);
CAPDECK_EXPORT long SDK_ShootS2toS0(ZSDK_CameraHandle hCamera, long* pImageCnt);
CAPDECK_EXPORT long SDK_StartBulb(ZSDK_CameraHandle hCamera, long* pAfStatus);
CAPDECK_EXPORT long SDK_StopBulb(ZSDK_CameraHandle hCamera, long* pImageCnt);
CAPDECK_EXPORT long SDK_1PushAF(ZSDK_CameraHandle hCamera, long* pAfStatus);
CAPDECK_EXPORT long SDK_ReadImageInfo(ZSDK_CameraHandle hCamera, long lThumbnail, SDK_ImageInformation* pImageInfo);
CAPDECK_EXPORT long SDK_ReadImage(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize);
CAPDECK_EXPORT long SDK_ReadThumbnail(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize);
CAPDECK_EXPORT long SDK_DeleteImage(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_ClearAllImage(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_WriteImageInfo(ZSDK_CameraHandle hCamera, SDK_ImageInformation* pImageInfo);
CAPDECK_EXPORT long SDK_WriteImage(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize);

// Live view.
CAPDECK_EXPORT long SDK_StartLiveView(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_StopLiveView(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_StartLiveViewLocal(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_GetLiveViewData(ZSDK_CameraHandle hCamera, long* plSize, unsigned char* pData);
// Standard-shape rows in most families; a family that maps the zoom values writes them out.
CAPDECK_EXPORT long SDK_CapThroughImageZoom(ZSDK_CameraHandle hCamera, long* plNum, long* plZoom);
CAPDECK_EXPORT long SDK_SetThroughImageZoom(ZSDK_CameraHandle hCamera, long lZoom);
CAPDECK_EXPORT long SDK_GetThroughImageZoom(ZSDK_CameraHandle hCamera, long* plZoom);

// Generic property access.
CAPDECK_EXPORT long SDK_GetPropertyCaps(ZSDK_CameraHandle hCamera, long nPropertyCode, long* peValueDataType,
                                        long* peValueType, long* pnValueCount, void* pValue);
CAPDECK_EXPORT long SDK_SetPropertyValue(ZSDK_CameraHandle hCamera, long nPropertyCode, long eDataType,
                                         void* pValue);
CAPDECK_EXPORT long SDK_GetPropertyValue(ZSDK_CameraHandle hCamera, long nPropertyCode, long eDataType,
                                         void* pValue);

}  // extern "C"
#include "module/sdk_functions_blocks.h"
#include "module/sdk_functions_cloud.h"
#include "module/sdk_functions_transfer.h"
