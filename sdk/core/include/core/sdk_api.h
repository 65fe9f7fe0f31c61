#pragma once
// The SDK instance and its process-wide table. One instance serves one camera; requests for it
// are serialised by its API lock. The front registers its own instance for a handle in a module's
// table (InitFromZSDK), so the layout below is shared by the front and every module.
#include <vector>

#include "core/command.h"
#include "core/ptp_command.h"
#include "core/sdk_types.h"

class CPlatformDependent;
class CGetErrorNumber;
class CToolCriticalSection;
class CCommandInitExit;
class CParamForSetFunc;
class CParamForGetFunc;
class CParamForGetCapsFunc;

class CSDKAPI;

struct CInstanceData {
  ZSDK_CameraHandle hCamera;  // null: the instance is free
  CSDKAPI* pInstance;
};

class CSDKAPI {
 public:
  CSDKAPI();
  virtual ~CSDKAPI();
  CSDKAPI(const CSDKAPI&) = delete;
  CSDKAPI& operator=(const CSDKAPI&) = delete;

  // Instance table.
  static CSDKAPI* InitInstance();
  static bool CreateInstance(long n);
  static void ExitInstance();
  static void AttachHandle(ZSDK_CameraHandle h, CSDKAPI* p);
  static void DetachHandle(CSDKAPI* p);
  static void InitFromZSDK(ZSDK_CameraHandle h, CSDKAPI* p);
  static void ExitFromZSDK(ZSDK_CameraHandle h, CSDKAPI* p);
  static CSDKAPI* GetInstanceOfIndex(int i);
  static int GetInstanceSize();
  static CSDKAPI* GetInstance(ZSDK_CameraHandle h, bool any);
  // A copy of the table, taken under its lock.
  static std::vector<CInstanceData> InstanceSnapshot();

  void SetPlatformDependentPointer(CPlatformDependent* p);
  void SetErrorNumberObj(CGetErrorNumber* p);
  void SetCmdTimeout(long ms);
  NsSDK::SDKErr ApiPreProcess(int apiCode, ZSDK_CameraHandle h);
  // Deletes the pre-process command, the error-number object, the API lock and the factory.
  void DeleteMemberObj();

  // The five pipeline entries: 0 success, -1 failure with the error stored.
  int API_CommandExec(CCommand& command);
  int API_InitExit(CCommandInitExit& command);
  // Defined in core/param_pipeline.h, which needs the parameter classes.
  inline int API_SetParamFunc(CParamForSetFunc& request);
  inline int API_GetParamFunc(CParamForGetFunc& request);
  inline int API_GetParamCapsFunc(CParamForGetCapsFunc& request);

  CPTPCommand& GetPTPCommand() { return m_PTPCmd; }
  void* GetBundleRef() const { return m_pBundleRef; }
  void SetBundleRef(void* bundle) { m_pBundleRef = bundle; }
  CPlatformDependent* GetPlatformDependent() const { return m_pPlatformDependent; }
  CGetErrorNumber* GetErrorNumberObj() const { return m_pGetErrorNumberObj; }
  CToolCriticalSection* GetApiLock() const { return m_pSdkApiExclusion; }
  void SetApiLock(CToolCriticalSection* lock) { m_pSdkApiExclusion = lock; }
  CCameraCommandApiPreProcess* GetPreProcess() const { return m_pPreProcess; }
  void SetPreProcess(CCameraCommandApiPreProcess* p) { m_pPreProcess = p; }

  // Runs request through the locked steps shared by every entry but API_InitExit; the request
  // type supplies check, work and result operations (see core/request_pipeline.h).
  template <class Request, class Check, class Work, class Result>
  int RunPipeline(Request& request, bool copyCommandTimeout, Check check, Work work, Result result);

  static std::vector<CInstanceData> st_InstanceData;
  static bool st_bPTPInitialized;

 private:
  CPTPCommand m_PTPCmd;
  void* m_pBundleRef = nullptr;
  CPlatformDependent* m_pPlatformDependent = nullptr;
  CGetErrorNumber* m_pGetErrorNumberObj = nullptr;
  CToolCriticalSection* m_pSdkApiExclusion = nullptr;
  CCameraCommandApiPreProcess* m_pPreProcess = nullptr;

  void OnCloseRequest(ZSDK_CameraHandle h);
  friend struct CoreLayout;
};

#include "core/request_pipeline.h"
