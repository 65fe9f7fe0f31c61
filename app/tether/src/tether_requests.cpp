// The host's requests: what each reads and what it answers.
#include <algorithm>

#include "access/korvanelr_objects.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "tether/host_replies.h"
#include "tether/host_sender.h"
#include "tether/host_version.h"
#include "tether/tether_service.h"
#include "zsdk/zsdk_entry_points.h"

AgLuaTETable* CImageCaptureTetherService::cameraInfo() {
  constexpr int kAttempts = 5;
  long result = 0;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    ZSDK_DeviceInformation info{};
    result = m_Camera->GetDeviceInfo(&info);
    if (result == 0) {
      debugmsg("GetDeviceInfo OK");
      return DeviceTableFromInformation(info);
    }
    if (attempt < kAttempts) {
      port::sleep_ms(1000);
      debugmsg("GetDeviceInfo retry");
    }
  }
  debugmsg("GetDeviceInfo ERROR = [%ld]", result);
  return nullptr;
}

void CImageCaptureTetherService::listDevices(std::int32_t messageId, const AgLuaTE*) {
  auto* devices = new AgLuaTETable();
  // Listed once bound, as it is announced: a capture asked right after finds its profile.
  if (m_Camera != nullptr && m_Camera->IsCameraConnect() && m_Camera->IsOpenedCameraBound()) {
    if (AgLuaTETable* device = cameraInfo()) {
      devices->Set(new AgLuaTENumber(1), device);
      m_bDeviceAnnounced = true;
    }
  }
  AgLuaTETable reply;
  reply.Set("devices", devices);
  SendOkMessage(messageId, &reply);
}

void CImageCaptureTetherService::getDeviceInfo(std::int32_t, const AgLuaTE*) { debugmsg("<<< getDeviceInfo >>>"); }

void CImageCaptureTetherService::notifyVersion(std::int32_t, const AgLuaTE* arguments) {
  // The text is looked at where the message holds it: a version as long as the channel carries
  // is not copied (its log line shows the start of it).
  std::optional<std::string_view> version;
  if (arguments != nullptr && arguments->type() == AgLuaTE::kTable) {
    const AgLuaTE* value = static_cast<const AgLuaTETable*>(arguments)->elementForKey("lr_version");
    if (value != nullptr && value->type() == AgLuaTE::kString) {
      version = static_cast<const AgLuaTEString*>(value)->text();
      constexpr std::size_t kLogged = 256;
      debugmsg("LR Version - [%.*s]", static_cast<int>(std::min(version->size(), kLogged)), version->data());
    }
  }
  const bool heif = HeifTransferForHostVersion(version);
  m_bTransferHEIF = heif ? 1 : 0;
  IKorvaneLR_OBJ* object = nullptr;
  if (m_Camera != nullptr && CKVCamera::CreateIF(kObjectCameraServices, &object) == 0 && object != nullptr) {
    auto* services = static_cast<IKorvaneLR*>(object);
    services->SetTransferHEIFSupport(heif);
    services->release();
  }
}

void CImageCaptureTetherService::connectDevice(std::int32_t, const AgLuaTE* arguments) {
  const std::string id = TextArgument(arguments, "device_id");
  KorvaneLRLockGuard connect(m_csConnect);
  KorvaneLRLockGuard lock(m_csDeviceId);
  m_DeviceID = id;
  m_LastDeviceID.clear();
  debugmsg("m_DeviceID=[%s]", m_DeviceID.c_str());
}

void CImageCaptureTetherService::disconnectDevice(std::int32_t, const AgLuaTE*) {
  debugmsg("<<< disconnectDevice >>>");
}

void CImageCaptureTetherService::doCapture(std::int32_t messageId, const AgLuaTE*) {
  // "ok" once the camera has taken the release, and only then: a capture that cannot start now (no
  // camera, a shot or a series running, shooting not possible) or whose release the camera refuses
  // is answered with the failure code, never "ok" and dropped. Both are written on the request
  // queue.
  startCapture([messageId](bool taken) {
    if (taken) {
      debugmsg("doCapture OK st=[%d]", 0);
      SendOkMessage(messageId);
    } else {
      debugmsg("doCapture refused");
      SendErrorMessage(messageId, kCaptureRefusedCode, nullptr);
    }
  });
}

void CImageCaptureTetherService::downloadThumbnail(std::int32_t messageId, const AgLuaTE*) {
  SendErrorMessage(messageId, kInvalidCaptureIdCode, kInvalidCaptureIdText);
}

CImageItemInfo* CImageCaptureTetherService::registeredCapture(std::int32_t messageId, const AgLuaTE* arguments,
                                                              long& id) {
  id = CaptureIdArgument(arguments);
  // The registry keeps its reference while the request runs: only the request queue removes ids.
  CImageItemInfo* item = id > 0 ? m_imageManager.GetImage(static_cast<int>(id)) : nullptr;
  if (item == nullptr) SendErrorMessage(messageId, kInvalidCaptureIdCode, kInvalidCaptureIdText);
  return item;
}

void CImageCaptureTetherService::getCaptureInfo(std::int32_t messageId, const AgLuaTE* arguments) {
  long id = 0;
  CImageItemInfo* item = registeredCapture(messageId, arguments, id);
  if (item == nullptr) return;
  AgLuaTETable reply;
  reply.Set("capture_id", new AgLuaTENumber(static_cast<double>(id)));
  reply.Set("size", new AgLuaTENumber(static_cast<double>(item->dataLength())));
  reply.Set("isFolder", new AgLuaTENumber(0));
  reply.Set("option", new AgLuaTENumber(0));
  reply.Set("szFileName", new AgLuaTEString(item->displayName()));
  SendOkMessage(messageId, &reply);
}

void CImageCaptureTetherService::startDownload(std::int32_t messageId, const AgLuaTE* arguments) {
  long id = 0;
  CImageItemInfo* item = registeredCapture(messageId, arguments, id);
  if (item == nullptr) return;
  debugmsg("startDownload: %ld", id);
  SendOkMessage(messageId);
  addItemToDownloadQueue(static_cast<std::int32_t>(id), item);
  m_imageManager.RemoveImage(static_cast<int>(id));
}

void CImageCaptureTetherService::getCameraSettings(std::int32_t messageId, const AgLuaTE*) {
  if (m_Camera == nullptr) {
    SendErrorMessage(messageId, 0xFFFFFFFFu, nullptr);
    return;
  }
  AgLuaTETable reply;
  makeCameraSettingsMessage(reply);
  SendOkMessage(messageId, &reply);
}
