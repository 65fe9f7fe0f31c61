#pragma once
// The simulated tethering camera of module KV0022 (or a model's camera as camsim serves it) on
// PTP/IP over loopback with its discovery responder and the settings that open it by address, or
// plugged into the simulated USB bus; with a temporary HOME and run folder: what a benchmark of the
// camera object needs before it loads the bundle.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "kv0022_model.h"
#include "loopback_copy.h"
#include "port/plist.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"
#include "sim/usb/usb_camera.h"
#include "sim/usb/virtual_bus.h"

namespace bench {

enum class Link { Network, Usb };

inline const char* LinkName(Link link) { return link == Link::Usb ? "USB" : "network"; }

class SimCamera {
 public:
  // pattern: a mkdtemp pattern for the run folder.
  // settings: the simulated camera's command behaviours (its live-view frame size and rate).
  // model: empty for module KV0022's tethering camera, else the model's camera as camsim serves it.
  explicit SimCamera(const char* pattern, sim::commands::Settings settings = {}, Link link = Link::Network,
                     const std::string& model = {})
      : link_(link) {
    std::string dir = pattern;
    if (!::mkdtemp(dir.data())) return;
    root_ = dir;
    std::filesystem::create_directories(root_ / "home");
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(FreePort(SOCK_STREAM)).c_str(), 1);
    ::unsetenv("CAPDECK_USB_SIMLINK");
    sim::CameraConfig config =
        model.empty() ? sim::tether::TetherCameraConfig(KV0022Model()) : sim::tether::ServedCameraConfig(model);
    config.big_object_bytes = 0;
    config.sample_images = 0;
    camera_ = std::make_unique<sim::Camera>(config);
    behaviours_ = sim::tether::InstallTetherBehaviours(*camera_, settings);
  }
  ~SimCamera() {
    if (bus_) bus_->detach(usb_id_);
    bus_.reset();
    if (discovery_) discovery_->stop();
    if (server_) server_->stop();
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  SimCamera(const SimCamera&) = delete;
  SimCamera& operator=(const SimCamera&) = delete;

  // Starts the links and writes the settings; false with the reason on standard error.
  bool Start(port::plist::Dictionary settings = {}) {
    if (root_.empty() || !camera_) return std::fprintf(stderr, "no run folder\n"), false;
    if (link_ == Link::Usb) {
      bus_ = std::make_unique<sim::usb::VirtualBus>((root_ / "usb-bus").string());
      if (!bus_->listening()) return std::fprintf(stderr, "the USB bus does not listen\n"), false;
      ::setenv("CAPDECK_USB_SIMLINK", bus_->path().c_str(), 1);
      usb_id_ = bus_->attach(sim::usb::MakeUsbCamera(*camera_));
      return settings.empty() || WriteSettings(settings);
    }
    server_ = std::make_unique<sim::PtpIpServer>(*camera_, sim::PtpIpSettings{.port = 0});
    if (!server_->start()) return std::fprintf(stderr, "simulator: %s\n", server_->error().c_str()), false;
    ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server_->port()).c_str(), 1);
    discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, sim::FreePortDiscoverySettings());
    if (!discovery_->start()) return std::fprintf(stderr, "discovery: %s\n", discovery_->error().c_str()), false;
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port()).c_str(), 1);
    settings["ConnectType"] = std::int64_t{0x20};
    settings["WiFiDetectionMethod"] = std::int64_t{1};
    settings["CameraIPAddress"] = std::string("127.0.0.1");
    return WriteSettings(settings);
  }

  sim::Camera& camera() { return *camera_; }
  sim::tether::TetherBehaviours& behaviours() { return behaviours_; }
  const std::filesystem::path& root() const { return root_; }
  Link link() const { return link_; }

 private:
  bool WriteSettings(const port::plist::Dictionary& settings) {
    const auto conditions = root_ / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
    std::filesystem::create_directories(conditions);
    if (!port::plist::WriteDictionary(conditions / "settings.plist", settings))
      return std::fprintf(stderr, "settings.plist not written\n"), false;
    return true;
  }

  Link link_;
  std::filesystem::path root_;
  std::unique_ptr<sim::Camera> camera_;
  sim::tether::TetherBehaviours behaviours_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::unique_ptr<sim::usb::VirtualBus> bus_;
  uint32_t usb_id_ = 0;
};

}  // namespace bench
