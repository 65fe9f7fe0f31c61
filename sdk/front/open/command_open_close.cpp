#include "open/command_open_close.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "detect/command_detect.h"
#include "core/camera_handle_data.h"
#include "core/model_dependent_sdk.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "open/device_text.h"
#include "loader/front_location.h"
#include "loader/front_reference.h"
#include "open/module_choice.h"

namespace front {

int CCommandOpenClose::st_SessionCount = 0;

namespace {

constexpr uint16_t kOpInitiateCapture = 0x100E;
constexpr uint16_t kPropSdkCount = 0xD040;
constexpr uint16_t kPropCameraMode = 0xD16E;
constexpr NsSDK::SDKErr kErrPropertyNotSupported = 44;  // PTP 0x200A
constexpr long kCameraModeWebcamBit = 0x08;
constexpr std::size_t kOptionSize = 256;

std::filesystem::path DataFile() { return front::DataFilePath(front::HasFrontReference()); }

bool TextHas(const char* text, const char* word) { return text && std::strstr(text, word); }

// The module learnt the handle when the camera was opened; it forgets it, and is unloaded, before
// the handle data goes.
void ReleaseBinding(CModelDependentSDK* binding, ZSDK_CameraHandle handle, CSDKAPI* sdk) {
  if (!binding) return;
  binding->ExitByZSDK(handle, sdk);
  binding->Unload();
  delete binding;
}

void WithdrawModule(CCameraHandleData& data, ZSDK_CameraHandle handle, CSDKAPI* sdk) {
  ReleaseBinding(data.m_pModelDependentSDK, handle, sdk);
  data.m_pModelDependentSDK = nullptr;
}

}  // namespace

void CCommandOpenClose::InitializeSessionInfo(CPlatformDependent*) { st_SessionCount = 0; }

CCameraHandleData* CCommandOpenClose::CreateHandleData() { return new CCameraHandleData; }

NsSDK::SDKErr CCommandOpenClose::CheckParameter() {
  switch (GetApiNumber()) {
    case API_OPEN: return Open_CheckParameter();
    case API_OPEN_EX: return OpenEx_CheckParameter();
    default: return Close_CheckParameter();
  }
}

NsSDK::SDKErr CCommandOpenClose::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  switch (GetApiNumber()) {
    case API_OPEN: return Open_CameraHandle(sdk, ptp);
    case API_OPEN_EX: return OpenEx_CameraHandle(sdk, ptp);
    default: return Close_CameraHandle(sdk, ptp);
  }
}

NsSDK::SDKErr CCommandOpenClose::Open_CheckParameter() {
  if (!CCommandDetect::st_bDeviceDetect) return sdkerr::kBadState;
  if (m_args.deviceIndex < 0 || static_cast<std::size_t>(m_args.deviceIndex) >= CCommandDetect::st_HDeviceArray.size())
    return sdkerr::kOutOfRange;
  if (!m_args.handleOut) return sdkerr::kNullArgument;
  return Open_EvaluteSessionNum(st_SessionCount);
}

NsSDK::SDKErr CCommandOpenClose::OpenEx_CheckParameter() {
  if (!m_args.deviceText || !m_args.cameraMode) return sdkerr::kNullArgument;
  if (NsSDK::SDKErr e = OpenEx_CheckDeviceParam()) return e;
  return Open_CheckParameter();
}

NsSDK::SDKErr CCommandOpenClose::OpenEx_CheckDeviceParam() {
  const front::DeviceText text = front::ParseDeviceText(m_args.deviceText);
  switch (text.kind) {
    case front::DeviceText::Kind::kIndex: m_args.deviceIndex = text.index; return sdkerr::kOk;
    case front::DeviceText::Kind::kAddress:
      break;
    case front::DeviceText::Kind::kUnknown: return sdkerr::kOutOfRange;
  }
  if (text.address.empty()) return sdkerr::kOutOfRange;
  CSDKAPI* first = CSDKAPI::GetInstance(nullptr, true);
  if (!first) return sdkerr::kInternal;
  CPTPCommand& ptp = first->GetPTPCommand();
  const auto& rows = CCommandDetect::st_HDeviceArray;
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (ptp.GetPTPTypeWithDeviceHandle(rows[i].hDevice) == CPTPCommand::PTP_TYPE_USB) continue;
    _QLN_DEVICEINFO info;
    std::memset(&info, 0, sizeof info);
    if (ptp.GetDeviceInfo(rows[i].hDevice, &info, GetCmdTimeout()) != 0) return sdkerr::kInternal;
    if (front::DottedAddress(info.ipAddress) == text.address) {
      m_args.deviceIndex = static_cast<long>(i);
      return sdkerr::kOk;
    }
  }
  return sdkerr::kOutOfRange;
}

