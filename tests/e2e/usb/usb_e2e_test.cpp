// QLNPTP.dylib against the simulated camera on the simulated USB bus: enumeration filters, the
// names in the device information, detach and re-attach, the fixed waits, events and stalls.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "scoped_env.h"
#include "session_operation_table.h"
#include "usb_fixture.h"

namespace qln_test {
namespace {

using std::chrono::steady_clock;

sim::usb::Identity CameraIdentity(uint32_t vendor, uint32_t product, std::string serial) {
  sim::usb::Identity id;
  id.vendor_id = vendor;
  id.product_id = product;
  id.location_id = 0x14200000;
  id.name = "Camera " + serial;
  id.serial = std::move(serial);
  return id;
}

std::string Narrow(const uint16_t* units) {
  std::string s;
  for (; *units; ++units) s.push_back(static_cast<char>(*units));
  return s;
}

using test_support::ScopedEnv;

class UsbEndToEnd : public UsbCameraTest {
 protected:
  // The serials of the cameras an enumeration lists, in its order.
  std::vector<std::string> Listed(const _QLN_WIFI_ENUM& request, uint32_t capacity = 8) {
    const void* devices[8] = {};
    _QLN_WIFI_ENUM r = request;
    const int32_t n = lib->QLN_EnumDevice(&r, sizeof r, devices, capacity);
    std::vector<std::string> serials;
    for (int32_t i = 0; i < n; ++i) {
      _QLN_DEVICEINFO info{};
      EXPECT_EQ(lib->QLN_GetDeviceInfo(devices[i], &info), 0);
      serials.push_back(Narrow(info.usbSerial));
    }
    return serials;
  }

