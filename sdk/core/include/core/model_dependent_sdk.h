#pragma once
// The SDK front's handle on one loaded model-family module: its five hooks, bound by name.
#include "core/camera_property_list.h"
#include "core/sdk_types.h"

class CPlatformDependent;
class CSDKAPI;

class CModelDependentSDK {
 public:
  typedef long (*PFN_APICode2APIInfo)(long apiCode, char* name, long* argCount, char* signature);
  typedef long (*PFN_InitByZSDK)(ZSDK_CameraHandle handle, CSDKAPI* instance);
  typedef long (*PFN_ExitByZSDK)(ZSDK_CameraHandle handle, CSDKAPI* instance);
  typedef long (*PFN_PropChangedNotify)(ZSDK_CameraHandle handle, CCameraPropertyList::PropData* changed,
                                        CCameraPropertyList::PropData** expanded);
  typedef long (*PFN_GetChangedProperty)(ZSDK_CameraHandle handle, void* unused, void* out);

  static const char* const APIName_APICode2APIInfo;
  static const char* const APIName_InitByZSDK;
  static const char* const APIName_ExitByZSDK;
  static const char* const APIName_PropChangedNotify;
  static const char* const APIName_GetChangedProperty;
  static constexpr unsigned API_NAME_SIZE = 256;

  CModelDependentSDK() = default;
  ~CModelDependentSDK();
  CModelDependentSDK(const CModelDependentSDK&) = delete;
  CModelDependentSDK& operator=(const CModelDependentSDK&) = delete;

  void Unload();
  bool InitZSDKInterface();
  bool InitByZSDK(ZSDK_CameraHandle handle, CSDKAPI* instance);
  long ExitByZSDK(ZSDK_CameraHandle handle, CSDKAPI* instance);
  long PropChangedNotify(ZSDK_CameraHandle handle, CCameraPropertyList::PropData* changed,
                         CCameraPropertyList::PropData** expanded);
  // The module's exported function for apiCode, or null; argCount and signature (256 bytes)
  // receive the table's count and signature when given.
  void* GetAPIInfo(long apiCode, long* argCount, char* signature);
  // The module's changed-property records into out (a ZSDK_CHANGEDPROPERTY, cleared first): the
  // hook's result, or 0 with no records when the module has no hook.
  long GetChangedProperty(ZSDK_CameraHandle handle, void* out);
  static constexpr unsigned CHANGED_PROPERTY_RECORD_SIZE = 17602;
  bool HasChangedPropertyHook() const { return m_pfnGetChangedProperty != nullptr; }

  void SetPlatformDependentPointer(CPlatformDependent* p) { m_pPlatformDependent = p; }
  void SetModule(void* module) { m_hModule = module; }
  void* GetModule() const { return m_hModule; }

 private:
  CPlatformDependent* m_pPlatformDependent = nullptr;
  PFN_APICode2APIInfo m_pfnAPICode2APIInfo = nullptr;
  PFN_InitByZSDK m_pfnInitByZSDK = nullptr;
  PFN_ExitByZSDK m_pfnExitByZSDK = nullptr;
  PFN_PropChangedNotify m_pfnPropChangedNotify = nullptr;
  PFN_GetChangedProperty m_pfnGetChangedProperty = nullptr;
  void* m_hModule = nullptr;
  friend struct CoreLayout;
};
