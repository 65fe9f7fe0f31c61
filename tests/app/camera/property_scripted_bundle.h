/*
 * Answers camera calls from tables the test fills and logs them for later checks. A dedicated
 * getter or setter passes through Record, which waits, logs and looks up a scripted result; on
 * result 0 the value is then copied from or to the value table, so a written value can be read
 * back. Variadic calls are logged the same way but are answered by onProp when it is set, and
 * leave the value table alone. One mutex guards the forwarder's tables and log, while the services
 * object answers from flags that tests set directly.
 */
#pragma once
// Scripted stand-ins for the camera access bundle's camera-services and forwarding objects and its
// entry points, so the camera object's property work runs against a camera the test describes, on
// the virtual clock. Each forwarding call costs costMs of (virtual) time.
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "access/korvanelr_objects.h"
#include "port/clock.h"

// IsRetryWithErrorCode allows a retry for this code whether or not the force mode was switched.
inline constexpr long kBusy = 0x1006;
// Retried only while forceModeRetry is set, and no longer once the caller passes forced as true.
inline constexpr long kForceModeRefusal = 0x1016;

// With nothing scripted, calls succeed with 0 and getters deliver 0. The capability queries are
// only logged: their output arguments are left as the caller had them.
class ScriptedForwarder : public IKorvaneLR_ZSDKAPI {
 public:
  struct Call {
    std::string method;  // "GetProp", "SetProp", "CapProp" or the dedicated method without KLR_
    // Stays 0 for the dedicated methods; only the variadic calls carry a code.
    long api = 0;
    // A copy taken before onProp runs, so it shows the arguments as they were sent. Output
    // arguments appear as addresses.
    std::vector<long> args;
    // Taken after the cost has been waited for, so it marks the end of the call's duration.
    long long atMs = 0;
  };
  // Serves the variadic calls: kind is "Get", "Set" or "Cap"; args can be written through.
  std::function<long(const std::string& kind, long api, std::vector<long>& args)> onProp;

