#pragma once
// The USB device list of the last enumeration: one record a camera, the request filter, and the
// append that recognises a camera plugged in again under a new device object.
#include <cstdint>
#include <memory>
#include <vector>

#include "port/imagecapture/camera_device.h"
#include "qln/qln.h"

namespace qln {

struct ENUMDEV_DEVINFO {
  const port::ic::CameraDevice* device = nullptr;   // the device handle
  uint32_t vendorId = 0;
  uint32_t productId = 0;
  uint32_t locationId = 0;
  char serial[128] = {};
  char name[128] = {};
  uint8_t newFlag = 0;
  const port::ic::CameraDevice* current = nullptr;  // the object to talk to
};

// 0 when the filter of the request accepts the record, -1 when it rejects it.
int checkSpecificDevice(const _QLN_USB_ENUM& request, const ENUMDEV_DEVINFO& record);

// A record of a camera as it is now.
ENUMDEV_DEVINFO makeRecord(const port::ic::CameraDevice& device);

class UsbDeviceRecords {
 public:
  using Cameras = std::vector<std::shared_ptr<port::ic::CameraDevice>>;

  void clear() { records_.clear(); }
  void enumerate(const _QLN_USB_ENUM& request, const Cameras& cameras);
  void append(const _QLN_USB_ENUM& request, const Cameras& cameras);

  std::size_t size() const { return records_.size(); }
  const ENUMDEV_DEVINFO& at(std::size_t i) const { return records_[i]; }
  const ENUMDEV_DEVINFO* find(const void* handle) const;
  // The current device object of the record named by handle, or null.
  const port::ic::CameraDevice* getNowDeviceHandle(const void* handle) const;

 private:
  std::vector<ENUMDEV_DEVINFO> records_;
};

// UTF-8 text widened to UTF-16 into a zero-terminated field of `units` units.
void WidenToUtf16(const char* text, uint16_t* out, std::size_t units);

}  // namespace qln
