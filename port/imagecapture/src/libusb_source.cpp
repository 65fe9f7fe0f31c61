// Real cameras: the still-image interface (class 6, subclass 1, protocol 1) of every USB device,
// driven with synchronous libusb transfers. libusb is started when the browser first scans.
#include <libusb-1.0/libusb.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "port/imagecapture/device_source.h"
#include "port/imagecapture/ptp_container.h"

namespace port::ic {
namespace {

constexpr uint8_t kStillImageClass = 6;
constexpr uint8_t kStillImageSubclass = 1;
constexpr uint8_t kStillImageProtocol = 1;
// Still-image class requests on the interface.
constexpr uint8_t kClassToInterface = 0x21;    // host to device, class request, interface recipient
constexpr uint8_t kClassFromInterface = 0xA1;  // device to host, class request, interface recipient
constexpr uint8_t kCancelRequest = 0x64;
constexpr uint8_t kDeviceResetRequest = 0x66;
constexpr uint8_t kGetDeviceStatusRequest = 0x67;
constexpr uint16_t kCancellationCode = 0x4001;
constexpr unsigned kControlTimeoutMs = 2000;

struct Endpoints {
  int interface_number = -1;
  uint8_t bulk_in = 0, bulk_out = 0, interrupt_in = 0;
  std::size_t max_packet = 0;
};

// The still-image interface of the active configuration, with its three endpoints.
bool find_still_image_interface(libusb_device* dev, Endpoints& out) {
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(dev, &config) != 0 || !config) return false;
  bool found = false;
  for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
    const libusb_interface& itf = config->interface[i];
    for (int a = 0; a < itf.num_altsetting && !found; ++a) {
      const libusb_interface_descriptor& d = itf.altsetting[a];
      if (d.bInterfaceClass != kStillImageClass || d.bInterfaceSubClass != kStillImageSubclass ||
          d.bInterfaceProtocol != kStillImageProtocol)
        continue;
      Endpoints e;
      e.interface_number = d.bInterfaceNumber;
      for (int k = 0; k < d.bNumEndpoints; ++k) {
        const libusb_endpoint_descriptor& ep = d.endpoint[k];
        const int type = ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
        const bool in = (ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
        if (type == LIBUSB_TRANSFER_TYPE_BULK && in) {
          e.bulk_in = ep.bEndpointAddress;
          e.max_packet = ep.wMaxPacketSize & 0x7FF;
        } else if (type == LIBUSB_TRANSFER_TYPE_BULK) {
          e.bulk_out = ep.bEndpointAddress;
        } else if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT && in) {
          e.interrupt_in = ep.bEndpointAddress;
        }
      }
      if (e.bulk_in && e.bulk_out && e.max_packet) {
        out = e;
        found = true;
      }
    }
  }
  libusb_free_config_descriptor(config);
  return found;
}

LinkStatus to_status(int r) {
  switch (r) {
    case LIBUSB_SUCCESS: return LinkStatus::ok;
    case LIBUSB_ERROR_TIMEOUT: return LinkStatus::timeout;
    case LIBUSB_ERROR_PIPE: return LinkStatus::stall;
    case LIBUSB_ERROR_NO_DEVICE: return LinkStatus::no_device;
    default: return LinkStatus::error;
  }
}

// libusb takes 0 as "no time-out"; a wait that has run out still tries for one millisecond.
unsigned int usb_timeout(int ms) { return ms <= 0 ? 1u : static_cast<unsigned int>(ms); }

std::string ascii_string(libusb_device_handle* h, uint8_t index) {
  if (!index) return {};
  unsigned char buf[128] = {};
  const int n = libusb_get_string_descriptor_ascii(h, index, buf, sizeof(buf) - 1);
  return n > 0 ? std::string(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n)) : std::string();
}

class LibusbLink final : public UsbLink {
 public:
  LibusbLink(libusb_device_handle* h, Endpoints e) : h_(h), e_(e) {}
  ~LibusbLink() override {
    libusb_release_interface(h_, e_.interface_number);
    libusb_close(h_);
  }
  LibusbLink(const LibusbLink&) = delete;
  LibusbLink& operator=(const LibusbLink&) = delete;

