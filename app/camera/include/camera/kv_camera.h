#pragma once
// The application's one camera object: it loads the camera access bundle, turns the bundle's events
// into application events for its delegates, keeps the model profile of the connected camera, the
// cached condition record and the capability cache, and serialises every thread that talks to the
// camera through one set of locks.
//
// Lock order, everywhere: lock 3, lock 2, lock 5, lock 1, lock 4, lock 0 (m_csPolling), the bundle's
// backup locks 0 and 1, the tether service's shooting lock, m_csAFSettings, then m_csCapsCache,
// m_csCamera, m_csDependent and last the condition copy lock m_csCondition (a leaf: never held over a
// camera call).
//
// The class is shared by several files, one job each; each has its own marked region below, for its
// member functions and for its data members.
#include <atomic>
#include <thread>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <list>
#include <mutex>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "access/korvanelr.h"
#include "access/korvanelr_objects.h"
#include "camera/camera_data.h"
#include "camera/caps_name_value.h"
#include "camera/device_key_map.h"
#include "camera/device_prop_value.h"
#include "camera/forwarder_pointer.h"
#include "camera/interface_pointer.h"
#include "camera/kv_camera_condition.h"
#include "camera/live_view_restart_gate.h"
#include "camera/pending_media_record.h"
#include "camera/tether_service.h"
#include "platform/critical_section.h"
#include "platform/win_types.h"

class CKVCameraDependent;
struct ZSDK_DeviceInformation;

// One registered delegate: the registrant's key, its callback and the data it is called with.
struct EventCallbackInfo {
  void* key = nullptr;
  EventCallback callback = nullptr;
  void* user = nullptr;
};

// Events the application raises itself through the camera callback (the bundle's are in korvanelr.h).
enum ApplicationEventCode : long {
  kEventConditionChanged = 101,
  kEventImageReady = 102,
  kEventControlsBlocked = 105,
  kEventControlsAllowed = 106,
  kEventReleaseReturned = 108,
  kEventBulbEnded = 109,
  kEventAskPictureFolder = 110,
  kEventPriorityForBulb = 114,
  kEventBeforeFocusLimiterRelease = 115,
  kEventAfterFocusLimiterRelease = 116,
  kEventFatalError = 117,
  kEventPictureFileFailed = 118,
  kEventLiveViewZoomChanged = 120,
  kEventBeforePowerZoom = 121,
  kEventAfterPowerZoom = 122,
};

// Named lock sets of EnterCriticalSectionForBackup (see kv_camera_locks.cpp for what each takes).
enum backupCsType : int {
  kBackupCsWrite = 0,         // property writes and condition updates
  kBackupCsImage = 1,         // the image-reading thread
  kBackupCsShooting = 2,      // one shot at a time
  kBackupCsShutdown = 3,      // the tether service's shut-down request
  kBackupCsBundle1 = 4,       // the bundle's backup lock 1
  kBackupCsBundle0 = 5,       // the bundle's backup lock 0
  kBackupCsCondition = 6,     // the camera-event thread's condition poll
  kBackupCsEverything = 7,    // settings backup, drive-mode changes
};

// The six locks of m_csPolling by role.
enum PollingLock : int {
  kLockCondition = 0,
  kLockImage = 1,
  kLockShooting = 2,
  kLockShutdown = 3,
  kLockSetterGate = 4,
  kLockBulb = 5,
  kPollingLockCount = 6,
};

class CKVCamera {
 public:
  enum eCSFunc : int { eEnter = 0, eLeave = 1 };

  // ---- camera object: binding, events, images, queries ----
  explicit CKVCamera(ITetherService* service);
  ~CKVCamera();
  CKVCamera(const CKVCamera&) = delete;
  CKVCamera& operator=(const CKVCamera&) = delete;

  static CKVCamera* GetInstance();
  static bool LoadSDK();
  // Where LoadSDK looks for the camera access bundle (empty when the program's own path is too long).
  static std::string BundlePath();
  static void ReleaseSDK();
  static long CreateIF(unsigned long type, IKorvaneLR_OBJ** out);

  int Init();
  long Exit();
  void ReadPropertySetting();
  long GetDeviceInfo(ZSDK_DeviceInformation* out);
  // The device information kept from the camera's binding (the model and firmware do not change
  // while it is open); the bundle's answer, which waits for its open lock, while none is kept.
  long KeptDeviceInfo(ZSDK_DeviceInformation* out);
  // The opened camera's binding (its profile, function and property lists) has run, until it
  // closes: what the profile decides, such as a shot's path, is known only from then on.
  bool IsOpenedCameraBound() const { return m_bOpenedCameraBound.load(); }
  bool CameraDisconnect();
  long ReceiveNotification(bool sleep);

  // Events and delegates.
  static long ZSDKCallback(char** cameraHandle, long event, void* user);
  void AddDelegate(void* key, EventCallback callback, void* user);
  void RemoveDelegate(void* key);
  long SendCallbackMessage(long event);
  long CallDelegate(char** cameraHandle, long event, std::vector<EventCallbackInfo>& called, bool* calledOne);
  void ResetUserDriveMode();
  void ResetUserModeCaps();

