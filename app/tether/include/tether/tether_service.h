#pragma once
// The tethering service: the host's requests, the captured-image registry and the download queue
// with its thread. The camera object is the caller's (null: no camera); requests that need one
// find it not connected.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "camera/tether_service.h"
#include "platform/critical_section.h"
#include "tether/host_message.h"
#include "tether/host_values.h"
#include "tether/image_registry.h"
#include "tether/saved_file_naming.h"

class CKVCamera;

// The exposure settings reported to the host, in display form.
struct TetherCameraSettings {
  std::string isoSpeed, aperture, shutter, whiteBalance;
};

class CImageCaptureTetherService : public ITetherService {
 public:
  using ShutdownCallback = void (*)(void*);

  explicit CImageCaptureTetherService(CKVCamera* camera);
  ~CImageCaptureTetherService() override;
  CImageCaptureTetherService(const CImageCaptureTetherService&) = delete;
  CImageCaptureTetherService& operator=(const CImageCaptureTetherService&) = delete;

  // Host requests: the message id and the arguments (null or not a table: none).
  void listDevices(std::int32_t messageId, const AgLuaTE* arguments);
  void getDeviceInfo(std::int32_t messageId, const AgLuaTE* arguments);
  void notifyVersion(std::int32_t messageId, const AgLuaTE* arguments);
  void connectDevice(std::int32_t messageId, const AgLuaTE* arguments);
  void disconnectDevice(std::int32_t messageId, const AgLuaTE* arguments);
  void doCapture(std::int32_t messageId, const AgLuaTE* arguments);
  void downloadThumbnail(std::int32_t messageId, const AgLuaTE* arguments);
  void getCaptureInfo(std::int32_t messageId, const AgLuaTE* arguments);
  void startDownload(std::int32_t messageId, const AgLuaTE* arguments);
  void getCameraSettings(std::int32_t messageId, const AgLuaTE* arguments);
  // Deferred while a device is announced and downloads are queued: the condition check calls it
  // once the queue is empty (RunDeferredShutdown).
  void ShutdownRequest(ShutdownCallback callback, void* data);
  bool RunDeferredShutdown();

  // A saved image for the host: registered under the next capture id, returned.
  int RegisterSavedImage(CImageItemInfo* item);
  void addItemToDownloadQueue(std::int32_t id, CImageItemInfo* item);
  void cancelAllRemainingDownloads();
  int getDownloadQueueEntryNum();

  void SetCameraSettings(const TetherCameraSettings& settings);
  std::string deviceId();
  bool deviceAnnounced() const { return m_bDeviceAnnounced; }
  CDownloadImageManager& registry() { return m_imageManager; }

  // The camera object, which is made with the service as its owner: set before the threads start.
  void SetCamera(CKVCamera* camera) { m_Camera = camera; }
  // The folder images for the host are saved in, created with its missing levels (0755).
  void SetPictureFolder(std::string folder);
  const std::string& pictureFolder() const { return m_pictureFolder; }
  // The image-reading thread polls the camera until StopThreads, which joins it and any shoot.
  void StartImageThread();
  void StopThreads();
  // A save that could not be made: the host is told through event 117 by the polling thread once
  // it holds no lock (the answer comes from the main thread, which may need them).
  bool fatalErrorPending() const { return m_fatalPending; }

  // The camera object's side.
  int findAndProcessNewImages() override;
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return true; }

 private:
  void DownloadFileThreadProc();
  void ReadImageThreadProc();
  void ShootThreadProc();
  // Reads the waiting image (refused first when the folder cannot take it, so it stays on the
  // camera) and saves it; a record with one reference for the caller, or null. With the first
  // file's counter base, a partner of the same base shares its sequence number.
  CImageItemInfo* readAndSaveImage(const std::string* partnerBase, std::string& counterBase, int& result);
  void handleDirItemRequestTransferMessage(CImageItemInfo* first, CImageItemInfo* second);
  void announceImage(CImageItemInfo* item, const std::string& primaryName, bool sidecar);
  bool transferWanted(const CImageItemInfo& item);
  void raiseFatalError();
  void raisePendingFatalError();
  // Starts one shot on its own thread; false when one runs or there is no camera.
  bool StartShoot();
  void DownloadOneItem(const CDownloadItem& entry);
  AgLuaTETable* cameraInfo();
  // The record a capture-id request names, or null after answering "invalid capture id".
  CImageItemInfo* registeredCapture(std::int32_t messageId, const AgLuaTE* arguments, long& id);

  CKVCamera* m_Camera;
  std::mutex m_downloadMutex;
  std::condition_variable m_downloadWake;
  std::deque<std::unique_ptr<CDownloadItem>> m_downloadQueue;
  unsigned m_downloadWakeups = 0;
  bool m_downloadStop = false;
  std::thread m_downloadThread;

  CDownloadImageManager m_imageManager;
  std::atomic<bool> m_bDeviceAnnounced{false};
  KorvaneLRCriticalSection m_csDeviceId;
  std::string m_DeviceID;
  std::string m_LastDeviceID;
  KorvaneLRCriticalSection m_csConnect;

  std::mutex m_shutdownLock;
  ShutdownCallback m_shutdownCallback = nullptr;
  void* m_shutdownData = nullptr;

  std::mutex m_settingsLock;
  TetherCameraSettings m_settings;

  std::string m_pictureFolder;
  SeqFileMng m_fileNames{""};
  KorvaneLRCriticalSection m_csReadImage;
  std::atomic<bool> m_fatalPending{false};
  std::atomic<bool> m_fatalRaised{false};
  std::mutex m_threadLock;
  std::condition_variable m_stopWake;
  bool m_stop = false;
  std::thread m_readImageThread;
  std::thread m_shootThread;
  std::atomic<bool> m_shooting{false};
};

// Hands one request to its handler by its exact name; "shutdown" goes to ShutdownRequest with the
// callback. Unknown names, and any request without a service, get no reply.
void DispatchHostMessage(CImageCaptureTetherService* service, const CRCMessage& message,
                         CImageCaptureTetherService::ShutdownCallback shutdownCallback, void* shutdownData);
