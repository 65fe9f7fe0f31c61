#pragma once
// The set-up group of the settings list: card formatting, menu resets, date order and camera clock,
// display, frame guide, performance, power-zoom speed, folder-name suffix and file-name prefixes,
// the mask setting, the finder-grid dialog's live view, and the backup of the camera's settings to a
// file and back.
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "controllers/settings/kvt_settings_controller.h"

// The restore's error report: 1 when the block itself was refused (by the check or the camera).
struct ErrorSetBackupData {
  long error = 0;
};

class KVTCtrlSetUp : public KVTSettingsController {
 public:
  static constexpr std::size_t kFolderSuffixMax = 5;
  static constexpr std::size_t kFileNameMax = 255;
  // A settings block is a few kilobytes; a length above this (the camera's or a file's) is not one.
  static constexpr long kMaxBackupBlock = 16L * 1024 * 1024;

  KVTCtrlSetUp();

  void Update(long event, void* data) override;
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* schedule) override;

  bool isDrisk();
  bool IsEnableMemorySlot(long slot);
  long UpdateCameraCapsInfoIsKVTCtrlSetUp(const char* key) { return UpdateCapsInfo(key); }

  // The family; these setters write without looking at the capability cache.
  KVT_SETTINGS_READERS(DispMMode, "DispMMode")
  void SetDispMMode(unsigned long value) { SetUnchecked("DispMMode", value); }
  KVT_SETTINGS_READERS(Performance, "PerformanceSettings")
  void SetPerformance(unsigned long value) { SetUnchecked("PerformanceSettings", value); }
  KVT_SETTINGS_READERS(LensZoomSpeed, "LensZoomSpeed")
  void SetLensZoomSpeed(unsigned long value) { SetUnchecked("LensZoomSpeed", value); }
  KVT_SETTINGS_READERS(MaskSetting, "MaskSetting")
  void SetMaskSetting(unsigned long value) { SetUnchecked("MaskSetting", value); }

  long GetDateTimeDispFormat() { return CachedLong("DateTimeDispFormat"); }
  std::string GetDateTimeDispFormatStr();
  std::vector<std::string> GetDateTimeDispFormatCapNames() { return CapNames("DateTimeDispFormat"); }
  std::vector<long> GetDateTimeDispFormatCapValues() { return CapValues("DateTimeDispFormat"); }
  long SetDateTimeDispFormat(unsigned long value);
  long GetFrameGuideMode() { return CachedLong("FrameGuideMode"); }
  std::vector<std::string> GetFrameGuideModeCapNames() { return CapNames("FrameGuideMode"); }
  std::vector<long> GetFrameGuideModeCapValues() { return CapValues("FrameGuideMode"); }
  void SetFrameGuideMode(unsigned long value);
  bool GetFrameGuideGridInfo(_FRAME_GUIDE_GRID_INFO* info);
  std::vector<long> GetFormatMemoryCardCapValues() { return CapValues("FormatMemoryCard"); }
  std::vector<long> GetResetSettingCapValues() { return CapValues("ResetSetting"); }

  long FormatMemoryCardSlot1() { return SetFormatMemoryCard(1); }
  long FormatMemoryCardSlot2() { return SetFormatMemoryCard(2); }
  long FormatMemoryCardSlot3() { return SetFormatMemoryCard(3); }
  long SetResetSetting(unsigned long kind);
  std::string GetDateTimeSettingTimeStr(const std::tm* t);
  long SetCameraDateTime(const std::tm* t);
  void SetForceMode();
  long StopLiveView();
  long StartLiveView();
  long StartFinderGridDialog();
  void FinishFinderGriddialog();

  // The folder number and suffix (at most five characters; a longer one is refused with -1).
  long GetFoldernameSuffix(char* suffix, std::size_t capacity, long* number);
  long SetNewFoldernameSuffix(const char* suffix);
  long SetSelectFoldernameSuffix(const char* suffix, long number);
  long GetFoldernameList(long* count, long* current, long max, void* list);
  // The prefixes are read from the camera; at most capacity - 1 bytes are copied, terminated.
  long GetsRGBFilenamePrefix(char* text, std::size_t capacity) { return ReadPrefix("sRGBFilenamePrefix", text, capacity); }
  long GetAdobeRGBFilenamePrefix(char* text, std::size_t capacity) {
    return ReadPrefix("AdobeRGBFilenamePrefix", text, capacity);
  }
  long SetsRGBFilenamePrefix(const char* text) { return WriteText("sRGBFilenamePrefix", text); }
  long SetAdobeRGBFilenamePrefix(const char* text) { return WriteText("AdobeRGBFilenamePrefix", text); }

  // Backup and restore of the camera's settings.
  std::string GetBackupSaveFileName();
  unsigned char* GetBackupSettings(long* length);
  long SetBackupSettings(unsigned char* block, long length, ErrorSetBackupData* error);
  void NotifiBackupRestoreEnd();
  std::vector<std::string> GetBackupSettingsCapNames() { return {"READ", "SAVE"}; }

  // The proposed backup name for the device texts and the local time (made safe as one file name).
  static std::string BackupFileName(const char* maker, std::size_t makerSize, const char* product,
                                    std::size_t productSize, const std::tm& local);

 private:
  long SetFormatMemoryCard(long slot);
  long ReadPrefix(const char* key, char* text, std::size_t capacity);
  long WriteText(const char* key, const char* text);
  long WriteFolder(const char* suffix, long number);

  bool m_bLiveviewWasRunning = false;
  long m_lSavedZoom = 1;
  bool m_bFinderGridPCPriority = false;
  bool m_bFinderGridLiveview = false;
};
