#pragma once
#include <cstdint>
#include <vector>
// What the application delegate needs of the tethering service over its life; the service itself
// (or an adapter over it) implements this. Deleting it stops its threads and releases the camera
// object and the bundle.

class CImageCaptureTetherService;

class TetherTaskService {
 public:
  using ShutdownCallback = void (*)(void* data);

  virtual ~TetherTaskService() = default;
  // The service could not start (folder, settings record) or the camera object has no bundle.
  virtual bool StartFailed() = 0;
  // Tells the bundle the starting mode (as soon as the service exists).
  virtual void SetStartingMode(std::uint32_t mode) = 0;
  // Registers a camera-event callback with the camera object (removed by DisconnectCamera).
  using CameraEventCallback = long (*)(void* handle, long event, void* data);
  virtual void AddCameraDelegate(CameraEventCallback callback, void* data) = 0;
  // The bundle's settings record; false when it could not be read.
  virtual bool ReadSettingsRecord(std::vector<std::uint8_t>& record) = 0;
  // Drops every queued download without telling the host.
  virtual void CancelAllRemainingDownloads() = 0;
  // true before a sleep, false after the wake; passed to the camera object and the bundle.
  virtual void ReceiveNotification(bool sleep) = 0;
  // The application's end: the delegate's camera callback removed, a connected camera disconnected.
  virtual void DisconnectCamera() = 0;
  // Stops the polling and reading threads (each within its own time-out).
  virtual void CloseThreads() = 0;
  // Returns the camera to its normal state, then calls callback; while a device is announced and
  // downloads are queued it waits for the queue to drain, unless now is set.
  virtual void ShutdownRequest(ShutdownCallback callback, void* data, bool now) = 0;
  // The service the host's requests are dispatched to; null: requests get no answer.
  virtual CImageCaptureTetherService* HostRequestService() { return nullptr; }
};
