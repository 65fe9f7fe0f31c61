#pragma once
// The hand-written exports of the system, maintenance, display, media, playback, movie and
// accessory blocks. Names, argument order and records are the interface's.
#include "camerainfo/camera_info_commands.h"
#include "core/sdk_property.h"
#include "core/sdk_types.h"
#include "lens/lens_commands.h"
#include "playback/playback_object_information.h"
#include "frameguide/frame_records.h"
#include "lut/lut_commands.h"
#include "whitebalance/wb_records.h"
#include "port/export.h"

extern "C" {

// The movie AF-C custom parameters as the interface passes them.
#pragma pack(push, 1)
struct SDK_MovieAFCCustom {
  long lValue1;
  long lValue2;
};
// The sixteen user LUT file names of a category.
struct SDK_LUTUserFileList {
  char strUserLUT1[256];
  char strUserLUT2[256];
  char strUserLUT3[256];
  char strUserLUT4[256];
  char strUserLUT5[256];
  char strUserLUT6[256];
  char strUserLUT7[256];
  char strUserLUT8[256];
  char strUserLUT9[256];
  char strUserLUT10[256];
  char strUserLUT11[256];
  char strUserLUT12[256];
  char strUserLUT13[256];
  char strUserLUT14[256];
  char strUserLUT15[256];
  char strUserLUT16[256];
};
#pragma pack(pop)
typedef SDK_LUTInfo SDK_LUTListInfo;

// System settings.
CAPDECK_EXPORT long SDK_SetDateTime(ZSDK_CameraHandle hCamera, long year, long month, long day, long hour,
                                    long minute, long second);
CAPDECK_EXPORT long SDK_GetDateTime(ZSDK_CameraHandle hCamera, long* pYear, long* pMonth, long* pDay, long* pHour,
                                    long* pMinute, long* pSecond);
CAPDECK_EXPORT long SDK_CapResetSetting(ZSDK_CameraHandle hCamera, long* plNum, long* plCategory);
CAPDECK_EXPORT long SDK_ResetSetting(ZSDK_CameraHandle hCamera, long nWhich);
CAPDECK_EXPORT long SDK_ResetFrameNumber(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_SetComment(ZSDK_CameraHandle hCamera, const char* pComment);
CAPDECK_EXPORT long SDK_GetComment(ZSDK_CameraHandle hCamera, char* pComment);
CAPDECK_EXPORT long SDK_SetArtist(ZSDK_CameraHandle hCamera, const char* pArtist);
CAPDECK_EXPORT long SDK_GetArtist(ZSDK_CameraHandle hCamera, char* pArtist);
CAPDECK_EXPORT long SDK_SetFilenamePrefix(ZSDK_CameraHandle hCamera, long nWhich, const char* pFilename);
CAPDECK_EXPORT long SDK_GetFilenamePrefix(ZSDK_CameraHandle hCamera, long nWhich, char* pFilename);
CAPDECK_EXPORT long SDK_SetPassword(ZSDK_CameraHandle hCamera, const char* pPassword);
CAPDECK_EXPORT long SDK_ChangePassword(ZSDK_CameraHandle hCamera, const char* pCurrentPassword,
                                       const char* pNewPassword);

// Camera information over multi-property commands.
CAPDECK_EXPORT long SDK_CapTimeDifference(ZSDK_CameraHandle hCamera, long* plDiffHourNum, long* plTimeDiffminuteNum,
                                          long* plTimeDiffHour, long* plTimeDiffminute);
CAPDECK_EXPORT long SDK_SetTimeDifference(ZSDK_CameraHandle hCamera, long timeDiffHour, long timeDiffMinute);
CAPDECK_EXPORT long SDK_GetTimeDifference(ZSDK_CameraHandle hCamera, long* pTimeDiffHour, long* pTimeDiffMinute);
CAPDECK_EXPORT long SDK_CapFunctionLockCategory(ZSDK_CameraHandle hCamera, long* plCategory1Num, long* pulCategory1,
                                                long* plCategory2Num, long* pulCategory2, long* plCategory3Num,
                                                long* pulCategory3);
CAPDECK_EXPORT long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2,
                                                long category3);
CAPDECK_EXPORT long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1, long* pCategory2,
                                                long* pCategory3);
