// The process-wide binding of the camera access bundle and the camera object's life: loading and
// unloading the bundle, construction with every default, Init, Exit, the settings intervals and the
// thin forwarders.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "camera/kv_camera.h"
#include "camera/main_thread_calls.h"
#include "platform/debuglog.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "port/appkit.h"
#include "port/runloop.h"
#include "zsdk/zsdk_records.h"

HMODULE CKVCamera::m_hDLL = nullptr;
_KORVANELR_INFO* CKVCamera::m_hKorvaneLR = nullptr;
ForwarderPointer CKVCamera::m_pZSDKAPI;
klr::SetModulePath CKVCamera::m_pfnSetModulePath = nullptr;
klr::ReceiveNotification CKVCamera::m_pfnReceiveNotification = nullptr;
klr::Init CKVCamera::m_pfnInit = nullptr;
klr::Exit CKVCamera::m_pfnExit = nullptr;
klr::ReadImage CKVCamera::m_pfnReadImage = nullptr;
klr::GetCameraCondition CKVCamera::m_pfnGetCameraCondition = nullptr;
klr::Shoot CKVCamera::m_pfnShoot = nullptr;
klr::IsCameraConnect CKVCamera::m_pfnIsCameraConnect = nullptr;
klr::GetDeviceInfo CKVCamera::m_pfnGetDeviceInfo = nullptr;
klr::GetLiveviewData CKVCamera::m_pfnGetLiveviewData = nullptr;
klr::CreateIF CKVCamera::m_pfnCreateIF = nullptr;
klr::CameraDisconnect CKVCamera::m_pfnCameraDisconnect = nullptr;

std::atomic<CKVCamera*> g_pKVCamera{nullptr};

namespace {

constexpr unsigned long kModulePathSize = 260;
// Longer than Init takes after the bundle's own Init; a bundle call that blocks Init does not
// hold the bundle's thread for ever.
constexpr long kInitWaitMs = 5000;
constexpr const char* kBundleName = "/KorvaneLR_Pro.bundle";

// The interface objects of a camera object whose bundle's Exit failed: its connection thread may
// still use them, so they are given back only once the bundle no longer holds a record.
std::vector<IKorvaneLR_OBJ*> g_objectsOfRunningBundle;

void ClearEntryPoints() {
  CKVCamera::m_pfnSetModulePath = nullptr;
  CKVCamera::m_pfnReceiveNotification = nullptr;
  CKVCamera::m_pfnInit = nullptr;
  CKVCamera::m_pfnExit = nullptr;
  CKVCamera::m_pfnReadImage = nullptr;
  CKVCamera::m_pfnGetCameraCondition = nullptr;
  CKVCamera::m_pfnShoot = nullptr;
  CKVCamera::m_pfnIsCameraConnect = nullptr;
  CKVCamera::m_pfnGetDeviceInfo = nullptr;
  CKVCamera::m_pfnGetLiveviewData = nullptr;
  CKVCamera::m_pfnCreateIF = nullptr;
  CKVCamera::m_pfnCameraDisconnect = nullptr;
}

template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn& slot) {
  slot = reinterpret_cast<Fn>(GetProcAddress(module, name));
  return slot != nullptr;
}

// Cleared first, so a reader sees the object or null, then given back.
template <typename Object>
void ReleaseObject(InterfacePointer<Object>& slot) {
  if (Object* object = slot.take()) object->release();
}

template <typename Object>
void KeepWithRunningBundle(InterfacePointer<Object>& slot) {
  if (Object* object = slot.take()) g_objectsOfRunningBundle.push_back(object);
}

}  // namespace

CKVCamera* CKVCamera::GetInstance() { return g_pKVCamera.load(); }

std::string CKVCamera::BundlePath() {
  char modulePath[kModulePathSize] = {};
  // A path that fills the buffer has lost its end; loading from it would pick the wrong folder.
  if (GetModuleFileName(nullptr, modulePath, kModulePathSize) >= kModulePathSize) return {};
  std::string path(modulePath);
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash)) + kBundleName;
}

