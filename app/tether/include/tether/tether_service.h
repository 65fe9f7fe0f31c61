#pragma once
// The tethering service: the host's requests, the captured-image registry and the download queue
// with its thread, the camera-condition and image-reading threads and the shots. Start() loads the
// bundle and makes the camera object the service owns; without it the camera object is the
// caller's (null: no camera), and requests that need one find it not connected.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "camera/kv_camera_condition.h"
#include "camera/tether_service.h"
#include "platform/critical_section.h"
#include "tether/host_message.h"
#include "tether/host_values.h"
#include "tether/image_registry.h"
#include "tether/saved_file_naming.h"

class CKVCamera;
class CCameraData;
struct _KORVANELR_PROPERTY;
struct ZSDK_DeviceInformation;

// The alerts a failed start shows; the shell shows them, modally (unset: only logged).
struct TetherStartAlerts {
  std::function<void()> exclusion;   // another process holds the camera, or the bundle did not start
  std::function<void(const std::string& path)> bundleMissing;  // the bundle at path cannot be loaded
  std::function<void()> startCheck;  // the picture folder cannot be written or the settings not read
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
  // now: never deferred (the threads that would run a deferred one have stopped).
  void ShutdownRequest(ShutdownCallback callback, void* data, bool now = false);
  bool RunDeferredShutdown();

  // The service's own start: the bundle loaded, the camera object made with the service as its
  // owner, the picture folder made and tested with "saveCheck.txt", the settings record read, then
  // the download, camera-condition and image-reading threads. False (an alert shown, no polling
  // thread started) when the camera or the folder cannot be used.
  bool Start(const TetherStartAlerts& alerts);
  bool startFailed() const { return m_bStartFailed; }
  CKVCamera* camera() const { return m_Camera; }
  // Stops and joins the camera-condition and image-reading threads (each within 30 s).
  bool closeThread();
  // The first steps of the service's end: the camera's services told, the downloads dropped and
  // their thread joined, the polling threads stopped. False when a polling thread overran its limit.
  bool EndThreads();
  // true before the system sleeps, false after it wakes.
  void ReceiveNotification(bool isWait);
  // Stops a run of this program an earlier start left behind (its id in the settings record) and
  // stores this process's id there when the host started it. Nothing calls it yet.
  void killLastTimeProcess();

  // A saved image for the host: registered under the next capture id, returned.
  int RegisterSavedImage(CImageItemInfo* item);
  void addItemToDownloadQueue(std::int32_t id, CImageItemInfo* item);
  void cancelAllRemainingDownloads();
  int getDownloadQueueEntryNum();

  std::string deviceId();
  bool deviceAnnounced() const { return m_bDeviceAnnounced; }
  CDownloadImageManager& registry() { return m_imageManager; }

  // The camera object, which is made with the service as its owner: set before the threads start.
  void SetCamera(CKVCamera* camera) { m_Camera = camera; }
  // The folder images for the host are saved in, created with its missing levels (0755).
  void SetPictureFolder(std::string folder);
  const std::string& pictureFolder() const { return m_pictureFolder; }
  // Where images read off the camera go when their save fails (Start: the application's folder).
  void SetRescueFolder(std::string folder) { m_rescueFolder = std::move(folder); }
  const std::string& rescueFolder() const { return m_rescueFolder; }
  // The image-reading and camera-condition threads poll the camera until StopThreads, which joins
  // them and any shot.
  void StartImageThread();
  void StartConditionThread();
  void StopThreads();
  // A save that could not be made: the host is told through event 117 by the polling thread once
  // it holds no lock (the answer comes from the main thread, which may need them).
  bool fatalErrorPending() const { return m_fatalPending; }

  // When the last image read off the camera reached each stage of its road (steady clock).
  struct ImageRoad {
    std::chrono::steady_clock::time_point readStart, readEnd, written, synced, announced;
  };
  ImageRoad lastImageRoad();

