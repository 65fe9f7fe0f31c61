// Session and device functions of block 0x10xx that run over the parameter classes.
#include "core/get_error_number.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "params/drive_flash_params.h"
#include "params/text_params.h"

namespace {
constexpr int kWriteDeviceName = 0x1032;
constexpr int kSetPriorityMode = 0x1037;
constexpr int kGetPriorityMode = 0x1038;
constexpr int kGetStandbyMode = 0x1040;
}  // namespace

long SDK_GetErrorNumber(ZSDK_CameraHandle hCamera, long* pAPICode, long* pERRCode) {
  return CatchAllExport("GetErrorNumber", -1, [&] {
    module::EntryTrace("GetErrorNumber", hCamera);
    return module::ExitTrace("GetErrorNumber", CGetErrorNumber::GetErrorNumber(hCamera, pAPICode, pERRCode));
  });
}

long SDK_WriteDeviceName(ZSDK_CameraHandle hCamera, const char* deviceName) {
  return CatchAllExport("WriteDeviceName", -1, [&] {
    if (deviceName) module::EntryTrace("WriteDeviceName", hCamera);
    CCameraParamCustomMemory request(kWriteDeviceName, hCamera);
    // The class takes a null name as the empty name and never writes through the text.
    request.m_Text = const_cast<char*>(deviceName);
    return module::ExitTrace("WriteDeviceName", module::RunSet(request));
  });
}

long SDK_SetPriorityMode(ZSDK_CameraHandle hCamera, long priorityMode) {
  return module::ConvertingSet<CCameraParamPriority>(kSetPriorityMode, "SetPriorityMode", hCamera, priorityMode);
}

long SDK_GetPriorityMode(ZSDK_CameraHandle hCamera, long* pPriorityMode) {
  return module::ConvertingGet<CCameraParamPriority>(kGetPriorityMode, "GetPriorityMode", hCamera, pPriorityMode);
}

long SDK_GetStandbyMode(ZSDK_CameraHandle hCamera, long* pStandbyMode) {
  return module::ConvertingGet<CCameraParamStandbyMode>(kGetStandbyMode, "GetStandbyMode", hCamera, pStandbyMode);
}
