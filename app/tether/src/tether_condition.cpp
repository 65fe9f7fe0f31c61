// The camera-condition thread: a camera coming and going ("deviceAdded", "deviceRemoved"), the
// deferred shut-down once the downloads are out, movie mode, and the camera's settings reported to
// the host when they change.
#include <cstring>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/utilities.h"
#include "tether/host_replies.h"
#include "tether/host_sender.h"
#include "tether/tether_service.h"
#include "tether/tether_wait_times.h"
#include "zsdk/zsdk_entry_points.h"

namespace {
// Wait before the first check only; later waits are worked out after each pass.
constexpr auto kFirstConditionWait = std::chrono::milliseconds(600);
constexpr long kMovieModeError = 0x1016;
constexpr long kMovieDriveMode = 8;

// Both ends of the range count: 257 and 264 are movie positions, 256 and 265 are not, and 353
// stands apart.
bool IsMovieModeDial(long mode) { return (mode >= 257 && mode <= 264) || mode == 353; }

// The field may fill its array without a terminating zero, so the length is capped at the array
// size.
std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
}  // namespace

// Turns the camera's sensitivity into what the host is sent: the listed negative codes become
// text, anything else a number, so 400 goes out as 400. The caller owns the new object until it
// passes it on.
AgLuaTE* IsoSpeedValue(std::int64_t sensitivity, bool drisk) {
  switch (sensitivity) {
    case -10:
      return new AgLuaTEString("AUTO");
    case -4:
      return new AgLuaTEString("AUTO4");
    case -3:
      return new AgLuaTEString("AUTO3");
    case -2:
      return new AgLuaTEString("AUTO2");
    case -1:
      return new AgLuaTEString(drisk ? "AUTO" : "AUTO1");
    default:
      return new AgLuaTENumber(static_cast<double>(sensitivity));
  }
}

// Each pass settles whether the device is there before reading its settings, both under the
// condition lock. The wait is worked out outside that lock, and a stop request ends the loop
// during the wait.
void CImageCaptureTetherService::CameraEventThreadProc() {
  debugmsg("CameraEventThreadProc start");
  auto wait = kFirstConditionWait;
  while (!waitForStop(wait)) {
    {
      CKVCamera::BackupLock condition(*m_Camera, kBackupCsCondition);
      confirmCameraConnect();
      if (!m_Camera->IsSetDevicePropProcessing()) chkCameraCondition(1);
    }
    long next = getCameraConditionWaitTime();
    // On Wi-Fi a configured interval of 0 or more replaces the computed wait; a negative one
    // leaves it in place.
    if (m_Camera->IsWifiConnected() && m_Camera->m_IntervalWifi[0] >= 0) next = m_Camera->m_IntervalWifi[0];
    wait = std::chrono::milliseconds(next);
  }
  debugmsg("CameraEventThreadProc end");
}

long CImageCaptureTetherService::getCameraConditionWaitTime() {
  ZSDK_DeviceInformation info;
  if (!readDeviceInformation(info)) return kConditionWaitMs;
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  return ConditionWait(info.strPTPVersion, services != nullptr && services->GetBulkGettingProperties());
}

// For callers that do not hold m_csProcessing; confirmCameraConnect() holds it already and reads
// the flag directly.
bool CImageCaptureTetherService::processing() {
  KorvaneLRLockGuard lock(m_csProcessing);
  return m_bProcessing;
}

