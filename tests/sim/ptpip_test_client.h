/*
 * Plays the host's side of a PTP/IP link over a blocking loopback socket, so tests can look at the
 * raw bytes a server sends. Packets are built with the little-endian put helpers and read back by
 * their leading length field, first as bytes and then, where wanted, as a parsed container. A test
 * does the handshake first, then runs whole transactions or sends and reads the containers itself.
 * Both ways share one stream, so whatever is left unread is what the next read gets. Timeouts keep
 * a silent server from hanging a test.
 */
#pragma once
// A small PTP/IP host for the simulator's tests, written apart from the transport library.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qln/ptpip_settings.h"

namespace simtest {

// Shifting makes the order little-endian on any machine: 0x7F000001 is stored as 01 00 00 7F.
inline void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
inline void PutU16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
// The top byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or more
// would run into the sign bit.
inline uint32_t GetU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// length counts the 12-byte header as well as the payload. type is 1 for a command, 2 for data, 3
// for a response, and 0xFFFF where read_container() met a close request.
struct Container {
  uint32_t length = 0;
  uint16_t type = 0;
  uint16_t code = 0;
  uint32_t tid = 0;
  std::vector<uint8_t> payload;
  std::vector<uint32_t> params() const {
    std::vector<uint32_t> p;
    // Whole four-byte values only: a payload of 10 bytes gives two parameters and its last two
    // bytes are ignored.
    for (size_t i = 0; i + 4 <= payload.size(); i += 4) p.push_back(GetU32(&payload[i]));
    return p;
  }
};

struct Transaction {
  bool ok = false;  // a response arrived
  std::optional<Container> data;
  Container response;
};

class PtpIpTestClient {
 public:
  explicit PtpIpTestClient(uint16_t port, int timeout_ms = 2000) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Split into seconds and microseconds: 300 ms becomes 0 and 300000. A failed connect shows
    // only in connected(), as a constructor has no result to return.
    timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  }
  ~PtpIpTestClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  PtpIpTestClient(const PtpIpTestClient&) = delete;
  PtpIpTestClient& operator=(const PtpIpTestClient&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }

  static std::vector<uint8_t> InitRequest(const qln::PtpIpIdentifier& id, const std::string& host = "studio") {
    std::vector<uint8_t> r;
    // 82 = 4 length + 4 type + 16 identifier + 4 address + 27 two-byte name units. A shorter name
    // is padded with zeros, a longer one is cut at 27 units.
    PutU32(r, 82);
    PutU32(r, 1);
    r.insert(r.end(), id.begin(), id.end());
    PutU32(r, 0x7F000001);
    for (size_t i = 0; i < 27; ++i) PutU16(r, i < host.size() ? static_cast<uint8_t>(host[i]) : 0);
    return r;
  }

  bool send(const std::vector<uint8_t>& bytes) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE could end the
    // whole test process. A partial write also counts as failure.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  bool read_exact(uint8_t* p, size_t n) {
    size_t done = 0;
    while (done < n) {
      // TCP may deliver a packet in pieces, so reading goes on until n bytes are in. End of
      // stream, an error or a timeout gives false, and the bytes read so far are gone from the
      // stream.
      const ssize_t r = ::recv(fd_, p + done, n - done, 0);
      if (r <= 0) return false;
      done += static_cast<size_t>(r);
    }
    return true;
  }

  // Reads an answer whose length field leads (init answers, containers, the close request).
  std::optional<std::vector<uint8_t>> read_packet(uint32_t max = 512u << 20) {
    uint8_t len[4];
    if (!read_exact(len, 4)) return std::nullopt;
    const uint32_t n = GetU32(len);
    // Checked before the buffer is sized: below 8 there is no room for length and type, and the
    // upper limit stops a wrong length from claiming a huge allocation.
    if (n < 8 || n > max) return std::nullopt;
    std::vector<uint8_t> p(len, len + 4);
    p.resize(n);
    if (!read_exact(p.data() + 4, n - 4)) return std::nullopt;
    return p;
  }

  std::optional<Container> read_container() {
    auto p = read_packet();
    if (!p) return std::nullopt;
    Container c;
    c.length = GetU32(p->data());
    if (p->size() == 8) {  // the close request
      c.type = 0xFFFF;
      return c;
    }
    if (p->size() < 12) return std::nullopt;
    c.type = GetU16(p->data() + 4);
    c.code = GetU16(p->data() + 6);
    c.tid = GetU32(p->data() + 8);
    c.payload.assign(p->begin() + 12, p->end());
    return c;
  }

  // The initialisation exchange with the default identifiers; true on an ack.
  bool handshake() {
    if (!send(InitRequest(qln::InitiatorId()))) return false;
    auto a = read_packet();
    return a && a->size() >= 68 && GetU32(a->data() + 4) == 2;
  }

  void send_command(uint16_t code, uint32_t tid, const std::vector<uint32_t>& params) {
    std::vector<uint8_t> c;
    PutU32(c, static_cast<uint32_t>(12 + 4 * params.size()));
    PutU16(c, 1);
    PutU16(c, code);
    PutU32(c, tid);
    for (uint32_t p : params) PutU32(c, p);
    send(c);
  }

  void send_data(uint16_t code, uint32_t tid, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> c;
    PutU32(c, static_cast<uint32_t>(12 + data.size()));
    PutU16(c, 2);
    PutU16(c, code);
    PutU32(c, tid);
    c.insert(c.end(), data.begin(), data.end());
    send(c);
  }

  Transaction transact(uint16_t code, const std::vector<uint32_t>& params = {},
                       const std::optional<std::vector<uint8_t>>& data_out = std::nullopt) {
    const uint32_t tid = ++tid_;
    send_command(code, tid, params);
    if (data_out) send_data(code, tid, *data_out);
    Transaction t;
    auto c = read_container();
    // A data container may come ahead of the response. If the first container is not data, it is
    // taken as the response and data stays empty.
    if (c && c->type == 2) {
      t.data = std::move(c);
      c = read_container();
    }
    // The response never came: ok stays false, but data already received is kept for the caller.
    if (!c) return t;
    t.response = *c;
    t.ok = c->type == 3;
    return t;
  }

  void send_close_request() {
    std::vector<uint8_t> c;
    PutU32(c, 8);
    PutU32(c, 0xFFFFFFFF);
    send(c);
  }

  // True when the peer closed the stream (a read returns end of stream).
  bool peer_closed() {
    // Blocks up to the receive timeout. A waiting byte is consumed and gives false, as does a
    // timeout, so read everything expected before asking.
    uint8_t b;
    return ::recv(fd_, &b, 1, 0) == 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  uint32_t tid_ = 0;
};

}  // namespace simtest
