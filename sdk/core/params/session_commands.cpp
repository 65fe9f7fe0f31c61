#include "params/session_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/camera_handle_data.h"
#include "core/family_tables.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"
#include "qln/vendor_id.h"

std::vector<CCommandDetect::EnumDevice> CCommandDetect::st_HDeviceArray;
bool CCommandDetect::st_bDeviceDetect = false;
long CCommandOpenClose::st_SessionCount = 0;

namespace {

std::string& NetworkTargets() {
  static std::string targets;
  return targets;
}
uint32_t g_networkEnumMode = 0;

// The DeviceInfo of a device that has a transport handle but no session yet: read through the
// device's own transport, since no transport is "in use" before the first session opens.
NsSDK::SDKErr ReadDeviceInfoOfDevice(CPTPCommand& ptp, const void* device, const void* session,
                                     _QLN_PTP_DEVICE_INFO* info, uint32_t timeout) {
  const int type = ptp.GetPTPTypeWithDeviceHandle(device);
  if (type != CPTPCommand::PTP_TYPE_USB && type != CPTPCommand::PTP_TYPE_NETWORK) return sdkerr::kInvalidOperation;
  const NsQLNPTPLib::QLNPTPErr e = ptp.GetQLNPTPLib(type).QLN_PTP_GetDeviceInfo(session, info, timeout);
  return e == 0 ? sdkerr::kOk : ptp.QLNPTPErrToSDKErr(session, e);
}

void CloseDeviceHandle(CPTPCommand& ptp, const void* device, const void* session) {
  const int type = ptp.GetPTPTypeWithDeviceHandle(device);
  if (type == CPTPCommand::PTP_TYPE_USB || type == CPTPCommand::PTP_TYPE_NETWORK) ptp.GetQLNPTPLib(type).QLN_Close(session);
}

// A camera of the installed family reports exactly its model string; with no family installed
// there is none to match.
bool IsThisFamilysModel(const _QLN_PTP_DEVICE_INFO& info) {
  const char* model = core::Family().modelString;
  const size_t length = std::strlen(model);
  return length != 0 && strnlen(info.Model, sizeof info.Model) == length &&
         std::strncmp(info.Model, model, sizeof info.Model) == 0;
}

bool ValidIndex(long index) { return index >= 0 && static_cast<size_t>(index) < CCommandDetect::st_HDeviceArray.size(); }

}  // namespace

// ---- detection ----

uint32_t CCommandDetect::KORVANE_VENDOR_ID() { return qln::VendorId(); }

uint32_t CCommandDetect::GetQlnUsbEnumProductID() { return core::Family().usbProductId; }

CCommandDetect::CCommandDetect(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}

NsSDK::SDKErr CCommandDetect::CheckParameter() { return m_pCount == nullptr ? sdkerr::kNullArgument : sdkerr::kOk; }

void CCommandDetect::SetNetworkTargets(const char* addressList, uint32_t enumModeFlags) {
  NetworkTargets() = addressList != nullptr ? addressList : "";
  g_networkEnumMode = enumModeFlags;
}

NsSDK::SDKErr CCommandDetect::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  st_bDeviceDetect = true;
  st_HDeviceArray.clear();
  CCommandOpenClose::InitializeSessionInfo(GetPlatformDependent());

  // The whole record is cleared: a network library reads past the USB part it is sized for.
  _QLN_WIFI_ENUM request{};
  request.usbFilterFlags = GetQlnUsbEnumMode();
  request.usbVendorId = GetQlnUsbEnumVendorID();
  request.usbProductId1 = GetQlnUsbEnumProductID();
  request.usbProductId2 = GetQlnUsbEnumProductID_2();
  std::string targets = NetworkTargets();
  if (!targets.empty()) {
    request.addressList = targets.data();
    request.enumModeFlags = g_networkEnumMode;
  }

  std::vector<const void*> devices;
  for (int attempt = 0; attempt < ENUM_TRIES; ++attempt) {
    devices.clear();
    const NsSDK::SDKErr err = ptp.EnumDevice(&request, USB_REQUEST_SIZE, devices, GetCmdTimeout());
    if (err != 0) return err;
    if (!devices.empty()) break;
    if (GetPlatformDependent() != nullptr) GetPlatformDependent()->GetToolUtility()->Wait(ENUM_RETRY_WAIT_MS);
  }
  CheckDeviceHandle(ptp, devices);
  *m_pCount = static_cast<long>(st_HDeviceArray.size());
  return sdkerr::kOk;
}

