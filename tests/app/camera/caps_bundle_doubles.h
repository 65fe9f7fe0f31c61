/*
 * Wraps the two interface objects so that a test can steer some calls while the rest reach the
 * wrapped object unchanged. A scripted call on the forwarding object is logged first and then
 * answered from lists_ or from the public fields. When a scripted failure occurs, its code stays
 * in lastError_ and the call returns -1, so the caller has to fetch the code through
 * KLR_GetErrorNumber. Codes of that kind are what the two retry questions of the services object
 * judge. The log, the lists and the last error are shared between threads under one mutex, and
 * lists must be set before they are asked for.
 */
#pragma once
// Scripted stand-ins for two of the camera access bundle's interface objects, put in the camera
// object's place over the fake bundle: the SDK-forwarding object answers capability, property and
// error-number calls from a script and logs them; the camera-services object answers the retry
// questions and the live-view mark. Everything else goes on to the fake bundle's own objects.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "access/korvanelr_objects.h"

namespace capstest {

constexpr long kBusy = 0x1006;
constexpr long kNeedsForceMode = 0x1016;

// One scripted capability list: the values, and how many attempts fail first with which error.
struct ListScript {
  // An empty vector is still a successful answer with count 0. That differs from a name that was
  // never set, which fails.
  std::vector<long> values;
  // Counts down per call, not per complete read. With 1, the call that asks for the size fails and
  // the next one succeeds.
  int failures = 0;
  long error = kBusy;
};

class ScriptedForwarding final : public IKorvaneLR_ZSDKAPI {
 public:
  // Keeps the pointer without owning it, so the wrapped object must outlive this one.
  explicit ScriptedForwarding(IKorvaneLR_ZSDKAPI* inner) : inner_(inner) {}

  // Lists by name: "AEMode", "ShutterSpeed" ... for the dedicated calls, "0x2180" for KLR_CapProp.
  void SetList(const std::string& name, ListScript script) {
    // Replaces the whole script of that name, including failures not yet used up.
    std::lock_guard<std::mutex> hold(m_);
    lists_[name] = std::move(script);
  }
  std::vector<std::string> Log() {
    // The log is copied under the lock, so the caller can go through it while other threads keep
    // adding lines.
    std::lock_guard<std::mutex> hold(m_);
    return log_;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> hold(m_);
    log_.clear();
  }
  int Attempts(const std::string& name) {
    std::lock_guard<std::mutex> hold(m_);
    int n = 0;
    // Needs an exact match of the whole line. A read that asks for the count and then for the
    // values adds two, and the focus range lines do not match "0x2259" because they end with the
    // focus mode.
    for (const std::string& line : log_) n += line == "cap " + name;
    return n;
  }

  // Focus mode read and written through 0x2202 / 0x2201; failures of the next writes back.
  long focusMode = 0x8002;
  // When non-zero, the read of 0x2202 returns this value, leaves the output untouched and does not
  // change lastError_.
  long focusModeReadResult = 0;
  int focusRestoreFailures = 0;  // writes of a mode other than manual that fail first
  long focusRange[6] = {0, 10, 1000, 1, 500, 2};  // the SDK's focus-position range numbers
  long zoom = 1;
  // The return value of KLR_GetErrorNumber itself. Both outputs are written even when this is
  // non-zero.
  long errorNumberResult = 0;
  long lensZoomPosition = 3;
  // Run inside the focus range read (in manual focus) and inside a settings block transfer.
  std::function<void()> duringFocusRange;
  // Like duringFocusRange, this is read without the lock, so set it before another thread can make
  // the call.
  std::function<void()> duringBlockTransfer;

  long KLR_GetErrorNumber(long* apiCode, long* errorCode) override {
    // Reading does not clear lastError_, and neither does a later success. The code stays until
    // another scripted failure replaces it.
    std::lock_guard<std::mutex> hold(m_);
    log_.push_back("error?");
    *apiCode = 0;
    *errorCode = lastError_;
    return errorNumberResult;
  }

