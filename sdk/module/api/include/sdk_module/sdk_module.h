/*
 * Declares plain C entry points that hand results back through caller-supplied pointers, because
 * the return value only tells success from failure. A session runs from SDK_Init and SDK_Detect to
 * SDK_Open, which yields the camera handle that the camera calls take first, and ends with
 * SDK_Close and SDK_Exit. Many settings come as a Cap call for the accepted values or limits, with
 * a Set and a Get beside it. C linkage keeps the names unmangled so they can be bound by name,
 * which also rules out overloads. Sizes follow the platform's long, 8 bytes in a 64-bit macOS
 * process.
 */
#pragma once
// The C interface of a model-family module (KV00xxAPI.bundle) for callers outside the module: its
// hand-written SDK_ exports over the records of <sdk_module/sdk_module_records.h>. The standard
// shapes of the row table (capability "Cpp", set "Sl", get "Gp") are generated per family and bound
// by name through the API info table. Every function returns 0 or -1; SDK_GetErrorNumber gives the
// failure. Include as <sdk_module/sdk_module.h>.
#include "sdk_module/sdk_module_records.h"

#if defined(__GNUC__)
// Keeps a function in the bundle's dynamic symbol table even when the module is built with hidden
// visibility. Without it a lookup by name would not find the function in such a build.
#define SDK_MODULE_API __attribute__((visibility("default")))
#else
#define SDK_MODULE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Session and device (block 0x10xx).
SDK_MODULE_API long SDK_Init(void* bundle);
// Takes no handle, so it ends the module's session as a whole and not one camera's. Handles
// obtained from SDK_Open are given back one at a time through SDK_Close.
SDK_MODULE_API long SDK_Exit(void);
// The number of devices comes back through pCount and not as the return value, so a count of 0 and
// a failed call stay distinguishable.
SDK_MODULE_API long SDK_Detect(long reserved, long* pCount);
// The handle is an output here and is passed by value afterwards. userParam is an integer, so a
// caller that wants to carry a pointer in it needs a platform where unsigned long is as wide as a
// pointer, which holds on 64-bit macOS but not on 64-bit Windows.
SDK_MODULE_API long SDK_Open(long devIndex, ZSDK_CameraHandle* phCamera, ZSDK_UserCallback callback,
                             unsigned long userParam);
// The handle arrives by value, so this call cannot reset the caller's variable. The caller has to
// drop its own copy after closing.
SDK_MODULE_API long SDK_Close(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_PowerOFF(ZSDK_CameraHandle hCamera);
// Selects the device by index, as SDK_Open does, and not by handle. No size goes with pSerialNo,
// so the buffer must be large enough before the call.
SDK_MODULE_API long SDK_GetSerialNo(long devIndex, char* pSerialNo);
SDK_MODULE_API long SDK_GetDeviceInfo(ZSDK_CameraHandle hCamera, ZSDK_DeviceInformation* pDevInfo);
SDK_MODULE_API long SDK_GetVersionString(char* pVersionString);
// Version texts such as "4.12" (at most five characters and the terminator).
SDK_MODULE_API long SDK_GetFirmwareVersion(ZSDK_CameraHandle hCamera, char* pFirmwareVersion);
// Six bytes hold the longest text of this form, five characters and the terminator. A text such as
// "4.12" uses five of them.
SDK_MODULE_API long SDK_GetLensVersion(ZSDK_CameraHandle hCamera, char* pLensVersion);
SDK_MODULE_API long SDK_SetStandbyMode(ZSDK_CameraHandle hCamera, long standbyMode);
SDK_MODULE_API long SDK_GetChangedProperty(ZSDK_CameraHandle hCamera, SDK_CHANGEDPROPERTY* pChangedProperty);
// Has no handle parameter, so a caller cannot give two open cameras different timeouts through
// this call.
SDK_MODULE_API long SDK_SetShootingTimeout(long seconds);
// Both codes are outputs, and this call itself reports through the same 0 or -1. Check its own
// return value before using *pAPICode and *pERRCode.
SDK_MODULE_API long SDK_GetErrorNumber(ZSDK_CameraHandle hCamera, long* pAPICode, long* pERRCode);
SDK_MODULE_API long SDK_WriteDeviceName(ZSDK_CameraHandle hCamera, const char* deviceName);
SDK_MODULE_API long SDK_SetPriorityMode(ZSDK_CameraHandle hCamera, long priorityMode);
SDK_MODULE_API long SDK_GetPriorityMode(ZSDK_CameraHandle hCamera, long* pPriorityMode);
SDK_MODULE_API long SDK_GetStandbyMode(ZSDK_CameraHandle hCamera, long* pStandbyMode);

// Exposure.
SDK_MODULE_API long SDK_SetShutterSpeed(ZSDK_CameraHandle hCamera, long shutterSpeed, long extensionBit);
// A shutter speed is the pair of value and extension bit. Code that saves the speed and restores
// it later must keep both numbers and pass both to SDK_SetShutterSpeed.
SDK_MODULE_API long SDK_GetShutterSpeed(ZSDK_CameraHandle hCamera, long* pShutterSpeed, long* pExtensionBit);
SDK_MODULE_API long SDK_SetExposureBias(ZSDK_CameraHandle hCamera, long exposureBias);
SDK_MODULE_API long SDK_GetExposureBias(ZSDK_CameraHandle hCamera, long* pExposureBias);
SDK_MODULE_API long SDK_SetAperture(ZSDK_CameraHandle hCamera, long aperture);
SDK_MODULE_API long SDK_GetAperture(ZSDK_CameraHandle hCamera, long* pAperture);
// Reports two ends, open and closed, where other capability calls give a count and a list. There
// is no count to size a buffer by; two longs are enough.
SDK_MODULE_API long SDK_GetApertureCaps(ZSDK_CameraHandle hCamera, long* pValidIrisOpen, long* pValidIrisClose);
// The four outputs are grouped by limit and not by gain: low and high minimum first, then low and
// high maximum. With a low gain of 1 to 5 and a high gain of 2 to 6 they read 1, 2, 5, 6. All four
// have the same type, so the compiler does not catch a swapped pair.
SDK_MODULE_API long SDK_CapSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGainLo_Min, long* plGainHi_Min,
                                               long* plGainLo_Max, long* plGainHi_Max);
