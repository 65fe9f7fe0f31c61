#include "sim/ptpip_server.h"

#include <algorithm>
#include <optional>
#include <poll.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "socket_io.h"
#include "ptpip_frames.h"

namespace sim {

using net::IoResult;
using namespace ptpip;

namespace {
constexpr size_t kStreamChunk = 1 << 20;
constexpr uint32_t kMaxIgnoredPayload = 1 << 16;  // containers of other types are skipped up to this

struct Container {
  bool close_request = false;
  uint16_t type = 0;
  uint16_t code = 0;
  uint32_t transaction_id = 0;
  std::vector<uint8_t> payload;
};

// Reads one container or the close request; nullopt when the link failed or the framing is not sane.
std::optional<Container> ReadContainer(int fd, const std::atomic<bool>& stop, uint32_t max_data, bool* malformed) {
  uint8_t head[kContainerHeader];
  if (net::ReadExact(fd, {head, 4}, stop) != IoResult::Ok) return std::nullopt;
  const uint32_t length = LoadU32(head);
  if (length == 8) {
    if (net::ReadExact(fd, {head + 4, 4}, stop) != IoResult::Ok) return std::nullopt;
    if (LoadU32(head + 4) == kCloseMarker) return Container{true, 0, 0, 0, {}};
    *malformed = true;
    return std::nullopt;
  }
  if (length < kContainerHeader) {
    *malformed = true;
    return std::nullopt;
  }
  if (net::ReadExact(fd, {head + 4, 8}, stop) != IoResult::Ok) return std::nullopt;
  Container c;
  c.type = LoadU16(head + 4);
  c.code = LoadU16(head + 6);
  c.transaction_id = LoadU32(head + 8);
  const uint32_t payload = length - kContainerHeader;
  const uint32_t limit = c.type == kCommand ? 4 * kMaxCommandParams : c.type == kData ? max_data : kMaxIgnoredPayload;
  if (payload > limit) {
    *malformed = true;
    return std::nullopt;
  }
  c.payload.resize(payload);
  if (net::ReadExact(fd, c.payload, stop) != IoResult::Ok) return std::nullopt;
  return c;
}

std::string HostNameOf(const uint8_t* units, size_t count) {
  std::string name;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t u = LoadU16(units + 2 * i);
    if (u == 0) break;
    name.push_back(u < 0x80 ? static_cast<char>(u) : '?');
  }
  return name;
}
}  // namespace

PtpIpServer::PtpIpServer(Camera& camera, PtpIpSettings settings)
    : camera_(camera), settings_(std::move(settings)), stop_(service_.stop_flag()) {}

PtpIpServer::~PtpIpServer() { stop(); }

bool PtpIpServer::start() {
  if (service_.running()) return true;
  net::Fd fd = net::ListenTcp(settings_.address, settings_.port, &error_);
  if (!fd) return false;
  port_ = net::LocalPort(fd.get());
  service_.start(std::move(fd), [this] { run(); });
  return true;
}

void PtpIpServer::stop() { service_.stop(); }

std::vector<InitRecord> PtpIpServer::init_records() const {
  std::lock_guard lock(records_m_);
  return records_;
}

