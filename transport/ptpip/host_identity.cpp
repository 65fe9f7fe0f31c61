/*
 * Works out the host name and IPv4 address that the handshake sends to the camera. getHostName
 * takes the system name and the clock and leaves the choice to HostNameForRequest. getHostAddr
 * needs a socket that is already connected, since that settles its local address.
 */
#include "host_identity.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "port/clock.h"

namespace qln::ptpip {
namespace {

constexpr const char* sHOSTNAMEex = ".local";
constexpr size_t kMaxHostNameLength = 25;

bool IsPlainHostName(const std::string& name) {
  if (name.empty() || name.size() > kMaxHostNameLength) return false;
  const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; };
  if (!std::all_of(name.begin(), name.end(), allowed)) return false;
  // Digits alone are refused, so "1234" gives the dated name while "cam-1234" is kept.
  if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  return name.back() != '-' && name.back() != '.';
}

}  // namespace

std::string HostNameForRequest(const std::string& systemName, std::time_t now) {
  std::string name = systemName.substr(0, 127);
  if (auto cut = name.find(sHOSTNAMEex); cut != std::string::npos) name.resize(cut);
  if (IsPlainHostName(name)) return name;
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "PC%04d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return text;
}

std::string getHostName() {
  // The zeroed last byte is never handed to gethostname, so a name cut to fit still ends in a
  // null.
  char buffer[128] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) buffer[0] = '\0';
  return HostNameForRequest(buffer, port::clock().wall_time());
}

uint32_t getHostAddr(int fd) {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohl(local.sin_addr.s_addr);
}

}  // namespace qln::ptpip
