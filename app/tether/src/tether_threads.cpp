// The two polling threads (image reading and camera condition): start, the stop flag with its
// interruptible wait, the joins with their limit, and the image-reading thread's routine.
#include <algorithm>
#include <cstring>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "port/clock.h"
#include "tether/saved_image_writer.h"
#include "tether/shutdown_application.h"
#include "tether/tether_service.h"
#include "tether/tether_wait_times.h"
#include "zsdk/zsdk_entry_points.h"

namespace {
constexpr auto kFirstReadImageWait = std::chrono::milliseconds(10);
constexpr auto kPollingThreadLimit = std::chrono::milliseconds(30000);
constexpr long kNewImagesDuringLiveViewMs = 1000;
constexpr auto kAfterFetchedFrame = std::chrono::milliseconds(1);
constexpr auto kLiveViewFramePoll = std::chrono::milliseconds(5);

// The process clock, so the rhythms and the join limit run in virtual time under test.
long long NowMs() { return port::now_ms(); }
}  // namespace

void CImageCaptureTetherService::SetPictureFolder(std::string folder) {
  m_pictureFolder = std::move(folder);
  CreateFolderLevels(m_pictureFolder);
}

bool CImageCaptureTetherService::waitForStop(std::chrono::milliseconds wait) {
  std::unique_lock lock(m_threadLock);
  return port::clock().wait_for(m_stopWake, lock, wait, [this] { return m_stop; });
}

void CImageCaptureTetherService::startPollingThread(std::thread& thread,
                                                    void (CImageCaptureTetherService::*routine)()) {
  if (m_Camera == nullptr || thread.joinable()) return;
  {
    std::lock_guard lock(m_threadLock);
    m_stop = false;
    ++m_pollingThreadsRunning;
  }
  thread = std::thread([this, routine] {
    (this->*routine)();
    std::lock_guard lock(m_threadLock);
    --m_pollingThreadsRunning;
    m_threadEnded.notify_all();
  });
}

void CImageCaptureTetherService::StartImageThread() {
  startPollingThread(m_readImageThread, &CImageCaptureTetherService::ReadImageThreadProc);
}

void CImageCaptureTetherService::StartConditionThread() {
  startPollingThread(m_conditionThread, &CImageCaptureTetherService::CameraEventThreadProc);
}

bool CImageCaptureTetherService::closeThread() {
  {
    std::lock_guard lock(m_threadLock);
    m_stop = true;
  }
  m_stopWake.notify_all();
  debugmsg("waiting EventThread start");
  bool ended;
  {
    std::unique_lock lock(m_threadLock);
    ended = port::clock().wait_for(m_threadEnded, lock, kPollingThreadLimit,
                                   [this] { return m_pollingThreadsRunning == 0; });
  }
  if (!ended) {
    // The thread still runs camera code: what it uses stays in place (the caller keeps the camera
    // object and the bundle), and the join below waits for it as long as it takes.
    debugmsg("timeout CameraEventThread end dRet=[%d]", 258);
    return false;
  }
  if (m_conditionThread.joinable()) m_conditionThread.join();
  debugmsg("waiting CameraEventThread end");
  if (m_readImageThread.joinable()) m_readImageThread.join();
  debugmsg("waiting ReadImageThread end");
  return true;
}

void CImageCaptureTetherService::StopThreads() {
  closeThread();
  if (m_conditionThread.joinable()) m_conditionThread.join();
  if (m_readImageThread.joinable()) m_readImageThread.join();
  joinCaptureThreads();
}

