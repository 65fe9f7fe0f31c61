// Buttons, dials and accessory functions without rows: the extended comment text and the data of a
// lens without contacts.
#include "blocks/text_requests.h"
#include "lens/lens_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"

namespace {
constexpr int kSetCommentEx = 0x4903;
constexpr int kGetCommentEx = 0x4904;
}  // namespace

long SDK_SetCommentEx(ZSDK_CameraHandle hCamera, const char* pCommentEx) {
  return module::SetText<CCameraParamCommentEx>(kSetCommentEx, "SetCommentEx", hCamera, pCommentEx);
}

long SDK_GetCommentEx(ZSDK_CameraHandle hCamera, char* pCommentEx) {
  return module::GetText<CCameraParamCommentEx>(kGetCommentEx, "GetCommentEx", hCamera, pCommentEx);
}

long SDK_SetNonCPULensData(ZSDK_CameraHandle hCamera, long focalLength, long maxAperture) {
  return module::Exported("SetNonCPULensData", hCamera, [&] {
    CCameraCommandNonCPULensData request(CCameraCommandNonCPULensData::API_SET, hCamera);
    request.focalLength = focalLength;
    request.maxAperture = maxAperture;
    return module::RunCommand(request);
  });
}

long SDK_GetNonCPULensData(ZSDK_CameraHandle hCamera, long* pFocalLength, long* pMaxAperture) {
  return module::Exported("GetNonCPULensData", hCamera, [&] {
    CCameraCommandNonCPULensData request(CCameraCommandNonCPULensData::API_GET, hCamera);
    request.pFocalLength = pFocalLength;
    request.pMaxAperture = pMaxAperture;
    return module::RunCommand(request);
  });
}
