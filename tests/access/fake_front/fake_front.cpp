// A scriptable SDK front with the entry points the camera access bundle binds. Its variants differ
// only in their exports files. The entry points are defined against the front's own declarations
// (<zsdk/zsdk.h>), so their arguments and records cannot drift from the real front's.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "fake_front_state.h"
#include "port/export.h"
#include "zsdk/zsdk.h"

namespace {

FakeFrontState g_state;
char g_cameraToken = 0;  // its address is the one camera handle
typedef char** H;
H Camera() {
  static char* slot = &g_cameraToken;
  return &slot;
}

void Called(const char* name) {
  std::function<void(const char*)> hook;
  {
    std::lock_guard<std::mutex> g(g_state.m);
    hook = g_state.onCall;
  }
  if (hook) hook(name);
}

long Fail(long error) {
  g_state.lastError = error;
  return -1;
}

// Under the lock: records the call and answers a scripted failure.
bool Fails(const std::string& key, std::vector<long> args = {}) {
  g_state.calls.push_back({key, std::move(args)});
  auto it = g_state.failures.find(key);
  if (it == g_state.failures.end() || it->second.times == 0) return false;
  if (it->second.times > 0) --it->second.times;
  g_state.lastError = it->second.error;
  return true;
}

long In(const long* p) { return p ? *p : 0; }

void CopyText(char* to, std::size_t size, const std::string& from) {
  std::strncpy(to, from.c_str(), size - 1);
  to[size - 1] = '\0';
}

}  // namespace

CAPDECK_EXPORT FakeFrontState* FakeFront_State() { return &g_state; }

CAPDECK_EXPORT long ZSDK_Init(void*) {
  Called("Init");
  std::lock_guard<std::mutex> g(g_state.m);
  ++g_state.inits;
  return g_state.initResult;
}

CAPDECK_EXPORT long ZSDK_Exit() {
  Called("Exit");
  std::lock_guard<std::mutex> g(g_state.m);
  ++g_state.exits;
  return 0;
}

CAPDECK_EXPORT long ZSDK_Detect(long flags, char* address, char* model, long* count) {
  Called("Detect");
  std::unique_lock<std::mutex> lock(g_state.m);
  if (count) *count = 0;
  g_state.detects.push_back({flags, address ? address : "", model ? model : ""});
  g_state.cv.notify_all();
  g_state.cv.wait(lock, [] { return !g_state.blockDetect; });
  if (!count) return Fail(3);
  if (model) {
    *count = g_state.cameras > 0 && g_state.modelName == model ? 1 : 0;
  } else {
    *count = g_state.cameras;
  }
  return 0;
}

CAPDECK_EXPORT long ZSDK_GetSerialNo(long, char* serial, char* model) {
  std::lock_guard<std::mutex> g(g_state.m);
  if (serial) CopyText(serial, 256, "0001");
  if (model) CopyText(model, 256, g_state.modelName);
  return 0;
}

CAPDECK_EXPORT long ZSDK_OpenEx(char* device, H* handle, long* mode, char*) {
  Called("OpenEx");
  std::lock_guard<std::mutex> g(g_state.m);
  g_state.opens.push_back(device ? device : "");
  g_state.cv.notify_all();
  if (g_state.openError) return Fail(g_state.openError);
  *handle = Camera();
  *mode = g_state.openMode;
  ++g_state.openHandles;
  return 0;
}

CAPDECK_EXPORT long ZSDK_Open(long, H*, ZSDK_UserCallback, unsigned long) { return Fail(19); }

CAPDECK_EXPORT long ZSDK_Close(H handle) {
  Called("Close");
  std::lock_guard<std::mutex> g(g_state.m);
  if (handle != Camera()) return Fail(3);
  ++g_state.closes;
  --g_state.openHandles;
  g_state.cv.notify_all();
  return 0;
}

CAPDECK_EXPORT long ZSDK_GetErrorNumber(H, long* api, long* error) {
  std::lock_guard<std::mutex> g(g_state.m);
  if (api) *api = 0;
  if (error) *error = g_state.lastError;
  return 0;
}

