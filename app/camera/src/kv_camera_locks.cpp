// The lock types and the three polling sections. Every enter is matched by a leave of the same type
// on the same thread; the locks are recursive, so sections nest.
#include <thread>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"

namespace {

// The bundle's backup locks, reached through the camera-services object.
void BundleBackup(IKorvaneLR* services, int index, bool enter) {
  if (services == nullptr) return;
  if (enter)
    services->EnterCriticalSectionForBackup(index);
  else
    services->LeaveCriticalSectionForBackup(index);
}

}  // namespace

void CKVCamera::CriticalSectionForBackup(eCSFunc func, backupCsType type) {
  const bool enter = func == eEnter;
  auto lock = [&](int index) {
    if (enter)
      m_csPolling[index].EnterCriticalSection();
    else
      m_csPolling[index].LeaveCriticalSection();
  };
  switch (type) {
    case kBackupCsWrite:
      if (enter) {
        m_csPolling[kLockSetterGate].EnterCriticalSection();
        // A condition poll that holds the condition lock sees these and gives it up early.
        m_bSetDevicePropProcessing = 1;
        if (m_pCameraServices != nullptr) m_pCameraServices->SetAbortGetCameraCondition(true);
        m_csPolling[kLockCondition].EnterCriticalSection();
        m_bSetDevicePropProcessing = 0;
        if (m_pCameraServices != nullptr) m_pCameraServices->SetAbortGetCameraCondition(false);
      } else {
        m_csPolling[kLockCondition].LeaveCriticalSection();
        m_csPolling[kLockSetterGate].LeaveCriticalSection();
      }
      break;
    case kBackupCsImage:
      lock(kLockImage);
      break;
    case kBackupCsShooting:
      lock(kLockShooting);
      break;
    case kBackupCsShutdown:
      lock(kLockShutdown);
      break;
    case kBackupCsBundle1:
      BundleBackup(m_pCameraServices, 1, enter);
      break;
    case kBackupCsBundle0:
      BundleBackup(m_pCameraServices, 0, enter);
      break;
    case kBackupCsCondition:
      lock(kLockCondition);
      break;
    case kBackupCsEverything:
      // Taken in the global order (3, 2, 1, then the setters' gate, 0), not by index: a property
      // write under this set takes the gate, and a write elsewhere takes the gate before 0.
      if (enter) {
        lock(kLockShutdown);
        lock(kLockShooting);
        lock(kLockImage);
        lock(kLockSetterGate);
        lock(kLockCondition);
      } else {
        lock(kLockCondition);
        lock(kLockSetterGate);
        lock(kLockImage);
        lock(kLockShooting);
        lock(kLockShutdown);
      }
      BundleBackup(m_pCameraServices, 0, enter);
      BundleBackup(m_pCameraServices, 1, enter);
      break;
    default:
      break;
  }
}

// Lock type 0 and the bundle's backup lock 0: the part both polling sections share.
void CKVCamera::EnterPollingLocks() {
  EnterCriticalSectionForBackup(kBackupCsWrite);
  BundleBackup(m_pCameraServices, 0, true);
  m_bPollingActive = 1;
}

void CKVCamera::LeavePollingLocks() {
  BundleBackup(m_pCameraServices, 0, false);
  m_csPolling[kLockCondition].LeaveCriticalSection();
  m_csPolling[kLockSetterGate].LeaveCriticalSection();
}

void CKVCamera::EnterCriticalSectionForPolling() {
  debugmsg("---> EnterCriticalSectionForPolling START");
  m_csPolling[kLockImage].EnterCriticalSection();
  EnterPollingLocks();
  debugmsg("<--- EnterCriticalSectionForPolling END");
}

void CKVCamera::LeaveCriticalSectionForPolling() {
  debugmsg("---> LeaveCriticalSectionForPolling START");
  LeavePollingLocks();
  m_csPolling[kLockImage].LeaveCriticalSection();
  m_bPollingActive = 0;
  debugmsg("<--- LeaveCriticalSectionForPolling END");
}

void CKVCamera::EnterCriticalSectionForPollingReleaseSeamless() {
  debugmsg("---> EnterCriticalSectionForPollingReleaseSeamless START");
  EnterPollingLocks();
  debugmsg("<--- EnterCriticalSectionForPollingReleaseSeamless END");
}

void CKVCamera::LeaveCriticalSectionForPollingReleaseSeamless() {
  debugmsg("---> LeaveCriticalSectionForPollingReleaseSeamless START");
  LeavePollingLocks();
  m_bPollingActive = 0;
  debugmsg("<--- LeaveCriticalSectionForPollingReleaseSeamless END");
}

void CKVCamera::EnterCriticalSectionForPollingReadImage() {
  debugmsg("---> EnterCriticalSectionForPollingReadImage START");
  if (m_pCameraServices != nullptr) m_pCameraServices->SetAbortReadImage(true);
  m_csPolling[kLockImage].EnterCriticalSection();
  // Only the holder changes these, and only while it holds the section.
  if (m_readImageSectionOwner.load() == std::this_thread::get_id()) {
    ++m_readImageSectionDepth;
  } else {
    m_readImageSectionOwner.store(std::this_thread::get_id());
    m_readImageSectionDepth = 1;
  }
  debugmsg("<--- EnterCriticalSectionForPollingReadImage END");
}

void CKVCamera::LeaveCriticalSectionForPollingReadImage() {
  debugmsg("---> LeaveCriticalSectionForPollingReadImage START");
  if (m_pCameraServices != nullptr) m_pCameraServices->SetAbortReadImage(false);
  // Event 123 may leave the section inside the release before the shooting road leaves it again,
  // and a release made without the section (a shot straight through the camera object, the end of
  // an open exposure) raises 123 too: a thread that does not hold it has nothing to leave.
  if (m_readImageSectionOwner.load() != std::this_thread::get_id()) {
    debugmsg("<--- LeaveCriticalSectionForPollingReadImage END (not held here)");
    return;
  }
  if (--m_readImageSectionDepth == 0) m_readImageSectionOwner.store({});
  m_csPolling[kLockImage].LeaveCriticalSection();
  debugmsg("<--- LeaveCriticalSectionForPollingReadImage END");
}
