#pragma once
// The focus group of the settings list: focus mode, AF mode, focus points, face, eye and subject
// detection, the focus limiter and the AF frame size, and the AF setting changes that step around a
// zoomed live view on models without seamless live view (the camera's AF settings for a zoomed live
// view differ from the user's own).
#include <atomic>
#include <string>
#include <vector>

#include "camera/caps_name_value.h"
#include "controllers/liveview/focus_tool_sources.h"
#include "controllers/settings/kvt_settings_controller.h"

class KVTCtrlFocusSetting : public KVTSettingsController, public KVTFocusAreaSizeSource {
 public:
  static constexpr long kFocusManual = 1;
  static constexpr long kAFSingle = 0x8001;
  static constexpr long kAFZone = 0x8002;
  static constexpr long kAFWideTracking = 0x8003;
  static constexpr long kFaceDetectionOff = 2;

  KVTCtrlFocusSetting();
  // The live-view controller forgets it, so no event reaches a controller that is gone.
  ~KVTCtrlFocusSetting() override;

  void Update(long event, void* data) override;
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* schedule) override;

  void ShowOnFocusArea();
  void ShowOffFocusArea();
  void SetOffFocusArea() { Update(KVT_EVENTTYPE_AFAREA_HIDE, nullptr); }
  bool IsFocusAreaEditing() const { return m_bFocusAreaEditing; }
  bool IsCameraConnect();
  bool IsDrisk();
  bool IsFocusLimiter();
  SDK_FocusArea getCurFocusArea();
  long UpdateCameraCapsInfoIslFocusSetting(const char* key) { return UpdateCapsInfo(key); }

  KVT_SETTINGS_READERS(FocusMode, "FocusMode")
  long GetAFMode();
  std::string GetAfModeStr();
  std::vector<long> GetAfModeDeviceCapValues() { return CapValues("AFMode"); }
  std::vector<std::string> GetAfModeDeviceCapNames() { return CapNames("AFMode"); }
  long GetNumberFocusPoint();
  std::string GetNumberFocusPointStr();
  std::vector<long> GetNumberFocusPointDeviceCapValues() { return CapValues("NumberFocusPoint"); }
  std::vector<std::string> GetNumberFocusPointDeviceCapNames() { return CapNames("NumberFocusPoint"); }
  KVT_SETTINGS_PROPERTY(FaceEyeDetectionSetting, "FaceEyeDetectionSetting")
  KVT_SETTINGS_READERS(FaceDetectionSetting, "FaceDetectionSetting")
  void SetFaceDetectionSettingSetting(unsigned long value) { SetChecked("FaceDetectionSetting", value); }
  KVT_SETTINGS_READERS(FocusLimiterMode, "FocusLimiterMode")
  void SetFocusLimiterMode(unsigned long value);
  KVT_SETTINGS_PROPERTY(SubjectDetectionSetting, "SubjectDetectionSetting")

  // AF setting changes.
  void SetFocusMode(unsigned long value);
  void SetAFMode(unsigned long value);
  void SetNumberFocusPoint(unsigned long value);
  void SetFocusAreaSize(long size);
  void updateUserSettings();
  void ValidateZoneAreaSize(long& h, long& v, long size);

  // AF frame sizes: "FocusSizeSingle" for single point, "FocusSizeZone" for zone AF.
  long GetFocusAreaSize();
  long GetFocusAreaSizeNum(long afMode) override;
  long GetFocusAreaSizeIndex(long afMode, long size);
  // The entry at the 1-based position; 1 for other modes, without a list or outside it.
  long GetFocusAreaSize(long afMode, long position) override;
  long GetFocusAreaSizeMax();
  long GetFocusAreaSizeMin();
  long GetNextFocusAreaSize(long afMode, long size, bool larger, long* next);
  bool GetAFAreaZoneSize(long zone, long* width, long* height);
  bool CheckFocusAreaCapInfo();

  long UpdateCameraCapsInfoIslFaceEyeDetection();
  void UpdateForChangedFaceEyeDetection(long faceSetting);
  // Each eye setting with each face setting (eye + 16 x face), in the order of the two lists; with the
  // face detection off only the eye setting "off" remains.
  static std::vector<long> MergeFaceEyeValues(const std::vector<long>& eyes, const std::vector<long>& faces);

 private:
  void RefreshCaches();
  bool LiveViewStarted();
  // Live view started, not editing the AF frame, the camera zoomed and no seamless live view: the
  // camera then runs the live-view AF settings, not the user's.
  bool ShowsUserSettings();
  std::vector<long> SizeList(long afMode, bool* present);
  long LongStatus(DevicePropMap& map, const char* key);
  long WriteAppended(const char* key, long value, long parameter, signed char notify, long timeoutMs);
  long WriteFocusArea(const SDK_FocusArea& area, signed char notify, long timeoutMs);
  // The zoom reset of a failed return to live view: 100 % and camera zoom 1.
  void ZoomReset();
  // Back to the zoomed live view after a change made with live view stopped and zoomed out.
  void ReturnToZoomedLiveView(long zoom, const SDK_FocusArea& area);
  // The capability name of the value; without a list cached for the key (a camera that gives its
  // own lists hands them only to an opening menu) the value's name from the camera layer's table.
  std::string CapNameOf(const char* key, long value, CapsNameValue* names);

  // Set and cleared on the display switch's worker, read by the cell on the main thread too.
  std::atomic<bool> m_bFocusAreaEditing{false};
};