// Takes the low and the high gain together, so changing one of them means passing the current
// value of the other, as read by SDK_GetSensitivityFineTune.
SDK_MODULE_API long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGainLo, long lGainHi);
SDK_MODULE_API long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGainLo, long* plGainHi);
SDK_MODULE_API long SDK_SetAEMode(ZSDK_CameraHandle hCamera, long aeMode);
SDK_MODULE_API long SDK_GetAEMode(ZSDK_CameraHandle hCamera, long* pAEMode);
SDK_MODULE_API long SDK_SetISOAutoSetting(ZSDK_CameraHandle hCamera, long nISOAuto, ZSDK_ISOAutoSetting* pSetting);
// nISOAuto is an input that selects which setting is read, and only pSetting is filled. It must
// name the same entry that was given to SDK_SetISOAutoSetting to read that entry back.
SDK_MODULE_API long SDK_GetISOAutoSetting(ZSDK_CameraHandle hCamera, long nISOAuto, ZSDK_ISOAutoSetting* pSetting);
SDK_MODULE_API long SDK_SetPhotometryLevel(ZSDK_CameraHandle hCamera, long meteringMode, long photometryLevel);
// The level is kept per metering mode: the mode goes in by value and only the level comes out.
// This call does not tell which metering mode is in use.
SDK_MODULE_API long SDK_GetPhotometryLevel(ZSDK_CameraHandle hCamera, long meteringMode, long* pPhotometryLevel);

// Image settings.
SDK_MODULE_API long SDK_CapImageSize(ZSDK_CameraHandle hCamera, long* plNum, long* plImageSize);
// Generated from the converting rows, or a family's own (sdk/variants/KV0021).
SDK_MODULE_API long SDK_SetImageSize(ZSDK_CameraHandle hCamera, long lImageSize);
SDK_MODULE_API long SDK_GetImageSize(ZSDK_CameraHandle hCamera, long* plImageSize);
// Both counts come first and both lists after them, unlike SDK_CapZoomOperation, where each count
// is followed by its own list. The two axes are counted separately: 3 values on one and 5 on the
// other need room for 3 and 5 longs, not for 15 pairs.
SDK_MODULE_API long SDK_CapMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCoolNum, long* plRedGreenNum,
                                              long* plWarmCool, long* plRedGreen);
// Has the "Cpp" shape, a count pointer and a list pointer after the handle. A signature starting
// with C passes SignatureFitsRoute for 0x1401 and is refused for 0x1402 and 0x1403, so capability,
// set and get functions cannot be reached through each other's entry points.
SDK_MODULE_API long SDK_CapGrainEffect(ZSDK_CameraHandle hCamera, long* plNum, long* plEffect);
// Has the "Sl" shape, one long by value after the handle. SignatureFitsRoute looks at the first
// letter alone and accepts either case, so it checks the kind of call but not the number or types
// of the arguments.
SDK_MODULE_API long SDK_SetGrainEffect(ZSDK_CameraHandle hCamera, long lEffect);
SDK_MODULE_API long SDK_SetMonochromaticColor(ZSDK_CameraHandle hCamera, long lWarmCool, long lRedGreen);
SDK_MODULE_API long SDK_GetMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCool, long* plRedGreen);
// The tune is addressed by two selectors, mode and item, and the value comes last. All three are
// plain longs, so a wrong order compiles without a warning.
SDK_MODULE_API long SDK_SetFilmSimulationTune(ZSDK_CameraHandle hCamera, long mode, long item, long tune);
SDK_MODULE_API long SDK_GetFilmSimulationTune(ZSDK_CameraHandle hCamera, long mode, long item, long* pTune);
SDK_MODULE_API long SDK_SetBKTFrame(ZSDK_CameraHandle hCamera, long bktFrame);
SDK_MODULE_API long SDK_GetBKTFrame(ZSDK_CameraHandle hCamera, long* pBKTFrame);
// Takes a record pointer without a count, in contrast to SDK_GetDetectedFaceFrame, whose count is
// both the room on entry and the result on return.
SDK_MODULE_API long SDK_SetDetectedFaceFrame(ZSDK_CameraHandle hCamera, SDK_FaceFrameInfo* pFrameInfo);
// The destination comes before the source, as in memcpy. Reversing them still compiles and names
// the copy in the opposite direction.
SDK_MODULE_API long SDK_SetCustomSetting(ZSDK_CameraHandle hCamera, long customSetting, long lDestination,
                                         long lSource);
SDK_MODULE_API long SDK_SetMovieCustomSetting(ZSDK_CameraHandle hCamera, long customSetting, long lDestination,
                                              long lSource);
// A custom name read back needs room for 512 bytes.
SDK_MODULE_API long SDK_SetCustomName(ZSDK_CameraHandle hCamera, long customSetting, const char* pCustomName);
SDK_MODULE_API long SDK_GetCustomName(ZSDK_CameraHandle hCamera, long customSetting, char* pCustomName);
SDK_MODULE_API long SDK_SetMovieCustomName(ZSDK_CameraHandle hCamera, long customSetting, const char* pCustomName);
SDK_MODULE_API long SDK_GetMovieCustomName(ZSDK_CameraHandle hCamera, long customSetting, char* pCustomName);
// *plNum on entry is the room at pFrameInfo, in records, and on return the camera's count. The camera's
// face dataset holds at most 16 records: give room for 16 and set *plNum to 16. A room below zero is
// error 4; a list longer than the room is error 22, with no record written. With pFrameInfo null
// only the count is read.
SDK_MODULE_API long SDK_GetDetectedFaceFrame(ZSDK_CameraHandle hCamera, long* plNum, SDK_FaceFrameInfo* pFrameInfo);
SDK_MODULE_API long SDK_GetCommandDialStatus(ZSDK_CameraHandle hCamera, long* plShutterSpeed, long* plExposureBias,
                                             long* plSensitivity, long* plAperture);

// Focus and AF.
SDK_MODULE_API long SDK_CapAFMode(ZSDK_CameraHandle hCamera, long lAngle, long* plNum, long* plAFMode);
// The mode is set for one lAngle at a time. Reading it back with SDK_GetAFMode needs the same
// lAngle, and a value for another angle takes a call of its own.
SDK_MODULE_API long SDK_SetAFMode(ZSDK_CameraHandle hCamera, long lAngle, long afMode);
SDK_MODULE_API long SDK_GetAFMode(ZSDK_CameraHandle hCamera, long lAngle, long* pAfMode);
// The two limits are whole SDK_FocusArea records and belong to the given nDir, so ask again for
// another direction before checking an area against them.
SDK_MODULE_API long SDK_CapFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusAreaMin,
                                     SDK_FocusArea* pFocusAreaMax);
// The pointer is not const although the area is an input. A caller holding a const record has to
// pass a copy.
SDK_MODULE_API long SDK_SetFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusArea);
SDK_MODULE_API long SDK_GetFocusArea(ZSDK_CameraHandle hCamera, long nDir, SDK_FocusArea* pFocusArea);
SDK_MODULE_API long SDK_CapMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea_Min,
                                          SDK_FocusArea* pFocusArea_Max);
