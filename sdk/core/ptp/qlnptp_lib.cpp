/*
 * Binds the entry points of a PTP library loaded at run time to member function pointers and wraps
 * calls to them. Load opens the library and fills the pointers in the order of EntryPointNames;
 * Unload gives them back and closes it. A wrapper first checks that its pointer is set, many then
 * refuse null arguments, and only after that is the library called. The library's own failure
 * signals are turned into an error code by FailureError, which asks the library for its reason, so
 * callers see 0 for success and a code otherwise.
 */
#include "core/qlnptp_lib.h"

#include <algorithm>

#include "core/platform_tools.h"
#include "core/sdk_errors.h"

using NsQLNPTPLib::QLNPTPErr;

// The position in this list decides which member receives the address: index 3, QLN_EnumDevice,
// fills the fourth pointer counted from m_pfnInit. The names and the members must therefore be
// added, removed or moved together, or a wrapper would call the wrong function through a
// mismatched signature.
const char* const CQLNPTPLib::EntryPointNames[ENTRY_POINT_COUNT] = {
    "QLN_Init",
    "QLN_Exit",
    "QLN_GetLastError",
    "QLN_EnumDevice",
    "QLN_AppendDevice",
    "QLN_GetDeviceInfo",
    "QLN_Open",
    "QLN_Close",
    "QLN_PTP_GetDeviceInfo",
    "QLN_PTP_OpenSession",
    "QLN_PTP_CloseSession",
    "QLN_PTP_SetPtpEventCallback",
    "QLN_PTP_ResetPtpEventCallback",
    "QLN_PTP_GetStorageIDs",
    "QLN_PTP_GetStorageInfo",
    "QLN_PTP_GetNumObjects",
    "QLN_PTP_GetObjectHandles",
    "QLN_PTP_GetObjectInfo",
    "QLN_PTP_GetObject",
    "QLN_PTP_GetThumb",
    "QLN_PTP_DeleteObject",
    "QLN_PTP_InitiateCapture",
    "QLN_PTP_GetDevicePropDesc_Int",
    "QLN_PTP_GetDevicePropDesc_Str",
    "QLN_PTP_GetDevicePropValue",
    "QLN_PTP_SetDevicePropValue",
    "QLN_PTP_ResetDevicePropValue",
    "QLN_PTP_InitiateOpenCapture",
    "QLN_PTP_TerminateOpenCapture",
    "QLN_PTP_VendorExtensionOperation",
    "QLN_SetDeviceBusyRetryInfo",
};

// Treats the pointer members as one array of void*, which holds only while they are declared
// without anything between them.
void** CQLNPTPLib::Slot(int i) {
  // The 31 entry-point members follow one another in binding order.
  return reinterpret_cast<void**>(&m_pfnInit) + i;
}

// Unload needs the platform object, so that object has to outlive this one for the library to be
// released here.
CQLNPTPLib::~CQLNPTPLib() {
  if (m_hLibrary) Unload();
}

// Can be called again: a library already open is kept, whatever name is passed, and only the
// binding is repeated. If binding fails the handle stays set, so a later Load retries on the same
// library and Unload still closes it.
QLNPTPErr CQLNPTPLib::Load(const char* name) {
  if (!m_pPlatformDependent) return qlnerr::kNotLoaded;
  CToolExternalModule* tool = m_pPlatformDependent->GetToolExternalModule();
  if (!tool) return qlnerr::kNotLoaded;
  if (!m_hLibrary) {
    m_hLibrary = tool->LoadQLNPTPLibrary(name);
    if (!m_hLibrary) return qlnerr::kNotLoaded;
  }
  return GetQLNPTPFunctionPointers(*tool) ? qlnerr::kNone : qlnerr::kNotLoaded;
}

// Stops at the first name the library does not export. Pointers bound before it stay set, and
// those after it keep the value they had.
bool CQLNPTPLib::GetQLNPTPFunctionPointers(CToolExternalModule& tool) {
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i) {
    // The result is stored before it is tested, so a missing entry leaves a null pointer and its
    // wrapper answers kMissingEntry.
    void* entry = tool.GetProcAddress(m_hLibrary, EntryPointNames[i]);
    *Slot(i) = entry;
    if (!entry) return false;
  }
  return true;
}

// Walks all the slots, including any that a failed binding left null, and clears each one so that
// no wrapper can call into a library that is gone.
bool CQLNPTPLib::ReleaseQLNPTPFunctionPointers(CToolExternalModule& tool) {
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i) {
    tool.ReleaseProcAddress(*Slot(i));
    *Slot(i) = nullptr;
  }
  return true;
}