void CCommandDetect::CheckDeviceHandle(CPTPCommand& ptp, std::vector<const void*>& devices) {
  auto info = std::make_unique<_QLN_PTP_DEVICE_INFO>();
  for (auto it = devices.rbegin(); it != devices.rend(); ++it) {
    const void* session = nullptr;
    if (ptp.Open(*it, &session) != 0) continue;
    std::memset(info.get(), 0, sizeof *info);
    if (ReadDeviceInfoOfDevice(ptp, *it, session, info.get(), GetCmdTimeout()) == 0 &&
        IsThisFamilysModel(*info)) {
      EnumDevice row{*it, {}};
      params::CopyText(row.serialNumber, sizeof row.serialNumber, info->SerialNumber, sizeof info->SerialNumber);
      st_HDeviceArray.push_back(row);
    }
    CloseDeviceHandle(ptp, *it, session);
  }
}

void CCommandDetect::ClearDeviceArray() {
  st_HDeviceArray.clear();
  st_bDeviceDetect = false;
}

const void* CCommandDetect::GetDeviceHandle(long index) {
  return ValidIndex(index) ? st_HDeviceArray[static_cast<size_t>(index)].hDevice : nullptr;
}

NsSDK::SDKErr CCommandDetect::GetUsbSerialNumber(long index, char* out) {
  if (!ValidIndex(index)) return sdkerr::kOutOfRange;
  CSDKAPI* sdk = CSDKAPI::GetInstance(nullptr, true);
  if (sdk == nullptr) return sdkerr::kToolCreation;
  if (sdk->GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  if (out != nullptr) {
    const EnumDevice& row = st_HDeviceArray[static_cast<size_t>(index)];
    params::CopyText(out, 256, row.serialNumber, sizeof row.serialNumber);
  }
  return sdkerr::kOk;
}

// ---- open and close ----

CCommandOpenClose::CCommandOpenClose(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}

void CCommandOpenClose::SetParam(long index, ZSDK_CameraHandle* destination, ZSDK_UserCallback callback,
                                 unsigned long user) {
  m_lDeviceIndex = index;
  m_pHandleDestination = destination;
  m_pUserCallback = callback;
  m_ulUserValue = user;
}

void CCommandOpenClose::InitializeSessionInfo(CPlatformDependent*) { st_SessionCount = 0; }

NsSDK::SDKErr CCommandOpenClose::Open_CheckParameter() {
  if (!CCommandDetect::st_bDeviceDetect) return sdkerr::kBadState;
  if (m_lDeviceIndex < 0 || static_cast<size_t>(m_lDeviceIndex) >= CCommandDetect::st_HDeviceArray.size())
    return sdkerr::kOutOfRange;
  if (m_pHandleDestination == nullptr) return sdkerr::kNullArgument;
  return Open_EvaluteSessionNum(static_cast<int>(st_SessionCount));
}

NsSDK::SDKErr CCommandOpenClose::Close_CheckParameter() { return CheckCameraHandle(); }

NsSDK::SDKErr CCommandOpenClose::Open_CameraHandle(CSDKAPI&, CPTPCommand& ptp) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (platform == nullptr) return sdkerr::kBadState;
  CToolMutex* mutex = platform->GetToolMutex();
  if (!CCommandDetect::st_bDeviceDetect) {
    DEBUG_LOG_PRINTF("  Error m_bDeviceDetect==false");
    return sdkerr::kBadState;
  }
  if (m_lDeviceIndex < 0 || static_cast<size_t>(m_lDeviceIndex) >= CCommandDetect::st_HDeviceArray.size()) {
    DEBUG_LOG_PRINTF("  Error ((devIndex < 0) || (devIndex >= m_HDeviceArray.size())");
    return sdkerr::kOutOfRange;
  }
  char serial[256] = {};
  NsSDK::SDKErr err = CCommandDetect::GetUsbSerialNumber(m_lDeviceIndex, serial);
  if (err != 0) return err;
  const void* device = CCommandDetect::GetDeviceHandle(m_lDeviceIndex);

  char name[512] = {};
  std::snprintf(name, sizeof name, "%s:%s", core::Family().modelString, serial);
  void* semaphore = nullptr;
  const long created = mutex->CreateMutex(name, &semaphore);
  if (created == CToolMutex::MUTEX_HELD_ELSEWHERE) {
    DEBUG_LOG_PRINTF("  Error SDKErr_ALREADYOPENED");
    return sdkerr::kOpenedElsewhere;
  }
  if (created != 0) return sdkerr::kInternal;

  const void* session = nullptr;
  err = ptp.OpenSession(device, &session, GetCmdTimeout());
  if (err == 0) {
    std::unique_ptr<CHandleData> data(CreateHandleData());
    if (!data) {
      err = 16;
    } else if (!data->Initialize()) {
      err = 22;
    } else {
      data->m_hSession = session;
      data->m_hDevice = device;
      data->m_hSemaphore = semaphore;
      data->SetErrorNumber(0, 0);
      const ZSDK_CameraHandle handle = data->GetCameraHandle();
      data.release();
      *m_pHandleDestination = handle;
      SetCameraHandle(handle);
      ++st_SessionCount;
      return sdkerr::kOk;
    }
    ptp.CloseSession(session, GetCmdTimeout());
  }
  mutex->ReleaseMutex(semaphore);
  return err;
}