SDK_MODULE_API long SDK_SetMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea);
SDK_MODULE_API long SDK_GetMovieFocusArea(ZSDK_CameraHandle hCamera, long nDirection, SDK_FocusArea* pFocusArea);
// The accepted priorities are asked for per focus mode. A list read for one nFocusMode should not
// be used to check a value meant for another.
SDK_MODULE_API long SDK_CapShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long* plNum,
                                               long* pPriority);
SDK_MODULE_API long SDK_SetShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long priority);
SDK_MODULE_API long SDK_GetShutterPriorityMode(ZSDK_CameraHandle hCamera, long nFocusMode, long* pPriority);
SDK_MODULE_API long SDK_CapFocusPos(ZSDK_CameraHandle hCamera, long* plSizeFocusPosCap, long* pFocusPosCap);
// The limiter indicator is six longs; a limiter range entry, an AF-C parameter set and a zone value are
// two, three and two longs; a zone capability entry is five (mode, minimum pair, maximum pair); the
// tracking frame is eight.
SDK_MODULE_API long SDK_CapFocusLimiterPos(ZSDK_CameraHandle hCamera, long* plPosNum, long* plModeNum,
                                           long* plFocusLimiterPos, long* plMode);
// Takes a position and a mode, the two things SDK_CapFocusLimiterPos reports with separate counts
// and lists.
SDK_MODULE_API long SDK_SetFocusLimiterPos(ZSDK_CameraHandle hCamera, long lFocusLimiterPos, long lMode);
// The output must have room for all six longs, 48 bytes where long has 8. No count is passed or
// returned.
SDK_MODULE_API long SDK_GetFocusLimiterIndicator(ZSDK_CameraHandle hCamera, long* pFocusLimiterIndicator);
// *plNum counts entries and not longs. Each entry is two longs, so 4 entries fill 8 longs and
// entry i starts at index 2 * i.
SDK_MODULE_API long SDK_GetFocusLimiterRange(ZSDK_CameraHandle hCamera, long* plNum, long* pFocusLimiter);
SDK_MODULE_API long SDK_CapAFCCustom(ZSDK_CameraHandle hCamera, long* plNum, long* plMode, long* pParam_Min,
                                     long* pParam_Max);
// pParam points to one set of three longs for the mode in lMode. Nothing in the call carries the
// length, so a shorter array would be read past its end.
SDK_MODULE_API long SDK_SetAFCCustom(ZSDK_CameraHandle hCamera, long lMode, long* pParam);
// Unlike SDK_GetAFZoneCustom, where the caller chooses the mode, the mode is an output here and
// tells which one the three longs at pParam belong to.
SDK_MODULE_API long SDK_GetAFCCustom(ZSDK_CameraHandle hCamera, long* plMode, long* pParam);
// *plNum counts entries of five longs, so 3 entries need room for 15 longs. Entry i starts at
// index 5 * i: the mode is at offset 0, the minimum pair at 1 and 2, the maximum pair at 3 and 4.
SDK_MODULE_API long SDK_CapAFZoneCustom(ZSDK_CameraHandle hCamera, long* plNum, long* pZoneCustom);
// Passes just the two longs of the zone value, with the mode as a separate argument. A five-long
// capability entry cannot be handed over as it is, because its first long is the mode.
SDK_MODULE_API long SDK_SetAFZoneCustom(ZSDK_CameraHandle hCamera, long lMode, long* pZoneCustom);
SDK_MODULE_API long SDK_GetAFZoneCustom(ZSDK_CameraHandle hCamera, long lMode, long* pZoneCustom);
// Needs room for eight longs, 64 bytes where long has 8. The frame is a flat array of longs and
// not a record type.
SDK_MODULE_API long SDK_GetTrackingAfFrameInfo(ZSDK_CameraHandle hCamera, long* pFrameInfo);

// Lens.
SDK_MODULE_API long SDK_GetCropMode(ZSDK_CameraHandle hCamera, long* plCropMode, long* plCropModeStatus);
SDK_MODULE_API long SDK_GetTiltShiftLensStatus(ZSDK_CameraHandle hCamera, long* plTilt, long* plShift,
                                               long* plRotate);
SDK_MODULE_API long SDK_GetCropAreaFrameInfo(ZSDK_CameraHandle hCamera, SDK_CropAreaFrameInfo* pFrameInfo);
// Two lists in one call, each count directly followed by its list: settings first, then speeds.
// Their lengths are separate, so each list needs a buffer sized by its own count.
SDK_MODULE_API long SDK_CapZoomOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                                         long* plSpeed);
// lSetting and lSpeed correspond to the two lists of SDK_CapZoomOperation. The direction between
// them has no list there, so it cannot be checked against the capability call.
SDK_MODULE_API long SDK_SetZoomOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed);
SDK_MODULE_API long SDK_CapFocusOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                                          long* plSpeed);
// Has exactly the parameter types of SDK_SetZoomOperation, so the compiler does not notice if one
// is called in place of the other.
SDK_MODULE_API long SDK_SetFocusOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed);

// White balance and live view gains.
SDK_MODULE_API long SDK_SetWhiteBalanceMode(ZSDK_CameraHandle hCamera, long wbMode, long colorTemp);
// The mode and the colour temperature are read together and should be saved together, since
// SDK_SetWhiteBalanceMode takes both. The live view counterparts carry the mode alone.
SDK_MODULE_API long SDK_GetWhiteBalanceMode(ZSDK_CameraHandle hCamera, long* pWbMode, long* pColorTemp);
SDK_MODULE_API long SDK_SetLiveViewWhiteBalanceMode(ZSDK_CameraHandle hCamera, long wbMode);
SDK_MODULE_API long SDK_GetLiveViewWhiteBalanceMode(ZSDK_CameraHandle hCamera, long* pWbMode);
// Two outcomes come back: the return value tells whether the call worked, and *pResult holds the
// camera's result. A return of 0 alone does not tell what *pResult says, so look at both.
SDK_MODULE_API long SDK_SetAutoWhiteBalance(ZSDK_CameraHandle hCamera, long* pResult);
// The outputs run minimum R, minimum B, maximum R, maximum B. With R from -3 to 3 and B from -2 to
// 2 they read -3, -2, 3, 2. The limits belong to the given lWBMode.
SDK_MODULE_API long SDK_CapWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTuneR_Min,
                                            long* plTuneB_Min, long* plTuneR_Max, long* plTuneB_Max);