// Tells the host of arrivals and removals by comparing the connection and serial with what was
// announced last. A swap takes two passes: with A announced and B found, this pass reports A
// removed and the next one announces B.
void CImageCaptureTetherService::confirmCameraConnect() {
  if (RunDeferredShutdown()) {
    debugmsg("CImageCaptureTetherService::confirmCameraConnect shutdownCallback call");
    return;
  }
  // While a shut-down is still waiting, no arrival or removal is reported.
  if (hasDeferredShutdown()) return;
  if (m_Camera == nullptr) return;
  ZSDK_DeviceInformation info;
  readDeviceInformation(info);
  const std::string serial = Text(info.strSerialNo, sizeof info.strSerialNo);
  std::string current;
  {
    KorvaneLRLockGuard lock(m_csDeviceId);
    // The ID moves to m_LastDeviceID while a removal is held back. If A returns in that time its
    // ID is restored, the comparison below finds nothing changed, and the host hears neither
    // event.
    if (!m_LastDeviceID.empty() && m_LastDeviceID == serial) {
      // The same camera came back before its removal was told.
      m_DeviceID = m_LastDeviceID;
      m_LastDeviceID.clear();
    }
    current = m_DeviceID;
  }
  const bool connected = m_Camera->IsCameraConnect();
  if (connected == m_bDeviceAnnounced && current == serial) return;

  if (!m_bDeviceAnnounced) {
    {
      KorvaneLRLockGuard lock(m_csDeviceId);
      m_DeviceID = serial;
      m_LastDeviceID.clear();
    }
    // A nonzero value holds the announcement back; since m_bDeviceAnnounced stays false, a later
    // pass tries again.
    if (*StartingModeRetention::GetInstance() != 0) {
      m_bDeviceAnnounced = false;
      return;
    }
    if (!connected) return;
    std::unique_ptr<AgLuaTETable> device(cameraInfo());
    if (!device) {
      debugmsg("confirmCameraConnect Device is NULL");
      return;
    }
    // Announced before the host hears it: a request it sends on hearing finds the device.
    m_bDeviceAnnounced = true;
    SendMessageToClient(0, "deviceAdded", device.get());
    debugmsg("Send Message deviceAdded = [%s]", serial.c_str());
    return;
  }

  std::string last;
  {
    KorvaneLRLockGuard lock(m_csDeviceId);
    // Moved only once: when the removal is held back over several passes, m_DeviceID is already
    // empty and the remembered ID is kept.
    if (!m_DeviceID.empty()) {
      m_LastDeviceID = m_DeviceID;
      m_DeviceID.clear();
    }
    last = m_LastDeviceID;
  }
  KorvaneLRLockGuard busy(m_csProcessing);
  // Images still on their way to the host keep the device until they are out.
  if (m_bProcessing || m_imageManager.GetEntryNum() != 0 || getDownloadQueueEntryNum() != 0) return;
  {
    KorvaneLRLockGuard lock(m_csDeviceId);
    m_LastDeviceID.clear();
  }
  // Gone before the host hears it, as the announcement above.
  m_bDeviceAnnounced = false;
  if (!last.empty()) {
    debugmsg("Send Message deviceRemoved deviceID=[%s]", last.c_str());
    AgLuaTETable event;
    event.Set("device_id", new AgLuaTEString(last));
    SendMessageToClient(0, "deviceRemoved", &event);
  } else {
    debugmsg("m_LastDeviceID Not Set");
  }
}

// Uses the mode dial where the camera supports it and the drive mode otherwise. A failed read
// normally counts as "not movie", with one error code as the exception.
bool CImageCaptureTetherService::readMovieMode() {
  IKorvaneLR_ZSDKAPI* api = m_Camera->m_pZSDKAPI;
  if (api == nullptr) return false;
  const bool dial = m_Camera->IsModeDialSupport() || m_Camera->IsModeDialSupportForCommonCamera();
  long value = 0;
  const long result = dial ? api->KLR_GetMode(&value) : api->KLR_GetDriveMode(&value);
  if (result == 0) return dial ? IsMovieModeDial(value) : value == kMovieDriveMode;
  if (!m_Camera->IsErrorAnalyseAddictionSupport()) return false;
  long apiCode = 0;
  long error = 0;
  if (api->KLR_GetErrorNumber(&apiCode, &error) != 0) return false;
  debugmsg(dial ? "chkCameraCondition error GetMode lAPICode=[0x%08x] lErrCode=[0x%08x]"
                : "chkCameraCondition error GetDriveMode lAPICode=[0x%08x] lErrCode=[0x%08x]",
           static_cast<unsigned>(apiCode), static_cast<unsigned>(error));
  // A camera busy recording answers the read with this error.
  return error == kMovieModeError;
}

