#pragma once
// What the shell's windows ask of the camera object and the bundle's settings record, in one seam:
// the application binds it to the process's camera object (KVCameraShellCamera); tests script it.
// Toolkit-free; every call may come from any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "camera/device_key_map.h"
#include "camera/device_prop_value.h"

class CCameraData;

// A camera-event callback, as the camera object calls its delegates.
using ShellEventCallback = long (*)(char** cameraHandle, long event, void* user);

class ShellCamera {
 public:
  virtual ~ShellCamera() = default;

  // Camera events: the callback runs on the camera object's threads.
  virtual void AddDelegate(void* key, ShellEventCallback callback, void* user) = 0;
  virtual void RemoveDelegate(void* key) = 0;

  virtual bool IsCameraConnect() = 0;
  virtual bool IsMovieMode() = 0;
  // JPEG transfer also brings HEIF images.
  virtual bool IsTransferHEIF() { return false; }
  // false when the status could not be read.
  virtual bool GetCameraReleaseStatus(long* status) = 0;
  // 1 camera priority, 2 computer priority (the last one read).
  virtual long GetAppCameraPriorityMode() = 0;
  virtual bool IsPriorityModeIntegrationSupport() = 0;
  // Crop mode is on (the live view's zoom steps are smaller); the model with its own zoom steps.
  virtual bool IsCropModeOn() { return false; }
  virtual bool IsWenda() { return false; }
  virtual bool IsLiveviewSeanlessSupport() = 0;
  // The mode the camera was opened in (6: a restricted opening).
  virtual long GetOpenExCameraMode() = 0;
  virtual void SetCmaerakeyMap(DeviceKeyMap& keys) = 0;
  // Fills the wanted properties of map from the camera object's cache (status 0: reported).
  virtual void GetDeviceProp(DevicePropMap* map) = 0;
  virtual void resetCameraCondition() = 0;
  // Raises an application event to every delegate, on the calling thread.
  virtual long SendCallbackMessage(long event) = 0;
  // The connected camera's maker and product names as it reports them; false without a camera.
  virtual bool GetDeviceNames(std::string& maker, std::string& product) = 0;
  // During event 102: the captured image with one reference added for the caller, else null.
  virtual CCameraData* AddRefCurrentImage() = 0;
  virtual void ReleaseImage(CCameraData* image) = 0;
  // Polls the camera's condition once (talks to the camera), refreshing the cached values.
  virtual void PollCameraCondition() = 0;
  // The camera reports its own capability lists.
  virtual bool IsUseCameraCapInfoSupport() = 0;
  // The values the camera allows for the property (read from the camera); empty when unknown.
  virtual std::vector<long> GetDeviceCapValues(const char* key) = 0;
  // Which white-balance icon set the model uses (1: the auto icon of its own).
  virtual long GetTVWBIconType() = 0;
  // The images waiting in the camera's buffer and the buffer's size in frames, as last read.
  virtual void GetBufferCapacity(long* waiting, long* total) = 0;

  // The bundle's whole settings record (its bytes); false when it could not be read or written.
  virtual bool ReadSettingsRecord(std::vector<std::uint8_t>& record) = 0;
  virtual bool WriteSettingsRecord(const std::vector<std::uint8_t>& record) = 0;
};
