// ZSDK_GetChangedProperty.
#include "polling/changed_property.h"
#include "zsdk/zsdk.h"
#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "frame/error_recording.h"

CAPDECK_EXPORT long ZSDK_GetChangedProperty(ZSDK_CameraHandle h, ZSDK_CHANGEDPROPERTY* out) {
  return CatchAllExport("ZSDK_GetChangedProperty", -1, [&]() -> long {
    front::CCameraCommandGetChangedProperty command(0x1502, h, out);
    CSDKAPI* instance = CSDKAPI::GetInstance(h, true);
    if (!instance) return -1;
    if (instance->API_CommandExec(command) != 0) return -1;
    if (NsSDK::SDKErr e = front::FinishChangedProperty(h, command, *out)) return front::RecordError(0x1502, h, e);
    return 0L;
  });
}