  // Model profile and support flags.
  void CreateDependentClass();
  void DeleteDependentClass();
  void SetCameraAvailableAPI();
  void CheckModeDialSupportForCommonCamera();
  bool SetCameraPropList();
  bool IsCameraConnect();
  bool IsWifiConnected();
  bool IsValidByCameraFunctionSupport();
  bool IsPriorityModeIntegrationSupport();
  bool IsLiveviewSeanlessSupport();
  bool IsBulkGettingPropertiesSupport();
  bool IsLiveviewLocalSupport();
  bool IsGetLiveviewDataSupport();
  bool IsErrorAnalyseAddictionSupport();
  bool IsFocusLimiterSupport();
  std::uint8_t IsCommonCamera();

  // Feature and model queries.
  bool IsCurrentAngleSupport();
  bool IsSaveRestoreSupport();
  bool IsCropModeSupport();
  bool IsSelectMediaFolder();
  bool IsWideDynamicRange();
  bool IsShadowing();
  bool IsBlackImageTone();
  bool IsSportsFinder();
  bool IsWBL();
  bool IsFocusAreaSizeLimit();
  bool IsFocusPoints13X9();
  bool IsFocusPoints25X17();
  bool IsCantSetFocusAreaInLiveview();
  bool IsSmoothSkinEffect();
  bool IsCustomWB();
  bool IsBlueEffectSupport();
  bool IsColorMonochromeSupport();
  bool IsWBColorTempStepSupport();
  bool IsClaritySupport();
  bool IsGrainEffectSizeSupport();
  bool IsRAWCompressionSupport();
  bool IsPerformanceSupport();
  bool IsHighNoiseReductionSupport();
  bool IsMovableFocusAELSupport();
  bool IsUseCameraCapInfoSupport();
  bool IsModeDialSupport();
  bool IsDriveModeSupport();
  bool IsReleaseSeamlessSupport();
  bool IsAiAfDetectSubjectSupport();
  bool IsElectricLensZoomSupport();
  bool IsElectricLensZoomSpeedSupport();
  bool IsImageFormatSupport();
  bool IsDigitalTeleconverterSupport();
  bool IsGetAFZoneCustomSizeSupport();
  bool IsDataRecordingOnUSBMediaSupport();
  bool IsPortraitEnhancerSpeedSupport();
  bool IsMaskSettingSupport();
  bool IsMinimumGetMonochromeTone();
  long CheckBatteryInfoArgument();
  long GetTVWBIconType();
  long GetLcdAsspectType();
  long GetPerformanceStringType();
  bool IsDrisk();
  bool IsPelun();
  bool IsVorel();
  bool IsWenda();
  bool IsNumberFocusPointSupport();
  bool IsAPISupport(long code);
  bool IsModeDialSupportForCommonCamera();
  bool IsMovieMode();
  bool IsTransferHEIF();
  bool IsUseHeifInJpeg();
  float GetFirmVersion();
  // The firmware version in hundredths ("3.10" is 310, "3.1" is 310, "3.11" is 311); 0 when unreadable.
  long GetFirmVersionHundredths();
  bool IsTargetHardSwitch(std::string name);
  // Whether the connected model's profile lists values for the key (no camera read).
  bool IsProfileListed(const char* profileKey);
  bool IsShootCancelSupport(bool fromCache);

  // Images. The three name outputs of ReadImage hold kCameraNameSize bytes each (or are null).
  static constexpr std::size_t kCameraNameSize = 261;
  int ReadImage(CCameraData* target, char* counterName, char* cameraFileName, char* cameraFolderName);
  long ReadPreview(CCameraData* target);
  int IsNewImage();
  int IsNewPairImage(bool previousWasRaw);
  // The waiting image's size and format without reading it (the read takes it off the camera):
  // 0 when one is waiting, so a save can be refused while the image is still there.
  int PeekWaitingImage(unsigned long* size, int* format);
  int GetLiveviewData();
  long ReadLiveViewImage(unsigned char* buffer, long* length);
  // The preview hand-over of event 102: the buffer is in m_pCurrentImage during the broadcast only.
  void BroadcastImage(CCameraData* image);
  // The same for the picture of a saved shot, which is no preview: its viewers show it as the shot.
  void BroadcastSavedImage(CCameraData* image);

  // Condition record.
  void chkCameraCondition();
  void resetCameraCondition();
  // Copies of the cached condition, taken and stored under the leaf lock m_csCondition only.
  void CopyCondition(KVCAMERA_CONDITION* out);
  void StoreCondition(const KVCAMERA_CONDITION& condition);
  // Writes size bytes at offset into the cached condition (one field or one value-status pair).
  void StoreConditionBytes(std::size_t offset, const void* bytes, std::size_t size);

