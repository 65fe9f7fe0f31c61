/*
 * Stands in for the camera bundle inside the test process: Services answers the camera-services
 * calls, Forwarder the property and backup calls, and both work on one Camera that the test fills.
 * A call that can be scripted to fail is usually logged first, then takes the next value from its
 * Results, and changes the state only on 0, so failed attempts show in the log but leave the state
 * as it was. Where a scripted failure comes back as a bare -1, its error waits in lastError for
 * KLR_GetErrorNumber. Log and Results have locks of their own, since calls may come from several
 * threads.
 */
#pragma once
// The camera access bundle's camera-services and forwarding objects as scripted in-process doubles,
// for the shooting, live-view and AF tests of the camera object: each call is logged with the
// virtual time it was made at, and chosen calls fail a given number of times with a camera error.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "access/korvanelr_objects.h"
#include "camera/camera_records.h"
#include "port/clock.h"

namespace scripted {

// One logged call: its text ("SetProp 0x3327 3") and when it was made.
struct Call {
  std::string text;
  long long atMs;
};

// Shared by both doubles, so the order of entries is the order of calls across them. m_ is not
// recursive: the filters go through Calls, which locks and hands out a copy, and must not hold the
// lock themselves.
class Log {
 public:
  // The buffer cuts the text at 255 characters. The time is read under the lock, so entries are
  // stored in the order their times were taken. In the format attribute the implicit this counts
  // as argument 1, hence 2 and 3.
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> g(m_);
    calls_.push_back({text, port::now_ms()});
  }
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> g(m_);
    return calls_;
  }
  // The texts of the calls that start with prefix.
  std::vector<std::string> Texts(const std::string& prefix = "") {
    // The prefix is plain text, not a call name: "AppRelease" also picks up "AppReleaseEX 0x1",
    // while "AppRelease " with a space does not. An empty prefix matches every entry.
    std::vector<std::string> out;
    for (const Call& c : Calls())
      if (c.text.compare(0, prefix.size(), prefix) == 0) out.push_back(c.text);
    return out;
  }
  std::vector<long long> Times(const std::string& prefix) {
    std::vector<long long> out;
    for (const Call& c : Calls())
      if (c.text.compare(0, prefix.size(), prefix) == 0) out.push_back(c.atMs);
    return out;
  }
  void Clear() {
    std::lock_guard<std::mutex> g(m_);
    calls_.clear();
  }

 private:
  std::mutex m_;
  std::vector<Call> calls_;
};

// Results handed out in order; 0 once they are used up (or forever, with `always`).
class Results {
 public:
  // Adds to what is already queued. Push(0x1016, 2) on a fresh object makes Next give 0x1016 twice
  // and then 0, so a retry loop succeeds at its third attempt.
  void Push(long result, int times = 1) {
    std::lock_guard<std::mutex> g(m_);
    for (int i = 0; i < times; ++i) queue_.push_back(result);
  }
  // Drops what is queued, so the value holds from the next call on. Results pushed afterwards
  // still come first, and this value returns once they are used up.
  void Always(long result) {
    std::lock_guard<std::mutex> g(m_);
    always_ = result;
    queue_.clear();
  }
  long Next() {
    std::lock_guard<std::mutex> g(m_);
    if (queue_.empty()) return always_;
    const long r = queue_.front();
    queue_.pop_front();
    return r;
  }

 private:
  std::mutex m_;
  std::deque<long> queue_;
  long always_ = 0;
};

