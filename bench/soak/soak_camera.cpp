/*
 * Sets up what the application under test connects to and keeps watch on the process that runs it.
 * The constructor makes the run folder and the camera; Start brings up the link, then writes the
 * settings and sets the environment, which need the folder and the ports. StartOutages comes after
 * Start, because the schedule works on the links, and it reports each loss to the ledger with the
 * sampler's settled level.
 */
#include "soak_camera.h"

#include <stdlib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

#include "kv0022_model.h"
#include "loopback_copy.h"
#include "port/plist.h"

namespace soak {

namespace fs = std::filesystem;

namespace {
constexpr size_t kSettleSamples = 5;
}

void FigureSampler::SetPid(pid_t pid) {
  std::lock_guard g(m_);
  pid_ = pid;
  // Samples of the former process would otherwise hold down the settled level of the new one.
  recent_.clear();
}

ProcessFigures FigureSampler::Sample() {
  pid_t pid;
  {
    std::lock_guard g(m_);
    // Copied out so that the /proc reads below run without the lock, which Settled also takes.
    pid = pid_;
  }
  const ProcessFigures f = ReadProcessFigures(pid);
  std::lock_guard g(m_);
  recent_.push_back(f);
  if (recent_.size() > kSettleSamples) recent_.pop_front();
  return f;
}

ProcessFigures FigureSampler::Settled() const {
  std::lock_guard g(m_);
  if (recent_.empty()) return {};
  ProcessFigures least = recent_.front();
  for (const ProcessFigures& f : recent_) {
    // Each figure is reduced on its own, so the result may match no single sample: 40 descriptors
    // with 9 threads, then 42 with 8, settle at 40 and 8. A figure that could not be read is -1
    // and wins while it stays among the samples.
    least.rssKb = std::min(least.rssKb, f.rssKb);
    least.fds = std::min(least.fds, f.fds);
    least.threads = std::min(least.threads, f.threads);
  }
  return least;
}

SoakCamera::SoakCamera(const Options& options, Ledger& ledger, FigureSampler& sampler)
    : options_(options), ledger_(ledger), sampler_(sampler) {
  std::string dir = (fs::temp_directory_path() / "capdeck-soak-XXXXXX").string();
  // mkdtemp fills in the name in place. On failure root_ stays empty, which makes Start refuse and
  // the destructor remove nothing.
  if (::mkdtemp(dir.data())) root_ = dir;
  sim::CameraConfig config = sim::tether::TetherCameraConfig(bench::KV0022Model());
  config.big_object_bytes = 0;
  config.sample_images = 0;
  camera_ = std::make_unique<sim::Camera>(config);
  behaviours_ = sim::tether::InstallTetherBehaviours(*camera_);
}

SoakCamera::~SoakCamera() {
  // The schedule refers to the links and the links to the camera, so they end in that order;
  // camera_ goes with the members, after this body.
  outages_.reset();
  links_.reset();
  std::error_code ec;
  if (!root_.empty()) fs::remove_all(root_, ec);
}

bool SoakCamera::Start() {
  if (root_.empty()) return std::fprintf(stderr, "soak: no run folder\n"), false;
  fs::create_directories(home());
  fs::create_directories(root_ / "run");
  // XDG_RUNTIME_DIR points here, and the XDG base directory specification wants such a folder open
  // to its owner alone.
  fs::permissions(root_ / "run", fs::perms::owner_all);
  sim::CameraLinkSettings settings;
  settings.network = options_.link == Link::Network;
  settings.ptpip.port = 0;
  settings.discovery = sim::FreePortDiscoverySettings();
  notifyPort_ = bench::FreePort(SOCK_STREAM);
  settings.discovery.notify_port = notifyPort_;
  if (options_.link == Link::Usb) settings.usb_socket = (root_ / "usb-bus").string();
  links_ = std::make_unique<sim::CameraLinks>(*camera_, settings);
  if (!links_->start()) return std::fprintf(stderr, "soak: %s\n", links_->error().c_str()), false;

  port::plist::Dictionary dict;
  dict["TransferJPEG"] = true;
  dict["TransferRAW"] = true;
  // The storage folder a standalone run saves to, as the user chose it.
  fs::create_directories(pictures());
  dict["StorageSavePath"] = pictures().string();
  if (options_.link == Link::Network) {
    dict["ConnectType"] = std::int64_t{0x20};
    dict["WiFiDetectionMethod"] = std::int64_t{1};
    dict["CameraIPAddress"] = std::string("127.0.0.1");
  }
  // The default configuration place under the run's HOME, which holds only while XDG_CONFIG_HOME
  // is unset, as it is below.
  const fs::path conditions = home() / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
  fs::create_directories(conditions);
  if (!port::plist::WriteDictionary(conditions / "settings.plist", dict))
    return std::fprintf(stderr, "soak: settings.plist not written\n"), false;

  // This process reaches the camera as the child does.
  for (const auto& [key, value] : ChildEnvironment()) ::setenv(key.c_str(), value.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  // ChildEnvironment leaves this variable out on the network link, so a value inherited from the
  // shell would otherwise remain.
  if (options_.link == Link::Network) ::unsetenv("CAPDECK_USB_SIMLINK");
  return true;
}

std::map<std::string, std::string> SoakCamera::ChildEnvironment() const {
  std::map<std::string, std::string> env = {
      {"HOME", home().string()},
      {"XDG_RUNTIME_DIR", (root_ / "run").string()},
      {"CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR},
      {"CAPDECK_DISCOVERY_INTERFACES", "lo"},
      {"CAPDECK_NOTIFY_WINDOW_MS", "2000"},
      {"CAPDECK_NOTIFY_PORT", std::to_string(notifyPort_)},
  };
  // The port numbers are read back from the links, so before Start has made them both entries are
  // left out.
  if (links_ && options_.link == Link::Network) {
    env["CAPDECK_PTPIP_PORT"] = std::to_string(links_->ptpip_port());
    env["CAPDECK_DISCOVERY_PORT"] = std::to_string(links_->discovery_port());
  }
  if (options_.link == Link::Usb) env["CAPDECK_USB_SIMLINK"] = (root_ / "usb-bus").string();
  return env;
}

void SoakCamera::StartOutages() {
  outages_ = std::make_unique<sim::OutageSchedule>(*links_, options_.outageEvery, options_.outageFor, [this](bool present) {
    if (present) ledger_.Back();
    else ledger_.Lost(sampler_.Settled());
  });
}

void SoakCamera::StopOutages() { outages_.reset(); }

}  // namespace soak
