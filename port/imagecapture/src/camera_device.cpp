#include "port/imagecapture/camera_device.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "port/imagecapture/link_recovery.h"
#include "port/imagecapture/ptp_container.h"

namespace port::ic {
namespace {

constexpr uint16_t kOpenSession = 0x1002;
constexpr uint16_t kCloseSession = 0x1003;
constexpr uint16_t kGetDeviceInfo = 0x1001;
constexpr uint16_t kResponseOk = 0x2001;
constexpr uint16_t kSessionAlreadyOpen = 0x201E;
constexpr uint32_t kSessionId = 1;
// Events waiting at one poll are delivered in one go, but a chattering endpoint cannot hold the
// caller forever.
constexpr int kMaxEventsPerPoll = 32;
constexpr std::size_t kEventBufferSize = 1024;  // a multiple of every interrupt packet size

// The session requests are the framework's own transactions; as PTP asks, OpenSession carries
// transaction id 0, and CloseSession follows it with 1.
std::array<uint8_t, 16> session_command(uint16_t code, uint32_t transaction_id, bool with_session_id) {
  std::array<uint8_t, 16> c{};
  const uint32_t length = with_session_id ? 16 : 12;
  write_header(c.data(), {length, static_cast<uint16_t>(ContainerType::command), code, transaction_id});
  if (with_session_id) write_u32(c.data() + 12, kSessionId);
  return c;
}

// GetDeviceInfo is the one operation a camera answers outside a session: a host reads the model
// before it decides to open one.
bool allowed_outside_session(std::span<const uint8_t> command) {
  return command.size() >= kContainerHeaderSize && read_u16(command.data() + 6) == kGetDeviceInfo;
}

uint16_t response_code(const TransactionResult& r) {
  if (!r.ok() || r.response_size < kContainerHeaderSize) return 0;
  return read_u16(r.response.data() + 6);
}

}  // namespace

CameraDevice::CameraDevice(DeviceSource& source, std::string key, DeviceDescription description)
    : source_(source), key_(std::move(key)), description_(std::move(description)) {}

CameraDevice::~CameraDevice() = default;

void CameraDevice::setDelegate(CameraDeviceDelegate* delegate) {
  std::lock_guard<std::mutex> g(m_);
  delegate_ = delegate;
}

CameraDeviceDelegate* CameraDevice::delegate() const {
  std::lock_guard<std::mutex> g(m_);
  return delegate_;
}

bool CameraDevice::hasOpenSession() const {
  std::lock_guard<std::mutex> g(m_);
  return session_open_;
}

bool CameraDevice::lost() const {
  std::lock_guard<std::mutex> g(m_);
  return lost_;
}

std::string CameraDevice::name() const {
  std::lock_guard<std::mutex> g(m_);
  return description_.name;
}

std::string CameraDevice::serialNumberString() const {
  std::lock_guard<std::mutex> g(m_);
  return description_.serial;
}

void CameraDevice::updateIdentity(const DeviceDescription& scanned) {
  std::lock_guard<std::mutex> g(m_);
  if (description_.name.empty()) description_.name = scanned.name;
  if (description_.serial.empty()) description_.serial = scanned.serial;
}

OpenFailure CameraDevice::openFailure() const {
  std::lock_guard<std::mutex> g(m_);
  return open_failure_;
}

bool CameraDevice::ensure_link() {
  if (link_) return true;
  if (lost_) return false;
  OpenFailure why = OpenFailure::other;
  link_ = source_.open(key_, why);
  const OpenFailure before = open_failure_;
  open_failure_ = link_ ? OpenFailure::none : why;
  if (why == OpenFailure::gone) lost_ = true;
  if (open_failure_ != before) note_open_failure();
  return link_ != nullptr;
}

// Once per change, what the user can do about a camera that cannot be opened.
void CameraDevice::note_open_failure() const {
  char ids[16];
  std::snprintf(ids, sizeof ids, "%04x:%04x", description_.vendor_id & 0xFFFF, description_.product_id & 0xFFFF);
  const std::string device = "USB camera \"" + (description_.name.empty() ? std::string("?") : description_.name) +
                             "\" (" + ids + ", " + key_ + ")";
  switch (open_failure_) {
    case OpenFailure::busy:
      log_line(device + " is busy: another program holds it, such as the desktop's camera monitor that mounts "
                        "cameras for the file manager; close or unmount it there, then try again");
      break;
    case OpenFailure::access:
      log_line(device + " gives no permission to open it: install the udev rule of the build tree "
                        "(udev/60-capdeck-still-image.rules, see README.md), then plug the camera in again");
      break;
    case OpenFailure::other: log_line(device + " could not be opened"); break;
    case OpenFailure::none:
      log_line(device + " is open now");
      break;
    case OpenFailure::gone: break;
  }
}

void CameraDevice::note_status(LinkStatus s) {
  if (s == LinkStatus::no_device) {
    lost_ = true;
    session_open_ = false;
    link_.reset();
  }
}

void CameraDevice::requestOpenSession(int timeout_ms) {
  bool error = true;
  CameraDeviceDelegate* delegate = nullptr;
  {
    std::lock_guard<std::mutex> g(m_);
    delegate = delegate_;
    if (session_open_) {
      error = false;
    } else if (ensure_link()) {
      const auto cmd = session_command(kOpenSession, 0, true);
      const TransactionResult r = run_transaction(*link_, {cmd, {}, {}, timeout_ms});
      note_status(r.link_status);
      const uint16_t code = response_code(r);
      session_open_ = code == kResponseOk || code == kSessionAlreadyOpen;
      error = !session_open_;
    }
  }
  if (delegate) delegate->didOpenSession(*this, error);
}

void CameraDevice::requestCloseSession(int timeout_ms) {
  bool error = false;
  CameraDeviceDelegate* delegate = nullptr;
  {
    std::lock_guard<std::mutex> g(m_);
    delegate = delegate_;
    if (session_open_ && link_) {
      const auto cmd = session_command(kCloseSession, 1, false);
      const TransactionResult r = run_transaction(*link_, {std::span(cmd).first(12), {}, {}, timeout_ms});
      note_status(r.link_status);
      error = response_code(r) != kResponseOk;
    }
    session_open_ = false;
  }
  if (delegate) delegate->didCloseSession(*this, error);
}

void CameraDevice::requestSendPTPCommand(std::span<const uint8_t> command, std::span<const uint8_t> out_data,
                                         std::span<uint8_t> in_buffer, int timeout_ms,
                                         const PTPCompletionHandler& done, bool data_out) {
  PTPCompletion c;
  c.command = command;
  TransactionResult r;
  {
    std::lock_guard<std::mutex> g(m_);
    if (!ensure_link()) {
      r.failure = TransactionFailure::link;
      r.link_status = LinkStatus::no_device;
      c.open_failure = open_failure_;
    } else if (!session_open_ && !allowed_outside_session(command)) {
      r.failure = TransactionFailure::no_session;  // the camera takes other operations inside its session only
    } else {
      r = run_transaction(*link_, {command, out_data, in_buffer, timeout_ms, data_out});
      note_status(r.link_status);
      // A camera left half-way through a transaction is brought back in step for the next one.
      if (r.link_status == LinkStatus::timeout && link_) recover_link(*link_, read_u32(command.data() + 8));
    }
  }
  c.error = !r.ok();
  c.failure = r.failure;
  c.link_status = r.link_status;
  if (r.in_present) {
    c.in_data = in_buffer.first(r.in_received);
    c.in_total = r.in_total;
  }
  c.response = std::span<const uint8_t>(r.response.data(), r.response_size);
  if (done) done(c);
}

void CameraDevice::pollEvents(int timeout_ms) {
  std::array<uint8_t, kEventBufferSize> buf{};
  std::size_t held = 0;  // bytes of whole packets that do not make a whole container yet
  for (int i = 0; i < kMaxEventsPerPoll && held < buf.size(); ++i) {
    std::size_t got = 0;
    CameraDeviceDelegate* delegate = nullptr;
    LinkStatus s;
    {
      std::lock_guard<std::mutex> g(m_);
      if (!link_) return;  // no session yet, so no events either
      s = link_->interrupt_in(std::span<uint8_t>(buf).subspan(held), got, i == 0 ? timeout_ms : 1);
      note_status(s);
      if (s == LinkStatus::stall) link_->clear_halt(Endpoint::interrupt_in);
      delegate = delegate_;
    }
    // An event that exactly fills its packets sends no short packet, so its transfer ends only
    // when the time runs out; what arrived is still the event.
    const bool no_short_packet = s == LinkStatus::timeout && got > 0;
    if (s != LinkStatus::ok && !no_short_packet) return;
    held += got;
    // One transfer may hold several containers (each before the last filled its packets).
    std::size_t pos = 0;
    while (held - pos >= kContainerHeaderSize) {
      const uint32_t length = read_u32(buf.data() + pos);
      if (length < kContainerHeaderSize || length > held - pos) break;
      if (delegate) delegate->didReceivePTPEvent(*this, std::span<const uint8_t>(buf.data() + pos, length));
      pos += length;
    }
    if (!no_short_packet && pos < held) {
      // A short packet ended what is left: a container whose length field disagrees with what
      // arrived, handed on as it is for the delegate to judge.
      if (delegate) delegate->didReceivePTPEvent(*this, std::span<const uint8_t>(buf.data() + pos, held - pos));
      pos = held;
    }
    std::memmove(buf.data(), buf.data() + pos, held - pos);
    held -= pos;
  }
}

}  // namespace port::ic
