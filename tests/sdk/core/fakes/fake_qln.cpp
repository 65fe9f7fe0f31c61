// A fake transport exporting the QLN_ names, scripted through FakeQlnState.
#include <cstring>

#include <qln/qln.h>

#include "fake_qln_state.h"

// Answers the QLN_ calls from one static FakeQlnState block, which a test fills and reads through
// FakeQln_State. Most QLN_PTP_ functions go through Ptp(), which counts the call and applies the
// scripted failures; the caller then fetches the error with QLN_GetLastError. Device and session
// handles are plain addresses that are never dereferenced. FakeQln_Reset must run before a test
// that needs a device, since the block starts zeroed and then reports none.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
FakeQlnState g_state;
char g_session;  // the one session object
bool g_open = false;

const void* DeviceHandle(int i) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(FAKE_DEVICE_BASE + i)); }

// A PTP call on a session: -1 with the session error when scripted to fail.
int32_t Ptp() {
  // Counted before the failure checks, so failed calls count too. Opening and closing the session
  // and setting the event callback do not come through here: they are neither counted in ptpCalls
  // nor failed by these switches.
  ++g_state.ptpCalls;
  // Tested first, so it wins over failPtpWith and sessionLastError keeps its old value.
  if (g_state.failPtpBeforeSession) return -1;
  if (g_state.failPtpWith) {
    g_state.sessionLastError = g_state.failPtpWith;
    return -1;
  }
  return 0;
}
}  // namespace

FAKE_EXPORT FakeQlnState* FakeQln_State() { return &g_state; }
FAKE_EXPORT void FakeQln_Reset() {
  // Clears counters, properties and objects in place, so a pointer from FakeQln_State stays valid.
  std::memset(&g_state, 0, sizeof g_state);
  g_state.deviceCount = 1;
  // Without this, a session left open by an earlier test would make the next QLN_Open fail.
  g_open = false;
}