  // Backup and polling locks.
  void CriticalSectionForBackup(eCSFunc func, backupCsType type);
  void EnterCriticalSectionForBackup(backupCsType type) { CriticalSectionForBackup(eEnter, type); }
  void LeaveCriticalSectionForBackup(backupCsType type) { CriticalSectionForBackup(eLeave, type); }
  void EnterCriticalSectionForPolling();
  void LeaveCriticalSectionForPolling();
  void EnterCriticalSectionForPollingReleaseSeamless();
  void LeaveCriticalSectionForPollingReleaseSeamless();
  void EnterCriticalSectionForPollingReadImage();
  void LeaveCriticalSectionForPollingReadImage();
  bool IsSetDevicePropProcessing() const { return m_bSetDevicePropProcessing.load(std::memory_order_relaxed) != 0; }

  // Holds one lock type for a scope.
  class BackupLock {
   public:
    BackupLock(CKVCamera& camera, backupCsType type) : camera_(camera), type_(type) {
      camera_.EnterCriticalSectionForBackup(type_);
    }
    ~BackupLock() { camera_.LeaveCriticalSectionForBackup(type_); }
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;

   private:
    CKVCamera& camera_;
    backupCsType type_;
  };
  // ---- end camera object ----

  // ---- properties: reading, writing, polling ----
  // Polling schedule.
  void SetCmaerakeyMap(DeviceKeyMap& keys);
  DeviceKeyMap GetCmaerakeyMap();
  bool IsHighestPriorityBySupport(const DeviceKeyItem& item);
  void ResetExecWaitCount(DeviceKeyItem item);
  // Moves the keys to the front, due on the next pass (the last named ends up first).
  void PromoteKeys(std::initializer_list<const char*> names);
  void SetPriorityModeChangeRequiredOnSlider(bool flag);
  bool GetPriorityModeChangeRequiredOnSlider();

  // Condition polling: 0 filled, -1 the bundle's exposure block unreadable, -2 a writer is waiting.
  int GetCameraCondition(KVCAMERA_CONDITION* record, signed char fromCache, signed char scheduled,
                         RunningFunction fn);
  void SleepForWifiGetCommand();
  void ExecBulkGettingProperties(KVCAMERA_CONDITION* record, signed char scheduled);

  // Condition to property values.
  void GetDevicePropFromCameraCondition(DevicePropValue* value, const char* name, const KVCAMERA_CONDITION* record);
  void UpdateCameraCondition(const char* name, DevicePropValue* value);

  // Reading properties by name.
  void GetDeviceProp(const char* name, DevicePropValue* value, signed char updateCache);
  void GetDeviceProp(DevicePropMap* map, signed char fromCache, RunningFunction function);
  void UpdateDevicePropMapWithKey(DevicePropMap& map, const char* name);
  static std::span<const char* const> DefaultPropertyMapKeys();

  // Writing a property map.
  void SetDeviceProp(DevicePropMap* map, signed char notify, long timeout, bool cacheMode);
  void SetDevicePropCommon(DevicePropMap* map, signed char notify, long timeout);
  bool CheckLiveViewStopCommand(DevicePropMap* map);
  bool CheckThroughZoomTempSettingCommand(DevicePropMap* map);
  bool CheckThroughZoomBackSettingCommand(DevicePropMap* map);
  bool SetStandbyShootForSetDeviceProp(DevicePropMap* map);

  // The AF-mode calls made without per-orientation AF: which of them pass the angle.
  enum class AFModeCall { kReadWithoutAngleSupport, kWriteWithoutAngleSupport };
  bool AFModeCallTakesAngle(AFModeCall call);

 private:
  struct WriteOptions {
    bool fullWriter;  // SetDeviceProp, not SetDevicePropCommon
    bool cacheModes;  // "Mode" and "AEMode" stored in the cache
    bool standbySet;  // the standby step switched force mode: "ForceMode" stays unsent
  };
  void HandOverImage(CCameraData* image, bool preview);
  bool IsCommonFallbackProfile();
  long ConditionPassBudgetMs(bool bulk);
  bool ReadConditionKey(KVCAMERA_CONDITION& record, std::uint64_t hash, const std::function<void()>& between);
  bool ReadDedicatedConditionKey(KVCAMERA_CONDITION& record, std::uint64_t hash);
  long ReadConditionLong(KVCAMERA_CONDITION& record, std::uint64_t hash, long api);
  void ReadAFModeCondition(KVCAMERA_CONDITION& record);
  void ReadFocusAreaCondition(KVCAMERA_CONDITION& record);
  void ReadBatteryCondition(KVCAMERA_CONDITION& record);
  void ReadMediaCondition(KVCAMERA_CONDITION& record, bool capacity, const std::function<void()>& between);
  void ReadFrameGuideGridCondition(KVCAMERA_CONDITION& record, const std::function<void()>& between);
  void ReadFocusLimiterCondition(KVCAMERA_CONDITION& record, const std::function<void()>& between);
  void ReadFocusAreaCustomCondition(KVCAMERA_CONDITION& record, const std::function<void()>& between);
  bool ComputePseudoKey(DevicePropValue* value, std::uint64_t hash);
  long ConditionAngle(DevicePropValue* value);
  void StoreConditionPair(std::size_t valueOffset, long value);
  void CacheWrittenLong(std::uint64_t hash, long value);
  std::optional<bool> SendDedicatedLong(std::uint64_t hash, DevicePropValue& entry, const WriteOptions& options);
  // false when nothing was sent (no operation for the key, or the key's rule sends nothing).
  bool SendPropertyEntry(DevicePropMap& map, DevicePropMap::iterator entry, const WriteOptions& options);
  void WriteEntries(DevicePropMap& map, long timeoutMs, const WriteOptions& options);
  void PromoteWrittenKey(const std::string& key);
  void RaiseOwnEvent(long event);
  // Links to the value names, capabilities, user AF settings and live view.
  std::string ValueText(CapsNameValue* table, long value);
  CapsNameValue* PerformanceNames();
  std::string ApertureText(long aperture);
  std::string FocusPointText(long points);
  bool CapsEntryMissing(const char* key);
  void RefreshCapsEntry(const char* key);
  // Replaces the cache's entry by a copy of from's; with onlyWhenDifferent, only when the values differ.
  void StoreCapsCopy(const char* key, DeviceCapMap& from, bool onlyWhenDifferent);
  int RefreshCapabilitiesAfterPass(KVCAMERA_CONDITION& record, const KVCAMERA_CONDITION& cached, bool changed,
                                   bool wifi, bool scheduled, ShootMode shootMode, RunningFunction capsFn);