// The camera's state and errors both objects share.
struct Camera {
  Log log;
  std::mutex m;
  bool errorAnalysis = false;
  long lastError = 0;
  long priority = 1;
  bool liveView = false;
  bool restartLiveView = false;
  bool dummyShoot = false;
  bool wifi = false;  // the connection is a network one
  std::atomic<ShootMode> shootMode{kShootNone};  // set by capture threads, read by others
  std::map<long, long> values;  // single-output reads by API code (0x3328 zoom, 0x2258 points ...)
  // The index is the angle, 0 to 4, as in area below. 0x2203 writes this array and 0x2204 reads
  // it; 0x2205 and 0x2206 do the same for area.
  long afMode[5] = {0x8001, 0x8001, 0x8001, 0x8001, 0x8001};
  SDK_FocusArea area[5] = {};
  std::map<long, Results> failures;  // camera error per attempt, by API code (0: success)
  // Results of releases, live view and priority go to the caller as they are and leave lastError
  // alone; those of getBackup and setBackup become -1 with the error in lastError.
  Results appRelease, appReleaseEx, startLiveView, stopLiveView, tempPriority, setPriority;
  Results getBackup, setBackup;
  std::function<void()> onAppRelease;  // runs inside each AppRelease, on the releasing thread
  // The release modes the camera lists (none: it lists none and fails).
  std::vector<long> releaseModes;
  std::function<void()> onLiveViewSwitch;  // runs inside each start and stop of live view, either road
  std::vector<unsigned char> backup;
  std::string imageInfo[3];
  // The live-view frame the bundle serves; a frame larger than the reader's buffer fails the read
  // and reports its own size, as a bundle may.
  std::vector<unsigned char> liveFrame;
  // Non-zero is returned as the result of the read, with buffer and length untouched; an empty
  // liveFrame gives -1 whatever stands here.
  int liveFrameResult = 0;
  // The camera mode the bundle opened the camera in, and its finder of a HEIF file's JPEG (none:
  // every file holds none).
  long openExCameraMode = 1;
  std::function<int(unsigned char*, long, unsigned char*, long*)> heifInJpeg;
  // How often the MF assist was put back (counted apart from the log, which other tests compare whole).
  std::atomic<int> mfAssistRestores{0};

  // The error of the next attempt of code; a failure is remembered for KLR_GetErrorNumber.
  long Attempt(long code) {
    // Looking up a code the test never scripted creates an empty Results, which answers 0, so a
    // code succeeds unless told otherwise. A success leaves lastError as it was.
    const long error = failures[code].Next();
    if (error != 0) {
      std::lock_guard<std::mutex> g(m);
      lastError = error;
    }
    return error;
  }
  long Fail(long error) {
    std::lock_guard<std::mutex> g(m);
    lastError = error;
    return -1;
  }
};

// Not reference-counted: addref and release return 1 and free nothing, so the test must keep this
// object, and the Camera it refers to, alive for as long as the camera object uses them.
class Services final : public IKorvaneLR {
 public:
  explicit Services(Camera& camera) : c_(camera) {}
  long addref() override { return 1; }
  long release() override { return 1; }

