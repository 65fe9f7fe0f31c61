/*
 * Sets up what one helper run needs and then talks to the helper. The constructor starts a
 * simulated camera with its PTP/IP and discovery servers and writes settings below a temporary
 * home; Launch spawns the program with an environment naming those folders and ports; ReplyTo and
 * ListCamera exchange frames with it. Launch needs a run that is ready, since Environment reads
 * the ports from servers that a failed set-up may not have created. Request ids come from one
 * counter that goes on across launches.
 */
#include "helper_run.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "model_name.h"
#include "port/plist.h"
#include "sim/discovery_responder.h"
#include "free_port.h"

namespace fs = std::filesystem;

namespace {
// The child reads its parent's short name: a process of this name is the host.
constexpr const char* kHostName = "Adobe Lightroom";

sim::CameraConfig CameraConfig(const std::string& modelList, const std::string& model) {
  sim::CameraConfig config = sim::tether::TetherCameraConfig(model.empty() ? ModelNameIn(modelList, "KV0022") : model);
  config.big_object_bytes = 0;
  config.sample_images = 0;
  return config;
}
}  // namespace

// PR_SET_NAME names the calling thread, so the process shows this name only if the run is built on
// the main thread. The kernel keeps 15 characters, which is exactly the length of kHostName; a
// longer name would be cut.
HelperRun::HelperRun(const std::string& program, const std::string& modelList, const std::string& model)
    : program_(program) {
  ::prctl(PR_SET_NAME, kHostName, 0, 0, 0);
  if (!dir_.made()) {
    error_ = "no temporary folder";
    return;
  }
  fs::create_directories(root_ / "home");
  fs::create_directories(root_ / "run");
  ::chmod((root_ / "run").c_str(), 0700);

  camera_ = std::make_unique<sim::Camera>(CameraConfig(modelList, model));
  tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
  sim::PtpIpSettings ptpip;
  ptpip.port = 0;
  server_ = std::make_unique<sim::PtpIpServer>(*camera_, ptpip);
  if (!server_->start()) {
    error_ = "PTP/IP server: " + server_->error();
    return;
  }
  // The number is kept in a member because two sides need it: the responder's settings here and
  // the child's CAPDECK_NOTIFY_PORT later.
  notifyPort_ = sim::FreeLoopbackPort(SOCK_STREAM);
  sim::DiscoverySettings discovery = sim::FreePortDiscoverySettings();
  discovery.notify_port = notifyPort_;
  discovery_ = std::make_unique<sim::DiscoveryResponder>(*camera_, discovery);
  if (!discovery_->start()) {
    error_ = "discovery: " + discovery_->error();
    return;
  }

  // This path hangs from the same home folder that Environment passes as HOME, so the two must
  // change together.
  const fs::path conditions = root_ / "home" / ".config" / "org.capdeck.tether" / "Capdeck" / "CONDITIONS";
  fs::create_directories(conditions);
  port::plist::Dictionary settings;
  settings["ConnectType"] = std::int64_t{0x20};
  settings["WiFiDetectionMethod"] = std::int64_t{1};
  settings["CameraIPAddress"] = std::string("127.0.0.1");
  settings["TransferJPEG"] = true;
  settings["TransferRAW"] = true;
  if (!port::plist::WriteDictionary(conditions / "settings.plist", settings)) error_ = "settings not written";
}

// The child goes first, while the servers still run: its destructor may wait up to 20 seconds for
// it to end.
HelperRun::~HelperRun() {
  child.reset();
  StopServers();
}

// The null checks cover a constructor that returned before it made the servers.
void HelperRun::StopServers() {
  if (discovery_) discovery_->stop();
  if (server_) server_->stop();
}

std::map<std::string, std::string> HelperRun::Environment() const {
  std::map<std::string, std::string> env = {
      {"HOME", (root_ / "home").string()},
      {"XDG_RUNTIME_DIR", (root_ / "run").string()},
      {"QT_QPA_PLATFORM", "offscreen"},
      // No bus: the power service only logs.
      {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
      {"CAPDECK_PTPIP_PORT", std::to_string(server_->port())},
      {"CAPDECK_DISCOVERY_PORT", std::to_string(discovery_->port())},
      {"CAPDECK_NOTIFY_PORT", std::to_string(notifyPort_)},
      {"CAPDECK_DISCOVERY_INTERFACES", "lo"},
      {"CAPDECK_NOTIFY_WINDOW_MS", "2000"},
  };
#if defined(__SANITIZE_THREAD__)
  // The child is built with the thread sanitizer too. The toolkit's bus thread runs inside
  // libraries the sanitizer cannot see into (the bus tests are skipped for the same reason), so
  // reports from within them are set aside; everything else still stops the child.
  const fs::path suppressions = root_ / "tsan.supp";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child is spawned.
  std::ofstream(suppressions) << "race:libQt6Core.so\nrace:libQt6DBus.so\nrace:libglib-2.0.so\n";
  const char* options = std::getenv("TSAN_OPTIONS");
  // The child inherits nothing from this process's environment, so options set there are copied by
  // hand, with ours after them.
  env["TSAN_OPTIONS"] = std::string(options ? options : "") + " suppressions=" + suppressions.string();
#endif
#if defined(__SANITIZE_ADDRESS__)
  // The child checks as the test executables do (cmake/sanitizer_defaults.cpp.in): leaks at exit,
  // with only what scripts/lsan.supp lists set aside.
  const char* asanOptions = std::getenv("ASAN_OPTIONS");
  env["ASAN_OPTIONS"] = std::string(asanOptions ? asanOptions : "") + " detect_leaks=1 intercept_tls_get_addr=0";
  const char* leakOptions = std::getenv("LSAN_OPTIONS");
  env["LSAN_OPTIONS"] = std::string(leakOptions ? leakOptions : "") +
                        " suppressions=" CAPDECK_SOURCE_DIR "/scripts/lsan.supp";
#endif
  return env;
}

bool HelperRun::Launch(const std::vector<std::string>& prefix) {
  // Replacing an earlier child destroys it, which ends or kills it, so a run can be launched again
  // with the same camera and home. Start truncates stderr.txt, so that file holds the latest
  // launch only.
  child = std::make_unique<CapdeckChild>();
  return child->Start(program_, Environment(), (root_ / "stderr.txt").string(), prefix);
}

std::optional<host::Message> HelperRun::ReplyTo(std::int32_t id, void (*other)(const host::Message&)) {
  for (;;) {
    auto m = child->Next();
    if (!m) return std::nullopt;
    if (m->id == id) return m;
    // Id 0 marks an event, not a reply. Every pass gives Next a fresh time-out, so the 30 seconds
    // bound the gap between messages and not the whole wait.
    if (m->id != 0 && other) other(*m);
  }
}

std::string HelperRun::ListCamera() {
  for (int attempt = 0; attempt < 60; ++attempt) {
    if (!child->Send(host::Frame(NextId(), "listDevices"))) return {};
    auto reply = ReplyTo(id_);
    if (!reply) return {};
    const host::Value* devices = reply->arguments.At("devices");
    // Listed devices sit under number keys counted from 1; the literal 1.0 selects the overload
    // for numbers. A missing entry means no camera yet, and the question is asked again after half
    // a second under a new id.
    const host::Value* device = devices ? devices->At(1.0) : nullptr;
    if (device) return device->TextAt("device_id");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return {};
}
