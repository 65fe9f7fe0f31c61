/*
 * Accepts the TCP connections on which cameras announce themselves and turns valid notifies into
 * device records. waitConnectableDeviceNotify polls the listener together with the connections
 * held in slots, lets checkReceiveStr judge what arrives, answers OK or NG and closes the
 * connection. A valid notify goes to Record, which marks a listed camera or adds a new one. The
 * loop ends at the deadline, or after the first valid notify when no more than one target is
 * wanted outside broadcast mode.
 */
#include "notify.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <vector>

#include "address_list.h"
#include "discovery_texts.h"

namespace qln::ptpip {
namespace {

constexpr size_t kMaxPendingConnections = 128;
constexpr size_t kNotifyReadBytes = 512;
constexpr size_t kNotifyTextLimit = 511;
constexpr int kAcceptPollMs = 100;

// CR and LF both end a line and empty lines are dropped, so CRLF counts as one break and the line
// positions used by checkReceiveStr hold for either ending.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The line must go on after the title, so a title without a value fails.
bool StartsLonger(const std::string& line, const char* title) {
  const size_t n = std::strlen(title);
  return line.size() > n && line.compare(0, n, title) == 0;
}

// The terminating null is sent too. Not waiting keeps a peer that does not read from holding up
// the window, and a failed send is ignored.
void Reply(int fd, const char* text) { ::send(fd, text, std::strlen(text) + 1, MSG_NOSIGNAL | MSG_DONTWAIT); }

struct Pending {
  int fd = -1;
  uint32_t peer = 0;  // network byte order
};

void Release(Pending& p) {
  if (p.fd >= 0) ::close(p.fd);
  p = Pending{};
}

// Records a valid notify; false when it only marked a camera already listed (append mode).
void Record(NetworkDevice record, const NotifyWindow& window, NetworkDeviceList& devices) {
  record.interfaceKind = window.interfaceKind;
  bool known = false;
  if (window.append) {
    for (NetworkDevice& d : devices) {
      if (d.address == record.address && std::strcmp(d.name, record.name) == 0 &&
          d.interfaceKind == record.interfaceKind) {
        d.newFlag = 1;
        known = true;
      }
    }
  }
  if (known) return;
  record.newFlag = 1;
  devices.push_back(record);
}

}  // namespace

bool checkReceiveStr(const std::string& text, const std::string& targetName, NetworkDevice& record) {
  // The text ends at the first null or after 511 characters; without a null, find gives npos and
  // the limit wins.
  const std::vector<std::string> lines = Lines(text.substr(0, std::min(text.find('\0'), kNotifyTextLimit)));
  if (lines.size() < 6) return false;
  if (lines[0] != std::string(sNOTIFY) + targetName + sHTTP) return false;
  const size_t dscLength = std::strlen(sDSC);
  if (lines[1].size() <= dscLength) return false;
  const std::string address = lines[1].substr(dscLength);
  if (!IsValidIPaddr(address)) return false;
  if (!StartsLonger(lines[2], sCAMERANAME_TITLE)) return false;
  if (!StartsLonger(lines[4], sMX)) return false;
  if (!StartsLonger(lines[5], sSERVICE)) return false;
  in_addr parsed{};
  if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) return false;
  // Filled in last, so a refused notify leaves the caller's record unchanged.
  record.address = parsed.s_addr;
  // At most 255 characters are taken, so the 256-byte field keeps a closing null.
  const std::string name = lines[2].substr(std::strlen(sCAMERANAME_TITLE), 255);
  std::memset(record.name, 0, sizeof record.name);
  std::memcpy(record.name, name.data(), name.size());
  return true;
}

int waitConnectableDeviceNotify(int listener, const NotifyWindow& window, NetworkDeviceList& devices) {
  const bool stopAfterFirst = window.mode != kModeBroadcast && window.targetCount <= 1;
  std::array<Pending, kMaxPendingConnections> slots{};
  int valid = 0;
  bool done = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(window.lengthMs);
  while (!done) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    // slotOf[k] is the slot behind fds[k]; entry 0 is a filler for the listener. A connection
    // accepted in this round is first polled in the next.
    std::vector<size_t> slotOf{0};
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].fd < 0) continue;
      fds.push_back({slots[i].fd, POLLIN, 0});
      slotOf.push_back(i);
    }
    if (::poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(left, kAcceptPollMs))) < 0) continue;
    if (fds[0].revents & POLLIN) {
      sockaddr_in peer{};
      socklen_t length = sizeof peer;
      const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) {
        auto free = std::find_if(slots.begin(), slots.end(), [](const Pending& p) { return p.fd < 0; });
        // With all 128 slots taken, the newcomer is closed without a reply.
        if (free == slots.end()) ::close(fd);
        else *free = Pending{fd, peer.sin_addr.s_addr};
      }
    }
    for (size_t k = 1; k < fds.size() && !done; ++k) {
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Pending& p = slots[slotOf[k]];
      char buffer[kNotifyReadBytes + 1] = {};
      const ssize_t n = ::recv(p.fd, buffer, kNotifyReadBytes, 0);
      NetworkDevice record;
      const bool ok = n > 0 && checkReceiveStr(std::string(buffer, static_cast<size_t>(n)), window.targetName, record) &&
                      record.address == p.peer;
      if (!ok) {
        Reply(p.fd, sREPLY_NG);
        Release(p);
        continue;
      }
      Reply(p.fd, sREPLY_OK);
      ++valid;
      Record(record, window, devices);
      Release(p);
      if (stopAfterFirst) done = true;
    }
  }
  // Frees the connections still silent at the deadline or passed over once done was set.
  for (Pending& p : slots) Release(p);
  return valid;
}

}  // namespace qln::ptpip