CAPDECK_EXPORT long ZSDK_GetDeviceInfo(H handle, ZSDK_DeviceInformation* info) {
  Called("GetDeviceInfo");
  std::lock_guard<std::mutex> g(g_state.m);
  if (handle != Camera() || !info) return Fail(3);
  if (g_state.deviceInfoError) return Fail(g_state.deviceInfoError);
  std::memset(info, 0, sizeof *info);
  CopyText(info->strManufacturer, sizeof info->strManufacturer, g_state.maker);
  CopyText(info->strProductName, sizeof info->strProductName, g_state.product);
  CopyText(info->strReserved1, sizeof info->strReserved1, g_state.address);
  CopyText(info->strPTPVersion, sizeof info->strPTPVersion, g_state.framework);
  return 0;
}

CAPDECK_EXPORT long ZSDK_GetMediaRecord(H, long* mode) {
  Called("GetMediaRecord");
  std::lock_guard<std::mutex> g(g_state.m);
  *mode = g_state.mediaRecord;
  return 0;
}

CAPDECK_EXPORT long ZSDK_SetMediaRecord(H, long mode) {
  std::lock_guard<std::mutex> g(g_state.m);
  g_state.mediaRecordWrites.push_back(mode);
  if (g_state.setMediaRecordError) return Fail(g_state.setMediaRecordError);
  g_state.mediaRecord = mode;
  return 0;
}

namespace {
std::string PropKey(const char* kind, long code) {
  char key[32];
  std::snprintf(key, sizeof key, "%s 0x%04lx", kind, code);
  return key;
}

long ByApiCode(const char* kind, long code, long nArgs, va_list args) {
  std::lock_guard<std::mutex> g(g_state.m);
  g_state.propCodes.push_back(code);
  std::vector<long> logged{nArgs};
  va_list copy;
  va_copy(copy, args);
  for (long i = 0; i < nArgs && i < 10; ++i) logged.push_back(va_arg(copy, long));
  va_end(copy);
  if (Fails(PropKey(kind, code), logged)) return -1;
  if (code == 0x3328 && nArgs == 1) *va_arg(args, long*) = g_state.throughImageZoom;
  if (code == 0x3327 && nArgs == 1) g_state.zoomWrites.push_back(va_arg(args, long));
  if (code == 0x4046 && nArgs == 2) {
    CopyText(va_arg(args, char*), 256, "first holder");
    CopyText(va_arg(args, char*), 256, "second holder");
  }
  if (code == 0x4044 && nArgs == 1) CopyText(va_arg(args, char*), 256, "a comment");
  if ((code == 0x4045 && nArgs == 2) || (code == 0x4043 && nArgs == 1))
    for (long i = 0; i < nArgs; ++i) g_state.imageTextsWritten.push_back(va_arg(args, const char*));
  if (code == 0x2201 && nArgs == 1) g_state.focusMode = va_arg(args, long);
  if (code == 0x2202 && nArgs == 1) *va_arg(args, long*) = g_state.focusMode;
  if (code == 0x2261 && nArgs == 1) g_state.mfAssistMode = va_arg(args, long);
  if (code == 0x2262 && nArgs == 1) *va_arg(args, long*) = g_state.mfAssistMode;
  if (code == 0x4219 && nArgs == 2 && va_arg(args, long) == 1) g_state.viewMode = va_arg(args, long);
  if (code == 0x4220 && nArgs == 2 && va_arg(args, long) == 1) *va_arg(args, long*) = g_state.viewMode;
  if (code == 0x3335 && nArgs == 2) {
    long* size = va_arg(args, long*);
    auto* buffer = va_arg(args, unsigned char*);
    if (g_state.liveViewFrame.empty()) return Fail(0x2001);
    const long n = static_cast<long>(g_state.liveViewFrame.size());
    std::memcpy(buffer, g_state.liveViewFrame.data(), static_cast<std::size_t>(n < *size ? n : *size));
    *size = g_state.liveViewReportedSize ? g_state.liveViewReportedSize : n;
  }
  return 0;
}
}  // namespace

