// Lens functions that are not standard shapes: the crop mode as a (mode, status) pair, the
// tilt-shift lens status, the crop-area frame and the power zoom and focus drives.
#include <array>

#include "blocks/command_export.h"
#include "focus/drive_commands.h"
#include "frameguide/frame_commands.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "params/composite_params.h"

namespace {

constexpr int kGetCropMode = 0x2268;
constexpr uint16_t kCropModeProperty = 0xD16F;
constexpr int kGetTiltShiftLensStatus = 0x227F;
constexpr uint16_t kTiltShiftProperty = 0xD1C1;

// The camera's one crop value as the interface's pair.
struct CropModeRow {
  long device;
  long mode;
  long status;
};
constexpr std::array<CropModeRow, 5> kCropModeTable{{
    {0, 0, 0},
    {1, 1, 1},
    {2, 2, 2},
    {0x8000, 0x8001, 0},
    {0x8001, 0x8001, 1},
}};

}  // namespace

long SDK_GetCropMode(ZSDK_CameraHandle hCamera, long* plCropMode, long* plCropModeStatus) {
  return module::Exported("GetCropMode", hCamera, [&] {
    CParamForGetInt request(kGetCropMode, hCamera, kCropModeProperty, QLN_PTP_DATA_TYPE_UINT16);
    request.GetApiParam(plCropMode);
    if (module::RunGet(request) != 0) return -1L;
    for (const CropModeRow& row : kCropModeTable) {
      if (row.device != *plCropMode) continue;
      *plCropMode = row.mode;
      if (plCropModeStatus) *plCropModeStatus = row.status;
      return 0L;
    }
    return module::DirectError(kGetCropMode, hCamera, 4);
  });
}

long SDK_GetTiltShiftLensStatus(ZSDK_CameraHandle hCamera, long* plTilt, long* plShift, long* plRotate) {
  return module::Exported("GetTiltShiftLensStatus", hCamera, [&] {
    CCameraParamTiltShiftLensInfo request(kGetTiltShiftLensStatus, hCamera, kTiltShiftProperty,
                                          QLN_PTP_DATA_TYPE_STRING);
    request.GetApiParam(plTilt, plShift, plRotate);
    return module::RunGet(request);
  });
}

namespace {

constexpr uint16_t kCropAreaProperty = 0xD17E;

template <class Drive>
long CapDrive(const char* name, ZSDK_CameraHandle h, long* plNum, long* plSetting, long* plNumSpeed, long* plSpeed) {
  return module::CommandExport<Drive>(name, Drive::API_CAP, h, [&](Drive& c) {
    c.plNum = plNum;
    c.plSetting = plSetting;
    c.plNumSpeed = plNumSpeed;
    c.plSpeed = plSpeed;
  });
}

template <class Drive>
long SetDrive(const char* name, ZSDK_CameraHandle h, long lSetting, long lDirection, long lSpeed) {
  return module::CommandExport<Drive>(name, Drive::API_SET, h, [&](Drive& c) {
    c.lSetting = lSetting;
    c.lDirection = lDirection;
    c.lSpeed = lSpeed;
  });
}

}  // namespace

long SDK_GetCropAreaFrameInfo(ZSDK_CameraHandle hCamera, SDK_CropAreaFrameInfo* pFrameInfo) {
  return module::Exported("GetCropAreaFrameInfo", hCamera, [&] {
    CCameraCommandCropAreaFrameInfo command(CCameraCommandCropAreaFrameInfo::API_GET, hCamera, kCropAreaProperty);
    command.pFrameInfo = pFrameInfo ? pFrameInfo->value : nullptr;
    return module::RunCommand(command);
  });
}

long SDK_CapZoomOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed, long* plSpeed) {
  return CapDrive<CCameraCommandZoomOperation>("CapZoomOperation", hCamera, plNum, plSetting, plNumSpeed, plSpeed);
}

long SDK_SetZoomOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed) {
  return SetDrive<CCameraCommandZoomOperation>("SetZoomOperation", hCamera, lSetting, lDirection, lSpeed);
}

long SDK_CapFocusOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                           long* plSpeed) {
  return CapDrive<CCameraCommandFocusOperation>("CapFocusOperation", hCamera, plNum, plSetting, plNumSpeed, plSpeed);
}

long SDK_SetFocusOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed) {
  return SetDrive<CCameraCommandFocusOperation>("SetFocusOperation", hCamera, lSetting, lDirection, lSpeed);
}
