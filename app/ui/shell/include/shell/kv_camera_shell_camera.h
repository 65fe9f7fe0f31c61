#pragma once
// The shell's camera seam over the process's camera object and the bundle's objects; also what the
// main menu's state follows, read from the last polled condition (no camera traffic).
#include "shell/shell_camera.h"
#include "tether/tether_shell.h"

class CKVCamera;

class KVCameraShellCamera : public ShellCamera, public MenuCameraSource {
 public:
  // camera null: the process's camera object, looked up at each call (it comes and goes with the
  // tethering service).
  explicit KVCameraShellCamera(CKVCamera* camera = nullptr) : camera_(camera) {}

  void AddDelegate(void* key, ShellEventCallback callback, void* user) override;
  void RemoveDelegate(void* key) override;
  bool IsCameraConnect() override;
  bool IsTransferHEIF() override;
  bool IsMovieMode() override;
  bool GetCameraReleaseStatus(long* status) override;
  long GetAppCameraPriorityMode() override;
  bool IsPriorityModeIntegrationSupport() override;
  bool IsCropModeOn() override;
  bool IsWenda() override;
  bool IsLiveviewSeanlessSupport() override;
  long GetOpenExCameraMode() override;
  void SetCmaerakeyMap(DeviceKeyMap& keys) override;
  void GetDeviceProp(DevicePropMap* map) override;
  void resetCameraCondition() override;
  long SendCallbackMessage(long event) override;
  bool GetDeviceNames(std::string& maker, std::string& product) override;
  CCameraData* AddRefCurrentImage() override;
  void ReleaseImage(CCameraData* image) override;
  void PollCameraCondition() override;
  bool IsUseCameraCapInfoSupport() override;
  std::vector<long> GetDeviceCapValues(const char* key) override;
  long GetTVWBIconType() override;
  void GetBufferCapacity(long* waiting, long* total) override;
  bool ReadSettingsRecord(std::vector<std::uint8_t>& record) override;
  bool WriteSettingsRecord(const std::vector<std::uint8_t>& record) override;
  MenuCameraState ReadMenuCameraState() override;

 private:
  CKVCamera* Camera() const;
  CKVCamera* camera_;
};
