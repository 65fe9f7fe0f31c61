// The QLN_ exports of a transport library: argument and state checks, the operation lock, and
// the mapping of every inner failure to a result and a last error. Nothing thrown leaves here.
#include <atomic>
#include <memory>
#include <new>
#include <optional>

#include "device_layer.h"
#include "error_codes.h"
#include "list_dev.h"
#include "port/export.h"
#include "ptp_controller.h"
#include "qln/qln.h"

namespace qln {
namespace {

std::unique_ptr<CDeviceLayerWrapper> g_pDevMng;
std::unique_ptr<CListDev> g_pListDev;
std::atomic<uint32_t> g_dwLastError{kErrUnknown};

// What this thread's last call left: a failed call's reason is read on the thread that made the
// call, so a call of another thread in between (the property polling, say) cannot replace it.
struct ThreadLastError {
  bool library_set = false;
  uint32_t library = kErrUnknown;
  uint64_t session = 0;  // the session's serial; 0 for none
  uint32_t session_error = 0;
  uint32_t session_ptp_response = 0;
};
thread_local ThreadLastError t_lastError;

void SetLastError(uint32_t e) {
  g_dwLastError.store(e);
  t_lastError.library_set = true;
  t_lastError.library = e;
}

// Taken under the operation lock, right after the session operation that set them.
void NoteSessionError(const CPTPController& s) {
  t_lastError.session = s.serial();
  t_lastError.session_error = s.lastError();
  t_lastError.session_ptp_response = s.lastPtpResponse();
}
bool Initialised() { return g_pDevMng && g_pListDev; }

// The session behind a handle, or null with 130 (not initialised) or 129 (not listed) stored.
CPTPController* CheckSession(const void* session) {
  if (!Initialised()) {
    SetLastError(kErrWrongState);
    return nullptr;
  }
  if (!g_pListDev->IsSession(session)) {
    SetLastError(kErrBadArgument);
    return nullptr;
  }
  return static_cast<CPTPController*>(const_cast<void*>(session));
}

// The skeleton of every PTP operation export.
template <class Operation>
int32_t RunOperation(const void* session, bool pointersGiven, Operation operation) {
  SetLastError(kErrUnknown);
  if (!pointersGiven) {
    SetLastError(kErrBadArgument);
    return -1;
  }
  CPTPController* s = CheckSession(session);
  if (!s) return -1;
  int32_t r = -1;
  try {
    OperationLock lock(*g_pDevMng);
    try {
      r = operation(*s);
    } catch (...) {
      s->setLastError(kSessNoMemory);
      r = -1;
    }
    NoteSessionError(*s);
  } catch (...) {
    s->setLastError(kSessNoMemory);
    r = -1;
  }
  SetLastError(kErrNone);
  // The callback's own calls must not become this call's last error.
  const ThreadLastError mine = t_lastError;
  try {
    g_pDevMng->backend().AfterOperation();
  } catch (...) {
  }
  t_lastError = mine;
  return r == 0 ? 0 : -1;
}

int32_t FillDeviceList(bool append, _QLN_WIFI_ENUM* request, const void** devices, bool* newFlags,
                       uint32_t capacity) {
  SetLastError(kErrUnknown);
  if (append) {
    if (!request || !devices) return SetLastError(kErrBadArgument), -1;
    if (!Initialised()) return SetLastError(kErrWrongState), -1;
  } else {
    if (!Initialised()) return SetLastError(request && devices ? kErrWrongState : kErrBadArgument), -1;
    if (!request || !devices) return SetLastError(kErrBadArgument), -1;
  }
  try {
    CDeviceLayerWrapper& layer = *g_pDevMng;
    std::optional<OperationLock> lock;
    if (layer.backend().EnumerationTakesLock()) lock.emplace(layer);
    if (!append) layer.resetDeviceInfo();
    uint32_t r = append ? layer.addDeviceInfo(*request) : layer.enumDeviceInfo(*request);
    uint32_t count = capacity;
    if (r == 0) r = layer.getEnumDevInfo(&count, devices, newFlags);
    if (r != 0) return SetLastError(r), -1;
    SetLastError(kErrNone);
    return static_cast<int32_t>(count);
  } catch (...) {
    SetLastError(kErrDevInternal);
    return -1;
  }
}

}  // namespace
}  // namespace qln

using namespace qln;

CAPDECK_EXPORT int32_t QLN_Init(const char* /*profile*/) {
  SetLastError(kErrUnknown);
  if (Initialised()) return SetLastError(kErrWrongState), -1;
  try {
    auto layer = std::make_unique<CDeviceLayerWrapper>(CreateBackend());
    auto list = std::make_unique<CListDev>();
    g_pDevMng = std::move(layer);
    g_pListDev = std::move(list);
  } catch (...) {
    return -1;
  }
  SetLastError(kErrNone);
  return 0;
}