#define FAKE_BY_API_CODE(name)                        \
  CAPDECK_EXPORT long name(H, long code, long nArgs, ...) { \
    va_list a;                                          \
    va_start(a, nArgs);                                 \
    const long r = ByApiCode(#name + 5, code, nArgs, a); \
    va_end(a);                                          \
    return r;                                           \
  }
FAKE_BY_API_CODE(ZSDK_CapProp)
FAKE_BY_API_CODE(ZSDK_SetProp)
FAKE_BY_API_CODE(ZSDK_GetProp)

// The rest of the bound names: present, and refusing.
#define FAKE_REFUSE(name, parameters) \
  CAPDECK_EXPORT long name parameters { return Fail(19); }
FAKE_REFUSE(ZSDK_PowerOFF, (ZSDK_CameraHandle))
FAKE_REFUSE(ZSDK_GetVersionString, (char*))
FAKE_REFUSE(ZSDK_GetDeviceInfoEx, (ZSDK_CameraHandle, ZSDK_DeviceInformation*, long*, long*))
FAKE_REFUSE(ZSDK_WriteDeviceName, (ZSDK_CameraHandle, char*))
FAKE_REFUSE(ZSDK_GetFirmwareVersion, (ZSDK_CameraHandle, char*))
FAKE_REFUSE(ZSDK_GetLensInfo, (ZSDK_CameraHandle, ZSDK_LensInformation*))
FAKE_REFUSE(ZSDK_GetLensVersion, (ZSDK_CameraHandle, char*))
FAKE_REFUSE(ZSDK_CapPriorityMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_CapReleaseEx, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_ReadPreview, (ZSDK_CameraHandle, unsigned char*, long))
FAKE_REFUSE(ZSDK_CapAEMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetAEMode, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_GetAEMode, (ZSDK_CameraHandle, long*))
FAKE_REFUSE(ZSDK_CapShutterSpeed, (ZSDK_CameraHandle, long*, long*, long*))
FAKE_REFUSE(ZSDK_SetShutterSpeed, (ZSDK_CameraHandle, long, long))
FAKE_REFUSE(ZSDK_CapExposureBias, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetExposureBias, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapDynamicRange, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetDynamicRange, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_GetDynamicRange, (ZSDK_CameraHandle, long*))
FAKE_REFUSE(ZSDK_CapSensitivity, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetSensitivity, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapMeteringMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetMeteringMode, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_GetMeteringMode, (ZSDK_CameraHandle, long*))
FAKE_REFUSE(ZSDK_CapLensZoomPos, (ZSDK_CameraHandle, long*, long*, long*, long*))
FAKE_REFUSE(ZSDK_GetLensZoomPos, (ZSDK_CameraHandle, long*))
FAKE_REFUSE(ZSDK_SetLensZoomPos, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapWBMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetWBMode, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapWBColorTemp, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetWBColorTemp, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapMediaRecord, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_CapForceMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_CapDriveMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_GetDriveMode, (ZSDK_CameraHandle, long*))
FAKE_REFUSE(ZSDK_SetDriveMode, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapAperture, (ZSDK_CameraHandle, long, long*, long*))
FAKE_REFUSE(ZSDK_SetAperture, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_CapMode, (ZSDK_CameraHandle, long*, long*))
FAKE_REFUSE(ZSDK_SetMode, (ZSDK_CameraHandle, long))
FAKE_REFUSE(ZSDK_GetMode, (ZSDK_CameraHandle, long*))
FAKE_REFUSE(ZSDK_SetBackupSettings, (ZSDK_CameraHandle, long, void*))
FAKE_REFUSE(ZSDK_GetBackupSettings, (ZSDK_CameraHandle, long*, void*))

// Camera values and releases, each logged and scriptable to fail.
#define FAKE_GET(name, field)                          \
  CAPDECK_EXPORT long ZSDK_##name(H, long* value) {    \
    Called(#name);                                     \
    std::lock_guard<std::mutex> g(g_state.m);          \
    if (Fails(#name)) return -1;                       \
    if (value) *value = g_state.field;                 \
    return 0;                                          \
  }
FAKE_GET(GetPriorityMode, priorityMode)
FAKE_GET(GetSensitivity, sensitivity)
FAKE_GET(GetAperture, aperture)
FAKE_GET(GetWBMode, wbMode)
FAKE_GET(GetWBColorTemp, colorTemperature)
FAKE_GET(GetExposureBias, exposureBias)

CAPDECK_EXPORT long ZSDK_SetPriorityMode(H, long mode) {
  Called("SetPriorityMode");
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails("SetPriorityMode", {mode})) return -1;
  g_state.priorityMode = mode;
  return 0;
}

CAPDECK_EXPORT long ZSDK_SetForceMode(H, long mode) {
  Called("SetForceMode");
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails("SetForceMode", {mode})) return -1;
  g_state.forceMode = mode;
  if (mode == 1 && g_state.forceModeClears1016)
    for (auto& [key, failure] : g_state.failures)
      if (failure.error == 0x1016) failure.times = 0;
  return 0;
}

CAPDECK_EXPORT long ZSDK_GetShutterSpeed(H, long* speed, long* extensionBit) {
  Called("GetShutterSpeed");
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails("GetShutterSpeed")) return -1;
  if (speed) *speed = g_state.shutterSpeed;
  if (extensionBit) *extensionBit = g_state.extensionBit;
  return 0;
}

