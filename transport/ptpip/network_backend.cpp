/*
 * Keeps the list of discovered cameras and opens, uses and closes a session's connection to one of
 * them. Discovery fills devices_, a handle given out from it is turned back into a record by
 * Record, and OpenConnection connects to that record's address. The socket and the count of unread
 * bytes live in the session, so Carry passes both to CWiFiLayer, which may change them.
 */
#include "network_backend.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstring>

#include "../engine/error_codes.h"
#include "../engine/ptp_controller.h"
#include "discovery.h"
#include "port/clock.h"
#include "result_codes.h"
#include "socket_io.h"
#include "wifi_layer.h"

namespace qln::ptpip {
namespace {
constexpr long kClosePauseMs = 100;
}

uint32_t NetworkBackend::EnumDevices(const _QLN_WIFI_ENUM& request) {
  if (request.enumModeFlags & kModeAddressList) detectConnectableDevice(request, devices_, kModeAddressList, false);
  if (request.enumModeFlags & kModeBroadcast) detectConnectableDevice(request, devices_, kModeBroadcast, false);
  return 0;
}

uint32_t NetworkBackend::AppendDevices(const _QLN_WIFI_ENUM& request) {
  // Old marks go first, so that marks found after the call come from this discovery.
  for (NetworkDevice& d : devices_) d.newFlag = 0;
  if (request.enumModeFlags & kModeAddressList) detectConnectableDevice(request, devices_, kModeAddressList, true);
  if (request.enumModeFlags & kModeBroadcast) detectConnectableDevice(request, devices_, kModeBroadcast, true);
  return 0;
}

const void* NetworkBackend::DeviceHandleAt(size_t index) const {
  // Index 0 becomes handle 1, which leaves null free to mean no device.
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(index + 1));
}

const NetworkDevice* NetworkBackend::Record(const void* device) const {
  const uintptr_t position = reinterpret_cast<uintptr_t>(device);
  if (position == 0 || position > devices_.size()) return nullptr;
  return &devices_[position - 1];
}

bool NetworkBackend::FillDeviceInfo(const void* device, _QLN_DEVICEINFO& info) {
  const NetworkDevice* record = Record(device);
  if (!record) return false;
  info.interfaceKind = record->interfaceKind;
  info.ipAddress = record->address;
  std::memcpy(info.cameraName, record->name, sizeof info.cameraName);
  return true;
}

int NetworkBackend::Connect(const NetworkDevice& record, int& fd, bool rediscover) {
  if (rediscover) {
    char address[INET_ADDRSTRLEN] = {};
    in_addr a{record.address};
    ::inet_ntop(AF_INET, &a, address, sizeof address);
    _QLN_WIFI_ENUM request{};
    request.addressList = address;
    // A list of its own leaves devices_ untouched, so record, a reference into it, stays valid.
    NetworkDeviceList found;
    if (detectConnectableDevice(request, found, kModeSingleAddress, false) != 0) return -1;
    if (found.empty()) return kNetwork;
  }
  return CWiFiLayer::openConnection(record.address, fd);
}

int NetworkBackend::OpenConnection(CPTPController& session) {
  const NetworkDevice* record = Record(session.device());
  if (!record) {
    session.setLastError(kSessSetupFailed);
    return kOther;
  }
  int result = kOther;
  // The first attempt uses the stored address directly; the second, made only after kNetwork or
  // kTimeout, needs the camera to answer a discovery first. Any other result, such as the -1 of a
  // failed re-discovery, ends the loop at once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      session.setLastError(kSessSetupFailed);
      return kOther;
    }
    result = Connect(*record, fd, attempt == 1);
    if (result == kOk) {
      session.socket() = fd;
      session.unreadBytes() = 0;
      session.setLastError(0);
      return kOk;
    }
    CloseSocket(fd);
    session.socket() = -1;
    if (result != kNetwork && result != kTimeout) break;
  }
  // After kNetwork or kTimeout the session's last error is left as it was, and the result alone
  // tells the caller.
  if (result != kNetwork && result != kTimeout) session.setLastError(kSessSetupFailed);
  return result;
}

void NetworkBackend::CloseConnection(CPTPController& session) {
  CWiFiLayer::closeConnection(session.socket());
  session.socket() = -1;
  session.unreadBytes() = 0;
  port::sleep_ms(kClosePauseMs);
}

int NetworkBackend::Carry(CPTPController& session, PTPCommandFrame& frame, uint32_t timeoutMs) {
  return CWiFiLayer::execPTPOperation(session.socket(), session.unreadBytes(), frame, timeoutMs);
}

}  // namespace qln::ptpip
