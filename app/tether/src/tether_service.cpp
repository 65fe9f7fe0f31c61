// The service's life: its start (bundle, camera object, picture folder, threads) and its end in
// order, the download thread, and the shut-down request that puts the camera back first.
#include "tether/tether_service.h"

#include <cstdio>
#include <cstring>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "tether/host_sender.h"
#include "tether/saved_file_naming.h"
#include "tether/saved_image_writer.h"

namespace {
constexpr const char* kSaveCheckName = "saveCheck.txt";
// Sizes the buffers given to GetDefaultFolder. Start fills them with zeros and reads them with
// strnlen, so the text ends inside the buffer whatever the call writes there.
constexpr std::size_t kFolderBuffer = 261;  // 260 characters and the terminator
constexpr long kEndExposureBudgetMs = 10000;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kReleaseModeEndExposure = 12;
constexpr long kReleaseModeEndExposureEx = 3;

// Saves and deletes a small file by the road every image takes: the folder takes images.
bool FolderTakesFiles(const std::string& folder) {
  std::string name = kSaveCheckName, saved;
  const SaveImageResult result =
      SaveImageNoReplace(folder, name, kSaveCheckName, std::strlen(kSaveCheckName),
                         [](int n) { return n <= SeqFileMng::kMaxSubIndex ? NameWithSubIndex(kSaveCheckName, n) : std::string(); },
                         saved);
  if (result != SaveImageResult::kSaved) return false;
  // Removal goes by the path the writer reported in saved, not by kSaveCheckName, because a name
  // with a sub-index may have been used. A failed removal does not change the answer.
  std::remove(saved.c_str());
  return true;
}
}  // namespace

// The download thread starts here and not in Start, so it exists even when Start fails and must be
// stopped in either case. It starts last, after the fields set in this body have their values. The
// camera passed in may be null; Start puts an owned one in its place.
CImageCaptureTetherService::CImageCaptureTetherService(CKVCamera* camera) : m_Camera(camera) {
  m_bTransferHEIF = 1;
  resetCameraCondition();
  m_downloadThread = std::thread([this] { DownloadFileThreadProc(); });
}

// Each step needs the one before it: the bundle, the camera object, the folders, the two checks,
// and last the polling threads. A failure sets m_bStartFailed, raises at most one alert and
// returns false, so the condition and image threads run only after a start that passed completely.
bool CImageCaptureTetherService::Start(const TetherStartAlerts& alerts) {
  debugmsg("CImageCaptureTetherService::CImageCaptureTetherService() start");
  m_bundleLoaded = CKVCamera::LoadSDK();
  if (!m_bundleLoaded) {
    // Nothing holds the camera: the application's own parts are missing or broken. Say which.
    const std::string path = CKVCamera::BundlePath();
    debugmsg("CImageCaptureTetherService: the camera access bundle cannot be loaded [%s]", path.c_str());
    m_bStartFailed = true;
    if (alerts.bundleMissing) alerts.bundleMissing(path);
    else if (alerts.exclusion) alerts.exclusion();
    return false;
  }
  {
    // This short-lived object only copies the settings folder and is released before the camera
    // object is made. When it cannot be created, the start goes on without the copy.
    IKorvaneLR_OBJ* object = nullptr;
    if (CKVCamera::CreateIF(kObjectCameraServices, &object) == 0 && object != nullptr) {
      static_cast<IKorvaneLR*>(object)->CopySettingsFolder();
      object->release();
    }
  }
  m_ownedCamera = std::make_unique<CKVCamera>(this);
  m_Camera = m_ownedCamera.get();
  if (m_Camera->m_bInitialized == 0 || m_Camera->m_pCameraServices == nullptr || m_Camera->m_pPropertyIF == nullptr) {
    debugmsg("CImageCaptureTetherService: the camera access bundle did not start");
    m_bStartFailed = true;
    if (alerts.exclusion) alerts.exclusion();
    return false;
  }
  char folder[kFolderBuffer] = {};
  m_Camera->m_pCameraServices->GetDefaultFolder(folder, false);
  std::string picture(folder, strnlen(folder, sizeof folder));
  // The rescue folder is set before DCIM is added. With a default folder P, rescued images go to
  // P/Unsaved in both cases, while pictures go to P/DCIM in starting mode 0 and to P itself in
  // other modes.
  SetRescueFolder(JoinPath(picture, "Unsaved"));
  if (*StartingModeRetention::GetInstance() == 0) picture = JoinPath(picture, "DCIM");
  SetPictureFolder(picture);
  char settingsFolder[kFolderBuffer] = {};
  m_Camera->m_pCameraServices->GetDefaultFolder(settingsFolder, true);
  // The settings folder asked for with true is already the CONDITIONS folder that keeps ".seq".
  m_fileNames = SeqFileMng(JoinPath(std::string(settingsFolder, strnlen(settingsFolder, sizeof settingsFolder)), ".seq"));
  // No return yet: the property check below runs as well, and both failures share the single
  // startCheck alert.
  if (!FolderTakesFiles(picture)) m_bStartFailed = true;
  // The record is read only to see whether ReadProperty succeeds; its contents are dropped when
  // Start returns.
  auto record = std::make_unique<_KORVANELR_PROPERTY>();
  std::memset(record.get(), 0, sizeof *record);
  if (m_Camera->m_pPropertyIF->ReadProperty(record.get()) != 0) m_bStartFailed = true;
  if (m_bStartFailed) {
    debugmsg("CImageCaptureTetherService: start check failed [%s]", picture.c_str());
    if (alerts.startCheck) alerts.startCheck();
    return false;
  }
  StartConditionThread();
  StartImageThread();
  debugmsg("CImageCaptureTetherService::CImageCaptureTetherService() end");
  return true;
}