 public:



  // ---- end properties ----

  // ---- value names and capabilities ----
 public:
  // Naming through the value-name tables (camera_value_names.cpp; value_naming.h has the rest).
  // In camera-capability mode the camera's own list is put into table order unless keepCameraOrder.
  void SetValue2Name(CapsNameValue* table, DeviceCapInfo* capInfo, bool keepCameraOrder);
  void SetConvNameFromSetCapNameValue(CapsNameValue* table);
  void SetCapsValue(CapsNameValue* table, DeviceCapInfo* capInfo);
  // Position of value in the table that serves a get-function's API code, or -1.
  long GetCmbIndex(long apiCode, long value);
  static CapsNameValue* GetCapNameValue_FaceEyeDetectionDescriptor();
  static CapsNameValue* GetCapNameValue_FaceDetectionSetting();

  // The capability record of one key, owned by the caller, or null (camera_caps_info.cpp).
  DeviceCapInfo* GetCameraCapsInfo(const char* key, long* errorNumber, long timeoutMs, signed char avoidForceMode);

  // Capability cache and maps (camera_caps_cache.cpp).
  void GetCameraCaps(RunningFunction fn, signed char avoidForceMode);
  void GetCameraCaps(DeviceCapMap* map, RunningFunction fn, signed char avoidForceMode);
  void GetDeviceCaps(DeviceCapMap* map, signed char fromCache, RunningFunction fn, signed char avoidForceMode);
  DeviceCapInfo* GetDeviceCaps(const char* key, DeviceCapMap* map, long* errorNumber, long timeoutMs,
                               signed char avoidForceMode);
  long GetPropertyCapsForDevicePropChange(DeviceCapMap* map, const char* key);
  long UpdateCameraCapsInfo(const char* key, DeviceCapMap* map);
  void GetFocusPosCaps();
  bool IsDisableUIForForceEqualZoom();
  static std::span<const char* const> CapsCacheKeys();
  static std::span<const char* const> DefaultCapsMapKeys();

  // Settings-group capability lists (camera_caps_groups.cpp).
  void GetImageQualitySettingsCaps(DeviceCapMap* map);
  void GetFocusSettingCaps(DeviceCapMap* map);
  void GetShootingSettingsCaps(DeviceCapMap* map);
  void GetSetUpCaps(DeviceCapMap* map);
  void GetBatteryCaps(DeviceCapMap* map);
  // A new table of the camera's focus-point counts, ending with an end row; the caller deletes[] it.
  CapsNameValue* GetCapsNumberFocusPoint();
  bool GetFocusAreaCameraCapInfo(DeviceCapInfo* capInfo);

  // Function locks (camera_function_locks.cpp).
  bool IsFunctionLock();
  bool IsFunctionAllLock();
  bool IsFunctionCategoryLock(std::string key, int mask);

  // The user's drive mode and modes, focus-mode switching, exposure modes (camera_user_modes.cpp).
  long SaveUserDriveMode(bool withCaps);
  void GetUserDriveModeValue(long& value);
  void SetUserDriveMode(long value);
  void GetUserDriveModeName(std::string& name);
  void GetUserDriveModeCapsValue(std::vector<long>& values);
  void GetUserDriveModeCapsNames(std::vector<std::string>& names);
  long SaveUserModeCaps();
  void GetUserModeCapsValue(std::vector<long>& values);
  void GetUserModeCapsNames(std::vector<std::string>& names);
  long SetFocusModeAFSByAFC();
  long SetFocusModeAFCFromAFS();
  void GetAllAEModeCaps(std::vector<long>& values, std::vector<std::string>& names);
  void UpdateExposureBiasCaps();