  long SetAppCameraPriorityMode(long mode, long timeoutMs, bool switchViewMode) override {
    c_.log.Add("SetAppCameraPriorityMode %ld %ld %d", mode, timeoutMs, switchViewMode);
    const long r = c_.setPriority.Next();
    if (r == 0) c_.priority = mode;
    return r;
  }
  long SetTempPCPriorityModeForShoot() override {
    c_.log.Add("SetTempPCPriorityModeForShoot");
    const long r = c_.tempPriority.Next();
    if (r == 0) c_.priority = 2;
    return r;
  }
  void ReSetAppCameraPriorityMode() override {
    c_.log.Add("ReSetAppCameraPriorityMode");
    c_.priority = 1;
  }
  long GetAppCameraPriorityMode(bool, bool) override { return c_.priority; }
  long SetAppStartLiveView(bool, RunningFunction fn) override {
    c_.log.Add("SetAppStartLiveView %d", static_cast<int>(fn));
    // The hook runs after the call is logged and before its result is taken: it still sees the old
    // liveView and may queue the result this very call returns. The same holds for the stop below.
    if (c_.onLiveViewSwitch) c_.onLiveViewSwitch();
    const long r = c_.startLiveView.Next();
    if (r == 0) c_.liveView = true;
    return r;
  }
  long SetAppStopLiveView(RunningFunction fn) override {
    c_.log.Add("SetAppStopLiveView %d", static_cast<int>(fn));
    if (c_.onLiveViewSwitch) c_.onLiveViewSwitch();
    const long r = c_.stopLiveView.Next();
    if (r == 0) c_.liveView = false;
    return r;
  }
  bool IsAppStartLiveView() override { return c_.liveView; }
  bool IsAppReStartLiveView() override { return c_.restartLiveView; }
  void SetAppLiveViewMode(bool running, bool restart) override {
    c_.log.Add("SetAppLiveViewMode %d %d", running, restart);
    c_.liveView = running;
    c_.restartLiveView = restart;
  }
  void SetShootMode(ShootMode mode, bool) override {
    c_.log.Add("SetShootMode %d", static_cast<int>(mode));
    c_.shootMode = mode;
  }
  ShootMode GetShootMode() override { return c_.shootMode; }
  long GetCameraHandle() override { return 0x1234; }
  void GetCameraCondition(_CAMERA_CONDITION*) override {}
  int GetLiveVIewImage(unsigned char* buffer, long* length) override {
    if (c_.liveFrame.empty() || c_.liveFrameResult != 0) return c_.liveFrame.empty() ? -1 : c_.liveFrameResult;
    const long size = static_cast<long>(c_.liveFrame.size());
    // With a 10-byte frame and *length 4 nothing is copied, *length becomes 10 and the read
    // returns -1; a second read with room for 10 gets the frame and 0. The comparison has to come
    // before *length is overwritten.
    const bool fits = size <= *length;
    if (fits) std::copy(c_.liveFrame.begin(), c_.liveFrame.end(), buffer);
    *length = size;
    return fits ? 0 : -1;
  }
  int GetRawInJpeg(unsigned char*, long, unsigned char*, long*) override { return -1; }
  int GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size) override {
    return c_.heifInJpeg ? c_.heifInJpeg(heif, heifSize, dst, size) : -6;
  }
  void GetDefaultFolder(char*, bool) override {}
  void SetSubFolderName(std::string) override {}
  std::string GetSubFolderName() override { return {}; }
  void GetUserDocumentsFolder(char*, bool) override {}
  void CopySettingsFolder() override {}
  long AppRelease(long mode, long* afStatus) override {
    c_.log.Add("AppRelease 0x%lx", mode);
    if (afStatus) *afStatus = 0;
    // No lock is held here and the result is not yet taken, so the hook can hold up the release,
    // call the doubles or push the result this release returns. AppReleaseEX has no such hook.
    if (c_.onAppRelease) c_.onAppRelease();
    return c_.appRelease.Next();
  }
  long AppReleaseEX(long mode, long* status) override {
    c_.log.Add("AppReleaseEX 0x%lx", mode);
    if (status) *status = 0;
    return c_.appReleaseEx.Next();
  }
  void SetImageInfomation(char* a, char* b, char* c) override {
    c_.imageInfo[0] = a;
    c_.imageInfo[1] = b;
    c_.imageInfo[2] = c;
  }
  void GetImageInfomation(char*, char*, char*) override {}
  void SetDummyShoot(bool on) override {
    c_.log.Add("SetDummyShoot %d", on);
    c_.dummyShoot = on;
  }
  bool GetDummyShoot() override { return c_.dummyShoot; }
  HANDLE GetDummyShootEventHandle() override { return nullptr; }
  void SetThroughImageZoom(long zoom) override { c_.log.Add("SetThroughImageZoom %ld", zoom); }
  bool GetExifMediaFileName(const char*, char*, char*, ImageFormat) override { return false; }
  void SetKorvaneLROption(unsigned long) override {}
  int GetConnectStatus() override { return 1; }
  void SetCanShoot(bool on) override { c_.log.Add("SetCanShoot %d", on); }
  bool IsCanShoot() override { return true; }
  void GetBufferCapacity(long* left, long* total) override {
    if (left) *left = 12;
    if (total) *total = 34;
  }
  void SetBufferCapacity(long, long) override {}
  void SetCommonModel(bool) override {}
  long GetOpenExCameraMode() override { return c_.openExCameraMode; }
  void EnterCriticalSectionForBackup(int) override {}
  void LeaveCriticalSectionForBackup(int) override {}
  void SetMFAssistSupport(bool) override {}
  void RestoreMFAssistMode() override { ++c_.mfAssistRestores; }
  long SetMFAssistStandard() override { return 0; }
  void SetLiveviewSeamlessSupport(bool) override {}
  void SetRestartLiveviewForShooting(bool) override {}
  void SetErrorAnalyseAddictionSupport(bool on) override { c_.errorAnalysis = on; }
  bool IsRetryWithErrorCode(long error, bool forced) override {
    // 0x1006 asks for a retry in either case. 0x1016 does so only with error analysis switched on
    // and forced false; with forced true it gives false.
    return (error == 0x1016 && c_.errorAnalysis && !forced) || error == 0x1006;
  }
  bool IsRetryBySetForceModeShoot(long error) override {
    if (!(c_.errorAnalysis && error == 0x1016)) return false;
    // The text is the one KLR_SetForceMode(1) logs, so a test finds the switch in the log by
    // either road. Here no value is stored under kForceMode and no scripted failure is used up.
    c_.log.Add("SetForceMode 1");
    return true;
  }
  void SetShutDown(bool) override {}
  void SetTransferHEIFSupport(bool) override {}
  void SetLiveviewLocalSupport(bool) override {}
  void SetAbortGetCameraCondition(bool) override {}
  bool GetAbortReadImage() override { return false; }
  void SetAbortReadImage(bool) override {}
  void SetBulkGettingProperties(bool) override {}
  bool GetBulkGettingProperties() override { return false; }
  void SetCameraConditionCopy(_CAMERA_CONDITION) override {}
  bool GetWifiConnected() override { return c_.wifi; }
  void SetIntervalWifiSessionThread(long) override {}
  void SetGetLiveviewDataSupport(bool) override {}
  void SetSettingDisconnect(bool) override {}

 private:
  Camera& c_;
};