CAPDECK_EXPORT long SDK_SetCopyright(ZSDK_CameraHandle hCamera, const char* pCopyright1, const char* pCopyright2);
CAPDECK_EXPORT long SDK_GetCopyright(ZSDK_CameraHandle hCamera, char* pCopyright1, char* pCopyright2);
CAPDECK_EXPORT long SDK_SetFoldernameSuffix(ZSDK_CameraHandle hCamera, long lCategory, const char* pFoldername,
                                            long lFolderNumber);
CAPDECK_EXPORT long SDK_GetFoldernameSuffix(ZSDK_CameraHandle hCamera, long lCategory, char* pFoldername,
                                            long* plFolderNumber);
CAPDECK_EXPORT long SDK_GetFoldernameList(ZSDK_CameraHandle hCamera, long* plNumFolders, long* plCurrentFolderIndex,
                                          long lPriorityIndex, _SDK_FOLDER_INFO* plFolderInfo);
CAPDECK_EXPORT long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo, long* pGripBatteryInfo,
                                         long* pGripBattery2Info, long* pBodyBatteryRatio, long* pGripBatteryRatio,
                                         long* pGripBattery2Ratio, long* pBodyBattery2Info, long* pBodyBattery2Ratio);
CAPDECK_EXPORT long SDK_GetShutterCount(ZSDK_CameraHandle hCamera, long* pShutterCount, long* pTotalShutterCount,
                                        long* pExchangeCount);
CAPDECK_EXPORT long SDK_GetShutterCountEx(ZSDK_CameraHandle hCamera, long* plShutterCount, long* plTotalShutterCount,
                                          long* plExchangeCount);
CAPDECK_EXPORT long SDK_SetPROMData(ZSDK_CameraHandle hCamera, long lOffset, long lDataSize,
                                    const unsigned char* pData);
CAPDECK_EXPORT long SDK_GetPROMData(ZSDK_CameraHandle hCamera, long lOffset, long lDataSize, unsigned char* pData);
CAPDECK_EXPORT long SDK_SetCommandDialSetting(ZSDK_CameraHandle hCamera, long rotateDir, long changeMainSub,
                                              long apertureSetting, long menusAndPlayback);
CAPDECK_EXPORT long SDK_GetCommandDialSetting(ZSDK_CameraHandle hCamera, long* pRotateDir, long* pChangeMainSub,
                                              long* pApertureSetting, long* pMenusAndPlayback);

// Media and lens.
CAPDECK_EXPORT long SDK_CapFormatMemoryCard(ZSDK_CameraHandle hCamera, long* plNum, long* plCategory);
CAPDECK_EXPORT long SDK_FormatMemoryCard(ZSDK_CameraHandle hCamera, long lCategory);
CAPDECK_EXPORT long SDK_GetMediaCapacity(ZSDK_CameraHandle hCamera, long lCategory, long* pBlankFrameNum,
                                         long* pRemainSectorNum, long* pSectorSize, long* pCardSize);
CAPDECK_EXPORT long SDK_GetBufferCapacity(ZSDK_CameraHandle hCamera, long* pShootFrameNum, long* pBlankFrameNum);
CAPDECK_EXPORT long SDK_GetMediaStatus(ZSDK_CameraHandle hCamera, long lCategory, long* pStatus);
CAPDECK_EXPORT long SDK_GetLensZoomPosCaps(ZSDK_CameraHandle hCamera, long* pZoomPosMin, long* pZoomPosMax);
CAPDECK_EXPORT long SDK_GetLensInfo(ZSDK_CameraHandle hCamera, SDK_LensInformation* pLensInfo);
CAPDECK_EXPORT long SDK_GetLensFNumberList(ZSDK_CameraHandle hCamera, long nZoomPos, long* pFNumberCount,
                                           long* pFNumberList);
CAPDECK_EXPORT long SDK_GetLensFocusLengthList(ZSDK_CameraHandle hCamera, long nZoomPos, long* pFocusLength,
                                               long* p35mmFocusLength);

