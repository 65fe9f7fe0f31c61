/*
 * Provides the base of the controllers: reference counting, the callback to the view, and the
 * cached camera properties and capabilities. Replacing or clearing the callback waits for older
 * deliveries on other threads to end, so they no longer use the old user data once the call
 * returns. Values and capabilities sit in two maps with a lock for each; where both locks are
 * held, the capability lock is taken first. Writes go through WriteLong, which sends one property,
 * and AfterWrite, which brings the cached values up to date.
 */
#include "controllers/kvt_base.h"

#include <atomic>

#include "camera/kv_camera.h"
#include "port/dispatch.h"

KVTBase::KVTBase(KVTKind kind) : m_kind(kind) {}

KVTBase::~KVTBase() = default;

// Asking also resets the processing mark, so this is more than a query.
long KVTBase::isActive(long, ZSDK_DeviceInformation*) {
  m_nProcessing = 0;
  return 1;
}

// The settings column sets the flag on the main thread as a group opens or closes while the live
// view's frames read it on their queue; the property register keeps the plain member's bytes.
void KVTBase::setShowCtrl(signed char show) { std::atomic_ref<signed char>(m_bShowCtrl).store(show); }

signed char KVTBase::isShowCtrl() { return std::atomic_ref<signed char>(m_bShowCtrl).load(); }

void KVTBase::GetReferenceCameraPropKeys(DeviceKeyMap*) {}

void KVTBase::PropertyRegisterSave() {
  // The list is filled after Init and before Save; PropertyRegisterRestore keeps the same order,
  // so both work on the same entries.
  m_propertyRegister.Init(static_cast<int>(m_kind));
  PropertyRegisterSetList();
  m_propertyRegister.Save();
}

void KVTBase::PropertyRegisterRestore() {
  m_propertyRegister.Init(static_cast<int>(m_kind));
  PropertyRegisterSetList();
  m_propertyRegister.Restore();
}

bool KVTBase::GetIsProcessing() { return m_nProcessing != 0; }

void KVTBase::PropertyRegisterSetList() {
  PropertyRegisterAdd(kPropBool, "m_bShowCtrl", &m_bShowCtrl, sizeof m_bShowCtrl, PropertyRegister::kLifetimeFile);
}

void KVTBase::PropertyRegisterAdd(int type, const char* name, void* address, unsigned size,
                                  PropertyRegister::Lifetime lifetime) {
  m_propertyRegister.AddProperty(type, name, address, size, lifetime);
}

void KVTBase::AddRef() { m_refCount.fetch_add(1, std::memory_order_relaxed); }

bool KVTBase::Release() {
  // fetch_sub returns the count before the decrement: 2 means that another owner remains, 1 that
  // this was the last. The object must have been made with new, and the caller must not touch it
  // after true.
  if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) > 1) return false;
  ClearCallback();  // no event reaches the view while the object is torn down
  delete this;
  return true;
}

void KVTBase::SetCallback(KVTCallback callback, void* userData) {
  unsigned long generation;
  {
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_callback = callback;
    m_callbackUser = callback != nullptr ? userData : nullptr;
    generation = ++m_callbackGeneration;
  }
  // Waits with the lock released, since a delivery needs it to remove its entry; waiting inside
  // the block would not end.
  WaitForDeliveriesBefore(generation);
}

void KVTBase::ClearCallback() { SetCallback(nullptr, nullptr); }

void KVTBase::ClearCallbackFor(void* userData) {
  unsigned long generation;
  {
    std::lock_guard<std::mutex> guard(m_callbackLock);
    // A registration that has since passed to another user is left alone.
    if (m_callback == nullptr || m_callbackUser != userData) return;
    m_callback = nullptr;
    m_callbackUser = nullptr;
    generation = ++m_callbackGeneration;
  }
  WaitForDeliveriesBefore(generation);
}

// With deliveries of generations 4 and 5 running on other threads and a SetCallback that made
// generation 5, the wait ends when the one of generation 4 is gone.
void KVTBase::WaitForDeliveriesBefore(unsigned long generation) {
  const std::thread::id self = std::this_thread::get_id();
  // A callback that replaces its own registration does not wait for itself.
  port::dispatch::WaitUntil([&] {
    std::lock_guard<std::mutex> guard(m_callbackLock);
    for (const Delivery& d : m_deliveries)
      if (d.generation < generation && d.thread != self) return false;
    return true;
  });
}

bool KVTBase::HasCallback() {
  std::lock_guard<std::mutex> guard(m_callbackLock);
  return m_callback != nullptr;
}

