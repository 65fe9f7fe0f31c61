// PTP container framing over the link interface, against the simulated USB device's packets: on
// the direct link (one container per transfer) and on a link framed as a real bus frames it.
#include <gtest/gtest.h>

#include <numeric>
#include <tuple>

#include "port/imagecapture/ptp_usb_transaction.h"
#include "real_bus_link.h"
#include "test_camera.h"

using namespace port::ic;
using testlink::DirectLink;
using testlink::LinkKind;
using testlink::TestCamera;

namespace {

std::vector<uint8_t> command(uint16_t code, uint32_t tid, std::vector<uint32_t> params = {}) {
  std::vector<uint8_t> c(12 + 4 * params.size());
  write_header(c.data(), {static_cast<uint32_t>(c.size()), 1, code, tid});
  for (std::size_t i = 0; i < params.size(); ++i) write_u32(c.data() + 12 + 4 * i, params[i]);
  return c;
}

uint16_t response_code(const TransactionResult& r) { return r.response_size >= 12 ? read_u16(&r.response[6]) : 0; }
uint32_t response_param(const TransactionResult& r, int i) { return read_u32(&r.response[12 + 4 * i]); }

struct InCase {
  std::size_t mps;
  uint32_t data_size;
  std::size_t capacity;
  bool omit_zlp;
};

constexpr LinkKind kBothLinks[] = {LinkKind::direct, LinkKind::real_bus};

class DataFromCamera : public ::testing::TestWithParam<std::tuple<LinkKind, InCase>> {};

// Data containers of every shape against the packet boundaries: each must arrive whole (or cut at
// the capacity with the rest drained), and the stream must stay in step for the next transaction.
TEST_P(DataFromCamera, ArrivesWholeAndKeepsTheStreamInStep) {
  const InCase p = std::get<1>(GetParam());
  TestCamera cam;
  auto dev = cam.device(p.mps);
  sim::usb::Faults f;
  f.omit_zero_length_packet = p.omit_zlp;
  dev->set_faults(f);
  auto owned = testlink::make_link(std::get<0>(GetParam()), dev);
  UsbLink& link = *owned;
  uint32_t tid = 1;
  for (int round = 0; round < 2; ++round, ++tid) {
    std::vector<uint8_t> in(p.capacity, 0xEE);
    const auto cmd = command(0x9001, tid, {p.data_size});
    const TransactionResult r = run_transaction(link, {cmd, {}, in, 2000});
    ASSERT_TRUE(r.ok()) << "round " << round << " link " << to_string(r.link_status);
    EXPECT_EQ(response_code(r), 0x2001);
    EXPECT_EQ(response_param(r, 0), 0xAAu);
    EXPECT_EQ(read_u32(&r.response[8]), tid);
    EXPECT_TRUE(r.in_present);
    EXPECT_EQ(r.in_total, p.data_size);
    const std::size_t expect = std::min<std::size_t>(p.data_size, p.capacity);
    ASSERT_EQ(r.in_received, expect);
    for (std::size_t i = 0; i < expect; ++i) ASSERT_EQ(in[i], testlink::pattern(i)) << "byte " << i;
    for (std::size_t i = expect; i < in.size(); ++i) ASSERT_EQ(in[i], 0xEE) << "written past the data at " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DataFromCamera,
    ::testing::Combine(::testing::ValuesIn(kBothLinks), ::testing::Values(
        InCase{512, 0, 64, false},              // empty data container
        InCase{512, 1, 64, false},
        InCase{512, 500, 1024, false},          // container = 512: one full packet, then a ZLP
        InCase{512, 1012, 4096, false},         // two full packets
        InCase{64, 16372, 20000, false},        // container fills the first read exactly
        InCase{64, 16373, 20000, false},
        InCase{512, 200000, 200000, false},     // split across many reads, straight into the buffer
        InCase{512, 200180, 200180, false},     // container a multiple of 512 after the first read
        InCase{512, 200000, 1000, false},       // cut at the capacity, the rest drained
        InCase{512, 200000, 20000, false},      // capacity not a multiple of the packet size
        InCase{512, 1012, 1012, false},         // capacity equals the data exactly
        InCase{512, 1012, 4096, true},          // camera leaves the ZLP out
        InCase{512, 200180, 200180, true},
        InCase{64, 16372, 20000, true},
        InCase{512, 500, 64, true},             // a cut 512-byte container and its response in one transfer
        InCase{512, 1012, 60000, true})),
    [](const ::testing::TestParamInfo<std::tuple<LinkKind, InCase>>& i) {
      const InCase& c = std::get<1>(i.param);
      return std::string(testlink::link_name(std::get<0>(i.param))) + "_mps" + std::to_string(c.mps) + "_data" +
             std::to_string(c.data_size) + "_cap" + std::to_string(c.capacity) + (c.omit_zlp ? "_nozlp" : "");
    });

class OnBothLinks : public ::testing::TestWithParam<LinkKind> {
 protected:
  std::unique_ptr<UsbLink> Link(std::shared_ptr<sim::usb::UsbPtpDevice> d) { return testlink::make_link(GetParam(), d); }
};

INSTANTIATE_TEST_SUITE_P(Links, OnBothLinks, ::testing::ValuesIn(kBothLinks),
                         [](const ::testing::TestParamInfo<LinkKind>& i) { return testlink::link_name(i.param); });

TEST_P(OnBothLinks, DataToCameraArrivesWholeWithAZeroLengthPacketOnPacketMultiples) {
  struct Row {
    std::size_t mps;
    std::size_t size;
    std::size_t zlps;  // zero-length packets the host must send (command + data)
  };
  // A 12-byte command never fills a 512-byte packet; the data container does when 12 + size is a multiple.
  constexpr Row rows[] = {{512, 0, 0}, {512, 9, 0}, {512, 500, 1}, {512, 1012, 1}, {64, 52, 1}, {64, 100000, 0},
                          {16, 20, 2}};
  for (const Row& row : rows) {
    TestCamera cam;
    auto dev = cam.device(row.mps);
    auto owned = Link(dev);
    UsbLink& link = *owned;
    std::vector<uint8_t> out(row.size);
    std::iota(out.begin(), out.end(), 0);
    const auto cmd = command(0x9002, 5, row.mps == 16 ? std::vector<uint32_t>{7} : std::vector<uint32_t>{});
    const TransactionResult r = run_transaction(link, {cmd, out, {}, 2000, true});
    ASSERT_TRUE(r.ok()) << row.size;
    uint32_t sum = 0;
    for (uint8_t b : out) sum += b;
    EXPECT_EQ(response_param(r, 0), row.size);
    EXPECT_EQ(response_param(r, 1), sum);
    EXPECT_EQ(response_param(r, 2), 1u) << "a data phase of zero bytes is sent as its container";
    EXPECT_FALSE(r.in_present);
    EXPECT_EQ(dev->zero_length_packets_from_host(), row.zlps) << "mps " << row.mps << " size " << row.size;
  }
}

// The zero-length packet after a container that fills its last packet follows the bulk-out
// pipe's own packet size, not the bulk-in pipe's: a 128-byte container ends a 64-byte out packet
// but not a 512-byte in packet, and a 512-byte one needs none on a 1024-byte out pipe.
TEST(DataToCamera, ZeroLengthPacketFollowsTheOutPipesPacketSize) {
  struct Row {
    std::size_t out_packet;
    std::size_t size;  // payload: the container is 12 bytes more
    std::size_t zlps;
  };
  for (const Row row : {Row{64, 116, 1}, Row{1024, 500, 0}, Row{1024, 1012, 1}}) {
    TestCamera cam;
    auto dev = cam.device(512);
    DirectLink link(dev, row.out_packet);
    const std::vector<uint8_t> out(row.size, 3);
    const TransactionResult r = run_transaction(link, {command(0x9002, 1), out, {}, 2000, true});
    ASSERT_TRUE(r.ok()) << row.out_packet << "/" << row.size;
    EXPECT_EQ(response_param(r, 0), row.size);
    EXPECT_EQ(dev->zero_length_packets_from_host(), row.zlps) << "out packet " << row.out_packet << " size " << row.size;
  }
}

// A request that expects no data (no buffer at all) answered with a data container: the data is
// read and dropped, the response is reported, and the stream stays in step.
TEST_P(OnBothLinks, DataForARequestWithoutABufferIsReadAndDropped) {
  TestCamera cam;
  auto dev = cam.device(512);
  auto link = Link(dev);
  for (const uint32_t size : {1u, 500u, 1012u, 70000u}) {
    TransactionResult r = run_transaction(*link, {command(0x9001, size, {size}), {}, {}, 2000});
    ASSERT_TRUE(r.ok()) << size << " " << to_string(r.link_status);
    EXPECT_EQ(response_code(r), 0x2001);
    EXPECT_EQ(r.in_received, 0u);
    EXPECT_EQ(r.in_total, size);
  }
  std::vector<uint8_t> in(64);
  const TransactionResult r = run_transaction(*link, {command(0x9001, 99, {10}), {}, in, 2000});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.in_received, 10u);
  EXPECT_EQ(in[9], testlink::pattern(9));
}

TEST_P(OnBothLinks, WithoutADataPhaseNoDataContainerIsSent) {
  TestCamera cam;
  auto dev = cam.device(512);
  auto link = Link(dev);
  const TransactionResult r = run_transaction(*link, {command(0x9002, 3), {}, {}, 2000});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(response_param(r, 2), 0u);
}

// A camera that refuses the data phase stalls the outgoing pipe; after the clear-halt its response
// (here 0x201D, invalid parameter) is read and reported, and the pipe stays usable.
TEST_P(OnBothLinks, RefusedDataPhaseReportsTheCamerasResponse) {
  TestCamera cam;
  auto dev = cam.device(512);
  sim::usb::Faults f;
  f.refuse_data_op = 0x9002;
  dev->set_faults(f);
  auto link = Link(dev);
  const std::vector<uint8_t> out(700, 5);
  TransactionResult r = run_transaction(*link, {command(0x9002, 1), out, {}, 2000});
  ASSERT_TRUE(r.ok()) << to_string(r.link_status);
  EXPECT_EQ(response_code(r), 0x201D);
  EXPECT_EQ(read_u32(&r.response[8]), 1u);
  EXPECT_GE(dev->halts_cleared(), 1u);
  dev->set_faults({});
  r = run_transaction(*link, {command(0x9002, 2), out, {}, 2000});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(response_code(r), 0x2001);
  EXPECT_EQ(response_param(r, 0), 700u);
}

// A data container shorter than its length field ends at a short packet: that is a failure at
// once, whether its data goes to the caller or is drained past a small capacity, not a wait for
// bytes that never come.
TEST_P(OnBothLinks, ReplyShorterThanItsLengthFieldFailsAtOnce) {
  for (const std::size_t capacity : {std::size_t{1000}, std::size_t{300000}}) {
    TestCamera cam;
    auto dev = cam.device(512);
    sim::usb::Faults f;
    f.data_length_excess = 50000;
    dev->set_faults(f);
    auto link = Link(dev);
    std::vector<uint8_t> in(capacity);
    const auto t0 = std::chrono::steady_clock::now();
    TransactionResult r = run_transaction(*link, {command(0x9001, 1, {100000}), {}, in, 15000});
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(r.failure, TransactionFailure::malformed) << capacity << " " << to_string(r.link_status);
    EXPECT_LT(took, std::chrono::seconds(5)) << "capacity " << capacity << ": waited for the missing bytes";
    dev->set_faults({});
    r = run_transaction(*link, {command(0x9001, 2, {10}), {}, in, 2000});
    ASSERT_TRUE(r.ok()) << capacity;
    EXPECT_EQ(r.in_received, 10u);
  }
}

TEST_P(OnBothLinks, StallIsClearedAndTheNextTransactionSucceeds) {
  TestCamera cam;
  auto dev = cam.device(512);
  sim::usb::Faults f;
  f.stall_op = 0x9001;
  dev->set_faults(f);
  auto owned = Link(dev);
  UsbLink& link = *owned;
  std::vector<uint8_t> in(100);
  TransactionResult r = run_transaction(link, {command(0x9001, 1, {10}), {}, in, 2000});
  EXPECT_EQ(r.failure, TransactionFailure::link);
  EXPECT_EQ(r.link_status, LinkStatus::stall);
  EXPECT_EQ(dev->halts_cleared(), 1u);
  r = run_transaction(link, {command(0x9001, 2, {10}), {}, in, 2000});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.in_received, 10u);
}

