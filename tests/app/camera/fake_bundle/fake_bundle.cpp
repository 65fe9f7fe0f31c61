// A fake camera access bundle for the camera object's fault tests: the twelve entry points (a build
// may leave any one out), the three interface objects with scripted answers, and call counts.
#include <condition_variable>
#include <cstdarg>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "access/korvanelr.h"
#include "access/korvanelr_objects.h"
#include "fake_bundle_script.h"
#include "port/export.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

// Stands in for a camera bundle: exported functions and interface objects take their answers from
// one shared g_script and count many of the calls there. Init stores the caller's callback, and
// CreateIF hands out the settings, services and forwarding objects. Events reach the callback on
// the calling thread or on threads the bundle starts itself. Exit waits for those threads before
// it clears the handle and the callback. A separate lock and a pair of counted steps let a test
// replay a camera closing while a connection query is under way.
FakeBundleScript g_script;
// Set by Init and cleared by a successful Exit; while it is null, FakeBundle_Raise returns -1.
EventCallback g_callback = nullptr;
void* g_user = nullptr;
char* g_cameraHandleTarget = nullptr;
// Events carry this pointer, and GetCameraHandle returns the same one. It is not null itself,
// though the pointer it refers to is.
char** g_cameraHandle = &g_cameraHandleTarget;
// A made-up address that serves only as a non-null mark for an initialised handle. It must not be
// dereferenced.
_KORVANELR_INFO* const kRecord = reinterpret_cast<_KORVANELR_INFO*>(0x4b4c5200);
std::mutex g_propMutex;
// Guarded by g_propMutex and keyed by API code.
std::map<long, int> g_propCounts;

// The bundle's own threads (its connection thread's events): started by the bundle, joined by Exit.
std::mutex g_threadsMutex;
std::condition_variable g_threadsEnded;
std::vector<std::thread> g_threads;
// Counts bodies that have not finished yet. It can be lower than the size of g_threads, since a
// finished thread stays in the list until it is joined.
int g_threadsRunning = 0;

void StartBundleThread(std::function<void()> body) {
  std::lock_guard<std::mutex> hold(g_threadsMutex);
  // Raised before the thread exists and under the lock, so a join that follows cannot find 0 while
  // a new thread has yet to run.
  ++g_threadsRunning;
  g_threads.emplace_back([body = std::move(body)] {
    body();
    {
      // The scope ends before the notification, so a woken waiter does not run straight into a
      // held mutex.
      std::lock_guard<std::mutex> ended(g_threadsMutex);
      --g_threadsRunning;
    }
    g_threadsEnded.notify_all();
  });
}

// Joins the bundle's threads; false, leaving them, when one has not ended within the bound.
bool JoinBundleThreads(std::chrono::milliseconds bound) {
  std::vector<std::thread> threads;
  {
    std::unique_lock<std::mutex> hold(g_threadsMutex);
    // On a time-out the list is left as it is, so a later call can wait for the same threads
    // again.
    if (!g_threadsEnded.wait_for(hold, bound, [] { return g_threadsRunning == 0; })) return false;
    // Taking the threads out of the shared list lets the joins run without the mutex.
    threads.swap(g_threads);
  }
  for (std::thread& thread : threads) thread.join();
  return true;
}

void Count(FakeCall call) { g_script.Counted(call); }

// The bundle's open lock: its thread holds it while it closes the camera on a connection-kind change.
// Recursive, and a wait for it has a bound (built on a plain mutex, which every checker follows).
class OpenLock {
 public:
  // Waits until the lock is free or already belongs to this thread, then adds one level. A thread
  // that enters twice has depth 2 and must leave twice. On a time-out it returns false and the
  // caller must not call Leave.
  bool Enter(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> hold(mutex_);
    const std::thread::id self = std::this_thread::get_id();
    if (!free_.wait_for(hold, bound, [&] { return depth_ == 0 || owner_ == self; })) return false;
    owner_ = self;
    ++depth_;
    return true;
  }
  void Leave() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // The owner is forgotten only at the outermost Leave; until then other threads keep waiting.
      if (--depth_ == 0) owner_ = {};
    }
    free_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable free_;
  std::thread::id owner_;
  int depth_ = 0;
};
OpenLock g_openLock;
// How long a connection query waits for the closing thread before it gives up and counts a
// time-out.
constexpr auto kOpenLockBound = std::chrono::seconds(10);
void CountProp(long apiCode) {
  std::lock_guard<std::mutex> hold(g_propMutex);
  ++g_propCounts[apiCode];
}

