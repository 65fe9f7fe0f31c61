/*
 * Speaks PTP/IP to the camera over TCP: connects, exchanges the initialisation request and its
 * acknowledgement, then carries each operation as a command, an optional data phase and a
 * response. openConnection must succeed before execPTPOperation is used. Between operations two
 * values owned by the caller carry the state: fd, which becomes -1 when the socket is closed, and
 * unread, the payload bytes of a container that a time-out left in the stream. Received containers
 * are matched to their operation by transaction id.
 */
#include "wifi_layer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "../engine/ptp_frame.h"
#include "../engine/transaction_id.h"
#include "host_identity.h"
#include "port/clock.h"
#include "qln/ptpip_settings.h"
#include "result_codes.h"
#include "socket_io.h"

namespace qln::ptpip {
namespace {

constexpr uint32_t kInitRequestLength = 82;
constexpr uint32_t kInitRequestType = 1;
constexpr uint32_t kInitFailedType = 5;
constexpr uint32_t kDeviceBusy = 0x2019;
constexpr size_t kAckLength = 68;
constexpr size_t kResponderIdOffset = 12;
constexpr size_t kHostNameBytes = 54;
constexpr int kMaxInitRequests = 6;
constexpr long kBusyPauseMs = 500;
constexpr uint32_t kHandshakeTimeoutMs = 15000;
constexpr uint32_t kCloseTimeoutMs = 15000;
constexpr int kReceiveBufferBytes = 0x100000;
constexpr size_t kHeaderLength = 12;
constexpr uint32_t kCloseRequestLength = 8;
constexpr uint32_t kCloseRequestCode = 0xFFFFFFFF;

enum ContainerType : uint16_t { kCommand = 1, kData = 2, kResponse = 3 };

constexpr int kMaxStaleContainers = 16;

struct Header {
  uint32_t length = 0;
  uint16_t type = 0;
  uint16_t code = 0;
  uint32_t transactionId = 0;
};

// The close request, or a container header of at least 12 bytes. A close request closes fd. A
// time-out before the first byte is kTimeout (the stream is where it was); one inside the header
// is kOther, since the place in the stream is lost.
int ReadHeader(int& fd, Header& h, uint32_t timeoutMs) {
  uint8_t bytes[kHeaderLength];
  size_t got = 0;
  if (int r = ReceiveExact(fd, bytes, 4, timeoutMs, &got); r != kOk) return r == kTimeout && got > 0 ? kOther : r;
  h.length = Le32(bytes);
  if (h.length == kCloseRequestLength) {
    if (int r = ReceiveExact(fd, bytes + 4, 4, timeoutMs); r != kOk) return r == kTimeout ? kOther : r;
    if (Le32(bytes + 4) == kCloseRequestCode) {
      CloseSocket(fd);
      return kClosedByCamera;
    }
    return kOther;
  }
  // Lets ReadOwnHeader subtract the 12 header bytes without wrapping below zero.
  if (h.length < kHeaderLength) return kOther;
  if (int r = ReceiveExact(fd, bytes + 4, 8, timeoutMs); r != kOk) return r == kTimeout ? kOther : r;
  h.type = Le16(bytes + 4);
  h.code = Le16(bytes + 6);
  h.transactionId = Le32(bytes + 8);
  return kOk;
}

int MapConnectErrno(int e) {
  switch (e) {
    case ENETUNREACH:
    case ECONNREFUSED: return kNetwork;
    case ETIMEDOUT: return kTimeout;
    default: return kSocketError;
  }
}

int Connect(int& fd, uint32_t ipv4) {
  // Non-blocking mode lets WaitReady bound the connect to 15 seconds. The old flags come back once
  // connected; on failure the socket is closed instead.
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int one = 1;
  if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) {
    CloseSocket(fd);
    return kSocketError;
  }
  // Set before connect, because TCP agrees on its window scaling during the connection set-up. A
  // refusal is ignored, unlike that of TCP_NODELAY, which ends the attempt.
  int rcvbuf = kReceiveBufferBytes;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(PtpIpPort());
  peer.sin_addr.s_addr = ipv4;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
    int result = kOk;
    if (errno == EINPROGRESS) {
      // The socket turns writable when the attempt has ended either way, so SO_ERROR must then
      // tell success from failure.
      const int w = WaitReady(fd, POLLOUT, kHandshakeTimeoutMs);
      int error = 0;
      socklen_t length = sizeof error;
      if (w == kTimeout) result = kTimeout;
      else if (w != kOk) result = MapConnectErrno(errno);
      else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) result = kNetwork;
    } else {
      result = MapConnectErrno(errno);
    }
    if (result != kOk) {
      CloseSocket(fd);
      return result;
    }
  }
  ::fcntl(fd, F_SETFL, flags);
  return kOk;
}

