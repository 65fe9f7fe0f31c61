// Init, Exit and the session's other entry points that are not about images, shooting or the
// camera condition.
#include "session/session_entries.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "connection/connection_steps.h"
#include "connection/mtp_message.h"
#include "connection/sdk_lock.h"
#include "loader/korvane_sdk.h"
#include "platform/debuglog.h"
#include "platform/handles.h"
#include "platform/utilities.h"
#include "port/clock.h"
#include "port/runloop.h"
#include "session/bundle_state.h"
#include "session/export_guard.h"
#include "session/host_toolkit.h"
#include "session/session_record.h"
#include "objects/camera_services_object.h"
#include "objects/forwarding_object.h"
#include "settings/property_object.h"

namespace {

constexpr unsigned long kClosePauseMs = 600;
constexpr unsigned long kMainThreadWaitSliceMs = 10;

HANDLE StartWithPlatform(LPTHREAD_START_ROUTINE routine, void* argument, unsigned long* startError) {
  return _beginthreadex(nullptr, 0, routine, argument, 0, startError);
}

std::atomic<ThreadStarter> g_threadStarter{StartWithPlatform};

// Waits for the thread to end; on the main thread the main loop keeps turning meanwhile, so a
// block the thread dispatched to it can run.
long WaitForThreadEnd(HANDLE thread, unsigned long ms) {
  if (!port::IsMainThread()) return WaitForSingleObject(thread, ms);
  const long long deadline = port::now_ms() + static_cast<long long>(ms);
  for (;;) {
    const long result = WaitForSingleObject(thread, kMainThreadWaitSliceMs);
    if (result != WAIT_TIMEOUT) return result;
    if (port::now_ms() >= deadline) return WAIT_TIMEOUT;
    port::RunMainLoopSlice(0);
  }
}

// Stops the connection thread: 0 when it ended (its handle and the exit event are then closed),
// else the wait's result with both kept for another try.
long StopSessionThread(_KORVANELR_INFO* record) {
  SetEvent(record->exitEvent);
  // On the main thread the wait below keeps the main loop turning, so the thread's blocks there
  // run. From another thread the main thread may not turn (it may be waiting for this very call):
  // a thread waiting for the main queue (the USB-mode alert) is let go.
  if (!port::IsMainThread()) StopMtpMessageWaits();
  debugmsg("waiting SessionThread start");
  const long result = WaitForThreadEnd(record->sessionThread, kSessionThreadEndMs);
  if (result != WAIT_OBJECT_0) return result;
  debugmsg("waiting SessionThread end");
  unsigned long joined = 0;
  GetExitCodeThread(record->sessionThread, &joined);
  CloseHandle(record->sessionThread);
  CloseHandle(record->exitEvent);
  {
    SectionLock g(cs_boOpen);
    record->sessionThread = nullptr;
  }
  record->exitEvent = nullptr;
  return 0;
}

}  // namespace

void SetSessionThreadStarter(ThreadStarter starter) { g_threadStarter = starter ? starter : StartWithPlatform; }

static int InitBody(_KORVANELR_INFO** handle, EventCallback callback, void* user) {
  if (!handle) return kKLRNoSession;
  InitLogFile("/tmp/kvdbg/kv_plugin.log");
  debugmsg("Init start");
  auto* record = new _KORVANELR_INFO;
  *handle = record;
  record->dummyShotEvent = CreateEvent(nullptr, 1, 0, nullptr);
  record->callback = callback;
  record->user = user;
  InstallHostToolkit();

  auto* loader = new CKorvaneSDK(nullptr, "/", callback, user);
  if (loader->GetError() != CKorvaneSDK::kLoaded) {
    delete loader;
    return kKLRNotLoaded;
  }
  record->loader = loader;
  record->lockFile = SyncLock();
  if (record->lockFile == -1) return kKLRLockHeld;
  record->exitEvent = CreateEvent(nullptr, 0, 0, nullptr);
  ResumeMtpMessageWaits();
  unsigned long startError = 0;
  // Started and published under the lock CameraDisconnect reads the thread under: a disconnect
  // that gets in before Init returns waits for the handle and stops the thread, rather than
  // closing the camera beside a thread about to open it.
  SectionLock published(cs_boOpen);
  HANDLE thread = g_threadStarter.load()(ThreadSession, record, &startError);
  if (!thread || thread == INVALID_HANDLE_VALUE || startError != 0) {
    // The platform hands out a handle also when the thread did not start.
    if (thread && thread != INVALID_HANDLE_VALUE) CloseHandle(thread);
    record->sessionThread = nullptr;
    return kKLRThreadNotStarted;
  }
  record->sessionThread = thread;
  return kKLRSuccess;
}