TEST_P(OnBothLinks, SilentCameraEndsInATimeoutWithinTheWait) {
  TestCamera cam;
  auto dev = cam.device(512);
  sim::usb::Faults f;
  f.silent_op = 0x9001;
  dev->set_faults(f);
  auto owned = Link(dev);
  UsbLink& link = *owned;
  std::vector<uint8_t> in(100);
  const auto t0 = std::chrono::steady_clock::now();
  const TransactionResult r = run_transaction(link, {command(0x9001, 1, {10}), {}, in, 300});
  const auto took = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(r.link_status, LinkStatus::timeout);
  EXPECT_LT(took, std::chrono::seconds(3)) << "the wait must end, not hang";
}

// An answer that comes after its wait ran out must not be taken for the next transaction's.
TEST_P(OnBothLinks, LateAnswerOfATimedOutTransactionIsDropped) {
  TestCamera cam;
  auto dev = cam.device(512);
  sim::usb::Faults f;
  f.delay_ms = 400;
  f.delay_op = 0x9001;
  dev->set_faults(f);
  auto owned = Link(dev);
  UsbLink& link = *owned;
  std::vector<uint8_t> in(5000);
  TransactionResult r = run_transaction(link, {command(0x9001, 1, {3000}), {}, in, 100});
  EXPECT_EQ(r.link_status, LinkStatus::timeout);
  f.delay_ms = 0;
  dev->set_faults(f);
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  r = run_transaction(link, {command(0x9002, 2), std::vector<uint8_t>{1, 2, 3}, in, 2000});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(read_u32(&r.response[8]), 2u);
  EXPECT_EQ(response_param(r, 0), 3u);
  EXPECT_FALSE(r.in_present) << "the stale data container went to the caller";
}