 private:
  struct CapsAttemptResult;
  CapsAttemptResult CapsAttempt(const char* key);
  CapsAttemptResult CapsSpecialRow(std::string_view key, bool cc);
  std::unique_ptr<DeviceCapInfo> CapsProfileList(const char* profileKey);
  std::unique_ptr<DeviceCapInfo> CapsFocusPos();
  bool IsAFModeDriskUpTo311();
  // The live-view frame of capability reads: live view stopped and the zoom at 1, then put back.
  struct CapsLiveViewFrame;
  CapsLiveViewFrame BeginCapsLiveViewFrame(RunningFunction fn, signed char zoomFlag, bool askZoomAlways);
  void EndCapsLiveViewFrame(const CapsLiveViewFrame& frame, signed char zoomFlag);
  void StoreCaps(DeviceCapMap* map, const char* key, DeviceCapInfo* caps);
  void StoreFixedList(DeviceCapMap* map, const char* key, CapsNameValue* table, bool (*compare)(long, long));
  void StoreFreshCaps(DeviceCapMap* map, const char* key);
  static void EnsureKeys(DeviceCapMap* map, std::initializer_list<const char*> keys);
  static void EnsureKey(DeviceCapMap* map, const char* key);
  void ReadLockProperties(DevicePropMap& reads, std::initializer_list<const char*> names);
  // What the capability work needs of the property and shooting work, in one place
  // (camera_caps_seams.cpp).
  bool CapsKeyScheduled(const char* key);
  bool CapsCropModeOn();
  long CapsAFAngle();
  bool CapsAFAELocked();
  long CapsLastZoom();
  long CapsZoomWithRetry(long zoom, long timeoutMs, signed char noForceModeRetry);
  long CapsStartLiveView(long timeoutMs);
  long CapsStopLiveView(long timeoutMs);
  long CapsReadProperty(const char* name, long* value);
  long CapsWriteProperty(const char* name, long value, long timeoutMs);

 public:
  // ---- end value names and capabilities ----

  // ---- shooting, live view, priority and AF ----
  // Shooting (camera_shooting.cpp).
  bool GetShootringOwnerShip();
  void ReleaseShootringOwnerShip();
  int Shoot(int* status, signed char noRetry, signed char sendEvents, long timeoutMs, bool unused = false);
  long Shoot(long releaseMode, long* status, signed char noRetry, signed char sendEvents, long timeoutMs,
             bool unused = false);
  long ShootEx(long releaseMode, long* status, signed char noRetry, signed char sendEvents, long timeoutMs,
               bool unused = false);
  long ShootCancel();
  long ShootExCancel();

  // Live view, zoom and clock (camera_live_view.cpp).
  long StartLiveView(long timeoutMs, signed char mfAssist, RunningFunction function);
  long StopLiveView(long timeoutMs, RunningFunction function);
  long SetThroughImageZoomWithRetry(long zoom, long timeoutMs, RunningFunction function, signed char noForceModeRetry);
  long SetThroughImageZoom(long zoom, bool stopLiveViewFirst, bool sendEvents, long timeoutMs, RunningFunction function);
  // Stops live view, writes the size and restarts it; a size asked while a zoom's own stop and
  // restart runs is written after that restart (0, *restarted false).
  long SetLiveViewImageSize(long size, bool* restarted);
  // Held by a zoom from its stop of live view to its restart, at most timeoutMs (then not held).
  class LiveViewRestartHold {
   public:
    LiveViewRestartHold(CKVCamera& camera, bool hold, long timeoutMs);
    // Held only if free now: for brackets run under a condition pass's locks, which a zoom holding
    // the restart may be waiting for.
    explicit LiveViewRestartHold(CKVCamera& camera);
    ~LiveViewRestartHold();
    LiveViewRestartHold(const LiveViewRestartHold&) = delete;
    LiveViewRestartHold& operator=(const LiveViewRestartHold&) = delete;
    bool held() const { return held_; }

   private:
    CKVCamera& camera_;
    bool held_ = false;
  };
  int SetForceEqualZoom(bool on, bool disableControls);
  bool IsForceEqualZoom();
  bool SetLensZoomOperation(long operation, long direction, long speed, bool keepTrying);
  long SetCameraDateTime(const std::tm& time);

  // Priority mode (camera_priority.cpp).
  long GetAppCameraPriorityMode(signed char readCamera, signed char store);
  long SetAppCameraPriorityMode(long mode, long timeoutMs, bool restoreOnFailure, RunningFunction function);
  long HideCameraMenu();
  bool SetTempPCPriorityMode(RunningFunction function);
  bool SetTempCameraPriorityMode();
  void ReSetAppCameraPriorityMode();
  bool IsLiveviewSeanlessSupportAndRunnningAnotherFunction(RunningFunction function);

  // Test shot, temporary drive mode and shooting queries (camera_test_shot.cpp).
  int DummyShoot(int* status, long timeoutMs);
  long SetTempDriveModeForShoot(bool& changed, long& previousDriveMode, bool readFresh);
  long ResetTempDriveModeForShoot(long driveMode);
  bool UpdateCacheForShoot();
  bool IsBulbSupport();
  bool IsBurstShootMode(bool readFresh);
  bool IsAFAELock(bool afLockOnly);
  void UpdateCameraShootStatus(long releaseStatus);
  bool GetCameraStartingShoot();
  void SetCameraStartingShoot(bool on);

