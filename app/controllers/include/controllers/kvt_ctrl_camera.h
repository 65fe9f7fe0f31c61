#pragma once
// The controller of the camera-operation column: exposure and white-balance settings, the release
// button, AF and the locks, manual focus and its presets, the focus-limiter panel, the white-balance
// shift grid and the power zoom all reach the camera through it. One instance per process.
//
// The controller decides what to ask in which order; the camera object does the camera work. The
// operations live in one source file per concern (kvt_ctrl_camera_*.cpp).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "access/korvanelr_objects.h"
#include "camera/camera_records.h"
#include "controllers/controls_blocked_frame.h"
#include "controllers/kvt_base.h"
#include "controllers/liveview/liveview_camera_link.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"

class KVTCtrlLiveview;

// The focus limiter's indicator (the first 56 bytes of the "FocusLimiter" value) and one of its
// three limiter ranges.
extern "C" {
#pragma pack(push, 1)
struct _SDK_FOCUS_LIMITER_INDICATOR_EX {
  long value[7];
};
struct _SDK_FOCUS_LIMITER {
  long value[2];
};
#pragma pack(pop)
}
static_assert(sizeof(_SDK_FOCUS_LIMITER_INDICATOR_EX) == 56);
static_assert(sizeof(_SDK_FOCUS_LIMITER) == 16);

// The 164 bytes of the attached lens's record (ZSDK_LensInformation), kept as bytes: this header is
// also read beside the bundle's own declarations of the front's records.
struct KVTLensRecord {
  unsigned char bytes[164];
};

// One cell of the 19 x 19 white-balance shift grid.
struct WBShiftCell {
  float x, y, width, height;
  float centreX, centreY;
  std::int32_t red, blue;
};

// The selected shift and its marker rectangle (zero until a matching cell was found).
struct WBShiftSelection {
  long red = 0, blue = 0;
  float x = 0, y = 0, width = 0, height = 0;
};

// The four step buttons of the power-zoom panel; lower lens positions lie towards wide.
enum LensZoomLevel : int {
  kLensZoomWideLarge = 0,
  kLensZoomWideSmall = 1,
  kLensZoomTeleSmall = 2,
  kLensZoomTeleLarge = 3,
};

// Events this controller handles or raises, beyond the framework's.
enum KVTCameraEventType : long {
  KVT_EVENTTYPE_CAMERA_COMMAND_START = 115,
  KVT_EVENTTYPE_CAMERA_COMMAND_END = 116,
  KVT_EVENTTYPE_LENS_ZOOM_START = 121,
  KVT_EVENTTYPE_LENS_ZOOM_END = 122,
  KVT_EVENTTYPE_LOCK_CHANGED = 0x4001,
  KVT_EVENTTYPE_VIEW_HIDE_CONTROLS = 0x80000004,
  KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET = 0x80000006,
  KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW = 0x80000007,
  KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1 = 0x80000008,
  KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS2 = 0x80000009,
  KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END = 0x8000000A,
  KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW = 0x8000000B,
};

// "ReleaseStatus" bits.
inline constexpr long kReleaseStatusAFLock = 0x8000;
inline constexpr long kReleaseStatusAELock = 0x4000;
inline constexpr long kReleaseStatusWBLock = 0x2000;
inline constexpr long kReleaseStatusBulb = 0x400;
inline constexpr long kReleaseStatusBurst = 0x100;

// It is the live view's link to camera operation and the AF-area controller's source of the custom
// white-balance spot.
class KVTCtrlCamera : public KVTController, public KVTLiveviewCameraLink, public KVTCustomWBAreaSource {
 public:
  static constexpr KVTKind kKind = KVTKind_Camera;
  static constexpr int kWBShiftCellCount = 361;

  KVTCtrlCamera();
  ~KVTCtrlCamera() override;

  // The process-wide instance, created on first use.
  static KVTCtrlCamera* GetInstance();

  // ---- controller (kvt_ctrl_camera.cpp) ----
  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  void HideCtrl() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void PropertyRegisterSetList() override;

  long GetReleaseStatus(signed char fromCamera, RunningFunction fn);
  bool IsShootStandby();
  bool IsNormalShooting();
  bool IsBulbShooting();
  bool IsBurstShooting();
  bool IsSequentialShooting();
  bool IsSequentialShootingSupport();
  bool IsBrackingShooting();
  void RegisterShooting(KVTController* ctrl);
  KVTController* GetShootingController() const { return m_pShootingController.load(); }
  bool IsWillRestartLiveviewFromShoot() override { return m_bLiveviewStoppedForShoot.load(); }
  long GetFocusScaleUnit();
  void ResetLensZoomPos() { m_lLensZoomPos = -1; }
  void ResetLensZoomToggleVisible();
  void ResetLensZoomSpeed();
  void UpdateExposureBiasCaps();

