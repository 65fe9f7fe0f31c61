// The function-lock categories of the families with two: category 1 (0xD36F) and category 2
// (0xD370), each written through the recording setter and read in that order.
#include "dials/dial_commands.h"
#include "module/frame.h"
#include "port/export.h"

CAPDECK_EXPORT long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2);
CAPDECK_EXPORT long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1,
                                                            long* pCategory2);

namespace {
using LockCategory = CCameraCommandFunctionLockCategory;
}  // namespace

long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2) {
  return module::Exported("SetFunctionLockCategory", hCamera, [&] {
    LockCategory request(LockCategory::API_SET, hCamera);
    request.lCategory[0] = category1;
    request.lCategory[1] = category2;
    return module::RunCommand(request);
  });
}

long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1, long* pCategory2) {
  return module::Exported("GetFunctionLockCategory", hCamera, [&] {
    LockCategory request(LockCategory::API_GET, hCamera);
    request.plCategory[0] = pCategory1;
    request.plCategory[1] = pCategory2;
    return module::RunCommand(request);
  });
}
