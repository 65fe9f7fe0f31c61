/*
 * Fills the SDK record of one changed property by passing the change list on to the converter of
 * its kind. A converter takes the entries it uses out of that list and returns an SDK error
 * number. The drain in change_drain.h calls this with a working copy of the list, so a converter
 * may remove entries before it knows that it will succeed: on an error the copy is dropped and the
 * changes stay queued.
 */
#include "changed/change_converters.h"

#include "camerainfo/camera_info_commands.h"
#include "core/sdk_errors.h"
#include "dials/dial_commands.h"
#include "exposure/exposure_commands.h"
#include "image/camera_state.h"
#include "media/media_commands.h"
#include "params/composite_params.h"
#include "params/exposure_params.h"
#include "params/image_params.h"
#include "params/text_params.h"
#include "release/release_codes.h"
#include "release/release_errors.h"
#include "whitebalance/wb_commands.h"

using NsSDK::SDKErr;

namespace commands {
namespace {

// Frames waiting and free frames of the shooting buffer.
SDKErr BufferCapacityToRecord(ZSDK_CameraHandle handle, params::PendingChanges& list, SDK_PROPERTY& record) {
  CCameraHandleData* hd = HandleDataOf(handle);
  if (!hd) return sdkerr::kNoHandle;
  // The pending change only triggers the report: both slots are filled from the property reads
  // below, and the change's own value is not used.
  if (auto index = params::NewestPending(list, kBlankFramesProperty)) CCameraPropertyList::DeletePropData(list, *index);
  long quality = 0;
  SDKErr e = ReadPropertyInt(0x2130, handle, kImageQualityProperty, QLN_PTP_DATA_TYPE_UINT16, quality);
  if (e != 0) return e;
  // The number of waiting frames depends on the image quality, so that is read first. When
  // FramesWaiting gives no result, slot 0 keeps the value it came with, which is 0 after the
  // drain's memset.
  if (auto frames = FramesWaiting(static_cast<uint16_t>(quality), QueuedImageCount(*hd))) record.value[0] = *frames;
  long blank = 0;
  e = ReadPropertyInt(kApiBufferCapacity, handle, kBlankFramesProperty, QLN_PTP_DATA_TYPE_UINT16, blank);
  if (e == 0) record.value[1] = blank;
  return e;
}

}  // namespace

SDKErr ConvertChange(ZSDK_CameraHandle handle, PropConverter kind, params::PendingChanges& list, SDK_PROPERTY& record,
                     SDK_PROPERTY* extra) {
  switch (kind) {
    case PropConverter::FNumber: {
      const SDKErr e = CCameraParamFNumber::DevPropToApiParam(handle, list, &record);
      // The capabilities go into the second record only after the aperture itself was converted. A
      // null extra asks for the first record alone.
      return (e != 0 || !extra) ? e : CCameraParamFNumber::DevPropToGetApertureCaps(handle, extra);
    }
    case PropConverter::ExposureTime: return CCameraParamExposureTime::DevPropToApiParam(handle, list, &record);
    case PropConverter::ExposureBias: return CCameraParamExposureBias::DevPropToApiParam(handle, list, &record);
    case PropConverter::DrangeMode: return CCameraParamDrangeMode::DevPropToApiParam(handle, list, &record);
    case PropConverter::ImageSize: return CCameraParamImageSize::DevPropToApiParam(handle, list, &record);
    case PropConverter::Comment: return CCameraParamComment::DevPropToApiParam(handle, list, &record);
    case PropConverter::FilenamePrefix: return CCameraParamFilenamePrefix::DevPropToApiParam(handle, list, &record);
    case PropConverter::DateTime: return CCameraParamDateTime::DevPropToApiParam(handle, list, &record);
    case PropConverter::MediaCapacity: return CCameraCommandGetMediaCapacity::DevPropToApiParam(handle, list, &record);
    case PropConverter::BufferCapacity: return BufferCapacityToRecord(handle, list, record);
    case PropConverter::BatteryInfo: return CCameraCommandCheckBatteryInfo::DevPropToApiParam(handle, list, &record);
    case PropConverter::WhiteBalanceMode: return CCameraCommandWhiteBalanceMode::DevPropToApiParam(handle, list, &record);
    case PropConverter::WhiteBalanceTune: return CCameraCommandWhiteBalanceTune::DevPropToApiParam(handle, list, &record);
    case PropConverter::FunctionLockCategory:
      return CCameraCommandFunctionLockCategory::DevPropToApiParam(handle, list, &record);
    case PropConverter::TimeDifference: return CCameraCommandTimeDifference::DevPropToApiParam(handle, list, &record);
    case PropConverter::ShutterCount: return CCameraCommandGetShutterCount::DevPropToApiParam(handle, list, &record);
    case PropConverter::IsoAutoSetting: return CCameraCommandISOAutoSetting::DevPropToApiParam(handle, list, &record);
    default: break;
  }
  // Reached by kinds without a case above. Taking the front entry out matters as much as reporting
  // its value, since the caller works through the list from its front. An empty list leaves the
  // record untouched and still succeeds.
  if (!list.empty()) {
    record.value[0] = list.front().value;
    list.erase(list.begin());
  }
  return sdkerr::kOk;
}

}  // namespace commands