  // The camera object's side.
  int findAndProcessNewImages() override;
  void releaseAnswered(long result) override;
  // scheduled: from the condition thread (1) or asked for now (0).
  void chkCameraCondition(int scheduled) override;
  void resetCameraCondition() override;
  bool isUseHeifInJpeg() override { return true; }

  // The camera-condition thread's steps: whether a camera came or went, and what it is set to.
  void confirmCameraConnect();
  long getCameraConditionWaitTime();
  // The exposure table of "cameraSettingsChanged" and "getCameraSettings", from the last condition.
  int makeCameraSettingsMessage(AgLuaTETable& table);
  void sendCameraSettingsChangedToClient();
  bool isMovieMode() const { return m_bMovieMode != 0; }
  bool processing();

  // The image-reading rhythm: the live-view size of the last condition (1 to 3, else 2) and the
  // wait of the table for the connection and that size.
  int getLiveviewSize();
  long getLiveViewWaitTime();

  // Images an earlier run saved but never handed over: listed at the image thread's start and
  // announced once the host works with a device.
  void findLastTimeProcessingImage();
  void findLastTimeProcessingImageForMac(const std::string& folder);
  void reSendLastTimeProcessingImage();
  std::size_t earlierRunImageCount();
  bool IsCheckImageFile(const std::string& name);

 private:
  void DownloadFileThreadProc();
  void ReadImageThreadProc();
  void CameraEventThreadProc();
  void startPollingThread(std::thread& thread, void (CImageCaptureTetherService::*routine)());
  // Switches the priority back after a bulb exposure; without integrated switching a failure resets
  // it through the camera's services, and the interface is told with event 114.
  void restoreBulbPriority(long mode);
  // Waits up to the stop flag or wait; true when stopped.
  bool waitForStop(std::chrono::milliseconds wait);
  void stopDownloadThread();
  bool ownsCamera() const { return m_ownedCamera != nullptr; }
  // Puts a connected camera back as the host found it: an open exposure closed, live view stopped,
  // the zoom at 1, the camera's priority.
  void restoreCameraForShutdown();
  bool readMovieMode();
  // The host's answer to one capture request, given once: true when the camera took the release.
  using CaptureAnswer = std::function<void(bool taken)>;
  // Each thread answers once the camera has taken or refused its release (false when it ends
  // without one).
  void ShootThreadProc(const CaptureAnswer& answer);
  void BulbStartThreadProc(const CaptureAnswer& answer);
  void BulbEndThreadProc(const CaptureAnswer& answer);
  // The capture the shoot mode calls for: refused at once (answered false here) when none can
  // start; otherwise its thread answers from the request queue once the camera has answered the
  // release. A request refused while a shot runs leaves that shot alone.
  void startCapture(const CaptureAnswer& answer);
  bool capturesStopped();
  void joinCaptureThreads();
  bool hasDeferredShutdown();
  bool readDeviceInformation(ZSDK_DeviceInformation& info);
  // Reads the waiting image (refused first when the folder cannot take it, so it stays on the
  // camera) and saves it; a record with one reference for the caller, or null. With the first
  // file's counter base, a partner of the same base shares its sequence number.
  CImageItemInfo* readAndSaveImage(const std::string* partnerBase, std::string& counterBase, int& result);
  class ProcessingScope;
  // Images for the user's storage folder (a standalone run; a series with storage saving on).
  bool StorageMode(const _KORVANELR_PROPERTY& settings);
  // A series shot with storage saving on: its files are the user's, not the host's.
  bool seriesGoesToStorage();
  // An image read off the camera that could not be saved: kept in the folder of unsaved images;
  // the user is asked for another storage folder, or the host is handed the kept copy and the run
  // ends.
  void keepUnsavedImage(const CCameraData& image, const std::string& displayName, bool storage);
  // The saved image (or the JPEG inside a RAW or HEIF file) shown through event 102.
  void showSavedImage(CCameraData* saved);
  // A storage folder that cannot take the image: event 118 the first time, then 110, asked with no
  // lock held; the image stays on the camera meanwhile.
  void askForStorageFolder();
  // A standalone run opens the saved file in the application linked to its format.
  void OpenWithLinkedApplication(const _KORVANELR_PROPERTY& settings, int imageFormat, const std::string& path);
  // The waiting image's preview shown through event 102 before the image itself is read.
  void showPreview();
  void handleDirItemRequestTransferMessage(CImageItemInfo* first, CImageItemInfo* second);
  void announceImage(CImageItemInfo* item, const std::string& primaryName, bool sidecar);
  bool transferWanted(const CImageItemInfo& item);
  void raiseFatalError();
  void raisePendingFatalError();
  void DownloadOneItem(const CDownloadItem& entry);
  AgLuaTETable* cameraInfo();
  // The record a capture-id request names, or null after answering "invalid capture id".
  CImageItemInfo* registeredCapture(std::int32_t messageId, const AgLuaTE* arguments, long& id);

