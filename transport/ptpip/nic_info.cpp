/*
 * Lists the IPv4 interfaces discovery may run on, by walking the system's interface list and
 * copying each match into a NicInfo. The prefix filter comes first, then the broadcast rule, and
 * the kind is looked up in sysfs for those that remain.
 */
#include "nic_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <filesystem>
#include <memory>

#include "address_list.h"

namespace qln::ptpip {
namespace {

std::string DottedQuad(const sockaddr* a) {
  if (!a || a->sa_family != AF_INET) return {};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
  return text;
}

}  // namespace

bool NameHasPrefix(const std::string& name, const std::string& prefixes) {
  // A prefix "wlan" matches "wlan0"; an empty one is skipped, because it would match every name.
  for (const std::string& p : StringSplit(StringDell(prefixes), ','))
    if (!p.empty() && name.compare(0, p.size(), p) == 0) return true;
  return false;
}

uint32_t InterfaceKind(const std::string& name) {
  std::error_code ec;
  // A name with a slash would lead to another path, and a failed lookup sets ec instead of
  // throwing; both count as wired.
  const bool wireless = name.find('/') == std::string::npos &&
                        std::filesystem::exists(std::filesystem::path("/sys/class/net") / name / "wireless", ec);
  return wireless ? kInterfaceWireless : kInterfaceWired;
}

std::vector<NicInfo> getNicInfo(const std::string& prefixes, bool needBroadcast) {
  std::vector<NicInfo> out;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return out;
  std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> guard(list, &::freeifaddrs);
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || !a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    if (!NameHasPrefix(a->ifa_name, prefixes)) continue;
    // The flag is tested because ifa_broadaddr shares its storage with the peer address of
    // point-to-point links.
    const bool hasBroadcast = (a->ifa_flags & IFF_BROADCAST) && a->ifa_broadaddr;
    const bool loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    if (needBroadcast && !hasBroadcast && !loopback) continue;
    NicInfo nic;
    nic.name = a->ifa_name;
    nic.address = DottedQuad(a->ifa_addr);
    nic.netmask = DottedQuad(a->ifa_netmask);
    nic.broadcast = hasBroadcast ? DottedQuad(a->ifa_broadaddr) : std::string();
    nic.kind = InterfaceKind(nic.name);
    nic.loopback = loopback;
    if (nic.address.empty()) continue;
    out.push_back(nic);
  }
  return out;
}

}  // namespace qln::ptpip