  // ---- focus limiter (kvt_ctrl_camera_focus_limiter.cpp) ----
  long GetFocusLimiter(_SDK_FOCUS_LIMITER_INDICATOR_EX* indicator, _SDK_FOCUS_LIMITER* limiter);
  void SetFocusLimiterPos(long pos);
  void SetFocusLimiterMode(long mode);
  void ResetFocusLimiter();
  void SendFocusLimiterShow(bool indicatorChanged);
  long GetFocusLimiterMode() const { return m_lFocusLimiterMode.load(); }
  long GetAFLockState() const { return m_lAFLockState.load(); }
  bool IsFocusLimiterPanelPinned() const { return m_bFocusLimiterPanelPinned.load(); }
  bool IsFocusLimiterButtonsShown() const { return m_bFocusLimiterButtonsShown.load(); }
  bool IsCameraCommandRunning() const { return m_bCameraCommandRunning.load(); }

  // ---- temporary wide focus-point grid and lock release (kvt_ctrl_camera_af_grid.cpp) ----
  void SetTemporaryFocusPoint25X(bool on, bool zooming);
  bool UnlockAFAELock();

  // ---- shooting (kvt_ctrl_camera_shoot.cpp) ----
  long Shoot();
  long ShootStop(signed char cancel);
  // The camera's answer: 0 when the running release was cancelled.
  long ShootCancel();
  void SetBulbShootCompleted(signed char reset);
  bool IsBulbShootSupport();
  bool IsBurstShootSupport();
  bool IsShootCancelSupport();

  // ---- exposure, white balance and focus mode (kvt_ctrl_camera_settings.cpp) ----
  long GetShutterSpeed();
  std::string GetShutterSpeedStr();
  std::vector<std::string> GetShutterSpeedDeviceCapNames(signed char flag);
  std::vector<long> GetShutterSpeedDeviceCapValues(signed char flag);
  void GetShutterSpeedRange(unsigned long* min, unsigned long* max);
  void SetShutterSpeed(long value);
  long GetAperture();
  std::string GetApertureStr();
  std::vector<std::string> GetApertureDeviceCapNames();
  std::vector<long> GetApertureDeviceCapValues();
  void GetApertureRange(unsigned long* min, unsigned long* max);
  void SetAperture(long value);
  long GetIsoSensitivity();
  std::string GetIsoSensitivityStr();
  std::vector<std::string> GetIsoSensitivityDeviceCapNames();
  std::vector<long> GetIsoSensitivityDeviceCapValues();
  void SetIsoSensitivity(long value);
  long GetWBMode() override;
  std::string GetWBModeStr();
  std::vector<std::string> GetWBModeDeviceCapNames();
  std::vector<long> GetWBModeDeviceCapValues();
  void SetWBMode(long value);
  long GetWBColorTemp();
  std::string GetWBColorTempStr();
  std::vector<std::string> GetWBColorTempDeviceCapNames();
  std::vector<long> GetWBColorTempDeviceCapValues();
  void SetWBColorTemp(long value);
  long GetMode();
  std::string GetModeStr();
  std::vector<std::string> GetModeDeviceCapNames(signed char flag);
  std::vector<long> GetModeDeviceCapValues(signed char flag);
  long GetAEMode();
  std::string GetAEModeStr();
  std::vector<std::string> GetAEModeDeviceCapNames(signed char flag);
  std::vector<long> GetAEModeDeviceCapValues(signed char flag);
  long GetMeteringMode();
  std::string GetMeteringModeStr();
  std::vector<std::string> GetMeteringModeDeviceCapNames();
  std::vector<long> GetMeteringModeDeviceCapValues();
  long GetFocusMode();
  std::string GetFocusModeStr();
  std::vector<std::string> GetFocusModeDeviceCapNames();
  std::vector<long> GetFocusModeDeviceCapValues();
  void SetFocusMode(long focusMode);
  long GetDynamicRange();
  std::string GetDynamicRangeStr();
  std::vector<std::string> GetDynamicRangeDeviceCapNames();
  std::vector<long> GetDynamicRangeDeviceCapValues();

  bool IsShutterSpeedCommandStatus();
  bool IsEVCommandStatus();
  bool IsIsoSensitivityCommandStatus();
  bool IsApertureCommandStatus();

