#pragma once
// The discovery front end of the simulated camera: answers discovery requests on UDP by
// connecting back to the host's notify port, sending the notify and recording the host's reply.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qln/ptpip_settings.h"
#include "sim/camera.h"
#include "socket_io.h"

namespace sim {

struct DiscoverySettings {
  std::string address = "127.0.0.1";                // where requests are heard and notifies come from
  uint16_t discovery_port = qln::DiscoveryPort();   // 0: a free port, see DiscoveryResponder::port()
  uint16_t notify_port = qln::NotifyPort();
  int connect_timeout_ms = 2000;
  int reply_timeout_ms = 2000;
  std::string announced_address;                    // empty: the address the notify really comes from
};

// Settings for a responder on a discovery port of its own choosing (read it from port()): no other
// process can take the port between its choice and the bind.
inline DiscoverySettings FreePortDiscoverySettings() {
  DiscoverySettings s;
  s.discovery_port = 0;
  return s;
}

// One discovery request as heard, and what became of it.
struct DiscoveryRecord {
  std::string request;      // the text up to its terminating zero
  std::string sender;       // the datagram's source address
  std::string target;       // "*" or a camera name
  std::string host;         // the HOST line
  bool answered = false;    // a notify was sent
  std::string notify;       // the notify text sent
  std::string reply;        // the host's answer ("HTTP/1.1 200 OK\r\n" ...), empty when none came
  std::string error;        // why no notify or reply, when so
};

class DiscoveryResponder {
 public:
  DiscoveryResponder(Camera& camera, DiscoverySettings settings = {});
  ~DiscoveryResponder();
  DiscoveryResponder(const DiscoveryResponder&) = delete;
  DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

  bool start();
  void stop();
  uint16_t port() const { return port_; }
  const std::string& error() const { return error_; }
  // A camera gone from the network: requests are still heard and recorded, none is answered.
  void pause(bool paused) { paused_ = paused; }
  bool paused() const { return paused_.load(); }

  std::vector<DiscoveryRecord> records() const;
  // Waits up to timeout_ms until n requests have been handled.
  bool wait_for_records(size_t n, int timeout_ms) const;

 private:
  void run();
  void handle(const std::string& text, const std::string& sender);
  void answer(DiscoveryRecord& record);

  Camera& camera_;
  DiscoverySettings settings_;
  std::string error_;
  uint16_t port_ = 0;
  net::ServingThread service_;
  net::Fd broadcast_fd_;  // hears requests sent to the broadcast address of the interface
  const std::atomic<bool>& stop_;
  std::atomic<bool> paused_{false};
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<DiscoveryRecord> records_;
};

// The parts of a discovery request; false when the text is not one.
struct DiscoveryRequest {
  std::string target;
  std::string host;
};
bool ParseDiscoveryRequest(const std::string& text, DiscoveryRequest* out);

}  // namespace sim