// The bundle is told first, and only when this service owns the camera object. The result is
// closeThread's: false means a polling thread did not stop within its limit. A second call is
// expected, since the adapter calls this before the destructor does; stopDownloadThread then finds
// nothing to join.
bool CImageCaptureTetherService::EndThreads() {
  if (ownsCamera() && m_Camera->m_pCameraServices != nullptr) m_Camera->m_pCameraServices->SetShutDown(true);
  cancelAllRemainingDownloads();
  stopDownloadThread();
  return closeThread();
}

CImageCaptureTetherService::~CImageCaptureTetherService() {
  const bool stopped = EndThreads();
  // A thread past its limit is still waited for, so that nothing it uses goes away under it.
  if (m_conditionThread.joinable()) m_conditionThread.join();
  if (m_readImageThread.joinable()) m_readImageThread.join();
  joinCaptureThreads();
  // Released after the joins above, so none of the joined threads can still be using an item.
  for (CImageItemInfo* item : m_earlierRunImages) item->Release();
  m_earlierRunImages.clear();
  // A borrowed camera belongs to the caller and is neither destroyed nor unloaded here.
  if (!ownsCamera()) return;
  if (!stopped) {
    // A thread that overran its limit may have left the bundle mid-call: both stay in place.
    debugmsg("CImageCaptureTetherService: a polling thread overran; the camera object stays");
    static_cast<void>(m_ownedCamera.release());
    return;
  }
  // The reverse of Start: the camera object goes while the bundle it was built on is still loaded,
  // and the bundle is released after it.
  m_ownedCamera.reset();
  m_Camera = nullptr;
  if (m_bundleLoaded) CKVCamera::ReleaseSDK();
}

void CImageCaptureTetherService::stopDownloadThread() {
  {
    // The flag changes under the mutex so that the thread cannot miss it between testing its
    // condition and going to sleep. An entry already in hand is still finished before the join
    // returns.
    std::lock_guard lock(m_downloadMutex);
    m_downloadStop = true;
  }
  m_downloadWake.notify_all();
  if (m_downloadThread.joinable()) m_downloadThread.join();
}

