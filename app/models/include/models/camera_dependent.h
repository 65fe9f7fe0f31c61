#pragma once
// The model profile: what one camera model and firmware generation can do where the camera cannot
// be asked. Concrete classes only fill the members in their constructors; the factory
// (models/camera_factory.h) chooses and creates them, the camera object reads them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/critical_section.h"

// One capability record: column name to value. "_VAL", "_PARAM1", "_PARAM2", ... are the key
// columns; every other column carries a value.
using KVCapsRecord = std::map<std::string, std::int64_t>;
using KVCapsRecords = std::vector<KVCapsRecord>;

// Support-flag word 1: one bit per optional feature, named by the camera-object query that reads it.
struct KVSupportFlags1 {
  std::uint64_t IsCurrentAngleSupport : 1;             // bit 0
  std::uint64_t IsSaveRestoreSupport : 1;              // bit 1
  std::uint64_t IsCropModeSupport : 1;                 // bit 2
  std::uint64_t IsSelectMediaFolder : 1;               // bit 3
  std::uint64_t IsWideDynamicRange : 1;                // bit 4
  std::uint64_t IsShadowing : 1;                       // bit 5
  std::uint64_t IsBlackImageTone : 1;                  // bit 6
  std::uint64_t IsSportsFinder : 1;                    // bit 7
  std::uint64_t IsWBL : 1;                             // bit 8
  std::uint64_t IsFocusAreaSizeLimit : 1;              // bit 9
  std::uint64_t IsFocusPoints13X9 : 1;                 // bit 10
  std::uint64_t IsFocusPoints25X17 : 1;                // bit 11
  std::uint64_t IsCantSetFocusAreaInLiveview : 1;      // bit 12
  std::uint64_t IsSmoothSkinEffect : 1;                // bit 13
  std::uint64_t IsCustomWB : 1;                        // bit 14
  std::uint64_t IsFocusLimiterSupport : 1;             // bit 15
  std::uint64_t IsBlueEffectSupport : 1;               // bit 16
  std::uint64_t IsColorMonochromeSupport : 1;          // bit 17
  std::uint64_t IsWBColorTempStepSupport : 1;          // bit 18
  std::uint64_t IsClaritySupport : 1;                  // bit 19
  std::uint64_t IsGrainEffectSizeSupport : 1;          // bit 20
  std::uint64_t IsPriorityModeIntegrationSupport : 1;  // bit 21
  std::uint64_t IsRAWCompressionSupport : 1;           // bit 22
  std::uint64_t IsPerformanceSupport : 1;              // bit 23
  std::uint64_t IsHighNoiseReductionSupport : 1;       // bit 24
  std::uint64_t IsMovableFocusAELSupport : 1;          // bit 25
  std::uint64_t Unused26 : 1;                          // bit 26
  std::uint64_t IsValidByCameraFunctionSupport : 1;    // bit 27
  std::uint64_t IsUseCameraCapInfoSupport : 1;         // bit 28
  std::uint64_t IsModeDialSupport : 1;                 // bit 29
  std::uint64_t IsDriveModeSupport : 1;                // bit 30
  std::uint64_t IsReleaseSeamlessSupport : 1;          // bit 31
  std::uint64_t Unused : 32;
};

// Support-flag word 2.
struct KVSupportFlags2 {
  std::uint64_t IsLiveviewSeanlessSupport : 1;         // bit 0
  std::uint64_t IsAiAfDetectSubjectSupport : 1;        // bit 1
  std::uint64_t IsElectricLensZoomSupport : 1;         // bit 2
  std::uint64_t IsElectricLensZoomSpeedSupport : 1;    // bit 3
  std::uint64_t IsErrorAnalyseAddictionSupport : 1;    // bit 4
  std::uint64_t IsImageFormatSupport : 1;              // bit 5
  std::uint64_t IsDigitalTeleconverterSupport : 1;     // bit 6
  std::uint64_t IsLiveviewLocalSupport : 1;            // bit 7
  std::uint64_t IsBulkGettingPropertiesSupport : 1;    // bit 8
  std::uint64_t IsGetLiveviewDataSupport : 1;          // bit 9
  std::uint64_t IsGetAFZoneCustomSizeSupport : 1;      // bit 10
  std::uint64_t IsDataRecordingOnUSBMediaSupport : 1;  // bit 11
  std::uint64_t IsPortraitEnhancerSpeedSupport : 1;    // bit 12
  std::uint64_t IsMaskSettingSupport : 1;              // bit 13
  std::uint64_t IsHardSwitchTableSupport : 1;          // bit 14: IsTargetHardSwitch consults "HardSwitch"
  std::uint64_t IsFunctionLockSupport : 1;             // bit 15: function locks are reported
  std::uint64_t Unused : 48;
};

static_assert(sizeof(KVSupportFlags1) == 8 && sizeof(KVSupportFlags2) == 8);

class CKVCameraDependent {
 public:
  CKVCameraDependent();
  virtual ~CKVCameraDependent();
  CKVCameraDependent(const CKVCameraDependent&) = delete;
  CKVCameraDependent& operator=(const CKVCameraDependent&) = delete;

  // The flags a class assumes when the camera's list of available functions cannot be read.
  virtual void SetCameraSupportFunctionDefault() = 0;
  // The orientation under which AF settings are read without IsCurrentAngleSupport.
  virtual long GetAFSettingsDefaultAngle();

  // Value lookup. With values null: *count = number of records, 0. Otherwise the column (null means
  // "_VAL") of every record into values; -1 when *count is smaller than the record count (nothing
  // written) or at the first record lacking the column. -1 for an unknown key.
  long GetCameraCapsInfo(const char* key, const char* column, long* count, long* values);
  // Keyed lookup: the first record whose "_VAL", "_PARAM1" ... match the n key values (n <= 0: the
  // first record) answers with its column; -1 and *value unchanged otherwise.
  long GetCameraProp(const char* key, const char* column, long* value, long n, ...);
  long GetCameraPropWithKeys(const char* key, const char* column, long* value,
                             const std::vector<long>& keys);
  // Sets the flags of the API codes found in the list; never clears one.
  void SetCameraSupportFunction(std::vector<long> codes);
  // Sets (or clears) the word-1 flags of mask and the MF-assist byte together: the flags a model
  // leaves to the camera's list of available functions.
  void SetFunctionDecidedFlags(std::uint64_t word1Mask, bool on);

  // Read by the camera object directly, without the profile lock; written only while the profile
  // is being built or right after it is created.
  KVSupportFlags1 m_Flags1{};
  KVSupportFlags2 m_Flags2{};
  std::int64_t m_nAWBIconType = 1;
  std::int64_t m_nLcdAspectType = 1;
  std::int64_t m_nPerformanceStringType = 1;
  std::int64_t m_nBatteryInfoType = 1;
  std::uint8_t m_bCommonModel = 0;
  std::uint8_t m_bMFAssist = 0;
  std::uint8_t m_bMinimumMonochromeTone = 0;
  std::uint8_t m_bPlaceholderLens = 0;

  // What the lookups read; for tests and for callers that list a profile's entries.
  const std::map<std::string, KVCapsRecords>& CapsMap() const { return m_CapsMap; }

 protected:
  // A key the parent filled gets the new list in place of the old one; no merging.
  void Store(const std::string& key, KVCapsRecords records);
  void Erase(const std::string& key);

 private:
  std::map<std::string, KVCapsRecords> m_CapsMap;
  KorvaneLRCriticalSection m_Lock;
};