CAPDECK_EXPORT void QLN_Exit(void) {
  try {
    g_pListDev.reset();
    g_pDevMng.reset();
  } catch (...) {
  }
  SetLastError(kErrNone);
}

CAPDECK_EXPORT uint32_t QLN_GetLastError(const void* session) {
  if (!session) {
    const uint32_t e = t_lastError.library_set ? t_lastError.library : g_dwLastError.load();
    return PublicErrorCode(e, false, 0);
  }
  if (!g_pListDev || !g_pListDev->IsSession(session)) return 255;
  const auto* s = static_cast<const CPTPController*>(session);
  if (t_lastError.session == s->serial())
    return PublicErrorCode(t_lastError.session_error, true, t_lastError.session_ptp_response);
  return PublicErrorCode(s->lastError(), true, s->lastPtpResponse());
}

CAPDECK_EXPORT int32_t QLN_EnumDevice(_QLN_WIFI_ENUM* request, uint32_t /*requestSize*/, const void** devices,
                                      uint32_t capacity) {
  return FillDeviceList(false, request, devices, nullptr, capacity);
}

CAPDECK_EXPORT int32_t QLN_AppendDevice(_QLN_WIFI_ENUM* request, uint32_t /*requestSize*/, const void** devices,
                                        bool* newFlags, uint32_t capacity) {
  return FillDeviceList(true, request, devices, newFlags, capacity);
}

CAPDECK_EXPORT int32_t QLN_GetDeviceInfo(const void* device, _QLN_DEVICEINFO* info) {
  SetLastError(kErrUnknown);
  if (!Initialised()) return SetLastError(kErrWrongState), -1;
  if (!info) return SetLastError(kErrBadArgument), -1;
  try {
    Backend& backend = g_pDevMng->backend();
    bool filled;
    if (backend.DeviceInfoTakesLock()) {
      OperationLock lock(*g_pDevMng);
      filled = backend.FillDeviceInfo(device, *info);
    } else {
      filled = backend.FillDeviceInfo(device, *info);
    }
    if (!filled) return -1;
  } catch (...) {
    return -1;
  }
  SetLastError(kErrNone);
  return 0;
}

CAPDECK_EXPORT const void* QLN_Open(const void* device) {
  SetLastError(kErrUnknown);
  if (!Initialised()) return SetLastError(kErrWrongState), nullptr;
  try {
    if (!g_pDevMng->checkDeviceHandle(device)) return SetLastError(kErrBadArgument), nullptr;
    if (g_pListDev->IsDevice(device)) return SetLastError(kErrWrongState), nullptr;
    auto owned = std::make_unique<CPTPController>();
    CPTPController* session = owned.get();
    g_pListDev->Add(device, std::move(owned));
    if (session->setCurDevice(g_pDevMng->backend().BindingFor(device), g_pDevMng.get()) != 0) {
      g_pListDev->DelSession(session);
      return SetLastError(kErrOpenOther), nullptr;
    }
    const int r = session->openConnection();
    if (r != 0) {
      g_pListDev->DelSession(session);
      SetLastError(r == 3 ? kErrOpenNetwork : r == 4 ? kErrOpenTimeout : kErrOpenOther);
      return nullptr;
    }
    SetLastError(kErrNone);
    return session;
  } catch (...) {
    return nullptr;
  }
}

CAPDECK_EXPORT int32_t QLN_Close(const void* session) {
  SetLastError(kErrUnknown);
  if (!Initialised()) return SetLastError(kErrWrongState), 0;
  if (!g_pListDev->IsSession(session)) return SetLastError(kErrBadArgument), 0;
  try {
    auto* s = static_cast<CPTPController*>(const_cast<void*>(session));
    s->closeConnection();
    g_pListDev->DelSession(session);
  } catch (...) {
    return 0;
  }
  SetLastError(kErrNone);
  return 0;
}