TEST_P(OnBothLinks, OutOfProtocolAnswersAreFailures) {
  struct Row {
    const char* what;
    sim::usb::Faults faults;
    TransactionFailure failure;
  };
  sim::usb::Faults wrong_type;
  wrong_type.response_wrong_type = true;
  sim::usb::Faults detach;
  detach.detach_after_in_bytes = 100000;
  const Row rows[] = {
      {"event container on the bulk pipe", wrong_type, TransactionFailure::malformed},
      {"detached in the data phase", detach, TransactionFailure::link},
  };
  for (const Row& row : rows) {
    TestCamera cam;
    auto dev = cam.device(512);
    dev->set_faults(row.faults);
    auto owned = Link(dev);
  UsbLink& link = *owned;
    std::vector<uint8_t> in(300000);
    const TransactionResult r = run_transaction(link, {command(0x9001, 1, {250000}), {}, in, 2000});
    EXPECT_EQ(r.failure, row.failure) << row.what;
  }
}

TEST_P(OnBothLinks, ResponseWhoseLengthDisagreesIsHandedOnAsReceived) {
  TestCamera cam;
  auto dev = cam.device(512);
  sim::usb::Faults f;
  f.response_length_mismatch = true;
  dev->set_faults(f);
  auto owned = Link(dev);
  UsbLink& link = *owned;
  const TransactionResult r = run_transaction(link, {command(0x9002, 1), {}, {}, 300});
  // The camera claims four bytes more than it sends; the check belongs to the completion's reader.
  ASSERT_GE(r.response_size, 12u);
  EXPECT_NE(read_u32(r.response.data()), r.response_size);
}

