#include "frame/error_recording.h"

#include "core/common_api.h"

namespace front {

long RecordError(int apiCode, ZSDK_CameraHandle handle, NsSDK::SDKErr error) {
  CCommonAPI request(apiCode, handle);
  request.InitializeCommonAPI(nullptr);
  return request.SdkApiReturnValue(error);
}

}  // namespace front
