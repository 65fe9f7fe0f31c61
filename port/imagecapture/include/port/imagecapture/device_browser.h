#pragma once
// Watches the buses for still-image cameras and reports them to its delegate as they arrive and
// leave. There is no thread: the owner calls refresh() where it needs a current view (before an
// enumeration, before an operation), and arrivals and removals are reported from that call. A bus
// is scanned again only after it signalled a change (libusb's hot-plug notices, where it has them).
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "port/imagecapture/camera_device.h"
#include "port/imagecapture/device_source.h"

namespace port::ic {

inline constexpr uint32_t kDeviceTypeMaskCamera = 0x00000001;
inline constexpr uint32_t kDeviceLocationTypeMaskLocal = 0x00000100;

class DeviceBrowser;

class DeviceBrowserDelegate {
 public:
  virtual ~DeviceBrowserDelegate() = default;
  virtual void didAddDevice(DeviceBrowser& browser, const std::shared_ptr<CameraDevice>& device, bool moreComing) = 0;
  virtual void didRemoveDevice(DeviceBrowser& browser, const std::shared_ptr<CameraDevice>& device,
                               bool moreGoing) = 0;
};

class DeviceBrowser {
 public:
  DeviceBrowser();  // the default sources of the running system
  explicit DeviceBrowser(std::vector<std::unique_ptr<DeviceSource>> sources);
  ~DeviceBrowser();
  DeviceBrowser(const DeviceBrowser&) = delete;
  DeviceBrowser& operator=(const DeviceBrowser&) = delete;

  uint32_t browsedDeviceTypeMask() const;
  void setBrowsedDeviceTypeMask(uint32_t mask);
  void setDelegate(DeviceBrowserDelegate* delegate);

  // Starts browsing: the cameras present now are reported at once.
  void start();
  // Stops browsing and forgets the cameras, without reporting them removed.
  void stop();
  bool isBrowsing() const;

  // Rescans the buses that changed: reports cameras that have left (or whose transfers found them
  // gone), then cameras that have arrived, in the order the buses list them.
  void refresh();

 private:
  bool wants_cameras() const;

  mutable std::mutex m_;
  std::vector<std::unique_ptr<DeviceSource>> sources_;
  std::vector<std::vector<SourceEntry>> last_scans_;  // per source; empty until its first scan
  std::vector<bool> scanned_;
  std::vector<std::shared_ptr<CameraDevice>> devices_;
  DeviceBrowserDelegate* delegate_ = nullptr;
  uint32_t mask_ = 0;
  bool browsing_ = false;
};

}  // namespace port::ic