SDK_MODULE_API long SDK_SetWhiteBalanceTune(ZSDK_CameraHandle hCamera, long wbMode, long tune1, long tune2);
// The order is R then B, as in SDK_CapWhiteBalanceTune, although the parameters are merely
// numbered. The tune belongs to the mode passed in, which need not be the mode in use.
SDK_MODULE_API long SDK_GetWhiteBalanceTune(ZSDK_CameraHandle hCamera, long wbMode, long* pTune1, long* pTune2);
SDK_MODULE_API long SDK_SetCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
SDK_MODULE_API long SDK_GetCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
SDK_MODULE_API long SDK_SetMovieCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
SDK_MODULE_API long SDK_GetMovieCustomWBArea(ZSDK_CameraHandle hCamera, long lWBMode, SDK_CustomWBArea* pCustomInfo);
// The gains and the accompanying information are two separate records for the same lWBMode. To
// change one of them, read both with SDK_GetCustomWBGain and pass both back.
SDK_MODULE_API long SDK_SetCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                        SDK_WB_INFO* pInfo);
SDK_MODULE_API long SDK_GetCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                        SDK_WB_INFO* pInfo);
SDK_MODULE_API long SDK_SetMovieCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                             SDK_WB_INFO* pInfo);
SDK_MODULE_API long SDK_GetMovieCustomWBGain(ZSDK_CameraHandle hCamera, long lWBMode, SDK_WB_GAIN* pGain,
                                             SDK_WB_INFO* pInfo);
SDK_MODULE_API long SDK_SetFlashRepeatingMode(ZSDK_CameraHandle hCamera, long power, long repeatCount,
                                              long repeatInterval);
SDK_MODULE_API long SDK_GetFlashRepeatingMode(ZSDK_CameraHandle hCamera, long* pPower, long* pRepeatCount,
                                              long* pRepeatInterval);
// Three pairs of mode and level, interleaved, and then a fourth setting that has no level. Passing
// the three modes first and the levels after them would compile and mix up the groups.
SDK_MODULE_API long SDK_SetFlashCommanderMode(ZSDK_CameraHandle hCamera, long mode1, long level1, long mode2,
                                              long level2, long mode3, long level3, long setting4);
SDK_MODULE_API long SDK_GetFlashCommanderMode(ZSDK_CameraHandle hCamera, long* pMode1, long* pLevel1, long* pMode2,
                                              long* pLevel2, long* pMode3, long* pLevel3, long* pSetting4);
// Takes the red gain and then the blue gain. There is no parameter for green.
SDK_MODULE_API long SDK_SetWhiteBalanceGain(ZSDK_CameraHandle hCamera, long rGain, long bGain);
SDK_MODULE_API long SDK_GetWhiteBalanceGain(ZSDK_CameraHandle hCamera, long* pRGain, long* pBGain);
SDK_MODULE_API long SDK_SetLiveViewWhiteBalanceGain(ZSDK_CameraHandle hCamera, long rGain, long bGain);
SDK_MODULE_API long SDK_GetLiveViewWhiteBalanceGain(ZSDK_CameraHandle hCamera, long* pRGain, long* pBGain);

