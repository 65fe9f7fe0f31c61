// The connection thread: each pass re-reads the settings, then probes the open camera or detects
// and opens one; it ends when the exit event is set.
#include <cstring>
#include <string>

#include "connection/connection_steps.h"
#include "connection/mtp_message.h"
#include "connection/sdk_lock.h"
#include "connection/usb_mode_models.h"
#include "loader/korvane_sdk.h"
#include "platform/debuglog.h"
#include "platform/handles.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "port/clock.h"
#include "session/bundle_state.h"
#include "session/image_information.h"
#include "settings/settings_files.h"

namespace {

constexpr long kConnectUsbOnly = 0x01;
constexpr long kConnectDiscovery = 0x10;
constexpr long kConnectByAddress = 0x20;
constexpr unsigned long kClosePauseMs = 600;
constexpr unsigned long kKindChangePauseMs = 5000;
constexpr unsigned long kPassMs = 5000;
constexpr unsigned long kNetworkPassMs = 1000;
constexpr unsigned long kNetworkLiveViewDataPassMs = 3000;
constexpr char kRefusedLegacyModel[] = "Vistane Dravo";

struct ThreadState {
  std::int64_t lastMessageMs = 0;
  char rememberedAddress[256] = {};
};

std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

void CopyText(char* to, std::size_t size, const std::string& from) {
  const std::size_t n = from.size() < size ? from.size() : size - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Closes the camera when the settings' connection kind no longer matches the open one.
void CloseOnKindChange(_KORVANELR_INFO* record) {
  SdkLock sdk(record->loader);
  SectionLock open(cs_boOpen);
  const long type = SettingsCopy(record->settings).ConnectType;
  const bool changed = (record->connectionStatus == 1 && type != kConnectUsbOnly) ||
                       (record->connectionStatus == 2 && type == kConnectUsbOnly);
  if (!changed) return;
  record->connected = false;
  record->openMode = 0;
  record->connectionStatus = 0;
  record->loader->m_network = false;
  clearSetting(record);
  disconnectCamera(record);
  Sleep(kKindChangePauseMs);
}

void Probe(_KORVANELR_INFO* record) {
  bool lost = false;
  {
    SectionLock backup(cs_BackupSettings[0]);
    ZSDKTable& api = record->loader->m_api;
    if (!(record->loader->m_network && record->liveViewData)) {
      ZSDK_DeviceInformation scratch{};
      if (api.ZSDK_GetDeviceInfo(record->cameraHandle.load(), &scratch) == -1) {
        const long error = LastErrorNumber(record, record->cameraHandle.load());
        if (IsDisconnectWithErrorCode(record, error, false)) {
          debugmsg("ThreadSession:ZSDK_GetDeviceInfo Failed. ErrorCode=[0x%04lx]", error);
          lost = true;
        }
      }
    }
    ReadProperty(&record->settings);
    const _KORVANELR_PROPERTY settings = SettingsCopy(record->settings);
    if (!lost && !SetMediaRecord(record, settings.CardJPEG, settings.CardRAW)) lost = true;
  }
  // Closed with the section let go: the camera-closed event's listeners take the host's camera
  // locks, and a host thread holding those may be waiting for this section.
  if (lost) cameraClose(record);
}

void CloseSilently(_KORVANELR_INFO* record) {
  Sleep(kClosePauseMs);
  record->loader->m_api.ZSDK_Close(record->cameraHandle.exchange(nullptr));
}

void ShowUsbModeMessage(_KORVANELR_INFO* record, ThreadState& state, long flags) {
  const UsbModeModelList models = UsbModeModels();
  std::string shown = models.fallback;
  for (const std::string& name : models.names) {
    long count = 0;
    std::string model = name;
    if (record->loader->m_api.ZSDK_Detect(flags, nullptr, model.data(), &count) == 0 && count >= 1) {
      shown = name;
      break;
    }
  }
  debugmsg("ThreadSession:ZSDK_Open MTPMode");
  ShowMtpMessage(&state.lastMessageMs, shown);
}

void DetectAndOpen(_KORVANELR_INFO* record, ThreadState& state) {
  ZSDKTable& api = record->loader->m_api;
  {
    SectionLock g(cs_cameraCondition);
    std::memset(&record->condition, 0, sizeof record->condition);
  }
  long count = 0;
  char address[256] = {};
  const _KORVANELR_PROPERTY settings = SettingsCopy(record->settings);
  long flags = settings.ConnectType;
  if (settings.WiFiDetectionMethod == 1)
    CopyText(address, sizeof address, Text(settings.CameraIPAddress, sizeof settings.CameraIPAddress));
  bool withAddress = false;
  if ((flags & kConnectDiscovery) && state.rememberedAddress[0]) {
    std::memcpy(address, state.rememberedAddress, sizeof address);
    flags = kConnectByAddress;
    withAddress = true;
    debugmsg("ThreadSession:ZSDK_Detect(%ld,IP=[%s]) calll", 32L, address);
  } else if (flags & kConnectByAddress) {
    withAddress = true;
    debugmsg("ThreadSession:ZSDK_Detect(%ld,IP=[%s]) calll", flags, address);
  } else {
    debugmsg("ThreadSession:ZSDK_Detect(%ld) calll", flags);
  }
  if (api.ZSDK_Detect(flags, withAddress ? address : nullptr, nullptr, &count) != 0 || count < 1) {
    HideMtpMessage();
    state.lastMessageMs = port::now_ms();
    record->cameraHandle = nullptr;
    state.rememberedAddress[0] = '\0';
    return;
  }
  long error = 0;
  if (cameraOpen(record, count, flags, address, &error) != 0) {
    debugmsg("ThreadSession:ZSDK_Open Failed. ErrorCode=[0x%04lx]", error);
    if (error == kErrorNotTetherMode) ShowUsbModeMessage(record, state, flags);
    record->cameraHandle = nullptr;
    return;
  }
  HideMtpMessage();
  debugmsg("ThreadSession:ZSDK_GetDeviceInfo calll");
  ZSDK_DeviceInformation info{};
  const bool read = api.ZSDK_GetDeviceInfo(record->cameraHandle.load(), &info) == 0;
  const std::string product = Text(info.strProductName, sizeof info.strProductName);
  if (!read || (HasOption(kOptionLegacyAcquire) && product == kRefusedLegacyModel)) {
    CloseSilently(record);
    return;
  }
  if (flags & kConnectDiscovery) CopyText(state.rememberedAddress, sizeof state.rememberedAddress,
                                          Text(info.strReserved1, sizeof info.strReserved1));
  ReadProperty(&record->settings);
  ReadUseSerialTag(record);
  {
    SectionLock g(cs_cameraDeviceInfo);
    record->deviceInfo = info;
  }
  const _KORVANELR_PROPERTY fresh = SettingsCopy(record->settings);
  if (!SetMediaRecord(record, fresh.CardJPEG, fresh.CardRAW)) {
    CloseSilently(record);
    return;
  }
  {
    SectionLock g(cs_cameraCondition);
    CopyText(record->condition.cameraName, sizeof record->condition.cameraName,
             Text(info.strManufacturer, sizeof info.strManufacturer) + " " + product);
  }
  {
    SectionLock g(cs_boOpen);
    record->connected = true;
  }
  const std::string framework = Text(info.strPTPVersion, sizeof info.strPTPVersion);
  record->loader->m_network = framework.rfind("IP", 0) == 0 || framework.rfind("ET", 0) == 0;
  GetImageInfomation(record);
  // The status before the event: a host that asks for it on hearing 100 finds the open camera's.
  {
    SectionLock g(cs_boOpen);
    record->connectionStatus = fresh.ConnectType == kConnectUsbOnly ? 1 : 2;
  }
  SendEvent(record, kEventCameraOpened);
  if (record->disconnectAfterOpen) cameraClose(record);
}

unsigned long PassInterval(_KORVANELR_INFO* record) {
  SectionLock g(cs_boOpen);
  if (!(record->connected && record->loader->m_network)) return kPassMs;
  const std::int64_t interval = record->networkSessionInterval;
  if (interval >= 0) return static_cast<unsigned long>(interval);
  return record->liveViewData ? kNetworkLiveViewDataPassMs : kNetworkPassMs;
}

void EndThread(_KORVANELR_INFO* record) {
  HideMtpMessage();
  ZSDKTable& api = record->loader->m_api;
  if (record->disconnectAtThreadEnd) {
    // CameraDisconnect asked for the close with its event 7, before the front is left.
    cameraClose(record);
    record->closedAtThreadEnd = true;
  }
  SectionLock g(cs_boOpen);
  if (record->connected) {
    Sleep(kClosePauseMs);
    api.ZSDK_Close(record->cameraHandle.exchange(nullptr));
    api.ZSDK_Exit();
    record->connected = false;
    record->openMode = 0;
  } else {
    api.ZSDK_Exit();
  }
}

}  // namespace

unsigned long ThreadSession(void* argument) {
  auto* record = static_cast<_KORVANELR_INFO*>(argument);
  {
    SectionLock g(cs_boOpen);
    record->connected = false;
    record->openMode = 0;
  }
  if (record->loader->m_api.ZSDK_Init(record->loader->GetHModule()) != 0) return 0;
  ThreadState state;
  state.lastMessageMs = port::now_ms() - kAlertRepeatMs;
  {
    SectionLock g(cs_boOpen);
    record->connectionStatus = 0;
  }
  record->loader->m_network = false;

  while (WaitForSingleObject(record->exitEvent, 0) == WAIT_TIMEOUT) {
    if (!record->asleep) {
      ReadProperty(&record->settings);
      CloseOnKindChange(record);
      bool connected;
      {
        SectionLock g(cs_boOpen);
        connected = record->connected;
      }
      if (connected)
        Probe(record);
      else
        DetectAndOpen(record, state);
    }
    if (WaitForSingleObject(record->exitEvent, PassInterval(record)) != WAIT_TIMEOUT) break;
  }
  EndThread(record);
  debugmsg("SessionThread end");
  return 0;
}