// A link that fails one bulk-in transfer, as a transient bus error would.
class FailOnceLink final : public UsbLink {
 public:
  FailOnceLink(UsbLink& inner, int fail_at) : inner_(inner), fail_at_(fail_at) {}
  std::size_t max_packet_size() const override { return inner_.max_packet_size(); }
  LinkStatus bulk_out(std::span<const uint8_t> d, int t) override { return inner_.bulk_out(d, t); }
  LinkStatus bulk_in(std::span<uint8_t> b, std::size_t& got, int t) override {
    if (++reads_ == fail_at_) {
      got = 0;
      return LinkStatus::error;
    }
    return inner_.bulk_in(b, got, t);
  }
  LinkStatus interrupt_in(std::span<uint8_t> b, std::size_t& got, int t) override { return inner_.interrupt_in(b, got, t); }
  LinkStatus clear_halt(Endpoint ep) override { return inner_.clear_halt(ep); }

 private:
  UsbLink& inner_;
  int fail_at_;
  int reads_ = 0;
};

// A transaction that failed half-way through its data leaves the rest on the pipe; the next one
// skips it and finds its own answer.
TEST_P(OnBothLinks, NextTransactionRecoversFromOneCutOffInItsData) {
  TestCamera cam;
  auto dev = cam.device(512);
  auto direct = Link(dev);
  FailOnceLink link(*direct, 2);
  std::vector<uint8_t> in(8192);  // smaller than the data: the second read is packets of the middle
  TransactionResult r = run_transaction(link, {command(0x9001, 1, {100000}), {}, in, 2000});
  EXPECT_EQ(r.failure, TransactionFailure::link);
  r = run_transaction(link, {command(0x9001, 2, {3000}), {}, in, 2000});
  ASSERT_TRUE(r.ok()) << to_string(r.link_status);
  EXPECT_EQ(read_u32(&r.response[8]), 2u);
  EXPECT_EQ(r.in_received, 3000u);
  EXPECT_EQ(in[2999], testlink::pattern(2999));
}

TEST_P(OnBothLinks, RefusesSomethingThatIsNotACommand) {
  TestCamera cam;
  auto owned = Link(cam.device(512));
  UsbLink& link = *owned;
  std::vector<uint8_t> bad = command(0x9001, 1);
  write_u16(bad.data() + 4, 2);
  EXPECT_EQ(run_transaction(link, {bad, {}, {}, 100}).failure, TransactionFailure::bad_request);
  EXPECT_EQ(run_transaction(link, {std::span(bad).first(8), {}, {}, 100}).failure, TransactionFailure::bad_request);
}

}  // namespace
