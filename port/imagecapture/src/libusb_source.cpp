// Real cameras: the still-image interface (class 6, subclass 1, protocol 1) of every USB device,
// driven with synchronous libusb transfers. libusb is started when the browser first scans.
#include <libusb-1.0/libusb.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "libusb/libusb_calls.h"
#include "libusb/libusb_link.h"
#include "libusb/still_image_interface.h"
#include "port/imagecapture/device_source.h"

namespace port::ic {
namespace {

// The still-image interface of the device's active configuration.
bool find_still_image_interface(libusb_device* dev, StillImageInterface& out) {
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(dev, &config) != 0 || !config) return false;
  const bool found = find_still_image_interface(*config, out);
  libusb_free_config_descriptor(config);
  return found;
}

std::string ascii_string(libusb_device_handle* h, uint8_t index) {
  if (!index) return {};
  unsigned char buf[128] = {};
  const int n = libusb_get_string_descriptor_ascii(h, index, buf, sizeof(buf) - 1);
  return n > 0 ? std::string(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n)) : std::string();
}

OpenFailure to_open_failure(int r) {
  switch (r) {
    case LIBUSB_ERROR_BUSY: return OpenFailure::busy;
    case LIBUSB_ERROR_ACCESS: return OpenFailure::access;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND: return OpenFailure::gone;
    default: return OpenFailure::other;
  }
}

class LibusbSource final : public DeviceSource {
 public:
  ~LibusbSource() override {
    if (!ctx_) return;
    if (hotplug_) libusb_hotplug_deregister_callback(ctx_, hotplug_handle_);
    libusb_exit(ctx_);
  }

  // With hot-plug notices the buses are listed again only after one came; without them, always.
  bool changed() override {
    if (!start() || !hotplug_) return true;
    timeval now{0, 0};
    libusb_handle_events_timeout_completed(ctx_, &now, nullptr);
    return dirty_;
  }

  std::vector<SourceEntry> scan() override {
    std::vector<SourceEntry> out;
    if (!start()) return out;
    dirty_ = false;
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(ctx_, &list);
    if (n < 0) return out;
    std::map<std::string, SourceEntry> seen;
    for (ssize_t i = 0; i < n; ++i) {
      libusb_device* dev = list[i];
      StillImageInterface e;
      if (!find_still_image_interface(dev, e)) continue;
      const std::string key = key_of(dev);
      auto known = known_.find(key);
      SourceEntry entry = known != known_.end() ? known->second : describe(dev, key);
      seen.emplace(key, entry);
      out.push_back(std::move(entry));
    }
    libusb_free_device_list(list, 1);
    known_ = std::move(seen);
    return out;
  }

  std::unique_ptr<UsbLink> open(const std::string& key, OpenFailure& why) override {
    why = OpenFailure::other;
    if (!start()) return nullptr;
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(ctx_, &list);
    if (n < 0) return nullptr;
    why = OpenFailure::gone;
    std::unique_ptr<UsbLink> link;
    for (ssize_t i = 0; i < n; ++i) {
      StillImageInterface e;
      if (key_of(list[i]) != key || !find_still_image_interface(list[i], e)) continue;
      libusb_device_handle* h = nullptr;
      int r = libusb_open(list[i], &h);
      if (r == 0) {
        libusb_set_auto_detach_kernel_driver(h, 1);
        r = claim_still_image_interface(system_libusb_calls(), h, e);
        if (r != 0) {
          libusb_close(h);
          h = nullptr;
        }
      }
      if (r != 0) {
        why = to_open_failure(r);
        break;
      }
      read_missing_identity(list[i], h, key);
      const int interval = polling_interval_ms(e.interrupt_interval, libusb_get_device_speed(list[i]));
      link = make_libusb_link(system_libusb_calls(), h, e, interval);
      why = OpenFailure::none;
      break;
    }
    libusb_free_device_list(list, 1);
    return link;
  }

 private:
  bool start() {
    if (!ctx_ && !failed_) {
      failed_ = libusb_init(&ctx_) != 0;
      if (ctx_ && libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        hotplug_ = libusb_hotplug_register_callback(
                       ctx_, static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                                               LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                       static_cast<libusb_hotplug_flag>(0), LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                       LIBUSB_HOTPLUG_MATCH_ANY, &LibusbSource::on_hotplug, this, &hotplug_handle_) == LIBUSB_SUCCESS;
      }
    }
    return ctx_ != nullptr;
  }

  static int LIBUSB_CALL on_hotplug(libusb_context*, libusb_device*, libusb_hotplug_event, void* self) {
    static_cast<LibusbSource*>(self)->dirty_ = true;
    return 0;  // stay registered
  }

  // A camera listed while it could not be opened (no permission) has no name or serial yet: read
  // them now, and have the next refresh hand them on.
  void read_missing_identity(libusb_device* dev, libusb_device_handle* h, const std::string& key) {
    auto known = known_.find(key);
    if (known == known_.end()) return;
    DeviceDescription& d = known->second.description;
    if (!d.name.empty() && !d.serial.empty()) return;
    libusb_device_descriptor desc{};
    if (libusb_get_device_descriptor(dev, &desc) != 0) return;
    if (d.name.empty()) d.name = ascii_string(h, desc.iProduct);
    if (d.serial.empty()) d.serial = ascii_string(h, desc.iSerialNumber);
    dirty_ = true;
  }

  // Bus number and port path: a camera plugged in again is a new device object, and libusb gives it
  // a new address, which the key carries.
  static std::string key_of(libusb_device* dev) {
    return "usb:" + std::to_string(libusb_get_bus_number(dev)) + ":" + std::to_string(libusb_get_device_address(dev));
  }

  // The location packs the bus number in the top byte and the port path in nibbles below it.
  static uint32_t location_of(libusb_device* dev) {
    uint8_t ports[7] = {};
    const int depth = libusb_get_port_numbers(dev, ports, sizeof(ports));
    uint32_t location = static_cast<uint32_t>(libusb_get_bus_number(dev)) << 24;
    for (int i = 0; i < depth && i < 6; ++i) location |= static_cast<uint32_t>(ports[i] & 0xF) << (20 - 4 * i);
    return location;
  }

  static SourceEntry describe(libusb_device* dev, const std::string& key) {
    SourceEntry entry;
    entry.key = key;
    libusb_device_descriptor d{};
    if (libusb_get_device_descriptor(dev, &d) == 0) {
      entry.description.vendor_id = d.idVendor;
      entry.description.product_id = d.idProduct;
      libusb_device_handle* h = nullptr;
      if (libusb_open(dev, &h) == 0) {
        entry.description.name = ascii_string(h, d.iProduct);
        entry.description.serial = ascii_string(h, d.iSerialNumber);
        libusb_close(h);
      }
    }
    entry.description.location_id = location_of(dev);
    return entry;
  }

  libusb_context* ctx_ = nullptr;
  bool failed_ = false;
  bool hotplug_ = false;
  libusb_hotplug_callback_handle hotplug_handle_ = 0;
  std::atomic<bool> dirty_{true};  // a notice came since the last scan (or no scan ran yet)
  std::map<std::string, SourceEntry> known_;
};

}  // namespace

std::unique_ptr<DeviceSource> make_libusb_source() { return std::make_unique<LibusbSource>(); }

}  // namespace port::ic
