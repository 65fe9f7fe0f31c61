#pragma once
// The network back end's connection work: the TCP connection with its initialisation exchange,
// one PTP transaction as containers over the stream, and the close.
#include <cstdint>

namespace qln {
class PTPCommandFrame;
}

namespace qln::ptpip {

class CWiFiLayer {
 public:
  // Connects fd to ipv4 (network byte order) and runs the initialisation exchange. On every
  // failure fd is closed and becomes -1.
  static int openConnection(uint32_t ipv4, int& fd);
  // One transaction. A receive time-out keeps the connection: `unread` counts what is left of the
  // container being read, and the next transaction drops it and any late answer of this one
  // (containers carrying another transaction id) before it reads its own. When the stream can no
  // longer be trusted (a failed read or write, a malformed container, the camera closing it) the
  // socket is closed, so later transactions fail cleanly.
  static int execPTPOperation(int& fd, uint64_t& unread, PTPCommandFrame& frame, uint32_t timeoutMs);
  // Sends the close request, shuts down and closes fd; the send result.
  static int closeConnection(int& fd);
};

}  // namespace qln::ptpip
