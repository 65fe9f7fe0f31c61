#pragma once
// The reference-counted root of every controller and container, and the camera-facing controller
// base with its capability and value caches. Toolkit-free.
//
// The callback slot is guarded, but no delivery holds its lock while the callback runs: a callback
// may wait for the main thread while main binds or clears a view. Replacing or clearing the slot
// waits (on main: turning its loop) for deliveries of the earlier registration under way on other
// threads, so once it returns none reaches the earlier user data.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "camera/device_key_map.h"
#include "camera/device_prop_value.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_events.h"
#include "controllers/property_register.h"
#include "platform/critical_section.h"

class CKVCamera;
struct ZSDK_DeviceInformation;

using KVTCallback = long (*)(long event, void* userData, long, void*);

class KVTBase {
 public:
  explicit KVTBase(KVTKind kind = 0);
  virtual ~KVTBase();
  KVTBase(const KVTBase&) = delete;
  KVTBase& operator=(const KVTBase&) = delete;

  // Defaults: events are dropped, enabling clears and disabling sets the processing flag, hiding
  // does nothing.
  virtual void Update(long, void*) {}
  virtual void EnableCtrl() { m_nProcessing = 0; }
  virtual void DisableCtrl() { m_nProcessing = 1; }
  virtual void HideCtrl() {}
  // 1 when the object is offered for the connected camera; clears the processing flag.
  virtual long isActive(long appPriorityMode, ZSDK_DeviceInformation* info);
  virtual void setShowCtrl(signed char show);
  virtual signed char isShowCtrl();
  virtual void GetReferenceCameraPropKeys(DeviceKeyMap* keys);
  virtual void PropertyRegisterSave();
  virtual void PropertyRegisterRestore();
  virtual bool GetIsProcessing();
  virtual void PropertyRegisterSetList();
  virtual void PropertyRegisterAdd(int type, const char* name, void* address, unsigned size,
                                   PropertyRegister::Lifetime lifetime);

  void AddRef();
  // Drops one reference; the last one removes the view callback first, then deletes the object.
  bool Release();
  void SetCallback(KVTCallback callback, void* userData);
  void ClearCallback();
  // Clears the slot only while it holds userData (a later registration of another view stays).
  void ClearCallbackFor(void* userData);

  KVTKind GetKind() const { return m_kind; }
  long GetRefCount() const { return m_refCount.load(); }
  bool HasCallback();
  // Delivers an event to the view callback, if any; answers its result, 0 without one.
  long CallViewCallback(long event, long param = 0, void* data = nullptr);

 protected:
  long CallView(long event) { return CallViewCallback(event); }

  PropertyRegister m_propertyRegister;
  signed char m_bShowCtrl = 0;
  std::atomic<int> m_nProcessing{0};

 private:
  // Waits until no other thread delivers under a registration older than generation.
  void WaitForDeliveriesBefore(unsigned long generation);

  struct Delivery {
    std::thread::id thread;
    unsigned long generation;
  };
  std::mutex m_callbackLock;  // never held while the callback runs
  KVTCallback m_callback = nullptr;
  void* m_callbackUser = nullptr;
  unsigned long m_callbackGeneration = 0;
  std::vector<Delivery> m_deliveries;  // under way
  std::atomic<int> m_refCount{1};
  const KVTKind m_kind;
};

class KVTController : public KVTBase {
 public:
  explicit KVTController(KVTKind kind);
  ~KVTController() override;


  // The cached value, none when the entry is not valid (a never-read name leaves a not-valid entry).
  DevicePropValue* GetPropValue(std::string name);
  long GetPropValueLong(std::string name);
  static long GetPropValueToIndex(DevicePropValue* value, DeviceCapInfo* caps);
  static long GetPropNameToIndex(std::string text, DeviceCapInfo* caps);
  // max is the values count minus 1, all bits set for an empty list: check for one before looping.
  void GetCapInfoRange(std::string name, unsigned long* min, unsigned long* max);
  long GetCapInfoPos(std::string name);
  long SetPropValueLong(std::string name, long value, long timeoutMs);
  long SetCapInfoPos(std::string name, unsigned long index, long timeoutMs);
  bool isCameraConnect();
  virtual bool GetIsOpenController() { return true; }
  void SetIsOpenController(bool open) { m_bOpen = open; }

  void updateDevicePropWithLongValue(const char* name, long value, long status);
  void updateDevicePropWitFocusArea(const char* name, SDK_FocusArea value, long status);
  void updateDevicePropWithWBTune(const char* name, _WB_TUNE value, long status);
  void updateDevicePropWithFolderName(const char* name, _FOLDER_NAME value, long status);
  void updateDevicePropWithFocusLimiter(const char* name, _FOCUS_LIMITER value, long status);
  void updateDevicePropWithColorMonochrome(const char* name, _COLOR_MONOCHROME value, long status);

  long SetHardSwitch(unsigned long value);
  long GetHardSwitch();
  std::string GetHardSwitchStr();
  std::vector<std::string> GetHardSwitchDeviceCapNames();
  std::vector<long> GetHardSwitchDeviceCapValues();

 protected:
  // The capability record of the name, fetched once from the camera; caller holds m_csCaps.
  DeviceCapInfo* CapsRecordLocked(const std::string& name);
  // The setter road: one-entry write, refresh on refusal (101), else the key re-read when the
  // camera object keeps capability-driven values. Returns the write's status.
  long WriteLong(const std::string& name, long value, signed char blockShooting, long timeoutMs, bool reread);
  long AfterWrite(const std::string& name, long status);
  template <typename Apply>
  void UpdateCached(const char* name, long status, Apply apply);

  CameraAtUse m_pCamera;
  DeviceCapMap m_mapCaps;
  KorvaneLRCriticalSection m_csCaps;
  DevicePropMap m_mapValues;
  KorvaneLRCriticalSection m_csValues;
  bool m_bOpen = false;
};
