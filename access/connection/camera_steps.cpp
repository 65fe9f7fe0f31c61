// Opening, closing and the media-record switch of one camera.
#include <cstdio>
#include <cstring>
#include <string>

#include "connection/connection_steps.h"
#include "loader/api_codes.h"
#include "loader/error_pair.h"
#include "loader/korvane_sdk.h"
#include "loader/optional_entries.h"
#include "platform/debuglog.h"
#include "platform/handles.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "platform/utilities.h"
#include "session/bundle_state.h"

namespace {

constexpr unsigned long kClosePauseMs = 600;
constexpr long kStartedStandalone = 1;
constexpr long kOpenModeStandaloneOnly = 6;
constexpr long kConnectByAddress = 0x20;
constexpr long kConnectUsb = 0x01;
constexpr long kConnectDiscovery = 0x10;
constexpr long kNoZoom = 1;

zsdk::OneHandle Closer(_KORVANELR_INFO* r) { return r->loader ? r->loader->m_api.ZSDK_Close : nullptr; }

// Keeps an opened camera when its mode lets the bundle drive it; closes it again otherwise.
long AcceptOpened(_KORVANELR_INFO* record, ZSDK_CameraHandle handle, long mode, long* error) {
  if (!IsAcceptedOpenMode(mode)) {
    record->loader->m_api.ZSDK_Close(handle);
    *error = kErrorNotTetherMode;
    return -1;
  }
  record->cameraHandle.store(handle);
  SectionLock g(cs_boOpen);
  record->openMode = mode;
  return 0;
}

// ZSDK_OpenEx of one device text; the error number of a failure in *error.
long OpenDevice(_KORVANELR_INFO* record, const std::string& text, ZSDK_CameraHandle* handle, long* mode,
                long* error) {
  std::string device = text;
  const long result = record->loader->m_api.ZSDK_OpenEx(device.data(), handle, mode, nullptr);
  if (result != 0) *error = LastErrorNumber(record, record->cameraHandle.load());
  return result;
}

}  // namespace

bool IsAcceptedOpenMode(long mode) {
  if (mode % 2 != 0) return true;
  return mode == kOpenModeStandaloneOnly && *StartingModeRetention::GetInstance() == kStartedStandalone;
}

long MediaRecordMode(bool cardJPEG, bool cardRAW) {
  if (cardJPEG && cardRAW) return 1;
  if (cardRAW) return 2;
  if (cardJPEG) return 3;
  return 4;
}

void SendEvent(_KORVANELR_INFO* record, long code) {
  if (record && record->callback) record->callback(record->cameraHandle.load(), code, record->user);
}

long LastErrorNumber(_KORVANELR_INFO* record, ZSDK_CameraHandle handle) {
  return record->loader ? ReadErrorPair(record->loader->m_api, handle).error : 0;
}

long cameraOpen(_KORVANELR_INFO* record, long count, long flags, char* address, long* error) {
  *error = 0;
  long result = -1;
  ZSDKTable& api = record->loader->m_api;
  if (flags & kConnectByAddress) {
    ZSDK_CameraHandle handle = nullptr;
    long mode = 0;
    if (OpenDevice(record, std::string("V4IP:") + (address ? address : ""), &handle, &mode, error) == 0) {
      ZSDK_DeviceInformation probe{};
      if (api.ZSDK_GetDeviceInfo(handle, &probe) != 0)
        api.ZSDK_Close(handle);
      else if (AcceptOpened(record, handle, mode, error) == 0)
        return 0;
    }
  }
  if (!(flags & (kConnectUsb | kConnectDiscovery)) || count <= 0) return result;
  for (long i = 0; i < count; ++i) {
    char serial[256] = {};
    char model[256] = {};
    api.ZSDK_GetSerialNo(i, serial, model);  // asked before each open; neither answer is used
    ZSDK_CameraHandle handle = nullptr;
    long mode = 0;
    result = OpenDevice(record, "IDEX:" + std::to_string(i), &handle, &mode, error);
    if (result == 0) {
      result = AcceptOpened(record, handle, mode, error);
      if (result == 0) return 0;
    }
  }
  return result;
}

