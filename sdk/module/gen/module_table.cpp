// The per-module unit built from the module's row table (MODULE_ROWS_FILE): the standard-shape
// exports, the API info table and the references that link the hand-written functions and hooks.
#include <array>
#include <cstring>
#include <string_view>

#include "core/qlnptp_lib.h"
#include "module/api_info.h"
#include "module/family_descriptor.h"
#include "module/frame.h"
#include "module/row_kinds.h"
#include "module/sdk_functions.h"
#include "params/drive_flash_params.h"
#include "params/exposure_params.h"
#include "params/image_params.h"
#include "port/export.h"

#define MODULE_TYPE(type) QLN_PTP_DATA_TYPE_##type
// The operation name in trace lines: the exported name without "SDK_".
#define MODULE_TRACE_NAME(name) (#name + 4)

// 1. The standard-shape exports.
#define CAP(row, code, name, property, type)                                                         \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long* plNum, long* plValues) {            \
    return module::StandardCap(code, MODULE_TRACE_NAME(name), h, property, MODULE_TYPE(type), plNum, \
                               plValues);                                                            \
  }
#define RANGE_CAP(row, code, name, property, type)                                                \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long* plNum, long* plValues) {         \
    return module::RangeCap(code, MODULE_TRACE_NAME(name), h, property, MODULE_TYPE(type), plNum, \
                            plValues);                                                            \
  }
#define SET(row, code, name, property, type)                                                             \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long value) {                                 \
    return module::StandardSet(code, MODULE_TRACE_NAME(name), h, property, MODULE_TYPE(type), value); \
  }
#define PLAIN_SET(row, code, name, property, type)                                                    \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long value) {                              \
    return module::PlainSet(code, MODULE_TRACE_NAME(name), h, property, MODULE_TYPE(type), value); \
  }
#define GET(row, code, name, property, type)                                                              \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long* pValue) {                                \
    return module::StandardGet(code, MODULE_TRACE_NAME(name), h, property, MODULE_TYPE(type), pValue); \
  }
#define CONV_SET(row, code, name, Class, ...)                                                    \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long value) {                      \
    return module::ConvertingSet<Class>(code, MODULE_TRACE_NAME(name), h, value);             \
  }
#define CONV_GET(row, code, name, Class, ...)                                                    \
  extern "C" CAPDECK_EXPORT long name(ZSDK_CameraHandle h, long* pValue) {                    \
    return module::ConvertingGet<Class>(code, MODULE_TRACE_NAME(name), h, pValue);            \
  }
#define FUNC(row, code, name, signature, ...)
#include MODULE_ROWS_FILE
#undef CAP
#undef RANGE_CAP
#undef SET
#undef PLAIN_SET
#undef GET
#undef CONV_SET
#undef CONV_GET
#undef FUNC

namespace {

// 2. The API info table, in the row file's order.
#define MODULE_INFO_ROW(code, name, signature) CAPIInfo(code, #name, signature),
#define MODULE_INFO_NOROW(code, name, signature)
#define CAP(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_CAP)
#define RANGE_CAP(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_RANGE_CAP)
#define SET(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_SET)
#define PLAIN_SET(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_PLAIN_SET)
#define GET(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_GET)
#define CONV_SET(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_CONV_SET)
#define CONV_GET(row, code, name, ...) MODULE_INFO_##row(code, name, MODULE_SIGNATURE_CONV_GET)
#define FUNC(row, code, name, signature, ...) MODULE_INFO_##row(code, name, signature)
constexpr CAPIInfo s_arrAPIInfo[] = {
#include MODULE_ROWS_FILE
};
#undef CAP
#undef RANGE_CAP
#undef SET
#undef PLAIN_SET
#undef GET
#undef CONV_SET
#undef CONV_GET
#undef FUNC

constexpr bool NamesFit() {
  for (const CAPIInfo& row : s_arrAPIInfo)
    if (std::string_view(row.m_pName).size() > module::kMaxApiNameLength) return false;
  return true;
}
static_assert(NamesFit(), "an exported name is longer than the front accepts");

// 3. Every exported entry point, so the hand-written functions and hooks are linked in (and a
// row naming a function nobody wrote fails to build).
#define MODULE_ADDRESS(name) reinterpret_cast<const void*>(&name),
#define CAP(row, code, name, ...) MODULE_ADDRESS(name)
#define RANGE_CAP(row, code, name, ...) MODULE_ADDRESS(name)
#define SET(row, code, name, ...) MODULE_ADDRESS(name)
#define PLAIN_SET(row, code, name, ...) MODULE_ADDRESS(name)
#define GET(row, code, name, ...) MODULE_ADDRESS(name)
#define CONV_SET(row, code, name, ...) MODULE_ADDRESS(name)
#define CONV_GET(row, code, name, ...) MODULE_ADDRESS(name)
#define FUNC(row, code, name, ...) MODULE_ADDRESS(name)
#define MODULE_HOOK(name) MODULE_ADDRESS(name)
#define MODULE_DATA(name) MODULE_ADDRESS(name)
[[gnu::used]] const void* const s_arrExportedEntries[] = {
#include MODULE_ROWS_FILE
#include "module/hook_exports.def"
};

}  // namespace

std::span<const CAPIInfo> module::ApiInfoTable() { return s_arrAPIInfo; }

// 4. The family this module is built for (MODULE_FAMILY, its descriptor's function under
// sdk/variants/): its tables are installed when the module is loaded, before any export runs.
namespace module::families {
const FamilyDescriptor& MODULE_FAMILY();
}  // namespace module::families

const module::FamilyDescriptor& module::ThisFamily() { return module::families::MODULE_FAMILY(); }

namespace {
struct InstallFamilyAtLoad {
  InstallFamilyAtLoad() { module::InstallFamily(module::ThisFamily()); }
} g_installFamilyAtLoad;
}  // namespace
