// ZSDK_APICode2APIInfo: the front's lookup of an API code in this module's table.
#include <cstring>

#include "core/export_guard.h"
#include "module/api_info.h"
#include "module/sdk_functions.h"

namespace {

// Copies text into a 256-byte buffer, the rest filled with zeros (an over-long text is cut).
void CopyText(char* destination, const char* text) {
  std::memset(destination, 0, module::kApiInfoTextSize);
  std::strncpy(destination, text, module::kApiInfoTextSize - 1);
}

}  // namespace

const CAPIInfo* module::FindApiInfo(long apiCode) {
  for (const CAPIInfo& row : ApiInfoTable())
    if (row.m_lApiCode == apiCode) return &row;
  return nullptr;
}

long ZSDK_APICode2APIInfo(long apiCode, char* name, long* argCount, char* signature) {
  return CatchAllExport("APICode2APIInfo", -1, [&] {
    const CAPIInfo* row = module::FindApiInfo(apiCode);
    if (name) CopyText(name, row ? row->m_pName : "");
    if (argCount) *argCount = row ? static_cast<long>(std::strlen(row->m_pSignature)) - 1 : 0;
    if (signature) CopyText(signature, row ? row->m_pSignature : "");
    return row ? 0L : -1L;
  });
}
