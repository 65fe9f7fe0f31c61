/*
 * Gives the task its tether service by owning a CImageCaptureTetherService, starting it during
 * construction and passing requests on to it. A failed start still leaves a usable object, so the
 * owner has to ask StartFailed before going on. Camera events take one path: the camera calls
 * ForwardCameraEvent, which passes them to the single registered callback. At the end the delegate
 * is removed first, then the threads are stopped, and only then is the service destroyed.
 */
#include "tether/tether_task_service_adapter.h"

#include <cstring>

#include "access/korvanelr_property.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"

ImageCaptureTetherTaskService::ImageCaptureTetherTaskService(const TetherStartAlerts& alerts)
    : m_service(std::make_unique<CImageCaptureTetherService>(nullptr)) {
  m_service->Start(alerts);
}

ImageCaptureTetherTaskService::~ImageCaptureTetherTaskService() {
  // The camera itself is closed by the camera object's end, after the threads stopped: closing it
  // here would race the bundle's connection thread, which may be opening it again.
  if (CKVCamera* camera = m_service->camera(); camera != nullptr && m_delegateAdded) camera->RemoveDelegate(this);
  // Asked before the service is destroyed, because its destructor joins the polling threads
  // without a limit. Giving up ownership on false is what keeps this destructor from waiting
  // there.
  if (!m_service->EndThreads()) {
    // The thread still uses the service and the camera object: both stay for what is left of the
    // run, which ends without waiting for it.
    debugmsg("tether service: a polling thread did not stop within its limit; the run ends without it");
    static_cast<void>(m_service.release());
    return;
  }
  m_service.reset();
}

bool ImageCaptureTetherTaskService::StartFailed() { return m_service->startFailed(); }

void ImageCaptureTetherTaskService::SetStartingMode(std::uint32_t mode) {
  CKVCamera* camera = m_service->camera();
  if (camera != nullptr && camera->m_pPropertyIF != nullptr) camera->m_pPropertyIF->SetStartingMode(static_cast<int>(mode));
}

long ImageCaptureTetherTaskService::ForwardCameraEvent(char** handle, long event, void* user) {
  auto* self = static_cast<ImageCaptureTetherTaskService*>(user);
  CameraEventCallback callback = self->m_delegateCallback.load();
  return callback != nullptr ? callback(handle, event, self->m_delegateData.load()) : 0;
}

void ImageCaptureTetherTaskService::AddCameraDelegate(CameraEventCallback callback, void* data) {
  CKVCamera* camera = m_service->camera();
  if (camera == nullptr) return;
  // The data is stored before the callback, and ForwardCameraEvent loads them in the opposite
  // order. An event that sees the first callback therefore also sees its data.
  m_delegateData = data;
  m_delegateCallback = callback;
  camera->AddDelegate(this, &ImageCaptureTetherTaskService::ForwardCameraEvent, this);
  m_delegateAdded = true;
}

// Fills record with the raw bytes of the whole structure, sizeof long. On false the caller's
// vector is left untouched.
bool ImageCaptureTetherTaskService::ReadSettingsRecord(std::vector<std::uint8_t>& record) {
  CKVCamera* camera = m_service->camera();
  if (camera == nullptr || camera->m_pPropertyIF == nullptr) return false;
  auto property = std::make_unique<_KORVANELR_PROPERTY>();
  std::memset(property.get(), 0, sizeof *property);
  if (camera->m_pPropertyIF->ReadProperty(property.get()) != 0) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(property.get());
  record.assign(bytes, bytes + sizeof *property);
  return true;
}

void ImageCaptureTetherTaskService::CancelAllRemainingDownloads() { m_service->cancelAllRemainingDownloads(); }

void ImageCaptureTetherTaskService::ReceiveNotification(bool sleep) { m_service->ReceiveNotification(sleep); }

void ImageCaptureTetherTaskService::DisconnectCamera() {
  CKVCamera* camera = m_service ? m_service->camera() : nullptr;
  if (camera == nullptr) return;
  if (m_delegateAdded) {
    // The delegate goes before the disconnect, so the disconnect is not reported to the callback.
    // Clearing the flag keeps the destructor from removing it a second time.
    camera->RemoveDelegate(this);
    m_delegateAdded = false;
  }
  if (camera->IsCameraConnect()) camera->CameraDisconnect();
}

void ImageCaptureTetherTaskService::CloseThreads() { m_service->closeThread(); }

void ImageCaptureTetherTaskService::ShutdownRequest(ShutdownCallback callback, void* data, bool now) {
  m_service->ShutdownRequest(callback, data, now);
}