long KVTBase::CallViewCallback(long event, long param, void* data) {
  KVTCallback callback;
  void* user;
  const std::thread::id self = std::this_thread::get_id();
  unsigned long generation;
  {
    // Callback and entry are handled under one lock, so a SetCallback either finds this delivery
    // in the list or has already replaced what is read here.
    std::lock_guard<std::mutex> guard(m_callbackLock);
    if (m_callback == nullptr) return 0;
    callback = m_callback;
    user = m_callbackUser;
    generation = m_callbackGeneration;
    m_deliveries.push_back({self, generation});
  }
  // The entry goes however the callback ends; a waiting SetCallback is woken after the lock is free.
  struct Done {
    KVTBase& self;
    std::thread::id thread;
    unsigned long generation;
    ~Done() {
      {
        std::lock_guard<std::mutex> guard(self.m_callbackLock);
        // A callback that calls back again on its own thread can leave two equal entries; this
        // removes one of them and leaves the other to the outer call.
        for (auto it = self.m_deliveries.begin(); it != self.m_deliveries.end(); ++it)
          if (it->thread == thread && it->generation == generation) {
            self.m_deliveries.erase(it);
            break;
          }
      }
      port::dispatch::WakeWaiters();
    }
  } done{*this, self, generation};
  // Runs without the lock, so the callback may itself call SetCallback or CallViewCallback.
  return callback(event, user, param, data);
}

CKVCamera* CameraAtUse::get() const { return CKVCamera::GetInstance(); }

KVTController::KVTController(KVTKind kind) : KVTBase(kind) {}

KVTController::~KVTController() = default;

// Adds an entry when the name is missing, so this is not a pure read. The pointer leads into
// m_mapValues, so a caller must hold m_csValues for as long as it uses the result.
DevicePropValue* KVTController::GetPropValue(std::string name) {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue& value = m_mapValues.try_emplace(name).first->second;
  return value.m_lStatus == 0 ? &value : nullptr;
}

long KVTController::GetPropValueLong(std::string name) {
  // GetPropValue takes the same lock again, so it has to be one that a thread may hold twice.
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue(name);
  return value != nullptr ? value->LongValue() : -1;
}

// 0 means the first position, but also no match or a value that is not a long. With capability
// values 10, 20 and 30, a wanted 30 gives 2.
long KVTController::GetPropValueToIndex(DevicePropValue* value, DeviceCapInfo* caps) {
  if (value == nullptr || caps == nullptr || value->m_nType != kPropLong) return 0;
  const long wanted = value->LongValue();
  for (std::size_t i = 0; i < caps->m_vecValue.size(); ++i)
    if (caps->m_vecValue[i] == wanted) return static_cast<long>(i);
  return 0;
}

long KVTController::GetPropNameToIndex(std::string text, DeviceCapInfo* caps) {
  if (caps == nullptr) return 0;
  for (std::size_t i = 0; i < caps->m_vecValueName.size(); ++i)
    if (caps->m_vecValueName[i] == text) return static_cast<long>(i);
  return 0;
}

// The caller holds m_csCaps and keeps it while using the record. A missing or null record is asked
// for from the camera before giving up.
DeviceCapInfo* KVTController::CapsRecordLocked(const std::string& name) {
  auto it = m_mapCaps.find(name);
  if (it != m_mapCaps.end() && it->second != nullptr) return it->second;
  if (m_pCamera == nullptr) return nullptr;
  long status = 0;
  m_pCamera->GetDeviceCaps(name.c_str(), &m_mapCaps, &status, 0, 0);
  it = m_mapCaps.find(name);
  return it != m_mapCaps.end() ? it->second : nullptr;
}

void KVTController::GetCapInfoRange(std::string name, unsigned long* min, unsigned long* max) {
  KorvaneLRLockGuard guard(m_csCaps);
  DeviceCapInfo* caps = CapsRecordLocked(name);
  if (caps == nullptr) return;
  if (min != nullptr) *min = 0;
  if (max != nullptr) *max = static_cast<unsigned long>(caps->m_vecValue.size()) - 1;
}

long KVTController::GetCapInfoPos(std::string name) {
  // The value is copied out before the capability lock: a write holds that lock and then takes the
  // value lock, so holding both the other way round could deadlock.
  DevicePropValue value;
  {
    KorvaneLRLockGuard values(m_csValues);
    DevicePropValue* held = GetPropValue(name);
    if (held == nullptr) return 0;
    if (held->m_nType != kPropLong) return GetPropValueToIndex(held, nullptr);
    value.setLogValue(held->LongValue());
  }
  KorvaneLRLockGuard guard(m_csCaps);
  return GetPropValueToIndex(&value, CapsRecordLocked(name));
}

long KVTController::SetPropValueLong(std::string name, long value, long timeoutMs) {
  return WriteLong(name, value, 0, timeoutMs, false);
}