// Release and image transfer.
SDK_MODULE_API long SDK_Shoot(ZSDK_CameraHandle hCamera, long* pImageCnt, long* pAfStatus);
// The staged release splits the outputs of SDK_Shoot: this step reports the AF status, and
// SDK_ShootS2 or SDK_ShootS2toS0 reports the image count. SDK_CancelS1 is the way back when no
// picture is to follow.
SDK_MODULE_API long SDK_ShootS1(ZSDK_CameraHandle hCamera, long* pAfStatus);
SDK_MODULE_API long SDK_CancelS1(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_ShootS2(ZSDK_CameraHandle hCamera, long* pImageCnt);
SDK_MODULE_API long SDK_ShootS2toS0(ZSDK_CameraHandle hCamera, long* pImageCnt);
SDK_MODULE_API long SDK_StartBulb(ZSDK_CameraHandle hCamera, long* pAfStatus);
// The image count comes from the stop and not from the start, because the exposure ends here.
// SDK_StartBulb can only report the AF status.
SDK_MODULE_API long SDK_StopBulb(ZSDK_CameraHandle hCamera, long* pImageCnt);
SDK_MODULE_API long SDK_1PushAF(ZSDK_CameraHandle hCamera, long* pAfStatus);
SDK_MODULE_API long SDK_ReadImageInfo(ZSDK_CameraHandle hCamera, long lThumbnail, SDK_ImageInformation* pImageInfo);
// There is no offset, so a caller cannot ask for a later piece of the image as it can with
// SDK_GetPlayBackPartialObject. dataSize goes with the buffer at pData, after it in the argument
// list.
SDK_MODULE_API long SDK_ReadImage(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize);
SDK_MODULE_API long SDK_ReadThumbnail(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize);
// Names no image, so the caller cannot choose which one is deleted. SDK_ClearAllImage is the
// separate call for all of them.
SDK_MODULE_API long SDK_DeleteImage(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_ClearAllImage(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_WriteImageInfo(ZSDK_CameraHandle hCamera, SDK_ImageInformation* pImageInfo);
SDK_MODULE_API long SDK_WriteImage(ZSDK_CameraHandle hCamera, unsigned char* pData, long dataSize);

// Live view.
SDK_MODULE_API long SDK_StartLiveView(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_StopLiveView(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_StartLiveViewLocal(ZSDK_CameraHandle hCamera);
// The size comes before the buffer and by pointer, the reverse of SDK_ReadImage, where the buffer
// comes first and the size is passed by value.
SDK_MODULE_API long SDK_GetLiveViewData(ZSDK_CameraHandle hCamera, long* plSize, unsigned char* pData);
// Standard-shape rows in most families; a family that maps the zoom values writes them out.
SDK_MODULE_API long SDK_CapThroughImageZoom(ZSDK_CameraHandle hCamera, long* plNum, long* plZoom);
SDK_MODULE_API long SDK_SetThroughImageZoom(ZSDK_CameraHandle hCamera, long lZoom);
SDK_MODULE_API long SDK_GetThroughImageZoom(ZSDK_CameraHandle hCamera, long* plZoom);

// Generic property access.
SDK_MODULE_API long SDK_GetPropertyCaps(ZSDK_CameraHandle hCamera, long nPropertyCode, long* peValueDataType,
                                        long* peValueType, long* pnValueCount, void* pValue);
// eDataType is the only description of what pValue points to, since a void pointer carries no
// type. It must match the variable's real width, or the value is read with the wrong size.
// SDK_GetPropertyCaps reports the type through peValueDataType.
SDK_MODULE_API long SDK_SetPropertyValue(ZSDK_CameraHandle hCamera, long nPropertyCode, long eDataType,
                                         void* pValue);
// eDataType is an input here and is not filled in. The caller must know the type beforehand and
// provide a variable of that width, since the value is written through an untyped pointer.
SDK_MODULE_API long SDK_GetPropertyValue(ZSDK_CameraHandle hCamera, long nPropertyCode, long eDataType,
                                         void* pValue);

// System settings.
SDK_MODULE_API long SDK_SetDateTime(ZSDK_CameraHandle hCamera, long year, long month, long day, long hour,
                                    long minute, long second);
SDK_MODULE_API long SDK_GetDateTime(ZSDK_CameraHandle hCamera, long* pYear, long* pMonth, long* pDay, long* pHour,
                                    long* pMinute, long* pSecond);
SDK_MODULE_API long SDK_CapResetSetting(ZSDK_CameraHandle hCamera, long* plNum, long* plCategory);
SDK_MODULE_API long SDK_ResetSetting(ZSDK_CameraHandle hCamera, long nWhich);
SDK_MODULE_API long SDK_ResetFrameNumber(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_SetComment(ZSDK_CameraHandle hCamera, const char* pComment);
// No length is passed in either direction, so the buffer must have room for the longest comment
// and its terminator before the call. The same goes for the other text getters without a size
// parameter.
SDK_MODULE_API long SDK_GetComment(ZSDK_CameraHandle hCamera, char* pComment);
SDK_MODULE_API long SDK_SetArtist(ZSDK_CameraHandle hCamera, const char* pArtist);
SDK_MODULE_API long SDK_GetArtist(ZSDK_CameraHandle hCamera, char* pArtist);
SDK_MODULE_API long SDK_SetFilenamePrefix(ZSDK_CameraHandle hCamera, long nWhich, const char* pFilename);
SDK_MODULE_API long SDK_GetFilenamePrefix(ZSDK_CameraHandle hCamera, long nWhich, char* pFilename);
SDK_MODULE_API long SDK_SetPassword(ZSDK_CameraHandle hCamera, const char* pPassword);
// The current password comes first and the new one second. Both are const char pointers, so a
// swapped order is not caught at compile time.
SDK_MODULE_API long SDK_ChangePassword(ZSDK_CameraHandle hCamera, const char* pCurrentPassword,
                                       const char* pNewPassword);

// Camera information over multi-property commands.
SDK_MODULE_API long SDK_CapTimeDifference(ZSDK_CameraHandle hCamera, long* plDiffHourNum, long* plTimeDiffminuteNum,
                                          long* plTimeDiffHour, long* plTimeDiffminute);
// Hours and minutes are separate numbers and not a total: a difference of five and a half hours is
// 5 and 30, not 330.
SDK_MODULE_API long SDK_SetTimeDifference(ZSDK_CameraHandle hCamera, long timeDiffHour, long timeDiffMinute);
SDK_MODULE_API long SDK_GetTimeDifference(ZSDK_CameraHandle hCamera, long* pTimeDiffHour, long* pTimeDiffMinute);
// Three categories, each with its count directly before its list. This differs from
// SDK_CapCustomDispInfo, which passes three counts first and then three lists.
SDK_MODULE_API long SDK_CapFunctionLockCategory(ZSDK_CameraHandle hCamera, long* plCategory1Num, long* pulCategory1,
                                                long* plCategory2Num, long* pulCategory2, long* plCategory3Num,
                                                long* pulCategory3);
// Replaces the three categories in one call. To change a single one, read all three with
// SDK_GetFunctionLockCategory, alter that one and pass all three back.
SDK_MODULE_API long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2,
                                                long category3);
SDK_MODULE_API long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1, long* pCategory2,
                                                long* pCategory3);
SDK_MODULE_API long SDK_SetCopyright(ZSDK_CameraHandle hCamera, const char* pCopyright1, const char* pCopyright2);
SDK_MODULE_API long SDK_GetCopyright(ZSDK_CameraHandle hCamera, char* pCopyright1, char* pCopyright2);
SDK_MODULE_API long SDK_SetFoldernameSuffix(ZSDK_CameraHandle hCamera, long lCategory, const char* pFoldername,
                                            long lFolderNumber);
// lCategory is an input, while the suffix text and the folder number are both outputs. They belong
// together, as SDK_SetFoldernameSuffix takes both in one call.
SDK_MODULE_API long SDK_GetFoldernameSuffix(ZSDK_CameraHandle hCamera, long lCategory, char* pFoldername,
                                            long* plFolderNumber);
// lPriorityIndex is an input in the middle of the outputs. The number of folders and the index of
// the current one come back separately from the records at plFolderInfo.
SDK_MODULE_API long SDK_GetFoldernameList(ZSDK_CameraHandle hCamera, long* plNumFolders, long* plCurrentFolderIndex,
                                          long lPriorityIndex, _SDK_FOLDER_INFO* plFolderInfo);
// The order is easy to get wrong: three information values (body, grip, second grip), then the
// three ratios in the same order, and only then the information and ratio of the second body
// battery. All eight are long pointers, so a misplaced argument compiles.
SDK_MODULE_API long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo, long* pGripBatteryInfo,
                                         long* pGripBattery2Info, long* pBodyBatteryRatio, long* pGripBatteryRatio,
                                         long* pGripBattery2Ratio, long* pBodyBattery2Info, long* pBodyBattery2Ratio);
SDK_MODULE_API long SDK_GetShutterCount(ZSDK_CameraHandle hCamera, long* pShutterCount, long* pTotalShutterCount,
                                        long* pExchangeCount);
// Has the same parameter types as SDK_GetShutterCount, so exchanging the two needs no change at
// the call site and draws no compiler message.
SDK_MODULE_API long SDK_GetShutterCountEx(ZSDK_CameraHandle hCamera, long* plShutterCount, long* plTotalShutterCount,
                                          long* plExchangeCount);
SDK_MODULE_API long SDK_SetPROMData(ZSDK_CameraHandle hCamera, long lOffset, long lDataSize,
                                    const unsigned char* pData);
// The offset comes before the size, and the buffer last. pData must have room for lDataSize bytes.
// Unlike the backup getter, the size is an input and no actual length is returned.
SDK_MODULE_API long SDK_GetPROMData(ZSDK_CameraHandle hCamera, long lOffset, long lDataSize, unsigned char* pData);
// The four dial settings are written together, so changing one starts with
// SDK_GetCommandDialSetting and passes the other three back unchanged.
SDK_MODULE_API long SDK_SetCommandDialSetting(ZSDK_CameraHandle hCamera, long rotateDir, long changeMainSub,
                                              long apertureSetting, long menusAndPlayback);
SDK_MODULE_API long SDK_GetCommandDialSetting(ZSDK_CameraHandle hCamera, long* pRotateDir, long* pChangeMainSub,
                                              long* pApertureSetting, long* pMenusAndPlayback);

// Media and lens.
SDK_MODULE_API long SDK_CapFormatMemoryCard(ZSDK_CameraHandle hCamera, long* plNum, long* plCategory);
SDK_MODULE_API long SDK_FormatMemoryCard(ZSDK_CameraHandle hCamera, long lCategory);
// The remaining space comes as a sector count and a sector size, to be multiplied by the caller:
// 2048 sectors of 512 make 1048576. Multiply in 64 bits where long has 32, because the product can
// exceed the range of long.
SDK_MODULE_API long SDK_GetMediaCapacity(ZSDK_CameraHandle hCamera, long lCategory, long* pBlankFrameNum,
                                         long* pRemainSectorNum, long* pSectorSize, long* pCardSize);
SDK_MODULE_API long SDK_GetBufferCapacity(ZSDK_CameraHandle hCamera, long* pShootFrameNum, long* pBlankFrameNum);
SDK_MODULE_API long SDK_GetMediaStatus(ZSDK_CameraHandle hCamera, long lCategory, long* pStatus);
SDK_MODULE_API long SDK_GetLensZoomPosCaps(ZSDK_CameraHandle hCamera, long* pZoomPosMin, long* pZoomPosMax);
SDK_MODULE_API long SDK_GetLensInfo(ZSDK_CameraHandle hCamera, SDK_LensInformation* pLensInfo);
// The list belongs to the given zoom position, so a list read at one nZoomPos should not be reused
// for another. The count comes back beside it.
SDK_MODULE_API long SDK_GetLensFNumberList(ZSDK_CameraHandle hCamera, long nZoomPos, long* pFNumberCount,
                                           long* pFNumberList);
// Despite the name there is no count among the outputs, in contrast to SDK_GetLensFNumberList.
// Each focal length pointer stands alone beside its 35 mm counterpart.
SDK_MODULE_API long SDK_GetLensFocusLengthList(ZSDK_CameraHandle hCamera, long nZoomPos, long* pFocusLength,
                                               long* p35mmFocusLength);

// Maintenance.
SDK_MODULE_API long SDK_IncShutterExchangeCount(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_ResetShotCount(ZSDK_CameraHandle hCamera);
// Separate from SDK_ResetShotCount, which has the same signature. Calling one in place of the
// other compiles and resets a different counter.
SDK_MODULE_API long SDK_ResetTotalShotCount(ZSDK_CameraHandle hCamera);
SDK_MODULE_API long SDK_GetTotalShotCount(ZSDK_CameraHandle hCamera, long* pCount);
SDK_MODULE_API long SDK_SetShutterCount(ZSDK_CameraHandle hCamera, long lShutterCountType, long lShutterCount);
SDK_MODULE_API long SDK_CleanSensor(ZSDK_CameraHandle hCamera);
// The size precedes the data here and in SDK_GetBackupSettings. The update calls below use the
// opposite order, data first and then size.
SDK_MODULE_API long SDK_SetBackupSettings(ZSDK_CameraHandle hCamera, long lSize, const void* pBackup);
// The size is a pointer, whereas SDK_SetBackupSettings takes it by value. Keep the returned size
// with the backup, because the setter needs it and the void pointer does not carry it.
SDK_MODULE_API long SDK_GetBackupSettings(ZSDK_CameraHandle hCamera, long* plSize, void* pBackup);
// The update is passed as bytes in memory with their length, not as a file path.
// SDK_GetFirmwareFileVersion is the call that takes a path.
SDK_MODULE_API long SDK_FirmwareVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
SDK_MODULE_API long SDK_LensVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
SDK_MODULE_API long SDK_TCVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
SDK_MODULE_API long SDK_AccessoryVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
// Needs no camera handle, because the version is read from the file at pFilePath. A caller can
// compare it with SDK_GetFirmwareVersion before starting an update.
SDK_MODULE_API long SDK_GetFirmwareFileVersion(const char* pFilePath, char* pFirmwareVersion);
// Uses int where the rest of the interface uses long. Pass the addresses of real int variables:
// where long has 8 bytes, an int written through a cast long pointer fills only half of it. The
// distance is a fraction left to the caller to divide, so 3 over 2 is 1.5; integer division would
// cut it to 1.
SDK_MODULE_API long SDK_FocusPosToDistance(int pulse, int zoomPos, int* pNumerator, int* pDenominator);

// Movie monitoring data and the microphone level indicator.
SDK_MODULE_API long SDK_GetHistogramData(ZSDK_CameraHandle hCamera, long* plSize, long* pulData);
// The elements are longs, as in the histogram call, while the waveform, vector scope and parade
// calls deliver chars. Size each buffer by its own element type, since 100 elements take 800 bytes
// here but 100 there where long has 8.
SDK_MODULE_API long SDK_GetFocusMapData(ZSDK_CameraHandle hCamera, long* plSize, long* pFocusMapData);
SDK_MODULE_API long SDK_GetWaveFormData(ZSDK_CameraHandle hCamera, long* plSize, char* pData);
SDK_MODULE_API long SDK_GetVectorScopeData(ZSDK_CameraHandle hCamera, long* plSize, char* pData);
SDK_MODULE_API long SDK_GetParadeData(ZSDK_CameraHandle hCamera, long* plSize, char* pData);
// Returns its values through a single long pointer without a count, so the caller cannot learn
// from the call how many longs were written.
SDK_MODULE_API long SDK_GetMicLevelIndicator(ZSDK_CameraHandle hCamera, long* pIndicator);

// Movie picture.
SDK_MODULE_API long SDK_CapMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTuneR_Min,
                                                 long* plTuneB_Min, long* plTuneR_Max, long* plTuneB_Max);
SDK_MODULE_API long SDK_SetMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long lTuneR, long lTuneB);
SDK_MODULE_API long SDK_GetMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTune1,
                                                 long* plTune2);
SDK_MODULE_API long SDK_CapMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCoolNum,
                                                   long* plRedGreenNum, long* plWarmCool, long* plRedGreen);