// One wake-up empties the whole queue, while m_downloadWakeups counts every added entry. Three
// entries added before the thread wakes give a count of 3: the first pass lowers it to 2 and sends
// all three, and the next two passes find nothing to do. Cancelled entries leave such empty passes
// behind too.
void CImageCaptureTetherService::DownloadFileThreadProc() {
  debugmsg("downloadFileThread start");
  std::unique_lock lock(m_downloadMutex);
  for (;;) {
    debugmsg("downloadFileThread wait...");
    m_downloadWake.wait(lock, [this] { return m_downloadStop || m_downloadWakeups > 0; });
    if (m_downloadStop) break;
    --m_downloadWakeups;
    debugmsg("downloadFileThread running!!");
    while (!m_downloadQueue.empty() && !m_downloadStop) {
      // The entry counts as queued until its event has left, so a deferred shut-down that waits
      // for an empty queue never overtakes it; the queue stays open to requests meanwhile.
      std::unique_ptr<CDownloadItem> entry = std::move(m_downloadQueue.front());
      m_downloadQueue.pop_front();
      m_downloadInHand = true;
      lock.unlock();
      DownloadOneItem(*entry);
      // The entry is destroyed with the mutex free and before m_downloadInHand is cleared, so a
      // count of zero also means that the last entry is gone.
      entry.reset();
      lock.lock();
      m_downloadInHand = false;
    }
  }
  debugmsg("downloadFileThread end");
}

// No image data moves here: the item already knows its saved path, and the host is only told about
// it. An entry without an item still sends its event, with an empty file_path.
void CImageCaptureTetherService::DownloadOneItem(const CDownloadItem& entry) {
  debugmsg("DownloadOneItem: %d", entry.id());
  AgLuaTETable table;
  table.Set("capture_id", new AgLuaTENumber(entry.id()));
  table.Set("file_path", new AgLuaTEString(entry.item() ? entry.item()->savedPath() : std::string()));
  SendMessageToClient(0, "fileDownloadComplete", &table);
}

void CImageCaptureTetherService::addItemToDownloadQueue(std::int32_t id, CImageItemInfo* item) {
  auto entry = std::make_unique<CDownloadItem>(id, item);
  {
    std::lock_guard lock(m_downloadMutex);
    m_downloadQueue.push_back(std::move(entry));
    ++m_downloadWakeups;
  }
  m_downloadWake.notify_one();
}

// Drops the waiting entries only. One already in the thread's hand is still reported, so the entry
// count can be 1 right after this call.
void CImageCaptureTetherService::cancelAllRemainingDownloads() {
  std::lock_guard lock(m_downloadMutex);
  m_downloadQueue.clear();
}

int CImageCaptureTetherService::getDownloadQueueEntryNum() {
  std::lock_guard lock(m_downloadMutex);
  // Two waiting entries and one being sent give 3.
  return static_cast<int>(m_downloadQueue.size()) + (m_downloadInHand ? 1 : 0);
}

int CImageCaptureTetherService::RegisterSavedImage(CImageItemInfo* item) { return m_imageManager.AddImage(item); }

std::string CImageCaptureTetherService::deviceId() {
  KorvaneLRLockGuard lock(m_csDeviceId);
  return m_DeviceID;
}

void CImageCaptureTetherService::ReceiveNotification(bool isWait) {
  debugmsg("receiveNotification isWait=[%s] !", isWait ? "true" : "false");
  if (m_Camera != nullptr) m_Camera->ReceiveNotification(isWait);
}

// With now false, a device announced and entries still queued, the callback is only stored, and
// RunDeferredShutdown calls it later; a second such request replaces the first. Otherwise the
// callback runs on this thread before the function returns, so it must not need a lock that the
// caller holds.
void CImageCaptureTetherService::ShutdownRequest(ShutdownCallback callback, void* data, bool now) {
  debugmsg("CImageCaptureTetherService::ShutdownRequest start");
  if (!now && m_bDeviceAnnounced && getDownloadQueueEntryNum() > 0) {
    {
      KorvaneLRLockGuard lock(m_csDeviceId);
      m_DeviceID.clear();
      m_LastDeviceID.clear();
    }
    std::lock_guard lock(m_shutdownLock);
    m_shutdownCallback = callback;
    m_shutdownData = data;
    debugmsg("CImageCaptureTetherService::ShutdownRequest end");
    return;
  }
  if (m_Camera != nullptr) {
    debugmsg("%s EnterCriticalSectionForBackup", "ShutdownRequest");
    {
      // The connection is tested with the backup lock already held, and the lock lasts for the
      // whole restore. Its scope closes before the callback is called.
      CKVCamera::BackupLock shutdown(*m_Camera, kBackupCsShutdown);
      if (m_Camera->IsCameraConnect()) restoreCameraForShutdown();
    }
    debugmsg("%s LeaveCriticalSectionForBackup", "ShutdownRequest");
  }
  debugmsg("CImageCaptureTetherService::ShutdownRequest end");
  if (callback) callback(data);
}