CAPDECK_EXPORT long ZSDK_CapRelease(H, long* count, long* modes) {
  Called("CapRelease");
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails("CapRelease", {In(count), modes ? 1 : 0})) return -1;
  if (!count) return Fail(4);
  if (modes)
    std::memcpy(modes, g_state.releaseModes.data(), g_state.releaseModes.size() * sizeof(long));
  *count = static_cast<long>(g_state.releaseModes.size());
  return 0;
}

namespace {
long Release(const char* name, long mode, long* shotOpt, long* status) {
  Called(name);
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails(name, {mode})) return -1;
  if (shotOpt) *shotOpt = g_state.shotOpt;
  if (status) *status = 0;
  if (g_state.shotOpt != 0) g_state.pendingCapacityReads = g_state.capacityDropAfterReads;
  return 0;
}
}  // namespace

CAPDECK_EXPORT long ZSDK_Release(H, long mode, long* shotOpt, long* afStatus) {
  return Release("Release", mode, shotOpt, afStatus);
}
CAPDECK_EXPORT long ZSDK_ReleaseEx(H, long mode, long* shotOpt, long* status) {
  return Release("ReleaseEx", mode, shotOpt, status);
}

CAPDECK_EXPORT long ZSDK_GetReleaseStatus(H, long* status) {
  Called("GetReleaseStatus");
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails("GetReleaseStatus")) return -1;
  long value = 0;
  if (!g_state.releaseStatuses.empty()) {
    value = g_state.releaseStatuses.front();
    if (g_state.releaseStatuses.size() > 1) g_state.releaseStatuses.pop_front();
  }
  if (status) *status = value;
  return 0;
}

CAPDECK_EXPORT long ZSDK_GetBufferCapacity(H, long* left, long* total) {
  Called("GetBufferCapacity");
  std::lock_guard<std::mutex> g(g_state.m);
  if (Fails("GetBufferCapacity")) return -1;
  if (g_state.pendingCapacityReads == 0) {
    --g_state.framesLeft;
    g_state.pendingCapacityReads = -1;
  } else if (g_state.pendingCapacityReads > 0) {
    --g_state.pendingCapacityReads;
  }
  if (left) *left = g_state.framesLeft;
  if (total) *total = g_state.totalFrames;
  return 0;
}
