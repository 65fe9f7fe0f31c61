#include "camera_layer.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "port/clock.h"
#include "port/imagecapture/ptp_container.h"
#include "port/runloop.h"
#include "ptp_frame.h"
#include "qln/usb_settings.h"
#include "transaction_id.h"

namespace qln {
namespace {

constexpr uint16_t kGetObject = 0x1009;
constexpr int kTimedOut = 60;
constexpr int kMainLoopSliceMs = 10;
// Marks the back end leaves in the frame's response code.
constexpr int32_t kMarkFailed = -1;
constexpr int32_t kMarkCommandMismatch = -2;
constexpr int32_t kMarkMalformedResponse = -3;
// A camera that cannot be opened is reported with the PTP response code that says why.
constexpr int32_t kReasonBusy = 0x2019;          // another program holds it
constexpr int32_t kReasonAccessDenied = 0x200F;  // the user may not open it

int32_t OpenFailureReason(port::ic::OpenFailure f) {
  switch (f) {
    case port::ic::OpenFailure::busy: return kReasonBusy;
    case port::ic::OpenFailure::access: return kReasonAccessDenied;
    default: return 0;
  }
}

}  // namespace

CCameraLayer::CCameraLayer(std::unique_ptr<port::ic::DeviceBrowser> browser)
    : browser_(browser ? std::move(browser) : std::make_unique<port::ic::DeviceBrowser>()) {
  m_arrCamera.reserve(16);
  browser_->setBrowsedDeviceTypeMask(browser_->browsedDeviceTypeMask() | port::ic::kDeviceTypeMaskCamera |
                                     port::ic::kDeviceLocationTypeMaskLocal);
  browser_->setDelegate(this);
  browser_->start();
}

CCameraLayer::~CCameraLayer() {
  // Open sessions stay open on the cameras; only our side forgets them. No callback runs once the
  // library is gone, and every camera's reader is stopped and joined before the members it calls.
  events_.setCallback(nullptr, 0);
  events_.awaitReplaced();
  browser_->stop();
  browser_->setDelegate(nullptr);
  std::vector<std::shared_ptr<Device>> devices;
  {
    std::lock_guard<std::mutex> g(cameras_m_);
    devices = std::move(seen_);
    m_arrCamera.clear();
  }
  for (auto& d : devices) d->setDelegate(nullptr);
  devices.clear();
}

void CCameraLayer::refresh() { browser_->refresh(); }

std::vector<std::shared_ptr<CCameraLayer::Device>> CCameraLayer::cameras() const {
  std::lock_guard<std::mutex> g(cameras_m_);
  return m_arrCamera;
}

bool CCameraLayer::checkDeviceEnable(const Device* device) const {
  std::lock_guard<std::mutex> g(cameras_m_);
  return device && std::any_of(m_arrCamera.begin(), m_arrCamera.end(), [&](const auto& d) { return d.get() == device; });
}

bool CCameraLayer::sessionOpen() const {
  std::lock_guard<std::mutex> g(m_);
  return session_open_;
}

void CCameraLayer::didAddDevice(port::ic::DeviceBrowser&, const std::shared_ptr<Device>& device, bool) {
  if (device->transportType() != port::ic::TransportType::usb) return;
  device->setDelegate(this);
  std::lock_guard<std::mutex> g(cameras_m_);
  m_arrCamera.push_back(device);
  seen_.push_back(device);
}

void CCameraLayer::didRemoveDevice(port::ic::DeviceBrowser&, const std::shared_ptr<Device>& device, bool) {
  if (device->transportType() != port::ic::TransportType::usb) return;
  device->requestCloseSession(qln::usb::TransactionTimeoutMs());
  device->setDelegate(nullptr);
  {
    std::lock_guard<std::mutex> g(m_);
    session_open_ = false;
  }
  std::lock_guard<std::mutex> g(cameras_m_);
  std::erase(m_arrCamera, device);
}

void CCameraLayer::setComplete() {
  std::lock_guard<std::mutex> g(m_);
  complete_ = true;
  cv_.notify_all();
}

void CCameraLayer::didOpenSession(Device&, bool error) {
  std::lock_guard<std::mutex> g(m_);
  complete_ = true;
  if (!error) session_open_ = true;
  cv_.notify_all();
}

void CCameraLayer::didCloseSession(Device&, bool) {
  std::lock_guard<std::mutex> g(m_);
  complete_ = true;
  session_open_ = false;
  cv_.notify_all();
}

int CCameraLayer::openSession(Device* device) {
  if (!device || device->hasOpenSession()) return 0;
  {
    std::lock_guard<std::mutex> g(m_);
    complete_ = false;
  }
  const int timeout = qln::usb::TransactionTimeoutMs();
  device->requestOpenSession(timeout);
  waitRequestComplete(timeout);
  // Success shows in the session-open flag only; a camera that could not be opened says why.
  return device->hasOpenSession() ? 0 : OpenFailureReason(device->openFailure());
}

int CCameraLayer::closeSession(Device* device) {
  // The camera's session stays open until the camera leaves; closing only marks it.
  if (device && sessionOpen()) setComplete();
  return 0;
}

int CCameraLayer::setEventCallback(Device*, QLN_PTP_EVENT_CALLBACK callback, uint64_t userParam) {
  events_.setCallback(callback, userParam);
  return 0;
}

int CCameraLayer::sendPTPCommand(Device* device, PTPCommandFrame& frame) {
  if (!device) return 0;
  const uint32_t params = std::min(frame.paramCount, kMaxFrameParams);
  std::array<uint8_t, port::ic::kMaxCommandContainerSize> command{};
  const uint32_t length = static_cast<uint32_t>(port::ic::kContainerHeaderSize + 4 * params);
  const uint16_t code = static_cast<uint16_t>(frame.operationCode);
  port::ic::write_header(command.data(), {length, static_cast<uint16_t>(port::ic::ContainerType::command), code,
                                          NextTransactionId()});
  for (uint32_t i = 0; i < params; ++i) port::ic::write_u32(command.data() + 12 + 4 * i, frame.params[i]);

  std::span<const uint8_t> out;
  if (frame.direction == FrameDirection::ToCamera) out = {frame.data(), std::min(frame.dataSize, frame.capacity())};
  std::span<uint8_t> in;
  if (frame.direction == FrameDirection::FromCamera) in = {frame.data(), frame.capacity()};

  {
    std::lock_guard<std::mutex> g(m_);
    complete_ = false;
  }
  const int timeout = code == kGetObject ? qln::usb::ObjectTimeoutMs() : qln::usb::TransactionTimeoutMs();
  bool timed_out = false;
  device->requestSendPTPCommand(std::span<const uint8_t>(command.data(), length), out, in, timeout,
                                [&](const port::ic::PTPCompletion& c) {
                                  timed_out = c.error && c.link_status == port::ic::LinkStatus::timeout;
                                  didSendPTPCommand(frame, c);
                                },
                                frame.direction == FrameDirection::ToCamera);
  if (timed_out) return kTimedOut;
  return waitRequestComplete(timeout);
}

void CCameraLayer::didSendPTPCommand(PTPCommandFrame& frame, const port::ic::PTPCompletion& c) {
  using port::ic::read_u16;
  using port::ic::read_u32;
  frame.responseCode = 0;
  auto finish = [this] { setComplete(); };
  if (const int32_t reason = OpenFailureReason(c.open_failure)) {
    frame.responseCode = reason;
    return finish();
  }
  if (c.error) {
    // A wait that ran out leaves the code 0 (no response); an answer out of protocol is a
    // malformed response; any other transfer failure is the framework's error.
    if (c.link_status != port::ic::LinkStatus::timeout)
      frame.responseCode = c.failure == port::ic::TransactionFailure::malformed ? kMarkMalformedResponse : kMarkFailed;
    return finish();
  }
  if (c.command.size() >= 8 && read_u16(c.command.data() + 6) != static_cast<uint16_t>(frame.operationCode)) {
    frame.responseCode = kMarkCommandMismatch;
    return finish();
  }
  if (!c.response.empty()) {
    const auto& r = c.response;
    if (r.size() < port::ic::kContainerHeaderSize || read_u32(r.data()) != r.size() ||
        read_u16(r.data() + 4) != static_cast<uint16_t>(port::ic::ContainerType::response)) {
      frame.responseCode = kMarkMalformedResponse;
      return finish();
    }
    frame.responseCode = read_u16(r.data() + 6);
    const uint32_t count = static_cast<uint32_t>((r.size() - port::ic::kContainerHeaderSize) / 4);
    frame.responseParamCount = std::min({frame.responseParamCount, count, kMaxFrameParams});
    for (uint32_t i = 0; i < frame.responseParamCount; ++i) frame.params[i] = read_u32(r.data() + 12 + 4 * i);
  }
  if (!c.in_data.empty() && frame.direction == FrameDirection::FromCamera) {
    // The data already sits in the frame's area; only its size is left to record.
    frame.dataSize = static_cast<uint32_t>(std::min<std::size_t>(frame.capacity(), c.in_data.size()));
  } else if (frame.direction == FrameDirection::FromCamera) {
    frame.dataSize = 0;
  }
  finish();
}

// On the camera's event reader: anything but a whole event container is dropped, and so is every
// event while no callback is installed.
void CCameraLayer::didReceivePTPEvent(Device&, std::span<const uint8_t> c) {
  using port::ic::read_u16;
  using port::ic::read_u32;
  if (c.size() < port::ic::kContainerHeaderSize || read_u32(c.data()) != c.size() ||
      read_u16(c.data() + 4) != static_cast<uint16_t>(port::ic::ContainerType::event))
    return;
  const std::size_t count = std::min((c.size() - port::ic::kContainerHeaderSize) / 4, EventDelivery::kMaxParams);
  std::vector<uint32_t> params(count);
  for (std::size_t i = 0; i < count; ++i) params[i] = read_u32(c.data() + 12 + 4 * i);
  events_.post(read_u16(c.data() + 6), std::move(params));
}

void CCameraLayer::awaitReplacedCallback() { events_.awaitReplaced(); }

int CCameraLayer::waitRequestComplete(int ms) {
  if (!port::IsMainThread()) return waitForEvent(ms);
  // The main thread keeps its event loop turning while it waits.
  const int passes = ms <= 0 ? 1 : (ms + kMainLoopSliceMs - 1) / kMainLoopSliceMs;
  for (int i = 0; i < passes; ++i) {
    {
      std::lock_guard<std::mutex> g(m_);
      if (complete_) return 0;
    }
    port::RunMainLoopSlice(kMainLoopSliceMs);
  }
  std::lock_guard<std::mutex> g(m_);
  return complete_ ? 0 : kTimedOut;
}

int CCameraLayer::waitForEvent(int ms) {
  std::unique_lock<std::mutex> lock(m_);
  const bool done = port::clock().wait_for(cv_, lock, std::chrono::milliseconds(ms), [this] { return complete_; });
  return done ? 0 : kTimedOut;
}

}  // namespace qln
