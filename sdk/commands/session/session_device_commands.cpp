/*
 * Runs the session commands on top of their shared base classes. CommandExec looks at the api
 * number and branches to initialise or exit, and to open or close; other commands have a single
 * path. Init_SDK fills the static hooks through which shared code reaches this family's detection
 * and session functions. Closing and powering off both stop the property check of the handle data
 * before the handle goes away, and opening undoes itself through the close path when a late step
 * fails. Errors travel as return codes, with 0 for success.
 */
#include "session/session_device_commands.h"

#include <cstring>

#include "core/camera_handle_data.h"
#include "core/get_error_number.h"
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "params/param_generic.h"
#include "params/text_params.h"

namespace {

void ClearDetection() { CCommandDetect::ClearDeviceArray(); }

}  // namespace

// ---- initialise and terminate ----

NsSDK::SDKErr CCameraCommandInitExit::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  return GetApiNumber() == API_INIT ? Init_SDK(sdk, ptp) : Exit_SDK(sdk, ptp);
}

NsSDK::SDKErr CCameraCommandInitExit::Init_SDK(CSDKAPI& sdk, CPTPCommand& ptp) {
  sdk.SetBundleRef(m_pInitArgument);
  // The hooks and the close function are static, so they are shared by all instances and stay set
  // even if the base initialisation below fails. They are filled before that call so that they are
  // in place while it runs.
  st_SessionHooks.clearDeviceArray = ClearDetection;
  st_SessionHooks.initializeSessionInfo = CCommandOpenClose::InitializeSessionInfo;
  st_SessionHooks.openSessionCount = CCommandOpenClose::OpenSessionCount;
  CCameraPropertyList::st_pfnCloseCamera = CCameraCommandOpenClose::CloseCamera;
  const NsSDK::SDKErr err = CCommandInitExit::Init_SDK(sdk, ptp);
  if (err != 0) return err;
  // An instance that already has a pre-process object keeps it; replacing it here would drop the
  // pointer to the earlier one.
  if (sdk.GetPreProcess() == nullptr) sdk.SetPreProcess(new CCameraCommandApiPreProcess());
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandInitExit::Exit_SDK(CSDKAPI& sdk, CPTPCommand& ptp) {
  return CCommandInitExit::Exit_SDK(sdk, ptp);
}

CGetErrorNumber* CCameraCommandInitExit::CreateGetErrorNumberObj() {
  return new CCameraGetErrorNumber(CCameraGetErrorNumber::API_CODE, nullptr);
}

// ---- detection ----

NsSDK::SDKErr CCameraCommandDetect::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  return CCommandDetect::CommandExec(sdk, ptp);
}

// ---- open and close ----

NsSDK::SDKErr CCameraCommandOpenClose::CheckParameter() {
  return GetApiNumber() == API_OPEN ? Open_CheckParameter() : Close_CheckParameter();
}

NsSDK::SDKErr CCameraCommandOpenClose::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  return GetApiNumber() == API_OPEN ? Open_CameraHandle(sdk, ptp) : Close_CameraHandle(sdk, ptp);
}

CHandleData* CCameraCommandOpenClose::CreateHandleData() { return new CCameraHandleData(); }

NsSDK::SDKErr CCameraCommandOpenClose::Open_CheckParameter() { return CCommandOpenClose::Open_CheckParameter(); }

// Opens through the base class, then loads the object handles into the new handle data. The user
// callback is registered last, so a caller whose open fails at the handle list has no callback
// set.
NsSDK::SDKErr CCameraCommandOpenClose::Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  NsSDK::SDKErr err = CCommandOpenClose::Open_CameraHandle(sdk, ptp);
  if (err != 0) return err;
  const ZSDK_CameraHandle handle = GetCameraHandle();
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  err = data == nullptr ? sdkerr::kInvalidOperation : data->GetObjectHandles(ptp, handle);
  if (err == 0) {
    data->SetUserCallback(m_pUserCallback, m_ulUserValue);
    return sdkerr::kOk;
  }
  // The base open has succeeded by now, so the session must be closed again. The close always
  // answers 0, and err still holds the first failure. Both the command's handle and the caller's
  // copy are cleared, so neither names the closed camera.
  Close_CameraHandle(sdk, ptp);
  SetCameraHandle(nullptr);
  if (m_pHandleDestination != nullptr) *m_pHandleDestination = nullptr;
  return err;
}

