#include "core/ptp_command.h"

#include <algorithm>
#include <cstring>

#include "core/get_error_number.h"
#include "core/platform_tools.h"
#include "core/request_pipeline.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;
using NsSDK::SDKErr;

std::vector<PTPCommandCameraHandleInfo> CPTPCommand::st_CameraHandleInfos;
CPTPCommand::Reads CPTPCommand::st_Reads = {&core::ReadObjectInfo, &core::ReadPropertyDesc};

NsSDK::SDKErr CPTPCommand::GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                                         uint32_t timeout) {
  return st_Reads.objectInfo(*this, session, object, info, timeout);
}

NsSDK::SDKErr CPTPCommand::GetDevicePropertyDesc(const void* session, uint16_t code, QLN_PTP_DATA_TYPE& type,
                                                 QLN_PTP_PROP_GET_SET& access, GET_DEVICE_PROP_DATA values,
                                                 uint32_t* count, QLN_PTP_PROP_FORM_FLAG* form, void* step,
                                                 uint32_t timeout) {
  return st_Reads.propertyDesc(*this, session, code, type, access, values, count, form, step, timeout);
}

CPTPCommand::~CPTPCommand() { delete m_pLock; }

void CPTPCommand::SetPlatformDependentPointer(CPlatformDependent* p) {
  m_pPlatformDependent = p;
  delete m_pLock;
  m_pLock = p ? p->CreateToolCriticalSection() : nullptr;
  m_QLNPTPLib[0].SetPlatformDependentPointer(p);
  m_QLNPTPLib[1].SetPlatformDependentPointer(p);
}

void CPTPCommand::ReleasePlatformDependent() {
  for (CQLNPTPLib& lib : m_QLNPTPLib) {
    lib.Unload();
    lib.SetPlatformDependentPointer(nullptr);
  }
  delete m_pLock;
  m_pLock = nullptr;
  m_pPlatformDependent = nullptr;
}

SDKErr CPTPCommand::QLNPTPErrToSDKErr(const void* session, QLNPTPErr e) {
  if (!m_pGetErrorNumberObj) return sdkerr::kNoInstance;
  const SDKErr err = m_pGetErrorNumberObj->QLNPTPErrToSDKErr(e);
  if (session && (err == sdkerr::kTransportUnknown || err == sdkerr::kTransportFatal)) {
    ApiLockScope lock(m_pLock);
    if (std::find(m_FailedSessions.begin(), m_FailedSessions.end(), session) == m_FailedSessions.end())
      m_FailedSessions.push_back(session);
  }
  return err;
}

bool CPTPCommand::IsFailedSession(const void* session) {
  ApiLockScope lock(m_pLock);
  return std::find(m_FailedSessions.begin(), m_FailedSessions.end(), session) != m_FailedSessions.end();
}

void CPTPCommand::ForgetFailedSession(const void* session) {
  ApiLockScope lock(m_pLock);
  m_FailedSessions.erase(std::remove(m_FailedSessions.begin(), m_FailedSessions.end(), session),
                         m_FailedSessions.end());
}

SDKErr CPTPCommand::Initialize(CGetErrorNumber* errorObject, bool librariesStarted) {
  m_pGetErrorNumberObj = errorObject;
  QLNPTPErr last = -2;
  int available = 0;
  for (int i = 0; i < 2; ++i) {
    CQLNPTPLib& lib = m_QLNPTPLib[i];
    last = lib.Load(QLNPTPModule[i]);
    if (last != 0) {
      lib.Unload();  // a partly bound library is of no use
      continue;
    }
    if (!librariesStarted) {
      last = lib.QLN_Init(nullptr);
      if (last != 0) {
        lib.Unload();
        continue;
      }
    }
    ++available;
  }
  if (available == 0) return QLNPTPErrToSDKErr(nullptr, last);
  m_bInitialized = true;
  return sdkerr::kOk;
}

SDKErr CPTPCommand::Finalize() {
  if (!m_bInitialized) return sdkerr::kBadState;
  m_bInitialized = false;
  {
    ApiLockScope lock(m_pLock);
    m_FailedSessions.clear();
  }
  for (CQLNPTPLib& lib : m_QLNPTPLib) {
    if (lib.IsLoaded()) lib.QLN_Exit();
    lib.Unload();
  }
  return sdkerr::kOk;
}

int CPTPCommand::GetPTPTypeWithDeviceHandle(const void* device) {
  for (const PTPCommandCameraHandleInfo& info : st_CameraHandleInfos)
    if (info.hDevice == device) return info.iPTPType;
  return PTP_TYPE_NONE;
}

