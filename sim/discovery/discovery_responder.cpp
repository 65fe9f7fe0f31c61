#include "sim/discovery_responder.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <sys/socket.h>

#include "port/clock.h"
#include "socket_io.h"

namespace sim {

namespace {
constexpr size_t kMaxDatagram = 1024;
constexpr size_t kMaxReply = 256;
constexpr std::string_view kDiscovery = "DISCOVERY ";
constexpr std::string_view kHttp = " HTTP/1.1";
constexpr std::string_view kHost = "HOST: ";
constexpr std::string_view kService = "SERVICE: DOLV";
constexpr std::string_view kCrlf = "\r\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

bool StartsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }
}  // namespace

bool ParseDiscoveryRequest(const std::string& text, DiscoveryRequest* out) {
  const auto lines = Lines(text);
  if (lines.size() < 4) return false;
  const std::string& first = lines[0];
  if (!StartsWith(first, kDiscovery) || first.size() <= kDiscovery.size() + kHttp.size() ||
      first.compare(first.size() - kHttp.size(), kHttp.size(), kHttp) != 0)
    return false;
  out->target = first.substr(kDiscovery.size(), first.size() - kDiscovery.size() - kHttp.size());
  if (!StartsWith(lines[1], kHost)) return false;
  out->host = lines[1].substr(kHost.size());
  if (!StartsWith(lines[2], "MX: ")) return false;
  return StartsWith(lines[3], kService);
}

DiscoveryResponder::DiscoveryResponder(Camera& camera, DiscoverySettings settings)
    : camera_(camera), settings_(std::move(settings)), stop_(service_.stop_flag()) {}

DiscoveryResponder::~DiscoveryResponder() { stop(); }

bool DiscoveryResponder::start() {
  if (service_.running()) return true;
  net::Fd fd = net::BindUdp(settings_.address, settings_.discovery_port, &error_);
  if (!fd) return false;
  port_ = net::LocalPort(fd.get());
  // A socket bound to a unicast address hears no broadcasts; a second one bound to the
  // interface's broadcast address does, and nothing sent elsewhere reaches either.
  if (const auto broadcast = net::BroadcastAddressOf(settings_.address)) {
    broadcast_fd_ = net::BindUdp(*broadcast, port_, &error_);
    if (!broadcast_fd_) return false;
  }
  service_.start(std::move(fd), [this] { run(); });
  return true;
}

void DiscoveryResponder::stop() {
  service_.stop();
  broadcast_fd_.reset();
}

std::vector<DiscoveryRecord> DiscoveryResponder::records() const {
  std::lock_guard lock(m_);
  return records_;
}

bool DiscoveryResponder::wait_for_records(size_t n, int timeout_ms) const {
  std::unique_lock lock(m_);
  return port::clock().wait_for(cv_, lock, std::chrono::milliseconds(timeout_ms), [&] { return records_.size() >= n; });
}

void DiscoveryResponder::run() {
  std::vector<char> buf(kMaxDatagram + 1);
  std::vector<int> fds{service_.fd()};
  if (broadcast_fd_) fds.push_back(broadcast_fd_.get());
  while (!stop_.load()) {
    const int ready = net::WaitAnyReadable(fds, stop_);
    if (ready < 0) continue;
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fds[static_cast<size_t>(ready)], buf.data(), kMaxDatagram, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
    if (n <= 0) continue;
    // The request ends at its zero byte; a datagram without one is taken whole.
    std::string text(buf.data(), static_cast<size_t>(n));
    text = text.substr(0, text.find('\0'));
    handle(text, net::FormatIPv4(from.sin_addr));
  }
}

void DiscoveryResponder::handle(const std::string& text, const std::string& sender) {
  DiscoveryRecord record;
  record.request = text;
  record.sender = sender;
  DiscoveryRequest request;
  if (!ParseDiscoveryRequest(text, &request)) {
    record.error = "not a discovery request";
  } else {
    record.target = request.target;
    record.host = request.host;
    if (request.target != "*" && request.target != camera_.config().name) {
      record.error = "asks for another camera";
    } else if (request.host != sender) {
      // Connecting back only to the sender keeps a forged datagram from aiming the camera elsewhere.
      record.error = "HOST is not the sender";
    } else if (paused_) {
      record.error = "paused";
    } else {
      answer(record);
    }
  }
  {
    std::lock_guard lock(m_);
    records_.push_back(std::move(record));
  }
  cv_.notify_all();
}

void DiscoveryResponder::answer(DiscoveryRecord& record) {
  const auto host = net::ParseIPv4(record.host);
  if (!host) {
    record.error = "HOST is not an IPv4 address";
    return;
  }
  net::Fd fd = net::BindTcp(settings_.address, 0, &record.error);
  if (!fd) return;
  if (!net::ConnectTcp(fd.get(), *host, settings_.notify_port, stop_, settings_.connect_timeout_ms, &record.error))
    return;
  const std::string dsc = settings_.announced_address.empty() ? net::FormatIPv4(net::LocalAddress(fd.get()))
                                                              : settings_.announced_address;
  const CameraConfig& c = camera_.config();
  std::string notify = "NOTIFY " + record.target + std::string(kHttp) + std::string(kCrlf);
  notify += "DSC: " + dsc + std::string(kCrlf);
  notify += "CAMERANAME: " + c.name + std::string(kCrlf);
  notify += "MODEL: " + c.model + std::string(kCrlf);
  notify += "MX: 5" + std::string(kCrlf);
  notify += "SERVICE: DOLV/1.0" + std::string(kCrlf);
  record.notify = notify;
  std::vector<uint8_t> bytes(notify.begin(), notify.end());
  bytes.push_back(0);
  if (net::WriteAll(fd.get(), bytes, stop_) != net::IoResult::Ok) {
    record.error = "notify not sent";
    return;
  }
  record.answered = true;
  std::vector<uint8_t> reply(kMaxReply);
  size_t got = 0;
  // The reply ends at its zero byte or when the host closes.
  while (got < reply.size()) {
    size_t n = 0;
    const auto r = net::ReadSome(fd.get(), {reply.data() + got, reply.size() - got}, n, stop_, settings_.reply_timeout_ms);
    if (r != net::IoResult::Ok) {
      if (r == net::IoResult::TimedOut && got == 0) record.error = "no reply";
      break;
    }
    got += n;
    if (std::find(reply.begin(), reply.begin() + static_cast<long>(got), 0) != reply.begin() + static_cast<long>(got)) break;
  }
  std::string text(reply.begin(), reply.begin() + static_cast<long>(got));
  record.reply = text.substr(0, text.find('\0'));
}

}  // namespace sim
