// The exports of the family's object transfer and camera-state commands: each builds its command
// on the stack and runs it through the handle's instance.
#include "KV0023/camera_state_commands.h"
#include "KV0023/object_transfer_commands.h"
#include "blocks/command_export.h"
#include "module/sdk_functions.h"

using module::CommandExport;

// ---- object transfer ----

long SDK_GetExtensionObjectInfo(ZSDK_CameraHandle hCamera, long hImage, SDK_ExtensionObjectInfo* pImgInfoArray) {
  using C = CCameraCommandExtensionReadImage;
  return CommandExport<C>("GetExtensionObjectInfo", C::API_INFO, hCamera, [&](C& c) {
    c.hImage = hImage;
    c.pImgInfoArray = pImgInfoArray;
  });
}

long SDK_GetExtensionThumb(ZSDK_CameraHandle hCamera, long hImage, void* pData, long* plDataSize) {
  using C = CCameraCommandExtensionReadImage;
  return CommandExport<C>("GetExtensionThumb", C::API_THUMB, hCamera, [&](C& c) {
    c.hImage = hImage;
    c.pData = pData;
    c.plDataSize = plDataSize;
  });
}

long SDK_GetExtensionPartialObject(ZSDK_CameraHandle hCamera, long hImage, void* pData, long* plDataSize, long lOffset1,
                                   long lOffset2, long lObjectFormat) {
  using C = CCameraCommandExtensionReadImage;
  return CommandExport<C>("GetExtensionPartialObject", C::API_PARTIAL, hCamera, [&](C& c) {
    c.hImage = hImage;
    c.pData = pData;
    c.plDataSize = plDataSize;
    c.lOffset1 = lOffset1;
    c.lOffset2 = lOffset2;
    c.lObjectFormat = lObjectFormat;
  });
}

long SDK_GetSpecifiedObjectCount(ZSDK_CameraHandle hCamera, long* plCount) {
  using C = CCameraCommandGetSpecifiedObjectCount;
  return CommandExport<C>("GetSpecifiedObjectCount", C::API, hCamera, [&](C& c) { c.plCount = plCount; });
}

long SDK_GetSpecifiedObjectHandles(ZSDK_CameraHandle hCamera, long* plHandleArray, long* plCount) {
  using C = CCameraCommandGetSpecifiedObjectHandles;
  return CommandExport<C>("GetSpecifiedObjectHandles", C::API, hCamera, [&](C& c) {
    c.plHandleArray = plHandleArray;
    c.plCount = plCount;
  });
}

long SDK_GetSpecifiedObjectCountGroupByDate(ZSDK_CameraHandle hCamera, long lOffset, long lCount,
                                            SDK_ObjectCountByDateAll* pSdkObjCntByDateAll) {
  using C = CCameraCommandSpecifiedObjectCountGroupByDate;
  return CommandExport<C>("GetSpecifiedObjectCountGroupByDate", C::API, hCamera, [&](C& c) {
    c.lOffset = lOffset;
    c.lCount = lCount;
    c.pSdkObjCntByDateAll = pSdkObjCntByDateAll;
  });
}

long SDK_SetFSendObjectInfo(ZSDK_CameraHandle hCamera, long lObjectFormat, long lObjectSize, const char* pFileName) {
  using C = CCameraCommandFSendObjectInfo;
  return CommandExport<C>("SetFSendObjectInfo", C::API, hCamera, [&](C& c) {
    c.lObjectFormat = lObjectFormat;
    c.lObjectSize = lObjectSize;
    c.pFileName = pFileName;
  });
}

long SDK_SetFSendObject(ZSDK_CameraHandle hCamera, long* plDataSize, void* pData) {
  using C = CCameraCommandFSendObject;
  return CommandExport<C>("SetFSendObject", C::API, hCamera, [&](C& c) {
    c.plDataSize = plDataSize;
    c.pData = pData;
  });
}

long SDK_SetFSendPartialObject(ZSDK_CameraHandle hCamera, long lOffset, long* plDataSize, void* pData) {
  using C = CCameraCommandFSendPartialObject;
  return CommandExport<C>("SetFSendPartialObject", C::API, hCamera, [&](C& c) {
    c.lOffset = lOffset;
    c.plDataSize = plDataSize;
    c.pData = pData;
  });
}

// ---- camera state ----

long SDK_SetCameraEvent(ZSDK_CameraHandle hCamera, SDK_CameraEventData* sdkCameraEventData) {
  using C = CCameraCommandCameraEvent;
  return CommandExport<C>("SetCameraEvent", C::API, hCamera, [&](C& c) { c.sdkCameraEventData = sdkCameraEventData; });
}

long SDK_SetGPSInfo(ZSDK_CameraHandle hCamera, SDK_GPSInfo* pGPSInfo) {
  using C = CCameraCommandGPSInfo;
  return CommandExport<C>("SetGPSInfo", C::API, hCamera, [&](C& c) { c.pGPSInfo = pGPSInfo; });
}

long SDK_GetDevicePropDescAll(ZSDK_CameraHandle hCamera, SDK_PropDescAll* pPropDescAll) {
  using C = CCameraCommandDevicePropDescAll;
  return CommandExport<C>("GetDevicePropDescAll", C::API, hCamera, [&](C& c) { c.pPropDescAll = pPropDescAll; });
}

long SDK_GetSearchModeDescAll(ZSDK_CameraHandle hCamera, SDK_PropDescAll* pPropDescAll) {
  using C = CCameraCommandSearchMode;
  return CommandExport<C>("GetSearchModeDescAll", C::API_DESC, hCamera, [&](C& c) { c.pPropDescAll = pPropDescAll; });
}

long SDK_SetSearchModeAll(ZSDK_CameraHandle hCamera, SDK_SearchDataAll* pSearchDataAll) {
  using C = CCameraCommandSearchMode;
  return CommandExport<C>("SetSearchModeAll", C::API_SET, hCamera, [&](C& c) { c.pSearchDataAll = pSearchDataAll; });
}

long SDK_GetSearchModeAll(ZSDK_CameraHandle hCamera, SDK_SearchDataAll* pSearchDataAll) {
  using C = CCameraCommandSearchMode;
  return CommandExport<C>("GetSearchModeAll", C::API_GET, hCamera, [&](C& c) { c.pSearchDataAll = pSearchDataAll; });
}