SDK_MODULE_API long SDK_SetMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long lWarmCool, long lRedGreen);
SDK_MODULE_API long SDK_GetMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCool, long* plRedGreen);
SDK_MODULE_API long SDK_CapMovieWhiteBalanceCC(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
SDK_MODULE_API long SDK_CapMovieWBColorTuningEx(ZSDK_CameraHandle hCamera, long* plSetting_Min,
                                                long* plSetting_Max);
// The four arguments are plain values in spite of their pl prefix, which elsewhere in this
// interface marks a pointer. Passing addresses here would be an error.
SDK_MODULE_API long SDK_SetMovieWhiteBalancePreset(ZSDK_CameraHandle hCamera, long plCommand, long plPresetNum,
                                                   long plCC, long plColorTuning);
// Two outputs use the same record type: pCwb is separate from the list at plPreset, and
// *plPresetNum stands directly before that list.
SDK_MODULE_API long SDK_GetMovieWhiteBalancePresetList(ZSDK_CameraHandle hCamera, SDK_MovieWBPreset* pCwb,
                                                       long* plPresetNum, SDK_MovieWBPreset* plPreset);

// Movie focus, guides and grids.
SDK_MODULE_API long SDK_CapMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam_Min,
                                          SDK_MovieAFCCustom* pParam_Max);