void CImageCaptureTetherService::ReadImageThreadProc() {
  debugmsg("ReadImageThreadProc start");
  findLastTimeProcessingImage();
  long long lastCheck = NowMs();
  // A check made while no frames were fetched (live view stopped for a release) does not start the
  // gap between checks among fetched frames: the first fetching pass after it checks again, so the
  // picture the release made is not held back a whole gap once live view runs again.
  bool checkedWithoutFrames = false;
  auto wait = kFirstReadImageWait;
  while (!waitForStop(wait)) {
    IKorvaneLR* services = m_Camera->m_pCameraServices;
    const bool network = m_Camera->IsWifiConnected();
    const bool liveView = services != nullptr && services->IsAppStartLiveView();
    const bool onRequest = m_Camera->IsGetLiveviewDataSupport();
    const long long start = NowMs();
    bool fetchedFrame = false;
    {
      CKVCamera::BackupLock images(*m_Camera, kBackupCsImage);
      KorvaneLRLockGuard reading(ShootingLock());
      const bool abort = services != nullptr && services->GetAbortReadImage();
      if (onRequest && liveView && network) {
        if (!abort) fetchedFrame = m_Camera->GetLiveviewData() == 0;
        const long gap = m_Camera->m_IntervalWifi[6] >= 0 ? m_Camera->m_IntervalWifi[6] : kNewImagesDuringLiveViewMs;
        const bool stillFree = services == nullptr || !services->GetAbortReadImage();
        if (stillFree && (checkedWithoutFrames || NowMs() - lastCheck >= gap)) {
          findAndProcessNewImages();
          lastCheck = NowMs();
          checkedWithoutFrames = false;
        }
      } else if (!abort) {
        findAndProcessNewImages();
        lastCheck = NowMs();
        checkedWithoutFrames = true;
      }
    }
    raisePendingFatalError();
    askForStorageFolder();
    long next = getLiveViewWaitTime();
    bool overridden = false;
    if (network) {
      const long override = m_Camera->m_IntervalWifi[ReadImageOverrideIndex(liveView, getLiveviewSize())];
      overridden = override >= 0;
      if (overridden) next = override;
    }
    wait = std::chrono::milliseconds(NextReadImageWait(next, NowMs() - start, liveView, network));
    // Live-view frames come at the camera's own rate, faster than the table's rhythm: a frame
    // fetched on request waited for the camera already, so the next fetch follows after a breath
    // that lets a release take the locks; frames the camera hands out as objects are looked for
    // often enough to take each one.
    if (fetchedFrame && !overridden) {
      wait = kAfterFetchedFrame;
    } else if (liveView && !(onRequest && network) && !overridden) {
      wait = std::min(wait, kLiveViewFramePoll);
    }
  }
  debugmsg("ReadImageThreadProc end");
}

void CImageCaptureTetherService::raisePendingFatalError() {
  // Raised once, with no lock held: the answer comes from the main thread, which may need them.
  if (!m_fatalPending || m_fatalRaised.exchange(true)) return;
  m_Camera->SendCallbackMessage(kEventFatalError);
  // The host's images cannot be saved: the run ends.
  if (*StartingModeRetention::GetInstance() == 0) ShutdownApplication();
}

bool CImageCaptureTetherService::readDeviceInformation(ZSDK_DeviceInformation& info) {
  std::memset(&info, 0, sizeof info);
  return m_Camera != nullptr && m_Camera->GetDeviceInfo(&info) == 0;
}

int CImageCaptureTetherService::getLiveviewSize() {
  ZSDK_DeviceInformation info;
  if (!readDeviceInformation(info) || m_Camera->IsDrisk()) return 2;
  std::lock_guard lock(m_conditionLock);
  if (m_lastCondition.LiveViewImageSizeStatus != 0) return 2;
  const long size = m_lastCondition.LiveViewImageSize;
  return size >= 1 && size <= 3 ? static_cast<int>(size) : 2;
}

long CImageCaptureTetherService::getLiveViewWaitTime() {
  ZSDK_DeviceInformation info;
  if (!readDeviceInformation(info)) return kUsbReadImageWaitMs;
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  const bool liveView = services != nullptr && services->IsAppStartLiveView();
  const int row = ReadImageWaitRow(info.strPTPVersion, m_Camera->IsGetLiveviewDataSupport());
  if (!liveView) return ReadImageWait(row, 0);
  int size = 2;
  if (!m_Camera->IsDrisk()) {
    std::lock_guard lock(m_conditionLock);
    if (m_lastCondition.LiveViewImageSizeStatus == 0 && m_lastCondition.LiveViewImageSize >= 1 &&
        m_lastCondition.LiveViewImageSize <= 3)
      size = static_cast<int>(m_lastCondition.LiveViewImageSize);
  }
  return ReadImageWait(row, size);
}