  // A GetObject of the large object that the camera stops sending 64 KiB into (with the
  // further faults given, which then end); the export's result.
  int32_t GetObjectHeldHalfWay(const void* session, sim::usb::Faults faults) {
    std::vector<uint8_t> object(camera->config().big_object_bytes);
    faults.hold_after_in_bytes = device->data_bytes_sent() + 64 * 1024;
    device->set_faults(faults);
    uint32_t size = static_cast<uint32_t>(object.size());
    const int32_t r = lib->QLN_PTP_GetObject(session, camera->big_object_handle(), object.data(), &size, kUsbTimeout);
    device->set_faults({});
    return r;
  }
};

// The network library's operation table, unchanged, between the USB forms of enumeration and open.
TEST_F(UsbEndToEnd, ClientOrderFromInitToExit) {
  const void* devices[4] = {};
  _QLN_WIFI_ENUM request = VendorRequest();
  _QLN_DEVICEINFO devInfo{};
  const void* session = nullptr;
  SessionOperationTable table(*lib, *camera, session);
  const std::vector<Step> opening = {
      {"QLN_Init", [&] { return lib->QLN_Init(nullptr); }, 0, 0, false},
      {"QLN_Init twice", [&] { return lib->QLN_Init(nullptr); }, -1, 5, false},
      {"QLN_EnumDevice", [&] { return lib->QLN_EnumDevice(&request, sizeof request, devices, 4); }, 1, 0, false},
      {"QLN_GetDeviceInfo", [&] { return lib->QLN_GetDeviceInfo(devices[0], &devInfo); }, 0, 0, false},
      {"QLN_Open", [&] { return (session = lib->QLN_Open(devices[0])) ? 0 : -1; }, 0, 0, false},
      {"QLN_Open twice", [&] { return lib->QLN_Open(devices[0]) ? 0 : -1; }, -1, 5, false},
  };
  const std::vector<Step> closing = {
      {"QLN_Close", [&] { return lib->QLN_Close(session); }, 0, 0, false},
      {"QLN_GetLastError of the closed session", [&] { return 0; }, 0, 255, true},
      {"QLN_Close again", [&] { return lib->QLN_Close(session); }, 0, 5, false},
      {"QLN_Exit", [&] { return lib->QLN_Exit(), 0; }, 0, 0, false},
  };
  RunSteps(*lib, session, opening);
  RunSteps(*lib, session, table.Steps());
  RunSteps(*lib, session, closing);
  EXPECT_EQ(Narrow(devInfo.usbName), camera->config().name);
  EXPECT_EQ(Narrow(devInfo.usbSerial), camera->config().serial_number);
  table.CheckResults();
}

TEST_F(UsbEndToEnd, EnumerationFilters) {
  const uint32_t v = qln::usb::VendorId();
  bus->attach(sim::usb::MakeUsbCamera(*camera, CameraIdentity(v, 703, "A")));
  bus->attach(sim::usb::MakeUsbCamera(*camera, CameraIdentity(v, 704, "B")));
  bus->attach(sim::usb::MakeUsbCamera(*camera, CameraIdentity(v ^ 0x1111, 703, "C")));
  const std::string d = camera->config().serial_number;  // the fixture's camera: vendor v, product 703
  struct Row {
    uint32_t flags, vendor, product1, product2;
    std::vector<std::string> listed;
  };
  const std::vector<Row> rows = {
      {0, 0, 0, 0, {d, "A", "B", "C"}},
      {0x80000000, v, 0, 0, {d, "A", "B"}},
      {0xC0000000, v, 703, 0, {d, "A"}},
      {0xA0000000, v, 704, 705, {"B"}},
      {0x20000000, 0, 703, 704, {d, "A", "B", "C"}},
      {0x60000000, 0, 704, 703, {"B"}},  // the first product id wins over either
      {0x40000000, 0, 999, 0, {}},
      {0x1FFFFFFF, v ^ 0x1111, 999, 999, {d, "A", "B", "C"}},  // other bits mean nothing
  };
  ASSERT_EQ(lib->QLN_Init(nullptr), 0);
  for (const Row& row : rows) {
    _QLN_WIFI_ENUM r{};
    r.usbFilterFlags = row.flags;
    r.usbVendorId = row.vendor;
    r.usbProductId1 = row.product1;
    r.usbProductId2 = row.product2;
    EXPECT_EQ(Listed(r), row.listed) << std::hex << "flags 0x" << row.flags;
    EXPECT_EQ(lib->QLN_GetLastError(nullptr), 0u);
  }
  _QLN_WIFI_ENUM all{};
  EXPECT_EQ(Listed(all, 2).size(), 2u) << "capacity bounds the handles written";
}

TEST_F(UsbEndToEnd, DeviceInformationCarriesUtf16NamesAndSerialsOnly) {
  bus->detach(attachment);
  sim::usb::Identity id = CameraIdentity(qln::usb::VendorId(), 703, "SN-\xC3\x9F" "1");  // SN-ß1
  id.name = "Kamera \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xF0\x9F\x93\xB7";   // Kamera Ωμέγα 📷
  bus->attach(sim::usb::MakeUsbCamera(*camera, id));
  sim::usb::Identity long_name = CameraIdentity(qln::usb::VendorId(), 703, "LONG");
  long_name.name = std::string(200, 'x');
  long_name.serial = std::string(126, 's') + "\xCE\xA9";  // Omega would end past byte 127
  bus->attach(sim::usb::MakeUsbCamera(*camera, long_name));

  ASSERT_EQ(lib->QLN_Init(nullptr), 0);
  _QLN_WIFI_ENUM request = VendorRequest();
  const void* devices[4] = {};
  ASSERT_EQ(lib->QLN_EnumDevice(&request, sizeof request, devices, 4), 2);
  _QLN_DEVICEINFO info;
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(lib->QLN_GetDeviceInfo(devices[0], &info), 0);
  const std::u16string name = u"Kamera Ωμέγα 📷";
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.usbName)), name);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.usbSerial)), u"SN-ß1");
  EXPECT_EQ(info.interfaceKind, 0xABABABABu) << "the network fields are not the USB library's";
  EXPECT_EQ(info.ipAddress, 0xABABABABu);
  EXPECT_EQ(static_cast<uint8_t>(info.cameraName[0]), 0xAB);
  EXPECT_EQ(info.reserved[0], 0xAB);

  ASSERT_EQ(lib->QLN_GetDeviceInfo(devices[1], &info), 0);
  EXPECT_EQ(Narrow(info.usbName), std::string(127, 'x')) << "names are cut to 127 bytes";
  EXPECT_EQ(Narrow(info.usbSerial), std::string(126, 's')) << "never inside a character";

  _QLN_DEVICEINFO untouched;
  std::memset(&untouched, 0x5A, sizeof untouched);
  EXPECT_EQ(lib->QLN_GetDeviceInfo(reinterpret_cast<const void*>(uintptr_t{0x99}), &untouched), 0);
  EXPECT_EQ(untouched.usbName[0], 0x5A5A) << "an unknown handle leaves the record as it was";
}

