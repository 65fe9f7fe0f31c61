#include "params/drive_flash_params.h"

#include "core/family_tables.h"
#include "core/sdk_errors.h"

namespace {

const params::TableMapping kPriority{.rows = {}, .getNoDestination = 3, .getNoRow = 4, .zeroOnNoRow = true};
const params::TableMapping kStandby{.rows = params::kStandbyTable, .getNoDestination = 4, .getNoRow = 21};
const params::TableMapping kBurst{.rows = params::kBurstIntervalTable, .getNoDestination = 3, .getNoRow = 4,
                                  .zeroOnNoRow = true};
std::span<const params::ValueRow> FamilyFlashModes() { return core::Family().flashModeValues; }
const params::TableMapping kFlashMode{.rows = {}, .familyRows = FamilyFlashModes};
const params::TableMapping kFlashShutterLimit{.rows = params::kFlashShutterLimitTable};
const params::TableMapping kFlashRepeatVolume{.rows = params::kFlashRepeatVolumeTable};

}  // namespace

CCameraParamPriority::CCameraParamPriority(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kPriority) {}

CCameraParamStandbyMode::CCameraParamStandbyMode(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kStandby) {}

CCameraParamBurstInterval::CCameraParamBurstInterval(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kBurst) {}

CCameraParamFlashMode::CCameraParamFlashMode(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kFlashMode) {}

CCameraParamFlashShutterLimit::CCameraParamFlashShutterLimit(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kFlashShutterLimit) {}

CCameraParamFlashRepeatVolume::CCameraParamFlashRepeatVolume(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16),
      CTableMappedParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_UINT16, kFlashRepeatVolume) {}

NsSDK::SDKErr CCameraParamFlashRepeatVolume::GetApiValueFromDevValue(int deviceValue, int& apiValue) {
  const std::optional<int32_t> api = params::ApiFromDev(params::kFlashRepeatVolumeTable, deviceValue);
  if (!api) return sdkerr::kInternal;
  apiValue = *api;
  return sdkerr::kOk;
}
