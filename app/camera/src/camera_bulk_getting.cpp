// One bulk read of the registered property list into the caller's condition record.
#include <vector>

#include "camera/bulk_getting_properties.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "platform/debuglog.h"
#include "platform/shutter_speed.h"

namespace {
constexpr long kApiSetCameraPropList = 0x4280;
constexpr long kApiGetCameraPropList = 0x4281;
}  // namespace

// The caller's record changes only after both the SDK call and the analysis succeed. Either early
// return leaves it as it was, with no more than a log line to show for it.
void CKVCamera::ExecBulkGettingProperties(KVCAMERA_CONDITION* record, signed char scheduled) {
  std::vector<unsigned char> buffer(CKVCameraBulkGettingProperties::ReplyBufferSize(), 0);
  // The area's size goes in the first field, so an SDK that writes more than its usual area for a
  // family stops at the end of ours.
  SDK_CameraPropList list{static_cast<long>(buffer.size()), 0, buffer.data()};
  if (camera::KlrGetProp(m_pZSDKAPI, kApiGetCameraPropList, &list) != 0) {
    long api = 0, error = 0;
    if (m_pZSDKAPI && m_pZSDKAPI->KLR_GetErrorNumber(&api, &error) == 0)
      debugmsg("ExecBulkGettingProperties error[0x%08x]", static_cast<unsigned>(error));
    return;
  }
  CKVCameraBulkGettingProperties bulk;
  if (!bulk.AnalyzeCameraPropList(list, buffer.size())) {
    debugmsg("ExecBulkGettingProperties AnalyzeCameraPropList error");
    return;
  }
  // The raw values have to land first: the naming calls below read the numeric fields of the same
  // record and write the matching texts beside them.
  bulk.GetCameraCondition(record);

  _CAMERA_CONDITION& base = record->base;
  // GetShutterSpeedName takes the form by pointer to int, so it travels through a local and is
  // written back afterwards.
  int form = base.shutterSpeedTextForm;
  GetShutterSpeedName(base.shutterSpeed, base.shutterSpeedText, &form);
  base.shutterSpeedTextForm = form;
  GetApertureName(base.aperture, base.apertureText);
  GetWBName(base.whiteBalanceMode, base.colorTemperature, base.colorTemperatureResult == 0, base.whiteBalanceText);

  for (const char* key : {"FocusArea", "AFMode", "NumberFocusPoint", "DigitalTeleconverter", "FocusAreaCustom"})
    SetUserSettingValue(record, key);
  // A zoom event goes out only from a scheduled pass, and only when the zoom's own status in the
  // record is 0.
  if (scheduled && record->ThroughImageZoomStatus == 0) SendEventThroughZoom(record->ThroughImageZoom);
}

// CreateCameraPropList runs twice. With a null data pointer it yields the size, then it fills a
// buffer of that size. The vector owns that buffer and must outlive the SDK call.
bool CKVCamera::SetCameraPropList() {
  SDK_CameraPropList list{0, 0, nullptr};
  CKVCameraBulkGettingProperties::CreateCameraPropList(&list);
  std::vector<unsigned char> codes(static_cast<std::size_t>(list.size), 0);
  list.data = codes.data();
  CKVCameraBulkGettingProperties::CreateCameraPropList(&list);
  const bool ok = camera::KlrSetProp(m_pZSDKAPI, kApiSetCameraPropList, &list) == 0;
  if (!ok) {
    long api = 0, error = 0;
    if (m_pZSDKAPI && m_pZSDKAPI->KLR_GetErrorNumber(&api, &error) == 0)
      debugmsg("SetCameraPropList error[0x%08x]", static_cast<unsigned>(error));
  }
  // Reported on failure too, so the services object always holds the outcome of the latest
  // registration.
  if (m_pCameraServices) m_pCameraServices->SetBulkGettingProperties(ok);
  return ok;
}