TEST_F(UsbEndToEnd, WithoutTheSimulatedBusNothingIsFoundAndNothingFails) {
  ::unsetenv("CAPDECK_USB_SIMLINK");  // libusb alone, on a machine without a USB bus
  ASSERT_EQ(lib->QLN_Init(nullptr), 0);
  _QLN_WIFI_ENUM request{};
  const void* devices[4] = {};
  EXPECT_EQ(lib->QLN_EnumDevice(&request, sizeof request, devices, 4), 0);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 0u);
}

// Unplugged in the middle of a GetObject: the transfer fails, so do the session's later
// operations; the camera leaves the enumeration and is found again when plugged in.
TEST_F(UsbEndToEnd, DetachDuringATransferAndReattach) {
  const void* handle = InitAndFind();
  ASSERT_NE(handle, nullptr);
  const void* session = OpenSession(handle);
  ASSERT_NE(session, nullptr);
  sim::usb::Faults f;
  f.detach_after_in_bytes = 10 * 1024 * 1024;
  device->set_faults(f);
  std::vector<uint8_t> object(camera->config().big_object_bytes);
  uint32_t size = static_cast<uint32_t>(object.size());
  EXPECT_EQ(lib->QLN_PTP_GetObject(session, camera->big_object_handle(), object.data(), &size, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 0u);
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);

  _QLN_WIFI_ENUM request = VendorRequest();
  const void* devices[4] = {};
  EXPECT_EQ(lib->QLN_EnumDevice(&request, sizeof request, devices, 4), 0);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 0u);
  EXPECT_EQ(lib->QLN_Close(session), 0);

  Reattach();
  ASSERT_EQ(lib->QLN_EnumDevice(&request, sizeof request, devices, 4), 1);
  session = OpenSession(devices[0]);
  ASSERT_NE(session, nullptr);
  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0);
  EXPECT_GE(count, 1u);
}

// Unplugged while idle, plugged in again, then an append: the old handle is found again with its
// new flag; the old session's operations fail until it is closed and opened on that handle again.
TEST_F(UsbEndToEnd, DetachWhileIdleThenAppendFindsTheOldHandleAgain) {
  const void* handle = InitAndFind();
  ASSERT_NE(handle, nullptr);
  const void* session = OpenSession(handle);
  ASSERT_NE(session, nullptr);
  bus->detach(attachment);
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);

  Reattach();
  _QLN_WIFI_ENUM request = VendorRequest();
  const void* devices[4] = {};
  bool found[4] = {};
  ASSERT_EQ(lib->QLN_AppendDevice(&request, sizeof request, devices, found, 4), 1);
  EXPECT_EQ(devices[0], handle);
  EXPECT_TRUE(found[0]);
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1) << "bound to the old device";

  EXPECT_EQ(lib->QLN_Close(session), 0);
  session = OpenSession(handle);
  ASSERT_NE(session, nullptr);
  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0);

  // Gone again and appended: kept in the list, flag clear.
  bus->detach(attachment);
  ASSERT_EQ(lib->QLN_AppendDevice(&request, sizeof request, devices, found, 4), 1);
  EXPECT_FALSE(found[0]);
}