  long KLR_CapAEMode(long* c, long* v) override { return List("AEMode", c, v); }
  // The third pointer is never written, so a caller must not expect a value from it here.
  long KLR_CapShutterSpeed(long* c, long* v, long*) override { return List("ShutterSpeed", c, v); }
  long KLR_CapSensitivity(long* c, long* v) override { return List("Sensitivity", c, v); }
  long KLR_CapWBMode(long* c, long* v) override { return List("WBMode", c, v); }
  long KLR_CapWBColorTemp(long* c, long* v) override { return List("WBColorTemp", c, v); }
  long KLR_CapExposureBias(long* c, long* v) override { return List("ExposureBias", c, v); }
  long KLR_CapMeteringMode(long* c, long* v) override { return List("MeteringMode", c, v); }
  long KLR_CapDynamicRange(long* c, long* v) override { return List("DynamicRange", c, v); }
  long KLR_CapDriveMode(long* c, long* v) override { return List("DriveMode", c, v); }
  long KLR_CapMode(long* c, long* v) override { return List("Mode", c, v); }
  long KLR_CapRelease(long* c, long* v) override { return List("CapRelease", c, v); }
  long KLR_CapReleaseEx(long* c, long* v) override { return List("CapReleaseEx", c, v); }
  // The first argument is ignored: the same list answers whatever is passed there.
  long KLR_CapAperture(long, long* c, long* v) override { return List("Aperture", c, v); }
  long KLR_GetLensZoomPos(long* position) override { return *position = lensZoomPosition, 0; }

  long KLR_CapProp(long apiCode, long nArgs, ...) override {
    va_list ap;
    va_start(ap, nArgs);
    std::vector<long> a;
    // Arguments are read as long, pointers included, so this works only where a long can hold a
    // pointer. nArgs must not exceed the number of arguments passed, because reading past them is
    // undefined.
    for (long i = 0; i < nArgs; ++i) a.push_back(va_arg(ap, long));
    va_end(ap);
    // Has to come before the general two-argument case, which would look for a list named
    // "0x2259". The first argument is not used.
    if (apiCode == 0x2259 && a.size() == 2) return FocusPos(reinterpret_cast<long*>(a[1]));
    if (a.size() == 2) return List(Hex(apiCode), reinterpret_cast<long*>(a[0]), reinterpret_cast<long*>(a[1]));
    // This code has a leading argument that is skipped, so the count and the values are the second
    // and third arguments.
    if (a.size() == 3 && apiCode == 0x2234)
      return List(Hex(apiCode), reinterpret_cast<long*>(a[1]), reinterpret_cast<long*>(a[2]));
    // Other argument counts are logged as attempts and refused, but lastError_ keeps its earlier
    // value.
    Note("cap " + Hex(apiCode));
    return -1;
  }
  long KLR_GetProp(long apiCode, long nArgs, ...) override {
    va_list ap;
    va_start(ap, nArgs);
    // With no arguments nothing may be read from the list, so out stays null and the checks below
    // fall through to -1.
    long* out = nArgs >= 1 ? reinterpret_cast<long*>(va_arg(ap, long)) : nullptr;
    va_end(ap);
    std::lock_guard<std::mutex> hold(m_);
    log_.push_back("get " + Hex(apiCode));
    // The comma expression stores the mode and then yields 0. On a scripted failure *out is not
    // touched.
    if (apiCode == 0x2202 && out) return focusModeReadResult != 0 ? focusModeReadResult : (*out = focusMode, 0);
    if (apiCode == 0x3328 && out) return *out = zoom, 0;
    return -1;
  }
  long KLR_SetProp(long apiCode, long nArgs, ...) override {
    va_list ap;
    va_start(ap, nArgs);
    // Without arguments the value counts as 0, and the log line then leaves it out: "set 0x2201"
    // instead of "set 0x2201 0x1".
    const long value = nArgs >= 1 ? va_arg(ap, long) : 0;
    va_end(ap);
    std::lock_guard<std::mutex> hold(m_);
    log_.push_back("set " + Hex(apiCode) + (nArgs >= 1 ? " " + Hex(value) : ""));
    if (apiCode == 0x2201) {
      // A write of 1 never fails, so entering manual focus works and only the way back can be made
      // to fail. With focusRestoreFailures = 2, writing 0x8002 fails twice as busy and takes
      // effect on the third try.
      if (value != 1 && focusRestoreFailures > 0) {
        --focusRestoreFailures;
        lastError_ = kBusy;
        return -1;
      }
      // Reached only by writes that were accepted. After a scripted failure the old mode stays and
      // shows up in later log lines.
      focusMode = value;
    }
    // Written through 0x3327 and read back through 0x3328. Writes to other codes are logged and
    // accepted, but nothing keeps their value.
    if (apiCode == 0x3327) zoom = value;
    return 0;
  }

