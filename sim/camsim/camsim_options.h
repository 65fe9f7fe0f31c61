#pragma once
// Command-line options of camsim.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/faults.h"

namespace sim {

// Lose the camera every `every` for `away`.
struct OutageTimes {
  std::chrono::seconds every, away;
  bool operator==(const OutageTimes&) const = default;
};

struct CamsimOptions {
  std::string address = "127.0.0.1";
  std::optional<uint16_t> ptpip_port, discovery_port, notify_port;  // unset: the shared settings
  std::optional<std::string> model, name;
  std::optional<uint64_t> big_object_mb;
  std::optional<std::string> usb_socket;  // also serve the camera on the simulated USB bus there
  InitFaults init_faults;
  std::vector<OperationFault> faults;
  std::optional<OutageTimes> outage;       // lose the camera on every link on this schedule
  std::optional<std::string> served_list;  // where the served images' sizes and digests are written
  std::optional<std::string> journal;      // where each write and capture the host asked for is written
  bool help = false;
};

// Parses argv; nullopt with error set on a bad flag.
std::optional<CamsimOptions> ParseCamsimOptions(const std::vector<std::string>& args, std::string* error);
// Parses a --fault value KIND:OPERATION[:VALUE[:TIMES]] (numbers decimal or 0x hex).
std::optional<OperationFault> ParseFault(const std::string& text);
// Parses an --outage value S:L (seconds, 0 < L < S, S at most a day).
std::optional<OutageTimes> ParseOutage(const std::string& text);
extern const char* const kCamsimUsage;

}  // namespace sim