// Returns 0 in every case, also when nothing was loaded. Without a platform object or module tool
// it changes nothing and keeps the handle.
QLNPTPErr CQLNPTPLib::Unload() {
  if (!m_hLibrary || !m_pPlatformDependent) return 0;
  CToolExternalModule* tool = m_pPlatformDependent->GetToolExternalModule();
  if (!tool) return 0;
  // The pointers go back first, while the library they point into is still loaded.
  ReleaseQLNPTPFunctionPointers(*tool);
  tool->UnloadLibrary(m_hLibrary);
  m_hLibrary = nullptr;
  return 0;
}

// Passes on what the library reports, where 0 means that no reason is recorded; FailureError
// builds on that.
QLNPTPErr CQLNPTPLib::LastError(const void* session) {
  if (!m_pfnGetLastError) return qlnerr::kMissingEntry;
  return static_cast<QLNPTPErr>(m_pfnGetLastError(session));
}

// A library that failed a call leaves its reason in the session or, for arguments it refused
// before looking at the session, library-wide; a failure never comes back as 0.
QLNPTPErr CQLNPTPLib::FailureError(const void* session) {
  // The session's own reason is preferred. If the session gives 0 and the library-wide query gives
  // 5, the result is 5; if both give 0, it is kUnexplained.
  QLNPTPErr e = LastError(session);
  if (e == 0 && session) e = LastError(nullptr);
  return e != 0 ? e : qlnerr::kUnexplained;
}