// The fixed waits are settings here (15 s and 30 s by default): an operation that takes longer
// than the transaction wait fails, a GetObject that takes as long succeeds within the object wait.
TEST_F(UsbEndToEnd, WaitsEndSlowAndSilentAnswersInTheirError) {
  ScopedEnv wait("CAPDECK_USB_TIMEOUT_MS", "300");
  ScopedEnv object_wait("CAPDECK_USB_OBJECT_TIMEOUT_MS", "3000");
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  const auto handles = camera->object_handles();
  ASSERT_FALSE(handles.empty());
  std::vector<uint8_t> buffer(4 * 1024 * 1024);
  uint32_t ids[4] = {}, count = 4;

  sim::usb::Faults slow;
  slow.delay_ms = 800;
  device->set_faults(slow);
  uint32_t size = static_cast<uint32_t>(buffer.size());
  EXPECT_EQ(lib->QLN_PTP_GetObject(session, handles.front(), buffer.data(), &size, 1), 0) << "GetObject waits longer";
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1) << "given up before the answer came";
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);
  device->set_faults({});
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the late answer arrives meanwhile

  camera->add_fault({sim::OperationFaultKind::Silence, 0x1004, 0, 1});
  const auto t0 = steady_clock::now();
  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);
  EXPECT_LT(steady_clock::now() - t0, std::chrono::seconds(3)) << "a silent camera must not hang the call";

  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0) << "late and stray answers are dropped";
  EXPECT_GE(count, 1u);
}

TEST_F(UsbEndToEnd, StallIsClearedAndTheSessionGoesOn) {
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  sim::usb::Faults f;
  f.stall_op = 0x1004;
  device->set_faults(f);
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);
  EXPECT_EQ(device->halts_cleared(), 1u);
  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0);
}

TEST_F(UsbEndToEnd, MalformedResponsesFailTheOperation) {
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  struct Row {
    const char* what;
    sim::usb::Faults faults;
  };
  sim::usb::Faults length, type;
  length.response_length_mismatch = true;
  type.response_wrong_type = true;
  ScopedEnv wait("CAPDECK_USB_TIMEOUT_MS", "500");
  for (const Row& row : {Row{"length field disagrees", length}, Row{"event container in its place", type}}) {
    device->set_faults(row.faults);
    uint32_t ids[4] = {}, count = 4;
    EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1) << row.what;
    EXPECT_EQ(lib->QLN_GetLastError(session), 3u) << row.what;
    device->set_faults({});
    count = 4;
    EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0) << row.what;
  }
}

// The events the library hands to its callback (on its own thread), with a bounded wait for them.
struct EventLog {
  struct Entry {
    const void* session;
    uint16_t code;
    std::vector<uint32_t> params;
    uint64_t user;
  };
  std::mutex m;
  std::condition_variable cv;
  std::vector<Entry> entries;

  static int Record(const void* session, uint16_t code, uint32_t* params, uint32_t count, uint64_t user) {
    auto* log = reinterpret_cast<EventLog*>(static_cast<uintptr_t>(user));
    {
      std::lock_guard<std::mutex> g(log->m);
      log->entries.push_back({session, code, std::vector<uint32_t>(params, params + count), user});
    }
    log->cv.notify_all();
    return 0;
  }
  // The entries once one carries `param` as its first parameter; fails after 10 s.
  std::vector<Entry> WaitFor(uint32_t param) {
    std::unique_lock<std::mutex> lock(m);
    const bool arrived = cv.wait_for(lock, std::chrono::seconds(10), [&] {
      return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return !e.params.empty() && e.params[0] == param; });
    });
    EXPECT_TRUE(arrived) << "no event with parameter " << param;
    return entries;
  }
};

