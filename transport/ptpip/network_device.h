#pragma once
// Records of network discovery.
#include <cstdint>
#include <string>
#include <vector>

namespace qln::ptpip {

// One camera that answered a discovery (ENUMDEV_DEVINFO of the network library).
struct NetworkDevice {
  uint32_t address = 0;  // IPv4, network byte order
  char name[256] = {};
  uint32_t interfaceKind = 0;  // 1 wireless, 2 wired
  uint8_t newFlag = 0;
};
using NetworkDeviceList = std::vector<NetworkDevice>;

// One interface discovery runs on (_NICS_DEVINFO).
struct NicInfo {
  std::string name;
  std::string address;    // dotted quad
  std::string netmask;
  std::string broadcast;  // empty when the interface has none (loopback)
  uint32_t kind = 2;      // 1 wireless, 2 wired
  bool loopback = false;
};

// Where broadcast discovery asks on an interface: its broadcast address, or on loopback, which has
// none, its own address (everything listening on loopback hears that).
inline const std::string& BroadcastTarget(const NicInfo& nic) { return nic.loopback ? nic.address : nic.broadcast; }

inline constexpr uint32_t kInterfaceWireless = 1;
inline constexpr uint32_t kInterfaceWired = 2;

// Discovery modes.
inline constexpr int kModeSingleAddress = 2;
inline constexpr int kModeBroadcast = 0x10;
inline constexpr int kModeAddressList = 0x20;

}  // namespace qln::ptpip
