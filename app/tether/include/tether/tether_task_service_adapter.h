#pragma once
// The tethering service as the application delegate sees it: the service started (bundle, camera
// object, picture folder, threads) and the delegate's calls mapped onto it. The host channel is the
// application's, installed before the service starts.
#include <atomic>
#include <memory>

#include "tether/tether_service.h"
#include "tether/tether_task_service.h"

class ImageCaptureTetherTaskService final : public TetherTaskService {
 public:
  explicit ImageCaptureTetherTaskService(const TetherStartAlerts& alerts);
  // The delegate's callback removed, then the service ended in order.
  ~ImageCaptureTetherTaskService() override;
  ImageCaptureTetherTaskService(const ImageCaptureTetherTaskService&) = delete;
  ImageCaptureTetherTaskService& operator=(const ImageCaptureTetherTaskService&) = delete;

  bool StartFailed() override;
  void SetStartingMode(std::uint32_t mode) override;
  void AddCameraDelegate(CameraEventCallback callback, void* data) override;
  bool ReadSettingsRecord(std::vector<std::uint8_t>& record) override;
  void CancelAllRemainingDownloads() override;
  void ReceiveNotification(bool sleep) override;
  void DisconnectCamera() override;
  void CloseThreads() override;
  void ShutdownRequest(ShutdownCallback callback, void* data, bool now) override;
  CImageCaptureTetherService* HostRequestService() override { return m_service.get(); }

  CImageCaptureTetherService& service() { return *m_service; }

 private:
  static long ForwardCameraEvent(char** handle, long event, void* user);

  std::unique_ptr<CImageCaptureTetherService> m_service;
  std::atomic<CameraEventCallback> m_delegateCallback{nullptr};
  std::atomic<void*> m_delegateData{nullptr};
  bool m_delegateAdded = false;
};
