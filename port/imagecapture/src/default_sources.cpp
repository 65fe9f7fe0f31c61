#include <cstdlib>

#include "port/imagecapture/device_source.h"
#include "port/imagecapture/sim_link_protocol.h"

namespace port::ic {

std::vector<std::unique_ptr<DeviceSource>> default_sources() {
  std::vector<std::unique_ptr<DeviceSource>> sources;
  sources.push_back(make_libusb_source());
  // Tests attach simulated cameras through a socket; without the setting the product path is libusb only.
  if (const char* path = std::getenv(simlink::kSocketEnv); path && *path) sources.push_back(make_sim_link_source(path));
  return sources;
}

const char* to_string(LinkStatus s) {
  switch (s) {
    case LinkStatus::ok: return "ok";
    case LinkStatus::timeout: return "timeout";
    case LinkStatus::stall: return "stall";
    case LinkStatus::no_device: return "no device";
    default: return "error";
  }
}

}  // namespace port::ic