// An idle camera's events reach the callback by themselves, with no operation running: on the
// library's own thread, with session null; a container whose length field disagrees is dropped.
TEST_F(UsbEndToEnd, AnIdleCamerasEventsReachTheCallback) {
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  EventLog log;
  const uint64_t user = reinterpret_cast<uintptr_t>(&log);
  ASSERT_EQ(lib->QLN_PTP_SetPtpEventCallback(session, &EventLog::Record, user), 0);
  EXPECT_EQ(lib->QLN_GetLastError(session), 0u);

  device->queue_raw_event({0x20, 0, 0, 0, 4, 0, 0x02, 0x40, 0, 0, 0, 0, 1, 0, 0, 0});
  camera->events().post({0x4002, 0, {0x1234}});
  const auto entries = log.WaitFor(0x1234);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].session, nullptr);
  EXPECT_EQ(entries[0].code, 0x4002);
  EXPECT_EQ(entries[0].params, std::vector<uint32_t>{0x1234});
  EXPECT_EQ(entries[0].user, user);

  ASSERT_EQ(lib->QLN_PTP_ResetPtpEventCallback(session, kUsbTimeout), 0);
  bus->detach(attachment);
  EXPECT_EQ(lib->QLN_PTP_SetPtpEventCallback(session, &EventLog::Record, user), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 0u);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 0u);
}

// Events the camera sent before its session was opened are dropped unread by anyone; the first
// one after the callback is installed is the first the callback sees.
TEST_F(UsbEndToEnd, EventsSentBeforeAnyCallbackNeverArrive) {
  const void* session = lib->QLN_Open(InitAndFind());
  ASSERT_NE(session, nullptr);
  camera->events().post({0x4002, 0, {0x1111}});
  camera->events().post({0x4002, 0, {0x2222}});
  ASSERT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), 0);
  EventLog log;
  ASSERT_EQ(lib->QLN_PTP_SetPtpEventCallback(session, &EventLog::Record, reinterpret_cast<uintptr_t>(&log)), 0);
  camera->events().post({0x4002, 0, {0x3333}});
  for (const auto& e : log.WaitFor(0x3333)) {
    ASSERT_FALSE(e.params.empty());
    EXPECT_NE(e.params[0], 0x1111u);
    EXPECT_NE(e.params[0], 0x2222u);
  }
  ASSERT_EQ(lib->QLN_PTP_ResetPtpEventCallback(session, kUsbTimeout), 0);
}

// The callback runs with no library lock held: one that asks the camera something through an
// export gets its answer, also while another thread's operation holds the camera.
TEST_F(UsbEndToEnd, ACallbackMayCallAnExport) {
  struct Asker {
    QlnLibrary* lib;
    const void* session;
    std::promise<std::pair<int, uint32_t>> answer;
    std::atomic<int> calls{0};
    static int Callback(const void*, uint16_t, uint32_t*, uint32_t, uint64_t user) {
      auto* self = reinterpret_cast<Asker*>(static_cast<uintptr_t>(user));
      if (self->calls++ > 0) return 0;
      uint32_t ids[4] = {}, count = 4;
      const int r = self->lib->QLN_PTP_GetStorageIDs(self->session, ids, &count, kUsbTimeout);
      self->answer.set_value({r, count});
      return 0;
    }
  };
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  Asker asker{lib.get(), session, {}};
  auto answered = asker.answer.get_future();
  ASSERT_EQ(lib->QLN_PTP_SetPtpEventCallback(session, &Asker::Callback, reinterpret_cast<uintptr_t>(&asker)), 0);
  sim::usb::Faults slow;
  slow.delay_ms = 300;
  slow.delay_op = 0x1015;
  device->set_faults(slow);
  auto asked = std::async(std::launch::async, [&] {
    uint32_t value = 0;
    const int r = lib->QLN_PTP_GetDevicePropValue(session, 0xD999, QLN_PTP_DATA_TYPE_UINT16,
                                                  reinterpret_cast<GET_DEVICE_PROP_DATA>(&value), 0, kUsbTimeout);
    return std::make_pair(r, lib->QLN_GetLastError(session));
  });
  camera->events().post({0x4002, 0, {0x1234}});
  if (answered.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the callback's export call deadlocked on the library's lock";
    std::_Exit(1);  // the stuck thread cannot be joined
  }
  const auto [result, count] = answered.get();
  EXPECT_EQ(result, 0);
  EXPECT_GE(count, 1u);
  const auto [asked_result, asked_error] = asked.get();
  EXPECT_EQ(asked_result, -1);
  EXPECT_EQ(asked_error, 0x200Au) << "the failed call keeps its own reason";
  ASSERT_EQ(lib->QLN_PTP_ResetPtpEventCallback(session, kUsbTimeout), 0);
}