// The parameters travel as one record, where the still counterpart SDK_SetAFCCustom takes a mode
// and an array of three longs. The two forms are not interchangeable.
SDK_MODULE_API long SDK_SetMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam);
SDK_MODULE_API long SDK_GetMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam);
SDK_MODULE_API long SDK_GetMovieFocusMeter(ZSDK_CameraHandle hCamera, long* plPosition, long* plDisplay,
                                           long* plColor);
// Extends the pattern of SDK_CapZoomOperation with a position range. Settings and speeds are lists
// with counts, but the position is given only by its minimum and maximum.
SDK_MODULE_API long SDK_CapSeasawZoomOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting,
                                               long* plNumSpeed, long* plSpeed, long* plPosition_Min,
                                               long* plPosition_Max);
// lPosition comes last and is to be kept between the two position ends from
// SDK_CapSeasawZoomOperation. Setting and speed correspond to the lists of that call.
SDK_MODULE_API long SDK_SetSeasawZoomOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed,
                                               long lPosition);
SDK_MODULE_API long SDK_CapSeasawFocusOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting,
                                                long* plNumSpeed, long* plSpeed, long* plPosition_Min,
                                                long* plPosition_Max);
SDK_MODULE_API long SDK_SetSeasawFocusOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection,
                                                long lSpeed, long lPosition);
SDK_MODULE_API long SDK_SetMovieFrameGuideCustom(ZSDK_CameraHandle hCamera, long lVerticalFrame,
                                                 long lHorizontalFrame);
SDK_MODULE_API long SDK_GetMovieFrameGuideCustom(ZSDK_CameraHandle hCamera, long* plVerticalFrame,
                                                 long* plHorizontalFrame);
SDK_MODULE_API long SDK_GetMovieFrameGuideInfo(ZSDK_CameraHandle hCamera, long* plNum,
                                               SDK_MovieFrameGuideInfo* pGuideInfo);
// The grid record is const here, so a constant record can be passed directly. Many other setters
// in this interface take a non-const pointer to their input.
SDK_MODULE_API long SDK_SetFrameGuideGridInfo(ZSDK_CameraHandle hCamera, long nDir,
                                              const SDK_FrameGuideGridInfo* pGridInfo);
SDK_MODULE_API long SDK_GetFrameGuideGridInfo(ZSDK_CameraHandle hCamera, long nDir, SDK_FrameGuideGridInfo* pGridInfo);

// Movie recording texts and datasets.
SDK_MODULE_API long SDK_GetTimeCode(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute, long* plSecond,
                                    long* plMilliSecond);
// Has the same four outputs as SDK_GetTimeCode, so the two calls can share variables, but the
// values then overwrite each other.
SDK_MODULE_API long SDK_GetTimeCodeCurrentValue(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute,
                                                long* plSecond, long* plMilliSecond);
// Gives three parts, without the milliseconds that the time code calls return.
SDK_MODULE_API long SDK_GetMovieRecordingTime(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute,
                                              long* plSecond);
SDK_MODULE_API long SDK_GetMovieRemainingTime(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute,
                                              long* plSecond);
SDK_MODULE_API long SDK_CapTimeCodeStartSetting(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting);
// Takes the setting and the four parts of a time in one call. SDK_CapTimeCodeStartSetting lists
// only the accepted settings and gives no limits for the time parts.
SDK_MODULE_API long SDK_SetTimeCodeStartSetting(ZSDK_CameraHandle hCamera, long lSetting, long lHour, long lMinute,
                                                long lSecond, long lMilliSecond);
// The current value comes first, then the minimum and the maximum. Reading the outputs as minimum,
// maximum, current would still compile.
SDK_MODULE_API long SDK_GetMovieDigitalZoomRange(ZSDK_CameraHandle hCamera, long* plCurrent, long* plMin,
                                                 long* plMax);
SDK_MODULE_API long SDK_CapLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long* plNum, long* plSetting);
SDK_MODULE_API long SDK_SetLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long lSetting);
SDK_MODULE_API long SDK_GetLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long* plSetting);
SDK_MODULE_API long SDK_GetLUTSettingsUserFileList(ZSDK_CameraHandle hCamera, long lCategory,
                                                   SDK_LUTUserFileList* pUserFileList);
// Fills three lists in one call, each with its own SDK_LUTListInfo. The settings calls above
// instead handle one lCategory at a time.
SDK_MODULE_API long SDK_GetLUTList(ZSDK_CameraHandle hCamera, SDK_LUTListInfo* pMedia, SDK_LUTListInfo* pVf,
                                   SDK_LUTListInfo* pOutput);
SDK_MODULE_API long SDK_SetClipSetting(ZSDK_CameraHandle hCamera, const char* pClipSetting);
SDK_MODULE_API long SDK_GetClipSetting(ZSDK_CameraHandle hCamera, char* pClipSetting);
SDK_MODULE_API long SDK_GetClipDisplay(ZSDK_CameraHandle hCamera, char* pClipDisplay);
// Three separate text outputs, one for each kind of media, and no sizes. Each buffer must be large
// enough by itself.
SDK_MODULE_API long SDK_GetMovieMediaCapacity(ZSDK_CameraHandle hCamera, char* pCFCapacity, char* pSDCapacity,
                                              char* pSSDCapacity);