NsSDK::SDKErr CCommandOpenClose::Open_EvaluteSessionNum(int count) {
  return count < MAX_OPEN_CAMERAS ? sdkerr::kOk : sdkerr::kTooManySessions;
}

NsSDK::SDKErr CCommandOpenClose::Close_CheckParameter() { return CheckCameraHandle(); }

void CCommandOpenClose::ReleaseSemaphore(Opening& o) {
  if (o.semaphore && GetPlatformDependent()) GetPlatformDependent()->GetToolMutex()->ReleaseMutex(o.semaphore);
  o.semaphore = nullptr;
}

NsSDK::SDKErr CCommandOpenClose::BeginOpen(CPTPCommand& ptp, Opening& o) {
  if (!CCommandDetect::st_bDeviceDetect) {
    DEBUG_LOG_PRINTF("  Error m_bDeviceDetect==false");
    return sdkerr::kBadState;
  }
  const long index = m_args.deviceIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= CCommandDetect::st_HDeviceArray.size()) {
    DEBUG_LOG_PRINTF("  Error ((devIndex < 0) || (devIndex >= m_HDeviceArray.size())");
    return sdkerr::kOutOfRange;
  }
  char serial[256] = {};
  char product[256] = {};
  if (NsSDK::SDKErr e = CCommandDetect::GetUsbSerialNumber(index, serial, product)) return e;
  const front::ResolvedName resolved = front::ResolveModuleName(product, DataFile());
  o.name = resolved.name;
  o.loadable = resolved.Loadable().value_or("");
  DEBUG_LOG_PRINTF("  decode_sts=%d, LibName=%s", resolved.decoded ? 1 : 0, o.name.c_str());
  if (serial[0] == '\0') {
    uint32_t address = 0;
    CCommandDetect::GetIPAddress(index, &address);
    std::snprintf(serial, sizeof serial, "%d", static_cast<int32_t>(address));
  }
  o.device = CCommandDetect::GetDeviceHandle(index);

  std::string lockName = o.name + ":" + serial;
  const long locked = GetPlatformDependent()->GetToolMutex()->CreateMutex(lockName.data(), &o.semaphore);
  if (locked == CToolMutex::MUTEX_HELD_ELSEWHERE) {
    DEBUG_LOG_PRINTF("  Error SDKErr_ALREADYOPENED");
    return sdkerr::kOpenedElsewhere;
  }
  if (locked != 0) return sdkerr::kInternal;
  if (NsSDK::SDKErr e = ptp.OpenSession(o.device, &o.session, GetCmdTimeout())) {
    ReleaseSemaphore(o);
    return e;
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandOpenClose::CheckShootingCamera(CPTPCommand& ptp, const void* session) {
  auto info = std::make_unique<_QLN_PTP_DEVICE_INFO>();
  std::memset(info.get(), 0, sizeof *info);
  if (NsSDK::SDKErr e = ptp.GetPTPDeviceInfo(session, info.get(), GetCmdTimeout())) return e;
  // The record is packed: its fields are read by value.
  const uint32_t listed = info->NumOperationsSupported;
  const uint32_t n = std::min<uint32_t>(listed, std::size(info->OperationsSupported));
  for (uint32_t i = 0; i < n; ++i) {
    const uint16_t op = info->OperationsSupported[i];
    if (op == kOpInitiateCapture) return sdkerr::kOk;
  }
  return sdkerr::kNoInitiateCapture;
}

void CCommandOpenClose::SetSDKCount(CPTPCommand& ptp, const void* session) {
  ptp.SetDeviceProperty(session, kPropSdkCount, QLN_PTP_DATA_TYPE_UINT32, 1, GetCmdTimeout());
}

NsSDK::SDKErr CCommandOpenClose::CreateCameraHandle(CPTPCommand& ptp, Opening& o) {
  CCameraHandleData* data = CreateHandleData();
  NsSDK::SDKErr err = data ? sdkerr::kOk : sdkerr::kToolCreation;
  if (data && !data->Initialize()) {
    delete data;
    err = 22;
  }
  if (err != 0) {
    ptp.CloseSession(o.session, GetCmdTimeout());
    ReleaseSemaphore(o);
    return err;
  }
  data->m_hSession = o.session;
  data->m_hDevice = o.device;
  data->m_hSemaphore = o.semaphore;
  data->m_iLastApiCode = 0;
  data->m_iLastErrorNumber = 0;
  data->m_pModelDependentSDK = nullptr;
  o.semaphore = nullptr;
  const ZSDK_CameraHandle handle = data->GetCameraHandle();
  *m_args.handleOut = handle;
  SetCameraHandle(handle);
  ++st_SessionCount;
  return sdkerr::kOk;
}

bool CCommandOpenClose::LoadModule(CSDKAPI& sdk, const std::string& name) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(GetCameraHandle());
  CPlatformDependent* platform = sdk.GetPlatformDependent();
  if (name.empty() || !data || !platform) return false;
  auto binding = std::make_unique<CModelDependentSDK>();
  binding->SetPlatformDependentPointer(platform);
  void* module = platform->GetToolExternalModule()->LoadModelDependentSDK(name.c_str());
  if (!module) return false;
  binding->SetModule(module);
  if (!binding->InitZSDKInterface()) return false;  // the binding's end unloads the module
  binding->InitByZSDK(GetCameraHandle(), &sdk);
  data->m_pModelDependentSDK = binding.release();
  return true;
}

