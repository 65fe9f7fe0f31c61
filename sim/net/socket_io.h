#pragma once
// Socket helpers of the simulated camera's front ends: an owning descriptor and reads and writes
// that give up when the owner's stop flag rises, so a server thread always joins promptly.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include <netinet/in.h>

namespace sim::net {

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(o.release()) {}
  Fd& operator=(Fd&& o) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

enum class IoResult : uint8_t { Ok, Closed, Error, Stopped, TimedOut };

// Poll slice between stop-flag checks.
inline constexpr int kPollSliceMs = 20;

// Reads exactly out.size() bytes. timeout_ms < 0: no limit but the stop flag.
IoResult ReadExact(int fd, std::span<uint8_t> out, const std::atomic<bool>& stop, int timeout_ms = -1);
// Reads what one receive gives, up to out.size(); n receives the count.
IoResult ReadSome(int fd, std::span<uint8_t> out, size_t& n, const std::atomic<bool>& stop, int timeout_ms);
// Writes all of data. On a socket made blocking by BlockingSends each send sleeps in the kernel
// until the stream takes the piece (as a plain sender does); otherwise it waits with poll.
IoResult WriteAll(int fd, std::span<const uint8_t> data, const std::atomic<bool>& stop);
// Makes fd's sends blocking, each wait bounded by one poll slice so the stop flag is still seen.
void BlockingSends(int fd);
// Sleeps ms milliseconds in slices; false when the stop flag rose first.
bool Pause(int ms, const std::atomic<bool>& stop);
// Waits until fd is readable; false on stop or time-out.
bool WaitReadable(int fd, const std::atomic<bool>& stop, int timeout_ms);
// Waits until one of the descriptors is readable (index), or -1 on stop.
int WaitAnyReadable(std::span<const int> fds, const std::atomic<bool>& stop);
// The broadcast address of the interface that has address, if it has one.
std::optional<std::string> BroadcastAddressOf(const std::string& address);
// Connects fd (non-blocking) to address:port within timeout_ms; false with error set otherwise.
bool ConnectTcp(int fd, in_addr address, uint16_t port, const std::atomic<bool>& stop, int timeout_ms, std::string* error);
in_addr LocalAddress(int fd);

std::optional<in_addr> ParseIPv4(const std::string& text);
std::string FormatIPv4(in_addr addr);
// A non-blocking TCP listener bound to address:port (port 0: any free one).
Fd ListenTcp(const std::string& address, uint16_t port, std::string* error);
Fd BindTcp(const std::string& address, uint16_t port, std::string* error);
Fd BindUdp(const std::string& address, uint16_t port, std::string* error);
uint16_t LocalPort(int fd);
void SetNonBlocking(int fd);

}  // namespace sim::net

namespace sim::net {

// A socket served by one thread until stop(): owns the descriptor, the stop flag and the join.
class ServingThread {
 public:
  ServingThread() = default;
  ~ServingThread() { stop(); }
  ServingThread(const ServingThread&) = delete;
  ServingThread& operator=(const ServingThread&) = delete;

  template <class Body>
  void start(Fd fd, Body body) {
    fd_ = std::move(fd);
    stop_ = false;
    thread_ = std::thread(std::move(body));
  }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    fd_.reset();
  }
  bool running() const { return thread_.joinable(); }
  int fd() const { return fd_.get(); }
  const std::atomic<bool>& stop_flag() const { return stop_; }

 private:
  Fd fd_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sim::net