CQLNPTPLib* CPTPCommand::LibOfDevice(const void* device, int* index) {
  const int type = GetPTPTypeWithDeviceHandle(device);
  if (index) *index = type;
  if (type != PTP_TYPE_USB && type != PTP_TYPE_NETWORK) return nullptr;
  return &m_QLNPTPLib[type];
}

CQLNPTPLib& CPTPCommand::CurrentLib() {
  // With no session opened yet the calls go to an unbound binding and fail with -1.
  static CQLNPTPLib unbound;
  if (m_iPTPType != PTP_TYPE_USB && m_iPTPType != PTP_TYPE_NETWORK) return unbound;
  return m_QLNPTPLib[m_iPTPType];
}

int CPTPCommand::CheckDataType(QLN_PTP_DATA_TYPE t) {
  if (t >= QLN_PTP_DATA_TYPE_INT8 && t <= QLN_PTP_DATA_TYPE_UINT32) return DATA_KIND_INT;
  if (t == QLN_PTP_DATA_TYPE_STRING) return DATA_KIND_STRING;
  return DATA_KIND_NONE;
}

SDKErr CPTPCommand::GetDeviceInfo(const void* device, _QLN_DEVICEINFO* info, uint32_t timeout) {
  if (!info) return sdkerr::kNullArgument;
  CQLNPTPLib* lib = LibOfDevice(device, nullptr);
  if (!lib) return QLNPTPErrToSDKErr(nullptr, -1);
  const QLNPTPErr e = lib->QLN_GetDeviceInfo(device, info, timeout);
  return e ? QLNPTPErrToSDKErr(nullptr, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetPTPDeviceInfo(const void* session, _QLN_PTP_DEVICE_INFO* info, uint32_t timeout) {
  if (!info) return sdkerr::kNullArgument;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetDeviceInfo(session, info, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::Open(const void* device, const void** session) {
  if (!device) return sdkerr::kInvalidOperation;
  if (!session) return sdkerr::kNullArgument;
  CQLNPTPLib* lib = LibOfDevice(device, nullptr);
  if (!lib) return sdkerr::kInvalidOperation;
  const void* opened = nullptr;
  const QLNPTPErr e = lib->QLN_Open(device, &opened);
  if (e) return QLNPTPErrToSDKErr(nullptr, e);
  ForgetFailedSession(opened);
  *session = opened;
  return sdkerr::kOk;
}

SDKErr CPTPCommand::Close(const void* session) {
  if (!session) return sdkerr::kNoHandle;
  ForgetFailedSession(session);
  const QLNPTPErr e = CurrentLib().QLN_Close(session);
  return e ? QLNPTPErrToSDKErr(nullptr, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::OpenSession(const void* device, const void** session, uint32_t timeout) {
  if (!device) return sdkerr::kInvalidOperation;
  if (!session) return sdkerr::kNullArgument;
  int index = PTP_TYPE_NONE;
  CQLNPTPLib* lib = LibOfDevice(device, &index);
  if (!lib) return sdkerr::kInvalidOperation;
  const void* handle = nullptr;
  QLNPTPErr e = lib->QLN_Open(device, &handle);
  if (e) return QLNPTPErrToSDKErr(nullptr, e);
  e = lib->QLN_PTP_OpenSession(handle, timeout);
  if (e == PTP_RC_SESSION_ALREADY_OPEN) {
    lib->QLN_PTP_CloseSession(handle, timeout);
    e = lib->QLN_PTP_OpenSession(handle, timeout);
  }
  if (e == 0) {
    m_iPTPType = index;
    *session = handle;
    return sdkerr::kOk;
  }
  lib->QLN_Close(handle);
  *session = nullptr;
  return QLNPTPErrToSDKErr(nullptr, e);
}

SDKErr CPTPCommand::CloseSession(const void* session, uint32_t timeout) {
  if (!session) return sdkerr::kNoHandle;
  ForgetFailedSession(session);
  CQLNPTPLib& lib = CurrentLib();
  lib.QLN_PTP_CloseSession(session, timeout);
  const QLNPTPErr e = lib.QLN_Close(session);
  // The session is gone: a mapped failure must not list it as failed again.
  const SDKErr err = e ? QLNPTPErrToSDKErr(session, e) : 0;
  ForgetFailedSession(session);
  return err;
}

SDKErr CPTPCommand::DisposeQlnHandle(const void* session) {
  if (!session) return sdkerr::kNoHandle;
  ForgetFailedSession(session);
  const QLNPTPErr e = CurrentLib().QLN_Close(session);
  const SDKErr err = e ? QLNPTPErrToSDKErr(session, e) : 0;
  ForgetFailedSession(session);
  return err;
}

SDKErr CPTPCommand::ResetPtpEventCallback(const void* session, uint32_t timeout) {
  if (!session) return sdkerr::kNoHandle;
  const QLNPTPErr e = CurrentLib().QLN_PTP_ResetPtpEventCallback(session, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetStorageIDs(const void* session, uint32_t* ids, uint32_t* count, uint32_t timeout) {
  if (!ids || !count) return sdkerr::kInvalidOperation;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetStorageIDs(session, ids, count, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetStorageInfo(const void* session, uint32_t id, _QLN_PTP_STORAGE_INFO* info, uint32_t timeout) {
  if (!info) return sdkerr::kInvalidOperation;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetStorageInfo(session, id, info, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetNumObjects(const void* session, uint32_t storage, uint32_t format, uint32_t* count,
                                  uint32_t timeout) {
  if (!count) return sdkerr::kInvalidOperation;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetNumObjects(session, storage, format, count, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetObjectHandles(const void* session, uint32_t storage, uint32_t format, uint32_t* handles,
                                     uint32_t* count, uint32_t timeout) {
  if (!handles || !count) return sdkerr::kInvalidOperation;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetObjectHandles(session, storage, format, handles, count, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetObject(const void* session, uint32_t object, uint32_t* size, uint8_t* buffer,
                              PTP_PROGRESS_PROC progress, uint32_t timeout) {
  if (object == 0 || !size || !buffer) return sdkerr::kInvalidOperation;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  if (progress) progress(session, 0, *size, object);
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetObject(session, object, buffer, size, timeout);
  if (e) return QLNPTPErrToSDKErr(session, e);
  if (progress) progress(session, *size, *size, object);
  return sdkerr::kOk;
}

SDKErr CPTPCommand::GetThumb(const void* session, uint32_t object, uint32_t* size, uint8_t* buffer,
                             uint32_t timeout) {
  if (object == 0 || !size || !buffer) return sdkerr::kInvalidOperation;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetThumb(session, object, buffer, size, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::DeleteObject(const void* session, uint32_t object, uint32_t timeout) {
  if (object == 0) return sdkerr::kInvalidOperation;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_DeleteObject(session, object, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::InitiateCapture(const void* session, uint32_t storage, uint32_t format, uint32_t* object,
                                    uint32_t timeout) {
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_InitiateCapture(session, storage, format, object, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::InitiateOpenCapture(const void* session, uint32_t storage, uint32_t format, uint32_t timeout) {
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_InitiateOpenCapture(session, storage, format, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::TerminateOpenCapture(const void* session, uint32_t timeout) {
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_TerminateOpenCapture(session, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::SetDeviceProperty(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                      SET_DEVICE_PROP_DATA value, uint32_t timeout) {
  const int kind = CheckDataType(type);
  if (kind == DATA_KIND_NONE) return sdkerr::kUnsupportedValue;
  if (kind == DATA_KIND_STRING && !value) return sdkerr::kNullArgument;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_SetDevicePropValue(session, code, type, value, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::GetDeviceProperty(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                      GET_DEVICE_PROP_DATA data, uint32_t size, uint32_t timeout) {
  const int kind = CheckDataType(type);
  if (kind == DATA_KIND_NONE) return sdkerr::kUnsupportedValue;
  if (kind == DATA_KIND_STRING && !data) return sdkerr::kNullArgument;
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_GetDevicePropValue(session, code, type, data, size, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}

SDKErr CPTPCommand::VendorExtensionOperation(const void* session, uint16_t code, QLN_PTP_DATA_DIR dir,
                                             uint32_t* params, int count, uint8_t* data, int* dataSize,
                                             uint16_t* response, uint32_t* responseParams, int* responseCount,
                                             uint32_t timeout) {
  if (IsFailedSession(session)) return sdkerr::kTransportUnknown;
  const QLNPTPErr e = CurrentLib().QLN_PTP_VendorExtensionOperation(session, code, dir, params, count, data, dataSize,
                                                                   response, responseParams, responseCount, timeout);
  return e ? QLNPTPErrToSDKErr(session, e) : sdkerr::kOk;
}