NsSDK::SDKErr CCommandOpenClose::Close_CameraHandle(CSDKAPI&, CPTPCommand& ptp) {
  CHandleData* data = GetHandleData();
  if (data == nullptr) {
    DEBUG_LOG_PRINTF("   Exception pHandleData==0");
    return sdkerr::kNoHandle;
  }
  if (data->m_hSession == nullptr) {
    DEBUG_LOG_PRINTF("   Exception hSession==0");
    return sdkerr::kNoHandle;
  }
  const NsSDK::SDKErr err = ptp.CloseSession(data->m_hSession, GetCmdTimeout());
  if (err != 0) return err;
  data->DisposeMutexHandle(GetPlatformDependent());
  --st_SessionCount;
  CHandleData::Delete(data);
  SetCameraHandle(nullptr);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandOpenClose::DisposeCameraHandle(CPTPCommand& ptp, ZSDK_CameraHandle camera,
                                                     CPlatformDependent* platform) {
  CHandleData* data = CHandleData::GetHandleData(camera);
  if (data == nullptr || data->m_hSession == nullptr) return sdkerr::kNoHandle;
  ptp.DisposeQlnHandle(data->m_hSession);
  data->DisposeMutexHandle(platform);
  CHandleData::Delete(data);
  --st_SessionCount;
  return sdkerr::kOk;
}

// ---- device information ----

CCommandGetDeviceInfo::CCommandGetDeviceInfo(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}

NsSDK::SDKErr CCommandGetDeviceInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CHandleData* data = GetHandleData();
  if (data == nullptr) return sdkerr::kNoHandle;
  if (data->m_hDevice == nullptr) return sdkerr::kInvalidOperation;
  if (data->m_hSession == nullptr) return sdkerr::kNoHandle;
  auto info = std::make_unique<_QLN_PTP_DEVICE_INFO>();
  std::memset(info.get(), 0, sizeof *info);
  NsSDK::SDKErr err = ptp.GetPTPDeviceInfo(data->m_hSession, info.get(), GetCmdTimeout());
  if (err != 0) return err;
  auto transport = std::make_unique<_QLN_DEVICEINFO>();
  std::memset(transport.get(), 0, sizeof *transport);
  err = ReceiveQlnDeviceInfo(*transport);
  if (err != 0) return err;
  return ReceivePtpDeviceInfo(*info);
}

// ---- serial number of a detected camera ----

CCommandGetUSBSerialNumber::CCommandGetUSBSerialNumber(int apiNumber) : CCommand(apiNumber, nullptr) {}

NsSDK::SDKErr CCommandGetUSBSerialNumber::CheckParameter() {
  if (!CCommandDetect::st_bDeviceDetect) {
    DEBUG_LOG_PRINTF("  Error m_bDeviceDetect==false");
    return sdkerr::kBadState;
  }
  if (!ValidIndex(m_lDeviceIndex)) {
    DEBUG_LOG_PRINTF("  Error ((devIndex < 0) || (devIndex >= m_HDeviceArray.size())");
    return sdkerr::kOutOfRange;
  }
  return m_pDestination == nullptr ? sdkerr::kNullArgument : sdkerr::kOk;
}

NsSDK::SDKErr CCommandGetUSBSerialNumber::CommandExec(CSDKAPI&, CPTPCommand&) {
  return CCommandDetect::GetUsbSerialNumber(m_lDeviceIndex, m_pDestination);
}