FAKE_EXPORT int32_t QLN_Init(const char*) {
  ++g_state.initCalls;
  if (g_state.initResult != 0) g_state.libLastError = 5;
  return g_state.initResult;
}
FAKE_EXPORT void QLN_Exit() { ++g_state.exitCalls; }
// Null selects the library's error, a session its own. Success clears neither, so the value only
// means something after a failed call.
FAKE_EXPORT uint32_t QLN_GetLastError(const void* session) { return session ? g_state.sessionLastError : g_state.libLastError; }
FAKE_EXPORT int32_t QLN_EnumDevice(_QLN_WIFI_ENUM*, uint32_t, const void** devices, uint32_t capacity) {
  ++g_state.enumCalls;
  if (g_state.deviceCount < 0) {
    g_state.libLastError = 4;
    return -1;
  }
  int32_t n = 0;
  // Returns what fits: 3 devices with capacity 2 give 2.
  for (; n < g_state.deviceCount && static_cast<uint32_t>(n) < capacity; ++n) devices[n] = DeviceHandle(n);
  return n;
}
#ifndef FAKE_WITHOUT_APPEND
// Building with FAKE_WITHOUT_APPEND leaves this export out. A negative deviceCount gives 0 here,
// not a failure as in QLN_EnumDevice.
FAKE_EXPORT int32_t QLN_AppendDevice(_QLN_WIFI_ENUM*, uint32_t, const void** devices, bool* flags, uint32_t capacity) {
  int32_t n = 0;
  for (; n < g_state.deviceCount && static_cast<uint32_t>(n) < capacity; ++n) {
    devices[n] = DeviceHandle(n);
    flags[n] = true;
  }
  return n;
}
#endif
FAKE_EXPORT int32_t QLN_GetDeviceInfo(const void*, _QLN_DEVICEINFO* info) {
  std::memset(info, 0, sizeof *info);
  return 0;
}
FAKE_EXPORT const void* QLN_Open(const void*) {
  ++g_state.openCalls;
  // One session at a time: a second open is refused until QLN_Close, yet still counted in
  // openCalls.
  if (g_open) {
    g_state.libLastError = 5;
    return nullptr;
  }
  g_open = true;
  return &g_session;
}
FAKE_EXPORT int32_t QLN_Close(const void*) {
  ++g_state.closeCalls;
  g_open = false;
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_GetDeviceInfo(const void*, _QLN_PTP_DEVICE_INFO* info, uint32_t) {
  std::memset(info, 0, sizeof *info);
  return Ptp();
}
FAKE_EXPORT int32_t QLN_PTP_OpenSession(const void*, uint32_t) {
  ++g_state.openSessionCalls;
  // With openSessionBusy at 2, two calls fail and the third succeeds; openSessionCalls is then 3.
  if (g_state.openSessionBusy > 0) {
    --g_state.openSessionBusy;
    g_state.sessionLastError = 0x201E;
    return -1;
  }
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_CloseSession(const void*, uint32_t) {
  ++g_state.closeSessionCalls;
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_SetPtpEventCallback(const void*, QLN_PTP_EVENT_CALLBACK, uint64_t) { return 0; }
FAKE_EXPORT int32_t QLN_PTP_ResetPtpEventCallback(const void*, uint32_t) { return Ptp(); }
FAKE_EXPORT int32_t QLN_PTP_GetStorageIDs(const void*, uint32_t* ids, uint32_t* count, uint32_t) {
  if (Ptp()) return -1;
  // count is the capacity on entry and the result on return; with 0 the id is not written, though
  // 1 is still reported.
  if (*count >= 1) ids[0] = 0x00010001;
  *count = 1;
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_GetStorageInfo(const void*, uint32_t, _QLN_PTP_STORAGE_INFO* info, uint32_t) {
  std::memset(info, 0, sizeof *info);
  return Ptp();
}
FAKE_EXPORT int32_t QLN_PTP_GetNumObjects(const void*, uint32_t, uint32_t, uint32_t* count, uint32_t) {
  *count = 0;
  return Ptp();
}
FAKE_EXPORT int32_t QLN_PTP_GetObjectHandles(const void*, uint32_t, uint32_t, uint32_t* handles, uint32_t* count,
                                             uint32_t) {
  if (Ptp()) return -1;
  uint32_t n = 0;
  for (; n < g_state.objectCount && n < *count; ++n) handles[n] = g_state.objectHandles[n];
  *count = n;
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_GetObjectInfo(const void*, uint32_t object, _QLN_PTP_OBJECT_INFO* info, uint32_t) {
  std::memset(info, 0, sizeof *info);
  ++g_state.objectInfoCalls;
  if (Ptp()) return -1;
  for (uint32_t i = 0; i < g_state.objectCount; ++i) {
    if (g_state.objectHandles[i] != object) continue;
    info->ObjectCompressedSize = g_state.objectSizes[i];
    info->ObjectFormat = g_state.objectFormats[i];
    std::memcpy(info->Filename, g_state.objectNames[i], sizeof g_state.objectNames[i]);
    return 0;
  }
  g_state.sessionLastError = 0x2009;  // invalid object handle
  return -1;
}
FAKE_EXPORT int32_t QLN_PTP_GetObject(const void*, uint32_t, uint8_t*, uint32_t* size, uint32_t) {
  *size = 0;
  return Ptp();
}
FAKE_EXPORT int32_t QLN_PTP_GetThumb(const void*, uint32_t, uint8_t*, uint32_t* size, uint32_t) {
  *size = 0;
  return Ptp();
}
FAKE_EXPORT int32_t QLN_PTP_DeleteObject(const void*, uint32_t, uint32_t) {
  // Only counts: the object stays listed, whatever Ptp() answers.
  ++g_state.deletes;
  return Ptp();
}
FAKE_EXPORT int32_t QLN_PTP_InitiateCapture(const void*, uint32_t, uint32_t, uint32_t) { return Ptp(); }
FAKE_EXPORT int32_t QLN_PTP_GetDevicePropDesc_Int(const void*, uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_INT* desc, uint32_t) {
  if (Ptp()) return -1;
  desc->DataType = QLN_PTP_DATA_TYPE_UINT16;
  desc->FormFlag = QLN_PTP_FORM_RANGE;
  desc->MinimumValue = 1;
  // The scripted property value doubles as the upper bound: props[code] = 4 gives the range 1 to
  // 4.
  desc->MaximumValue = static_cast<uint32_t>(g_state.props[code]);
  desc->StepSize = 1;
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_GetDevicePropDesc_Str(const void*, uint16_t, _QLN_PTP_DEVICE_PROP_DESC_STR*, uint32_t) { return Ptp(); }
FAKE_EXPORT int32_t QLN_PTP_GetDevicePropValue(const void*, uint16_t code, QLN_PTP_DATA_TYPE, GET_DEVICE_PROP_DATA data,
                                               uint32_t size, uint32_t) {
  ++g_state.propGets;
  if (Ptp()) return -1;
  if (g_state.propGetError[code]) {
    g_state.sessionLastError = g_state.propGetError[code];
    return -1;
  }
  // data holds the address of the caller's buffer; one below 4 bytes is left untouched and the
  // call still succeeds.
  if (size >= 4) std::memcpy(reinterpret_cast<void*>(data), &g_state.props[code], 4);
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_SetDevicePropValue(const void*, uint16_t code, QLN_PTP_DATA_TYPE, SET_DEVICE_PROP_DATA value,
                                               uint32_t) {
  ++g_state.propSets;
  if (Ptp()) return -1;
  // Here the argument is the value itself, which a later read of the same code returns.
  g_state.props[code] = static_cast<int32_t>(value);
  return 0;
}
FAKE_EXPORT int32_t QLN_PTP_ResetDevicePropValue(const void*, uint32_t) { return Ptp(); }
FAKE_EXPORT int32_t QLN_PTP_InitiateOpenCapture(const void*, uint32_t, uint32_t, uint32_t) { return Ptp(); }
FAKE_EXPORT int32_t QLN_PTP_TerminateOpenCapture(const void*, uint32_t) { return Ptp(); }
FAKE_EXPORT int32_t QLN_PTP_VendorExtensionOperation(const void*, uint16_t, QLN_PTP_DATA_DIR, uint32_t*, int, uint8_t*, int*,
                                                     uint16_t* response, uint32_t*, int*, uint32_t) {
  // Set before Ptp(), so a scripted failure leaves this response too.
  if (response) *response = 0x2001;
  return Ptp();
}
FAKE_EXPORT int32_t QLN_SetDeviceBusyRetryInfo(const void*, uint32_t, uint32_t) { return 0; }
