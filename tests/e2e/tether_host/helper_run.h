#pragma once
// One run of Capdeck as the photo editor's helper: this process names itself as the host, serves
// the simulated tethering camera on PTP/IP loopback, writes a temporary HOME whose settings point
// the helper at it, and starts build/Capdeck.app/Contents/MacOS/Capdeck on pipes. The end-to-end
// tests and the memory bench start the helper alike.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capdeck_child.h"
#include "host_codec.h"
#include "scoped_temp_dir.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/tether/tether_camera.h"

class HelperRun {
 public:
  // The camera of this model (empty: the first name of the KV0022 module in the model list), with
  // its servers; ready() tells whether they run.
  HelperRun(const std::string& program, const std::string& modelList, const std::string& model = {});
  ~HelperRun();
  HelperRun(const HelperRun&) = delete;
  HelperRun& operator=(const HelperRun&) = delete;

  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& root() const { return root_; }
  sim::Camera& camera() { return *camera_; }
  sim::tether::TetherBehaviours& tether() { return *tether_; }

  // The helper's environment: the temporary HOME, no desktop or bus, the camera's ports.
  std::map<std::string, std::string> Environment() const;
  // Starts the helper (through prefix when given); its error output goes to root()/stderr.txt.
  bool Launch(const std::vector<std::string>& prefix = {});
  // Waits for the helper to end and lets it go (killed when it does not end).
  void EndChild() { child.reset(); }
  void StopServers();

  std::int32_t NextId() { return ++id_; }
  std::int32_t LastId() const { return id_; }
  // The reply with this id; events on the way are skipped, and a reply to another request is
  // handed to `other` (none: it is skipped too).
  std::optional<host::Message> ReplyTo(std::int32_t id, void (*other)(const host::Message&) = nullptr);
  // Asks until the camera is listed (it connects a moment after launch); its device id, or empty.
  std::string ListCamera();

  std::unique_ptr<CapdeckChild> child;

 private:
  ScopedTempDir dir_{"capdeck-host"};
  const std::filesystem::path root_ = dir_.path();
  std::string program_;
  std::string error_;
  std::unique_ptr<sim::Camera> camera_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  std::uint16_t notifyPort_ = 0;
  std::int32_t id_ = 0;
};
