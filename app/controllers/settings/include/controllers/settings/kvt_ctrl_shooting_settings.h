#pragma once
// The shooting group of the settings list: drive mode, sports finder, metering, stabiliser, crop
// and digital teleconverter. With release-seamless shooting and PC priority the drive mode shown is
// the application's own, changed by briefly handing priority back to the camera; a crop change
// resets the live-view zoom.
#include <atomic>
#include <string>
#include <vector>

#include "controllers/settings/kvt_settings_controller.h"

class KVTCtrlShootingSettings : public KVTSettingsController {
 public:
  KVTCtrlShootingSettings();

  void Update(long event, void* data) override;
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* schedule) override;
  long UpdateCameraCapsInfoIsShootingSettings(const char* key) { return UpdateCapsInfo(key); }

  long GetDriveMode();
  std::string GetDriveModeStr();
  std::vector<std::string> GetDriveModeDeviceCapNames();
  std::vector<long> GetDriveModeDeviceCapValues();
  void SetDriveMode(unsigned long value);
  KVT_SETTINGS_PROPERTY(SportsFinderMode, "SportsFinderMode")
  KVT_SETTINGS_READERS(MeteringMode, "MeteringMode")
  void SetMeteringModeSetting(unsigned long value) { SetChecked("MeteringMode", value); }
  KVT_SETTINGS_PROPERTY(ISMode, "ISMode")
  KVT_SETTINGS_READERS(CropMode, "CropMode")
  void SetCropMode(unsigned long value);
  KVT_SETTINGS_PROPERTY(DigitalTeleconverter, "DigitalTeleconverter")
  long GetLensISSwitch() { return CachedLong("LensISSwitch"); }

 private:
  // Release-seamless shooting with PC priority: the drive mode is the application's own.
  bool AppDriveModeApplies();
  long SetAppDriveMode(long value);

  long m_lLastCropMode = 0;
  // A drive-mode write under way hands the camera priority for a moment: the camera-priority
  // refresh does not take the user's drive mode from values read before the write.
  std::atomic<bool> m_bAppDriveModeWrite{false};
};
