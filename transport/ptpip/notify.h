#pragma once
// The camera's notify message and the window in which discovery accepts them.
#include <cstdint>
#include <string>

#include "network_device.h"

namespace qln::ptpip {

// checkReceiveStr: true when text is a valid notify for targetName ("* " or "NAME "); fills the
// record's address (network byte order) and name.
bool checkReceiveStr(const std::string& text, const std::string& targetName, NetworkDevice& record);

struct NotifyWindow {
  std::string targetName;
  int mode = 0;
  uint32_t interfaceKind = kInterfaceWired;
  size_t targetCount = 0;
  bool append = false;
  uint32_t lengthMs = 5000;
};

// waitConnectableDeviceNotify: serves notifies on the listening socket until the window ends.
// Returns the number of valid notifies. Connections are read without blocking, so silent peers
// cannot stretch the window; a notify counts only when it comes from the address it announces.
int waitConnectableDeviceNotify(int listener, const NotifyWindow& window, NetworkDeviceList& devices);

}  // namespace qln::ptpip