  // The fixture owns this object as a member, so reference counting is answered with a constant
  // and release never deletes.
  long addref() override { return 1; }
  long release() override { return 1; }
  long KLR_GetPriorityMode(long* mode) override { return Get("GetPriorityMode", mode); }
  long KLR_SetPriorityMode(long mode) override { return Set("SetPriorityMode", mode); }
  long KLR_CapAEMode(long*, long*) override { return Record("CapAEMode", 0, {}); }
  long KLR_GetAEMode(long* mode) override { return Get("GetAEMode", mode); }
  long KLR_SetAEMode(long mode) override { return Set("SetAEMode", mode); }
  long KLR_CapLensZoomPos(long*, long*, long*, long*) override { return Record("CapLensZoomPos", 0, {}); }
  long KLR_GetLensZoomPos(long* position) override { return Get("GetLensZoomPos", position); }
  long KLR_SetLensZoomPos(long position) override { return Set("SetLensZoomPos", position); }
  // The first argument is not logged, so a test can count these queries but not tell them apart.
  long KLR_CapAperture(long, long*, long*) override { return Record("CapAperture", 0, {}); }
  long KLR_GetAperture(long* fNumber) override { return Get("GetAperture", fNumber); }
  long KLR_SetAperture(long fNumber) override { return Set("SetAperture", fNumber); }
  long KLR_CapShutterSpeed(long*, long*, long*) override { return Record("CapShutterSpeed", 0, {}); }
  // The extension bit comes from the value named "Bulb" and is written whatever the result is,
  // while the speed is written only on result 0.
  long KLR_GetShutterSpeed(long* speed, long* extensionBit) override {
    *extensionBit = Value("Bulb");
    return Get("GetShutterSpeed", speed);
  }
  // The extension argument is neither logged nor stored, so "Bulb" changes only through SetValue.
  long KLR_SetShutterSpeed(long speed, long) override { return Set("SetShutterSpeed", speed); }
  long KLR_CapSensitivity(long*, long*) override { return Record("CapSensitivity", 0, {}); }
  long KLR_GetSensitivity(long* value) override { return Get("GetSensitivity", value); }
  long KLR_SetSensitivity(long value) override { return Set("SetSensitivity", value); }
  long KLR_CapWBMode(long*, long*) override { return Record("CapWBMode", 0, {}); }
  long KLR_GetWBMode(long* mode) override { return Get("GetWBMode", mode); }
  long KLR_SetWBMode(long mode) override { return Set("SetWBMode", mode); }
  long KLR_CapWBColorTemp(long*, long*) override { return Record("CapWBColorTemp", 0, {}); }
  long KLR_GetWBColorTemp(long* value) override { return Get("GetWBColorTemp", value); }
  long KLR_SetWBColorTemp(long value) override { return Set("SetWBColorTemp", value); }
  long KLR_CapExposureBias(long*, long*) override { return Record("CapExposureBias", 0, {}); }
  long KLR_GetExposureBias(long* value) override { return Get("GetExposureBias", value); }
  long KLR_SetExposureBias(long value) override { return Set("SetExposureBias", value); }
  long KLR_CapMeteringMode(long*, long*) override { return Record("CapMeteringMode", 0, {}); }
  long KLR_GetMeteringMode(long* mode) override { return Get("GetMeteringMode", mode); }
  long KLR_SetMeteringMode(long mode) override { return Set("SetMeteringMode", mode); }
  long KLR_CapDynamicRange(long*, long*) override { return Record("CapDynamicRange", 0, {}); }
  long KLR_SetDynamicRange(long value) override { return Set("SetDynamicRange", value); }
  long KLR_GetDynamicRange(long* value) override { return Get("GetDynamicRange", value); }
  long KLR_CapForceMode(long*, long*) override { return Record("CapForceMode", 0, {}); }
  // There is no matching getter; a test reads the last accepted mode with Value("ForceMode").
  long KLR_SetForceMode(long mode) override { return Set("SetForceMode", mode); }
  long KLR_CapDriveMode(long*, long*) override { return Record("CapDriveMode", 0, {}); }
  long KLR_GetDriveMode(long* mode) override { return Get("GetDriveMode", mode); }
  long KLR_SetDriveMode(long mode) override { return Set("SetDriveMode", mode); }
  long KLR_CapMode(long*, long*) override { return Record("CapMode", 0, {}); }
  long KLR_GetMode(long* mode) override { return Get("GetMode", mode); }
  long KLR_SetMode(long mode) override { return Set("SetMode", mode); }
  long KLR_CapRelease(long*, long*) override { return Record("CapRelease", 0, {}); }
  long KLR_CapReleaseEx(long*, long*) override { return Record("CapReleaseEx", 0, {}); }
  // No setter exists for this value, so a test scripts it with SetValue("ReleaseStatus", ...).
  long KLR_GetReleaseStatus(long* status) override { return Get("GetReleaseStatus", status); }
  // The argument list has to be opened and closed in the variadic function itself; everything
  // after that works on a vector. nArgs must match the number of arguments really passed, since
  // nothing else tells where the list ends.
  long KLR_CapProp(long apiCode, long nArgs, ...) override {
    va_list list;
    va_start(list, nArgs);
    std::vector<long> args = Arguments(nArgs, list);
    va_end(list);
    return Prop("Cap", apiCode, args);
  }
  // Output addresses travel as longs. onProp casts them back to write the answer; without onProp
  // the caller's variables are not touched.
  long KLR_GetProp(long apiCode, long nArgs, ...) override {
    va_list list;
    va_start(list, nArgs);
    std::vector<long> args = Arguments(nArgs, list);
    va_end(list);
    return Prop("Get", apiCode, args);
  }
  // Unlike the dedicated setters this does not store the value, so a test that needs it picks it
  // up in onProp or from the log.
  long KLR_SetProp(long apiCode, long nArgs, ...) override {
    va_list list;
    va_start(list, nArgs);
    std::vector<long> args = Arguments(nArgs, list);
    va_end(list);
    return Prop("Set", apiCode, args);
  }
  long KLR_ReadImageInfo(ZSDK_ImageInformation*) override { return Record("ReadImageInfo", 0, {}); }
  long KLR_ReadImage(unsigned char*, unsigned long) override { return Record("ReadImage", 0, {}); }
  long KLR_ReadPreview(unsigned char*, unsigned long) override { return Record("ReadPreview", 0, {}); }
  long KLR_GetErrorNumber(long* api, long* error) override {
    // Logged only so that tests can count the queries. The result is dropped, so SetResult has no
    // effect here and errorNumberResult decides instead.
    Record("GetErrorNumber", 0, {});
    *api = errorApi;
    *error = errorCode;
    return errorNumberResult;
  }
  long KLR_GetBufferCapacity(long*, long*) override { return Record("GetBufferCapacity", 0, {}); }
  long KLR_CapMediaRecord(long*, long*) override { return Record("CapMediaRecord", 0, {}); }
  long KLR_SetMediaRecord(long value) override { return Set("SetMediaRecord", value); }
  long KLR_GetMediaRecord(long* value) override { return Get("GetMediaRecord", value); }
  long KLR_GetDeviceInfo(ZSDK_DeviceInformation*) override { return Record("GetDeviceInfo", 0, {}); }
  long KLR_GetDeviceInfoEx(ZSDK_DeviceInformation*, long*, long*) override { return Record("GetDeviceInfoEx", 0, {}); }
  long KLR_GetFirmwareVersion(char*) override { return Record("GetFirmwareVersion", 0, {}); }
  long KLR_GetLensInfo(ZSDK_LensInformation*) override { return Record("GetLensInfo", 0, {}); }
  long KLR_GetLensVersion(char*) override { return Record("GetLensVersion", 0, {}); }
  // Only the size is logged and stored; the data is ignored.
  long KLR_SetBackupSettings(long size, unsigned char*) override { return Set("SetBackupSettings", size); }
  long KLR_GetBackupSettings(long*, unsigned char*) override { return Record("GetBackupSettings", 0, {}); }

