// The libusb link through its call seam, answered as a device on a bus answers: the still-image
// interface found in a configuration (alternate settings too), libusb's results as link statuses,
// zero-length packets by the out pipe's packet size, and the interrupt endpoint's polling interval.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "libusb/libusb_link.h"
#include "libusb/still_image_interface.h"
#include "port/imagecapture/event_poll.h"
#include "port/imagecapture/ptp_usb_transaction.h"

using namespace port::ic;

namespace {

// What the fake device answers to one transfer: libusb's result, the bytes it delivers (in) or
// the count it reports sent (out; -1: all of them).
struct Answer {
  int result = LIBUSB_SUCCESS;
  std::vector<uint8_t> in;
  int sent = -1;
};

// The fields change meaning with the kind: a control call puts its request number in endpoint;
// claim, alt setting and release put the interface number there, and an alt setting call carries
// the setting in length. Selecting setting 1 of interface 1 is thus recorded as {'A', 1, 1, 0}.
struct Call {
  char kind;  // 'b' bulk, 'i' interrupt, 'c' control, 'h' clear halt, 'C' claim, 'A' alt setting, 'R' release, 'X' close
  unsigned endpoint;
  int length;
  unsigned timeout;
};

// Bulk, interrupt and control transfers take their replies from one queue, in call order, so a
// test must queue them in the order the link asks. The claim and alt setting results are fixed
// fields, and clear halt and release succeed without using up an answer. A link calls back into
// this object when it is destroyed, so declare the fake before the link.
class FakeCalls final : public LibusbCalls {
 public:
  std::deque<Answer> answers;
  std::vector<Call> calls;
  int claim_result = LIBUSB_SUCCESS, alt_result = LIBUSB_SUCCESS;

  int bulk_transfer(libusb_device_handle*, unsigned char ep, unsigned char* data, int length, int* transferred,
                    unsigned int timeout) override {
    return transfer('b', ep, data, length, transferred, timeout);
  }
  int interrupt_transfer(libusb_device_handle*, unsigned char ep, unsigned char* data, int length, int* transferred,
                         unsigned int timeout) override {
    return transfer('i', ep, data, length, transferred, timeout);
  }
  int control_transfer(libusb_device_handle*, uint8_t, uint8_t request, uint16_t, uint16_t, unsigned char* data,
                       uint16_t length, unsigned int timeout) override {
    calls.push_back({'c', request, length, timeout});
    const Answer a = next();
    // Like libusb's own control transfer, the return value is a negative error or the byte count;
    // there is no separate count argument.
    if (a.result < 0) return a.result;
    const std::size_t n = std::min<std::size_t>(a.in.size(), length);
    std::copy_n(a.in.begin(), n, data);
    // An answer without bytes counts as a complete transfer of the requested length; with bytes,
    // the count is what was copied, so a two-byte answer to a longer request returns 2.
    return a.in.empty() ? length : static_cast<int>(n);
  }
  int clear_halt(libusb_device_handle*, unsigned char ep) override {
    calls.push_back({'h', ep, 0, 0});
    return LIBUSB_SUCCESS;
  }
  int claim_interface(libusb_device_handle*, int number) override {
    calls.push_back({'C', static_cast<unsigned>(number), 0, 0});
    return claim_result;
  }
  int set_interface_alt_setting(libusb_device_handle*, int number, int alt) override {
    calls.push_back({'A', static_cast<unsigned>(number), alt, 0});
    return alt_result;
  }
  int release_interface(libusb_device_handle*, int number) override {
    calls.push_back({'R', static_cast<unsigned>(number), 0, 0});
    return LIBUSB_SUCCESS;
  }
  void close(libusb_device_handle*) override { calls.push_back({'X', 0, 0, 0}); }

 private:
  Answer next() {
    // An empty queue acts as a silent device. Code that reads until a time-out therefore ends by
    // itself, without a closing answer in the test.
    if (answers.empty()) return {LIBUSB_ERROR_TIMEOUT, {}, 0};
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  int transfer(char kind, unsigned char ep, unsigned char* data, int length, int* transferred, unsigned int timeout) {
    calls.push_back({kind, ep, length, timeout});
    const Answer a = next();
    // The direction is the top bit of the endpoint address: 0x83 reads from the answer's bytes,
    // 0x04 reports a sent count.
    if (ep & LIBUSB_ENDPOINT_IN) {
      const std::size_t n = std::min<std::size_t>(a.in.size(), static_cast<std::size_t>(length));
      std::copy_n(a.in.begin(), n, data);
      *transferred = static_cast<int>(n);
    } else {
      *transferred = a.sent < 0 ? length : a.sent;
    }
    // The count and bytes are filled in before the result is returned, whatever it is, because
    // libusb can report a time-out together with data that did arrive.
    return a.result;
  }
};

// A configuration as a device describes it, built field by field.
struct Config {
  std::vector<std::vector<libusb_endpoint_descriptor>> endpoints;  // one list per setting
  std::vector<libusb_interface_descriptor> settings;
  std::vector<libusb_interface> interfaces;
  libusb_config_descriptor config{};