  // Passed on to the fake bundle's forwarding object.
  long KLR_GetPriorityMode(long* m) override { return inner_->KLR_GetPriorityMode(m); }
  // The calls handed on here are neither logged nor recorded in lastError_. If one fails inside
  // the wrapped object, KLR_GetErrorNumber above does not report it.
  long KLR_SetPriorityMode(long m) override { return inner_->KLR_SetPriorityMode(m); }
  long KLR_GetAEMode(long* m) override { return inner_->KLR_GetAEMode(m); }
  long KLR_SetAEMode(long m) override { return inner_->KLR_SetAEMode(m); }
  long KLR_CapLensZoomPos(long* c, long* p, long* f, long* f35) override { return inner_->KLR_CapLensZoomPos(c, p, f, f35); }
  long KLR_SetLensZoomPos(long p) override { return inner_->KLR_SetLensZoomPos(p); }
  long KLR_GetAperture(long* f) override { return inner_->KLR_GetAperture(f); }
  long KLR_SetAperture(long f) override { return inner_->KLR_SetAperture(f); }
  long KLR_GetShutterSpeed(long* s, long* e) override { return inner_->KLR_GetShutterSpeed(s, e); }
  long KLR_SetShutterSpeed(long s, long e) override { return inner_->KLR_SetShutterSpeed(s, e); }
  long KLR_GetSensitivity(long* v) override { return inner_->KLR_GetSensitivity(v); }
  long KLR_SetSensitivity(long v) override { return inner_->KLR_SetSensitivity(v); }
  long KLR_GetWBMode(long* m) override { return inner_->KLR_GetWBMode(m); }
  long KLR_SetWBMode(long m) override { return inner_->KLR_SetWBMode(m); }
  long KLR_GetWBColorTemp(long* v) override { return inner_->KLR_GetWBColorTemp(v); }
  long KLR_SetWBColorTemp(long v) override { return inner_->KLR_SetWBColorTemp(v); }
  long KLR_GetExposureBias(long* v) override { return inner_->KLR_GetExposureBias(v); }
  long KLR_SetExposureBias(long v) override { return inner_->KLR_SetExposureBias(v); }
  long KLR_GetMeteringMode(long* m) override { return inner_->KLR_GetMeteringMode(m); }
  long KLR_SetMeteringMode(long m) override { return inner_->KLR_SetMeteringMode(m); }
  long KLR_SetDynamicRange(long v) override { return inner_->KLR_SetDynamicRange(v); }
  long KLR_GetDynamicRange(long* v) override { return inner_->KLR_GetDynamicRange(v); }
  long KLR_CapForceMode(long* c, long* m) override { return inner_->KLR_CapForceMode(c, m); }
  long KLR_SetForceMode(long m) override { return inner_->KLR_SetForceMode(m); }
  long KLR_GetDriveMode(long* m) override { return inner_->KLR_GetDriveMode(m); }
  long KLR_SetDriveMode(long m) override { return inner_->KLR_SetDriveMode(m); }
  long KLR_GetMode(long* m) override { return inner_->KLR_GetMode(m); }
  long KLR_SetMode(long m) override { return inner_->KLR_SetMode(m); }
  long KLR_GetReleaseStatus(long* s) override { return inner_->KLR_GetReleaseStatus(s); }
  long KLR_ReadImageInfo(ZSDK_ImageInformation* i) override { return inner_->KLR_ReadImageInfo(i); }
  long KLR_ReadImage(unsigned char* d, unsigned long s) override { return inner_->KLR_ReadImage(d, s); }
  long KLR_ReadPreview(unsigned char* d, unsigned long s) override { return inner_->KLR_ReadPreview(d, s); }
  long KLR_GetBufferCapacity(long* l, long* t) override { return inner_->KLR_GetBufferCapacity(l, t); }
  long KLR_CapMediaRecord(long* c, long* v) override { return inner_->KLR_CapMediaRecord(c, v); }
  long KLR_SetMediaRecord(long v) override { return inner_->KLR_SetMediaRecord(v); }
  long KLR_GetMediaRecord(long* v) override { return inner_->KLR_GetMediaRecord(v); }
  long KLR_GetDeviceInfo(ZSDK_DeviceInformation* i) override { return inner_->KLR_GetDeviceInfo(i); }
  long KLR_GetDeviceInfoEx(ZSDK_DeviceInformation* i, long* n, long* c) override {
    return inner_->KLR_GetDeviceInfoEx(i, n, c);
  }
  long KLR_GetFirmwareVersion(char* v) override { return inner_->KLR_GetFirmwareVersion(v); }
  long KLR_GetLensInfo(ZSDK_LensInformation* i) override { return inner_->KLR_GetLensInfo(i); }
  long KLR_GetLensVersion(char* v) override { return inner_->KLR_GetLensVersion(v); }
  // The settings block: each transfer logged with the focus mode the camera has meanwhile.
  long KLR_SetBackupSettings(long, unsigned char*) override { return BlockTransfer("block set"); }
  // As with the block write, no data moves: the size and the buffer stay as the caller left them,
  // and the result is 0.
  long KLR_GetBackupSettings(long*, unsigned char*) override { return BlockTransfer("block get"); }
  // There is no reference count. The constant 1 means that release() never destroys the object, so
  // its lifetime is up to whoever created it.
  long addref() override { return 1; }
  long release() override { return 1; }

