// The camera lost and found while it runs: PTP/IP sockets closed and discovery unanswered, then
// both back on the same ports; the USB device unplugged and plugged back at a new address; the
// schedule that repeats it; and the digests of the images the camera served whole.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "camsim_options.h"
#include "ptpip_test_client.h"
#include "sim/camera_links.h"
#include "sim/ptp_codes.h"
#include "sim/sha256.h"
#include "test_config.h"

namespace {

using namespace sim;
using simtest::PtpIpTestClient;
namespace fs = std::filesystem;

// Port 0 lets the system pick a free port, so a test doesn't depend on a fixed one being unused.
// The number in use is known only after start(), through ptpip_port().
CameraLinkSettings FreePorts() {
  CameraLinkSettings s;
  s.ptpip.port = 0;
  s.discovery = FreePortDiscoverySettings();
  s.discovery.connect_timeout_ms = 200;
  return s;
}

// Sends one datagram to the local machine and reads no reply. The outcome is seen in the discovery
// records, which the caller waits for.
void SendDiscovery(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The datagram is sent with the terminating zero of this text, hence size() + 1 below.
  const std::string text = "DISCOVERY * HTTP/1.1\r\nHOST: 127.0.0.1\r\nMX: 5\r\nSERVICE: DOLV/1.0\r\n";
  ::sendto(fd, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(fd);
}

// The steps run in this order and stop at the first failure, so no request is sent on a connection
// that was refused or whose handshake failed.
bool SessionOpens(uint16_t port) {
  PtpIpTestClient c(port);
  return c.connected() && c.handshake() && c.transact(ptp::op::OpenSession, {1}).response.code == ptp::rc::OK;
}

TEST(CameraLinks, TheNetworkCameraGoesAwayAndComesBackOnItsPorts) {
  Camera camera{simtest::SmallCameraConfig(0)};
  CameraLinks links(camera, FreePorts());
  ASSERT_TRUE(links.start()) << links.error();
  const uint16_t port = links.ptpip_port();
  ASSERT_NE(port, 0);

  // Kept connected with an open session across the loss, to show that a running connection is cut
  // and not just new ones refused.
  PtpIpTestClient held(port);
  ASSERT_TRUE(held.handshake());
  ASSERT_EQ(held.transact(ptp::op::OpenSession, {1}).response.code, ptp::rc::OK);
  links.lose();
  EXPECT_FALSE(links.present());
  // The held connection ends (after the close request a camera sends as it goes), a new one is
  // refused, and a discovery request goes unanswered.
  auto last = held.read_packet();
  // Allows for at most one packet before the end. If the first read already met the end, there is
  // no second read.
  if (last) last = held.read_packet();
  EXPECT_FALSE(last);
  EXPECT_FALSE(PtpIpTestClient(port).connected());
  EXPECT_FALSE(camera.session_open());
  SendDiscovery(links.discovery_port());
  // The datagram is handled apart from this thread, so the test waits for its record before
  // looking at it.
  ASSERT_TRUE(links.discovery()->wait_for_records(1, 2000));
  EXPECT_FALSE(links.discovery()->records().back().answered);
  // The request is recorded although it gets no answer, which tells a paused responder from a
  // datagram that never arrived.
  EXPECT_EQ(links.discovery()->records().back().error, "paused");

  ASSERT_TRUE(links.restore()) << links.error();
  EXPECT_TRUE(links.present());
  // The settings asked for port 0, yet the port first chosen must be kept, or a client that
  // remembers it could not reconnect.
  EXPECT_EQ(links.ptpip_port(), port);
  EXPECT_TRUE(SessionOpens(port));
  SendDiscovery(links.discovery_port());
  // Waits for two, because the record made during the loss is still in the list.
  ASSERT_TRUE(links.discovery()->wait_for_records(2, 2000));
  EXPECT_NE(links.discovery()->records().back().error, "paused");
  EXPECT_EQ(links.losses(), 1u);
  // Asking twice changes nothing.
  ASSERT_TRUE(links.restore());
  EXPECT_EQ(links.losses(), 1u);
}

TEST(CameraLinks, TheUsbCameraIsPluggedBackAtANewAddress) {
  Camera camera{simtest::SmallCameraConfig(0)};
  CameraLinkSettings settings;
  // Leaves only the USB side, so the losses counted below come from the bus alone.
  settings.network = false;
  // The process number keeps test runs at the same time from sharing a socket file.
  const fs::path socket = fs::temp_directory_path() / ("camsim-links-" + std::to_string(::getpid()) + ".sock");
  settings.usb_socket = socket.string();
  CameraLinks links(camera, settings);
  ASSERT_TRUE(links.start()) << links.error();
  const uint32_t first = links.usb_address();
  ASSERT_NE(first, 0u);
  EXPECT_EQ(links.bus()->attached(), 1u);
  links.lose();
  EXPECT_EQ(links.usb_address(), 0u);
  EXPECT_EQ(links.bus()->attached(), 0u);
  // Losing a camera that is already gone must not count as another loss.
  links.lose();
  EXPECT_EQ(links.losses(), 1u);
  ASSERT_TRUE(links.restore());
  EXPECT_EQ(links.bus()->attached(), 1u);
  // Both checks are needed: address 0 means unplugged and would also differ from the first
  // address.
  EXPECT_NE(links.usb_address(), 0u);
  EXPECT_NE(links.usb_address(), first);
  fs::remove(socket);
}

TEST(OutageSchedule, LosesAndRestoresUntilStoppedAndEndsWithTheCameraPresent) {
  Camera camera{simtest::SmallCameraConfig(0)};
  CameraLinks links(camera, FreePorts());
  ASSERT_TRUE(links.start()) << links.error();
  // These three are declared outside the block so that they outlive the schedule, whose callback
  // uses them.
  std::mutex m;
  std::condition_variable cv;
  std::vector<bool> changes;
  {
    OutageSchedule schedule(links, std::chrono::milliseconds(40), std::chrono::milliseconds(20), [&](bool present) {
      // The callback comes from another thread while the test waits below, so the list is touched
      // only under the mutex.
      std::lock_guard g(m);
      changes.push_back(present);
      cv.notify_all();
    });
    // Declared after the schedule and so released before the schedule is destroyed. Otherwise a
    // callback still waiting for the mutex could hold up the schedule's end.
    std::unique_lock lock(m);
    // Four changes are two full rounds of lost and restored; the 30 seconds are only a limit for
    // slow machines.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return changes.size() >= 4; }));
  }
  ASSERT_GE(changes.size(), 4u);
  // The first change is a loss, so even positions hold false and odd ones true.
  for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i], i % 2 == 1) << i;
  EXPECT_TRUE(links.present());
  EXPECT_GE(links.losses(), 2u);
}