void PtpIpServer::run() {
  while (!stop_.load()) {
    if (!net::WaitReadable(service_.fd(), stop_, -1)) continue;
    net::Fd conn(::accept4(service_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!conn) continue;
    // The data phase goes out as a plain sender's would: 1 MiB pieces, each a blocking send.
    net::BlockingSends(conn.get());
    // Header, data and response go out as separate writes: without this, Nagle and the host's
    // delayed ACK hold every transaction back by tens of milliseconds.
    const int one = 1;
    ::setsockopt(conn.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ++connections_;
    serve(conn.get());
    ::shutdown(conn.get(), SHUT_RDWR);
    camera_.link_closed(LinkKind::Network);
  }
}

void PtpIpServer::serve(int fd) {
  if (initialise(fd)) carry_transactions(fd);
}

// Answers initialisation requests until one is acknowledged; false when the link ends first.
bool PtpIpServer::initialise(int fd) {
  for (;;) {
    uint8_t req[kInitRequestLength];
    if (net::ReadExact(fd, {req, 8}, stop_) != IoResult::Ok) return false;
    ++init_requests_;
    InitRecord record;
    record.length = LoadU32(req);
    record.type = LoadU32(req + 4);
    if (record.length != kInitRequestLength || record.type != kInitRequestType) {
      ++protocol_errors_;
      std::lock_guard lock(records_m_);
      records_.push_back(record);
      return false;
    }
    if (net::ReadExact(fd, {req + 8, kInitRequestLength - 8}, stop_) != IoResult::Ok) return false;
    record.initiator_id_ok = std::equal(settings_.initiator_id.begin(), settings_.initiator_id.end(), req + 8);
    record.host_address = LoadU32(req + 24);
    record.host_name = HostNameOf(req + 28, 27);
    {
      std::lock_guard lock(records_m_);
      records_.push_back(record);
    }
    if (!record.initiator_id_ok) {
      ++protocol_errors_;
      net::WriteAll(fd, InitFail(ptp::rc::GeneralError), stop_);
      return false;
    }
    uint32_t fail_code = 0;
    switch (camera_.next_init_answer(&fail_code)) {
      case Camera::InitAnswer::Ack:
        return net::WriteAll(fd, InitAck(settings_.responder_id, camera_.config().name), stop_) == IoResult::Ok;
      case Camera::InitAnswer::Busy:
        if (net::WriteAll(fd, InitFail(ptp::rc::DeviceBusy), stop_) != IoResult::Ok) return false;
        continue;  // the host asks again on the same connection
      case Camera::InitAnswer::Fail:
        net::WriteAll(fd, InitFail(fail_code), stop_);
        continue;
      case Camera::InitAnswer::WrongResponderId: {
        qln::PtpIpIdentifier wrong = settings_.responder_id;
        for (auto& b : wrong) b ^= 0xA5;
        net::WriteAll(fd, InitAck(wrong, camera_.config().name), stop_);
        continue;
      }
      case Camera::InitAnswer::Silence:
        continue;  // read whatever comes, never answer
    }
  }
}

void PtpIpServer::carry_transactions(int fd) {
  std::optional<Container> ahead;
  for (;;) {
    bool malformed = false;
    std::optional<Container> c = ahead ? std::move(ahead) : ReadContainer(fd, stop_, settings_.max_host_data, &malformed);
    ahead.reset();
    if (!c) {
      if (malformed) ++protocol_errors_;
      if (stop_.load()) {
        // The camera going away tells its host, as it would before powering off; one try, never a wait.
        const auto close = CloseRequest();
        (void)::send(fd, close.data(), close.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      return;
    }
    if (c->close_request) {
      ++close_requests_;
      return;
    }
    if (c->type != kCommand) {
      ++protocol_errors_;  // a stray data or other container: skipped
      continue;
    }
    Request request;
    request.code = c->code;
    request.transaction_id = c->transaction_id;
    for (size_t i = 0; i + 4 <= c->payload.size(); i += 4) request.params.push_back(LoadU32(&c->payload[i]));

    if (camera_.data_phase(request.code) == DataPhase::ToCamera) {
      std::optional<Container> data = ReadContainer(fd, stop_, settings_.max_host_data, &malformed);
      if (!data) {
        if (malformed) ++protocol_errors_;
        return;
      }
      if (!data->close_request && data->type == kData) {
        request.data = std::move(data->payload);
      } else {
        ahead = std::move(data);  // the host sent no data phase; run with none
      }
    }

    Response r = camera_.execute(request);
    if (r.fault.silence) continue;
    // A late answer: the host has given up on it by now and may already be sending its next command.
    if (r.fault.delay_ms > 0 && !net::Pause(static_cast<int>(r.fault.delay_ms), stop_)) return;
    if (r.fault.close_request) {
      net::WriteAll(fd, CloseRequest(), stop_);
      return;
    }
    // Answers of an earlier transaction still in the stream, each carrying a parameter.
    for (uint32_t i = 0; i < r.fault.stale_answers; ++i) {
      const uint32_t stale[] = {i};
      if (net::WriteAll(fd, ResponseContainer(ptp::rc::OK, request.transaction_id - 1, stale), stop_) != IoResult::Ok)
        return;
    }
    if (r.data) {
      const uint64_t size = r.data->size();
      const uint64_t total = std::min<uint64_t>(kContainerHeader + size + r.fault.oversize_bytes, 0xFFFFFFFFu);
      if (net::WriteAll(fd, ContainerHeader(static_cast<uint32_t>(total), kData, request.code, request.transaction_id),
                        stop_) != IoResult::Ok)
        return;
      const uint64_t send_limit = r.fault.drop_after_bytes ? std::min(*r.fault.drop_after_bytes, size) : size;
      std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(send_limit, 1), kStreamChunk)));
      const uint64_t stall_at = r.fault.stall_after_bytes.value_or(send_limit);
      for (uint64_t sent = 0; sent < send_limit;) {
        if (sent == stall_at && !net::Pause(static_cast<int>(r.fault.stall_ms), stop_)) return;
        const uint64_t until = sent < stall_at ? std::min(stall_at, send_limit) : send_limit;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), until - sent));
        r.data->read(sent, {chunk.data(), n});
        if (net::WriteAll(fd, {chunk.data(), n}, stop_) != IoResult::Ok) return;
        sent += n;
      }
      if (r.fault.drop_after_bytes) return;  // the link drops in the middle of the data phase
      if (r.fault.oversize_bytes > 0) {
        std::vector<uint8_t> surplus(r.fault.oversize_bytes, 0xEE);
        if (net::WriteAll(fd, surplus, stop_) != IoResult::Ok) return;
      }
    }
    if (net::WriteAll(fd, ResponseContainer(r.code, request.transaction_id, r.params), stop_) != IoResult::Ok) return;
  }
}

}  // namespace sim