long KVTController::SetCapInfoPos(std::string name, unsigned long index, long timeoutMs) {
  KorvaneLRLockGuard guard(m_csCaps);  // held over the write, as the record is in use
  DeviceCapInfo* caps = CapsRecordLocked(name);
  if (caps == nullptr || index >= caps->m_vecValue.size()) return -1;
  return WriteLong(name, caps->m_vecValue[index], 0, timeoutMs, true);
}

bool KVTController::isCameraConnect() { return m_pCamera != nullptr && m_pCamera->IsCameraConnect(); }

// Sends a map with one entry. The outcome is taken from that entry's m_lStatus after the call, so
// the entry must live until then.
long KVTController::WriteLong(const std::string& name, long value, signed char blockShooting, long timeoutMs,
                              bool reread) {
  if (m_pCamera == nullptr) return -1;
  DevicePropMap map;
  DevicePropValue& entry = map.try_emplace(name).first->second;
  entry.clearData();
  entry.setLogValue(value);
  m_pCamera->SetDeviceProp(&map, blockShooting, timeoutMs, true);
  const long status = static_cast<long>(entry.m_lStatus);
  return reread ? AfterWrite(name, status) : status;
}

// -1 leads to a full Update. Another status, be it success or a different failure, re-reads this
// one key, and just on a camera with cap info support.
long KVTController::AfterWrite(const std::string& name, long status) {
  if (status == -1) {
    Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  } else if (m_pCamera != nullptr && m_pCamera->IsUseCameraCapInfoSupport()) {
    KorvaneLRLockGuard guard(m_csValues);
    m_pCamera->UpdateDevicePropMapWithKey(m_mapValues, name.c_str());
  }
  return status;
}

// Changes an entry that is already cached and adds none. The status is set after apply, so the
// given one is what stays.
template <typename Apply>
void KVTController::UpdateCached(const char* name, long status, Apply apply) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapValues.find(name);
  if (it == m_mapValues.end()) return;
  apply(it->second);
  it->second.m_lStatus = status;
}

void KVTController::updateDevicePropWithLongValue(const char* name, long value, long status) {
  UpdateCached(name, status, [&](DevicePropValue& v) { v.setLogValue(value); });
}
void KVTController::updateDevicePropWitFocusArea(const char* name, SDK_FocusArea value, long status) {
  UpdateCached(name, status, [&](DevicePropValue& v) { v.SetFocusArea(&value); });
}
void KVTController::updateDevicePropWithWBTune(const char* name, _WB_TUNE value, long status) {
  UpdateCached(name, status, [&](DevicePropValue& v) { v.SetWhiteBalanceTune(&value); });
}
void KVTController::updateDevicePropWithFolderName(const char* name, _FOLDER_NAME value, long status) {
  UpdateCached(name, status, [&](DevicePropValue& v) { v.SetFolderName(&value); });
}
void KVTController::updateDevicePropWithFocusLimiter(const char* name, _FOCUS_LIMITER value, long status) {
  UpdateCached(name, status, [&](DevicePropValue& v) { v.SetFocusLimiter(&value); });
}
void KVTController::updateDevicePropWithColorMonochrome(const char* name, _COLOR_MONOCHROME value, long status) {
  UpdateCached(name, status, [&](DevicePropValue& v) { v.SetColorMonochrome(&value); });
}

namespace {
constexpr const char* kHardSwitch = "HardSwitch";
}

long KVTController::SetHardSwitch(unsigned long value) {
  return WriteLong(kHardSwitch, static_cast<long>(value), 1, 5000, true);
}

long KVTController::GetHardSwitch() {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue(kHardSwitch);
  // A failed value is read again along with the other properties. The lock stays held throughout,
  // so the pointer from the second lookup can be used below.
  if (value == nullptr && m_pCamera != nullptr) {
    m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
    value = GetPropValue(kHardSwitch);
  }
  return value != nullptr ? value->LongValue() : -1;
}

// Unlike GetHardSwitch, this does not ask the camera: without a good cached value the text is
// empty.
std::string KVTController::GetHardSwitchStr() {
  KorvaneLRLockGuard guard(m_csValues);
  DevicePropValue* value = GetPropValue(kHardSwitch);
  return value != nullptr ? value->m_strValueName : std::string();
}

std::vector<std::string> KVTController::GetHardSwitchDeviceCapNames() {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kHardSwitch);
  return it != m_mapCaps.end() && it->second != nullptr ? it->second->m_vecValueName : std::vector<std::string>();
}

std::vector<long> KVTController::GetHardSwitchDeviceCapValues() {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kHardSwitch);
  return it != m_mapCaps.end() && it->second != nullptr ? it->second->m_vecValue : std::vector<long>();
}