// The setting is given together with its mode and unit. Keep the three from SDK_GetMovieNDPreset
// together, since the number in lSetting cannot be interpreted without its unit.
SDK_MODULE_API long SDK_SetMovieNDPreset(ZSDK_CameraHandle hCamera, long lMode, long lUnit, long lSetting);
SDK_MODULE_API long SDK_GetMovieNDPreset(ZSDK_CameraHandle hCamera, long* plMode, long* plUnit, long* plSetting);
// Gives no count beside the list, and no mode or unit either, in contrast to SDK_GetMovieNDPreset.
SDK_MODULE_API long SDK_GetMovieNDPresetList(ZSDK_CameraHandle hCamera, long* plSetting);

// Movie capabilities reported as their two ends.
SDK_MODULE_API long SDK_CapMovieFrameGuideTransparency(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
SDK_MODULE_API long SDK_CapMovieFrameGuideScale(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
SDK_MODULE_API long SDK_CapBatteryWarningPercent(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
// Has the same shape as the percentage call above, but the two ranges are on different scales.
// Limits read by one cannot be used to check a value meant for the other.
SDK_MODULE_API long SDK_CapBatteryWarningVoltage(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
SDK_MODULE_API long SDK_CapFanHighSpeedOutput(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
SDK_MODULE_API long SDK_CapFanLowSpeedOutput(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);

// Buttons, dials and accessory.
SDK_MODULE_API long SDK_SetCommentEx(ZSDK_CameraHandle hCamera, const char* pCommentEx);
SDK_MODULE_API long SDK_GetCommentEx(ZSDK_CameraHandle hCamera, char* pCommentEx);
SDK_MODULE_API long SDK_SetNonCPULensData(ZSDK_CameraHandle hCamera, long focalLength, long maxAperture);
SDK_MODULE_API long SDK_GetNonCPULensData(ZSDK_CameraHandle hCamera, long* pFocalLength, long* pMaxAperture);

// Display and control.
SDK_MODULE_API long SDK_SetDispBrightness(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
SDK_MODULE_API long SDK_GetDispBrightness(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
SDK_MODULE_API long SDK_SetDispChroma(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
SDK_MODULE_API long SDK_GetDispChroma(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
SDK_MODULE_API long SDK_CapViewMode(ZSDK_CameraHandle hCamera, long lCategory, long* plNum, long* plViewMode);
SDK_MODULE_API long SDK_SetViewMode(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
SDK_MODULE_API long SDK_GetViewMode(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
SDK_MODULE_API long SDK_SetDispInfoMode(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
SDK_MODULE_API long SDK_GetDispInfoMode(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
// The key comes first and the setting second, both as long. Swapping them compiles and addresses
// another key.
SDK_MODULE_API long SDK_SetFunctionButton(ZSDK_CameraHandle hCamera, long nFnKey, long lSetting);
SDK_MODULE_API long SDK_GetFunctionButton(ZSDK_CameraHandle hCamera, long nFnKey, long* plSetting);
SDK_MODULE_API long SDK_SetISODialHn(ZSDK_CameraHandle hCamera, long nHnDial, long lSetting);
SDK_MODULE_API long SDK_GetISODialHn(ZSDK_CameraHandle hCamera, long nHnDial, long* plSetting);
SDK_MODULE_API long SDK_CapCustomAutoPowerOff(ZSDK_CameraHandle hCamera, long* plSeconds_Min, long* plSeconds_Max);
SDK_MODULE_API long SDK_CapCustomStudioPowerSave(ZSDK_CameraHandle hCamera, long* plSeconds_Min,
                                                 long* plSeconds_Max);
// All three counts come first, then the three lists in the same order, so the second count belongs
// to the fifth output after the handle. Each list needs room for its own count.
SDK_MODULE_API long SDK_CapCustomDispInfo(ZSDK_CameraHandle hCamera, long* plNum1, long* plNum2, long* plNum3,
                                          long* pSetting1, long* pSetting2, long* pSetting3);
// Writes all three settings at once. To change one, read the three with SDK_GetCustomDispInfo and
// pass the other two back as they were.
SDK_MODULE_API long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting1, long setting2, long setting3);
SDK_MODULE_API long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting1, long* pSetting2,
                                          long* pSetting3);

// Playback and the camera property list.
SDK_MODULE_API long SDK_GetPlayBackMediaInfo(ZSDK_CameraHandle hCamera, long lCategory, long* plNumObjects,
                                             long* plObjectHandles);
// lHandle is one of the object handles listed by SDK_GetPlayBackMediaInfo. It names an object on
// the camera and is unrelated to the camera handle beside it.
SDK_MODULE_API long SDK_GetPlayBackObjectInfo(ZSDK_CameraHandle hCamera, long lHandle,
                                              ZSDK_PlayBackObjectInformation* pObjectInfo);
// lSize is passed by value and nothing returns the length written, so the thumbnail's size must be
// known before the call.
SDK_MODULE_API long SDK_GetPlayBackThumb(ZSDK_CameraHandle hCamera, long lHandle, long lSize, void* pThumb);
// Reads a piece of an object, so a large one can be fetched in steps by moving llOffset forward.
// The offset is a long despite its prefix: where long has 32 bits it cannot go beyond 2147483647.
// The size comes back through plSize, so advance by what was reported and not by what was asked
// for.
SDK_MODULE_API long SDK_GetPlayBackPartialObject(ZSDK_CameraHandle hCamera, long lHandle, long llOffset,
                                                 long lParam3, long* plSize, void* pData);
SDK_MODULE_API long SDK_SetCameraPropList(ZSDK_CameraHandle hCamera, SDK_CameraPropList* pPropList);
// Fills a record of the same type that SDK_SetCameraPropList takes, so a list read here can be
// handed back to the setter without conversion.
SDK_MODULE_API long SDK_GetCameraPropList(ZSDK_CameraHandle hCamera, SDK_CameraPropList* pPropList);

// Cloud transfer.
// The camera's pairing code into the caller's 256 bytes.
SDK_MODULE_API long SDK_GetCloudPairingCode(ZSDK_CameraHandle hCamera, char* pPairingCode);
// The accepted file types as two numbers: the ends of a range, or an enumeration's first two values.
SDK_MODULE_API long SDK_CapCloudFileType(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
// Reports through a single status record, whereas SDK_GetCloudTransferQueue uses a count and one
// record for each queued file.
SDK_MODULE_API long SDK_GetCloudUploadStatus(ZSDK_CameraHandle hCamera, SDK_CloudUploadStatus* pUploadStatus);
// The number of queued files, and with pTransferQueue room for that many records, the records.
SDK_MODULE_API long SDK_GetCloudTransferQueue(ZSDK_CameraHandle hCamera, long* plNum,
                                              SDK_CloudTransferQueue* pTransferQueue);

#ifdef __cplusplus
}  // extern "C"
#endif