// Always 0: the caller detaches the handle. A camera whose session cannot be closed any more is
// disposed of all the same, so neither the handle data nor a session slot is lost.
NsSDK::SDKErr CCameraCommandOpenClose::Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  if (CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle())) {
    data->m_PropList.StopCheckPropList();
  }
  if (CCommandOpenClose::Close_CameraHandle(sdk, ptp) != 0 && GetHandleData() != nullptr) {
    DisposeCameraHandle(ptp, GetCameraHandle(), GetPlatformDependent());
    SetCameraHandle(nullptr);
  }
  return sdkerr::kOk;
}

// Init_SDK stores this function as the property list's close function. It runs a complete close
// command through the instance that owns the handle, and folds any failure of that command into
// kBadState.
NsSDK::SDKErr CCameraCommandOpenClose::CloseCamera(ZSDK_CameraHandle camera) {
  CSDKAPI* sdk = CSDKAPI::GetInstance(camera, true);
  if (sdk == nullptr) return sdkerr::kInvalidOperation;
  CCameraCommandOpenClose close(API_CLOSE, camera);
  return sdk->API_CommandExec(close) == 0 ? sdkerr::kOk : sdkerr::kBadState;
}

// ---- device information ----

NsSDK::SDKErr CCameraCommandGetDeviceInfo::CheckParameter() {
  const NsSDK::SDKErr err = CheckCameraHandle();
  if (err != 0) return err;
  if (m_pDestination == nullptr) return sdkerr::kNullArgument;
  // Cleared during the check, ahead of any camera traffic, so a command that fails later does not
  // leave the caller's old contents in the record.
  std::memset(m_pDestination, 0, sizeof *m_pDestination);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandGetDeviceInfo::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  const NsSDK::SDKErr err = CCommandGetDeviceInfo::CommandExec(sdk, ptp);
  if (err != 0) return err;
  return ReadDeviceName();
}

NsSDK::SDKErr CCameraCommandGetDeviceInfo::ReceivePtpDeviceInfo(_QLN_PTP_DEVICE_INFO& info) {
  if (m_pDestination == nullptr) return sdkerr::kNullArgument;
  params::FillDeviceInformation(info, *m_pDestination);
  return sdkerr::kOk;
}

// Reads the name through a separate parameter object that writes straight into strDeviceName. It
// runs after the base command succeeded; if it fails, the command fails although the other fields
// may be filled.
NsSDK::SDKErr CCameraCommandGetDeviceInfo::ReadDeviceName() {
  if (GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  CCameraParamCustomMemory name(API, GetCameraHandle());
  name.GetApiParam(m_pDestination->strDeviceName);
  NsSDK::SDKErr err = name.InitializeCommonAPI(nullptr);
  if (err == 0) err = name.GetParamFunc();
  return err;
}

// ---- version text ----

NsSDK::SDKErr CCameraCommandGetVersionString::CommandExec(CSDKAPI& sdk, CPTPCommand&) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (sdk.GetBundleRef() == nullptr || platform == nullptr) return sdkerr::kInvalidOperation;
  CToolString* text = platform->GetToolString();
  text->StrCopy(m_pDestination, 32, NsCamera::VERSION_STRING_PREFIX);
  // Starts as an empty string, so when no version text is delivered the result is the prefix
  // alone. With "1.2" the caller gets "Shooting SDK 1.2".
  char version[256] = {};
  platform->GetToolUtility()->GetVersionString(sdk.GetBundleRef(), version, sizeof version, nullptr, 0);
  text->AppendStr(m_pDestination, DESTINATION_SIZE, version);
  return sdkerr::kOk;
}

// ---- power off ----

NsSDK::SDKErr CCameraCommandPowerControl::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CParamForSetInt power(GetApiNumber(), GetCameraHandle(), POWER_PROPERTY, QLN_PTP_DATA_TYPE_UINT16);
  power.SetApiParam(1);
  NsSDK::SDKErr err = power.InitializeCommonAPI(nullptr);
  if (err == 0) err = power.SetParamFunc();
  // A refused power-off returns here with the handle still open and the property check still
  // running, so the camera stays usable.
  if (err != 0) return err;
  // The camera is switching off: no CloseSession.
  if (CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle())) {
    data->m_PropList.StopCheckPropList();
  }
  CCommandOpenClose::DisposeCameraHandle(ptp, GetCameraHandle(), GetPlatformDependent());
  SetCameraHandle(nullptr);
  return sdkerr::kOk;
}
