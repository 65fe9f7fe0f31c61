#pragma once
// The module's own view of its exports: the public interface (<sdk_module/sdk_module.h>), the front
// hooks, whose records are the front's and the core's classes, and the exports of the families with
// object transfer and camera events (module/sdk_functions_transfer.h).
#include "core/camera_property_list.h"
#include "core/sdk_types.h"
#include "port/export.h"
#include "sdk_module/sdk_module.h"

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

}  // extern "C"

#include "module/records.h"
#include "module/sdk_functions_transfer.h"