// The 82 bytes hold the length at 0, the type at 4, the identifier at 8, the address at 24 and the
// name from 28 to the end. Numbers go out low byte first, so an address value of 0x01020304 is
// sent as 04 03 02 01.
void BuildInitRequest(uint8_t (&request)[kInitRequestLength], uint32_t localAddress, const std::string& hostName) {
  std::memset(request, 0, sizeof request);
  PutLe32(request, kInitRequestLength);
  PutLe32(request + 4, kInitRequestType);
  const PtpIpIdentifier initiator = InitiatorId();
  std::memcpy(request + 8, initiator.data(), initiator.size());
  PutLe32(request + 24, localAddress);
  // Each character takes two bytes, the high one left zero by memset: "PC" becomes 50 00 43 00. A
  // name of 25 characters fills 50 of the 54 bytes, so zeros still follow it.
  for (size_t i = 0; i < hostName.size() && 2 * i + 1 < kHostNameBytes; ++i)
    request[28 + 2 * i] = static_cast<uint8_t>(hostName[i]);
}

// One answer of at most 68 bytes; a longer acknowledgement is drained so the stream stays whole.
int ReceiveInitAnswer(int& fd, uint8_t (&answer)[kAckLength], size_t& received) {
  if (int r = ReceiveExact(fd, answer, 4, kHandshakeTimeoutMs); r != kOk) return r;
  const uint32_t length = Le32(answer);
  if (length < 8) {
    received = length;
    return kOk;
  }
  // An answer of 100 bytes is read up to 68, the other 32 are drained, and 68 is reported.
  const size_t wanted = std::min<size_t>(length, kAckLength);
  if (int r = ReceiveExact(fd, answer + 4, wanted - 4, kHandshakeTimeoutMs); r != kOk) return r;
  if (length == kCloseRequestLength && Le32(answer + 4) == kCloseRequestCode) {
    CloseSocket(fd);
    return kClosedByCamera;
  }
  if (int r = Drain(fd, length - wanted, kHandshakeTimeoutMs); r != kOk) return r;
  received = wanted;
  return kOk;
}

int Handshake(int& fd) {
  const std::string hostName = getHostName();
  if (hostName.empty()) return kOther;
  uint8_t request[kInitRequestLength];
  BuildInitRequest(request, getHostAddr(fd), hostName);
  for (int attempt = 1;; ++attempt) {
    if (int r = SendAll(fd, request, sizeof request, kHandshakeTimeoutMs); r != kOk) {
      CloseSocket(fd);
      return r;
    }
    uint8_t answer[kAckLength] = {};
    size_t received = 0;
    if (int r = ReceiveInitAnswer(fd, answer, received); r != kOk) {
      CWiFiLayer::closeConnection(fd);
      return r;
    }
    if (received == kAckLength) {
      const PtpIpIdentifier responder = ResponderId();
      if (std::memcmp(answer + kResponderIdOffset, responder.data(), responder.size()) != 0) {
        CWiFiLayer::closeConnection(fd);
        return kOther;
      }
      ResetTransactionId();
      return kOk;
    }
    if (received != 12) {
      CWiFiLayer::closeConnection(fd);
      return kOther;
    }
    const bool busy = Le32(answer + 4) == kInitFailedType && Le32(answer + 8) == kDeviceBusy;
    // A busy camera is asked up to six times with five pauses of 500 ms between, 2.5 seconds of
    // waiting in all. A first kNetwork then lets the back end re-discover the camera and connect
    // once more.
    if (!busy || attempt == kMaxInitRequests) {
      CWiFiLayer::closeConnection(fd);
      return kNetwork;
    }
    port::sleep_ms(kBusyPauseMs);
  }
}