static int ExitBody(_KORVANELR_INFO** handle) {
  if (!handle) return kKLRNoSession;
  _KORVANELR_INFO* record = *handle;
  if (!record) return kKLRSuccess;
  // A host call still inside ReadImage, Shoot or GetLiveviewData uses the loader and its lock:
  // none is let in any more, and those inside are waited for.
  if (!record->hostCalls.CloseAndWait(kSessionThreadEndMs)) {
    debugmsg("timeout host calls end");
    return kKLRBusy;
  }
  {
    // A host thread reading an image sets this event under the SDK lock.
    SdkLock sdk(record->loader);
    if (record->dummyShotEvent) CloseHandle(record->dummyShotEvent);
    record->dummyShotEvent = nullptr;
  }
  if (record->sessionThread) {
    const long result = StopSessionThread(record);
    if (result != 0) {
      debugmsg("timeout SessionThread end dRet=[%d]", static_cast<int>(result));
      return kKLRBusy;
    }
  }
  if (record->exitEvent) {
    CloseHandle(record->exitEvent);
    record->exitEvent = nullptr;
  }
  delete record->loader;
  record->loader = nullptr;
  if (record->lockFile != -1) {
    SyncUnlock(record->lockFile);
    ::close(record->lockFile);
    record->lockFile = -1;
  }
  delete record;
  *handle = nullptr;
  return kKLRSuccess;
}

static int IsCameraConnectBody(_KORVANELR_INFO** handle, char* connected) {
  if (connected) *connected = 0;
  if (!handle || !*handle) return kKLRNoSession;
  SectionLock g(cs_boOpen);
  if (!(*handle)->connected) return kKLRNoSession;
  if (connected) *connected = 1;
  return kKLRSuccess;
}

static int GetDeviceInfoBody(_KORVANELR_INFO** handle, ZSDK_DeviceInformation* out) {
  if (!handle || !*handle || !out) return kKLRNoSession;
  _KORVANELR_INFO* record = *handle;
  SectionLock g(cs_boOpen);
  if (!record->connected) return kKLRNoSession;
  SectionLock d(cs_cameraDeviceInfo);
  std::memcpy(out, &record->deviceInfo, sizeof record->deviceInfo);
  return kKLRSuccess;
}

static int ReceiveNotificationBody(_KORVANELR_INFO** handle, bool sleep) {
  debugmsg("Receive Notification Start.");
  if (!handle || !*handle) {
    debugmsg("Receive Notification Finish With Error.");
    return kKLRNoSession;
  }
  _KORVANELR_INFO* record = *handle;
  SdkLock sdk(record->loader);
  if (sleep) {
    debugmsg("  Receive Sleep Notification.");
    record->asleep = true;
    SectionLock g(cs_boOpen);
    if (record->connected) {
      debugmsg("    Device Disconnecte Start!");
      record->connected = false;
      record->openMode = 0;
      {
        SectionLock c(cs_cameraCondition);
        record->condition.cameraName[0] = '\0';
      }
      // As every other close of an open camera: the host unbinds it on 7, so the open after the
      // wake does not bind a second time over the first.
      if (record->callback) {
        SendEvent(record, kEventCameraClosed);
        record->throughImageZoom = 1;
      }
      Sleep(kClosePauseMs);
      const ZSDK_CameraHandle camera = record->cameraHandle.exchange(nullptr);
      if (record->loader && camera) record->loader->m_api.ZSDK_Close(camera);
      debugmsg("    Device Disconnecte Finish!");
    }
  } else {
    debugmsg("    Receive Wakeup Notification.");
    record->asleep = false;
  }
  debugmsg("Receive Notification Finish.");
  return kKLRSuccess;
}