// The reference count every object shares; release frees the object at 0 and counts it.
template <typename Base>
class Counted : public Base {
 public:
  explicit Counted(FakeCall releaseCall) : releaseCall_(releaseCall) {}
  long addref() override { return ++refs_; }
  long release() override {
    // The count is copied to a local because refs_ no longer exists after delete this, and the
    // result is still returned.
    const long left = --refs_;
    if (left <= 0) {
      Count(releaseCall_);
      delete this;
    }
    return left;
  }
  // Virtual, so that delete this in release also destroys the derived object, including the
  // mutexes of FakeServices.
  virtual ~Counted() = default;

 private:
  // Starts at 1: the reference belongs to whoever called CreateIF, and a single release without an
  // addref frees the object.
  long refs_ = 1;
  FakeCall releaseCall_;
};

class FakeSettings final : public Counted<IKorvaneLR_Property> {
 public:
  FakeSettings() : Counted(kFakeReleaseSettings) {}
  long WriteProperty(_KORVANELR_PROPERTY*) override { return 0; }
  // A scripted failure returns before the record is touched and before any event. On success the
  // fields are filled first, then the hook and the event run, both inside this call.
  long ReadProperty(_KORVANELR_PROPERTY* record) override {
    Count(kFakeReadProperty);
    if (g_script.readPropertyResult != 0) return g_script.readPropertyResult;
    // The record is packed: its fields are written by value, never through a pointer.
    record->IntervalWifiSession = g_script.intervalSession;
    record->IntervalWifiCameraEvent = g_script.intervals[0];
    record->IntervalWifiReadImageForPreview = g_script.intervals[1];
    record->IntervalWifiReadImageForLiveviewL = g_script.intervals[2];
    record->IntervalWifiReadImageForLiveviewM = g_script.intervals[3];
    record->IntervalWifiReadImageForLiveviewS = g_script.intervals[4];
    record->IntervalWifiGetCommand = g_script.intervals[5];
    record->IntervalNewImagesForGetLiveviewData = g_script.intervals[6];
    // The hook runs ahead of the event, so a test can step in after the fields are written but
    // before the callback hears of it.
    if (g_script.onSettingsRead != nullptr) g_script.onSettingsRead(g_user);
    // Delivered on the caller's thread before ReadProperty returns, so the handler runs under any
    // lock the caller holds.
    if (g_callback) g_callback(g_cameraHandle, kEventSettingsRead, g_user);
    return 0;
  }
  long SetStartingMode(int mode) override {
    Count(kFakeSetStartingMode);
    g_script.lastStartingMode = mode;
    return 0;
  }
};

