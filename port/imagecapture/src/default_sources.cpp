/*
 * Builds the default list of device sources, libusb first and the simulated socket source after it
 * when its environment variable is set and not empty. Also passes log lines to a settable sink, or
 * to stderr without one, and gives open failures and link statuses their display texts.
 */
#include <cstdio>
#include <cstdlib>
#include <mutex>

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

namespace {
std::mutex g_log_mutex;
std::function<void(const std::string&)> g_log_sink;
}  // namespace

void set_log_sink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> g(g_log_mutex);
  g_log_sink = std::move(sink);
}

void log_line(const std::string& line) {
  // The sink runs with the lock held, so lines from several threads do not overlap. A sink must
  // not call log_line() or set_log_sink() itself: the mutex is not recursive.
  std::lock_guard<std::mutex> g(g_log_mutex);
  if (g_log_sink) {
    g_log_sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

const char* to_string(OpenFailure f) {
  switch (f) {
    case OpenFailure::none: return "none";
    case OpenFailure::gone: return "gone";
    case OpenFailure::busy: return "busy";
    case OpenFailure::access: return "no permission";
    default: return "failed";
  }
}

const char* to_string(LinkStatus s) {
  switch (s) {
    case LinkStatus::ok: return "ok";
    case LinkStatus::timeout: return "timeout";
    case LinkStatus::stall: return "stall";
    case LinkStatus::no_device: return "no device";
    case LinkStatus::unsupported: return "unsupported";
    default: return "error";
  }
}

}  // namespace port::ic