// Maintenance.
CAPDECK_EXPORT long SDK_IncShutterExchangeCount(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_ResetShotCount(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_ResetTotalShotCount(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_GetTotalShotCount(ZSDK_CameraHandle hCamera, long* pCount);
CAPDECK_EXPORT long SDK_SetShutterCount(ZSDK_CameraHandle hCamera, long lShutterCountType, long lShutterCount);
CAPDECK_EXPORT long SDK_CleanSensor(ZSDK_CameraHandle hCamera);
CAPDECK_EXPORT long SDK_SetBackupSettings(ZSDK_CameraHandle hCamera, long lSize, const void* pBackup);
CAPDECK_EXPORT long SDK_GetBackupSettings(ZSDK_CameraHandle hCamera, long* plSize, void* pBackup);
CAPDECK_EXPORT long SDK_FirmwareVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
CAPDECK_EXPORT long SDK_LensVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
CAPDECK_EXPORT long SDK_TCVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
CAPDECK_EXPORT long SDK_AccessoryVersionUp(ZSDK_CameraHandle hCamera, const void* pUpdateData, long dataSize);
CAPDECK_EXPORT long SDK_GetFirmwareFileVersion(const char* pFilePath, char* pFirmwareVersion);
CAPDECK_EXPORT long SDK_FocusPosToDistance(int pulse, int zoomPos, int* pNumerator, int* pDenominator);

// Movie monitoring data and the microphone level indicator.
CAPDECK_EXPORT long SDK_GetHistogramData(ZSDK_CameraHandle hCamera, long* plSize, long* pulData);
CAPDECK_EXPORT long SDK_GetFocusMapData(ZSDK_CameraHandle hCamera, long* plSize, long* pFocusMapData);
CAPDECK_EXPORT long SDK_GetWaveFormData(ZSDK_CameraHandle hCamera, long* plSize, char* pData);
CAPDECK_EXPORT long SDK_GetVectorScopeData(ZSDK_CameraHandle hCamera, long* plSize, char* pData);
CAPDECK_EXPORT long SDK_GetParadeData(ZSDK_CameraHandle hCamera, long* plSize, char* pData);
CAPDECK_EXPORT long SDK_GetMicLevelIndicator(ZSDK_CameraHandle hCamera, long* pIndicator);

// Movie picture.
CAPDECK_EXPORT long SDK_CapMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTuneR_Min,
                                                 long* plTuneB_Min, long* plTuneR_Max, long* plTuneB_Max);
CAPDECK_EXPORT long SDK_SetMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long lTuneR, long lTuneB);
CAPDECK_EXPORT long SDK_GetMovieWhiteBalanceTune(ZSDK_CameraHandle hCamera, long lWBMode, long* plTune1,
                                                 long* plTune2);
CAPDECK_EXPORT long SDK_CapMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCoolNum,
                                                   long* plRedGreenNum, long* plWarmCool, long* plRedGreen);
CAPDECK_EXPORT long SDK_SetMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long lWarmCool, long lRedGreen);
CAPDECK_EXPORT long SDK_GetMovieMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCool, long* plRedGreen);
CAPDECK_EXPORT long SDK_CapMovieWhiteBalanceCC(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_CapMovieWBColorTuningEx(ZSDK_CameraHandle hCamera, long* plSetting_Min,
                                                long* plSetting_Max);
CAPDECK_EXPORT long SDK_SetMovieWhiteBalancePreset(ZSDK_CameraHandle hCamera, long plCommand, long plPresetNum,
                                                   long plCC, long plColorTuning);
CAPDECK_EXPORT long SDK_GetMovieWhiteBalancePresetList(ZSDK_CameraHandle hCamera, SDK_MovieWBPreset* pCwb,
                                                       long* plPresetNum, SDK_MovieWBPreset* plPreset);

// Movie focus, guides and grids.
CAPDECK_EXPORT long SDK_CapMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam_Min,
                                          SDK_MovieAFCCustom* pParam_Max);
CAPDECK_EXPORT long SDK_SetMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam);
CAPDECK_EXPORT long SDK_GetMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam);
CAPDECK_EXPORT long SDK_GetMovieFocusMeter(ZSDK_CameraHandle hCamera, long* plPosition, long* plDisplay,
                                           long* plColor);
CAPDECK_EXPORT long SDK_CapSeasawZoomOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting,
                                               long* plNumSpeed, long* plSpeed, long* plPosition_Min,
                                               long* plPosition_Max);
CAPDECK_EXPORT long SDK_SetSeasawZoomOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed,
                                               long lPosition);
CAPDECK_EXPORT long SDK_CapSeasawFocusOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting,
                                                long* plNumSpeed, long* plSpeed, long* plPosition_Min,
                                                long* plPosition_Max);
CAPDECK_EXPORT long SDK_SetSeasawFocusOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection,
                                                long lSpeed, long lPosition);