CAPDECK_EXPORT int32_t QLN_PTP_GetDeviceInfo(const void* session, _QLN_PTP_DEVICE_INFO* info, uint32_t timeout) {
  return RunOperation(session, info != nullptr, [&](CPTPController& s) { return s.getDeviceInfo(info, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_OpenSession(const void* session, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) {
    if (s.openSession(timeout) == 0) return 0;
    constexpr uint32_t kSessionAlreadyOpen = 0x201E;
    if (PublicErrorCode(s.lastError(), true, s.lastPtpResponse()) != kSessionAlreadyOpen) return -1;
    s.setLastError(kErrNone);
    return 0;
  });
}

CAPDECK_EXPORT int32_t QLN_PTP_CloseSession(const void* session, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) { return s.closeSession(timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_SetPtpEventCallback(const void* session, QLN_PTP_EVENT_CALLBACK callback,
                                                   uint64_t userParam) {
  if (!LibraryDeliversEvents()) return 0;
  return RunOperation(session, true, [&](CPTPController& s) { return s.setPtpEventCallback(callback, userParam); });
}

CAPDECK_EXPORT int32_t QLN_PTP_ResetPtpEventCallback(const void* session, uint32_t /*timeout*/) {
  if (!LibraryDeliversEvents()) return 0;
  return RunOperation(session, true, [&](CPTPController& s) { return s.setPtpEventCallback(nullptr, 0); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetStorageIDs(const void* session, uint32_t* ids, uint32_t* count, uint32_t timeout) {
  return RunOperation(session, ids && count, [&](CPTPController& s) { return s.getStorageIDs(ids, count, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetStorageInfo(const void* session, uint32_t storageId, _QLN_PTP_STORAGE_INFO* info,
                                              uint32_t timeout) {
  return RunOperation(session, info != nullptr,
                      [&](CPTPController& s) { return s.getStorageInfo(storageId, info, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetNumObjects(const void* session, uint32_t storageId, uint32_t format,
                                             uint32_t* count, uint32_t timeout) {
  return RunOperation(session, count != nullptr,
                      [&](CPTPController& s) { return s.getNumObjects(storageId, format, count, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetObjectHandles(const void* session, uint32_t storageId, uint32_t format,
                                                uint32_t* handles, uint32_t* count, uint32_t timeout) {
  return RunOperation(session, handles && count, [&](CPTPController& s) {
    return s.getObjectHandles(storageId, format, handles, count, timeout);
  });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                                             uint32_t timeout) {
  return RunOperation(session, info != nullptr,
                      [&](CPTPController& s) { return s.getObjectInfo(object, info, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetObject(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size,
                                         uint32_t timeout) {
  return RunOperation(session, buffer && size,
                      [&](CPTPController& s) { return s.getObject(object, buffer, size, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetThumb(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size,
                                        uint32_t timeout) {
  return RunOperation(session, buffer && size,
                      [&](CPTPController& s) { return s.getThumb(object, buffer, size, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_DeleteObject(const void* session, uint32_t object, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) { return s.deleteObject(object, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_InitiateCapture(const void* session, uint32_t storageId, uint32_t format,
                                               uint32_t timeout) {
  return RunOperation(session, true,
                      [&](CPTPController& s) { return s.initiateCapture(storageId, format, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetDevicePropDesc_Int(const void* session, uint16_t code,
                                                     _QLN_PTP_DEVICE_PROP_DESC_INT* desc, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) { return s.getDevicePropDesc_Int(code, desc, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetDevicePropDesc_Str(const void* session, uint16_t code,
                                                     _QLN_PTP_DEVICE_PROP_DESC_STR* desc, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) { return s.getDevicePropDesc_Str(code, desc, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_GetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                  GET_DEVICE_PROP_DATA location, uint32_t size, uint32_t timeout) {
  return RunOperation(session, true,
                      [&](CPTPController& s) { return s.getDevicePropValue(code, type, location, size, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_SetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                  SET_DEVICE_PROP_DATA value, uint32_t timeout) {
  return RunOperation(session, true,
                      [&](CPTPController& s) { return s.setDevicePropValue(code, type, value, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_ResetDevicePropValue(const void* session, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) { return s.resetDevicePropValue(timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_InitiateOpenCapture(const void* session, uint32_t storageId, uint32_t format,
                                                   uint32_t timeout) {
  return RunOperation(session, true,
                      [&](CPTPController& s) { return s.initiateOpenCapture(storageId, format, timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_TerminateOpenCapture(const void* session, uint32_t timeout) {
  return RunOperation(session, true, [&](CPTPController& s) { return s.terminateOpenCapture(timeout); });
}

CAPDECK_EXPORT int32_t QLN_PTP_VendorExtensionOperation(const void* session, uint16_t code,
                                                        QLN_PTP_DATA_DIR direction, uint32_t* params, int paramCount,
                                                        uint8_t* data, int* dataSize, uint16_t* responseCode,
                                                        uint32_t* responseParams, int* responseCount,
                                                        uint32_t timeout) {
  const bool given = params && data && dataSize && responseCode && responseParams;
  return RunOperation(session, given, [&](CPTPController& s) {
    return s.vendorExtensionOperation(code, direction, params, paramCount, data, dataSize, responseCode,
                                      responseParams, responseCount, timeout);
  });
}

CAPDECK_EXPORT int32_t QLN_SetDeviceBusyRetryInfo(const void* /*session*/, uint32_t /*interval*/,
                                                  uint32_t /*timeout*/) {
  return 0;
}

// Kept for binary compatibility; no client calls them.
CAPDECK_EXPORT int32_t QLN_PTP_GetObject_Command(...) { return 0; }
CAPDECK_EXPORT int32_t QLN_PTP_GetObject_Data(...) { return 0; }
CAPDECK_EXPORT int32_t QLN_PTP_GetObject_Response(...) { return 0; }
CAPDECK_EXPORT int32_t QLN_PTP_CancelBulkIn(...) { return 0; }
