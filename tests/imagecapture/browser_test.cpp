// The device browser and camera devices over the simulated bus (socket) and over libusb.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "port/imagecapture/device_browser.h"
#include "sim/usb/virtual_bus.h"
#include "temp_dir.h"
#include "event_log.h"
#include "test_camera.h"

using namespace port::ic;
using testlink::TestCamera;

namespace {

struct Recorder : DeviceBrowserDelegate, CameraDeviceDelegate {
  std::vector<std::string> log;
  std::vector<std::shared_ptr<CameraDevice>> devices;
  testlink::EventLog events;
  void didAddDevice(DeviceBrowser&, const std::shared_ptr<CameraDevice>& d, bool) override {
    log.push_back("add " + d->serialNumberString());
    d->setDelegate(this);
    devices.push_back(d);
  }
  void didRemoveDevice(DeviceBrowser&, const std::shared_ptr<CameraDevice>& d, bool) override {
    log.push_back("remove " + d->serialNumberString());
    std::erase(devices, d);
  }
  void didOpenSession(CameraDevice& d, bool error) override {
    log.push_back(std::string(error ? "open failed " : "open ") + d.serialNumberString());
  }
  void didCloseSession(CameraDevice& d, bool) override { log.push_back("close " + d.serialNumberString()); }
  void didReceivePTPEvent(CameraDevice&, std::span<const uint8_t> c) override { events.add(c); }
};

struct BusFixture : ::testing::Test {
  TempDir dir;
  sim::usb::VirtualBus bus{dir.file("bus")};
  TestCamera cam;
  Recorder rec;
  std::unique_ptr<DeviceBrowser> browser;

  void SetUp() override {
    ASSERT_TRUE(bus.listening());
    std::vector<std::unique_ptr<DeviceSource>> sources;
    sources.push_back(make_sim_link_source(bus.path()));
    browser = std::make_unique<DeviceBrowser>(std::move(sources));
    browser->setBrowsedDeviceTypeMask(browser->browsedDeviceTypeMask() | kDeviceTypeMaskCamera |
                                      kDeviceLocationTypeMaskLocal);
    browser->setDelegate(&rec);
  }
  // The cameras' event readers stop calling the recorder before it goes.
  void TearDown() override {
    for (auto& d : rec.devices) d->setDelegate(nullptr);
  }
};

TEST_F(BusFixture, ReportsArrivalsAndRemovalsWithTheirIdentity) {
  const uint32_t a = bus.attach(cam.device(512, "A"));
  browser->start();
  ASSERT_EQ(rec.devices.size(), 1u);
  const auto& d = *rec.devices[0];
  EXPECT_EQ(d.usbVendorID(), 0x1234u);
  EXPECT_EQ(d.usbProductID(), 0x02BFu);
  EXPECT_EQ(d.usbLocationID(), 0x14100000u);
  EXPECT_EQ(d.name(), "KV0022 camera");
  EXPECT_EQ(d.transportType(), TransportType::usb);

  bus.attach(cam.device(64, "B"));
  browser->refresh();
  bus.detach(a);
  browser->refresh();
  browser->refresh();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"add A", "add B", "remove A"}));
}

