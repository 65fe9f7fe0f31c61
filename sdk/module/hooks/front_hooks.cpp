// The hooks through which the front hands this module a camera and its change notices.
#include "core/camera_handle_data.h"
#include "core/convert_model_dependence.h"
#include "core/export_guard.h"
#include "core/handle_registry.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "module/sdk_functions.h"
#include "params/reset_tables.h"

namespace {

using PropData = CCameraPropertyList::PropData;

// The module runs on the front's instance, whose destructor (which frees the conversion table)
// never runs in this binary: free this module's own table when the module is unloaded.
struct ModuleTablesAtUnload {
  ~ModuleTablesAtUnload() { CConvertModelDependenceSetting::DeleteInstance(); }
} g_moduleTablesAtUnload;

// The error a read for an unknown handle gets: no instance at all, or no open camera.
NsSDK::SDKErr UnreadableHandleError(ZSDK_CameraHandle h) {
  return CSDKAPI::GetInstance(h, true) ? sdkerr::kNoHandle : sdkerr::kNoInstance;
}

}  // namespace

long ZSDK_InitByZSDK(ZSDK_CameraHandle hCamera, CSDKAPI* instance) {
  return CatchAllExport("InitByZSDK", 0, [&] {
    CSDKAPI::InitFromZSDK(hCamera, instance);
    return 0L;
  });
}

long ZSDK_ExitByZSDK(ZSDK_CameraHandle hCamera, CSDKAPI* instance) {
  return CatchAllExport("ExitByZSDK", 0, [&] {
    CSDKAPI::ExitFromZSDK(hCamera, instance);
    return 0L;
  });
}

long ZSDK_PropChangedNotify(ZSDK_CameraHandle hCamera, const PropData* data, PropData** out) {
  return CatchAllExport("PropChangedNotify", 0, [&]() -> long {
    if (hCamera == nullptr && data == nullptr) {
      // Release mode: the array this module handed out comes back; *out itself stays.
      if (out && *out) delete[] *out;
      return 0;
    }
    if (out == nullptr) return sdkerr::kNullArgument;
    *out = nullptr;
    CCameraHandleData* camera =
        HandleRegistry::IsLive(hCamera) ? CCameraHandleData::GetCameraHandleData(hCamera) : nullptr;
    if (camera) return static_cast<long>(camera->GetPropertyList().PropChangedNotify(hCamera, data, out));
    // No camera to read: the list a reset notice would give, unfilled, with the handle's error.
    if (data == nullptr || data->code != params::kResetProperty) return 0;
    const auto rows = params::ResetRowsFor(data->value);
    if (rows.empty()) return 0;
    *out = new PropData[rows.size() + 1]();
    return static_cast<long>(UnreadableHandleError(hCamera));
  });
}
