#pragma once
#include <string>
#include <vector>

#include "network_device.h"

namespace qln::ptpip {

// The IPv4 interfaces whose names begin with one of the comma-separated prefixes. Broadcast
// discovery needs a broadcast address, or loopback (asked on its own address); list and
// single-address discovery take any interface.
std::vector<NicInfo> getNicInfo(const std::string& prefixes, bool needBroadcast);
// 1 when /sys/class/net/<name>/wireless exists, else 2.
uint32_t InterfaceKind(const std::string& name);
bool NameHasPrefix(const std::string& name, const std::string& prefixes);

}  // namespace qln::ptpip