  void GetEVRange(unsigned long* min, unsigned long* max, signed char flag);
  unsigned long GetEVRangeMax(signed char flag);
  unsigned long GetEV(signed char flag);
  unsigned long GetEVForDefaultCaps();
  // The compensation the camera holds, as its value list names it (empty when not named), and its
  // value in thirtieths of a stop (false with no value read).
  std::string GetEVName();
  bool GetEVValue(long* value);
  void SetEV(long value);
  void SetEVPos(unsigned long index);

  static long CombineModeAndAEModeValue(long mode, long aeMode);
  static long SeparateModeValue(long value);
  static long SeparateAEModeValue(long value);
  void SetModeAndAEMode(long mode, long aeMode);
  void SetAEMode(long aeMode, signed char block);
  void SetAEModeP();
  void SetAEModeS();
  void SetAEModeA();
  void SetAEModeM();
  void updateUserSettings();

  void GetWBTune(long* red, long* blue);
  std::string GetWBTuneStr();
  long SetWBTune(long red, long blue);

  void CustomWB(long ignored, bool on);
  long GetCustomWBMode(long wbMode, SDK_CustomWBArea* area) override;
  long SetCustomWBMode(long wbMode, SDK_CustomWBArea* area);
  long SetCustomWBModeAndShoot(long wbMode, SDK_CustomWBArea* area);
  long GetCustomWBSize(long wbMode);
  long GetCustomWBSizeNum();
  long GetCustomWBSizeIndex(long size);
  void SetCustomWBSize(long wbMode, long size);

  long UpdateCameraCapsInfoIsControlCamera(const char* key);
  void updeteCameraCapsInfo(const char* key);
  void updateDeviceProp(const char* key);

  // ---- autofocus, locks, manual focus and presets (kvt_ctrl_camera_focus.cpp) ----
  void AF();
  void AF_L();
  void AE_L();
  void WB_L();
  bool IsAF_L_ON();
  bool IsAE_L_ON();
  bool IsWB_L_ON();
  void MFMove(int step);
  bool PresetFocusPos(int slot);
  bool IsPresetFocusPos(int slot);
  void SetPresetFocusPos(int slot);

  // ---- white-balance shift grid (kvt_ctrl_camera_wb_grid.cpp) ----
  void CreateWBShiftCellsInfo(float x, float y, float width, float height);
  void SetSelectWBShift(long red, long blue);
  int CheckSelectAreaAtPosition(long red, long blue);
  int CheckSelectAreaAtLocation(double x, double y);
  bool CheckWBTuneCapInfo();
  const WBShiftSelection* GetSelectWBShift() const { return m_pWBShiftSelect.get(); }
  const WBShiftCell* GetWBShiftCells() const { return m_pWBShiftCells.get(); }
  std::int32_t GetWBShiftCellCount() const { return m_lWBShiftCellCount; }

  // ---- power zoom (kvt_ctrl_camera_lens_zoom.cpp) ----
  void UpdateLensZoomToggleVisible();
  void SendTemporaryShowLensZoomPos();
  void SendForceShowLensZoomPosOn();
  void SendForceShowLensZoomPosOff();
  bool GetLensZoomToggleVisible() { return m_bLensZoomToggleVisible.load(); }
  bool GetLensZoomToggleOn() { return m_bLensZoomToggleOn.load(); }
  void SetLensZoomToggleOn(bool on) { m_bLensZoomToggleOn = on; }
  long GetLensZoomPos() const { return m_lLensZoomPos.load(); }
  bool IsShowLensZoomSpeedPanel();
  void LensZoomMove(LensZoomLevel level);
  bool GetLensZoomPosRange(long* max, long* min);
  bool GetLensZoomPosIndicator(long* count, long* index, long* indicator);
  std::int32_t GetLensZoomSpeedRunning() { return m_lLensZoomSpeedRunning.load(); }
  void StartLensZoomSpeed(long direction);
  void StopLensZoomSpeed();
  std::int32_t GetLensZoomSpeedSliderState() { return m_lLensZoomSliderState.load(); }
  long GetLensZoomSpeedSliderStep() const { return m_lLensZoomSliderStep.load(); }
  bool SetupLensZoomSpeedSliderMove(double position);
  void OperateLensZoomSpeedSlider();
  bool SetupLensZoomSpeedSliderStop();