  CKVCamera* m_Camera;
  std::mutex m_downloadMutex;
  std::condition_variable m_downloadWake;
  std::deque<std::unique_ptr<CDownloadItem>> m_downloadQueue;
  unsigned m_downloadWakeups = 0;
  bool m_downloadInHand = false;  // an entry taken off the queue whose event is being sent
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

  std::mutex m_conditionLock;
  KVCAMERA_CONDITION m_lastCondition{};

  std::unique_ptr<CKVCamera> m_ownedCamera;
  bool m_bStartFailed = false;
  bool m_bundleLoaded = false;
  KorvaneLRCriticalSection m_csProcessing;
  bool m_bProcessing = false;

  std::string m_pictureFolder;
  std::string m_rescueFolder;
  SeqFileMng m_fileNames{""};
  KorvaneLRCriticalSection m_csReadImage;
  std::atomic<bool> m_fatalPending{false};
  std::atomic<bool> m_storageFolderWanted{false};
  std::atomic<bool> m_storageAsked{false};
  std::atomic<bool> m_fatalRaised{false};
  std::mutex m_threadLock;
  std::condition_variable m_stopWake;
  bool m_stop = false;
  std::thread m_readImageThread;
  std::thread m_conditionThread;
  // Set by each polling thread as it ends, so its owner can wait for it with a limit.
  int m_pollingThreadsRunning = 0;
  std::condition_variable m_threadEnded;
  // One capture thread of a kind: started again only once the last one has ended.
  class CaptureThread {
   public:
    ~CaptureThread() { join(); }
    bool running() const;
    // The body's shot handed an image to the host: what is left is its tidying.
    bool handedOver() const { return m_handedOver.load(); }
    // Marks it when called on this thread's body.
    void markHandedOverIfCurrent();
    void start(std::function<void()> body);
    void join();

   private:
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_handedOver{false};
    static thread_local const CaptureThread* t_current;  // the capture thread whose body runs here
  };
  std::mutex m_captureLock;
  CaptureThread m_shootThread, m_bulbStartThread, m_bulbEndThread;
  // The shoot thread's answer while its one-call shot runs, given when that thread's release has
  // the camera's answer (a release of another thread answers nothing).
  class ReleaseAnswerScope;
  std::mutex m_releaseAnswerLock;
  std::thread::id m_releaseAnswerThread;
  std::function<void(bool)> m_releaseAnswer;
  std::atomic<long> m_savedPriorityMode{1};
  std::atomic<long> m_savedZoom{1};

  std::mutex m_roadLock;
  ImageRoad m_road;

  std::mutex m_earlierRunLock;
  std::vector<CImageItemInfo*> m_earlierRunImages;
};

// Hands one request to its handler by its exact name; "shutdown" goes to ShutdownRequest with the
// callback. Unknown names, and any request without a service, get no reply.
void DispatchHostMessage(CImageCaptureTetherService* service, const CRCMessage& message,
                         CImageCaptureTetherService::ShutdownCallback shutdownCallback, void* shutdownData);