 private:
  static std::string Hex(long v) {
    char text[32];
    // Lower-case digits without padding. Names given to SetList and Attempts must be spelled the
    // same way, such as "0x2180", or they will not match.
    std::snprintf(text, sizeof text, "0x%lx", v);
    return text;
  }
  // Takes the lock itself, so it must not be called with m_ held: std::mutex is not recursive.
  void Note(const std::string& line) {
    std::lock_guard<std::mutex> hold(m_);
    log_.push_back(line);
  }

  // Serves both steps of a capability read. With values null it reports the size in *count;
  // otherwise *count is the room the caller has, and it is not changed.
  long List(const std::string& name, long* count, long* values) {
    std::lock_guard<std::mutex> hold(m_);
    // Logged before the lookup, so failed attempts and unknown names are counted too.
    log_.push_back("cap " + name);
    auto it = lists_.find(name);
    if (it == lists_.end()) {
      // A name without a script fails with 0x2003, which neither retry question of
      // ScriptedServices accepts, so a forgotten list shows up as a plain error and not as a busy
      // camera.
      lastError_ = 0x2003;
      return -1;
    }
    ListScript& s = it->second;
    if (s.failures > 0) {
      // Used up by either step of the read. A failing call leaves both *count and the values
      // untouched.
      --s.failures;
      lastError_ = s.error;
      return -1;
    }
    if (values == nullptr) {
      *count = static_cast<long>(s.values.size());
      return 0;
    }
    // Copies the smaller of the list size and *count. With five values and *count 3, three are
    // written; with two values and *count 5, the last three entries keep what they held.
    for (std::size_t i = 0; i < s.values.size() && static_cast<long>(i) < *count; ++i) values[i] = s.values[i];
    return 0;
  }

  long FocusPos(long* range) {
    {
      std::lock_guard<std::mutex> hold(m_);
      log_.push_back("cap 0x2259 in " + Hex(focusMode));
      // Fills entries 2 to 7 and leaves the first two alone, so the caller's buffer needs room for
      // at least eight longs.
      for (int i = 0; i < 6; ++i) range[2 + i] = focusRange[i];
    }
    // Runs after the inner scope has released m_. The hook may therefore call back into this
    // object, for instance to write the focus mode, which would otherwise lock up.
    if (duringFocusRange) duringFocusRange();
    return 0;
  }
  long BlockTransfer(const char* what) {
    {
      std::lock_guard<std::mutex> hold(m_);
      // The mode is taken under the same lock as the log entry, so the line shows the focus mode
      // at the moment the transfer began.
      log_.push_back(std::string(what) + " in " + Hex(focusMode));
    }
    // Called without the lock for the same reason as the focus range hook.
    if (duringBlockTransfer) duringBlockTransfer();
    return 0;
  }