  // User AF settings and live-view AF switching (camera_user_af.cpp).
  void SetUserSettingValue(KVCAMERA_CONDITION* condition, const char* name);
  long SetAFUserMode(long timeoutMs);
  long SetAFLiveViewMode(long timeoutMs);
  bool SetLiveViewMode();
  bool SetUserFocusArea(SDK_FocusArea& area, bool& written);
  void SetFocusAreaToCamera(SDK_FocusArea area);
  bool IsAFSettingProcessing();
  void SetAFSettingStatus(bool on);
  void SavePrevAFMode();
  // Copies of the user AF records, taken under m_csUserAF.
  SDK_FocusArea GetUserFocusArea();
  void SetUserFocusAreaValue(const SDK_FocusArea& area);

  // Settings backup and restore (camera_settings_backup.cpp).
  long GetCameraBackupSettings(unsigned char* buffer, long* size, long timeoutMs);
  long SetCameraBackupSettings(unsigned char* buffer, long size, long timeoutMs, long* error);
  long CheckBackupData(unsigned char* data, long length);

  // Live-view operation checks and AF geometry (camera_liveview_checks.cpp).
  bool CanClickLiveviewOperation();
  bool CanZoom();
  bool CanMoveDisplayPosition();
  int GetFocusPoint25X();
  int GetFocusPoint13X();
  int GetFocusPointXFor25X();
  int GetFocusPointYFor25X();
  bool GetAspectRatio(long* width, long* height);
  bool IsAFZoneCustom(long zone);
  bool GetUserFocusAreaCustom(long zone, long* maxX, long* maxY);

  // Per-orientation AF backup, uniform and restore (camera_af_backup.cpp).
  long GetDefaultAngle();
  long BackupAFSettingsAll(bool unused);
  long UniformAFSettings();
  long RestoreAFSettingsAll(bool notify);
  void SetUniformedAFMode(long mode);
  long SetUniformedFocusArea(SDK_FocusArea& area, bool full);
  void CheckLiveviewAFSettings();
  long GetAFModeAngle(long angle);
  SDK_FocusArea GetFocusAreaAngle(long angle);

  // Camera state queries and pass-through reads (camera_state_queries.cpp).
  bool IsPreAFMode();
  bool IsCropModeOn();
  bool IsSportsFinderOn();
  bool IsTransparentBrightframeOn();
  bool IsDigitalTeleconverterOn();
  bool IsExistCacheDriveMode();
  bool IsThroughZooming(int zoom);
  bool IsCameraZooming(int zoom);
  bool IsEnableCameraZoom();
  bool IsInsertedMediaStatus(long status);
  bool isExposureDriveMode();
  bool CheckDriveMode();
  double GetDigitalTeleconverterValue();
  void GetBufferCapacity(long* first, long* second);
  bool GetCameraReleaseStatus(long* status);
  long GetThroughImageZoom(long* zoom);
  long GetFoldernameList(long* a, long* b, long c, void* info);
  long GetCropAreaFrameInfo(SDK_CropAreaFrameInfo* info);
  long GetTransparentFrameInfo(SDK_TransparentFrameInfo* info);
  long GetLensInfo(ZSDK_LensInformation* info);
  std::string GetLensVersion();
  void SetImageInfomation(std::string a, std::string b, std::string c);
  void GetImageInfomation(char* a, char* b, char* c);
  void SendEventThroughZoom(long zoom);
  void ClearAllcache();

 private:
  // Shared by the shooting, live-view and AF files (camera_prop_access.cpp).
  bool ReadCachedLong(const char* name, long* value);
  bool ReadFreshLong(const char* name, long* value);
  bool ReadMapLong(const char* name, long* value, bool fromCache);
  bool ReadDirectLong(const char* name, long* value, bool updateCache);
  bool ReadDirectFocusArea(SDK_FocusArea* area);
  std::optional<long> CachedLong(const char* name);
  long WriteLongProp(const char* name, long value, long timeoutMs);
  long WriteLongPropCommon(const char* name, long value, long timeoutMs);
  void RaiseEvent(long event);
  bool ReadCameraError(long* error);
  bool IsAppLiveViewRunning();
  // The property reads and writes, the polling-schedule promotion and the capability reload.
  void ReadPropMap(DevicePropMap* map, bool fromCache);
  void ReadPropDirect(const char* name, DevicePropValue* value, bool updateCache);
  void WritePropMap(DevicePropMap* map, signed char notify, long timeoutMs);
  void WritePropMapCommon(DevicePropMap* map, signed char notify, long timeoutMs);
  void PromotePollingKey(const char* name);
  void ReloadCapsAfterPrioritySwitch(RunningFunction function);
  // Reads the whole condition into the cache (a scratch record for the caller).
  void RefreshCachedCondition();
  // The model profile's AF orientation for a connected camera, else 1.
  long ProfileAFAngle();
  // Whether the AF-mode read of a camera without per-orientation AF passes the angle.
  bool AFModeReadTakesAngle();
  // Holds the tether service's shooting lock, when there is a service, for one scope.
  class ShootingLockGuard {
   public:
    explicit ShootingLockGuard(CKVCamera& camera);
    ~ShootingLockGuard();
    ShootingLockGuard(const ShootingLockGuard&) = delete;
    ShootingLockGuard& operator=(const ShootingLockGuard&) = delete;