// Mostly inert answers. What it does keep is the priority mode and last session interval in
// g_script, and the abort flag and two backup locks in the object itself.
class FakeServices final : public Counted<IKorvaneLR> {
 public:
  FakeServices() : Counted(kFakeReleaseServices) {}
  // The mode is kept in the script, so the forwarding object's KLR_GetPriorityMode reports what
  // was set here.
  long SetAppCameraPriorityMode(long mode, long, bool) override {
    g_script.priorityMode = mode;
    return 0;
  }
  long SetTempPCPriorityModeForShoot() override { return 0; }
  void ReSetAppCameraPriorityMode() override {}
  long GetAppCameraPriorityMode(bool, bool) override { return g_script.priorityMode; }
  long SetAppStartLiveView(bool, RunningFunction) override { return 0; }
  long SetAppStopLiveView(RunningFunction) override { return 0; }
  bool IsAppStartLiveView() override { return false; }
  bool IsAppReStartLiveView() override { return false; }
  void SetAppLiveViewMode(bool, bool) override {}
  void SetShootMode(ShootMode, bool) override {}
  ShootMode GetShootMode() override { return kShootNone; }
  long GetCameraHandle() override { return reinterpret_cast<long>(g_cameraHandle); }
  void GetCameraCondition(_CAMERA_CONDITION*) override {}
  int GetLiveVIewImage(unsigned char*, long*) override { return -1; }
  int GetRawInJpeg(unsigned char*, long, unsigned char*, long*) override { return -6; }
  int GetHeifInJpeg(unsigned char*, long, unsigned char*, long*) override { return -6; }
  void GetDefaultFolder(char* buf, bool) override { buf[0] = '\0'; }
  void SetSubFolderName(std::string) override {}
  std::string GetSubFolderName() override { return {}; }
  void GetUserDocumentsFolder(char* buf, bool) override { buf[0] = '\0'; }
  void CopySettingsFolder() override {}
  long AppRelease(long, long*) override {
    Count(kFakeAppRelease);
    return 0;
  }
  long AppReleaseEX(long, long*) override { return 0; }
  void SetImageInfomation(char*, char*, char*) override {}
  void GetImageInfomation(char*, char*, char*) override {}
  void SetDummyShoot(bool) override {}
  bool GetDummyShoot() override { return false; }
  HANDLE GetDummyShootEventHandle() override { return nullptr; }
  void SetThroughImageZoom(long) override {}
  bool GetExifMediaFileName(const char*, char*, char*, ImageFormat) override { return false; }
  void SetKorvaneLROption(unsigned long) override {}
  int GetConnectStatus() override { return g_script.connected ? 1 : 0; }
  void SetCanShoot(bool on) override { Count(on ? kFakeSetCanShootOn : kFakeSetCanShootOff); }
  bool IsCanShoot() override { return true; }
  void GetBufferCapacity(long* framesLeft, long* totalFrames) override { *framesLeft = *totalFrames = 0; }
  void SetBufferCapacity(long, long) override {}
  void SetCommonModel(bool) override { Count(kFakeSetCommonModel); }
  long GetOpenExCameraMode() override { return 1; }
  // Index 0 selects the first lock and any other index the second. The call is counted before it
  // locks, so a test can see a caller that is still blocked.
  void EnterCriticalSectionForBackup(int index) override {
    Count(index == 0 ? kFakeEnterBackup0 : kFakeEnterBackup1);
    (index == 0 ? backup0_ : backup1_).lock();
  }
  // Counted while the lock is still held, so the leave is recorded before another thread can get
  // in.
  void LeaveCriticalSectionForBackup(int index) override {
    Count(index == 0 ? kFakeLeaveBackup0 : kFakeLeaveBackup1);
    (index == 0 ? backup0_ : backup1_).unlock();
  }
  void SetMFAssistSupport(bool) override {}
  void RestoreMFAssistMode() override {}
  long SetMFAssistStandard() override { return 0; }
  void SetLiveviewSeamlessSupport(bool) override {}
  void SetRestartLiveviewForShooting(bool) override {}
  void SetErrorAnalyseAddictionSupport(bool) override {}
  bool IsRetryWithErrorCode(long, bool) override { return false; }
  bool IsRetryBySetForceModeShoot(long) override { return false; }
  void SetShutDown(bool) override { Count(kFakeSetShutDown); }
  void SetTransferHEIFSupport(bool) override {}
  void SetLiveviewLocalSupport(bool) override {}
  // Only the switching is counted here. The image-read abort below also keeps its state, because
  // GetAbortReadImage reports it back.
  void SetAbortGetCameraCondition(bool on) override { Count(on ? kFakeAbortConditionOn : kFakeAbortConditionOff); }
  bool GetAbortReadImage() override { return abortRead_; }
  void SetAbortReadImage(bool on) override {
    // Stored before the call is counted, so a test that waits for the count finds the new flag in
    // place.
    abortRead_ = on;
    Count(on ? kFakeAbortReadImageOn : kFakeAbortReadImageOff);
  }
  void SetBulkGettingProperties(bool) override {}
  bool GetBulkGettingProperties() override { return false; }
  void SetCameraConditionCopy(_CAMERA_CONDITION) override {}
  bool GetWifiConnected() override { return g_script.network; }
  void SetIntervalWifiSessionThread(long ms) override {
    Count(kFakeSetIntervalSession);
    g_script.lastIntervalSession = ms;
  }
  void SetGetLiveviewDataSupport(bool) override {}
  void SetSettingDisconnect(bool) override { Count(kFakeSetSettingDisconnect); }

