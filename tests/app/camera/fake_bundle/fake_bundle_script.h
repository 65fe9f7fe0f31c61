#pragma once
// What a test scripts into the fake camera access bundle and reads back from it. The bundle and the
// test share this record by address (FakeBundle_Script), so it holds only plain data, atomics and
// the one lock and condition through which a test waits for a call.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

// Calls the fake counts, by entry point or interface method.
enum FakeCall : int {
  kFakeInit,
  kFakeExit,
  kFakeSetModulePath,
  kFakeCreateSettings,
  kFakeCreateServices,
  kFakeCreateForwarding,
  kFakeReleaseSettings,
  kFakeReleaseServices,
  kFakeReleaseForwarding,
  kFakeReadProperty,
  kFakeSetStartingMode,
  kFakeSetIntervalSession,
  kFakeGetDeviceInfoEx,
  kFakeGetMode,
  kFakeGetErrorNumber,
  kFakeSetCommonModel,
  kFakeSetShutDown,
  kFakeSetSettingDisconnect,
  kFakeAbortConditionOn,
  kFakeAbortConditionOff,
  kFakeAbortReadImageOn,
  kFakeAbortReadImageOff,
  kFakeEnterBackup0,
  kFakeLeaveBackup0,
  kFakeEnterBackup1,
  kFakeLeaveBackup1,
  kFakeSetCanShootOn,
  kFakeSetCanShootOff,
  kFakeCapRelease,
  kFakeAppRelease,
  kFakeOpenedDuringInit,
  kFakeConnectAsked,          // IsCameraConnect while the close race is armed
  kFakeOpenLockHeldForClose,  // the bundle's thread holds its open lock and raises 7
  kFakeOpenLockTimedOut,      // IsCameraConnect did not get the open lock within its bound
  kFakeClosedOnKindChange,    // that thread is done
  kFakeCallCount,
};

struct FakeBundleScript {
  // Entry points.
  std::atomic<int> initResult{0};
  std::atomic<int> exitResult{0};
  std::atomic<bool> connected{false};
  std::atomic<bool> network{false};
  // Init reports an opened camera from a thread of its own at once, as a camera already attached is.
  std::atomic<bool> openDuringInit{false};
  std::atomic<int> deviceInfoResult{0};
  char product[256] = {};  // the set model
  char firmware[256] = {};

  // Settings object.
  std::atomic<long> readPropertyResult{0};
  long intervalSession = -1;
  long intervals[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::atomic<long> lastIntervalSession{0};
  std::atomic<int> lastStartingMode{-1};

  // SDK forwarding: the camera's list of available functions, its mode, its release modes.
  std::atomic<long> apiCountResult{0};
  std::atomic<long> apiListResult{0};
  long apiCount = 0;
  long apiCodes[64] = {};
  std::atomic<long> getModeResult{0};
  std::atomic<long> getErrorResult{0};
  long errorApi = 0;
  long errorCode = 0;
  std::atomic<long> capReleaseResult{0};
  long releaseCount = 0;
  long releaseModes[16] = {};
  std::atomic<long> releaseStatus{0};

  // The waiting image: the information call's answer, then the data call's.
  std::atomic<int> imageInfoResult{0};
  std::atomic<int> imageDataResult{0};
  unsigned long imageSize = 0;  // 0: nothing waiting
  int imageFormat = 0;
  unsigned long imageKind = 0;
  char imagePair = 0;
  unsigned char imageFill = 0;  // every byte of the image
  char captureTime[20] = {};
  // The preview of the waiting image (forwarding object).
  std::atomic<long> previewInfoResult{-1};
  std::atomic<long> previewReadResult{0};
  long previewFormat = 0;
  long previewSize = 0;

  // Camera services.
  std::atomic<long> priorityMode{1};

  std::atomic<int> counts[kFakeCallCount] = {};
  std::mutex countMutex;
  std::condition_variable countChanged;

  // IsCameraConnect takes the open lock that the bundle's thread holds while it raises 7 on a
  // connection-kind change (FakeBundle_CloseOnKindChange), and waits for that thread to hold it.
  std::atomic<bool> closeRaceArmed{false};

  // How long the bundle's Exit waits for its threads before it reports them still running.
  std::atomic<long> exitThreadWaitMs{10000};

  // Called with the host's user pointer while the settings object reads the record (event 104).
  void (*onSettingsRead)(void* user) = nullptr;

  void SetModel(const char* name, const char* version) {
    std::strncpy(product, name, sizeof product - 1);
    std::strncpy(firmware, version, sizeof firmware - 1);
  }
  int Count(FakeCall call) const { return counts[call].load(); }
  void Counted(FakeCall call) {
    {
      std::lock_guard<std::mutex> hold(countMutex);
      ++counts[call];
    }
    countChanged.notify_all();
  }
  // Waits until call has been made at least n times; false when the bound passed first.
  bool WaitForCount(FakeCall call, int n, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> hold(countMutex);
    return countChanged.wait_for(hold, bound, [&] { return counts[call].load() >= n; });
  }
};

extern "C" {
typedef FakeBundleScript* (*FakeBundleScriptFn)();
// Calls the host callback given to Init, on the calling thread, with the fake camera handle.
typedef long (*FakeBundleRaiseFn)(long event);
// The same from a thread of the bundle's own, as its connection thread raises 100 and 7; the
// bundle's Exit joins it.
typedef void (*FakeBundleRaiseOnThreadFn)(long event);
// From a thread of the bundle's own: once IsCameraConnect was asked, takes the open lock and raises
// 7 under it, as the connection thread closes the camera when the connection kind changed.
typedef void (*FakeBundleCloseOnKindChangeFn)();
// Joins every thread of the bundle's own that is left (a test's clean-up after a failed Exit).
typedef void (*FakeBundleJoinThreadsFn)();
// Calls of KLR_GetProp, KLR_SetProp and KLR_CapProp with the API code.
typedef int (*FakeBundlePropCountFn)(long apiCode);
}
