#pragma once
// Network camera discovery: a request per interface (broadcast or to listed addresses), then the
// notify window on that interface's address.
#include <optional>
#include <string>
#include <vector>

#include "network_device.h"
#include "qln/qln.h"

namespace qln::ptpip {

// detectConnectableDevice: 0, or -1 when there is no usable interface or the mode's target is
// missing or malformed.
int detectConnectableDevice(const _QLN_WIFI_ENUM& request, NetworkDeviceList& devices, int mode, bool append);

// The targets of list mode (address list text): the dotted quads to send to, or nullopt when the
// list is malformed. A single host name is resolved to its first IPv4 address.
std::optional<std::vector<std::string>> ListTargets(const std::string& addressList);

// The discovery request sent from an interface address.
std::string DiscoveryRequest(const std::string& targetName, const std::string& interfaceAddress);

}  // namespace qln::ptpip
