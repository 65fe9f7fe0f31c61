// ZSDK_CapProp, ZSDK_SetProp and ZSDK_GetProp: model-dependent calls routed by API code to the
// SDK_ function the camera's module names for it; and ZSDK_GetModelDependentAPIInfo.
#include <cstdarg>
#include "zsdk/zsdk.h"
#include <cstring>
#include <vector>

#include "routing/call_with_arguments.h"
#include "open/command_open_close.h"
#include "core/camera_handle_data.h"
#include "core/export_guard.h"
#include "core/model_dependent_sdk.h"
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "frame/error_recording.h"
#include "loader/module_bundle.h"
#include "routing/signature_kind.h"

using front::CCommandOpenClose;

namespace {

constexpr long kApiModelDependentInfo = 0x1507;
// Also the size the caller's own name and signature buffers must have, since they are cleared and
// copied at this full length.
constexpr unsigned kTextSize = 256;

// Null means either no handle data or data without a module binding. Callers test the handle data
// first, so that the two cases get different errors.
CModelDependentSDK* BindingOf(ZSDK_CameraHandle handle) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  return data ? data->m_pModelDependentSDK : nullptr;
}

// The route does double duty: it is the API code under which errors are recorded, and the kind of
// call the module's signature must fit.
long ExecuteModelDependentAPI(ZSDK_CameraHandle handle, long route, long apiCode, long count, va_list args) {
  const int code = static_cast<int>(route);
  // A handle that is not a live camera's is no handle at all.
  if (!handle || !CCameraHandleData::GetCameraHandleData(handle))
    return front::RecordError(code, handle, sdkerr::kNullArgument);
  CModelDependentSDK* binding = BindingOf(handle);
  if (!binding) return front::RecordError(code, handle, sdkerr::kNoModule);
  try {
    long expected = 0;
    char signature[kTextSize] = {};
    // The module states how many arguments the function takes and its signature; the checks below
    // compare the caller's request with both before any argument is read.
    void* function = binding->GetAPIInfo(apiCode, &expected, signature);
    if (!function) return front::RecordError(code, handle, sdkerr::kNoModuleFunction);
    // The count must match exactly, because the function is later called through a type built from
    // it. If the module expects 2 and the caller says 3, nothing is called.
    if (count != expected) return front::RecordError(code, handle, sdkerr::kOutOfRange);
    if (!front::SignatureFitsRoute(signature, route)) return front::RecordError(code, handle, sdkerr::kWrongEntryPoint);
    // The expected count comes from the module, so a matching count can still lie outside 0 to 10.
    // A negative one must stop here, before it is converted to an unsigned vector size.
    if (count < 0 || count > front::kMaxRoutedArguments) return -1;
    std::vector<int64_t> values(static_cast<std::size_t>(count));
    // Arguments are taken in order as 64-bit integers, so callers must pass longs or pointers; a
    // plain int in the variable part would not match the type read here.
    for (long i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = va_arg(args, int64_t);
    // Fetched before the call because the call may dispose of the handle data;
    // ForgetDisposedHandle then still needs this instance and the binding read earlier.
    CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
    const long result = front::CallWithArguments(function, handle, values.data(), count).value_or(-1);
    // A request that ends the session (a firmware update) has disposed of the handle data.
    if (!CCameraHandleData::GetCameraHandleData(handle)) CCommandOpenClose::ForgetDisposedHandle(handle, binding, instance);
    return result;
  } catch (...) {
    // Caught here and not left to CatchAllExport, so that the failure is recorded against this
    // handle and route.
    return front::RecordError(code, handle, sdkerr::kInternal);
  }
}

// Each output is optional. The text buffers are zeroed over all 256 bytes, not just ended at the
// first character.
void ClearInfo(char* name, long* argCount, char* signature) {
  if (name) std::memset(name, 0, kTextSize);
  if (signature) std::memset(signature, 0, kTextSize);
  if (argCount) *argCount = 0;
}

// The module's name, argument count and signature of an API code; for -1 the module's location
// and version. Null when the module cannot tell (the outputs are then cleared).
char* APICode2APIName(CModelDependentSDK& binding, CPlatformDependent* platform, long apiCode, char* name,
                      long* argCount, char* signature) {
  void* module = binding.GetModule();
  if (module && platform) {
    CToolExternalModule* loader = platform->GetToolExternalModule();
    if (apiCode != -1) {
      using Hook = long (*)(long, char*, long*, char*);
      // A module without this hook is not an error in itself: the lookup falls through to
      // ClearInfo, as it does when the hook returns a nonzero value.
      auto hook = reinterpret_cast<Hook>(loader->GetProcAddress(module, CModelDependentSDK::APIName_APICode2APIInfo));
      char text[kTextSize] = {};
      if (hook && hook(apiCode, name ? name : text, argCount, signature) == 0) return name ? name : text;
    } else if (port::Bundle* bundle = front::BundleOfModule(module)) {
      char version[kTextSize] = {};
      char location[kTextSize] = {};
      platform->GetToolUtility()->GetVersionString(bundle, version, kTextSize, location, kTextSize);
      // For -1 the outputs change meaning: name receives the module's location and signature its
      // version, each copied as a full 256-byte block.
      if (name) std::memcpy(name, location, kTextSize);
      if (signature) std::memcpy(signature, version, kTextSize);
      if (argCount) *argCount = 0;
      return name ? name : version;
    }
  }
  // Reached when the module or platform is missing, the hook is absent or fails, or no bundle is
  // found for the module.
  ClearInfo(name, argCount, signature);
  return nullptr;
}

}  // namespace