// Follows changes of movie mode first, then reads the full condition record and reports it if it
// differs from the last one.
void CImageCaptureTetherService::chkCameraCondition(int scheduled) {
  if (m_Camera == nullptr) return;
  if (!m_Camera->IsCameraConnect()) m_bMovieMode = 0;
  const bool movie = readMovieMode();
  if (movie != (m_bMovieMode != 0)) {
    // Set before the message below is built, because makeCameraSettingsMessage() looks at this
    // flag to send empty values.
    m_bMovieMode = movie ? 1 : 0;
    debugmsg("chkCameraCondition m_isMovieMode=[%d]", movie ? 1 : 0);
    if (movie) {
      sendCameraSettingsChangedToClient();
      KVCAMERA_CONDITION cleared;
      ClearCameraCondition(cleared);
      m_Camera->StoreCondition(cleared);
      {
        KorvaneLRLockGuard caps(m_Camera->m_csCapsCache);
        m_Camera->m_CapsCache.clear();
      }
      m_Camera->SendCallbackMessage(kEventConditionChanged);
      m_Camera->SendCallbackMessage(kEventControlsBlocked);
      return;
    }
    // Leaving movie mode does not return here: the normal read below follows at once and picks up
    // the current settings.
    if (!m_Camera->IsDisableUIForForceEqualZoom()) m_Camera->SendCallbackMessage(kEventControlsAllowed);
  } else if (movie) {
    return;
  }
  if (m_Camera->IsSetDevicePropProcessing()) return;

  IKorvaneLR* services = m_Camera->m_pCameraServices;
  const bool liveView = services != nullptr && services->IsAppStartLiveView();
  const bool network = m_Camera->IsWifiConnected();
  if (services != nullptr && services->GetBulkGettingProperties() && scheduled && network && liveView)
    m_Camera->SleepForWifiGetCommand();

  auto record = std::make_unique<KVCAMERA_CONDITION>();
  // The records are compared byte by byte, so padding and fields the camera does not fill must
  // start out equal.
  std::memset(record.get(), 0, sizeof *record);
  if (m_Camera->GetCameraCondition(record.get(), 0, static_cast<signed char>(scheduled), kRunningNone) != 0) return;

  if (m_Camera->IsLiveviewSeanlessSupport()) {
    if (liveView) {
      if (record->ThroughImageZoomStatus == 0 && record->ThroughImageZoom != 1 && m_Camera->IsForceEqualZoom())
        m_Camera->SetThroughImageZoom(1, false, false, 0, kRunningNone);
      if (record->MFAssistModeStatus == 0 && record->MFAssistMode != 1 && services != nullptr)
        services->SetMFAssistStandard();
    }
    const long wanted = m_Camera->m_lWantedLiveViewImageSize;
    // Runs when the size differs from the wanted one or an earlier attempt is still pending. A
    // call that succeeds without reporting a change sets the retry flag, so the next pass tries
    // again.
    if ((record->LiveViewImageSizeStatus == 0 && record->LiveViewImageSize != wanted) ||
        m_Camera->m_bLiveViewImageSizeRetry) {
      m_Camera->m_bLiveViewImageSizeRetry = 0;
      if (liveView) {
        bool changed = false;
        if (m_Camera->SetLiveViewImageSize(wanted, &changed) == 0) {
          if (changed) {
            const long size = wanted;
            m_Camera->StoreConditionBytes(offsetof(KVCAMERA_CONDITION, LiveViewImageSize), &size, sizeof size);
            // The record is brought in line too, so that the comparison below sees the new size.
            record->LiveViewImageSize = wanted;
          } else {
            debugmsg("RetrySetLiveviewImageSize");
            m_Camera->m_bLiveViewImageSizeRetry = 1;
          }
        }
      }
    }
  }
  // Checked again because a property change may have begun during the camera read; this reading is
  // then dropped and not reported.
  if (m_Camera->IsSetDevicePropProcessing()) return;
  {
    // Comparing and saving happen under one lock. It is released before sending, since
    // makeCameraSettingsMessage() takes it again.
    std::lock_guard lock(m_conditionLock);
    if (std::memcmp(record.get(), &m_lastCondition, sizeof m_lastCondition) == 0) return;
    std::memcpy(&m_lastCondition, record.get(), sizeof m_lastCondition);
  }
  debugmsg("----- Camera Setting Changed! -----");
  sendCameraSettingsChangedToClient();
  m_Camera->SendCallbackMessage(kEventConditionChanged);
}

// After this, the next reading that is not all zero counts as a change and is reported.
void CImageCaptureTetherService::resetCameraCondition() {
  std::lock_guard lock(m_conditionLock);
  std::memset(&m_lastCondition, 0, sizeof m_lastCondition);
}

int CImageCaptureTetherService::makeCameraSettingsMessage(AgLuaTETable& table) {
  if (m_bMovieMode != 0) {
    // The host still gets the four keys in movie mode, each with an empty text.
    for (const char* key : {"isoSpeed", "aperture", "shutter", "whiteBalance"}) table.Set(key, new AgLuaTEString(""));
    return 0;
  }
  _CAMERA_CONDITION base;
  {
    // Copied under the lock so that the texts and the sensitivity come from the same reading.
    std::lock_guard lock(m_conditionLock);
    base = m_lastCondition.base;
  }
  const bool drisk = m_Camera != nullptr && m_Camera->IsDrisk();
  AgLuaTE* iso = IsoSpeedValue(base.sensitivity, drisk);
  // The type is checked before the cast, because IsoSpeedValue() returns either a number or a
  // text.
  if (iso->type() == AgLuaTE::kNumber)
    debugmsg("%s:%ld", "isoSpeed", static_cast<long>(base.sensitivity));
  else
    debugmsg("%s:%s", "isoSpeed", static_cast<AgLuaTEString*>(iso)->text().c_str());
  table.Set("isoSpeed", iso);
  const std::pair<const char*, std::string> texts[] = {
      {"aperture", Text(base.apertureText, sizeof base.apertureText)},
      {"shutter", Text(base.shutterSpeedText, sizeof base.shutterSpeedText)},
      {"whiteBalance", Text(base.whiteBalanceText, sizeof base.whiteBalanceText)},
  };
  for (const auto& [key, text] : texts) {
    debugmsg("%s:%s", key, text.c_str());
    table.Set(key, new AgLuaTEString(text));
  }
  return 0;
}

// Reports stored state, so the caller must have saved the new record or set m_bMovieMode before
// calling.
void CImageCaptureTetherService::sendCameraSettingsChangedToClient() {
  AgLuaTETable table;
  makeCameraSettingsMessage(table);
  SendMessageToClient(0, "cameraSettingsChanged", &table);
}
