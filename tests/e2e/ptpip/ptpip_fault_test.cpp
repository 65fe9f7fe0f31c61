// Faults of the simulated camera, one row each: the result and public error the caller sees, and
// that the next transaction (on the same session when the stream stayed whole, else on a fresh
// session) succeeds, so nothing of the failed exchange is left in the stream.
#include <cstring>
#include <functional>
#include <vector>

#include "sim_fixture.h"

namespace qln_test {
namespace {

using sim::OperationFault;
using Kind = sim::OperationFaultKind;

constexpr uint16_t kGetDeviceInfo = 0x1001;
constexpr uint16_t kGetNumObjects = 0x1006;
constexpr uint16_t kGetObject = 0x1009;
constexpr uint16_t kGetDevicePropValue = 0x1015;

class PtpIpFaults : public SimCameraTest {
 protected:
  // A transaction whose answer is checked: the model name through GetDeviceInfo.
  bool DeviceInfoWorks(const void* s) {
    _QLN_PTP_DEVICE_INFO info{};
    return lib->QLN_PTP_GetDeviceInfo(s, &info, kTimeout) == 0 && camera->config().model == info.Model;
  }
};

struct ConnectionFaultRow {
  const char* name;
  sim::InitFaults faults;
  bool opens;
  uint32_t publicError;  // QLN_GetLastError(null) after QLN_Open
};

TEST_F(PtpIpFaults, InitialisationFaults) {
  const ConnectionFaultRow rows[] = {
      {"busy three times, then accepted", {.busy_answers = 3}, true, 0},
      {"busy beyond the limit", {.busy_forever = true}, false, 3},
      {"fail answer 0x201E", {.fail_code = 0x201E}, false, 3},
      {"wrong responder identifier", {.wrong_responder_id = true}, false, 255},
  };
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  for (const ConnectionFaultRow& row : rows) {
    camera->set_init_faults(row.faults);
    const void* session = lib->QLN_Open(device);
    EXPECT_EQ(session != nullptr, row.opens) << row.name;
    EXPECT_EQ(lib->QLN_GetLastError(nullptr), row.publicError) << row.name;
    camera->set_init_faults({});
    if (!session) session = lib->QLN_Open(device);
    ASSERT_NE(session, nullptr) << row.name << ": no fresh session afterwards";
    EXPECT_EQ(lib->QLN_PTP_OpenSession(session, kTimeout), 0) << row.name;
    EXPECT_TRUE(DeviceInfoWorks(session)) << row.name;
    EXPECT_EQ(lib->QLN_Close(session), 0);
  }
}

struct OperationFaultRow {
  const char* name;
  OperationFault fault;
  // The faulty transaction; its result and QLN_GetLastError(session) public code.
  std::function<int32_t(QlnLibrary&, const void*, sim::Camera&)> call;
  int32_t result;
  uint32_t publicError;
  bool sessionSurvives;
};

int32_t GetNumObjects(QlnLibrary& lib, const void* s, sim::Camera& camera) {
  uint32_t count = 0xDEAD;
  const int32_t r = lib.QLN_PTP_GetNumObjects(s, 0xFFFFFFFF, 0, &count, kTimeout);
  return r == 0 && count != camera.object_handles().size() ? 99 : r;
}

int32_t GetBatteryLevel(QlnLibrary& lib, const void* s, uint32_t timeout) {
  uint32_t value = 0;
  return lib.QLN_PTP_GetDevicePropValue(s, 0x5001, QLN_PTP_DATA_TYPE_UINT8, reinterpret_cast<uintptr_t>(&value), 0,
                                        timeout);
}

// The large object into a buffer with a guard area after it that must stay untouched.
int32_t GetBigObjectWithin(QlnLibrary& lib, const void* s, sim::Camera& camera, uint32_t timeout) {
  const uint32_t size = static_cast<uint32_t>(camera.config().big_object_bytes);
  std::vector<uint8_t> buffer(size + 4096, 0x5A);
  uint32_t got = size;
  const int32_t r = lib.QLN_PTP_GetObject(s, camera.big_object_handle(), buffer.data(), &got, timeout);
  for (size_t i = size; i < buffer.size(); ++i)
    if (buffer[i] != 0x5A) return 98;
  return r;
}

int32_t GetBigObject(QlnLibrary& lib, const void* s, sim::Camera& camera) {
  return GetBigObjectWithin(lib, s, camera, 30000);
}

// A time-out short enough for the late-answer and stall faults (they hold back one second or less).
int32_t GetBigObjectQuickly(QlnLibrary& lib, const void* s, sim::Camera& camera) {
  return GetBigObjectWithin(lib, s, camera, 300);
}

TEST_F(PtpIpFaults, OperationFaults) {
  const OperationFaultRow rows[] = {
      {"busy answer to an operation",
       {Kind::Busy, kGetDeviceInfo, 0, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) {
         _QLN_PTP_DEVICE_INFO info{};
         return l.QLN_PTP_GetDeviceInfo(s, &info, kTimeout);
       },
       -1, 0x2019, true},
      {"data container larger than the buffer",
       {Kind::Oversize, kGetDevicePropValue, 8192, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) { return GetBatteryLevel(l, s, kTimeout); }, 0, 0, true},
      {"extra response parameters", {Kind::ExtraParams, kGetNumObjects, 3, 1}, GetNumObjects, 0, 0, true},
      {"close request in place of the response",
       {Kind::CloseRequest, kGetDevicePropValue, 0, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) { return GetBatteryLevel(l, s, kTimeout); }, -1, 3, false},
      // A time-out keeps the session: whatever arrives late of the timed-out transaction is
      // dropped by the next one, which reads its own answer.
      {"silence past a 300 ms time-out",
       {Kind::Silence, kGetDevicePropValue, 0, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) { return GetBatteryLevel(l, s, 300); }, -1, 3, true},
      {"answer arriving after a 300 ms time-out",
       {Kind::LateAnswer, kGetDevicePropValue, 800, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) { return GetBatteryLevel(l, s, 300); }, -1, 3, true},
      {"100 MB object arriving after a 300 ms time-out",
       {Kind::LateAnswer, kGetObject, 800, 1}, GetBigObjectQuickly, -1, 3, true},
      {"answers of another transaction ahead of the answer",
       {Kind::StaleAnswers, kGetNumObjects, 3, 1}, GetNumObjects, 0, 0, true},
      // A camera that never stops sending answers of other transactions is not read on forever.
      {"endless answers of another transaction",
       {Kind::StaleAnswers, kGetNumObjects, 1000, 1}, GetNumObjects, -1, 3, false},
      {"data phase stalled 10 MB into a 100 MB transfer past the time-out",
       {Kind::StallInData, kGetObject, 10u << 20, 1}, GetBigObjectQuickly, -1, 3, true},
      {"connection dropped 10 MB into a 100 MB transfer",
       {Kind::DropInData, kGetObject, 10u << 20, 1}, GetBigObject, -1, 3, false},
      {"hostile counts in DeviceInfo",
       {Kind::HostileCounts, kGetDeviceInfo, 0, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) {
         _QLN_PTP_DEVICE_INFO info{};
         return l.QLN_PTP_GetDeviceInfo(s, &info, kTimeout);
       },
       0, 0, true},
      {"hostile strings in DeviceInfo",
       {Kind::HostileStrings, kGetDeviceInfo, 0, 1},
       [](QlnLibrary& l, const void* s, sim::Camera&) {
         _QLN_PTP_DEVICE_INFO info{};
         return l.QLN_PTP_GetDeviceInfo(s, &info, kTimeout);
       },
       0, 0, true},
  };
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  for (const OperationFaultRow& row : rows) {
    const void* session = OpenSession(device);
    ASSERT_NE(session, nullptr) << row.name;
    camera->add_fault(row.fault);
    EXPECT_EQ(row.call(*lib, session, *camera), row.result) << row.name;
    EXPECT_EQ(lib->QLN_GetLastError(session), row.publicError) << row.name;
    camera->clear_faults();
    if (row.sessionSurvives) {
      EXPECT_TRUE(DeviceInfoWorks(session)) << row.name << ": the same session after the fault";
    } else {
      EXPECT_FALSE(DeviceInfoWorks(session)) << row.name << ": a broken stream must not be read on";
      EXPECT_EQ(lib->QLN_GetLastError(session), 3u) << row.name;
    }
    EXPECT_EQ(lib->QLN_Close(session), 0);
    const void* fresh = OpenSession(device);
    ASSERT_NE(fresh, nullptr) << row.name;
    EXPECT_TRUE(DeviceInfoWorks(fresh)) << row.name << ": a fresh session after the fault";
    EXPECT_EQ(lib->QLN_Close(fresh), 0);
  }
}

}  // namespace
}  // namespace qln_test