// One transaction over the stream. A receive that times out keeps the connection: what is left of
// the container being read is counted in `unread`, and the next transaction drops it together
// with every container of another transaction (the late answer of this one) before it reads its
// own. Any other failure closes the socket, since the stream has lost its place.
class Transaction {
 public:
  // fd and unread are references to the caller's values, so a closed socket or leftover bytes are
  // still known when the next Transaction is made.
  Transaction(int& fd, uint64_t& unread, PTPCommandFrame& frame, uint32_t timeoutMs)
      : fd_(fd), unread_(unread), frame_(frame), timeout_(timeoutMs) {}

  int Run() {
    if (fd_ < 0) return kNoSocket;
    // Even a time-out closes the socket here, because part of the command may already be in the
    // stream.
    if (int r = CommandPhase(); r != kOk) return Broken(r);
    // A data phase that does not return kOk ends the run, since the response may already have been
    // read in its place.
    if (frame_.direction != FrameDirection::None)
      if (int r = DataPhase(); r != kOk) return r;
    return ResponsePhase();
  }

 private:
  int Broken(int result) {
    CloseSocket(fd_);
    unread_ = 0;
    return result;
  }
  // After a time-out with 600 of 1000 payload bytes read, unread_ is 400 and the socket stays
  // open; the next transaction drops those 400 first.
  int Failed(int result) { return result == kTimeout ? result : Broken(result); }

  int CommandPhase() {
    // The cap keeps the parameters within container, which has room for kMaxFrameParams. Two
    // parameters give a length of 20.
    const uint32_t count = std::min(frame_.paramCount, kMaxFrameParams);
    uint8_t container[kHeaderLength + 4 * kMaxFrameParams];
    const uint32_t length = static_cast<uint32_t>(kHeaderLength + 4 * count);
    id_ = NextTransactionId();
    PutLe32(container, length);
    PutLe16(container + 4, kCommand);
    PutLe16(container + 6, static_cast<uint16_t>(frame_.operationCode));
    PutLe32(container + 8, id_);
    for (uint32_t i = 0; i < count; ++i) PutLe32(container + kHeaderLength + 4 * i, frame_.params[i]);
    return SendAll(fd_, container, length, timeout_);
  }

  // Drops what is left of the container last read, bounded by its length field.
  int DropUnread() {
    uint64_t dropped = 0;
    const int r = Drain(fd_, unread_, timeout_, &dropped);
    unread_ -= dropped;
    return r;
  }

  // The header of this transaction's next container; the payload is then counted in unread_.
  int ReadOwnHeader(Header& h) {
    // Each pass first drops the payload left by the container before it. Sixteen headers with
    // another id are passed over; the seventeenth gives kOther.
    for (int stale = 0;; ++stale) {
      if (int r = DropUnread(); r != kOk) return r;
      if (int r = ReadHeader(fd_, h, timeout_); r != kOk) return r;
      unread_ = h.length - kHeaderLength;
      if (h.transactionId == id_) return kOk;
      if (stale == kMaxStaleContainers) return kOther;
    }
  }

  int ReadPayload(void* into, size_t length) {
    size_t got = 0;
    const int r = ReceiveExact(fd_, into, length, timeout_, &got);
    unread_ -= got;
    return r;
  }