 private:
  // Sends a notice to the view (nothing without a callback).
  void Notify(long event) { CallViewCallback(event); }
  // Refills both caches from the camera object's cached records.
  void RefillCaches();
  void RefreshOnPropertyChanged();
  void RefreshFocusLimiterState();
  void StopEndedExposure(long bit);
  bool FocusLimiterCommandCondition();
  // Reads "FocusLimiter" alone and, when the read's status passes, stores it in the camera object's
  // condition and the value cache, copies the indicator and tells the view (101).
  void RereadFocusLimiter(bool requireSuccess);
  void HandleDisconnected();
  IKorvaneLR* Services();
  long CurrentShootMode();
  // The shooting roads (kvt_ctrl_camera_shoot.cpp).
  struct ShotContext;
  long ShootSequence(bool bulb);
  // A series' shooting state, from the press to its end: shoot mode 2 with the controls blocked,
  // then standby with the 106 that answers the press's 105.
  void BeginSequence(CKVCamera& camera, IKorvaneLR& services);
  void EndSequence(CKVCamera& camera, IKorvaneLR& services);
  long ShootSinglePicture(ShotContext& shot);
  long ShootBulbOrBurst(ShotContext& shot);
  long FailBulbOrBurst(ShotContext& shot);
  void RestoreAfterSinglePicture(ShotContext& shot);
  void LeaveShotSections(ShotContext& shot);
  void ReleaseReadImageOnStoppedReader(ShotContext& shot);
  static void ClearShortcutBusy();
  // The settings family (kvt_ctrl_camera_settings.cpp).
  long CachedLong(const char* key);
  std::string CachedText(const char* key, bool refreshWhenInvalid);
  DeviceCapInfo* CapsLookup(const char* key, signed char flag);
  std::vector<std::string> CapNames(const char* key, signed char flag);
  std::vector<long> CapValues(const char* key, signed char flag);
  void CapRange(const char* key, unsigned long* min, unsigned long* max);
  // Whether the key's capability record (flag 0) lists value; the lock is left before any write.
  bool IsAllowedValue(const char* key, long value);
  void StandardSetter(const char* key, long value);
  bool CommandDialFlag(int index);
  void RestoreLiveViewAfterFocusMode(long zoom, long uniformError);
  // The lock toggles' shared frame (kvt_ctrl_camera_focus.cpp).
  void LockToggle(int which);
  // Live view back after an AF change (kvt_ctrl_camera_af_grid.cpp): the saved zoom on single-point
  // AF, else the live-view controller's percentage, then, with restart, the restart (its result);
  // and the fallback when that failed: live view stopped at 100 %, camera zoom 1.
  long RestartLiveViewAtZoom(long zoom, long timeoutMs, bool restart);
  void StopLiveViewUnzoomed();

 public:
  // Data model, in declaration order.
  std::int32_t m_lWBShiftCellCount = -1;
  std::unique_ptr<WBShiftSelection> m_pWBShiftSelect;
  std::unique_ptr<WBShiftCell[]> m_pWBShiftCells;
  std::atomic<KVTController*> m_pShootingController{nullptr};  // not reference-counted
  std::atomic<bool> m_bRestartLiveviewAtStop{false};
  std::atomic<long> m_lSavedThroughImageZoom{1};
  std::atomic<bool> m_bLiveviewStoppedForShoot{false};
  long m_lFocusPos[3] = {};
  KVTLensRecord m_LensInfo[3] = {};
  std::atomic<long> m_lFocusLimiterMode{-1};
  std::atomic<long> m_lAFLockState{-1};
  _SDK_FOCUS_LIMITER_INDICATOR_EX m_FocusLimiterIndicator{};  // under m_csValues
  std::atomic<bool> m_bFocusLimiterPanelPinned{false};
  std::atomic<bool> m_bFocusLimiterButtonsShown{false};
  std::atomic<bool> m_bCameraCommandRunning{false};
  std::atomic<bool> m_bLensZoomToggleVisible{false};
  std::atomic<bool> m_bLensZoomToggleOn{false};
  std::atomic<long> m_lLensZoomPos{-1};
  std::atomic<std::int32_t> m_lLensZoomSpeedRunning{0};
  std::atomic<std::int32_t> m_lLensZoomSliderState{0};
  std::atomic<long> m_lLensZoomSliderStep{0};
  std::atomic<bool> m_bExposureDialActive{false};
  std::atomic<bool> m_bSensitivityNegative{false};

 private:
  ControlsBlockedFrame m_controlsFrame;  // open from a press to the end of its shot or series
};
static_assert(sizeof(WBShiftCell) == 32);