// va_start and va_end have to stand in the variadic function itself, so the lambda only captures
// the started list. The result is held in a local so that va_end runs before the return.
#define ROUTED_EXPORT(export_name, route)                                                        \
  CAPDECK_EXPORT long export_name(ZSDK_CameraHandle handle, long apiCode, long count, ...) {   \
    va_list args;                                                                              \
    va_start(args, count);                                                                     \
    const long result = CatchAllExport(#export_name, -1, [&]() -> long {                       \
      return ExecuteModelDependentAPI(handle, route, apiCode, count, args);                    \
    });                                                                                        \
    va_end(args);                                                                              \
    return result;                                                                             \
  }

// The three exports differ only in their route, so a function whose signature fits one of them can
// be refused by another with kWrongEntryPoint.
ROUTED_EXPORT(ZSDK_CapProp, front::kRouteCapability)
ROUTED_EXPORT(ZSDK_SetProp, front::kRouteSet)
ROUTED_EXPORT(ZSDK_GetProp, front::kRouteGet)

CAPDECK_EXPORT long ZSDK_GetModelDependentAPIInfo(ZSDK_CameraHandle handle, long apiCode, char* name, long* argCount,
                                                  char* signature) {
  return CatchAllExport("GetModelDependentAPIInfo", -1, [&]() -> long {
    if (!handle || !CCameraHandleData::GetCameraHandleData(handle))
      return front::RecordError(kApiModelDependentInfo, handle, sdkerr::kNullArgument);
    CModelDependentSDK* binding = BindingOf(handle);
    // A missing binding is kUnavailable here, whereas the routed calls record kNoModule for the
    // same state.
    if (!binding) return front::RecordError(kApiModelDependentInfo, handle, sdkerr::kUnavailable);
    // The binding was made with the factory of the instance that serves the handle.
    CSDKAPI* instance = CSDKAPI::GetInstance(handle, true);
    // The returned name is not used. A failed lookup, including one without an instance, still
    // returns 0 and shows only in the cleared outputs.
    APICode2APIName(*binding, instance ? instance->GetPlatformDependent() : nullptr, apiCode, name, argCount, signature);
    return 0;
  });
}
