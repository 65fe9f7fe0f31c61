#pragma once
// The simulated USB bus: serves the devices attached to it on a Unix-domain socket, in the wire
// format of the image-capture stand-in's simulated link (port/imagecapture/sim_link_protocol.h).
// A host finds the bus through $CAPDECK_USB_SIMLINK = path().
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/usb/usb_ptp_device.h"

namespace sim::usb {

class VirtualBus {
 public:
  // Listens at socket_path (replacing a stale socket file there) and serves until destroyed.
  explicit VirtualBus(std::string socket_path);
  ~VirtualBus();
  VirtualBus(const VirtualBus&) = delete;
  VirtualBus& operator=(const VirtualBus&) = delete;

  bool listening() const { return listen_fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Plugs a device in; every attachment gets a new id, as a real bus gives a new address.
  uint32_t attach(std::shared_ptr<UsbPtpDevice> device);
  // Unplugs it: transfers waiting on it end, its connections close, it leaves the list.
  void detach(uint32_t id);
  // What an opener of the device meets from now on: another program holding it, no permission,
  // or (none) the device itself. It stays listed either way.
  enum class Refusal { none, busy, access };
  void refuse_open(uint32_t id, Refusal r);
  std::size_t attached() const;
  // The host connections the bus has taken since it started.
  std::size_t connections() const { return connections_.load(); }

 private:
  struct Slot {
    uint32_t id;
    std::shared_ptr<UsbPtpDevice> device;
    Refusal refusal = Refusal::none;
  };
  struct Client {
    int fd;
    uint32_t device_id = 0;  // 0 until OPEN
    std::thread thread;
    std::atomic<bool> done{false};
  };

  void accept_loop();
  void serve(Client& c);
  void forget(uint32_t id);
  std::shared_ptr<UsbPtpDevice> find(uint32_t id) const;
  Refusal refusal_of(uint32_t id) const;

  std::string path_;
  int listen_fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> connections_{0};
  mutable std::mutex m_;
  std::vector<Slot> devices_;
  std::vector<std::unique_ptr<Client>> clients_;
  uint32_t next_id_ = 1;
  std::thread acceptor_;
};

}  // namespace sim::usb
