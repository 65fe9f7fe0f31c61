// The mounted lens as the module reports it without a row: its information record and the
// F-number and focal-length lists at a zoom position.
#include "lens/lens_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"

long SDK_GetLensInfo(ZSDK_CameraHandle hCamera, SDK_LensInformation* pLensInfo) {
  return module::Exported("GetLensInfo", hCamera, [&] {
    CCameraCommandCheckLensInfo request(CCameraCommandCheckLensInfo::API_CODE, hCamera);
    request.pLensInfo = pLensInfo;
    return module::RunCommand(request);
  });
}

long SDK_GetLensFNumberList(ZSDK_CameraHandle hCamera, long nZoomPos, long* pFNumberCount, long* pFNumberList) {
  return module::Exported("GetLensFNumberList", hCamera, [&] {
    CCameraCommandGetLensParams request(CCameraCommandGetLensParams::API_FNUMBERS, hCamera);
    request.nZoomPos = nZoomPos;
    request.plCount = pFNumberCount;
    request.plList = pFNumberList;
    return module::RunCommand(request);
  });
}

long SDK_GetLensFocusLengthList(ZSDK_CameraHandle hCamera, long nZoomPos, long* pFocusLength,
                                long* p35mmFocusLength) {
  return module::Exported("GetLensFocusLengthList", hCamera, [&] {
    if (pFocusLength == nullptr || p35mmFocusLength == nullptr)
      return module::DirectError(CCameraCommandGetLensParams::API_FOCAL_LENGTHS, hCamera, 3);
    *pFocusLength = 0;
    *p35mmFocusLength = 0;
    long list[3] = {};
    long count = 3;
    CCameraCommandGetLensParams request(CCameraCommandGetLensParams::API_FOCAL_LENGTHS, hCamera);
    request.nZoomPos = nZoomPos;
    request.plCount = &count;
    request.plList = list;
    const long listed = module::RunCommand(request);
    if (listed != 0) return listed;
    const NsSDK::SDKErr taken = TakeFocalLengths(0, count, list, pFocusLength, p35mmFocusLength);
    return taken == 0 ? 0L : module::DirectError(CCameraCommandGetLensParams::API_FOCAL_LENGTHS, hCamera, taken);
  });
}
