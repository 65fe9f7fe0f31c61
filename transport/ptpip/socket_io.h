#pragma once
// Bounded socket I/O for the PTP/IP stream. Receives block in the kernel under a receive time-out
// of the caller's milliseconds (a time-out below one second is still a time-out), so a large data
// phase lands with few system calls; sends wait with poll() and never raise SIGPIPE.
#include <cstddef>
#include <cstdint>

namespace qln::ptpip {

// Waits for events on fd; 0 ready, kTimeout, or kOther when poll failed.
int WaitReady(int fd, short events, uint32_t timeoutMs);
// Sends the whole buffer (sendCommand). On a failed send it looks for a close request from the
// camera (which closes fd and gives kClosedByCamera).
int SendAll(int& fd, const void* buffer, size_t length, uint32_t timeoutMs, bool more = false);
// Reads exactly length bytes (receiveSub); a wait that brings nothing for timeoutMs is a time-out.
// received, when given, tells how many bytes arrived (also on failure).
int ReceiveExact(int fd, void* buffer, size_t length, uint32_t timeoutMs, size_t* received = nullptr);
// Reads and drops length bytes, so the next container starts where it should; dropped, when
// given, tells how many were dropped (also on failure).
int Drain(int fd, uint64_t length, uint32_t timeoutMs, uint64_t* dropped = nullptr);
// Shuts both directions down and closes fd; fd becomes -1.
void CloseSocket(int& fd);
// A u32 read little-endian.
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace qln::ptpip
