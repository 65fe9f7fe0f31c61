// The camera-settings backup of the set-up controller: the proposed file name, reading the camera's
// settings block under backup lock set 7 and writing a block back, each leaving the camera with the
// priority and the live view it had.
#include <cstdio>
#include <cstring>
#include <memory>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "controllers/settings/settings_liveview.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "zsdk/zsdk_entry_points.h"

namespace {
constexpr long kPriorityTimeoutMs = 500;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kCameraPriority = 1;
constexpr long kPCPriority = 2;
// SetBackupSettings turns just this error number into error 1; for others the caller has the
// returned status.
constexpr long kBlockRefusedByCamera = 0x2003;
constexpr long kBackupEnabled = 210;
constexpr RunningFunction kSettingsRestore = static_cast<RunningFunction>(4);

// A device text made safe as part of one file name: up to its terminator or its field's end, with
// "/" and leading dots dropped.
std::string NamePart(const char* text, std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
    if (text[i] == '/') continue;
    // Tested against the output, not the position: "./.x" gives "x", while "a.b" keeps its dot.
    if (text[i] == '.' && out.empty()) continue;
    out.push_back(text[i]);
  }
  return out;
}

// Cuts to at most n bytes without splitting a UTF-8 sequence.
void CutTo(std::string& text, std::size_t n) {
  // Past this line n is below the size, so text[n] exists. With "aé", three bytes, and n = 2,
  // text[2] is a continuation byte, so n drops to 1 and "a" remains.
  if (text.size() <= n) return;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
}

// Holds lock set 7 and the 105/106 frame of a backup read for its whole run.
class BackupRun {
 public:
  BackupRun(CKVCamera& camera, const char* name) : camera_(camera), name_(name) {
    debugmsg("%s EnterCriticalSectionForBackup", name_);
    camera_.EnterCriticalSectionForBackup(kBackupCsEverything);
    camera_.SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  }
  // Undoes the constructor in reverse, so the controls are enabled while the lock is still held.
  ~BackupRun() {
    camera_.SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
    camera_.LeaveCriticalSectionForBackup(kBackupCsEverything);
    debugmsg("%s LeaveCriticalSectionForBackup", name_);
  }
  // A copy would leave the lock a second time when destroyed.
  BackupRun(const BackupRun&) = delete;
  BackupRun& operator=(const BackupRun&) = delete;

 private:
  CKVCamera& camera_;
  const char* name_;
};
}  // namespace