bool CKVCamera::LoadSDK() {
  if (m_hDLL != nullptr) return true;
  const std::string path = BundlePath();
  if (path.empty()) {
    debugmsg("Cannot load KorvaneLR.dll.");
    return false;
  }
  debugmsg("KorvaneLR.dll path=[%s]", path.c_str());

  HMODULE module = LoadLibrary(path.c_str());
  if (module == nullptr) {
    debugmsg("Cannot load KorvaneLR.dll.");
    return false;
  }
  // Every entry is looked up, none skipped after a missing one.
  const bool found[] = {Resolve(module, "SetModulePath", m_pfnSetModulePath),
                        Resolve(module, "ReceiveNotification", m_pfnReceiveNotification),
                        Resolve(module, "Init", m_pfnInit),
                        Resolve(module, "Exit", m_pfnExit),
                        Resolve(module, "ReadImage", m_pfnReadImage),
                        Resolve(module, "GetCameraCondition", m_pfnGetCameraCondition),
                        Resolve(module, "Shoot", m_pfnShoot),
                        Resolve(module, "IsCameraConnect", m_pfnIsCameraConnect),
                        Resolve(module, "GetDeviceInfo", m_pfnGetDeviceInfo),
                        Resolve(module, "GetLiveviewData", m_pfnGetLiveviewData),
                        Resolve(module, "CreateIF", m_pfnCreateIF),
                        Resolve(module, "CameraDisconnect", m_pfnCameraDisconnect)};
  const bool all = std::all_of(std::begin(found), std::end(found), [](bool ok) { return ok; });
  if (!all) {
    ClearEntryPoints();
    FreeLibrary(module);
    m_hDLL = nullptr;
    debugmsg("Cannot get function address from KorvaneLR.dll.");
    return false;
  }
  m_hDLL = module;
  m_pfnSetModulePath(path.c_str());
  return true;
}

namespace {
// Bundles left loaded on purpose, held until the process ends.
std::vector<HMODULE>& KeptBundles() {
  static auto* kept = new std::vector<HMODULE>;
  return *kept;
}
}  // namespace

void CKVCamera::ReleaseSDK() {
  debugmsg("CKVCamera::ReleaseSDK() start");
  if (m_hDLL != nullptr) {
    if (m_hKorvaneLR != nullptr) {
      // The bundle still holds a connection record: its thread may still run its code.
      debugmsg("CKVCamera::ReleaseSDK() the bundle did not exit; it stays loaded");
    } else {
      for (IKorvaneLR_OBJ* object : g_objectsOfRunningBundle) object->release();
      g_objectsOfRunningBundle.clear();
      ReleaseObject(m_pZSDKAPI);
      // Under a Qt application the bundle's own copy of the main-queue hooks is connected to the
      // toolkit, which frees those connections later on the main thread, calling the bundle's code:
      // there the module stays mapped for the rest of the process (a later load gets it back).
      if (port::appkit::HasQtApplication()) {
        debugmsg("CKVCamera::ReleaseSDK() the toolkit holds the bundle's hooks; it stays loaded");
        // Held, not dropped: a handle nobody holds is a leak at the process's end.
        KeptBundles().push_back(m_hDLL);
      } else {
        FreeLibrary(m_hDLL);
      }
      m_hDLL = nullptr;
      ClearEntryPoints();
    }
  }
  debugmsg("CKVCamera::ReleaseSDK() end");
}

long CKVCamera::CreateIF(unsigned long type, IKorvaneLR_OBJ** out) {
  if (m_pfnCreateIF == nullptr) {
    *out = nullptr;
    return kKLRNotLoaded;
  }
  return m_pfnCreateIF(m_hKorvaneLR, type, out);
}

CKVCamera::CKVCamera(ITetherService* service) {
  // Every default is in place before Init: the bundle may call back from inside it.
  ClearCameraCondition(m_Condition);
  m_bExiting = 0;
  g_pKVCamera = this;
  m_pService = service;
  if (Init() == 0) m_bInitialized = 1;
}

CKVCamera::~CKVCamera() {
  Exit();
  DeleteDependentClass();
}

namespace {

// CreateIF into a typed pointer; null when the object could not be created.
template <typename Object>
void CreateObject(unsigned long type, InterfacePointer<Object>& slot) {
  IKorvaneLR_OBJ* object = nullptr;
  if (CKVCamera::CreateIF(type, &object) != 0) object = nullptr;
  slot = static_cast<Object*>(object);
}

}  // namespace

int CKVCamera::Init() {
  debugmsg("CKVCamera::Init() start");
  {
    std::lock_guard<std::mutex> hold(m_initMutex);
    m_bInitRunning = true;
    m_initThread = std::this_thread::get_id();
  }
  int result = -1;
  if (m_hKorvaneLR == nullptr && m_pfnInit != nullptr) {
    result = m_pfnInit(&m_hKorvaneLR, &CKVCamera::ZSDKCallback, this);
    debugmsg("sdk::Init result=[%d] hKorvaneLR=[0x%08x]", result,
             static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(m_hKorvaneLR)));
    if (result == 0) {
      ReleaseObject(m_pZSDKAPI);
      CreateObject(kObjectSdkForwarding, m_pZSDKAPI);
    }
  }
  // A second Init replaces the objects of the first, so those are given back first.
  ReleaseObject(m_pCameraServices);
  ReleaseObject(m_pPropertyIF);
  CreateObject(kObjectCameraServices, m_pCameraServices);
  CreateObject(kObjectSettings, m_pPropertyIF);
  if (m_pPropertyIF != nullptr) m_pPropertyIF->SetStartingMode(static_cast<int>(*StartingModeRetention::GetInstance()));
  ReadPropertySetting();
  {
    std::lock_guard<std::mutex> hold(m_initMutex);
    m_bInitRunning = false;
  }
  m_initDone.notify_all();
  debugmsg("CKVCamera::Init() end");
  return result;
}