void CImageCaptureTetherService::restoreCameraForShutdown() {
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  if (services == nullptr) return;
  const ShootMode mode = services->GetShootMode();
  // Only bulb and burst get an end-exposure release. The shoot mode is cleared first; then a
  // camera with seamless release gets ShootEx with mode 3, and others get Shoot with mode 12.
  if (mode == kShootBulb || mode == kShootBurst) {
    services->SetShootMode(kShootNone, true);
    if (m_Camera->IsReleaseSeamlessSupport())
      m_Camera->ShootEx(kReleaseModeEndExposureEx, nullptr, 1, 1, kEndExposureBudgetMs);
    else
      m_Camera->Shoot(kReleaseModeEndExposure, nullptr, 1, 1, kEndExposureBudgetMs);
  }
  // True only when live view was running and StopLiveView returned 0; RestoreMFAssistMode further
  // down depends on it.
  bool liveViewStopped = false;
  if (services->IsAppStartLiveView()) liveViewStopped = m_Camera->StopLiveView(0, kRunningNone) == 0;
  if (!m_Camera->IsDrisk()) {
    long zoom = 1;
    // A failed read leaves the zoom alone, and so does a zoom of 1. A reading of 5, for example,
    // is set back to 1.
    if (m_Camera->GetThroughImageZoom(&zoom) == 0 && zoom != 1) {
      m_Camera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
      if (!m_Camera->IsLiveviewSeanlessSupport()) m_Camera->RestoreAFSettingsAll(false);
    }
  }
  if (liveViewStopped) services->RestoreMFAssistMode();
  // Priority changes last, after the commands above have been given. The camera menu takes 2 as
  // computer priority, so 1 ends that state.
  if (!m_Camera->IsLiveviewSeanlessSupport()) m_Camera->SetAppCameraPriorityMode(1, 0, false, kRunningNone);
}

bool CImageCaptureTetherService::hasDeferredShutdown() {
  std::lock_guard lock(m_shutdownLock);
  return m_shutdownCallback != nullptr;
}

// False means that nothing is deferred or that entries are still to be reported, so the caller can
// ask again later. The entry count takes m_downloadMutex while m_shutdownLock is held; code
// holding m_downloadMutex must therefore not take m_shutdownLock.
bool CImageCaptureTetherService::RunDeferredShutdown() {
  ShutdownCallback callback = nullptr;
  void* data = nullptr;
  {
    std::lock_guard lock(m_shutdownLock);
    if (m_shutdownCallback == nullptr || getDownloadQueueEntryNum() > 0) return false;
    callback = m_shutdownCallback;
    data = m_shutdownData;
    // Cleared under the same lock that read it, so two callers cannot both run one request. The
    // data pointer can stay, because a null callback already means that nothing is pending.
    m_shutdownCallback = nullptr;
  }
  // The last "fileDownloadComplete" may still wait on the request queue: the callback is queued
  // behind it. Never waited for here: a request on that queue may wait for whoever is joining this
  // thread.
  if (std::shared_ptr<HostMessageChannel> channel = GetHostChannel(); channel && channel->queue()) {
    channel->queue()->Async([callback, data] { callback(data); });
    return true;
  }
  // Without a host channel or its queue there is no event to stay behind, so the callback runs
  // directly on this thread, outside the lock.
  callback(data);
  return true;
}
