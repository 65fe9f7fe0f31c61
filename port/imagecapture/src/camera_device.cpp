#include "port/imagecapture/camera_device.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "port/imagecapture/event_poll.h"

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
// Polls that drop what a camera had waiting when its session opens; a camera that keeps sending
// has its later events delivered.
constexpr int kStaleEventPolls = 8;

// The device whose event the current thread is handing to a delegate.
thread_local const CameraDevice* t_delivering = nullptr;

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

CameraDevice::~CameraDevice() {
  std::unique_ptr<EventReader> reader;
  std::vector<std::unique_ptr<EventReader>> stopped;
  {
    std::lock_guard<std::mutex> g(m_);
    reader = std::move(reader_);
    stopped = std::move(stopped_readers_);
  }
  // Joined here, before the members their threads use go.
}

void CameraDevice::setDelegate(CameraDeviceDelegate* delegate) {
  std::unique_lock<std::mutex> lock(delegate_m_);
  if (t_delivering != this) delegate_cv_.wait(lock, [this] { return delivering_ == 0; });
  delegate_ = delegate;
}

CameraDeviceDelegate* CameraDevice::delegate() const {
  std::lock_guard<std::mutex> g(delegate_m_);
  return delegate_;
}

void CameraDevice::deliver_event(std::span<const uint8_t> container) {
  CameraDeviceDelegate* delegate = nullptr;
  {
    std::lock_guard<std::mutex> g(delegate_m_);
    delegate = delegate_;
    if (!delegate) return;
    ++delivering_;
  }
  t_delivering = this;
  delegate->didReceivePTPEvent(*this, container);
  t_delivering = nullptr;
  {
    std::lock_guard<std::mutex> g(delegate_m_);
    --delivering_;
  }
  delegate_cv_.notify_all();
}

void CameraDevice::start_events() {
  stop_events();
  // Events from before the session (another host's, or ones nobody was there to take) are not news.
  for (int i = 0; i < kStaleEventPolls; ++i) {
    bool any = false;
    const LinkStatus s = poll_event_containers(*link_, 0, [&](std::span<const uint8_t>) { any = true; });
    if (!any || (s != LinkStatus::ok && s != LinkStatus::timeout)) break;
  }
  reader_ = std::make_unique<EventReader>(link_, [this](std::span<const uint8_t> c) { deliver_event(c); });
}

void CameraDevice::stop_events() {
  if (!reader_) return;
  reader_->stop();
  stopped_readers_.push_back(std::move(reader_));
}

void CameraDevice::mark_lost() {
  lost_ = true;
  session_open_ = false;
  link_.reset();
  stop_events();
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
  if (s == LinkStatus::no_device) mark_lost();
}

// OpenSession on the link; true when the camera's session is open (also when it already was).
bool CameraDevice::open_session(int timeout_ms) {
  const auto cmd = session_command(kOpenSession, 0, true);
  const TransactionResult r = run_transaction(*link_, {cmd, {}, {}, timeout_ms});
  note_status(r.link_status);
  const uint16_t code = response_code(r);
  session_open_ = link_ && (code == kResponseOk || code == kSessionAlreadyOpen);
  return session_open_;
}

void CameraDevice::requestOpenSession(int timeout_ms) {
  bool error = true;
  {
    std::lock_guard<std::mutex> g(m_);
    if (session_open_) {
      error = false;
    } else if (ensure_link() && open_session(timeout_ms)) {
      start_events();
      error = false;
    }
  }
  if (CameraDeviceDelegate* d = delegate()) d->didOpenSession(*this, error);
}

void CameraDevice::requestCloseSession(int timeout_ms) {
  bool error = false;
  {
    std::lock_guard<std::mutex> g(m_);
    stop_events();
    if (session_open_ && link_) {
      const auto cmd = session_command(kCloseSession, 1, false);
      const TransactionResult r = run_transaction(*link_, {std::span(cmd).first(12), {}, {}, timeout_ms});
      note_status(r.link_status);
      error = response_code(r) != kResponseOk;
    }
    session_open_ = false;
  }
  if (CameraDeviceDelegate* d = delegate()) d->didCloseSession(*this, error);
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
      // A camera left half-way through a transaction is brought back in step for the next one. A
      // device reset ends its session, which is opened again; one that cannot be brought back is
      // given up at once rather than waited for at every later request.
      if (r.link_status == LinkStatus::timeout && link_) {
        switch (recover_link(*link_, read_u32(command.data() + 8))) {
          case Recovery::after_reset:
            if (session_open_) open_session(timeout_ms);
            break;
          case Recovery::failed: mark_lost(); break;
          case Recovery::in_step:
          case Recovery::not_supported: break;
        }
      }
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

}  // namespace port::ic