TEST(CamsimOptions, OutageScheduleAndServedList) {
  // Both numbers are seconds. The second must be above zero and below the first, so 60:59 is
  // accepted and 60:60 is not; a sign, a third part or a first number of 86401 is refused too.
  const struct {
    const char* text;
    std::optional<OutageTimes> times;
  } rows[] = {
      {"600:10", OutageTimes{std::chrono::seconds(600), std::chrono::seconds(10)}},
      {"60:59", OutageTimes{std::chrono::seconds(60), std::chrono::seconds(59)}},
      {"60:60", std::nullopt}, {"60:0", std::nullopt},     {"60", std::nullopt},
      {"60:10:1", std::nullopt}, {"-60:10", std::nullopt}, {"86401:10", std::nullopt},
      {"x:10", std::nullopt},    {"", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseOutage(row.text), row.times) << row.text;
  std::string error;
  const auto o = ParseCamsimOptions({"--outage", "600:10", "--served-list", "/tmp/served.txt"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->outage, (OutageTimes{std::chrono::seconds(600), std::chrono::seconds(10)}));
  EXPECT_EQ(o->served_list, "/tmp/served.txt");
  // A missing value, an outage longer than its interval and an empty path must each make the whole
  // parse fail.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--outage"}, {"--outage", "10:20"}, {"--served-list"}, {"--served-list", ""}})
    EXPECT_FALSE(ParseCamsimOptions(bad, &error)) << bad[0];
}

// An image counts as served once a read reaches its last byte, whole or in pieces, and once only.
TEST(ServedImages, EachImageServedWholeIsListedOnceWithItsSizeAndDigest) {
  Camera camera{simtest::SmallCameraConfig(0)};
  std::vector<ServedImage> told;
  // Collects what the callback reports, to compare with the camera's own list at the end.
  camera.on_served([&](const ServedImage& image) { told.push_back(image); });
  const std::vector<uint8_t> abc = {'a', 'b', 'c'};
  const uint32_t handle = camera.with_state([&](CameraState& s) {
    ObjectInfo info;
    info.storage_id = s.objects.storage_ids().front();
    info.format = ptp::fmt::ExifJpeg;
    info.filename = "ABC.JPG";
    return s.objects.add(info, MakeBytes(abc));
  });
  ASSERT_EQ(camera.execute({ptp::op::OpenSession, 1, {1}, {}}).code, ptp::rc::OK);
  // The first two bytes, then the rest: listed only when the end is read.
  ASSERT_EQ(camera.execute({ptp::op::VendorGetPartialObject, 2, {handle, 0, 0, 2}, {}}).code, ptp::rc::OK);
  EXPECT_TRUE(camera.served_images().empty());
  // Asks for 100 bytes from offset 2 where one is left. The shortened read still reaches the last
  // byte, so it completes the image.
  ASSERT_EQ(camera.execute({ptp::op::VendorGetPartialObject, 3, {handle, 2, 0, 100}, {}}).code, ptp::rc::OK);
  ASSERT_EQ(camera.execute({ptp::op::GetObject, 4, {handle}, {}}).code, ptp::rc::OK);
  // A thumbnail, a missing object and a folder are not images served.
  camera.execute({ptp::op::GetObject, 5, {0x7777}, {}});
  // The thumbnail belongs to the same handle, so counting it by mistake would raise the times
  // checked below to 3.
  camera.execute({ptp::op::GetThumb, 6, {handle}, {}});

  const auto served = camera.served_images();
  ASSERT_EQ(served.size(), 1u);
  EXPECT_EQ(served[0].handle, handle);
  EXPECT_EQ(served[0].filename, "ABC.JPG");
  EXPECT_EQ(served[0].size, 3u);
  // The published SHA-256 test value for "abc". It covers the whole image, though the first reads
  // fetched it in two pieces.
  EXPECT_EQ(served[0].sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // One for the read in pieces and one for GetObject.
  EXPECT_EQ(served[0].times, 2u);
  // The callback runs for the first complete serving only; the second raises the count without a
  // new report.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].sha256, served[0].sha256);
}

TEST(Sha256, DigestsOfBytesSourcesAndFiles) {
  EXPECT_EQ(Sha256Hex(std::span<const uint8_t>()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // More than one piece of the streamed digest.
  PatternBytes pattern(3u << 20);
  // The same 3 MiB held in memory, so the streamed digest can be compared with one taken in a
  // single call.
  const std::vector<uint8_t> all = ReadAll(pattern);
  EXPECT_EQ(Sha256Hex(pattern), Sha256Hex(all));
  const fs::path file = fs::temp_directory_path() / ("camsim-sha-" + std::to_string(::getpid()));
  // The stream is a temporary that closes at the end of this statement, so all bytes are in the
  // file before it is read back.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(all.data()), static_cast<long>(all.size()));
  EXPECT_EQ(Sha256OfFile(file.string()), Sha256Hex(all));
  fs::remove(file);
  // A path that can't be opened gives an empty string, not the digest of zero bytes.
  EXPECT_EQ(Sha256OfFile((file / "none").string()), "");
}

}  // namespace
