#pragma once
// The shell's camera seam over the process's camera object and the bundle's objects.
#include "shell/shell_camera.h"

class CKVCamera;

class KVCameraShellCamera : public ShellCamera {
 public:
  // camera null: the process's camera object, looked up at each call (it comes and goes with the
  // tethering service).
  explicit KVCameraShellCamera(CKVCamera* camera = nullptr) : camera_(camera) {}

  void AddDelegate(void* key, ShellEventCallback callback, void* user) override;
  void RemoveDelegate(void* key) override;
  bool IsCameraConnect() override;
  bool IsMovieMode() override;
  bool GetCameraReleaseStatus(long* status) override;
  long GetAppCameraPriorityMode() override;
  bool IsPriorityModeIntegrationSupport() override;
  bool IsLiveviewSeanlessSupport() override;
  long GetOpenExCameraMode() override;
  void SetCmaerakeyMap(DeviceKeyMap& keys) override;
  void resetCameraCondition() override;
  long SendCallbackMessage(long event) override;
  bool GetDeviceNames(std::string& maker, std::string& product) override;
  CCameraData* AddRefCurrentImage() override;
  void ReleaseImage(CCameraData* image) override;
  bool ReadSettingsRecord(std::vector<std::uint8_t>& record) override;
  bool WriteSettingsRecord(const std::vector<std::uint8_t>& record) override;

 private:
  CKVCamera* Camera() const;
  CKVCamera* camera_;
};
