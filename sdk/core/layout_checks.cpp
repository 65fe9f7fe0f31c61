// The layouts the front and every module share: instances, requests, error objects, the PTP
// layer with its bindings, the handle data and the module binding. A change here breaks every
// binary built against another copy of the core.
#include <cstddef>

#include "core/camera_handle_data.h"
#include "core/get_error_number.h"
#include "core/model_dependent_sdk.h"
#include "core/platform_dependent_for_mac.h"
#include "core/sdk_api.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

struct CoreLayout {
  static_assert(sizeof(void*) == 8 && sizeof(long) == 8, "LP64 only");

  static_assert(offsetof(CCommonAPI, m_pPlatformDependent) == 8);
  static_assert(offsetof(CCommonAPI, m_pGetErrorNumberObj) == 16);
  static_assert(offsetof(CCommonAPI, m_iApiNumber) == 24);
  static_assert(offsetof(CCommonAPI, m_lCmdTimeout) == 32);
  static_assert(offsetof(CCommonAPI, m_hCamera) == 40);
  static_assert(sizeof(CCommonAPI) == 48);
  static_assert(sizeof(CCommand) == 48, "a command adds no fields");
  static_assert(sizeof(CCameraCommandApiPreProcess) == 48);

  static_assert(offsetof(CGetErrorNumber, m_pPTPCommand) == 48);
  static_assert(sizeof(CGetErrorNumber) == 56);
  static_assert(sizeof(CCameraGetErrorNumber) == 56, "the camera build adds no fields");

  static_assert(offsetof(CQLNPTPLib, m_pPlatformDependent) == 0);
  static_assert(offsetof(CQLNPTPLib, m_hLibrary) == 8);
  static_assert(offsetof(CQLNPTPLib, m_pfnInit) == 16);
  static_assert(offsetof(CQLNPTPLib, m_pfnAppendDevice) == 16 + 4 * 8, "slot 5");
  static_assert(offsetof(CQLNPTPLib, m_pfnSetDeviceBusyRetryInfo) == 16 + 30 * 8, "31 slots in a row");
  static_assert(sizeof(CQLNPTPLib) == 264);

  static_assert(offsetof(CPTPCommand, m_pPlatformDependent) == 8);
  static_assert(offsetof(CPTPCommand, m_pGetErrorNumberObj) == 16);
  static_assert(offsetof(CPTPCommand, m_QLNPTPLib) == 24);
  static_assert(offsetof(CPTPCommand, m_iPTPType) == 552);
  static_assert(offsetof(CPTPCommand, m_pLock) == 560);
  static_assert(offsetof(CPTPCommand, m_bInitialized) == 568);
  static_assert(offsetof(CPTPCommand, m_FailedSessions) == 576);
  static_assert(offsetof(CPTPCommand, m_EnumProcs) == 600);
  static_assert(offsetof(CPTPCommand, m_uEnumTransports) == 624);
  static_assert(sizeof(CPTPCommand) == 632);

  static_assert(offsetof(CSDKAPI, m_PTPCmd) == 8);
  static_assert(offsetof(CSDKAPI, m_pBundleRef) == 640);
  static_assert(offsetof(CSDKAPI, m_pPlatformDependent) == 648);
  static_assert(offsetof(CSDKAPI, m_pGetErrorNumberObj) == 656);
  static_assert(offsetof(CSDKAPI, m_pSdkApiExclusion) == 664);
  static_assert(offsetof(CSDKAPI, m_pPreProcess) == 672);
  static_assert(sizeof(CSDKAPI) == 680);
  static_assert(sizeof(CInstanceData) == 16 && offsetof(CInstanceData, pInstance) == 8);

  static_assert(offsetof(CHandleData, m_pWaitReleaseEvent) == 8);
  static_assert(offsetof(CHandleData, m_pWaitObjectAddedEvent) == 16);
  static_assert(offsetof(CHandleData, m_hDevice) == 24);
  static_assert(offsetof(CHandleData, m_hSemaphore) == 32);
  static_assert(offsetof(CHandleData, m_hSession) == 40);
  static_assert(offsetof(CHandleData, m_iLastApiCode) == 48);
  static_assert(offsetof(CHandleData, m_iLastErrorNumber) == 52);
  static_assert(offsetof(CHandleData, m_iLastSDKError) == 56);
  static_assert(offsetof(CHandleData, m_pModelDependentSDK) == 64);
  static_assert(offsetof(CHandleData, m_pWaitDeleteEvent) == 72);
  static_assert(sizeof(CHandleData) == 80);

  static_assert(offsetof(CCameraPropertyList, m_hCamera) == 8);
  static_assert(offsetof(CCameraPropertyList, m_pToolThread) == 16);
  static_assert(offsetof(CCameraPropertyList, m_uPollInterval) == 24);
  static_assert(offsetof(CCameraPropertyList, m_pUserCallback) == 32);
  static_assert(offsetof(CCameraPropertyList, m_ulUserValue) == 40);
  static_assert(offsetof(CCameraPropertyList, m_pLock) == 48);
  static_assert(offsetof(CCameraPropertyList, m_PropDataList) == 56);
  static_assert(offsetof(CCameraPropertyList, m_bStop) == 80);
  static_assert(sizeof(CCameraPropertyList) == 88);
  static_assert(sizeof(CCameraPropertyList::PropData) == 12);
  static_assert(offsetof(CCameraPropertyList::PropData, value) == 4);
  static_assert(offsetof(CCameraPropertyList::PropData, subIndex) == 8);
  static_assert(sizeof(CCameraPropertyList::PropList) == 8);

  static_assert(offsetof(CCameraHandleData, m_PropList) == 80);
  static_assert(offsetof(CCameraHandleData, m_pImageObjLock) == 168);
  static_assert(offsetof(CCameraHandleData, m_ImageObjQue) == 176);
  static_assert(offsetof(CCameraHandleData, m_ThumbnailObjQue) == 200);
  static_assert(offsetof(CCameraHandleData, m_bBulbShooting) == 224);
  static_assert(offsetof(CCameraHandleData, m_bMirrorUpShooting) == 225);
  static_assert(offsetof(CCameraHandleData, m_bLiveView) == 226);
  static_assert(offsetof(CCameraHandleData, m_ObjectsAtOpen) == 232);
  static_assert(sizeof(CCameraHandleData) == 256);

  static_assert(offsetof(CModelDependentSDK, m_pPlatformDependent) == 0);
  static_assert(offsetof(CModelDependentSDK, m_pfnAPICode2APIInfo) == 8);
  static_assert(offsetof(CModelDependentSDK, m_pfnGetChangedProperty) == 40);
  static_assert(offsetof(CModelDependentSDK, m_hModule) == 48);
  static_assert(sizeof(CModelDependentSDK) == 56);

  static_assert(sizeof(CToolWaitPTPEventForMac) > sizeof(void*));
};