  long Value(const std::string& name) {
    std::lock_guard<std::mutex> hold(m_);
    // Indexing adds a 0 for a name that was never scripted, so this read can change the map and
    // needs the lock like a write.
    return values[name];
  }
  void SetValue(const std::string& name, long v) {
    std::lock_guard<std::mutex> hold(m_);
    values[name] = v;
  }
  // The name keeps its prefix, for example "GetMode", while SetValue takes "Mode". "SetProp"
  // covers the variadic writes of every code, and the result holds until it is replaced.
  void SetResult(const std::string& method, long r) {
    std::lock_guard<std::mutex> hold(m_);
    results[method] = r;
  }
  // Returns a copy made under the lock, so a test can walk through it while other threads go on
  // calling.
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> hold(m_);
    return calls;
  }
  // A negative api matches any code. Passing 0x2105 counts only the calls with that code.
  int CountOf(const std::string& method, long api = -1) {
    std::lock_guard<std::mutex> hold(m_);
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const Call& c) { return c.method == method && (api < 0 || c.api == api); }));
  }

  std::atomic<long> costMs{0};
  std::atomic<long> errorNumberResult{0};
  std::atomic<long> errorApi{0};
  std::atomic<long> errorCode{0};

 private:
  // Reading the arguments here leaves the caller's list unusable, so callers do nothing more with
  // it than va_end. A negative count gives an empty vector.
  static std::vector<long> Arguments(long n, va_list list) {
    std::vector<long> args(static_cast<std::size_t>(std::max(n, 0L)));
    // Each argument is read as a long, so callers must pass longs: a plain int literal would be
    // undefined behaviour.
    for (long& arg : args) arg = va_arg(list, long);
    return args;
  }
  long Record(const std::string& method, long api, std::vector<long> args) {
    // Waits before taking the lock, so a slow call does not hold up other threads that read values
    // or the log. With costMs 20, a call begun at 100 is logged at 120 if nothing else moves the
    // clock.
    if (costMs) port::sleep_ms(costMs);
    std::lock_guard<std::mutex> hold(m_);
    calls.push_back({method, api, std::move(args), port::now_ms()});
    // Uses find rather than indexing, so a method without a script gives 0 and adds no entry.
    const auto r = results.find(method);
    return r == results.end() ? 0 : r->second;
  }
  // Skipping three characters turns "GetWBMode" into "WBMode", the key of the value table. Record
  // has released the mutex by the time Value takes it. On a scripted failure the caller's variable
  // keeps its content.
  long Get(const char* method, long* out) {
    const long result = Record(method, 0, {});
    if (result == 0) *out = Value(method + 3);
    return result;
  }
  // "SetWBMode" also becomes "WBMode", so the matching getter returns what was written. A refused
  // write is logged but leaves the old value.
  long Set(const char* method, long v) {
    const long result = Record(method, 0, {v});
    if (result == 0) SetValue(method + 3, v);
    return result;
  }
  long Prop(const char* kind, long api, std::vector<long>& args) {
    const long recorded = Record(std::string(kind) + "Prop", api, args);
    // Runs without the mutex held, so the callback may use Value, SetValue or Calls. Its answer
    // replaces a result scripted for "GetProp", "SetProp" or "CapProp".
    if (onProp) return onProp(kind, api, args);
    return recorded;
  }

  // Not recursive: a method that holds it must not call another one that locks.
  std::mutex m_;
  std::map<std::string, long> values;   // by property: "Mode", "AEMode", "ReleaseStatus", "Bulb" ...
  std::map<std::string, long> results;  // by method: "GetMode", "SetWBMode" ...
  std::vector<Call> calls;
};