// Every transfer on the link is preceded by a scan of the bus: the scans share one connection,
// so the bus does not start a thread of its own for each, and a bus started again at the same place
// (the simulated camera restarted) is listed at the first scan after it.
TEST_F(BusFixture, ScansShareOneConnectionAndFindABusStartedAgain) {
  bus.attach(cam.device(512, "A"));
  browser->start();
  for (int i = 0; i < 20; ++i) browser->refresh();
  EXPECT_EQ(bus.connections(), 1u);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"add A"}));

  TempDir other;
  auto first = std::make_unique<sim::usb::VirtualBus>(other.file("bus"));
  ASSERT_TRUE(first->listening());
  first->attach(cam.device(512, "B"));
  std::vector<std::unique_ptr<DeviceSource>> sources;
  sources.push_back(make_sim_link_source(first->path()));
  DeviceBrowser again(std::move(sources));
  again.setBrowsedDeviceTypeMask(again.browsedDeviceTypeMask() | kDeviceTypeMaskCamera | kDeviceLocationTypeMaskLocal);
  Recorder seen;
  again.setDelegate(&seen);
  again.start();
  first.reset();
  sim::usb::VirtualBus second(other.file("bus"));
  ASSERT_TRUE(second.listening());
  second.attach(cam.device(512, "C"));
  again.refresh();
  // The new bus numbers its first camera as the old one did: still listed, never taken for gone.
  EXPECT_EQ(seen.log, (std::vector<std::string>{"add B"}));
  EXPECT_EQ(seen.devices.size(), 1u);
  for (auto& d : seen.devices) d->setDelegate(nullptr);
  again.stop();
}

TEST_F(BusFixture, BrowsesNothingWithoutTheCameraAndLocalMask) {
  bus.attach(cam.device(512, "A"));
  browser->setBrowsedDeviceTypeMask(kDeviceTypeMaskCamera);
  browser->start();
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(BusFixture, SessionPassThroughAndEventsOverTheSocket) {
  auto dev = cam.device(512, "A");
  bus.attach(dev);
  browser->start();
  ASSERT_EQ(rec.devices.size(), 1u);
  auto d = rec.devices[0];
  d->requestOpenSession(2000);
  EXPECT_TRUE(d->hasOpenSession());
  ASSERT_FALSE(cam.seen.empty());
  EXPECT_EQ(cam.seen[0].code, 0x1002);
  EXPECT_EQ(cam.seen[0].transaction_id, 0u);
  EXPECT_EQ(cam.seen[0].params, std::vector<uint32_t>{1});

  std::vector<uint8_t> cmd(16);
  write_header(cmd.data(), {16, 1, 0x9001, 7});
  write_u32(cmd.data() + 12, 300000);
  std::vector<uint8_t> in(300000);
  PTPCompletion got;
  std::vector<uint8_t> response;
  d->requestSendPTPCommand(cmd, {}, in, 2000, [&](const PTPCompletion& c) {
    got = c;
    response.assign(c.response.begin(), c.response.end());
  });
  EXPECT_FALSE(got.error);
  EXPECT_EQ(got.in_data.size(), 300000u);
  EXPECT_EQ(got.command.size(), 16u);
  ASSERT_EQ(response.size(), 16u);
  EXPECT_EQ(read_u16(response.data() + 6), 0x2001);
  EXPECT_EQ(in[299999], testlink::pattern(299999));

  // An idle camera's event arrives by itself, with no request to carry it.
  dev->queue_event(0x4002, {0x55});
  ASSERT_TRUE(rec.events.wait_for(1));
  const auto events = rec.events.events();
  EXPECT_EQ(read_u16(events[0].data() + 6), 0x4002);
  EXPECT_EQ(read_u32(events[0].data() + 12), 0x55u);
}

// Events the camera had waiting before its session opened are not delivered as new; those after are.
TEST_F(BusFixture, EventsFromBeforeTheSessionAreDropped) {
  auto dev = cam.device(512, "A");
  bus.attach(dev);
  browser->start();
  ASSERT_EQ(rec.devices.size(), 1u);
  dev->queue_event(0x4001, {1});
  dev->queue_event(0x4001, {2});
  rec.devices[0]->requestOpenSession(2000);
  ASSERT_TRUE(rec.devices[0]->hasOpenSession());
  dev->queue_event(0x4002, {3});
  ASSERT_TRUE(rec.events.wait_for(1));
  const auto events = rec.events.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(read_u16(events[0].data() + 6), 0x4002);
}

TEST_F(BusFixture, SessionAlreadyOpenOnTheCameraCountsAsOpen) {
  cam.open_answer = 0x201E;
  bus.attach(cam.device(512, "A"));
  browser->start();
  rec.devices[0]->requestOpenSession(2000);
  EXPECT_TRUE(rec.devices[0]->hasOpenSession());
  cam.open_answer = 0x2002;
  bus.attach(cam.device(512, "B"));
  browser->refresh();
  rec.devices[1]->requestOpenSession(2000);
  EXPECT_FALSE(rec.devices[1]->hasOpenSession());
  EXPECT_EQ(rec.log.back(), "open failed B");
}

TEST_F(BusFixture, DetachDuringATransferFailsItAndTheCameraIsFoundAgainOnReattach) {
  auto dev = cam.device(512, "A");
  sim::usb::Faults f;
  f.detach_after_in_bytes = 100000;
  dev->set_faults(f);
  bus.attach(dev);
  browser->start();
  auto d = rec.devices.at(0);
  d->requestOpenSession(2000);
  std::vector<uint8_t> cmd(16);
  write_header(cmd.data(), {16, 1, 0x9001, 1});
  write_u32(cmd.data() + 12, 1000000);
  std::vector<uint8_t> in(1000000);
  PTPCompletion got;
  d->requestSendPTPCommand(cmd, {}, in, 2000, [&](const PTPCompletion& c) { got = c; });
  EXPECT_TRUE(got.error);
  EXPECT_EQ(got.link_status, LinkStatus::no_device);
  EXPECT_TRUE(d->lost());
  EXPECT_FALSE(d->hasOpenSession());
  // The same camera plugged in again is a new device object.
  bus.attach(cam.device(512, "A"));
  browser->refresh();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"add A", "open A", "remove A", "add A"}));
  ASSERT_EQ(rec.devices.size(), 1u);
  EXPECT_NE(rec.devices[0], d);
  rec.devices[0]->requestOpenSession(2000);
  EXPECT_TRUE(rec.devices[0]->hasOpenSession());
}