  std::size_t max_packet_size() const override { return e_.max_packet; }

  LinkStatus bulk_out(std::span<const uint8_t> data, int timeout_ms) override {
    int done = 0;
    const int r = libusb_bulk_transfer(h_, e_.bulk_out, const_cast<uint8_t*>(data.data()),
                                       static_cast<int>(data.size()), &done, usb_timeout(timeout_ms));
    if (r == LIBUSB_SUCCESS && static_cast<std::size_t>(done) != data.size()) return LinkStatus::error;
    return to_status(r);
  }

  LinkStatus bulk_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    return read_in(e_.bulk_in, buf, received, timeout_ms, false);
  }

  LinkStatus interrupt_in(std::span<uint8_t> buf, std::size_t& received, int timeout_ms) override {
    if (!e_.interrupt_in) return LinkStatus::timeout;  // a camera without an event endpoint sends none
    return read_in(e_.interrupt_in, buf, received, timeout_ms, true);
  }

  LinkStatus clear_halt(Endpoint ep) override {
    const uint8_t address = ep == Endpoint::bulk_in ? e_.bulk_in : ep == Endpoint::bulk_out ? e_.bulk_out : e_.interrupt_in;
    if (!address) return LinkStatus::ok;
    return to_status(libusb_clear_halt(h_, address));
  }

  LinkStatus cancel_transaction(uint32_t transaction_id) override {
    uint8_t data[6];
    write_u16(data, kCancellationCode);
    write_u32(data + 2, transaction_id);
    return control(kClassToInterface, kCancelRequest, data, sizeof data);
  }

  LinkStatus get_device_status(uint16_t& code) override {
    uint8_t data[32] = {};
    const int r = libusb_control_transfer(h_, kClassFromInterface, kGetDeviceStatusRequest, 0, interface_index(), data,
                                          sizeof data, kControlTimeoutMs);
    if (r < 0) return to_status(r);
    if (r < 4) return LinkStatus::error;
    code = read_u16(data + 2);
    return LinkStatus::ok;
  }

  LinkStatus reset_device() override { return control(kClassToInterface, kDeviceResetRequest, nullptr, 0); }

 private:
  uint16_t interface_index() const { return static_cast<uint16_t>(e_.interface_number); }

  LinkStatus control(uint8_t type, uint8_t request, uint8_t* data, uint16_t size) {
    const int r = libusb_control_transfer(h_, type, request, 0, interface_index(), data, size, kControlTimeoutMs);
    return r < 0 ? to_status(r) : LinkStatus::ok;
  }

  // libusb takes an int length: a longer transfer runs as several in whole packets, until one
  // ends short or the buffer is full.
  LinkStatus read_in(uint8_t ep, std::span<uint8_t> buf, std::size_t& received, int timeout_ms, bool interrupt) {
    const std::size_t limit = (std::size_t{1} << 30) / e_.max_packet * e_.max_packet;
    received = 0;
    for (;;) {
      std::span<uint8_t> rest = buf.subspan(received);
      const int len = static_cast<int>(std::min(rest.size(), limit));
      int done = 0;
      const int r = interrupt ? libusb_interrupt_transfer(h_, ep, rest.data(), len, &done, usb_timeout(timeout_ms))
                              : libusb_bulk_transfer(h_, ep, rest.data(), len, &done, usb_timeout(timeout_ms));
      received += done > 0 ? static_cast<std::size_t>(done) : 0;
      if (r != LIBUSB_SUCCESS) return to_status(r);
      if (done < len || received == buf.size()) return LinkStatus::ok;
    }
  }

  libusb_device_handle* h_;
  Endpoints e_;
};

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
      Endpoints e;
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
      Endpoints e;
      if (key_of(list[i]) != key || !find_still_image_interface(list[i], e)) continue;
      libusb_device_handle* h = nullptr;
      int r = libusb_open(list[i], &h);
      if (r == 0) {
        libusb_set_auto_detach_kernel_driver(h, 1);
        r = libusb_claim_interface(h, e.interface_number);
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
      link = std::make_unique<LibusbLink>(h, e);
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