std::string KVTCtrlSetUp::BackupFileName(const char* maker, std::size_t makerSize, const char* product,
                                         std::size_t productSize, const std::tm& local) {
  char date[64];
  std::snprintf(date, sizeof date, "_%04d%2d%2d_%2d%02d.dat", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  std::string makerText = NamePart(maker, makerSize);
  std::string productText = NamePart(product, productSize);
  const std::size_t room = kFileNameMax - std::strlen(date) - 1;  // 1 for the "_" between the texts
  if (makerText.size() + productText.size() > room) {
    // Either text may use what the other leaves free. With room 40, sizes 10 and 35 become 10 and
    // 30, sizes 30 and 15 become 25 and 15, and sizes 30 and 25 become 20 and 20.
    const std::size_t half = room / 2;
    if (makerText.size() <= half) {
      CutTo(productText, room - makerText.size());
    } else if (productText.size() <= room - half) {
      CutTo(makerText, room - productText.size());
    } else {
      CutTo(makerText, half);
      // Uses the maker's size after its cut, so a byte given up to keep a character whole goes to
      // the product.
      CutTo(productText, room - makerText.size());
    }
  }
  return makerText + "_" + productText + date;
}

std::string KVTCtrlSetUp::GetBackupSaveFileName() {
  ZSDK_DeviceInformation info;
  // Zeroed, so that without a camera both texts are empty and a name is still formed.
  std::memset(&info, 0, sizeof info);
  if (m_pCamera != nullptr) m_pCamera->KeptDeviceInfo(&info);
  const std::time_t now = port::clock().wall_time();
  std::tm local{};
  localtime_r(&now, &local);
  return BackupFileName(info.strManufacturer, sizeof info.strManufacturer, info.strProductName,
                        sizeof info.strProductName, local);
}

// Asks for the size with a null buffer first, then reads into a buffer of that size. The caller
// owns the returned array and must free it with delete[]; null means that no block was obtained.
// length may be null.
unsigned char* KVTCtrlSetUp::GetBackupSettings(long* length) {
  long ignored = 0;
  long& size = length != nullptr ? *length : ignored;
  size = 0;
  if (m_pCamera == nullptr) return nullptr;
  std::unique_ptr<unsigned char[]> buffer;
  {
    BackupRun run(*m_pCamera, "GetBackupSettings");
    settings_liveview::SuspendInfo info;
    const bool suspended = settings_liveview::IsRunning();
    if (suspended) settings_liveview::SuspendLiveview(info, kSettingsRestore);
    const bool mode6 = OpenMode6();
    // Outside mode 6 the AF/AE lock must be released first; if that fails the read is skipped, but
    // the live view is still resumed below.
    if (mode6 || KVTCtrlCamera::GetInstance()->UnlockAFAELock()) {
      bool priorityTaken = false;
      bool priorityRefused = false;
      long timeoutMs = 0;
      if (PriorityMode() == kCameraPriority && !mode6) {
        m_pCamera->HideCameraMenu();
        // The computer gets priority for the length of the read. priorityTaken records the change,
        // so that a camera that was not at priority 1 is not switched there at the end.
        priorityRefused = m_pCamera->SetAppCameraPriorityMode(kPCPriority, kPriorityTimeoutMs, false, kRunningNone) != 0;
        priorityTaken = !priorityRefused;
        timeoutMs = kPriorityTimeoutMs;
      }
      if (!priorityRefused) {
        if (m_pCamera->GetCameraBackupSettings(nullptr, &size, timeoutMs) != 0 || size < 1 || size > KVTCtrlSetUp::kMaxBackupBlock) {
          size = 0;
        } else {
          buffer = std::make_unique<unsigned char[]>(static_cast<std::size_t>(size));
          std::memset(buffer.get(), 0, static_cast<std::size_t>(size));
          // A separate count keeps the announced size to compare with: 1000 announced and 800 read
          // gives 800.
          long read = size;
          if (m_pCamera->GetCameraBackupSettings(buffer.get(), &read, 0) != 0) buffer.reset();
          else if (read >= 1 && read < size) size = read;  // a shorter block than announced
        }
        if (priorityTaken) m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
      }
    }
    // Still inside the scope of run, so the resume comes before the controls are enabled and the
    // lock is left.
    if (suspended) settings_liveview::ResumeLiveview(info, kSettingsRestore);
  }
  return buffer.release();
}

// Error 1 tells the caller that the block itself was rejected, by the check here or by the camera;
// other failures show in the returned status alone. The block is checked before the live view and
// the controls are touched.
long KVTCtrlSetUp::SetBackupSettings(unsigned char* block, long length, ErrorSetBackupData* error) {
  if (error != nullptr) error->error = 0;
  if (m_pCamera == nullptr) return -1;
  const bool seamless = m_pCamera->IsLiveviewSeanlessSupport();
  if (block == nullptr || length < 1 || m_pCamera->CheckBackupData(block, length) == -1) {
    if (error != nullptr) error->error = 1;
    return -1;
  }
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  const bool running = settings_liveview::IsRunning();
  long zoom = 1;
  if (running) {
    if (seamless) {
      zoom = m_pCamera->m_lThroughImageZoom.load();
      // With seamless support the zoom is reset while the live view runs, and a failed stop ends
      // the restore before the block is written.
      if (zoom != 1) m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kSettingsRestore);
      const long stopped = m_pCamera->StopLiveView(0, kSettingsRestore);
      if (stopped != 0) {
        m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
        debugmsg("KVTCtrlSetUp::SetBackupSettings error StopLiveView");
        return stopped;
      }
    } else {
      m_pCamera->StopLiveView(0, kSettingsRestore);
      // Without it the live view is stopped first and the zoom is reset after.
      const long code = m_pCamera->m_lThroughImageZoom.load();
      if (code != 1) {
        zoom = code;
        m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kSettingsRestore);
        m_pCamera->RestoreAFSettingsAll(false);
      }
    }
  }
  long errorNumber = 0;
  long result = 0;
  // Stays false when the priority switch fails, so that its status is not taken for the camera's
  // answer to the block.
  bool written = false;
  if (PriorityMode() != kCameraPriority || OpenMode6()) {
    result = m_pCamera->SetCameraBackupSettings(block, length, 0, &errorNumber);
    written = true;
  } else {
    m_pCamera->HideCameraMenu();
    result = m_pCamera->SetAppCameraPriorityMode(kPCPriority, kPriorityTimeoutMs, false, kRunningNone);
    if (result == 0) {
      result = m_pCamera->SetCameraBackupSettings(block, length, kPriorityTimeoutMs, &errorNumber);
      written = true;
      m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
    }
  }
  if (written && result != 0 && errorNumber == kBlockRefusedByCamera && error != nullptr) error->error = 1;
  if (written && result == 0) m_pCamera->m_bTemporaryFocusPoint.store(0);
  if (running) {
    bool restart = false;
    if (zoom == 1) {
      restart = true;
    } else if (seamless) {
      settings_liveview::SetZoomValue(100, false, true, true, kSettingsRestore);
      restart = true;
    } else {
      m_pCamera->BackupAFSettingsAll(false);
      if (settings_liveview::SetLiveViewMode()) {
        restart = true;
        if (m_pCamera->UniformAFSettings() == 0) settings_liveview::SetZoomValue(100, false, true, true, kSettingsRestore);
      }
    }
    // A failed start is followed by a stop through the live view controller, except where
    // SetLiveViewMode had already failed and left restart false.
    if (m_pCamera->StartLiveView(kZoomTimeoutMs, 0, kSettingsRestore) != 0 && restart)
      settings_liveview::StopLiveView(1, 1, 1, 0, kSettingsRestore);
  }
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
  return result;
}

void KVTCtrlSetUp::NotifiBackupRestoreEnd() {
  if (m_pCamera != nullptr) m_pCamera->SendCallbackMessage(kBackupEnabled);
}