long CreateIF(_KORVANELR_INFO* record, unsigned long type, IKorvaneLR_OBJ** out) {
  if (!out) return 0;
  *out = nullptr;
  try {
    if (type == kObjectSettings) *out = new Obj_KorvaneLR_Property(record);
    else if (type == kObjectCameraServices) *out = new Obj_KorvaneLR(record);
    else if (type == kObjectSdkForwarding) *out = new Obj_KorvaneLR_ZSDKAPI(record);
  } catch (...) {
    *out = nullptr;
  }
  return 0;
}

// The close runs on the connection thread as it ends, so it cannot land in the middle of an open
// there: a camera being opened is either announced (event 100) before its close (event 7) or not
// at all. Only without a running thread is it closed here.
static long CameraDisconnectBody(_KORVANELR_INFO** handle) {
  if (!handle || !*handle) return 0;
  _KORVANELR_INFO* record = *handle;
  bool running = false;
  {
    SectionLock g(cs_boOpen);
    running = record->sessionThread != nullptr;
  }
  if (running) {
    record->disconnectAtThreadEnd = true;
    // Not ended in time: it closes the camera when it does end, and Exit waits for it again.
    if (StopSessionThread(record) != 0) return 0;
  }
  if (!record->closedAtThreadEnd.exchange(false)) cameraClose(record);
  record->disconnectAtThreadEnd = false;
  return 0;
}

int SetStartingMode(int mode) {
  *StartingModeRetention::GetInstance() = static_cast<std::uint32_t>(mode);
  return 0;
}

int EnterCriticalSectionForBackup(int index) {
  if (index < 0 || index > 1) return -1;
  return cs_BackupSettings[index].EnterCriticalSection();
}

int LeaveCriticalSectionForBackup(int index) {
  if (index < 0 || index > 1) return -1;
  return cs_BackupSettings[index].LeaveCriticalSection();
}

void SetKorvaneLROption(unsigned long options) { g_dwKorvaneLROptions = options; }

// The entry points: whatever escapes a body is logged and answered with the entry's failure.
int Init(_KORVANELR_INFO** handle, EventCallback callback, void* user) {
  return Guarded("Init", int{kKLRNotLoaded}, [&] { return InitBody(handle, callback, user); });
}

int Exit(_KORVANELR_INFO** handle) {
  return Guarded("Exit", int{kKLRBusy}, [&] { return ExitBody(handle); });
}

int IsCameraConnect(_KORVANELR_INFO** handle, char* connected) {
  return Guarded("IsCameraConnect", int{kKLRNoSession}, [&] { return IsCameraConnectBody(handle, connected); });
}

int GetDeviceInfo(_KORVANELR_INFO** handle, ZSDK_DeviceInformation* out) {
  return Guarded("GetDeviceInfo", int{kKLRNoSession}, [&] { return GetDeviceInfoBody(handle, out); });
}

int ReceiveNotification(_KORVANELR_INFO** handle, bool sleep) {
  return Guarded("ReceiveNotification", int{kKLRNoSession}, [&] { return ReceiveNotificationBody(handle, sleep); });
}

long CameraDisconnect(_KORVANELR_INFO** handle) {
  return Guarded("CameraDisconnect", 0L, [&] { return CameraDisconnectBody(handle); });
}
