// Camera devices over a link framed as a real bus frames it: events in interrupt packets.
#include <gtest/gtest.h>

#include "port/imagecapture/camera_device.h"
#include "event_log.h"
#include "port/clock.h"
#include "real_bus_link.h"
#include "test_camera.h"

using namespace port::ic;
using testlink::TestCamera;

namespace {

// One camera on a real-bus link.
class RealBusSource final : public DeviceSource {
 public:
  explicit RealBusSource(std::shared_ptr<sim::usb::UsbPtpDevice> d) : d_(std::move(d)) {}
  std::vector<SourceEntry> scan() override { return {{"real:1", {0x1234, 0x02BF, 1, "cam", "SN"}}}; }
  std::unique_ptr<UsbLink> open(const std::string&, OpenFailure& why) override {
    why = OpenFailure::none;
    return std::make_unique<testlink::RealBusLink>(d_);
  }

 private:
  std::shared_ptr<sim::usb::UsbPtpDevice> d_;
};

struct EventRecorder : CameraDeviceDelegate {
  testlink::EventLog events;
  void didOpenSession(CameraDevice&, bool) override {}
  void didCloseSession(CameraDevice&, bool) override {}
  void didReceivePTPEvent(CameraDevice&, std::span<const uint8_t> c) override { events.add(c); }
};

// One 0x9001 request for `size` bytes into `in`: its link status and the bytes received.
std::pair<LinkStatus, std::size_t> Request(CameraDevice& device, std::vector<uint8_t>& in, uint32_t tid,
                                           uint32_t size, int timeout_ms = 300) {
  std::vector<uint8_t> cmd(16);
  write_header(cmd.data(), {16, 1, 0x9001, tid});
  write_u32(cmd.data() + 12, size);
  PTPCompletion got;
  std::size_t received = 0;
  uint16_t code = 0;
  device.requestSendPTPCommand(cmd, {}, in, timeout_ms, [&](const PTPCompletion& c) {
    got = c;
    received = c.in_data.size();
    if (c.response.size() >= 8) code = read_u16(c.response.data() + 6);
  });
  if (got.link_status == LinkStatus::ok && code != 0x2001) return {LinkStatus::error, received};
  return {got.link_status, received};
}

// Interrupt packets of 16 bytes: an event of 16 or 32 bytes ends on a full packet with no
// zero-length packet after it, and two such events run into one transfer; each still arrives whole.
TEST(CameraDeviceOnARealBus, EventsThatFillTheirPacketsArriveWhole) {
  TestCamera cam;
  auto dev = cam.device(512);
  RealBusSource source(dev);
  EventRecorder rec;
  CameraDevice device(source, "real:1", {});
  device.setDelegate(&rec);
  device.requestOpenSession(2000);
  ASSERT_TRUE(device.hasOpenSession());
  const std::vector<std::vector<uint32_t>> params = {{}, {1}, {1, 2, 3, 4, 5}, {6}, {7}, {8, 9}};
  for (std::size_t i = 0; i < params.size(); ++i) dev->queue_event(static_cast<uint16_t>(0x4000 + i), params[i]);
  ASSERT_TRUE(rec.events.wait_for(params.size()));
  const auto events = rec.events.events();
  ASSERT_EQ(events.size(), params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    const auto& e = events[i];
    ASSERT_EQ(e.size(), 12 + 4 * params[i].size()) << i;
    EXPECT_EQ(read_u32(e.data()), e.size()) << i;
    EXPECT_EQ(read_u16(e.data() + 6), 0x4000 + i) << i;
    for (std::size_t k = 0; k < params[i].size(); ++k) EXPECT_EQ(read_u32(e.data() + 12 + 4 * k), params[i][k]);
  }
}

// A camera that stops sending half-way through a data phase: after the time-out the class requests
// bring it back in step (a cancel; a device reset when its status stays busy, and the reset camera's
// session is opened again), and the next request succeeds without unplugging the camera. One that
// is never ready again, not even after a reset, is given up at once: it counts as lost, and the
// next request fails without a transfer instead of waiting out its time.
TEST(CameraDeviceOnARealBus, ATimeOutMidTransferIsRecoveredOrTheCameraGivenUp) {
  port::VirtualClock clock;  // the recovery's status polls take no real time
  port::ScopedClock scoped(clock);
  struct Row {
    bool busy_until_reset, never_ready;
    std::size_t resets, sessions_opened;
  };
  for (const Row row : {Row{false, false, 0, 1}, Row{true, false, 1, 2}, Row{false, true, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "busy until reset " << row.busy_until_reset << ", never ready " << row.never_ready);
    TestCamera cam;
    cam.require_session = true;
    auto dev = cam.device(512);
    RealBusSource source(dev);
    CameraDevice device(source, "real:1", {});
    device.requestOpenSession(2000);
    ASSERT_TRUE(device.hasOpenSession());
    sim::usb::Faults f;
    f.hold_after_in_bytes = 100000;
    f.busy_until_reset = row.busy_until_reset;
    f.never_ready = row.never_ready;
    dev->set_faults(f);
    std::vector<uint8_t> in(300000);
    EXPECT_EQ(Request(device, in, 1, 250000).first, LinkStatus::timeout);
    EXPECT_EQ(dev->cancels(), 1u);
    EXPECT_EQ(dev->resets(), row.resets);
    EXPECT_EQ(cam.seen_count(0x1002), row.sessions_opened);
    EXPECT_EQ(device.hasOpenSession(), !row.never_ready);
    EXPECT_EQ(device.lost(), row.never_ready);
    const std::size_t transactions = dev->transactions();
    const auto [status, received] = Request(device, in, 2, 3000, 15000);
    if (row.never_ready) {
      EXPECT_EQ(status, LinkStatus::no_device);
      EXPECT_EQ(dev->transactions(), transactions);
      continue;
    }
    EXPECT_EQ(status, LinkStatus::ok);
    EXPECT_EQ(received, 3000u);
    EXPECT_EQ(in[2999], testlink::pattern(2999));
    EXPECT_FALSE(device.lost());
  }
}

}  // namespace