// Most methods are fixed answers. Those the tests depend on read or change the public members at
// the end, which serve both as script and as record.
class ScriptedServices : public IKorvaneLR {
 public:
  long addref() override { return 1; }
  long release() override { return 1; }
  long SetAppCameraPriorityMode(long, long, bool) override { return 0; }
  long SetTempPCPriorityModeForShoot() override { return 0; }
  void ReSetAppCameraPriorityMode() override {}
  long GetAppCameraPriorityMode(bool, bool) override { return priorityMode; }
  long SetAppStartLiveView(bool, RunningFunction) override { return 0; }
  long SetAppStopLiveView(RunningFunction) override { return 0; }
  bool IsAppStartLiveView() override { return liveView; }
  bool IsAppReStartLiveView() override { return liveViewRestart; }
  void SetAppLiveViewMode(bool running, bool) override {
    liveView = running;
    // The flag holds only the latest state; this list keeps the order, so a stop followed by a
    // restart shows up as false, true.
    liveViewModes.push_back(running);
  }
  void SetShootMode(ShootMode, bool) override {}
  ShootMode GetShootMode() override { return shootMode; }
  long GetCameraHandle() override { return 0; }
  // Leaves the record as it is; the fixture's entry point is what fills condition records.
  void GetCameraCondition(_CAMERA_CONDITION*) override {}
  int GetLiveVIewImage(unsigned char*, long*) override { return 0; }
  int GetRawInJpeg(unsigned char*, long, unsigned char*, long*) override { return 0; }
  int GetHeifInJpeg(unsigned char*, long, unsigned char*, long*) override { return 0; }
  void GetDefaultFolder(char*, bool) override {}
  void SetSubFolderName(std::string) override {}
  std::string GetSubFolderName() override { return {}; }
  void GetUserDocumentsFolder(char*, bool) override {}
  void CopySettingsFolder() override {}
  long AppRelease(long, long*) override { return 0; }
  long AppReleaseEX(long, long*) override { return 0; }
  void SetImageInfomation(char*, char*, char*) override {}
  void GetImageInfomation(char*, char*, char*) override {}
  void SetDummyShoot(bool) override {}
  bool GetDummyShoot() override { return false; }
  HANDLE GetDummyShootEventHandle() override { return nullptr; }
  void SetThroughImageZoom(long) override {}
  bool GetExifMediaFileName(const char*, char*, char*, ImageFormat) override { return false; }
  void SetKorvaneLROption(unsigned long) override {}
  int GetConnectStatus() override { return 0; }
  void SetCanShoot(bool on) override { canShoot = on; }
  bool IsCanShoot() override { return canShoot; }
  void GetBufferCapacity(long*, long*) override {}
  void SetBufferCapacity(long, long) override {}
  void SetCommonModel(bool) override {}
  long GetOpenExCameraMode() override { return 0; }
  void EnterCriticalSectionForBackup(int) override {}
  void LeaveCriticalSectionForBackup(int) override {}
  void SetMFAssistSupport(bool) override {}
  void RestoreMFAssistMode() override {}
  long SetMFAssistStandard() override { return 0; }
  void SetLiveviewSeamlessSupport(bool) override {}
  void SetRestartLiveviewForShooting(bool) override {}
  void SetErrorAnalyseAddictionSupport(bool) override {}
  // Only answers and changes nothing. Busy gives true in every case; a force mode refusal gives
  // true only with forceModeRetry set and forced false.
  bool IsRetryWithErrorCode(long error, bool forced) override {
    return error == kBusy || (error == kForceModeRefusal && forceModeRetry && !forced);
  }
  bool IsRetryBySetForceModeShoot(long error) override {
    if (error != kForceModeRefusal || !forceModeRetry) return false;
    // Counts granted switches only, so a test can tell one switch from repeated ones.
    ++forceModeSwitches;
    return true;
  }
  void SetShutDown(bool) override {}
  void SetTransferHEIFSupport(bool) override {}
  void SetLiveviewLocalSupport(bool) override {}
  void SetAbortGetCameraCondition(bool on) override { abortCondition = on; }
  bool GetAbortReadImage() override { return false; }
  void SetAbortReadImage(bool) override {}
  void SetBulkGettingProperties(bool on) override { bulk = on; }
  bool GetBulkGettingProperties() override { return bulk; }
  // The record itself is dropped; only the number of copies is kept.
  void SetCameraConditionCopy(_CAMERA_CONDITION) override { ++conditionCopies; }
  bool GetWifiConnected() override { return wifi; }
  void SetIntervalWifiSessionThread(long) override {}
  void SetGetLiveviewDataSupport(bool) override {}
  void SetSettingDisconnect(bool on) override { settingDisconnect = on; }

  // Atomic because the thread test has several threads working on one camera and its services at
  // once.
  std::atomic<bool> liveView{false}, liveViewRestart{false}, bulk{false}, wifi{false}, canShoot{true};
  std::atomic<bool> abortCondition{false}, settingDisconnect{false}, forceModeRetry{false};
  std::atomic<int> conditionCopies{0}, forceModeSwitches{0};
  std::atomic<long> priorityMode{2};
  ShootMode shootMode = kShootNone;
  std::vector<bool> liveViewModes;
};