CAPDECK_EXPORT long SDK_SetMovieFrameGuideCustom(ZSDK_CameraHandle hCamera, long lVerticalFrame,
                                                 long lHorizontalFrame);
CAPDECK_EXPORT long SDK_GetMovieFrameGuideCustom(ZSDK_CameraHandle hCamera, long* plVerticalFrame,
                                                 long* plHorizontalFrame);
CAPDECK_EXPORT long SDK_GetMovieFrameGuideInfo(ZSDK_CameraHandle hCamera, long* plNum,
                                               SDK_MovieFrameGuideInfo* pGuideInfo);
CAPDECK_EXPORT long SDK_SetFrameGuideGridInfo(ZSDK_CameraHandle hCamera, long nDir,
                                              const SDK_FrameGuideGridInfo* pGridInfo);
CAPDECK_EXPORT long SDK_GetFrameGuideGridInfo(ZSDK_CameraHandle hCamera, long nDir, SDK_FrameGuideGridInfo* pGridInfo);

// Movie recording texts and datasets.
CAPDECK_EXPORT long SDK_GetTimeCode(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute, long* plSecond,
                                    long* plMilliSecond);
CAPDECK_EXPORT long SDK_GetTimeCodeCurrentValue(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute,
                                                long* plSecond, long* plMilliSecond);
CAPDECK_EXPORT long SDK_GetMovieRecordingTime(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute,
                                              long* plSecond);
CAPDECK_EXPORT long SDK_GetMovieRemainingTime(ZSDK_CameraHandle hCamera, long* plHour, long* plMinute,
                                              long* plSecond);
CAPDECK_EXPORT long SDK_CapTimeCodeStartSetting(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting);
CAPDECK_EXPORT long SDK_SetTimeCodeStartSetting(ZSDK_CameraHandle hCamera, long lSetting, long lHour, long lMinute,
                                                long lSecond, long lMilliSecond);
CAPDECK_EXPORT long SDK_GetMovieDigitalZoomRange(ZSDK_CameraHandle hCamera, long* plCurrent, long* plMin,
                                                 long* plMax);
CAPDECK_EXPORT long SDK_CapLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long* plNum, long* plSetting);
CAPDECK_EXPORT long SDK_SetLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long lSetting);
CAPDECK_EXPORT long SDK_GetLUTSettings(ZSDK_CameraHandle hCamera, long lCategory, long* plSetting);
CAPDECK_EXPORT long SDK_GetLUTSettingsUserFileList(ZSDK_CameraHandle hCamera, long lCategory,
                                                   SDK_LUTUserFileList* pUserFileList);
CAPDECK_EXPORT long SDK_GetLUTList(ZSDK_CameraHandle hCamera, SDK_LUTListInfo* pMedia, SDK_LUTListInfo* pVf,
                                   SDK_LUTListInfo* pOutput);
CAPDECK_EXPORT long SDK_SetClipSetting(ZSDK_CameraHandle hCamera, const char* pClipSetting);
CAPDECK_EXPORT long SDK_GetClipSetting(ZSDK_CameraHandle hCamera, char* pClipSetting);
CAPDECK_EXPORT long SDK_GetClipDisplay(ZSDK_CameraHandle hCamera, char* pClipDisplay);
CAPDECK_EXPORT long SDK_GetMovieMediaCapacity(ZSDK_CameraHandle hCamera, char* pCFCapacity, char* pSDCapacity,
                                              char* pSSDCapacity);
CAPDECK_EXPORT long SDK_SetMovieNDPreset(ZSDK_CameraHandle hCamera, long lMode, long lUnit, long lSetting);
CAPDECK_EXPORT long SDK_GetMovieNDPreset(ZSDK_CameraHandle hCamera, long* plMode, long* plUnit, long* plSetting);
CAPDECK_EXPORT long SDK_GetMovieNDPresetList(ZSDK_CameraHandle hCamera, long* plSetting);