TEST_F(BusFixture, DetachWhileIdleFailsTheNextTransfer) {
  const uint32_t id = bus.attach(cam.device(512, "A"));
  browser->start();
  auto d = rec.devices.at(0);
  d->requestOpenSession(2000);
  bus.detach(id);
  std::vector<uint8_t> cmd(12);
  write_header(cmd.data(), {12, 1, 0x9002, 1});
  PTPCompletion got;
  d->requestSendPTPCommand(cmd, {}, {}, 2000, [&](const PTPCompletion& c) { got = c; });
  EXPECT_TRUE(got.error);
  EXPECT_EQ(got.link_status, LinkStatus::no_device);
  browser->refresh();
  EXPECT_TRUE(rec.devices.empty());
}

// A camera another program holds, or one the user may not open, stays listed (no removal and
// arrival at each refresh); each attempt fails with its reason, the user learns once what to do,
// and the camera opens once it is free.
TEST_F(BusFixture, ACameraThatCannotBeOpenedStaysListedAndSaysWhy) {
  std::vector<std::string> lines;
  set_log_sink([&](const std::string& l) { lines.push_back(l); });
  const uint32_t id = bus.attach(cam.device(512, "A"));
  browser->start();
  auto d = rec.devices.at(0);
  std::vector<uint8_t> cmd(12);
  write_header(cmd.data(), {12, 1, 0x9002, 1});
  const struct {
    sim::usb::VirtualBus::Refusal refusal;
    OpenFailure failure;
    const char* said;
  } rows[] = {{sim::usb::VirtualBus::Refusal::busy, OpenFailure::busy, "is busy: another program holds it"},
              {sim::usb::VirtualBus::Refusal::access, OpenFailure::access, "no permission"}};
  for (const auto& row : rows) {
    bus.refuse_open(id, row.refusal);
    lines.clear();
    for (int i = 0; i < 3; ++i) {
      d->requestOpenSession(2000);
      PTPCompletion got;
      d->requestSendPTPCommand(cmd, {}, {}, 2000, [&](const PTPCompletion& c) { got = c; });
      EXPECT_EQ(got.open_failure, row.failure);
      browser->refresh();
    }
    EXPECT_EQ(d->openFailure(), row.failure);
    EXPECT_FALSE(d->hasOpenSession());
    EXPECT_FALSE(d->lost());
    ASSERT_EQ(lines.size(), 1u) << "said once";
    EXPECT_NE(lines[0].find(row.said), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("KV0022 camera"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("1234:02bf"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(rec.log, (std::vector<std::string>{"add A", "open failed A", "open failed A", "open failed A",
                                               "open failed A", "open failed A", "open failed A"}));
  bus.refuse_open(id, sim::usb::VirtualBus::Refusal::none);
  d->requestOpenSession(2000);
  EXPECT_TRUE(d->hasOpenSession());
  EXPECT_EQ(d->openFailure(), OpenFailure::none);
  EXPECT_EQ(rec.devices.size(), 1u);
  set_log_sink(nullptr);
}

// A source that lists what a test gives it and says whether it changed.
class ScriptedSource final : public DeviceSource {
 public:
  std::vector<SourceEntry> entries;
  bool has_changed = true;
  int scans = 0;
  std::vector<SourceEntry> scan() override {
    ++scans;
    has_changed = false;
    return entries;
  }
  bool changed() override { return has_changed; }
  std::unique_ptr<UsbLink> open(const std::string&, OpenFailure& why) override {
    why = OpenFailure::access;
    return nullptr;
  }
};

// The bus is listed again only after a hot-plug notice; a camera first listed without name and
// serial (it could not be opened) gets them from the scan that can read them.
TEST(DeviceBrowserScans, OnlyAfterAChangeAndTheIdentityComesLater) {
  auto owned = std::make_unique<ScriptedSource>();
  ScriptedSource& source = *owned;
  source.entries = {{"usb:1:5", {0x1234, 0x02BF, 1, "", ""}}};
  std::vector<std::unique_ptr<DeviceSource>> sources;
  sources.push_back(std::move(owned));
  DeviceBrowser browser(std::move(sources));
  Recorder rec;
  browser.setBrowsedDeviceTypeMask(kDeviceTypeMaskCamera | kDeviceLocationTypeMaskLocal);
  browser.setDelegate(&rec);
  browser.start();
  ASSERT_EQ(rec.devices.size(), 1u);
  for (int i = 0; i < 5; ++i) browser.refresh();
  EXPECT_EQ(source.scans, 1) << "no notice, no new listing";
  EXPECT_EQ(rec.devices[0]->name(), "");
  source.entries[0].description.name = "KV0022 camera";
  source.entries[0].description.serial = "SN-7";
  source.has_changed = true;
  browser.refresh();
  EXPECT_EQ(source.scans, 2);
  ASSERT_EQ(rec.devices.size(), 1u);
  EXPECT_EQ(rec.devices[0]->name(), "KV0022 camera");
  EXPECT_EQ(rec.devices[0]->serialNumberString(), "SN-7");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"add "}));
}

TEST(LibusbSource, StartsAndListsNothingWithoutABus) {
  // This machine has no USB bus; on a developer machine the list holds whatever is plugged in.
  auto source = make_libusb_source();
  for (const auto& e : source->scan()) EXPECT_FALSE(e.key.empty());
  OpenFailure why = OpenFailure::none;
  EXPECT_EQ(source->open("usb:999:999", why), nullptr);
  EXPECT_NE(why, OpenFailure::none);
}

TEST(DefaultSources, SimulatedBusOnlyWhenTheSettingNamesIt) {
  ::unsetenv("CAPDECK_USB_SIMLINK");
  EXPECT_EQ(default_sources().size(), 1u);
  ::setenv("CAPDECK_USB_SIMLINK", "/nonexistent/bus", 1);
  auto sources = default_sources();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[1]->scan().empty()) << "an absent bus lists nothing";
  ::unsetenv("CAPDECK_USB_SIMLINK");
}

}  // namespace