long clearSetting(_KORVANELR_INFO* record) {
  record->disconnectAfterOpen = false;
  record->commonModel = false;
  record->mfAssistSupport = false;
  record->savedMfAssistMode = 0;
  record->seamlessLiveView = false;
  record->restartLiveViewForShooting = false;
  record->errorAnalysis = false;
  if (record->loader) record->loader->m_forceModeRetry = false;
  record->localLiveView = false;
  record->bulkGetting = false;
  record->liveViewData = false;
  return 0;
}

void disconnectCamera(_KORVANELR_INFO* record) {
  {
    SectionLock g(cs_cameraCondition);
    record->condition.cameraName[0] = '\0';
  }
  if (record->callback) {
    SendEvent(record, kEventCameraClosed);
    record->throughImageZoom = 1;
  }
  Sleep(kClosePauseMs);
  SectionLock g(cs_close);
  const ZSDK_CameraHandle handle = record->cameraHandle.exchange(nullptr);
  if (handle && Closer(record)) Closer(record)(handle);
}

void cameraClose(_KORVANELR_INFO* record) {
  {
    SectionLock g(cs_boOpen);
    record->connected = false;
    record->openMode = 0;
    record->connectionStatus = 0;
    if (record->loader) record->loader->m_network = false;
    clearSetting(record);
  }
  disconnectCamera(record);
}

bool IsDisconnectWithErrorCode(_KORVANELR_INFO* record, long error, bool flag) {
  if (record->errorAnalysis) return error == kErrorCommunicationLost || error == kErrorCommunicationLost2;
  if (error == kErrorCameraBusy) return false;
  if (error == kErrorCameraBusyShort) return !flag;
  return true;
}

bool SetMediaRecord(_KORVANELR_INFO* record, bool cardJPEG, bool cardRAW) {
  if (!record) return false;
  {
    SectionLock g(cs_boOpen);
    if (!record->connected || record->openMode % 2 == 0) return true;
  }
  if (!record->loader) return true;
  ZSDKTable& api = record->loader->m_api;
  const ZSDK_CameraHandle handle = record->cameraHandle.load();
  long result = 0;
  {
    SectionLock g(cs_setMediaRecord);
    long current = 0;
    result = api.ZSDK_GetMediaRecord(handle, &current);
    if (result == 0) {
      const long wanted = MediaRecordMode(cardJPEG, cardRAW);
      if (current == wanted) return true;
      const bool liveView = record->appLiveView;
      if (liveView && !record->seamlessLiveView) zsdk::SetProp(api, handle, kApiStopLiveView, 0);
      long zoom = kNoZoom;
      std::string product, maker;
      {
        SectionLock d(cs_cameraDeviceInfo);
        product.assign(record->deviceInfo.strProductName, strnlen(record->deviceInfo.strProductName, 256));
        maker.assign(record->deviceInfo.strManufacturer, strnlen(record->deviceInfo.strManufacturer, 256));
      }
      const bool zoomKept = product == DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE);
      if (!zoomKept && maker == "KORVANE") {
        zsdk::GetProp(api, handle, kApiGetThroughImageZoom, 1, &zoom);
        if (zoom != kNoZoom) zsdk::SetProp(api, handle, kApiSetThroughImageZoom, 1, kNoZoom);
      }
      result = api.ZSDK_SetMediaRecord(handle, wanted);
      if (zoom != kNoZoom) zsdk::SetProp(api, handle, kApiSetThroughImageZoom, 1, zoom);
      if (liveView) {
        if (record->seamlessLiveView) {
          record->restartLiveView = false;
        } else if (zsdk::SetProp(api, handle, record->localLiveView ? kApiStartLocalLiveView : kApiStartLiveView, 0) ==
                   0) {
          record->restartLiveView = false;
        }
      }
    }
  }
  if (result == 0) return true;
  if (result != -1) return false;
  const long error = LastErrorNumber(record, handle);
  debugmsg("SetMediaRecord Failed. ErrorCode=[0x%04lx]", error);
  if (record->errorAnalysis) return error != kErrorCommunicationLost && error != kErrorCommunicationLost2;
  return error == kErrorCameraBusyShort || error == kErrorCameraBusy;
}