  static libusb_endpoint_descriptor Endpoint(uint8_t address, uint8_t type, uint16_t packet, uint8_t interval = 0) {
    libusb_endpoint_descriptor e{};
    e.bEndpointAddress = address;
    e.bmAttributes = type;
    e.wMaxPacketSize = packet;
    e.bInterval = interval;
    return e;
  }
  // Adds a setting; settings of one interface must be added one after the other.
  void Setting(uint8_t number, uint8_t alt, uint8_t cls, std::vector<libusb_endpoint_descriptor> eps) {
    endpoints.push_back(std::move(eps));
    libusb_interface_descriptor d{};
    d.bInterfaceNumber = number;
    d.bAlternateSetting = alt;
    d.bInterfaceClass = cls;
    // Class 6, subclass 1, protocol 1 is the USB still-image triple; other classes get zeros here.
    d.bInterfaceSubClass = cls == 6 ? 1 : 0;
    d.bInterfaceProtocol = cls == 6 ? 1 : 0;
    d.bNumEndpoints = static_cast<uint8_t>(endpoints.back().size());
    settings.push_back(d);
  }
  // Links the descriptors by pointer, and only now, because adding a setting can move the arrays
  // pointed into. The result points into this Config: keep it alive while the descriptor is used,
  // and build again after adding a setting.
  const libusb_config_descriptor& Build() {
    for (std::size_t i = 0; i < settings.size(); ++i) settings[i].endpoint = endpoints[i].data();
    interfaces.clear();
    for (std::size_t i = 0; i < settings.size(); ++i) {
      // A new interface starts where the number changes from the setting before. Numbers 0, 1, 1
      // give two interfaces with one and two settings; 0, 1, 0 would wrongly split interface 0 in
      // two, hence the order rule on adding settings.
      if (i == 0 || settings[i].bInterfaceNumber != settings[i - 1].bInterfaceNumber)
        interfaces.push_back({&settings[i], 0});
      ++interfaces.back().num_altsetting;
    }
    config.bNumInterfaces = static_cast<uint8_t>(interfaces.size());
    config.interface = interfaces.data();
    return config;
  }
};

constexpr uint8_t kBulk = LIBUSB_TRANSFER_TYPE_BULK, kInterrupt = LIBUSB_TRANSFER_TYPE_INTERRUPT;

// A camera whose still-image function is the second setting of its second interface, with a bulk-out
// pipe of another packet size than its bulk-in pipe.
StillImageInterface CameraInterface() {
  Config c;
  // This interface also has a bulk pair and comes first, so a search that looked at endpoints
  // without the class would pick it.
  c.Setting(0, 0, 8, {Config::Endpoint(0x81, kBulk, 512), Config::Endpoint(0x02, kBulk, 512)});  // mass storage
  c.Setting(1, 0, 6, {});                                                                        // idle setting
  // The packet size field of 0x04 is 0x0840: the low 11 bits give 64, and bit 11 belongs to the
  // transaction count.
  c.Setting(1, 1, 6,
            {Config::Endpoint(0x83, kBulk, 512), Config::Endpoint(0x04, kBulk, 64 | 0x0800),
             Config::Endpoint(0x85, kInterrupt, 16, 7)});
  StillImageInterface itf;
  EXPECT_TRUE(find_still_image_interface(c.Build(), itf));
  return itf;
}

TEST(StillImageInterface, FoundInAnyAlternateSettingWithItsEndpoints) {
  const StillImageInterface itf = CameraInterface();
  EXPECT_EQ(itf.interface_number, 1);
  EXPECT_EQ(itf.alternate_setting, 1);
  EXPECT_EQ(itf.bulk_in, 0x83);
  EXPECT_EQ(itf.bulk_out, 0x04);
  EXPECT_EQ(itf.interrupt_in, 0x85);
  EXPECT_EQ(itf.in_max_packet, 512u);
  EXPECT_EQ(itf.out_max_packet, 64u) << "the bits above the size count extra transactions";
  EXPECT_EQ(itf.interrupt_interval, 7);

  // Neither interface qualifies as a whole: the first has both pipes but the wrong class, the
  // second the right class but only one pipe.
  Config none;
  none.Setting(0, 0, 8, {Config::Endpoint(0x81, kBulk, 512), Config::Endpoint(0x02, kBulk, 512)});
  none.Setting(1, 0, 6, {Config::Endpoint(0x83, kBulk, 512)});  // no bulk-out pipe
  StillImageInterface unused;
  EXPECT_FALSE(find_still_image_interface(none.Build(), unused));
  libusb_config_descriptor empty{};
  empty.bNumInterfaces = 3;  // and no interface array
  EXPECT_FALSE(find_still_image_interface(empty, unused));
}

TEST(StillImageInterface, ClaimSelectsTheAlternateSettingAndReleasesWhenThatFails) {
  const StillImageInterface itf = CameraInterface();
  FakeCalls calls;
  EXPECT_EQ(claim_still_image_interface(calls, nullptr, itf), LIBUSB_SUCCESS);
  ASSERT_EQ(calls.calls.size(), 2u);
  EXPECT_EQ(calls.calls[1].kind, 'A');
  EXPECT_EQ(calls.calls[1].endpoint, 1u);
  EXPECT_EQ(calls.calls[1].length, 1);

  // The expected calls are claim, alt setting, release, and the caller gets the alt setting's
  // error, not the release's success.
  FakeCalls refused;
  refused.alt_result = LIBUSB_ERROR_IO;
  EXPECT_EQ(claim_still_image_interface(refused, nullptr, itf), LIBUSB_ERROR_IO);
  ASSERT_EQ(refused.calls.size(), 3u);
  EXPECT_EQ(refused.calls[2].kind, 'R');

  StillImageInterface first = itf;
  first.alternate_setting = 0;
  FakeCalls plain;
  EXPECT_EQ(claim_still_image_interface(plain, nullptr, first), LIBUSB_SUCCESS);
  EXPECT_EQ(plain.calls.size(), 1u) << "the first setting is the one a claim gives";
}

TEST(LibusbLink, ResultsMapToLinkStatusesAndATimeOutKeepsWhatArrived) {
  struct Row {
    int result;
    std::size_t bytes;
    LinkStatus status;
  };
  const Row rows[] = {{LIBUSB_ERROR_PIPE, 0, LinkStatus::stall},      {LIBUSB_ERROR_NO_DEVICE, 0, LinkStatus::no_device},
                      {LIBUSB_ERROR_IO, 0, LinkStatus::error},        {LIBUSB_ERROR_OVERFLOW, 512, LinkStatus::error},
                      {LIBUSB_ERROR_TIMEOUT, 700, LinkStatus::timeout}, {LIBUSB_SUCCESS, 300, LinkStatus::ok}};
  for (const Row& row : rows) {
    FakeCalls calls;
    auto link = make_libusb_link(calls, nullptr, CameraInterface(), 0);
    calls.answers.push_back({row.result, std::vector<uint8_t>(row.bytes, 7)});
    std::vector<uint8_t> buf(4096);
    // A value no row expects, so a link that leaves the count untouched on failure is caught.
    std::size_t received = 99;
    EXPECT_EQ(link->bulk_in(buf, received, 100), row.status) << row.result;
    EXPECT_EQ(received, row.bytes) << row.result;
    // The bulk read used up the first answer; the interrupt read needs its own copy.
    calls.answers.push_back({row.result, std::vector<uint8_t>(row.bytes, 7)});
    EXPECT_EQ(link->interrupt_in(buf, received, 100), row.status) << row.result;
    EXPECT_EQ(received, row.bytes) << row.result;
  }
  FakeCalls calls;
  auto link = make_libusb_link(calls, nullptr, CameraInterface(), 0);
  calls.answers.push_back({LIBUSB_SUCCESS, {}, 10});
  const std::vector<uint8_t> out(64, 1);
  EXPECT_EQ(link->bulk_out(out, 100), LinkStatus::error) << "a write that sent less than asked";
  calls.answers.push_back({LIBUSB_ERROR_PIPE, {}, 0});
  EXPECT_EQ(link->bulk_out(out, 100), LinkStatus::stall);
  EXPECT_EQ(link->clear_halt(Endpoint::bulk_out), LinkStatus::ok);
  EXPECT_EQ(calls.calls.back().kind, 'h');
  EXPECT_EQ(calls.calls.back().endpoint, 0x04u);
  // The code is read from bytes 2 and 3, low byte first: 0x19, 0x20 give 0x2019.
  calls.answers.push_back({LIBUSB_SUCCESS, {0x08, 0, 0x19, 0x20}});
  uint16_t code = 0;
  EXPECT_EQ(link->get_device_status(code), LinkStatus::ok);
  EXPECT_EQ(code, 0x2019);
  calls.answers.push_back({LIBUSB_SUCCESS, {0x02, 0}});
  EXPECT_EQ(link->get_device_status(code), LinkStatus::error) << "too short to carry a code";
  // Destroying the link gives the interface back and then closes the handle; the order matters
  // because a closed handle can no longer be used for the release.
  link.reset();
  ASSERT_GE(calls.calls.size(), 2u);
  EXPECT_EQ(calls.calls[calls.calls.size() - 2].kind, 'R');
  EXPECT_EQ(calls.calls.back().kind, 'X');
}

// The data container of a transaction that fills its last 64-byte out packet ends with a
// zero-length packet although it is no multiple of the 512-byte in packet.
TEST(LibusbLink, ZeroLengthPacketsFollowTheOutPipe) {
  // With the 12-byte header the containers are 128 and 129 bytes: the first is two full 64-byte
  // packets, the second ends in a short one.
  for (const std::size_t payload : {std::size_t{116}, std::size_t{117}}) {
    FakeCalls calls;
    auto link = make_libusb_link(calls, nullptr, CameraInterface(), 0);
    // One plain success each for the command, the data container and the zero-length packet.
    for (int i = 0; i < 3; ++i) calls.answers.push_back({});
    // The response: length 12, type 3, code 0x2001, and transaction id 5 as in the command.
    calls.answers.push_back({LIBUSB_SUCCESS, {12, 0, 0, 0, 3, 0, 0x01, 0x20, 5, 0, 0, 0}});
    // 12 + 52 fills a 64-byte packet. 116 % 64 is 52, so all three answers stay; 117 % 64 is 53,
    // and a leftover answer would reach the response read as an empty success.
    if (payload % 64 != 52) calls.answers.erase(calls.answers.begin());  // no zero-length packet to answer
    std::vector<uint8_t> command(12);
    write_header(command.data(), {12, 1, 0x9002, 5});
    const std::vector<uint8_t> out(payload, 1);
    const TransactionResult r = run_transaction(*link, {command, out, {}, 2000, true});
    ASSERT_TRUE(r.ok()) << payload << " " << to_string(r.link_status);
    std::vector<int> out_lengths;
    for (const Call& c : calls.calls)
      if (c.kind == 'b' && !(c.endpoint & LIBUSB_ENDPOINT_IN)) out_lengths.push_back(c.length);
    const int container = static_cast<int>(12 + payload);
    EXPECT_EQ(out_lengths, container % 64 == 0 ? (std::vector<int>{12, container, 0}) : (std::vector<int>{12, container}));
  }
}

// The first read of an event poll waits at least the endpoint's polling interval: a shorter wait
// could end before the host asked the device at all.
TEST(LibusbLink, EventPollsWaitAtLeastThePollingInterval) {
  struct Row {
    uint8_t b_interval;
    int speed;
    int ms;
  };
  // At low and full speed the interval counts milliseconds. At high speed and above it is an
  // exponent, 2^(n-1) units of 125 microseconds: 7 gives 64 units or 8 ms, 16 gives 4096 ms, and 1
  // gives 0.125 ms, rounded up to 1. Zero stays zero.
  const Row rows[] = {{4, LIBUSB_SPEED_FULL, 4},   {4, LIBUSB_SPEED_HIGH, 1},  {7, LIBUSB_SPEED_HIGH, 8},
                      {1, LIBUSB_SPEED_HIGH, 1},   {16, LIBUSB_SPEED_SUPER, 4096}, {0, LIBUSB_SPEED_HIGH, 0},
                      {255, LIBUSB_SPEED_LOW, 255}};
  for (const Row& row : rows) EXPECT_EQ(polling_interval_ms(row.b_interval, row.speed), row.ms) << int{row.b_interval};

  for (const int interval : {0, 8, 32}) {
    FakeCalls calls;
    auto link = make_libusb_link(calls, nullptr, CameraInterface(), interval);
    calls.answers.push_back({LIBUSB_SUCCESS, {12, 0, 0, 0, 4, 0, 0x02, 0x40, 0, 0, 0, 0}});
    int events = 0;
    // The first read delivers the queued event; the next finds the queue empty, and that time-out
    // is the poll's normal end.
    EXPECT_EQ(poll_event_containers(*link, 0, [&](std::span<const uint8_t>) { ++events; }), LinkStatus::timeout);
    EXPECT_EQ(events, 1);
    ASSERT_GE(calls.calls.size(), 2u);
    EXPECT_EQ(calls.calls[0].kind, 'i');
    EXPECT_EQ(calls.calls[0].endpoint, 0x85u);
    // For interval 0 the expected wait is 1 ms, since libusb takes a timeout of 0 as no limit and
    // the poll would hang on a quiet camera.
    EXPECT_EQ(calls.calls[0].timeout, static_cast<unsigned>(std::max(interval, 1))) << interval;
    EXPECT_GE(calls.calls[1].timeout, static_cast<unsigned>(interval));
  }
}

}  // namespace