  int DataPhase() {
    if (frame_.direction == FrameDirection::ToCamera) {
      const uint32_t size = std::min(frame_.dataSize, frame_.capacity());
      uint8_t header[kHeaderLength];
      PutLe32(header, static_cast<uint32_t>(kHeaderLength + size));
      PutLe16(header + 4, kData);
      PutLe16(header + 6, static_cast<uint16_t>(frame_.operationCode));
      PutLe32(header + 8, id_);
      // While a payload follows, the header may wait in the kernel to travel with it. With size 0
      // it must go out at once, and the second SendAll has nothing to send.
      if (int r = SendAll(fd_, header, sizeof header, timeout_, size > 0); r != kOk) return Broken(r);
      if (int r = SendAll(fd_, frame_.data(), size, timeout_); r != kOk) return Broken(r);
      return kOk;
    }
    Header h;
    if (int r = ReadOwnHeader(h); r != kOk) return Failed(r);
    if (h.type == kData) {
      // Straight into the frame's area (the caller's buffer for objects); a surplus beyond the
      // capacity is cut and dropped.
      const uint32_t kept = static_cast<uint32_t>(std::min<uint64_t>(unread_, frame_.capacity()));
      // With 5000 bytes sent and room for 4096, this reads 4096, DropUnread removes 904 and
      // dataSize becomes 4096.
      if (int r = ReadPayload(frame_.data(), kept); r != kOk) return Failed(r);
      if (int r = DropUnread(); r != kOk) return Failed(r);
      frame_.dataSize = kept;
      return kOk;
    }
    // Emptying the container leaves the stream at a boundary, so the connection stays open
    // although the operation fails.
    if (int r = DropUnread(); r != kOk) return Failed(r);
    if (h.type == kResponse) {
      // Answered without data: the operation fails even for 0x2001.
      frame_.responseCode = h.code;
      // A code of 0 would read as kOk, so it is replaced.
      return h.code != 0 ? static_cast<int>(h.code) : static_cast<int>(kOther);
    }
    return kUnexpectedContainer;
  }

  int ResponsePhase() {
    Header h;
    if (int r = ReadOwnHeader(h); r != kOk) return Failed(r);
    frame_.responseCode = h.code;
    // If the camera sends three parameters and one is wanted, one is read and eight bytes are
    // dropped. If it sends one and three are wanted, responseParamCount falls to 1.
    const uint32_t sent = static_cast<uint32_t>(std::min<uint64_t>(unread_ / 4, kMaxFrameParams));
    const uint32_t wanted = std::min(frame_.responseParamCount, kMaxFrameParams);
    if (sent < wanted) frame_.responseParamCount = sent;
    const uint32_t taken = std::min(sent, wanted);
    uint8_t params[4 * kMaxFrameParams];
    if (int r = ReadPayload(params, 4 * taken); r != kOk) return Failed(r);
    for (uint32_t i = 0; i < taken; ++i) frame_.params[i] = Le32(params + 4 * i);
    // Parameters nobody asked for would otherwise be read as the next transaction's response.
    if (int r = DropUnread(); r != kOk) return Failed(r);
    return h.code == kPtpResponseOk ? static_cast<int>(kOk) : static_cast<int>(h.code);
  }

  int& fd_;
  uint64_t& unread_;
  PTPCommandFrame& frame_;
  uint32_t timeout_;
  uint32_t id_ = 0;
};

}  // namespace

int CWiFiLayer::openConnection(uint32_t ipv4, int& fd) {
  if (fd < 0) return kNoSocket;
  if (int r = Connect(fd, ipv4); r != kOk) return r;
  return Handshake(fd);
}

int CWiFiLayer::execPTPOperation(int& fd, uint64_t& unread, PTPCommandFrame& frame, uint32_t timeoutMs) {
  return Transaction(fd, unread, frame, timeoutMs).Run();
}

int CWiFiLayer::closeConnection(int& fd) {
  // A socket already closed counts as success, so error paths can call this without checking.
  if (fd < 0) return kOk;
  uint8_t request[8];
  PutLe32(request, kCloseRequestLength);
  PutLe32(request + 4, kCloseRequestCode);
  const int r = SendAll(fd, request, sizeof request, kCloseTimeoutMs);
  CloseSocket(fd);
  return r;
}

}  // namespace qln::ptpip