class Forwarder final : public IKorvaneLR_ZSDKAPI {
 public:
  explicit Forwarder(Camera& camera) : c_(camera) {}
  long addref() override { return 1; }
  long release() override { return 1; }

// Calls without a script fail with -1, are not logged and leave lastError alone, so
// KLR_GetErrorNumber still reports an earlier error. The parameter types come through __VA_ARGS__
// because the list holds commas.
#define SCRIPTED_NONE(name, ...) \
  long name(__VA_ARGS__) override { return -1; }
  SCRIPTED_NONE(KLR_GetPriorityMode, long*)
  SCRIPTED_NONE(KLR_SetPriorityMode, long)
  SCRIPTED_NONE(KLR_CapAEMode, long*, long*)
  SCRIPTED_NONE(KLR_GetAEMode, long*)
  SCRIPTED_NONE(KLR_SetAEMode, long)
  SCRIPTED_NONE(KLR_CapLensZoomPos, long*, long*, long*, long*)
  SCRIPTED_NONE(KLR_CapAperture, long, long*, long*)
  SCRIPTED_NONE(KLR_GetAperture, long*)
  SCRIPTED_NONE(KLR_SetAperture, long)
  SCRIPTED_NONE(KLR_CapShutterSpeed, long*, long*, long*)
  SCRIPTED_NONE(KLR_SetShutterSpeed, long, long)
  SCRIPTED_NONE(KLR_CapSensitivity, long*, long*)
  SCRIPTED_NONE(KLR_GetSensitivity, long*)
  SCRIPTED_NONE(KLR_SetSensitivity, long)
  SCRIPTED_NONE(KLR_CapWBMode, long*, long*)
  SCRIPTED_NONE(KLR_GetWBMode, long*)
  SCRIPTED_NONE(KLR_SetWBMode, long)
  SCRIPTED_NONE(KLR_CapWBColorTemp, long*, long*)
  SCRIPTED_NONE(KLR_GetWBColorTemp, long*)
  SCRIPTED_NONE(KLR_SetWBColorTemp, long)
  SCRIPTED_NONE(KLR_CapExposureBias, long*, long*)
  SCRIPTED_NONE(KLR_GetExposureBias, long*)
  SCRIPTED_NONE(KLR_SetExposureBias, long)
  SCRIPTED_NONE(KLR_CapMeteringMode, long*, long*)
  SCRIPTED_NONE(KLR_GetMeteringMode, long*)
  SCRIPTED_NONE(KLR_SetMeteringMode, long)
  SCRIPTED_NONE(KLR_CapDynamicRange, long*, long*)
  SCRIPTED_NONE(KLR_SetDynamicRange, long)
  SCRIPTED_NONE(KLR_GetDynamicRange, long*)
  SCRIPTED_NONE(KLR_CapForceMode, long*, long*)
  SCRIPTED_NONE(KLR_CapDriveMode, long*, long*)
  SCRIPTED_NONE(KLR_CapMode, long*, long*)
  SCRIPTED_NONE(KLR_GetMode, long*)
  SCRIPTED_NONE(KLR_SetMode, long)
  SCRIPTED_NONE(KLR_CapReleaseEx, long*, long*)
  SCRIPTED_NONE(KLR_ReadImageInfo, ZSDK_ImageInformation*)
  SCRIPTED_NONE(KLR_ReadImage, unsigned char*, unsigned long)
  SCRIPTED_NONE(KLR_ReadPreview, unsigned char*, unsigned long)
  SCRIPTED_NONE(KLR_GetBufferCapacity, long*, long*)
  SCRIPTED_NONE(KLR_CapMediaRecord, long*, long*)
  SCRIPTED_NONE(KLR_GetDeviceInfo, ZSDK_DeviceInformation*)
  SCRIPTED_NONE(KLR_GetDeviceInfoEx, ZSDK_DeviceInformation*, long*, long*)
  SCRIPTED_NONE(KLR_GetFirmwareVersion, char*)
#undef SCRIPTED_NONE

