#pragma once
// The exports of the families with object transfer, search modes and camera events: their rows
// name them, their family folder defines them with its records (forward-declared here; layouts in
// the defining family's headers).
#include "core/sdk_types.h"
#include "port/export.h"

extern "C" {

struct SDK_ExtensionObjectInfo;
struct SDK_ObjectCountByDateAll;
struct SDK_CameraEventData;
struct SDK_GPSInfo;
struct SDK_PropDescAll;
struct SDK_SearchDataAll;
struct SDK_TransparentFrameInfo;

CAPDECK_EXPORT long SDK_GetCurrentBodyFirmwareFilename(ZSDK_CameraHandle hCamera, char* pFileName);

// Object transfer.
CAPDECK_EXPORT long SDK_GetExtensionObjectInfo(ZSDK_CameraHandle hCamera, long hImage,
                                               SDK_ExtensionObjectInfo* pImgInfoArray);
CAPDECK_EXPORT long SDK_GetExtensionThumb(ZSDK_CameraHandle hCamera, long hImage, void* pData, long* plDataSize);
CAPDECK_EXPORT long SDK_GetExtensionPartialObject(ZSDK_CameraHandle hCamera, long hImage, void* pData,
                                                  long* plDataSize, long lOffset1, long lOffset2, long lObjectFormat);
CAPDECK_EXPORT long SDK_GetSpecifiedObjectCount(ZSDK_CameraHandle hCamera, long* plCount);
CAPDECK_EXPORT long SDK_GetSpecifiedObjectHandles(ZSDK_CameraHandle hCamera, long* plHandleArray, long* plCount);
CAPDECK_EXPORT long SDK_GetSpecifiedObjectCountGroupByDate(ZSDK_CameraHandle hCamera, long lOffset, long lCount,
                                                           SDK_ObjectCountByDateAll* pSdkObjCntByDateAll);
CAPDECK_EXPORT long SDK_SetFSendObjectInfo(ZSDK_CameraHandle hCamera, long lObjectFormat, long lObjectSize,
                                           const char* pFileName);
CAPDECK_EXPORT long SDK_SetFSendObject(ZSDK_CameraHandle hCamera, long* plDataSize, void* pData);
CAPDECK_EXPORT long SDK_SetFSendPartialObject(ZSDK_CameraHandle hCamera, long lOffset, long* plDataSize, void* pData);

// Camera state.
CAPDECK_EXPORT long SDK_SetCameraEvent(ZSDK_CameraHandle hCamera, SDK_CameraEventData* sdkCameraEventData);
CAPDECK_EXPORT long SDK_SetGPSInfo(ZSDK_CameraHandle hCamera, SDK_GPSInfo* pGPSInfo);
CAPDECK_EXPORT long SDK_GetDevicePropDescAll(ZSDK_CameraHandle hCamera, SDK_PropDescAll* pPropDescAll);
CAPDECK_EXPORT long SDK_GetSearchModeDescAll(ZSDK_CameraHandle hCamera, SDK_PropDescAll* pPropDescAll);
CAPDECK_EXPORT long SDK_SetSearchModeAll(ZSDK_CameraHandle hCamera, SDK_SearchDataAll* pSearchDataAll);
CAPDECK_EXPORT long SDK_GetSearchModeAll(ZSDK_CameraHandle hCamera, SDK_SearchDataAll* pSearchDataAll);
CAPDECK_EXPORT long SDK_GetTransparentFrameInfo(ZSDK_CameraHandle hCamera, SDK_TransparentFrameInfo* pFrameInfo);
CAPDECK_EXPORT long SDK_GetMovieTransparentFrameInfo(ZSDK_CameraHandle hCamera, SDK_TransparentFrameInfo* pFrameInfo);

}  // extern "C"
