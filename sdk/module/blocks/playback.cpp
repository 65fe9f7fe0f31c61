// Browsing a card's pictures (slot storage, object information, thumbnail, partial data) and the
// camera property list, each one command.
#include "changed/changed_property_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"
#include "playback/playback_commands.h"

long SDK_GetPlayBackMediaInfo(ZSDK_CameraHandle hCamera, long lCategory, long* plNumObjects, long* plObjectHandles) {
  return module::Exported("GetPlayBackMediaInfo", hCamera, [&] {
    CCameraCmmandGetPlayBackMediaInfo request(CCameraCmmandGetPlayBackMediaInfo::API_CODE, hCamera);
    request.lCategory = lCategory;
    request.plObjectCount = plNumObjects;
    request.plHandles = plObjectHandles;
    return module::RunCommand(request);
  });
}

long SDK_GetPlayBackObjectInfo(ZSDK_CameraHandle hCamera, long lHandle, ZSDK_PlayBackObjectInformation* pObjectInfo) {
  return module::Exported("GetPlayBackObjectInfo", hCamera, [&] {
    CCameraCommandGetPlayBackObjectInfo request(CCameraCommandGetPlayBackObjectInfo::API_CODE, hCamera);
    request.lObjectHandle = lHandle;
    request.pInfo = pObjectInfo;
    return module::RunCommand(request);
  });
}

long SDK_GetPlayBackThumb(ZSDK_CameraHandle hCamera, long lHandle, long lSize, void* pThumb) {
  return module::Exported("GetPlayBackThumb", hCamera, [&] {
    CCameraCommandGetPlayBackThumb request(CCameraCommandGetPlayBackThumb::API_CODE, hCamera);
    request.lObjectHandle = lHandle;
    request.lSize = lSize;
    request.pData = static_cast<uint8_t*>(pThumb);
    return module::RunCommand(request);
  });
}

long SDK_GetPlayBackPartialObject(ZSDK_CameraHandle hCamera, long lHandle, long llOffset, long lParam3, long* plSize,
                                  void* pData) {
  return module::Exported("GetPlayBackPartialObject", hCamera, [&] {
    CCameraCommandGetPlayBackPartialObject request(CCameraCommandGetPlayBackPartialObject::API_CODE, hCamera);
    request.lObjectHandle = lHandle;
    request.lSecond = llOffset;
    request.lThird = lParam3;
    request.plSize = plSize;
    request.pData = static_cast<uint8_t*>(pData);
    return module::RunCommand(request);
  });
}

namespace {

long RunPropList(int api, ZSDK_CameraHandle h, SDK_CameraPropList* list) {
  CCameraCommandCameraPropList request(api, h);
  request.m_pPropList = list;
  return module::RunCommand(request);
}

}  // namespace

long SDK_SetCameraPropList(ZSDK_CameraHandle hCamera, SDK_CameraPropList* pPropList) {
  return module::Exported("SetCameraPropList", hCamera,
                          [&] { return RunPropList(CCameraCommandCameraPropList::API_SET, hCamera, pPropList); });
}

long SDK_GetCameraPropList(ZSDK_CameraHandle hCamera, SDK_CameraPropList* pPropList) {
  return module::Exported("GetCameraPropList", hCamera,
                          [&] { return RunPropList(CCameraCommandCameraPropList::API_GET, hCamera, pPropList); });
}
