#include "tether/tether_service.h"

#include "platform/debuglog.h"
#include "tether/host_sender.h"

CImageCaptureTetherService::CImageCaptureTetherService(CKVCamera* camera) : m_Camera(camera) {
  m_bTransferHEIF = 1;
  m_downloadThread = std::thread([this] { DownloadFileThreadProc(); });
}

CImageCaptureTetherService::~CImageCaptureTetherService() {
  StopThreads();
  cancelAllRemainingDownloads();
  {
    std::lock_guard lock(m_downloadMutex);
    m_downloadStop = true;
  }
  m_downloadWake.notify_all();
  if (m_downloadThread.joinable()) m_downloadThread.join();
}

void CImageCaptureTetherService::DownloadFileThreadProc() {
  debugmsg("downloadFileThread start");
  std::unique_lock lock(m_downloadMutex);
  for (;;) {
    debugmsg("downloadFileThread wait...");
    m_downloadWake.wait(lock, [this] { return m_downloadStop || m_downloadWakeups > 0; });
    if (m_downloadStop) break;
    --m_downloadWakeups;
    debugmsg("downloadFileThread running!!");
    // The event leaves while the entry is still queued, so a deferred shut-down that waits for an
    // empty queue never overtakes it.
    while (!m_downloadQueue.empty() && !m_downloadStop) {
      DownloadOneItem(*m_downloadQueue.front());
      m_downloadQueue.pop_front();
    }
  }
  debugmsg("downloadFileThread end");
}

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

void CImageCaptureTetherService::cancelAllRemainingDownloads() {
  std::lock_guard lock(m_downloadMutex);
  m_downloadQueue.clear();
}

int CImageCaptureTetherService::getDownloadQueueEntryNum() {
  std::lock_guard lock(m_downloadMutex);
  return static_cast<int>(m_downloadQueue.size());
}

int CImageCaptureTetherService::RegisterSavedImage(CImageItemInfo* item) { return m_imageManager.AddImage(item); }

void CImageCaptureTetherService::SetCameraSettings(const TetherCameraSettings& settings) {
  std::lock_guard lock(m_settingsLock);
  m_settings = settings;
}

std::string CImageCaptureTetherService::deviceId() {
  KorvaneLRLockGuard lock(m_csDeviceId);
  return m_DeviceID;
}

void CImageCaptureTetherService::ShutdownRequest(ShutdownCallback callback, void* data) {
  debugmsg("CImageCaptureTetherService::ShutdownRequest start");
  if (m_bDeviceAnnounced && getDownloadQueueEntryNum() > 0) {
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
  debugmsg("CImageCaptureTetherService::ShutdownRequest end");
  if (callback) callback(data);
}

bool CImageCaptureTetherService::RunDeferredShutdown() {
  ShutdownCallback callback = nullptr;
  void* data = nullptr;
  {
    std::lock_guard lock(m_shutdownLock);
    if (m_shutdownCallback == nullptr || getDownloadQueueEntryNum() > 0) return false;
    callback = m_shutdownCallback;
    data = m_shutdownData;
    m_shutdownCallback = nullptr;
  }
  callback(data);
  return true;
}