NsSDK::SDKErr CCommandOpenClose::Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  Opening o;
  if (NsSDK::SDKErr e = BeginOpen(ptp, o)) return e;
  if (NsSDK::SDKErr e = CheckShootingCamera(ptp, o.session)) {
    ptp.CloseSession(o.session, GetCmdTimeout());
    ReleaseSemaphore(o);
    return e;
  }
  SetSDKCount(ptp, o.session);
  if (NsSDK::SDKErr e = CreateCameraHandle(ptp, o)) return e;
  if (!LoadModule(sdk, o.loadable)) LoadModule(sdk, front::kFallbackModule);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandOpenClose::OpenEx_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  Opening o;
  if (NsSDK::SDKErr e = BeginOpen(ptp, o)) return e;
  int32_t mode = 0;
  NsSDK::SDKErr err = ptp.GetDeviceProperty(o.session, kPropCameraMode, QLN_PTP_DATA_TYPE_UINT16,
                                            reinterpret_cast<GET_DEVICE_PROP_DATA>(&mode), sizeof mode, GetCmdTimeout());
  if (err == 0) {
    *m_args.cameraMode = static_cast<uint16_t>(mode);
  } else if (err == kErrPropertyNotSupported && (err = CheckShootingCamera(ptp, o.session)) == 0) {
    *m_args.cameraMode = CAMERA_MODE_NO_PROPERTY;
  }
  if (err != 0) {
    ptp.CloseSession(o.session, GetCmdTimeout());
    ReleaseSemaphore(o);
    return err;
  }
  const bool byIndexOrAddress = TextHas(m_args.deviceText, "IDEX") || TextHas(m_args.deviceText, "V4IP");
  if (!(front::CheckLibName(front::HasFrontReference()) && byIndexOrAddress)) SetSDKCount(ptp, o.session);
  if (NsSDK::SDKErr e = CreateCameraHandle(ptp, o)) return e;

  std::string loaded;
  if (LoadModule(sdk, o.loadable)) {
    loaded = o.loadable;
  } else {
    const char* key = (*m_args.cameraMode & kCameraModeWebcamBit) ? "Webcam"
                      : o.name.find("Vantor") != std::string::npos ? "TetherVantor"
                                                                    : "TetherZ";
    const front::ResolvedName byKey = front::ResolveThroughDataFile(key, DataFile());
    const std::string candidate = byKey.decoded ? byKey.Loadable().value_or("") : front::kFallbackModule;
    if (LoadModule(sdk, candidate)) loaded = candidate;
  }
  if (!loaded.empty() && m_args.option) std::snprintf(m_args.option, kOptionSize, "%s", loaded.c_str());
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandOpenClose::Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  const ZSDK_CameraHandle handle = GetCameraHandle();
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) {
    DEBUG_LOG_PRINTF("   Exception pHandleData==0");
    return sdkerr::kNoHandle;
  }
  if (!data->m_hSession) {
    DEBUG_LOG_PRINTF("   Exception hSession==0");
    return sdkerr::kNoHandle;
  }
  WithdrawModule(*data, handle, &sdk);
  ptp.CloseSession(data->m_hSession, GetCmdTimeout());
  data->DisposeMutexHandle(sdk.GetPlatformDependent());
  if (st_SessionCount > 0) --st_SessionCount;
  CHandleData::Delete(data);
  SetCameraHandle(nullptr);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandOpenClose::DisposeCameraHandle(CPTPCommand& ptp, ZSDK_CameraHandle handle,
                                                     CPlatformDependent* platform) {
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data) {
    DEBUG_LOG_PRINTF("   Exception pHandleData==0");
    return sdkerr::kNoHandle;
  }
  if (!data->m_hSession) {
    DEBUG_LOG_PRINTF("   Exception hSession==0");
    return sdkerr::kNoHandle;
  }
  // A command that ends the session itself (power-off, firmware update) disposes of the handle.
  WithdrawModule(*data, handle, CSDKAPI::GetInstance(handle, true));
  ptp.DisposeQlnHandle(data->m_hSession);
  data->DisposeMutexHandle(platform);
  CHandleData::Delete(data);
  if (st_SessionCount > 0) --st_SessionCount;
  return sdkerr::kOk;
}

