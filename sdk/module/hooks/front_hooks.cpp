// The hooks through which the front hands this module a camera and its change notices.
#include <memory>
#include <vector>

#include "core/camera_handle_data.h"
#include "core/convert_model_dependence.h"
#include "core/export_guard.h"
#include "core/handle_registry.h"
#include "core/sdk_api.h"
#include "module/family_descriptor.h"
#include "module/sdk_functions.h"

namespace {

using PropData = CCameraPropertyList::PropData;

// The module runs on the front's instance, whose destructor (which frees the conversion table)
// never runs in this binary: free this module's own table when the module is unloaded.
struct ModuleTablesAtUnload {
  ~ModuleTablesAtUnload() { CConvertModelDependenceSetting::DeleteInstance(); }
} g_moduleTablesAtUnload;

constexpr uint16_t kResetNoticeProperty = 0xD17F;
constexpr int32_t kSetupReset = 5;
constexpr int32_t kMenuReset = 4;

std::span<const params::ResetRow> ResetTableFor(int32_t value) {
  const module::FamilyDescriptor& family = module::ThisFamily();
  if (value == kSetupReset) return family.setupReset;
  if (value == kMenuReset) return family.menuReset;
  return {};
}

// The error a read for an unknown handle gets: no instance at all, or no open camera.
NsSDK::SDKErr UnreadableHandleError(ZSDK_CameraHandle h) { return CSDKAPI::GetInstance(h, true) ? 6 : 1; }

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
    if (out == nullptr) return 3;
    *out = nullptr;
    if (data == nullptr || data->code != kResetNoticeProperty) return 0;
    const std::span<const params::ResetRow> family = ResetTableFor(data->value);
    if (family.empty()) return 0;
    std::vector<CCameraPropertyList::PropList> table;
    table.reserve(family.size());
    for (const params::ResetRow& row : family) table.push_back({row.code, static_cast<QLN_PTP_DATA_TYPE>(row.type)});
    // One zero row more than the table ends the list, also after a failed fill.
    std::unique_ptr<PropData[]> rows(new PropData[table.size() + 1]());
    CCameraHandleData* camera =
        HandleRegistry::IsLive(hCamera) ? CCameraHandleData::GetCameraHandleData(hCamera) : nullptr;
    const NsSDK::SDKErr err =
        camera ? camera->GetPropertyList().ResetCamera(hCamera, table.data(), static_cast<int>(table.size()),
                                                       rows.get())
               : UnreadableHandleError(hCamera);
    *out = rows.release();
    return static_cast<long>(err);
  });
}
