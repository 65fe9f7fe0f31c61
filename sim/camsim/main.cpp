// camsim: serves the simulated camera over PTP/IP and discovery in the foreground until
// SIGINT or SIGTERM.
#include <csignal>
#include <memory>
#include <cstdio>
#include <pthread.h>

#include "camsim_options.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = sim::ParseCamsimOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "camsim: %s\n%s", error.c_str(), sim::kCamsimUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(sim::kCamsimUsage, stdout);
    return 0;
  }

  // Blocked before any thread starts, so only sigwait below sees them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  sim::CameraConfig config = sim::tether::TetherCameraConfig(options->model.value_or(sim::CameraConfig{}.model));
  config.name = options->name.value_or(sim::CameraConfig{}.name);
  if (options->big_object_mb) config.big_object_bytes = *options->big_object_mb * 1024 * 1024;
  sim::Camera camera(config);
  const sim::tether::TetherBehaviours behaviours = sim::tether::InstallTetherBehaviours(camera);
  camera.set_init_faults(options->init_faults);
  for (const auto& f : options->faults) camera.add_fault(f);

  sim::PtpIpSettings ptpip;
  ptpip.address = options->address;
  if (options->ptpip_port) ptpip.port = *options->ptpip_port;
  sim::DiscoverySettings discovery;
  discovery.address = options->address;
  if (options->discovery_port) discovery.discovery_port = *options->discovery_port;
  if (options->notify_port) discovery.notify_port = *options->notify_port;

  sim::PtpIpServer server(camera, ptpip);
  if (!server.start()) {
    std::fprintf(stderr, "camsim: PTP/IP on %s:%u: %s\n", ptpip.address.c_str(), ptpip.port, server.error().c_str());
    return 1;
  }
  sim::DiscoveryResponder responder(camera, discovery);
  if (!responder.start()) {
    std::fprintf(stderr, "camsim: discovery on UDP %s:%u: %s\n", discovery.address.c_str(), discovery.discovery_port,
                 responder.error().c_str());
    return 1;
  }
  // The simulated USB bus a host reaches with CAPDECK_USB_SIMLINK=<path>.
  std::unique_ptr<sim::usb::VirtualBus> bus;
  if (options->usb_socket) {
    bus = std::make_unique<sim::usb::VirtualBus>(*options->usb_socket);
    if (!bus->listening()) {
      std::fprintf(stderr, "camsim: cannot serve the USB bus at %s\n", options->usb_socket->c_str());
      return 1;
    }
    bus->attach(sim::usb::MakeUsbCamera(camera));
    std::printf("camsim: USB camera on the simulated bus at %s (CAPDECK_USB_SIMLINK)\n", options->usb_socket->c_str());
  }
  std::printf("camsim: PTP/IP on %s:%u, discovery on UDP %s:%u (notify to TCP port %u), camera name %s, model %s\n",
              options->address.c_str(), server.port(), options->address.c_str(), responder.port(),
              discovery.notify_port, config.name.c_str(), config.model.c_str());
  std::fflush(stdout);

  int sig = 0;
  sigwait(&stop_signals, &sig);
  std::printf("camsim: stopping\n");
  bus.reset();
  responder.stop();
  server.stop();
  return 0;
}
