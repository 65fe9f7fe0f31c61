#include "core/sdk_api.h"

#include "core/camera_handle_data.h"
#include "core/command_init_exit.h"
#include "core/convert_model_dependence.h"
#include "core/get_error_number.h"
#include "core/platform_tools.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

CSDKAPI::CSDKAPI() = default;

CSDKAPI::~CSDKAPI() {
  DeleteMemberObj();
  CConvertModelDependenceSetting::DeleteInstance();
}

void CSDKAPI::DeleteMemberObj() {
  delete m_pPreProcess;
  m_pPreProcess = nullptr;
  delete m_pGetErrorNumberObj;
  m_pGetErrorNumberObj = nullptr;
  m_PTPCmd.SetErrorNumberObj(nullptr);
  delete m_pSdkApiExclusion;
  m_pSdkApiExclusion = nullptr;
  // The bindings close their libraries through the factory: before it goes.
  m_PTPCmd.ReleasePlatformDependent();
  delete m_pPlatformDependent;
  m_pPlatformDependent = nullptr;
}

void CSDKAPI::SetPlatformDependentPointer(CPlatformDependent* p) {
  m_pPlatformDependent = p;
  m_PTPCmd.SetPlatformDependentPointer(p);
}

void CSDKAPI::SetErrorNumberObj(CGetErrorNumber* p) {
  m_pGetErrorNumberObj = p;
  m_PTPCmd.SetErrorNumberObj(p);
}

void CSDKAPI::SetCmdTimeout(long ms) {
  if (m_pPreProcess) m_pPreProcess->SetCmdTimeoutValue(ms);
}

NsSDK::SDKErr CSDKAPI::ApiPreProcess(int apiCode, ZSDK_CameraHandle h) {
  if (!m_pPreProcess) return sdkerr::kOk;
  m_pPreProcess->SetApiNumber(apiCode);
  m_pPreProcess->SetCameraHandle(h);
  return m_pPreProcess->CommandExec(*this, m_PTPCmd);
}

int CSDKAPI::API_CommandExec(CCommand& command) {
  return RunPipeline(
      command, true, [](CCommand& c) { return c.CheckParameter(); },
      [this](CCommand& c) { return c.CommandExec(*this, m_PTPCmd); },
      [](CCommand& c, NsSDK::SDKErr e) { return c.SdkApiReturnValue(e); });
}

int CSDKAPI::API_InitExit(CCommandInitExit& command) {
  NsSDK::SDKErr err = 0;
  try {
    err = command.CommandExec(*this, m_PTPCmd);
  } catch (const NsSDK::SDKErrException& e) {
    err = e.err;
  }
  return command.SdkApiReturnValue(err);
}

void CSDKAPI::OnCloseRequest(ZSDK_CameraHandle h) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(h);
  if (!data) return;
  data->m_PropList.UserCallback(h, 7);
  data->StartSDKCloseThread();
}
