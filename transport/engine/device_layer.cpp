#include "device_layer.h"

#include "error_codes.h"
#include "port/runloop.h"

namespace qln {

uint32_t CDeviceLayerWrapper::enumDeviceInfo(const _QLN_WIFI_ENUM& request) {
  enumerated_ = false;
  const uint32_t r = backend_->EnumDevices(request);
  enumerated_ = true;
  return r;
}

uint32_t CDeviceLayerWrapper::addDeviceInfo(const _QLN_WIFI_ENUM& request) {
  enumerated_ = false;
  const uint32_t r = backend_->AppendDevices(request);
  enumerated_ = true;
  return r;
}

void CDeviceLayerWrapper::resetDeviceInfo() {
  enumerated_ = false;
  backend_->ClearDevices();
}

uint32_t CDeviceLayerWrapper::getEnumDevInfo(uint32_t* count, const void** handles, bool* newFlags) {
  if (!enumerated_) return kErrDevNotEnumerated;
  if (!count || !handles) return kErrDevBadArgument;
  const size_t total = backend_->DeviceCount();
  const uint32_t n = static_cast<uint32_t>(total < *count ? total : *count);
  for (uint32_t i = 0; i < n; ++i) {
    handles[i] = backend_->DeviceHandleAt(i);
    if (newFlags) newFlags[i] = backend_->DeviceNewFlagAt(i);
  }
  *count = n;
  return 0;
}

void CDeviceLayerWrapper::enterCriticalSection() {
  if (!port::IsMainThread()) {
    m_Mutex.lock();
    return;
  }
  while (!m_Mutex.try_lock()) port::RunMainLoopSlice(10);
}

}  // namespace qln