void CCommandOpenClose::ForgetDisposedHandle(ZSDK_CameraHandle handle, CModelDependentSDK* binding,
                                             CSDKAPI* instance) {
  ReleaseBinding(binding, handle, instance);
  if (st_SessionCount > 0) --st_SessionCount;
  if (instance) CSDKAPI::DetachHandle(instance);
}

NsSDK::SDKErr CCameraCommandOpenClose::FinishOpen(CSDKAPI& sdk, CPTPCommand& ptp, NsSDK::SDKErr opened) {
  if (opened != 0) return opened;
  const ZSDK_CameraHandle handle = GetCameraHandle();
  CCameraHandleData* data = handle ? CCameraHandleData::GetCameraHandleData(handle) : nullptr;
  NsSDK::SDKErr err = data ? data->GetObjectHandles(ptp, handle) : sdkerr::kInvalidOperation;
  if (err != 0) {
    if (data) CCommandOpenClose::Close_CameraHandle(sdk, ptp);
    SetCameraHandle(nullptr);
    *m_args.handleOut = nullptr;
    return err;
  }
  if (GetApiNumber() == API_OPEN) data->SetUserCallback(m_args.userCallback, m_args.userParam);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandOpenClose::Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  return FinishOpen(sdk, ptp, CCommandOpenClose::Open_CameraHandle(sdk, ptp));
}

NsSDK::SDKErr CCameraCommandOpenClose::OpenEx_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  return FinishOpen(sdk, ptp, CCommandOpenClose::OpenEx_CameraHandle(sdk, ptp));
}

NsSDK::SDKErr CCameraCommandOpenClose::Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp) {
  CCommandOpenClose::Close_CameraHandle(sdk, ptp);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCameraCommandPowerControl::CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) {
  const ZSDK_CameraHandle handle = GetCameraHandle();
  CCameraHandleData* data = CCameraHandleData::GetCameraHandleData(handle);
  if (!data || !data->m_hSession) return sdkerr::kNoHandle;
  if (NsSDK::SDKErr e = ptp.SetDeviceProperty(data->m_hSession, POWER_PROPERTY, QLN_PTP_DATA_TYPE_UINT16, 1,
                                              DEFAULT_COMMAND_TIMEOUT))
    return e;
  // The disposal ends the module's registration of this handle, as at close.
  if (NsSDK::SDKErr e = CCommandOpenClose::DisposeCameraHandle(ptp, handle, sdk.GetPlatformDependent())) return e;
  SetCameraHandle(nullptr);
  return sdkerr::kOk;
}

}  // namespace front
