// The image-reading thread and the shoot thread of "doCapture".
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "tether/saved_image_writer.h"
#include "tether/tether_service.h"

namespace {
// The polling rhythm over USB; a pass's own time is taken off the next wait.
constexpr auto kReadImageWait = std::chrono::milliseconds(50);
constexpr long kShootTimeoutMs = 10000;
}  // namespace

void CImageCaptureTetherService::SetPictureFolder(std::string folder) {
  m_pictureFolder = std::move(folder);
  CreateFolderLevels(m_pictureFolder);
}

void CImageCaptureTetherService::StartImageThread() {
  if (m_Camera == nullptr || m_readImageThread.joinable()) return;
  {
    std::lock_guard lock(m_threadLock);
    m_stop = false;
  }
  m_readImageThread = std::thread([this] { ReadImageThreadProc(); });
}

void CImageCaptureTetherService::StopThreads() {
  {
    std::lock_guard lock(m_threadLock);
    m_stop = true;
  }
  m_stopWake.notify_all();
  if (m_readImageThread.joinable()) m_readImageThread.join();
  if (m_shootThread.joinable()) m_shootThread.join();
}

void CImageCaptureTetherService::ReadImageThreadProc() {
  debugmsg("ReadImageThreadProc start");
  auto wait = std::chrono::milliseconds(10);
  for (;;) {
    {
      std::unique_lock lock(m_threadLock);
      if (m_stopWake.wait_for(lock, wait, [this] { return m_stop; })) break;
    }
    const auto start = std::chrono::steady_clock::now();
    {
      CKVCamera::BackupLock images(*m_Camera, kBackupCsImage);
      KorvaneLRLockGuard reading(ShootingLock());
      findAndProcessNewImages();
    }
    raisePendingFatalError();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    wait = spent < kReadImageWait ? kReadImageWait - spent : std::chrono::milliseconds(0);
  }
  debugmsg("ReadImageThreadProc end");
}

void CImageCaptureTetherService::ShootThreadProc() {
  int status = 0;
  const int result = m_Camera->Shoot(&status, 0, 1, kShootTimeoutMs);
  debugmsg("ShootThread end iRet=[%d] status=[%d]", result, status);
  raisePendingFatalError();
  m_shooting = false;
}

void CImageCaptureTetherService::raisePendingFatalError() {
  // Raised once, with no lock held: the answer comes from the main thread, which may need them.
  if (m_fatalPending && !m_fatalRaised.exchange(true)) m_Camera->SendCallbackMessage(kEventFatalError);
}

bool CImageCaptureTetherService::StartShoot() {
  if (m_Camera == nullptr || m_shooting.exchange(true)) return false;
  if (m_shootThread.joinable()) m_shootThread.join();
  {
    std::lock_guard lock(m_threadLock);
    if (m_stop) {
      m_shooting = false;
      return false;
    }
  }
  m_shootThread = std::thread([this] { ShootThreadProc(); });
  return true;
}