 private:
  // Recursive, so one thread may enter the same index again, provided it leaves as often as it
  // entered.
  std::recursive_mutex backup0_, backup1_;
  std::atomic<bool> abortRead_{false};
};

// Capability calls without a script report a count of 0 and succeed. Plain getters such as
// KLR_GetAEMode return 0 without writing their output, so the caller's variable keeps its earlier
// value.
class FakeForwarding final : public Counted<IKorvaneLR_ZSDKAPI> {
 public:
  FakeForwarding() : Counted(kFakeReleaseForwarding) {}
  // The comma expression stores the output first and then returns 0; other one-line methods here
  // use the same form.
  long KLR_GetPriorityMode(long* mode) override { return *mode = g_script.priorityMode, 0; }
  long KLR_SetPriorityMode(long) override { return 0; }
  long KLR_CapAEMode(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetAEMode(long*) override { return 0; }
  long KLR_SetAEMode(long) override { return 0; }
  long KLR_CapLensZoomPos(long* count, long*, long*, long*) override { return *count = 0, 0; }
  long KLR_GetLensZoomPos(long*) override { return 0; }
  long KLR_SetLensZoomPos(long) override { return 0; }
  long KLR_CapAperture(long, long* count, long*) override { return *count = 0, 0; }
  long KLR_GetAperture(long*) override { return 0; }
  long KLR_SetAperture(long) override { return 0; }
  long KLR_CapShutterSpeed(long* count, long*, long*) override { return *count = 0, 0; }
  long KLR_GetShutterSpeed(long*, long*) override { return 0; }
  long KLR_SetShutterSpeed(long, long) override { return 0; }
  long KLR_CapSensitivity(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetSensitivity(long*) override { return 0; }
  long KLR_SetSensitivity(long) override { return 0; }
  long KLR_CapWBMode(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetWBMode(long*) override { return 0; }
  long KLR_SetWBMode(long) override { return 0; }
  long KLR_CapWBColorTemp(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetWBColorTemp(long*) override { return 0; }
  long KLR_SetWBColorTemp(long) override { return 0; }
  long KLR_CapExposureBias(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetExposureBias(long*) override { return 0; }
  long KLR_SetExposureBias(long) override { return 0; }
  long KLR_CapMeteringMode(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetMeteringMode(long*) override { return 0; }
  long KLR_SetMeteringMode(long) override { return 0; }
  long KLR_CapDynamicRange(long* count, long*) override { return *count = 0, 0; }
  long KLR_SetDynamicRange(long) override { return 0; }
  long KLR_GetDynamicRange(long*) override { return 0; }
  long KLR_CapForceMode(long* count, long*) override { return *count = 0, 0; }
  long KLR_SetForceMode(long) override { return 0; }
  long KLR_CapDriveMode(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetDriveMode(long*) override { return 0; }
  long KLR_SetDriveMode(long) override { return 0; }
  long KLR_CapMode(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetMode(long* mode) override {
    Count(kFakeGetMode);
    *mode = 1;
    // The mode is written even when the scripted result is a failure, so callers have to go by the
    // return value.
    return g_script.getModeResult;
  }
  long KLR_SetMode(long) override { return 0; }
  // Works in two steps: with a null list it gives only the number of modes, and with a list it
  // also fills the modes in. A scripted failure leaves both outputs alone.
  long KLR_CapRelease(long* count, long* modes) override {
    Count(kFakeCapRelease);
    if (g_script.capReleaseResult != 0) return g_script.capReleaseResult;
    // Copies no more entries than the caller has room for, then reports the full number. With 5
    // scripted modes and room for 3, three are written and the count becomes 5.
    if (modes != nullptr)
      for (long i = 0; i < g_script.releaseCount && i < *count; ++i) modes[i] = g_script.releaseModes[i];
    *count = g_script.releaseCount;
    return 0;
  }
  long KLR_CapReleaseEx(long* count, long*) override { return *count = 0, 0; }
  long KLR_GetReleaseStatus(long* status) override { return *status = g_script.releaseStatus, 0; }
  // The variable arguments are ignored and no output is written. Capability, get and set calls
  // share one count per API code, so FakeBundle_PropCount returns their sum.
  long KLR_CapProp(long apiCode, long, ...) override { return CountProp(apiCode), 0; }
  long KLR_GetProp(long apiCode, long, ...) override { return CountProp(apiCode), 0; }
  long KLR_SetProp(long apiCode, long, ...) override { return CountProp(apiCode), 0; }
  long KLR_ReadImageInfo(ZSDK_ImageInformation* info) override {
    info->format = g_script.previewFormat;
    info->thumbnailSize = g_script.previewSize;
    // The fields above are filled whatever result is scripted, so a failing call still leaves a
    // format and a size.
    return g_script.previewInfoResult;
  }
  long KLR_ReadImage(unsigned char*, unsigned long) override { return -1; }
  long KLR_ReadPreview(unsigned char* data, unsigned long size) override {
    if (g_script.previewReadResult != 0) return g_script.previewReadResult;
    // Fills the caller's whole buffer with one byte value, so data must have room for size bytes.
    std::memset(data, 0xD8, size);
    return 0;
  }
  long KLR_GetErrorNumber(long* apiCode, long* errorCode) override {
    Count(kFakeGetErrorNumber);
    *apiCode = g_script.errorApi;
    *errorCode = g_script.errorCode;
    return g_script.getErrorResult;
  }
  long KLR_GetBufferCapacity(long* framesLeft, long* totalFrames) override { return *framesLeft = *totalFrames = 0, 0; }
  long KLR_CapMediaRecord(long* count, long*) override { return *count = 0, 0; }
  long KLR_SetMediaRecord(long) override { return 0; }
  long KLR_GetMediaRecord(long*) override { return 0; }
  long KLR_GetDeviceInfo(ZSDK_DeviceInformation*) override { return 0; }
  // A call with no list returns the number of codes, a second call the codes themselves. Each step
  // has its own scripted result, so either can fail alone.
  long KLR_GetDeviceInfoEx(ZSDK_DeviceInformation*, long* count, long* codes) override {
    Count(kFakeGetDeviceInfoEx);
    if (codes == nullptr) {
      *count = g_script.apiCount;
      return g_script.apiCountResult;
    }
    if (g_script.apiListResult != 0) return g_script.apiListResult;
    // Bounded by both the script and the room the caller states in *count, which this step leaves
    // unchanged.
    for (long i = 0; i < g_script.apiCount && i < *count; ++i) codes[i] = g_script.apiCodes[i];
    return 0;
  }
  long KLR_GetFirmwareVersion(char* version) override {
    // Copies up to the terminator, so the caller's buffer must hold the scripted text and its
    // final zero byte.
    std::strcpy(version, g_script.firmware);
    return 0;
  }
  long KLR_GetLensInfo(ZSDK_LensInformation*) override { return 0; }
  long KLR_GetLensVersion(char* version) override { return version[0] = '\0', 0; }
  long KLR_SetBackupSettings(long, unsigned char*) override { return 0; }
  long KLR_GetBackupSettings(long*, unsigned char*) override { return 0; }
};

}  // namespace

// Returns the live script, not a copy, so a change made through it affects the calls that follow.
CAPDECK_EXPORT FakeBundleScript* FakeBundle_Script() { return &g_script; }

// Runs the callback on the calling thread and passes its result on. It returns -1 before Init and
// after a successful Exit.
CAPDECK_EXPORT long FakeBundle_Raise(long event) {
  return g_callback != nullptr ? g_callback(g_cameraHandle, event, g_user) : -1;
}

// The callback's result is dropped. The thread is registered with the others, so Exit waits for
// it.
CAPDECK_EXPORT void FakeBundle_RaiseOnThread(long event) {
  StartBundleThread([event] { FakeBundle_Raise(event); });
}

// Plays the closing side of a race with IsCameraConnect, which must have closeRaceArmed set to
// take part. The order is fixed by counts: the query is counted, this thread takes the open lock
// and counts that, and only then does the query try the lock.
CAPDECK_EXPORT void FakeBundle_CloseOnKindChange() {
  StartBundleThread([] {
    g_script.WaitForCount(kFakeConnectAsked, 1);
    // The hour serves as no practical limit; the short bound is on the query's side.
    g_openLock.Enter(std::chrono::hours(1));
    Count(kFakeOpenLockHeldForClose);
    // The handler runs with the open lock held. If it needs a lock that the querying thread holds,
    // neither side moves until the query's ten seconds are over.
    FakeBundle_Raise(kEventCameraClosed);
    g_openLock.Leave();
    // Counted after the lock is released, so a test that waits for this count knows the whole
    // closing is done.
    Count(kFakeClosedOnKindChange);
  });
}

CAPDECK_EXPORT void FakeBundle_JoinThreads() { JoinBundleThreads(std::chrono::hours(1)); }

CAPDECK_EXPORT int FakeBundle_PropCount(long apiCode) {
  std::lock_guard<std::mutex> hold(g_propMutex);
  // Uses find rather than the index operator, so asking about a code that was not called adds no
  // entry.
  auto it = g_propCounts.find(apiCode);
  return it == g_propCounts.end() ? 0 : it->second;
}

CAPDECK_EXPORT void SetModulePath(const char*) { Count(kFakeSetModulePath); }

CAPDECK_EXPORT int ReceiveNotification(_KORVANELR_INFO** handle, bool) { return *handle != nullptr ? 0 : -4; }

// The handle and callback are set even when the script makes Init fail. With openDuringInit, the
// opening is reported from a bundle thread and may arrive before Init has returned.
CAPDECK_EXPORT int Init(_KORVANELR_INFO** handle, EventCallback callback, void* user) {
  Count(kFakeInit);
  *handle = kRecord;
  // Must be set before the thread below starts, since that thread calls it without a null check.
  g_callback = callback;
  g_user = user;
  if (g_script.openDuringInit) {
    // Set ahead of the event, so a handler that asks for the connection already gets a yes.
    g_script.connected = true;
    StartBundleThread([] {
      g_callback(g_cameraHandle, kEventCameraOpened, g_user);
      Count(kFakeOpenedDuringInit);
    });
  }
  return g_script.initResult;
}

// Each failure leaves the handle and callback in place, so the caller can try again. A busy result
// means a bundle thread outlasted exitThreadWaitMs; a scripted failure comes after the threads
// have been joined.
CAPDECK_EXPORT int Exit(_KORVANELR_INFO** handle) {
  Count(kFakeExit);
  // The join has to come before the callback is cleared, because a running thread may still be
  // about to call it.
  if (!JoinBundleThreads(std::chrono::milliseconds(g_script.exitThreadWaitMs.load()))) return kKLRBusy;
  if (g_script.exitResult != 0) return g_script.exitResult;
  *handle = nullptr;
  g_callback = nullptr;
  return 0;
}

CAPDECK_EXPORT int IsCameraConnect(_KORVANELR_INFO** handle, char* connected) {
  if (*handle == nullptr) return -4;
  if (g_script.closeRaceArmed) {
    Count(kFakeConnectAsked);
    // Waits until the closing thread really holds the open lock, so the attempt below is sure to
    // meet it and not slip in first.
    g_script.WaitForCount(kFakeOpenLockHeldForClose, 1);
    // Bounded: a caller that holds a lock the closing thread waits for would otherwise never get it.
    if (!g_openLock.Enter(kOpenLockBound)) {
      // A time-out is recorded for the test to check, and the query still goes on to answer.
      Count(kFakeOpenLockTimedOut);
    } else {
      // The lock was needed only to wait for the closing to finish, so it is given back at once.
      g_openLock.Leave();
    }
  }
  *connected = g_script.connected ? 1 : 0;
  return 0;
}

// A null handle and a missing connection both give -4. A scripted failure comes next and leaves
// the output untouched.
CAPDECK_EXPORT int GetDeviceInfo(_KORVANELR_INFO** handle, ZSDK_DeviceInformation* out) {
  if (*handle == nullptr || !g_script.connected) return -4;
  if (g_script.deviceInfoResult != 0) return g_script.deviceInfoResult;
  // Copies as many bytes as the destination field holds, so the script's arrays must be at least
  // that large.
  std::memcpy(out->strProductName, g_script.product, sizeof out->strProductName);
  std::memcpy(out->strFirmware, g_script.firmware, sizeof out->strFirmware);
  return 0;
}

// Called twice for one image: a null buffer asks for size, format, kind and pair, and a second
// call fetches the data.
CAPDECK_EXPORT int ReadImage(_KORVANELR_INFO** handle, char* buffer, unsigned long* size, int* format,
                             unsigned long* kind, char*, char*, char*, char* pair, char* captureTime) {
  if (*handle == nullptr) return -4;
  if (buffer == nullptr) {
    *size = g_script.imageSize;
    *format = g_script.imageFormat;
    *kind = g_script.imageKind;
    *pair = g_script.imagePair;
    // The details are written before the result is returned, so a scripted failure still comes
    // with filled outputs.
    return g_script.imageInfoResult;
  }
  if (g_script.imageDataResult != 0) return g_script.imageDataResult;
  // The length comes from the caller's *size, which must not exceed the buffer.
  std::memset(buffer, g_script.imageFill, *size);
  // The capture time is optional and is skipped when the caller passes null.
  if (captureTime != nullptr) std::memcpy(captureTime, g_script.captureTime, sizeof g_script.captureTime);
  return 0;
}

CAPDECK_EXPORT int GetCameraCondition(_KORVANELR_INFO**, _CAMERA_CONDITION*, bool) { return -4; }

CAPDECK_EXPORT int Shoot(_KORVANELR_INFO**) { return -4; }

CAPDECK_EXPORT int GetLiveviewData(_KORVANELR_INFO**) { return -1; }

// Creates a new object on each call for a known type, and the caller owns its first reference. An
// unknown type sets the output to null and returns -1.
CAPDECK_EXPORT long CreateIF(_KORVANELR_INFO*, unsigned long type, IKorvaneLR_OBJ** out) {
  switch (type) {
    case kObjectSettings: Count(kFakeCreateSettings); *out = new FakeSettings; return 0;
    case kObjectCameraServices:
      // Slow enough that the opening reported by Init's thread arrives before the object exists.
      if (g_script.openDuringInit) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Count(kFakeCreateServices);
      *out = new FakeServices;
      return 0;
    case kObjectSdkForwarding: Count(kFakeCreateForwarding); *out = new FakeForwarding; return 0;
    default: *out = nullptr; return -1;
  }
}

CAPDECK_EXPORT long CameraDisconnect(_KORVANELR_INFO**) { return 0; }