void CKVCamera::ReadPropertySetting() {
  for (long& interval : m_IntervalWifi) interval = -1;
  long session = -1;
  if (m_pPropertyIF != nullptr) {
    auto record = std::make_unique<_KORVANELR_PROPERTY>();
    std::memset(record.get(), 0, sizeof *record);
    if (m_pPropertyIF->ReadProperty(record.get()) == 0) {
      const std::int64_t read[7] = {record->IntervalWifiCameraEvent,
                                    record->IntervalWifiReadImageForPreview,
                                    record->IntervalWifiReadImageForLiveviewL,
                                    record->IntervalWifiReadImageForLiveviewM,
                                    record->IntervalWifiReadImageForLiveviewS,
                                    record->IntervalWifiGetCommand,
                                    record->IntervalNewImagesForGetLiveviewData};
      for (int i = 0; i < 7; ++i) m_IntervalWifi[i] = read[i];
      session = record->IntervalWifiSession;
    }
  }
  if (m_pCameraServices != nullptr) m_pCameraServices->SetIntervalWifiSessionThread(session);
}

long CKVCamera::Exit() {
  debugmsg("CKVCamera::Exit() start");
  {
    // A condition poll or a key promotion in progress ends first; from here on every callback
    // returns at once.
    KorvaneLRLockGuard hold(m_csCamera);
    m_bExiting = 1;
    m_pService = nullptr;
  }
  // The bundle's Exit joins its connection thread, which may still be inside a callback that takes
  // the camera object's locks: none is held here.
  bool threadEnded = true;
  if (m_hKorvaneLR != nullptr) {
    const int result = m_pfnExit != nullptr ? m_pfnExit(&m_hKorvaneLR) : kKLRNotLoaded;
    if (result == 0) {
      m_hKorvaneLR = nullptr;
    } else {
      // The connection thread did not end: the record stays the bundle's, and the bundle stays loaded.
      debugmsg("CKVCamera::Exit() bundle Exit result=[%d]", result);
      threadEnded = false;
    }
  }
  if (threadEnded) {
    // The thread that read them has ended: the objects can go.
    ReleaseObject(m_pZSDKAPI);
    ReleaseObject(m_pCameraServices);
    ReleaseObject(m_pPropertyIF);
  } else {
    // A callback of that thread may still use them: they stay with the bundle.
    KeepWithRunningBundle(m_pZSDKAPI);
    KeepWithRunningBundle(m_pCameraServices);
    KeepWithRunningBundle(m_pPropertyIF);
  }
  CKVCamera* self = this;
  g_pKVCamera.compare_exchange_strong(self, nullptr);
  debugmsg("CKVCamera::Exit() end");
  return 0;
}

void CKVCamera::WaitForInit() {
  std::unique_lock<std::mutex> hold(m_initMutex);
  if (!m_bInitRunning || m_initThread == std::this_thread::get_id()) return;  // Init's own events go on
  m_initDone.wait_for(hold, std::chrono::milliseconds(kInitWaitMs), [&] { return !m_bInitRunning; });
}

long CKVCamera::GetDeviceInfo(ZSDK_DeviceInformation* out) {
  // Waits for an opening under way.
  camera::main_thread_calls::Note("device information");
  return m_pfnGetDeviceInfo != nullptr ? m_pfnGetDeviceInfo(&m_hKorvaneLR, out) : kKLRNoSession;
}

long CKVCamera::KeptDeviceInfo(ZSDK_DeviceInformation* out) {
  if (out == nullptr) return kKLRNoSession;
  std::shared_ptr<const ZSDK_DeviceInformation> kept;
  {
    std::lock_guard<std::mutex> keep(m_keptDeviceInfoLock);
    kept = m_keptDeviceInfo;
  }
  if (kept) {
    *out = *kept;
    return 0;
  }
  if (!port::IsMainThread()) return GetDeviceInfo(out);
  // Nothing kept and no camera there: a window's refresh posted before the camera went is told so
  // on the main thread rather than waiting on the bundle's open lock for the same answer.
  if (!IsCameraConnect()) return kKLRNoSession;
  // A camera there and not yet bound (it came back and its opening runs): the copy is the bundle's
  // under the same lock the connection check above just took, so this is no further wait; once
  // bound, the kept copy answers.
  return m_pfnGetDeviceInfo != nullptr ? m_pfnGetDeviceInfo(&m_hKorvaneLR, out) : kKLRNoSession;
}

bool CKVCamera::CameraDisconnect() {
  camera::main_thread_calls::Note("disconnection");
  return m_pfnCameraDisconnect != nullptr && m_pfnCameraDisconnect(&m_hKorvaneLR) == 0;
}

long CKVCamera::ReceiveNotification(bool sleep) {
  return m_pfnReceiveNotification != nullptr ? m_pfnReceiveNotification(&m_hKorvaneLR, sleep) : kKLRNoSession;
}
