// The function-lock category of the families with two categories; a set keeps the camera's third.
#include "dials/dial_commands.h"
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2);
CAPDECK_EXPORT long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1,
                                                            long* pCategory2);

namespace {
using LockCategory = CCameraCommandFunctionLockCategory;

long ReadCategories(ZSDK_CameraHandle h, long* first, long* second, long* third) {
  LockCategory request(LockCategory::API_GET, h);
  request.plCategory[0] = first;
  request.plCategory[1] = second;
  request.plCategory[2] = third;
  return module::RunCommand(request);
}
}  // namespace

long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2) {
  return module::Exported("SetFunctionLockCategory", hCamera, [&] {
    long current[3] = {};
    if (ReadCategories(hCamera, &current[0], &current[1], &current[2]) != 0) return -1L;
    LockCategory request(LockCategory::API_SET, hCamera);
    request.lCategory[0] = category1;
    request.lCategory[1] = category2;
    request.lCategory[2] = current[2];
    return module::RunCommand(request);
  });
}

long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1, long* pCategory2) {
  return module::Exported("GetFunctionLockCategory", hCamera, [&] {
    long third = 0;
    return ReadCategories(hCamera, pCategory1, pCategory2, &third);
  });
}
