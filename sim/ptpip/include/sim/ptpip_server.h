#pragma once
// The PTP/IP front end of the simulated camera: a TCP server doing the initialisation exchange,
// then carrying transactions as USB-style containers over the same stream. One connection at a
// time; several in sequence.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qln/ptpip_settings.h"
#include "sim/camera.h"
#include "socket_io.h"

namespace sim {

struct PtpIpSettings {
  std::string address = "127.0.0.1";
  uint16_t port = qln::PtpIpPort();  // 0: a free port, see PtpIpServer::port()
  qln::PtpIpIdentifier initiator_id = qln::InitiatorId();
  qln::PtpIpIdentifier responder_id = qln::ResponderId();
  uint32_t max_host_data = 256u << 20;  // largest data container a host may send
};

// What the server saw of one initialisation request.
struct InitRecord {
  uint32_t length = 0;
  uint32_t type = 0;
  bool initiator_id_ok = false;
  uint32_t host_address = 0;  // as sent: the first octet most significant
  std::string host_name;
};

class PtpIpServer {
 public:
  PtpIpServer(Camera& camera, PtpIpSettings settings = {});
  ~PtpIpServer();
  PtpIpServer(const PtpIpServer&) = delete;
  PtpIpServer& operator=(const PtpIpServer&) = delete;

  // Binds, listens and starts serving; false with error() set when the address cannot be used.
  bool start();
  void stop();
  uint16_t port() const { return port_; }
  const std::string& error() const { return error_; }

  uint32_t connections() const { return connections_.load(); }
  uint32_t init_requests() const { return init_requests_.load(); }
  uint32_t close_requests_received() const { return close_requests_.load(); }
  uint32_t protocol_errors() const { return protocol_errors_.load(); }
  std::vector<InitRecord> init_records() const;

 private:
  void run();
  void serve(int fd);
  bool initialise(int fd);
  void carry_transactions(int fd);

  Camera& camera_;
  PtpIpSettings settings_;
  std::string error_;
  uint16_t port_ = 0;
  net::ServingThread service_;
  const std::atomic<bool>& stop_;
  std::atomic<uint32_t> connections_{0}, init_requests_{0}, close_requests_{0}, protocol_errors_{0};
  mutable std::mutex records_m_;
  std::vector<InitRecord> records_;
};

}  // namespace sim
