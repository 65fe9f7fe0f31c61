#pragma once
// Command-line options of camsim.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/faults.h"

namespace sim {

struct CamsimOptions {
  std::string address = "127.0.0.1";
  std::optional<uint16_t> ptpip_port, discovery_port, notify_port;  // unset: the shared settings
  std::optional<std::string> model, name;
  std::optional<uint64_t> big_object_mb;
  std::optional<std::string> usb_socket;  // also serve the camera on the simulated USB bus there
  InitFaults init_faults;
  std::vector<OperationFault> faults;
  bool help = false;
};

// Parses argv; nullopt with error set on a bad flag.
std::optional<CamsimOptions> ParseCamsimOptions(const std::vector<std::string>& args, std::string* error);
// Parses a --fault value KIND:OPERATION[:VALUE[:TIMES]] (numbers decimal or 0x hex).
std::optional<OperationFault> ParseFault(const std::string& text);
extern const char* const kCamsimUsage;

}  // namespace sim
