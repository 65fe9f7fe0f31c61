#include "core/model_dependent_sdk.h"

#include <cstring>

#include "core/platform_tools.h"

const char* const CModelDependentSDK::APIName_APICode2APIInfo = "ZSDK_APICode2APIInfo";
const char* const CModelDependentSDK::APIName_InitByZSDK = "ZSDK_InitByZSDK";
const char* const CModelDependentSDK::APIName_ExitByZSDK = "ZSDK_ExitByZSDK";
const char* const CModelDependentSDK::APIName_PropChangedNotify = "ZSDK_PropChangedNotify";
const char* const CModelDependentSDK::APIName_GetChangedProperty = "ZSDK_GetChangedProperty";

CModelDependentSDK::~CModelDependentSDK() {
  if (m_hModule) Unload();
}

void CModelDependentSDK::Unload() {
  if (!m_hModule || !m_pPlatformDependent) return;
  if (CToolExternalModule* tool = m_pPlatformDependent->GetToolExternalModule()) tool->UnloadLibrary(m_hModule);
  m_hModule = nullptr;
  m_pfnAPICode2APIInfo = nullptr;
  m_pfnInitByZSDK = nullptr;
  m_pfnExitByZSDK = nullptr;
  m_pfnPropChangedNotify = nullptr;
  m_pfnGetChangedProperty = nullptr;
}

bool CModelDependentSDK::InitZSDKInterface() {
  if (!m_hModule || !m_pPlatformDependent) return false;
  CToolExternalModule* tool = m_pPlatformDependent->GetToolExternalModule();
  if (!tool) return false;
  m_pfnAPICode2APIInfo =
      reinterpret_cast<PFN_APICode2APIInfo>(tool->GetProcAddress(m_hModule, APIName_APICode2APIInfo));
  m_pfnInitByZSDK = reinterpret_cast<PFN_InitByZSDK>(tool->GetProcAddress(m_hModule, APIName_InitByZSDK));
  m_pfnExitByZSDK = reinterpret_cast<PFN_ExitByZSDK>(tool->GetProcAddress(m_hModule, APIName_ExitByZSDK));
  m_pfnPropChangedNotify =
      reinterpret_cast<PFN_PropChangedNotify>(tool->GetProcAddress(m_hModule, APIName_PropChangedNotify));
  m_pfnGetChangedProperty =
      reinterpret_cast<PFN_GetChangedProperty>(tool->GetProcAddress(m_hModule, APIName_GetChangedProperty));
  return m_pfnInitByZSDK && m_pfnExitByZSDK;
}

bool CModelDependentSDK::InitByZSDK(ZSDK_CameraHandle handle, CSDKAPI* instance) {
  if (!m_pfnInitByZSDK) return false;
  return m_pfnInitByZSDK(handle, instance) == 0;
}

long CModelDependentSDK::ExitByZSDK(ZSDK_CameraHandle handle, CSDKAPI* instance) {
  if (!m_pfnExitByZSDK) return 0;
  return m_pfnExitByZSDK(handle, instance);
}

long CModelDependentSDK::PropChangedNotify(ZSDK_CameraHandle handle, CCameraPropertyList::PropData* changed,
                                           CCameraPropertyList::PropData** expanded) {
  if (!m_pfnPropChangedNotify) {
    if (expanded) *expanded = nullptr;
    return 0;
  }
  return m_pfnPropChangedNotify(handle, changed, expanded);
}

long CModelDependentSDK::GetChangedProperty(ZSDK_CameraHandle handle, void* out) {
  if (out) std::memset(out, 0, CHANGED_PROPERTY_RECORD_SIZE);
  // The hook is optional: a module without it has no records of its own.
  if (!m_pfnGetChangedProperty) return 0;
  return m_pfnGetChangedProperty(handle, nullptr, out);
}

void* CModelDependentSDK::GetAPIInfo(long apiCode, long* argCount, char* signature) {
  if (!m_hModule || !m_pPlatformDependent || !m_pfnAPICode2APIInfo) return nullptr;
  CToolExternalModule* tool = m_pPlatformDependent->GetToolExternalModule();
  if (!tool) return nullptr;
  char name[API_NAME_SIZE] = {};
  if (m_pfnAPICode2APIInfo(apiCode, name, argCount, signature) != 0) return nullptr;
  name[API_NAME_SIZE - 1] = '\0';
  if (name[0] == '\0') return nullptr;
  return tool->GetProcAddress(m_hModule, name);
}