QLNPTPErr CQLNPTPLib::QLN_Init(void* profile) {
  if (!m_pfnInit) return qlnerr::kMissingEntry;
  // A profile is not supported: anything but null is refused, and the library is always
  // initialised with null.
  if (profile) return qlnerr::kRefusedArgument;
  return m_pfnInit(nullptr) != 0 ? FailureError(nullptr) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_Exit() {
  if (!m_pfnExit) return qlnerr::kMissingEntry;
  // The entry point's outcome is not examined, so this reports success whenever the pointer is
  // bound.
  m_pfnExit();
  return 0;
}

QLNPTPErr CQLNPTPLib::QLN_GetLastError(const void* session) { return LastError(session); }

QLNPTPErr CQLNPTPLib::QLN_EnumDevice(void* params, uint32_t size, std::vector<const void*>& devices,
                                     uint32_t /*timeout*/) {
  // Cleared before any check, so that the caller never finds devices of an earlier search after an
  // error. The timeout is ignored, as the entry point is not given one.
  devices.clear();
  if (!m_pfnEnumDevice) return qlnerr::kMissingEntry;
  if (!params) return qlnerr::kRefusedArgument;
  const void* found[ENUM_DEVICE_NUM_MAX] = {};
  const int32_t n = m_pfnEnumDevice(static_cast<_QLN_WIFI_ENUM*>(params), size, found, ENUM_DEVICE_NUM_MAX);
  // No session exists during a search, so the reason is asked for library-wide. Only -1 counts as
  // failure.
  if (n == -1) return FailureError(nullptr);
  // Limits the count to the array's length before anything is read from it: a result above
  // ENUM_DEVICE_NUM_MAX is cut to that, and a negative one other than -1 becomes 0.
  const uint32_t count = std::min<uint32_t>(n > 0 ? static_cast<uint32_t>(n) : 0, ENUM_DEVICE_NUM_MAX);
  devices.assign(found, found + count);
  return 0;
}

QLNPTPErr CQLNPTPLib::QLN_AppendDevice(void* params, uint32_t size, std::vector<const void*>& devices,
                                       std::vector<uint8_t>& validFlags, uint32_t /*timeout*/) {
  if (!m_pfnAppendDevice) return qlnerr::kMissingEntry;
  if (!params) return qlnerr::kRefusedArgument;
  // Unlike in QLN_EnumDevice, the list is cleared after the checks, so a refused call leaves the
  // caller's devices as they were.
  devices.clear();
  const void* found[ENUM_DEVICE_NUM_MAX] = {};
  bool flags[ENUM_DEVICE_NUM_MAX] = {};
  const int32_t n =
      m_pfnAppendDevice(static_cast<_QLN_WIFI_ENUM*>(params), size, found, flags, ENUM_DEVICE_NUM_MAX);
  if (n == -1) return FailureError(nullptr);
  const uint32_t count = std::min<uint32_t>(n > 0 ? static_cast<uint32_t>(n) : 0, ENUM_DEVICE_NUM_MAX);
  for (uint32_t i = 0; i < count; ++i) {
    devices.push_back(found[i]);
    validFlags.push_back(flags[i] ? 1 : 0);
  }
  return 0;
}

// Works on a device rather than a session, so a failure is looked up library-wide;
// QLN_PTP_GetDeviceInfo is the counterpart for an open session.
QLNPTPErr CQLNPTPLib::QLN_GetDeviceInfo(const void* device, _QLN_DEVICEINFO* info, uint32_t /*timeout*/) {
  if (!m_pfnGetDeviceInfo) return qlnerr::kMissingEntry;
  if (!info) return qlnerr::kRefusedArgument;
  return m_pfnGetDeviceInfo(device, info) != 0 ? FailureError(nullptr) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetDeviceInfo(const void* session, _QLN_PTP_DEVICE_INFO* info, uint32_t timeout) {
  if (!m_pfnPTPGetDeviceInfo) return qlnerr::kMissingEntry;
  if (!info) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetDeviceInfo(session, info, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_Open(const void* device, const void** session) {
  if (!m_pfnOpen) return qlnerr::kMissingEntry;
  if (!session) return qlnerr::kRefusedArgument;
  *session = m_pfnOpen(device);
  // Here failure shows as a null session, which is also what the caller's variable then holds.
  // There is no session to ask, so the reason comes from the library as a whole.
  return *session ? 0 : FailureError(nullptr);
}

QLNPTPErr CQLNPTPLib::QLN_Close(const void* session) {
  if (!m_pfnClose) return qlnerr::kMissingEntry;
  // After a failed close the session is still used to look up the reason.
  return m_pfnClose(session) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_OpenSession(const void* session, uint32_t timeout) {
  if (!m_pfnPTPOpenSession) return qlnerr::kMissingEntry;
  return m_pfnPTPOpenSession(session, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_CloseSession(const void* session, uint32_t timeout) {
  if (!m_pfnPTPCloseSession) return qlnerr::kMissingEntry;
  return m_pfnPTPCloseSession(session, timeout) != 0 ? FailureError(session) : 0;
}

// Unlike most session calls here, this one refuses a null session itself instead of passing it to
// the library.
QLNPTPErr CQLNPTPLib::QLN_PTP_ResetPtpEventCallback(const void* session, uint32_t timeout) {
  if (!m_pfnPTPResetPtpEventCallback) return qlnerr::kMissingEntry;
  if (!session) return qlnerr::kRefusedArgument;
  return m_pfnPTPResetPtpEventCallback(session, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetStorageIDs(const void* session, uint32_t* ids, uint32_t* count, uint32_t timeout) {
  if (!m_pfnPTPGetStorageIDs) return qlnerr::kMissingEntry;
  if (!ids || !count) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetStorageIDs(session, ids, count, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetStorageInfo(const void* session, uint32_t id, _QLN_PTP_STORAGE_INFO* info,
                                             uint32_t timeout) {
  if (!m_pfnPTPGetStorageInfo) return qlnerr::kMissingEntry;
  if (!info) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetStorageInfo(session, id, info, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetNumObjects(const void* session, uint32_t storage, uint32_t format, uint32_t* count,
                                            uint32_t timeout) {
  if (!m_pfnPTPGetNumObjects) return qlnerr::kMissingEntry;
  if (!count) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetNumObjects(session, storage, format, count, timeout) != 0 ? FailureError(session) : 0;
}

// Null handles are refused, so this call cannot ask for the count alone; QLN_PTP_GetNumObjects is
// there for that.
QLNPTPErr CQLNPTPLib::QLN_PTP_GetObjectHandles(const void* session, uint32_t storage, uint32_t format,
                                               uint32_t* handles, uint32_t* count, uint32_t timeout) {
  if (!m_pfnPTPGetObjectHandles) return qlnerr::kMissingEntry;
  if (!handles || !count) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetObjectHandles(session, storage, format, handles, count, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                                            uint32_t timeout) {
  if (!m_pfnPTPGetObjectInfo) return qlnerr::kMissingEntry;
  if (!info) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetObjectInfo(session, object, info, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetObject(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size,
                                        uint32_t timeout) {
  if (!m_pfnPTPGetObject) return qlnerr::kMissingEntry;
  // Only size is required. A null buffer is passed on, and how it is answered is left to the
  // library.
  if (!size) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetObject(session, object, buffer, size, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetThumb(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size,
                                       uint32_t timeout) {
  if (!m_pfnPTPGetThumb) return qlnerr::kMissingEntry;
  // Same rule as for QLN_PTP_GetObject: size must be given, buffer may be null.
  if (!size) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetThumb(session, object, buffer, size, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_DeleteObject(const void* session, uint32_t object, uint32_t timeout) {
  if (!m_pfnPTPDeleteObject) return qlnerr::kMissingEntry;
  return m_pfnPTPDeleteObject(session, object, timeout) != 0 ? FailureError(session) : 0;
}

// The object argument is ignored and nothing is written through it, so a caller must not expect
// the new object's handle there.
QLNPTPErr CQLNPTPLib::QLN_PTP_InitiateCapture(const void* session, uint32_t storage, uint32_t format,
                                              uint32_t* /*object*/, uint32_t timeout) {
  if (!m_pfnPTPInitiateCapture) return qlnerr::kMissingEntry;
  return m_pfnPTPInitiateCapture(session, storage, format, timeout) != 0 ? FailureError(session) : 0;
}

// The record is in and out: ReadPropertyDesc sets its code, type, room and buffer pointer
// beforehand and reads the answer from the same fields. It is not checked for null here.
QLNPTPErr CQLNPTPLib::QLN_PTP_GetDevicePropDesc_Int(const void* session, uint16_t code,
                                                    _QLN_PTP_DEVICE_PROP_DESC_INT* desc, uint32_t timeout) {
  if (!m_pfnPTPGetDevicePropDescInt) return qlnerr::kMissingEntry;
  return m_pfnPTPGetDevicePropDescInt(session, code, desc, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_GetDevicePropDesc_Str(const void* session, uint16_t code,
                                                    _QLN_PTP_DEVICE_PROP_DESC_STR* desc, uint32_t timeout) {
  if (!m_pfnPTPGetDevicePropDescStr) return qlnerr::kMissingEntry;
  return m_pfnPTPGetDevicePropDescStr(session, code, desc, timeout) != 0 ? FailureError(session) : 0;
}

// The type must match what data points to, since the pointer itself says nothing of the value's
// size; size is handed on as given.
QLNPTPErr CQLNPTPLib::QLN_PTP_GetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                 GET_DEVICE_PROP_DATA data, uint32_t size, uint32_t timeout) {
  if (!m_pfnPTPGetDevicePropValue) return qlnerr::kMissingEntry;
  if (!data) return qlnerr::kRefusedArgument;
  return m_pfnPTPGetDevicePropValue(session, code, type, data, size, timeout) != 0 ? FailureError(session) : 0;
}

// Unlike the read, this passes data on without a null check.
QLNPTPErr CQLNPTPLib::QLN_PTP_SetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                 SET_DEVICE_PROP_DATA data, uint32_t timeout) {
  if (!m_pfnPTPSetDevicePropValue) return qlnerr::kMissingEntry;
  return m_pfnPTPSetDevicePropValue(session, code, type, data, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_InitiateOpenCapture(const void* session, uint32_t storage, uint32_t format,
                                                  uint32_t timeout) {
  if (!m_pfnPTPInitiateOpenCapture) return qlnerr::kMissingEntry;
  return m_pfnPTPInitiateOpenCapture(session, storage, format, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_TerminateOpenCapture(const void* session, uint32_t timeout) {
  if (!m_pfnPTPTerminateOpenCapture) return qlnerr::kMissingEntry;
  return m_pfnPTPTerminateOpenCapture(session, timeout) != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_PTP_VendorExtensionOperation(const void* session, uint16_t code, QLN_PTP_DATA_DIR dir,
                                                       uint32_t* params, int count, uint8_t* data, int* dataSize,
                                                       uint16_t* response, uint32_t* responseParams,
                                                       int* responseCount, uint32_t timeout) {
  if (!m_pfnPTPVendorExtensionOperation) return qlnerr::kMissingEntry;
  // The library writes its response code through a 16-bit field; keep the caller's field apart.
  uint16_t rc = response ? *response : 0;
  const int32_t r = m_pfnPTPVendorExtensionOperation(session, code, dir, params, count, data, dataSize, &rc,
                                                     responseParams, responseCount, timeout);
  // Copied back before the result is judged, so the caller gets the response code of a failed
  // operation too. If the library wrote none, the caller's own value returns unchanged, because rc
  // started from it.
  if (response) *response = rc;
  return r != 0 ? FailureError(session) : 0;
}

QLNPTPErr CQLNPTPLib::QLN_SetDeviceBusyRetryInfo(const void* session, uint32_t interval, uint32_t timeout) {
  if (!m_pfnSetDeviceBusyRetryInfo) return qlnerr::kMissingEntry;
  return m_pfnSetDeviceBusyRetryInfo(session, interval, timeout) != 0 ? FailureError(session) : 0;
}
