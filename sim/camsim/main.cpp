// camsim: serves the simulated camera over PTP/IP and discovery (and the simulated USB bus when
// asked) in the foreground until SIGINT or SIGTERM, optionally taking it away on a schedule.
#include <csignal>
#include <memory>
#include <cstdio>
#include <pthread.h>

#include "camsim_journal.h"
#include "camsim_options.h"
#include "sim/camera_links.h"
#include "sim/tether/tether_camera.h"

namespace {
using LineFile = std::unique_ptr<FILE, decltype(&std::fclose)>;

// Opens a file camsim writes lines to, when one is asked for; false (said on stderr) when it cannot.
bool OpenLines(const std::optional<std::string>& path, LineFile& file) {
  if (!path) return true;
  file.reset(std::fopen(path->c_str(), "w"));
  if (!file) std::fprintf(stderr, "camsim: cannot write %s\n", path->c_str());
  return file != nullptr;
}
}  // namespace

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

  // Named by its model unless told otherwise, as a body is on USB: the host picks the model's module
  // by that name, so another name would have it drive the camera with another family's.
  sim::CameraConfig config =
      sim::tether::ServedCameraConfig(options->model.value_or(sim::CameraConfig{}.model), options->name);
  if (options->big_object_mb) config.big_object_bytes = *options->big_object_mb * 1024 * 1024;
  sim::Camera camera(config);
  // The camera hands out its live-view frames as objects to a host that does not fetch them.
  sim::commands::Settings settings;
  settings.framesAsObjects = true;
  const sim::tether::TetherBehaviours behaviours = sim::tether::InstallTetherBehaviours(camera, settings);
  camera.set_init_faults(options->init_faults);
  for (const auto& f : options->faults) camera.add_fault(f);

  sim::CameraLinkSettings links_settings;
  links_settings.ptpip.address = options->address;
  if (options->ptpip_port) links_settings.ptpip.port = *options->ptpip_port;
  links_settings.discovery.address = options->address;
  if (options->discovery_port) links_settings.discovery.discovery_port = *options->discovery_port;
  if (options->notify_port) links_settings.discovery.notify_port = *options->notify_port;
  // The simulated USB bus a host reaches with CAPDECK_USB_SIMLINK=<path>.
  links_settings.usb_socket = options->usb_socket;

  // Each line is flushed as it is written: a reader outside sees it at once.
  LineFile served(nullptr, &std::fclose), journal(nullptr, &std::fclose);
  if (!OpenLines(options->served_list, served) || !OpenLines(options->journal, journal)) return 1;
  if (served) {
    camera.on_served([file = served.get()](const sim::ServedImage& image) {
      std::fprintf(file, "%u %llu %s %s\n", image.handle, static_cast<unsigned long long>(image.size),
                   image.sha256.c_str(), image.filename.c_str());
      std::fflush(file);
    });
  }
  if (journal) {
    camera.on_journal([file = journal.get()](const sim::JournalEntry& entry) {
      std::fprintf(file, "%s\n", sim::JournalLine(entry).c_str());
      std::fflush(file);
    });
  }

  sim::CameraLinks links(camera, links_settings);
  if (!links.start()) {
    std::fprintf(stderr, "camsim: %s\n", links.error().c_str());
    return 1;
  }
  if (options->usb_socket)
    std::printf("camsim: USB camera on the simulated bus at %s (CAPDECK_USB_SIMLINK)\n", options->usb_socket->c_str());
  std::printf("camsim: PTP/IP on %s:%u, discovery on UDP %s:%u (notify to TCP port %u), camera name %s, model %s\n",
              options->address.c_str(), links.ptpip_port(), options->address.c_str(), links.discovery_port(),
              links_settings.discovery.notify_port, config.name.c_str(), config.model.c_str());
  std::unique_ptr<sim::OutageSchedule> outages;
  if (options->outage) {
    std::printf("camsim: the camera goes away every %llds for %llds\n",
                static_cast<long long>(options->outage->every.count()), static_cast<long long>(options->outage->away.count()));
    outages = std::make_unique<sim::OutageSchedule>(links, options->outage->every, options->outage->away,
                                                    [](bool present) {
                                                      std::printf("camsim: camera %s\n", present ? "back" : "away");
                                                      std::fflush(stdout);
                                                    });
  }
  std::fflush(stdout);

  int sig = 0;
  sigwait(&stop_signals, &sig);
  std::printf("camsim: stopping\n");
  outages.reset();
  camera.on_served({});
  camera.on_journal({});
  return 0;
}
