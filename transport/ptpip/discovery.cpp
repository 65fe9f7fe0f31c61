#include "discovery.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "address_list.h"
#include "discovery_texts.h"
#include "nic_info.h"
#include "notify.h"
#include "qln/ptpip_settings.h"

namespace qln::ptpip {
namespace {

constexpr size_t kMaxRequestBytes = 512;
constexpr size_t kMaxAddressListBytes = 4096;
constexpr int kListenBacklog = 128;
constexpr int kListenerTimeoutSeconds = 5;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> ResolveHost(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guard(found, &::freeaddrinfo);
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
  return std::string(text);
}

std::string BoundedText(const char* text) { return text ? std::string(text, strnlen(text, kMaxAddressListBytes)) : ""; }

bool BindTo(int fd, const std::string& address, uint16_t port) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) return false;
  return ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
}

bool SendTo(int fd, const std::string& request, const std::string& target) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(DiscoveryPort());
  if (::inet_pton(AF_INET, target.c_str(), &to.sin_addr) != 1) return false;
  return ::sendto(fd, request.c_str(), request.size() + 1, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to),
                  sizeof to) == static_cast<ssize_t>(request.size() + 1);
}

int OpenListener(const std::string& address) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  timeval tv{kListenerTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  if (!BindTo(fd, address, NotifyPort()) || ::listen(fd, kListenBacklog) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<std::vector<std::string>> ListTargets(const std::string& addressList) {
  const std::string raw = StringDell(addressList);
  if (raw.empty()) return std::nullopt;
  const std::vector<std::string> expanded = ListChange(StringSplit(raw, ','));
  const bool looksLikeList = raw.find(',') != std::string::npos || raw.find('/') != std::string::npos;
  if (expanded.size() < 2 && looksLikeList) return std::nullopt;
  if (expanded.size() == 1 && !IsValidIPaddr(expanded[0])) {
    auto resolved = ResolveHost(expanded[0]);
    if (!resolved) return std::nullopt;
    return std::vector<std::string>{*resolved};
  }
  // Only well-formed dotted quads are sent to: anything else would become 255.255.255.255.
  std::vector<std::string> targets;
  for (const std::string& e : expanded)
    if (IsValidIPaddr(e)) targets.push_back(e);
  if (targets.empty()) return std::nullopt;
  return targets;
}

std::string DiscoveryRequest(const std::string& targetName, const std::string& interfaceAddress) {
  std::string r = std::string(sDISCOVERY) + targetName + sHTTP + sCRLF + sHOST + interfaceAddress + sCRLF + sMXSEND +
                  sCRLF + sSERVICE_VERSION + sCRLF;
  if (r.size() >= kMaxRequestBytes) r.resize(kMaxRequestBytes - 1);
  return r;
}

int detectConnectableDevice(const _QLN_WIFI_ENUM& request, NetworkDeviceList& devices, int mode, bool append) {
  const std::string name(request.cameraName, strnlen(request.cameraName, sizeof request.cameraName));
  const std::string targetName = name.empty() ? std::string(sCAMERANAME) : name + " ";

  const std::vector<NicInfo> nics = getNicInfo(InterfacePrefixes(), mode == kModeBroadcast);
  if (nics.empty()) return -1;

  std::vector<std::string> targets;
  if (mode == kModeAddressList) {
    auto list = ListTargets(BoundedText(request.addressList));
    if (!list) return -1;
    targets = *list;
  } else if (mode == kModeSingleAddress) {
    const std::string address = BoundedText(request.addressList);
    if (address.empty()) return -1;
    targets.push_back(address);
  } else if (mode != kModeBroadcast) {
    return -1;
  }

  for (const NicInfo& nic : nics) {
    // In broadcast mode each interface asks on its own broadcast address only (loopback on its address).
    const std::vector<std::string> sendTo =
        mode == kModeBroadcast ? std::vector<std::string>{BroadcastTarget(nic)} : targets;
    Fd udp(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (udp.get() < 0) continue;
    if (mode == kModeBroadcast) {
      int one = 1;
      ::setsockopt(udp.get(), SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    }
    if (!BindTo(udp.get(), nic.address, 0)) continue;
    const std::string message = DiscoveryRequest(targetName, nic.address);
    // The listener is up before the first request goes out, so a quick camera is not refused.
    Fd listener(OpenListener(nic.address));
    if (listener.get() < 0) continue;
    bool lastSent = false;
    for (const std::string& target : sendTo) lastSent = SendTo(udp.get(), message, target);
    if (!lastSent) continue;
    NotifyWindow window;
    window.targetName = targetName;
    window.mode = mode;
    window.interfaceKind = nic.kind;
    window.targetCount = mode == kModeBroadcast ? nics.size() : targets.size();
    window.append = append;
    window.lengthMs = NotifyWindowMs();
    const int found = waitConnectableDeviceNotify(listener.get(), window, devices);
    if (mode != kModeBroadcast && found > 0) break;
  }
  return 0;
}

}  // namespace qln::ptpip