// A camera that stops sending half-way through an object is brought back in step by the class
// requests over the simulated bus: a cancel, and where its status stays busy a device reset, after
// which the session is opened again; the next operations succeed with the camera still attached.
TEST_F(UsbEndToEnd, ACameraStuckMidTransferIsBroughtBackInStep) {
  ScopedEnv wait("CAPDECK_USB_OBJECT_TIMEOUT_MS", "1000");
  for (const bool busy_until_reset : {false, true}) {
    const void* session = OpenSession(InitAndFind());
    ASSERT_NE(session, nullptr);
    sim::usb::Faults f;
    f.busy_until_reset = busy_until_reset;
    const uint64_t opens = camera->operation_count(0x1002);
    EXPECT_EQ(GetObjectHeldHalfWay(session, f), -1);
    EXPECT_EQ(device->cancels(), busy_until_reset ? 2u : 1u);
    EXPECT_EQ(device->resets(), busy_until_reset ? 1u : 0u);
    EXPECT_EQ(camera->operation_count(0x1002), opens + (busy_until_reset ? 1 : 0)) << "a reset session is opened again";
    uint32_t ids[4] = {}, count = 4;
    EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0) << "busy " << busy_until_reset;
    std::vector<uint8_t> buffer(4 * 1024 * 1024);
    uint32_t size = static_cast<uint32_t>(buffer.size());
    EXPECT_EQ(lib->QLN_PTP_GetObject(session, camera->object_handles().front(), buffer.data(), &size, kUsbTimeout), 0);
    EXPECT_EQ(bus->attached(), 1u);
    lib->QLN_Close(session);
    lib->QLN_Exit();
  }
}

// A camera that cannot be brought back, not even by a device reset, is given up at once: the
// operations after it fail without reaching the camera, instead of each waiting out its time.
TEST_F(UsbEndToEnd, ACameraThatCannotBeBroughtBackIsGivenUpAtOnce) {
  ScopedEnv wait("CAPDECK_USB_OBJECT_TIMEOUT_MS", "1000");
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  sim::usb::Faults f;
  f.never_ready = true;
  EXPECT_EQ(GetObjectHeldHalfWay(session, f), -1);
  EXPECT_EQ(device->resets(), 1u);
  const std::size_t transactions = device->transactions();
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);
  EXPECT_EQ(device->transactions(), transactions) << "nothing more is sent to a camera given up";
}

// Enumeration shares the bus and the device records with the sessions' requests: appending on one
// thread while another opens the camera's session and reads device information stays in step (the
// thread sanitizer sees any access that is not under the one operation lock).
TEST_F(UsbEndToEnd, AppendingWhileAnotherThreadOpensAndAsksIsInStep) {
  const void* handle = InitAndFind();
  ASSERT_NE(handle, nullptr);
  const void* session = lib->QLN_Open(handle);
  ASSERT_NE(session, nullptr);
  auto appending = std::async(std::launch::async, [&] {
    int listed = 0;
    for (int i = 0; i < 30; ++i) {
      _QLN_WIFI_ENUM request = VendorRequest();
      const void* devices[4] = {};
      bool flags[4] = {};
      listed += lib->QLN_AppendDevice(&request, sizeof request, devices, flags, 4) == 1 ? 1 : 0;
    }
    return listed;
  });
  EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), 0);
  for (int i = 0; i < 30; ++i) {
    _QLN_DEVICEINFO info{};
    EXPECT_EQ(lib->QLN_GetDeviceInfo(handle, &info), 0);
  }
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0);
  EXPECT_EQ(appending.get(), 30);
}