  IKorvaneLR_ZSDKAPI* inner_;
  // Guards log_, lists_ and lastError_, and the focus mode and zoom inside the property calls. The
  // public fields have no lock of their own when a test sets them directly.
  std::mutex m_;
  std::map<std::string, ListScript> lists_;
  std::vector<std::string> log_;
  long lastError_ = 0;
};

// The camera-services object: the retry rule of a camera that is busy (0x1006, retried) or wants
// force mode (0x1016, switched once), and the live-view mark.
class ScriptedServices final : public IKorvaneLR {
 public:
  // Does not take ownership; the wrapped object has to stay alive for the forwarded calls.
  explicit ScriptedServices(IKorvaneLR* inner) : inner_(inner) {}

  // Atomic, so a test can flip it while another thread is asking for the live-view state.
  std::atomic<bool> liveView{false};
  std::atomic<int> forceModeSwitches{0};

  bool IsRetryWithErrorCode(long error, bool forced) override {
    // Busy is retried whether or not force mode was already used. 0x1016 is accepted only while
    // forced is false, so a caller that passes true after its switch gets one such retry.
    return error == kBusy || (error == kNeedsForceMode && !forced);
  }
  bool IsRetryBySetForceModeShoot(long error) override {
    if (error != kNeedsForceMode) return false;
    // A yes here is counted as a switch, although no mode is changed on the wrapped object.
    // Nothing is remembered between calls: asking twice about 0x1016 gives true twice, so the
    // limit of one has to come from the caller.
    ++forceModeSwitches;
    return true;
  }
  // Answers from the field alone. Starting or stopping live view goes to the wrapped object and
  // does not change this answer; the test has to set it.
  bool IsAppStartLiveView() override { return liveView; }