  // Dedicated calls keep their values under the camera's property codes.
  long KLR_SetForceMode(long mode) override { return SetDedicated("SetForceMode", kForceMode, mode); }
  long KLR_GetDriveMode(long* mode) override { return GetDedicated(kDriveMode, mode); }
  long KLR_GetLensZoomPos(long* position) override { return GetDedicated(kLensZoomPos, position); }
  long KLR_SetLensZoomPos(long position) override { return SetDedicated("SetLensZoomPos", kLensZoomPos, position); }
  // The shutter speed under 0x500D, its bulb mark under 0x500E; unset, the read fails.
  long KLR_GetShutterSpeed(long* speed, long* bulb) override {
    // Only failures scripted for 0x500D count, as the bulb mark is looked up without an attempt of
    // its own. If the speed can't be read, *bulb is left alone.
    if (GetDedicated(kShutterSpeed, speed) != 0) return -1;
    *bulb = c_.values.count(kShutterSpeed + 1) ? c_.values[kShutterSpeed + 1] : 0;
    return 0;
  }
  long KLR_SetDriveMode(long mode) override { return SetDedicated("SetDriveMode", kDriveMode, mode); }
  long KLR_GetMediaRecord(long* value) override { return GetDedicated(kMediaRecord, value); }
  long KLR_SetMediaRecord(long value) override { return SetDedicated("SetMediaRecord", kMediaRecord, value); }

  // Keys into values and failures alike, so KLR_GetProp with 0xD201 reads what KLR_SetDriveMode
  // stored. Nothing in this class writes kReleaseStatus: the test has to put it into values, else
  // the read fails with error 73.
  static constexpr long kDriveMode = 0xD201, kMediaRecord = 0xD20C, kForceMode = 0xD230, kReleaseStatus = 0xD224,
                        kShutterSpeed = 0x500D, kLensZoomPos = 0xD38C;

