#pragma once
// The links one simulated camera is reached on, and its loss and return while it runs: on USB the
// device unplugged from the simulated bus and plugged back (a new address, as a real bus gives);
// on the network its PTP/IP sockets closed and its discovery answer paused, then the server
// listening again on the same port and discovery answering again.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "sim/ptpip_server.h"
#include "sim/usb/virtual_bus.h"

namespace sim {

struct CameraLinkSettings {
  bool network = true;                   // PTP/IP and discovery
  PtpIpSettings ptpip;
  DiscoverySettings discovery;
  std::optional<std::string> usb_socket;  // also the simulated USB bus at this path
};

class CameraLinks {
 public:
  CameraLinks(Camera& camera, CameraLinkSettings settings);
  ~CameraLinks();
  CameraLinks(const CameraLinks&) = delete;
  CameraLinks& operator=(const CameraLinks&) = delete;

  // Starts every link; false with error() set.
  bool start();
  const std::string& error() const { return error_; }

  // Takes the camera away on every link (nothing when already away).
  void lose();
  // Gives it back (nothing when present); false with error() set when a port cannot be had again.
  bool restore();
  bool present() const;
  // How many times it was taken away.
  uint32_t losses() const;

  uint16_t ptpip_port() const;
  uint16_t discovery_port() const;
  // The camera's current address on the simulated bus (0: unplugged or no bus).
  uint32_t usb_address() const;
  PtpIpServer* ptpip();
  DiscoveryResponder* discovery();
  usb::VirtualBus* bus() { return bus_.get(); }

 private:
  bool start_ptpip();

  Camera& camera_;
  CameraLinkSettings settings_;
  std::string error_;
  mutable std::mutex m_;
  std::unique_ptr<PtpIpServer> server_;
  std::unique_ptr<DiscoveryResponder> discovery_;
  std::unique_ptr<usb::VirtualBus> bus_;
  uint32_t usb_address_ = 0;
  bool present_ = false;
  uint32_t losses_ = 0;
};

// Loses the camera every `every` for `away`, on a thread of its own, until destroyed; each change
// is told to on_change (present or not) on that thread.
class OutageSchedule {
 public:
  OutageSchedule(CameraLinks& links, std::chrono::milliseconds every, std::chrono::milliseconds away,
                 std::function<void(bool present)> on_change = {});
  ~OutageSchedule();
  OutageSchedule(const OutageSchedule&) = delete;
  OutageSchedule& operator=(const OutageSchedule&) = delete;

 private:
  void run();
  // False when stopped during the wait.
  bool wait(std::chrono::milliseconds time);

  CameraLinks& links_;
  const std::chrono::milliseconds every_, away_;
  std::function<void(bool)> on_change_;
  std::mutex m_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace sim