   private:
    ITetherService* service_;
  };
  void PollNewImages();
  void FlushPendingMediaRecord();
  long TransferBackupBlock(const std::function<long()>& transfer, long timeoutMs, long* lastError);
  // The AF/AE locks of the cached "ReleaseStatus": with the AF-only argument, and without it.
  void CachedAFAELock(bool* lockFull, bool* lockAny);
  bool IsAFLockedForBackup();
  long CachedConditionDriveMode();

 public:



  // ---- end shooting, live view, priority and AF ----

  // ---- camera object data ----
  // Process-wide binding, one set per process.
  static HMODULE m_hDLL;
  static _KORVANELR_INFO* m_hKorvaneLR;
  static ForwarderPointer m_pZSDKAPI;
  static klr::SetModulePath m_pfnSetModulePath;
  static klr::ReceiveNotification m_pfnReceiveNotification;
  static klr::Init m_pfnInit;
  static klr::Exit m_pfnExit;
  static klr::ReadImage m_pfnReadImage;
  static klr::GetCameraCondition m_pfnGetCameraCondition;
  static klr::Shoot m_pfnShoot;
  static klr::IsCameraConnect m_pfnIsCameraConnect;
  static klr::GetDeviceInfo m_pfnGetDeviceInfo;
  static klr::GetLiveviewData m_pfnGetLiveviewData;
  static klr::CreateIF m_pfnCreateIF;
  static klr::CameraDisconnect m_pfnCameraDisconnect;

