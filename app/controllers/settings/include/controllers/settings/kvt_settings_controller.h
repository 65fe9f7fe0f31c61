#pragma once
// What the controllers of the settings list's groups share: the view notices of enabling and
// disabling, the polling keys put at the front once after the group is shown, the property family
// (value, text and the two capability lists of one key) and the setter road, and the activity tests.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "controllers/kvt_base.h"

class KVTSettingsController : public KVTController {
 public:
  explicit KVTSettingsController(KVTKind kind) : KVTController(kind) {}

  void EnableCtrl() override;
  void DisableCtrl() override;
  void setShowCtrl(signed char show) override;
  bool GetIsOpenController() override { return m_bOpen; }

  // The family of one key. Values and texts come from the value cache, lists from the capability
  // cache (nothing is read from the camera); each answers a copy.
  long CachedLong(const char* key);
  std::string CachedText(const char* key);
  std::vector<long> CapValues(const char* key);
  std::vector<std::string> CapNames(const char* key);

  // The product name of the device information is empty (no camera answered yet).
  static bool NoProductName(const ZSDK_DeviceInformation* info);

 protected:
  // Adds the keys to the polling schedule when shown, at the front once after being shown.
  void RegisterKeys(DeviceKeyMap* schedule, std::initializer_list<const char*> keys);
  void RegisterKeys(DeviceKeyMap* schedule, std::span<const char* const> keys);
  // Whether the capability cache holds a record of the key (no camera read).
  bool HasCapsRecord(const char* key);
  // A one-entry write; the key's status afterwards (0 accepted, -1 refused).
  long WriteProp(const char* key, long value, signed char notify, long timeoutMs);
  // The checked setter: no capability record or a refused write refreshes (event 101), else the
  // key is re-read from the camera object's condition when capabilities come from the camera.
  // Answers the write's status, -1 when nothing was written.
  long SetChecked(const char* key, unsigned long value);
  // The same road without the capability check.
  long SetUnchecked(const char* key, unsigned long value);
  void Refresh() { Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr); }
  // Forwards the event to the view callback; its answer, 0 without one.
  long Forward(long event) { return CallViewCallback(event, 0, nullptr); }
  long UpdateCapsInfo(const char* key);
  bool OpenMode6();
  bool UseCameraCaps();
  bool Seamless();
  long PriorityMode();
  // Inactive without a product name, for a common-protocol camera or open mode 6; else active when
  // the PC has priority or the model switches priority itself.
  long ActiveForPriority(long appPriorityMode, ZSDK_DeviceInformation* info);

  bool m_bKeysToFront = false;
};

// The readers of one key: Get<Stem>, Get<Stem>Str, Get<Stem>DeviceCapValues, Get<Stem>DeviceCapNames.
#define KVT_SETTINGS_READERS(Stem, Key)                                                         \
  long Get##Stem() { return CachedLong(Key); }                                                 \
  std::string Get##Stem##Str() { return CachedText(Key); }                                     \
  std::vector<long> Get##Stem##DeviceCapValues() { return CapValues(Key); }                    \
  std::vector<std::string> Get##Stem##DeviceCapNames() { return CapNames(Key); }

// The readers and the checked setter Set<Stem>.
#define KVT_SETTINGS_PROPERTY(Stem, Key) \
  KVT_SETTINGS_READERS(Stem, Key)        \
  void Set##Stem(unsigned long value) { SetChecked(Key, value); }
