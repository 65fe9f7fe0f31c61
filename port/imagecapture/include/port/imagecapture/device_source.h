#pragma once
// A bus the device browser watches: real USB through libusb, or the simulated bus of the tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "port/imagecapture/usb_link.h"

namespace port::ic {

struct DeviceDescription {
  uint32_t vendor_id = 0;
  uint32_t product_id = 0;
  uint32_t location_id = 0;
  std::string name;    // UTF-8; empty when the device gives none
  std::string serial;  // UTF-8; empty when the device gives none
};

struct SourceEntry {
  std::string key;  // names one attachment: a device unplugged and plugged in again gets a new key
  DeviceDescription description;
};

// Why a device listed by a scan could not be opened.
enum class OpenFailure {
  none,
  gone,    // no longer attached
  busy,    // another program holds its interface (the desktop's camera monitor, say)
  access,  // the user may not open it (no device-node permission)
  other,
};

class DeviceSource {
 public:
  virtual ~DeviceSource() = default;
  // The still-image devices attached now.
  virtual std::vector<SourceEntry> scan() = 0;
  // False when a scan now would give the answer of the last one (no hot-plug notice since);
  // a source without such notices always says true.
  virtual bool changed() { return true; }
  // Opens the still-image interface of a device listed by scan(); null, with the reason in why,
  // when that fails.
  virtual std::unique_ptr<UsbLink> open(const std::string& key, OpenFailure& why) = 0;
};

const char* to_string(OpenFailure f);

// Lines a user must act on (a camera another program holds, one the user may not open) go to
// standard error, or to the sink installed here (null: standard error again).
void set_log_sink(std::function<void(const std::string&)> sink);
void log_line(const std::string& line);

// libusb, for real cameras. Nothing attached (or no USB bus at all) is an empty list, not an error.
std::unique_ptr<DeviceSource> make_libusb_source();

// The simulated bus served on a Unix-domain socket at socket_path (see sim_link_protocol.h).
std::unique_ptr<DeviceSource> make_sim_link_source(const std::string& socket_path);

// The sources of the running system: libusb, plus the simulated bus when the environment names
// one ($CAPDECK_USB_SIMLINK).
std::vector<std::unique_ptr<DeviceSource>> default_sources();

}  // namespace port::ic
