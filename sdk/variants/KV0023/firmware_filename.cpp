// The name of the body firmware file the camera holds: text property 0xD3A9 into the caller's
// 256 bytes.
#include "module/frame.h"
#include "module/sdk_functions.h"

namespace {
constexpr int kGetCurrentBodyFirmwareFilename = 0x440D;
constexpr uint16_t kFirmwareFilenameProperty = 0xD3A9;
constexpr int kFilenameSize = 256;
}  // namespace

long SDK_GetCurrentBodyFirmwareFilename(ZSDK_CameraHandle hCamera, char* pFileName) {
  return module::Exported("GetCurrentBodyFirmwareFilename", hCamera, [&] {
    CParamForGetStr request(kGetCurrentBodyFirmwareFilename, hCamera, kFirmwareFilenameProperty,
                            QLN_PTP_DATA_TYPE_STRING);
    request.GetApiParam(pFileName, kFilenameSize);
    return module::RunGet(request);
  });
}
