#pragma once
// What the initialisation request says about this computer.
#include <cstdint>
#include <ctime>
#include <string>

namespace qln::ptpip {

// The name to send for a system host name: cut at ".local", kept when it is a plain host name
// (letters, digits, '-', '.'; not all digits; not ending in '-' or '.'; under 26 characters),
// otherwise "PC" and the local time as YYYYMMDDhhmm.
std::string HostNameForRequest(const std::string& systemName, std::time_t now);
// getHostName: the name for this host at the clock's current time.
std::string getHostName();
// getHostAddr: the IPv4 address the connected socket is bound to, in host byte order (0 on failure).
uint32_t getHostAddr(int fd);

}  // namespace qln::ptpip