  long SetAppCameraPriorityMode(long mode, long timeoutMs, bool switchViewMode) override { return inner_->SetAppCameraPriorityMode(mode, timeoutMs, switchViewMode); }
  long SetTempPCPriorityModeForShoot() override { return inner_->SetTempPCPriorityModeForShoot(); }
  // Priority handling is passed on, so its effects are those of the wrapped object and not of the
  // script.
  void ReSetAppCameraPriorityMode() override { inner_->ReSetAppCameraPriorityMode(); }
  long GetAppCameraPriorityMode(bool readCamera, bool store) override { return inner_->GetAppCameraPriorityMode(readCamera, store); }
  long SetAppStartLiveView(bool mfAssist, RunningFunction fn) override { return inner_->SetAppStartLiveView(mfAssist, fn); }
  long SetAppStopLiveView(RunningFunction fn) override { return inner_->SetAppStopLiveView(fn); }
  // The restart state comes from the wrapped object, so it need not agree with the liveView field
  // above.
  bool IsAppReStartLiveView() override { return inner_->IsAppReStartLiveView(); }
  void SetAppLiveViewMode(bool running, bool restart) override { inner_->SetAppLiveViewMode(running, restart); }
  void SetShootMode(ShootMode mode, bool clearSubFolder) override { inner_->SetShootMode(mode, clearSubFolder); }
  ShootMode GetShootMode() override { return inner_->GetShootMode(); }
  long GetCameraHandle() override { return inner_->GetCameraHandle(); }
  void GetCameraCondition(_CAMERA_CONDITION* out) override { inner_->GetCameraCondition(out); }
  int GetLiveVIewImage(unsigned char* dst, long* size) override { return inner_->GetLiveVIewImage(dst, size); }
  int GetRawInJpeg(unsigned char* raw, long rawSize, unsigned char* dst, long* size) override { return inner_->GetRawInJpeg(raw, rawSize, dst, size); }
  int GetHeifInJpeg(unsigned char* heif, long heifSize, unsigned char* dst, long* size) override { return inner_->GetHeifInJpeg(heif, heifSize, dst, size); }
  void GetDefaultFolder(char* buf, bool flag) override { inner_->GetDefaultFolder(buf, flag); }
  void SetSubFolderName(std::string name) override { inner_->SetSubFolderName(name); }
  std::string GetSubFolderName() override { return inner_->GetSubFolderName(); }
  void GetUserDocumentsFolder(char* buf, bool flag) override { inner_->GetUserDocumentsFolder(buf, flag); }
  void CopySettingsFolder() override { inner_->CopySettingsFolder(); }
  long AppRelease(long mode, long* afStatus) override { return inner_->AppRelease(mode, afStatus); }
  long AppReleaseEX(long mode, long* status) override { return inner_->AppReleaseEX(mode, status); }
  void SetImageInfomation(char* text1, char* text2, char* text3) override { inner_->SetImageInfomation(text1, text2, text3); }
  void GetImageInfomation(char* text1, char* text2, char* text3) override { inner_->GetImageInfomation(text1, text2, text3); }
  void SetDummyShoot(bool on) override { inner_->SetDummyShoot(on); }
  bool GetDummyShoot() override { return inner_->GetDummyShoot(); }
  HANDLE GetDummyShootEventHandle() override { return inner_->GetDummyShootEventHandle(); }
  void SetThroughImageZoom(long zoom) override { inner_->SetThroughImageZoom(zoom); }
  bool GetExifMediaFileName(const char* path, char* fileName, char* folderName, ImageFormat format) override { return inner_->GetExifMediaFileName(path, fileName, folderName, format); }
  void SetKorvaneLROption(unsigned long options) override { inner_->SetKorvaneLROption(options); }
  int GetConnectStatus() override { return inner_->GetConnectStatus(); }
  void SetCanShoot(bool on) override { inner_->SetCanShoot(on); }
  bool IsCanShoot() override { return inner_->IsCanShoot(); }
  void GetBufferCapacity(long* framesLeft, long* totalFrames) override { inner_->GetBufferCapacity(framesLeft, totalFrames); }
  void SetBufferCapacity(long framesLeft, long totalFrames) override { inner_->SetBufferCapacity(framesLeft, totalFrames); }
  void SetCommonModel(bool on) override { inner_->SetCommonModel(on); }
  long GetOpenExCameraMode() override { return inner_->GetOpenExCameraMode(); }
  void EnterCriticalSectionForBackup(int index) override { inner_->EnterCriticalSectionForBackup(index); }
  void LeaveCriticalSectionForBackup(int index) override { inner_->LeaveCriticalSectionForBackup(index); }
  void SetMFAssistSupport(bool on) override { inner_->SetMFAssistSupport(on); }
  void RestoreMFAssistMode() override { inner_->RestoreMFAssistMode(); }
  long SetMFAssistStandard() override { return inner_->SetMFAssistStandard(); }
  void SetLiveviewSeamlessSupport(bool on) override { inner_->SetLiveviewSeamlessSupport(on); }
  void SetRestartLiveviewForShooting(bool on) override { inner_->SetRestartLiveviewForShooting(on); }
  void SetErrorAnalyseAddictionSupport(bool on) override { inner_->SetErrorAnalyseAddictionSupport(on); }
  void SetShutDown(bool on) override { inner_->SetShutDown(on); }
  void SetTransferHEIFSupport(bool on) override { inner_->SetTransferHEIFSupport(on); }
  void SetLiveviewLocalSupport(bool on) override { inner_->SetLiveviewLocalSupport(on); }
  void SetAbortGetCameraCondition(bool on) override { inner_->SetAbortGetCameraCondition(on); }
  bool GetAbortReadImage() override { return inner_->GetAbortReadImage(); }
  void SetAbortReadImage(bool on) override { inner_->SetAbortReadImage(on); }
  void SetBulkGettingProperties(bool on) override { inner_->SetBulkGettingProperties(on); }
  bool GetBulkGettingProperties() override { return inner_->GetBulkGettingProperties(); }
  // The interface takes the condition by value, so it is copied on the way in and once more for
  // the wrapped object. Later changes to the caller's own record do not reach either copy.
  void SetCameraConditionCopy(_CAMERA_CONDITION condition) override { inner_->SetCameraConditionCopy(condition); }
  bool GetWifiConnected() override { return inner_->GetWifiConnected(); }
  void SetIntervalWifiSessionThread(long ms) override { inner_->SetIntervalWifiSessionThread(ms); }
  void SetGetLiveviewDataSupport(bool on) override { inner_->SetGetLiveviewDataSupport(on); }
  void SetSettingDisconnect(bool on) override { inner_->SetSettingDisconnect(on); }
  // Not forwarded: the wrapped object's own count is unaffected, and release() frees nothing.
  long addref() override { return 1; }
  long release() override { return 1; }

 private:
  IKorvaneLR* inner_;
};

}  // namespace capstest