// Standard error of the process while it lives, read back as text.
class StderrCapture {
 public:
  explicit StderrCapture(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~StderrCapture() { restore(); }
  std::string text() {
    restore();
    std::ifstream in(path_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

// A camera another program holds (or one the user may not open): the session open and every
// operation fail with the PTP code that says which (0x2019 busy, 0x200F access denied), the log
// says so with the device and the remedy, the camera keeps its handle, and it works once free.
TEST_F(UsbEndToEnd, ACameraHeldElsewhereFailsWithItsReasonAndKeepsItsHandle) {
  const void* handle = InitAndFind();
  ASSERT_NE(handle, nullptr);
  const void* session = lib->QLN_Open(handle);
  ASSERT_NE(session, nullptr);
  const struct {
    sim::usb::VirtualBus::Refusal refusal;
    uint32_t code;
    const char* said;
  } rows[] = {{sim::usb::VirtualBus::Refusal::busy, 0x2019, "is busy"},
              {sim::usb::VirtualBus::Refusal::access, 0x200F, "no permission"}};
  uint32_t ids[4] = {}, count = 4;
  for (const auto& row : rows) {
    bus->refuse_open(attachment, row.refusal);
    StderrCapture log(dir.file("stderr"));
    EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), -1);
    EXPECT_EQ(lib->QLN_GetLastError(session), row.code);
    count = 4;
    EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
    EXPECT_EQ(lib->QLN_GetLastError(session), row.code);
    const std::string said = log.text();
    EXPECT_NE(said.find(row.said), std::string::npos) << said;
    EXPECT_NE(said.find(camera->config().name), std::string::npos) << said;
    EXPECT_NE(said.find(row.code == 0x2019 ? "close or unmount it" : "udev rule"), std::string::npos) << said;
    _QLN_WIFI_ENUM request = VendorRequest();
    const void* devices[4] = {};
    bool flags[4] = {};
    ASSERT_EQ(lib->QLN_AppendDevice(&request, sizeof request, devices, flags, 4), 1);
    EXPECT_EQ(devices[0], handle) << "the camera keeps its handle";
    EXPECT_TRUE(flags[0]);
  }
  bus->refuse_open(attachment, sim::usb::VirtualBus::Refusal::none);
  EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), 0);
  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0);
}

TEST_F(UsbEndToEnd, FailedSystemSessionStillOpensButItsOperationsFail) {
  const void* handle = InitAndFind();
  ASSERT_NE(handle, nullptr);
  const void* session = lib->QLN_Open(handle);
  ASSERT_NE(session, nullptr);
  camera->add_fault({sim::OperationFaultKind::Busy, 0x1002, 0, 1});
  EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), 0);
  EXPECT_EQ(lib->QLN_GetLastError(session), 0u);
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(lib->QLN_GetLastError(session), 3u);
  EXPECT_EQ(camera->operation_count(0x1004), 0u) << "nothing reaches a camera outside its session";
  EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), 0);
  count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0) << "a new open succeeds";
}

TEST_F(UsbEndToEnd, DeviceInfoIsReadBeforeAnySessionAndNothingElseIs) {
  const void* session = lib->QLN_Open(InitAndFind());
  ASSERT_NE(session, nullptr);
  auto info = std::make_unique<_QLN_PTP_DEVICE_INFO>();
  EXPECT_EQ(lib->QLN_PTP_GetDeviceInfo(session, info.get(), kUsbTimeout), 0) << "detection reads the model so";
  EXPECT_STREQ(info->Model, camera->config().model.c_str());
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), -1);
  EXPECT_EQ(camera->operation_count(0x1004), 0u);
  EXPECT_FALSE(camera->session_open());
}

TEST_F(UsbEndToEnd, CloseSessionOnlyMarksItSoOpeningAgainNeedsNoNewSession) {
  const void* session = OpenSession(InitAndFind());
  ASSERT_NE(session, nullptr);
  const uint64_t opens = camera->operation_count(0x1002);
  EXPECT_EQ(lib->QLN_PTP_CloseSession(session, kUsbTimeout), 0);
  EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kUsbTimeout), 0);
  EXPECT_EQ(camera->operation_count(0x1002), opens);
  EXPECT_EQ(camera->operation_count(0x1003), 0u);
  uint32_t ids[4] = {}, count = 4;
  EXPECT_EQ(lib->QLN_PTP_GetStorageIDs(session, ids, &count, kUsbTimeout), 0);
}

}  // namespace
}  // namespace qln_test
