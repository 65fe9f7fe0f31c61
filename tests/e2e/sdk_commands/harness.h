#pragma once
// Acts as the SDK front does for one camera: creates and initialises an SDK instance, finds the
// simulated camera through the real network transport (QLNPTPIP.dylib from the build tree), opens a
// session, registers the camera handle data and starts the property polling. Commands then run on
// the real core, parameter classes and transport against the in-process simulator.
#include <memory>
#include <string>
#include <vector>

#include <port/clock.h>

#include "command_behaviours.h"
#include "core/camera_handle_data.h"
#include "core/command.h"
#include "core/sdk_api.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/camera.h"

namespace e2e {

sim::CameraConfig EmptyCardConfig();

class CommandsHarness {
 public:
  explicit CommandsHarness(sim::commands::Settings settings = {}, sim::CameraConfig config = EmptyCardConfig());
  ~CommandsHarness();
  CommandsHarness(const CommandsHarness&) = delete;
  CommandsHarness& operator=(const CommandsHarness&) = delete;

  bool ok() const { return ok_; }
  // The step of the opening that failed, for the fixture's message.
  const std::string& failure() const { return failure_; }
  // Runs a command as the pipeline does (bind, API lock, check, work) and returns its raw SDK error.
  NsSDK::SDKErr Exec(CCommand& command);
  // The same through the pipeline entry: 0 or -1.
  int Pipeline(CCommand& command);

  // Moves the SDK and the simulator onto a virtual clock (long waits in milliseconds).
  void UseVirtualClock();
  void StopPolling();

  ZSDK_CameraHandle handle() const { return handle_; }
  CCameraHandleData& data() { return *data_; }
  CSDKAPI& sdk() { return *sdk_; }
  sim::Camera& camera() { return *camera_; }
  sim::commands::CommandBehaviours& behaviours() { return *behaviours_; }
  sim::PtpIpServer& server() { return *server_; }

  // The camera's objects that are pictures (folders left out).
  std::vector<uint32_t> PicturesOnCamera();
  // Waits (bounded, real time) until the image queue holds n objects.
  bool WaitForQueuedImages(int n, int timeoutMs = 5000);

 private:
  void Fail(std::string step);

  port::VirtualClock clock_{std::chrono::milliseconds(100)};
  std::unique_ptr<port::ScopedClock> clockScope_;
  std::unique_ptr<sim::Camera> camera_;
  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::unique_ptr<sim::PtpIpServer> server_;
  std::unique_ptr<sim::DiscoveryResponder> discovery_;
  CSDKAPI* sdk_ = nullptr;
  CCameraHandleData* data_ = nullptr;
  ZSDK_CameraHandle handle_ = nullptr;
  const void* session_ = nullptr;
  bool ok_ = false;
  std::string failure_ = "not opened";
};

}  // namespace e2e
