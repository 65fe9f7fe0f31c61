#pragma once
// The device layer: the back end, its device list and the library-wide operation lock.
#include <cstdint>
#include <memory>
#include <mutex>

#include "backend.h"

namespace qln {

class CDeviceLayerWrapper {
 public:
  explicit CDeviceLayerWrapper(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

  Backend& backend() { return *backend_; }

  // QLN_EnumDevice (after the list was emptied) and QLN_AppendDevice.
  uint32_t enumDeviceInfo(const _QLN_WIFI_ENUM& request);
  uint32_t addDeviceInfo(const _QLN_WIFI_ENUM& request);
  void resetDeviceInfo();
  // Writes min(*count, records) handles and, when asked, their new flags; 0 or 0x40081/0x40082.
  uint32_t getEnumDevInfo(uint32_t* count, const void** handles, bool* newFlags);
  bool checkDeviceHandle(const void* device) const { return backend_->CheckDeviceHandle(device); }

  // The operation lock. On the main thread the wait keeps the main loop turning in 10 ms slices.
  void enterCriticalSection();
  void leaveCriticalSection() { m_Mutex.unlock(); }

 private:
  std::unique_ptr<Backend> backend_;
  std::mutex m_Mutex;
  bool enumerated_ = false;
};

// Holds the operation lock for a scope.
class OperationLock {
 public:
  explicit OperationLock(CDeviceLayerWrapper& layer) : layer_(layer) { layer_.enterCriticalSection(); }
  ~OperationLock() { layer_.leaveCriticalSection(); }
  OperationLock(const OperationLock&) = delete;
  OperationLock& operator=(const OperationLock&) = delete;

 private:
  CDeviceLayerWrapper& layer_;
};

}  // namespace qln