  long KLR_CapRelease(long* count, long* modes) override {
    if (c_.releaseModes.empty()) return -1;
    const long listed = static_cast<long>(c_.releaseModes.size());
    // On entry *count is the room in modes, so the copy has to come before it is overwritten. With
    // three modes listed and *count 2, two are copied and *count becomes 3; with modes null only
    // the count is given.
    if (modes != nullptr) std::copy_n(c_.releaseModes.begin(), std::min(*count, listed), modes);
    *count = listed;
    return 0;
  }
  long KLR_GetReleaseStatus(long* status) override {
    return GetDedicated(kReleaseStatus, status);
  }
  long KLR_CapProp(long, long, ...) override { return -1; }
  long KLR_GetProp(long code, long nArgs, ...) override {
    long a[6] = {};
    va_list args;
    va_start(args, nArgs);
    // Arguments are read as longs, at most six, and output addresses are cast back from them,
    // which needs a long as wide as a pointer. Entries not passed stay 0.
    for (long i = 0; i < nArgs && i < 6; ++i) a[i] = va_arg(args, long);
    va_end(args);
    // Logged before the attempt, so failed reads count too. The two-argument form shows its first
    // argument, such as the angle; a lone argument is an output address, which could differ from
    // run to run.
    c_.log.Add("GetProp 0x%lx%s", code, nArgs == 2 ? (" " + std::to_string(a[0])).c_str() : "");
    if (c_.Attempt(code) != 0) return -1;
    // GetProp(0x2204, 2, 3, &mode) gives afMode[3]; an angle of 5 fails with error 4, which keeps
    // the index inside the five entries.
    if ((code == 0x2204 || code == 0x2206) && nArgs == 2) {
      const long angle = a[0];
      if (angle < 0 || angle > 4) return c_.Fail(4);
      if (code == 0x2204) *reinterpret_cast<long*>(a[1]) = c_.afMode[angle];
      if (code == 0x2206) *reinterpret_cast<SDK_FocusArea*>(a[1]) = c_.area[angle];
      return 0;
    }
    if (code == 0x2204 && nArgs == 1) {  // the form without the angle: the one orientation there is
      *reinterpret_cast<long*>(a[0]) = c_.afMode[1];
      return 0;
    }
    if (nArgs == 1) {
      auto it = c_.values.find(code);
      // A code without a value fails with error 73 instead of reading as 0, so a test must fill
      // values for the codes it expects to be read.
      if (it == c_.values.end()) return c_.Fail(73);
      *reinterpret_cast<long*>(a[0]) = it->second;
      return 0;
    }
    return c_.Fail(4);
  }
  long KLR_SetProp(long code, long nArgs, ...) override {
    long a[8] = {};
    va_list args;
    va_start(args, nArgs);
    for (long i = 0; i < nArgs && i < 8; ++i) a[i] = va_arg(args, long);
    va_end(args);
    std::string text = "SetProp 0x";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%lx", code);
    text += hex;
    const bool areaArg = code == 0x2205;
    for (long i = 0; i < nArgs && i < 8; ++i) {
      // The second argument of 0x2205 is an address, so the values behind it are logged instead:
      // an area of 10, 20, 3 at angle 1 gives "SetProp 0x2205 1 {10,20,3}".
      if (areaArg && i == 1) {
        const auto* area = reinterpret_cast<const SDK_FocusArea*>(a[1]);
        text += " {" + std::to_string(area->value[0]) + "," + std::to_string(area->value[1]) + "," +
                std::to_string(area->value[2]) + "}";
      } else {
        text += " " + std::to_string(a[i]);
      }
    }
    c_.log.Add("%s", text.c_str());
    // This is the property road for switching live view, so the hook runs at the same point as in
    // Services, between log and result. liveView itself is not changed here.
    if (c_.onLiveViewSwitch && (code == 0x3301 || code == 0x3302)) c_.onLiveViewSwitch();
    if (c_.Attempt(code) != 0) return -1;
    // Reached only after a successful attempt. Another angle or argument count stores nothing and
    // still returns 0.
    if (code == 0x2203 && nArgs == 2 && a[0] >= 0 && a[0] <= 4) c_.afMode[a[0]] = a[1];
    if (code == 0x2205 && nArgs == 2 && a[0] >= 0 && a[0] <= 4)
      c_.area[a[0]] = *reinterpret_cast<const SDK_FocusArea*>(a[1]);
    // The zoom is written under one code and read under another: after SetProp(0x3327, 1, 3) a
    // read of 0x3328 gives 3.
    if (code == 0x3327 && nArgs == 1) c_.values[0x3328] = a[0];
    return 0;
  }
  long KLR_GetErrorNumber(long* apiCode, long* errorCode) override {
    std::lock_guard<std::mutex> g(c_.m);
    *apiCode = 0;
    *errorCode = c_.lastError;
    return 0;
  }
  long KLR_GetLensInfo(ZSDK_LensInformation*) override { return 7; }
  long KLR_GetLensVersion(char* version) override {
    std::strcpy(version, "1.23");
    return 0;
  }
  long KLR_SetBackupSettings(long size, unsigned char* backup) override {
    c_.log.Add("SetBackupSettings %ld", size);
    // The stored backup is replaced only on success, so after a scripted failure the earlier bytes
    // can still be read back.
    if (const long error = c_.setBackup.Next()) return c_.Fail(error);
    c_.backup.assign(backup, backup + size);
    return 0;
  }
  long KLR_GetBackupSettings(long* size, unsigned char* backup) override {
    c_.log.Add("GetBackupSettings %s", backup ? "data" : "size");
    // The size query and the data read take results from the same queue. To fail only the data
    // read, push 0 and then the error: the query with a null backup uses up the 0.
    if (const long error = c_.getBackup.Next()) return c_.Fail(error);
    if (!backup) {
      *size = static_cast<long>(c_.backup.size());
      return 0;
    }
    if (*size < static_cast<long>(c_.backup.size())) return c_.Fail(4);
    std::memcpy(backup, c_.backup.data(), c_.backup.size());
    return 0;
  }

 private:
  // Not logged, unlike SetDedicated. Both take failures from the one queue of the code: an error
  // pushed for 0xD201 hits whichever of KLR_GetDriveMode and KLR_SetDriveMode comes first.
  long GetDedicated(long code, long* value) {
    if (c_.Attempt(code) != 0) return -1;
    auto it = c_.values.find(code);
    if (it == c_.values.end()) return c_.Fail(73);
    *value = it->second;
    return 0;
  }
  long SetDedicated(const char* name, long code, long value) {
    c_.log.Add("%s %ld", name, value);
    if (c_.Attempt(code) != 0) return -1;
    c_.values[code] = value;
    return 0;
  }

  Camera& c_;
};

}  // namespace scripted