// Movie capabilities reported as their two ends.
CAPDECK_EXPORT long SDK_CapMovieFrameGuideTransparency(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_CapMovieFrameGuideScale(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_CapBatteryWarningPercent(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_CapBatteryWarningVoltage(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_CapFanHighSpeedOutput(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);
CAPDECK_EXPORT long SDK_CapFanLowSpeedOutput(ZSDK_CameraHandle hCamera, long* plSetting_Min, long* plSetting_Max);

// Buttons, dials and accessory.
CAPDECK_EXPORT long SDK_SetCommentEx(ZSDK_CameraHandle hCamera, const char* pCommentEx);
CAPDECK_EXPORT long SDK_GetCommentEx(ZSDK_CameraHandle hCamera, char* pCommentEx);
CAPDECK_EXPORT long SDK_SetNonCPULensData(ZSDK_CameraHandle hCamera, long focalLength, long maxAperture);
CAPDECK_EXPORT long SDK_GetNonCPULensData(ZSDK_CameraHandle hCamera, long* pFocalLength, long* pMaxAperture);

// Display and control.
CAPDECK_EXPORT long SDK_SetDispBrightness(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
CAPDECK_EXPORT long SDK_GetDispBrightness(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
CAPDECK_EXPORT long SDK_SetDispChroma(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
CAPDECK_EXPORT long SDK_GetDispChroma(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
CAPDECK_EXPORT long SDK_CapViewMode(ZSDK_CameraHandle hCamera, long lCategory, long* plNum, long* plViewMode);
CAPDECK_EXPORT long SDK_SetViewMode(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
CAPDECK_EXPORT long SDK_GetViewMode(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
CAPDECK_EXPORT long SDK_SetDispInfoMode(ZSDK_CameraHandle hCamera, long nWhich, long lSetting);
CAPDECK_EXPORT long SDK_GetDispInfoMode(ZSDK_CameraHandle hCamera, long nWhich, long* plSetting);
CAPDECK_EXPORT long SDK_SetFunctionButton(ZSDK_CameraHandle hCamera, long nFnKey, long lSetting);
CAPDECK_EXPORT long SDK_GetFunctionButton(ZSDK_CameraHandle hCamera, long nFnKey, long* plSetting);
CAPDECK_EXPORT long SDK_SetISODialHn(ZSDK_CameraHandle hCamera, long nHnDial, long lSetting);
CAPDECK_EXPORT long SDK_GetISODialHn(ZSDK_CameraHandle hCamera, long nHnDial, long* plSetting);
CAPDECK_EXPORT long SDK_CapCustomAutoPowerOff(ZSDK_CameraHandle hCamera, long* plSeconds_Min, long* plSeconds_Max);
CAPDECK_EXPORT long SDK_CapCustomStudioPowerSave(ZSDK_CameraHandle hCamera, long* plSeconds_Min,
                                                 long* plSeconds_Max);
CAPDECK_EXPORT long SDK_CapCustomDispInfo(ZSDK_CameraHandle hCamera, long* plNum1, long* plNum2, long* plNum3,
                                          long* pSetting1, long* pSetting2, long* pSetting3);
CAPDECK_EXPORT long SDK_SetCustomDispInfo(ZSDK_CameraHandle hCamera, long setting1, long setting2, long setting3);
CAPDECK_EXPORT long SDK_GetCustomDispInfo(ZSDK_CameraHandle hCamera, long* pSetting1, long* pSetting2,
                                          long* pSetting3);

// Playback and the camera property list.
CAPDECK_EXPORT long SDK_GetPlayBackMediaInfo(ZSDK_CameraHandle hCamera, long lCategory, long* plNumObjects,
                                             long* plObjectHandles);
CAPDECK_EXPORT long SDK_GetPlayBackObjectInfo(ZSDK_CameraHandle hCamera, long lHandle,
                                              ZSDK_PlayBackObjectInformation* pObjectInfo);
CAPDECK_EXPORT long SDK_GetPlayBackThumb(ZSDK_CameraHandle hCamera, long lHandle, long lSize, void* pThumb);
CAPDECK_EXPORT long SDK_GetPlayBackPartialObject(ZSDK_CameraHandle hCamera, long lHandle, long llOffset,
                                                 long lParam3, long* plSize, void* pData);
CAPDECK_EXPORT long SDK_SetCameraPropList(ZSDK_CameraHandle hCamera, SDK_CameraPropList* pPropList);
CAPDECK_EXPORT long SDK_GetCameraPropList(ZSDK_CameraHandle hCamera, SDK_CameraPropList* pPropList);

}  // extern "C"

static_assert(sizeof(SDK_MovieAFCCustom) == 16);
static_assert(sizeof(SDK_LUTUserFileList) == 4096);
static_assert(sizeof(SDK_LUTListInfo) == 510);