  // Instance fields, in the order of construction.
  std::atomic<std::uint8_t> m_bPollingActive{0};
  KorvaneLRCriticalSection m_csCamera;
  KorvaneLRCriticalSection m_csAFSettings;
  std::atomic<std::uint8_t> m_bShootingOwned{0};
  KorvaneLRCriticalSection m_csShooting;
  std::atomic<std::uint8_t> m_bInitialized{0};
  // Read by the bundle's thread in callbacks: written at Init and cleared only after that thread ended.
  InterfacePointer<IKorvaneLR> m_pCameraServices;
  InterfacePointer<IKorvaneLR_Property> m_pPropertyIF;
  CCameraData* m_pCurrentImage = nullptr;
  KVCAMERA_CONDITION m_Condition;  // all 0xFF after construction; copy with CopyCondition
  DeviceCapMap m_CapsCache;
  KorvaneLRCriticalSection m_csCapsCache;
  _SDK_AFZoneCustom m_UserFocusAreaCustom{};  // the three remembered "FocusAreaCustom" sizes
  CKVCameraDependent* m_pDependent = nullptr;  // read and deleted under m_csDependent
  // The opened camera's device information, from its profile's binding to its close.
  std::mutex m_keptDeviceInfoLock;
  std::shared_ptr<const ZSDK_DeviceInformation> m_keptDeviceInfo;  // under m_keptDeviceInfoLock
  KorvaneLRCriticalSection m_csDependent;
  KorvaneLRCriticalSection m_csPolling[kPollingLockCount];
  std::atomic<std::thread::id> m_readImageSectionOwner{};  // the thread inside the read-image section
  int m_readImageSectionDepth = 0;                          // its entries; the holder's alone
  std::atomic<std::uint8_t> m_bPriorityChangedForBulb{0};  // camera priority switched for a bulb shot
  std::atomic<std::uint8_t> m_bAFSForHalfPress{0};
  std::atomic<std::uint8_t> m_bTemporaryFocusPoint{0};  // the camera controller's temporary focus-point flag
  std::atomic<long> m_lFocusModeReplaced{1};  // 0x8001 after AF-C was replaced by AF-S
  // The focus range is read in manual focus, switched to and back: a settings block read in between
  // kept manual focus as the user's, one written in between had its focus mode put back to the old
  // one. The switch and the block transfers take turns (a leaf lock: camera calls only inside).
  std::mutex m_focusSwitchAndBlockTransfer;
  std::atomic<long> m_lWantedLiveViewImageSize{0};
  std::atomic<std::uint8_t> m_bLiveViewImageSizeRetry{0};
  // One stop-change-restart of live view at a time: a size write's or a capability read's raw
  // restart landing inside a zoom's left live view running under the zoom and the zoom's own start
  // refused as busy.
  LiveViewRestartGate m_liveViewRestart;
  std::atomic<long> m_lPendingLiveViewImageSize{0};  // asked during a zoom's restart hold; 0 none
  std::atomic<bool> m_bCapsRebuildPending{false};     // a cache rebuild put off by a zoom's hold
  long WriteLiveViewImageSize(long size, bool* restarted);
  KorvaneLRCriticalSection m_csDelegates;
  std::list<EventCallbackInfo> m_Delegates;
  // Delegate calls in flight, by key and calling thread: a removal waits for them (a leaf lock).
  std::mutex m_delegateCallsMutex;
  std::condition_variable m_delegateCallsEnded;
  std::vector<std::pair<void*, std::thread::id>> m_delegateCalls;
  std::atomic<ITetherService*> m_pService{nullptr};
  std::atomic<std::uint8_t> m_bAFSettingProcessing{0};
  std::atomic<std::uint8_t> m_bSetDevicePropProcessing{0};
  std::atomic<std::uint8_t> m_bFinderGridMode{0};
  std::atomic<std::uint8_t> m_bCameraStartingShoot{0};
  std::atomic<long> m_lUserDriveMode{-1};
  std::vector<long> m_UserDriveModeCapsValue;
  std::vector<std::string> m_UserDriveModeCapsName;
  std::vector<long> m_UserModeCapsValue;
  std::vector<std::string> m_UserModeCapsName;
  std::atomic<std::int32_t> m_nForceEqualZoom{0};
  std::atomic<std::uint8_t> m_bModeKeyPolled{0};
  std::atomic<std::uint8_t> m_bDisableUIForCaps{0};
  std::atomic<std::uint8_t> m_bModeDialSupport{0};
  long m_IntervalWifi[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::atomic<std::uint8_t> m_bExiting{0};
  std::atomic<bool> m_bOpenedCameraBound{false};
  std::vector<long> m_AvailableAPI;
  std::atomic<std::uint8_t> m_bPriorityModeChangeRequiredOnSlider{0};
  KorvaneLRCriticalSection m_csCondition;  // leaf lock of m_Condition's copies
  // Init's end: the bundle's thread may report a camera before Init has created the objects the
  // opening needs, so its events wait here (bounded) until Init is done.
  std::mutex m_initMutex;
  std::condition_variable m_initDone;
  bool m_bInitRunning = false;
  std::thread::id m_initThread;

  // ---- end camera object data ----

  // ---- properties data ----
  DeviceKeyMap m_KeyMap;  // the polling schedule, under m_csCamera



  // ---- end properties data ----

  // ---- value names and capabilities data ----
  // Guards the user drive mode's and modes' lists: shooting threads write them, controllers read
  // copies (a leaf lock, never held over a camera call).
  KorvaneLRCriticalSection m_csUserModes;

  // ---- end value names and capabilities data ----

  // ---- shooting, live view, priority and AF data ----
  std::atomic<long> m_lThroughImageZoom{1};  // the last zoom the camera accepted
  std::atomic<std::uint8_t> m_bTempPriorityForShoot{0};  // the camera controller switched priority for a bulb or burst
  // The user's AF values: scalars atomic, records (and the custom zone sizes) under m_csUserAF.
  std::atomic<long> m_lUserNumberFocusPoint{2};
  std::atomic<long> m_lUserAFMode{0x8001};
  SDK_FocusArea m_UserFocusArea{};
  std::atomic<long> m_lUserDigitalTeleconverter{100};
  std::atomic<long> m_lRememberedZoneSize{-1};  // set and read by the AF-area controllers
  std::atomic<long> m_lPrevAFMode{0x8001};
  long m_PrevAFModeAngle[5] = {};
  // The per-orientation AF backup block, indexed by angle 0 to 4 (1, 2 and 4 filled).
  long m_AFModeAngle[5] = {};
  SDK_FocusArea m_FocusAreaAngle[5] = {};
  KorvaneLRCriticalSection m_csUserAF;  // leaf lock of the records above: never held over a camera call
  // The keys the last SetAFUserMode wrote and the camera's focus area before it: under the type-0
  // lock set, then m_csAFSettings.
  DevicePropMap m_AFSettingsMap;
  SDK_FocusArea m_LiveViewFocusArea{};
  camera::PendingMediaRecord m_PendingMediaRecord;  // a test shot's write-back still to make



  // ---- end shooting, live view, priority and AF data ----

 private:
  long OnCameraEvent(char** cameraHandle, long event);
  void EndDelegateCall(void* key);
  void WaitForDelegateCalls(void* key);
  bool BindOpenedCamera();
  void ReleaseCameraHoldsOnOpen();
  void ForgetClosedCamera();
  void EnterPollingLocks();
  void WaitForInit();
  void LeavePollingLocks();
  // The profile's answer under m_csDependent, false without a connected camera or a profile.
  template <typename Read>
  bool AskProfile(Read read);
  template <typename Read>
  long ProfileNumber(Read read);
  bool IsProductName(const unsigned char* entry, std::uint32_t size);
  int QueryWaitingImage(int* format, unsigned long* kind, char* pair, char* counterName, char* fileName,
                        char* folderName, unsigned long* size);
};

// The one instance; null before construction and after Exit.
extern std::atomic<CKVCamera*> g_pKVCamera;
