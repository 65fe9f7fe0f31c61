/*
 * Drives parameter requests through the SDK's get, set and capability pipelines against the
 * simulated camera and compares what the caller receives with what the camera holds. A request
 * object carries the handle, an API code and the caller's values or pointers. The API_ calls
 * answer 0 or -1, while Direct and the two templates expose the SDK error behind a failure.
 * Refusals are also checked on the camera's side, through property values and operation counts.
 * Rows of a table share one camera, so a value left by one row is still there for the next.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "params/composite_params.h"
#include "params/drive_flash_params.h"
#include "params/exposure_params.h"
#include "params/image_params.h"
#include "params/text_params.h"
#include "core/family_tables.h"
#include "module/family_descriptor.h"
#include "sdk_harness.h"

namespace module::families {
const FamilyDescriptor& KV0020API();
}  // namespace module::families

namespace {

constexpr uint16_t kSetOperation = 0x1016;

// Texts the writes below hand over; a request holds only their address.
char kPrefix4[] = "WXYZ", kPrefix5[] = "ABCDE", kName17[] = "12345678901234567";
char kPin[] = "1234", kPinLetter[] = "12a4", kPinNew[] = "5678", kPinShort[] = "567";
// Destinations for outputs the read table does not compare. They need static storage because the
// lambdas that take their addresses capture nothing.
long g_bit, g_shift, g_rotation, g_month, g_day, g_hour, g_minute, g_second;

class OpenCamera : public sdk_test::SdkHarness {
 protected:
  void SetUp() override {
    SdkHarness::SetUp();
    if (!HasFatalFailure()) DetectAndOpen();
  }
  // A running total of property writes, so tests compare two readings instead of expecting a fixed
  // number.
  uint64_t Writes() { return camera->operation_count(kSetOperation); }
  void SetSim(uint16_t code, sim::PropValue value) { ASSERT_TRUE(camera->set_property_value(code, std::move(value))); }
};

// ---- generic integer and string properties through the pipeline ----

TEST_F(OpenCamera, IntegerPropertiesRoundTripAndARefusedWriteChangesNothing) {
  struct Case {
    const char* name;
    uint16_t code;
    QLN_PTP_DATA_TYPE type;
    long value;
    bool accepted;
  };
  const Case cases[] = {
      {"UINT16 enumeration member", 0x5007, QLN_PTP_DATA_TYPE_UINT16, 800, true},
      {"INT16 negative", 0x5010, QLN_PTP_DATA_TYPE_INT16, -300, true},
      {"UINT32", 0x500D, QLN_PTP_DATA_TYPE_UINT32, 3906, true},
      {"INT32 negative", 0x500F, QLN_PTP_DATA_TYPE_INT32, -1, true},
      {"value outside the enumeration", 0x5007, QLN_PTP_DATA_TYPE_UINT16, 123, false},
      {"read-only property", 0x500E, QLN_PTP_DATA_TYPE_UINT16, 3, false},
      {"property the camera lacks", 0xD999, QLN_PTP_DATA_TYPE_UINT16, 1, false},
  };
  for (const Case& c : cases) {
    // Empty for a property the camera lacks; comparing optionals later covers that row as well as
    // those whose old value must survive.
    const std::optional<sim::PropValue> before = camera->property_value(c.code);
    CParamForSetInt set(0x4801, handle, c.code, c.type);
    set.SetApiParam(c.value);
    EXPECT_EQ(Instance()->API_SetParamFunc(set), c.accepted ? 0 : -1) << c.name;
    long read = 77;
    CParamForGetInt get(0x4802, handle, c.code, c.type);
    get.GetApiParam(&read);
    const int got = Instance()->API_GetParamFunc(get);
    if (c.accepted) {
      EXPECT_EQ(SimInt(c.code), c.value) << c.name;
      EXPECT_EQ(got, 0) << c.name;
      EXPECT_EQ(read, c.value) << c.name;
    } else {
      EXPECT_EQ(camera->property_value(c.code), before) << c.name;
      // A refused write says nothing about reading: the read-only property may still be readable,
      // so a failed read is demanded just where the property does not exist.
      if (!before) {
        EXPECT_EQ(got, -1) << c.name;
        EXPECT_EQ(read, 77) << c.name << ": a failed read leaves the variable as it was";
      }
    }
  }
}

TEST_F(OpenCamera, StringPropertiesAndTheirArgumentChecks) {
  char text[] = "HELLO";
  CParamForSetStr set(0x4803, handle, 0xD100, QLN_PTP_DATA_TYPE_STRING);
  set.SetApiParam(text);
  ASSERT_EQ(Instance()->API_SetParamFunc(set), 0);
  EXPECT_EQ(SimText(0xD100), "HELLO");

  char buffer[64];
  // Filled with x so that the string ends after HELLO only if the read wrote its own terminator.
  std::memset(buffer, 'x', sizeof buffer);
  CParamForGetStr get(0x4804, handle, 0xD100, QLN_PTP_DATA_TYPE_STRING);
  get.GetApiParam(buffer, sizeof buffer);
  ASSERT_EQ(Instance()->API_GetParamFunc(get), 0);
  EXPECT_STREQ(buffer, "HELLO");

  CParamForSetStr noText(0x4803, handle, 0xD100, QLN_PTP_DATA_TYPE_STRING);
  // Direct gives the SDK error itself where the API_ calls give -1. A missing text or buffer is 3,
  // while a buffer of size 0 is 4.
  EXPECT_EQ(Direct(noText, [](auto& r) { return r.SetParamFunc(); }), 3u);
  CParamForGetStr noBuffer(0x4804, handle, 0xD100, QLN_PTP_DATA_TYPE_STRING);
  EXPECT_EQ(Direct(noBuffer, [](auto& r) { return r.GetParamFunc(); }), 3u);
  CParamForGetStr noSize(0x4804, handle, 0xD100, QLN_PTP_DATA_TYPE_STRING);
  noSize.GetApiParam(buffer, 0);
  EXPECT_EQ(Direct(noSize, [](auto& r) { return r.GetParamFunc(); }), 4u);

  // A failed read must not touch the caller's buffer, not even to empty it.
  std::strcpy(buffer, "KEEP");
  CParamForGetStr missing(0x4804, handle, 0xD998, QLN_PTP_DATA_TYPE_STRING);
  missing.GetApiParam(buffer, sizeof buffer);
  EXPECT_EQ(Instance()->API_GetParamFunc(missing), -1);
  EXPECT_STREQ(buffer, "KEEP");

  CParamForGetInt noDestination(0x4802, handle, 0x5007, QLN_PTP_DATA_TYPE_UINT16);
  EXPECT_EQ(Direct(noDestination, [](auto& r) { return r.GetParamFunc(); }), 3u);
}

TEST_F(OpenCamera, RequestsOnAHandleWithoutSessionFailBeforeAnyTraffic) {
  const auto session = Data()->m_hSession;
  // Taken away for this one request. The session must be put back before TearDown, and the checks
  // in between are EXPECTs so that a failure cannot skip the line that does so.
  Data()->m_hSession = nullptr;
  const uint64_t before = camera->transaction_count();
  long value = 0;
  CParamForGetInt get(0x4802, handle, 0x5007, QLN_PTP_DATA_TYPE_UINT16);
  get.GetApiParam(&value);
  EXPECT_EQ(Direct(get, [](auto& r) { return r.GetParamFunc(); }), 6u);
  EXPECT_EQ(camera->transaction_count(), before);
  Data()->m_hSession = session;
}

// A generic class given the other kind of data type refuses it before any transfer: an integer
// description read as texts would write 760 slots of 256 bytes into room for 760 integers.
TEST_F(OpenCamera, GenericClassesRefuseTheOtherKindOfDataTypeBeforeAnyTraffic) {
  // 0xD100 is a text property and 0x5007 a UINT16 one, so each request names a real property with
  // its true type, and what does not fit is the class.
  constexpr auto kText = QLN_PTP_DATA_TYPE_STRING;
  constexpr auto kNumber = QLN_PTP_DATA_TYPE_UINT16;
  long value = 0;
  long count = 760;
  std::vector<long> values(760);
  char text[64] = "abc";
  std::vector<std::vector<char>> slots(100, std::vector<char>(256));
  std::vector<char*> slotPointers;
  for (auto& slot : slots) slotPointers.push_back(slot.data());
  const std::function<NsSDK::SDKErr()> requests[] = {
      [&] {
        CParamForGetCapsInt r(0x4805, handle, 0xD100, kText);
        r.GetApiCapsBuffer(values.data(), &count);
        return Direct(r, [](auto& q) { return q.GetCapsFunc(); });
      },
      [&] {
        CParamForGetCapsStr r(0x4806, handle, 0x5007, kNumber);
        r.GetApiCapsBuffer(slotPointers.data(), &count);
        return Direct(r, [](auto& q) { return q.GetCapsFunc(); });
      },
      [&] {
        CParamForGetInt r(0x4802, handle, 0xD100, kText);
        r.GetApiParam(&value);
        return Direct(r, [](auto& q) { return q.GetParamFunc(); });
      },
      [&] {
        CParamForGetStr r(0x4804, handle, 0x5007, kNumber);
        r.GetApiParam(text, 2);
        return Direct(r, [](auto& q) { return q.GetParamFunc(); });
      },
      [&] {
        CParamForSetInt r(0x4801, handle, 0xD100, kText);
        r.SetApiParam(0x1234);
        return Direct(r, [](auto& q) { return q.SetParamFunc(); });
      },
      [&] {
        CParamForSetStr r(0x4803, handle, 0x5007, kNumber);
        r.SetApiParam(text);
        return Direct(r, [](auto& q) { return q.SetParamFunc(); });
      },
  };
  const uint64_t before = camera->transaction_count();
  // Error 5 with an unchanged transaction count shows that the mismatch was found from the type
  // alone, with no description fetched.
  for (size_t i = 0; i < std::size(requests); ++i) EXPECT_EQ(requests[i](), 5u) << "request " << i;
  EXPECT_EQ(camera->transaction_count(), before);
  EXPECT_EQ(value, 0);
  EXPECT_STREQ(text, "abc");
}

// ---- the capability-list convention ----

struct IntCaps {
  int result;
  long count;
  std::vector<long> values;
};

class CapsCamera : public OpenCamera {
 protected:
  IntCaps QueryInt(uint16_t code, long count, bool withArray, int api = 0x4805) {
    // At least one element is kept so that data() is a usable address even for a count of 0. The
    // 99s reveal which elements the call writes.
    IntCaps out{0, count, std::vector<long>(static_cast<size_t>(count > 0 ? count : 1), 99)};
    CParamForGetCapsInt caps(api, handle, code, QLN_PTP_DATA_TYPE_UINT16);
    caps.GetApiCapsBuffer(withArray ? out.values.data() : nullptr, &out.count);
    out.result = Instance()->API_GetParamCapsFunc(caps);
    return out;
  }
};

TEST_F(CapsCamera, CountQueryCopyAndClear) {
  const IntCaps query = QueryInt(0x5007, 0, false);
  EXPECT_EQ(query.result, 0);
  EXPECT_EQ(query.count, 5);  // the enumeration of the camera's apertures

  const IntCaps three = QueryInt(0x5007, 3, true);
  EXPECT_EQ(three.count, 3);
  EXPECT_EQ(three.values, (std::vector<long>{280, 400, 560}));

  const IntCaps range = QueryInt(sim::params::kRangeSmall, 5, true);
  EXPECT_EQ(range.count, 2);
  // A range comes back as its two limits, 0 and 10. The three 99s behind them are now 0, so the
  // call clears the rest of the stated room: a count larger than the array would make it write
  // past the end.
  EXPECT_EQ(range.values, (std::vector<long>{0, 10, 0, 0, 0}));

  // Without a count pointer the call cannot know the room, so it fails with 3 even though an array
  // is given. Direct is used because the API_ call would hide that code.
  const IntCaps noCount = [&] {
    CParamForGetCapsInt caps(0x4805, handle, 0x5007, QLN_PTP_DATA_TYPE_UINT16);
    long v[2];
    caps.GetApiCapsBuffer(v, nullptr);
    return IntCaps{static_cast<int>(Direct(caps, [](auto& r) { return r.GetCapsFunc(); })), 0, {}};
  }();
  EXPECT_EQ(noCount.result, 3);
}

TEST_F(CapsCamera, LimitsOf760ValuesAnd100Texts) {
  EXPECT_EQ(QueryInt(sim::params::kEnum760, 0, false).count, 760);
  const IntCaps all = QueryInt(sim::params::kEnum760, 760, true);
  EXPECT_EQ(all.count, 760);
  EXPECT_EQ(all.values.back(), 759);
  // The transport is asked for at most 760 values, so a longer description arrives cut to them.
  const IntCaps over = QueryInt(sim::params::kEnum761, 800, true);
  EXPECT_EQ(over.result, 0);
  EXPECT_EQ(over.count, 760);
  EXPECT_EQ(over.values[759], 759);
  // Room for 800 was given, so index 760 went from 99 to 0 and does not hold a 761st value.
  EXPECT_EQ(over.values[760], 0);

  const auto texts = [&](uint16_t code, long& count, char** values) {
    CParamForGetCapsStr caps(0x4806, handle, code, QLN_PTP_DATA_TYPE_STRING);
    caps.GetApiCapsBuffer(values, &count);
    return Instance()->API_GetParamCapsFunc(caps);
  };
  long count = 0;
  EXPECT_EQ(texts(sim::params::kTexts100, count, nullptr), 0);
  EXPECT_EQ(count, 100);
  // Three buffers for a stated room of two; the x in the third shows whether the call went past
  // it.
  std::vector<std::vector<char>> storage(3, std::vector<char>(256, 'x'));
  char* slots[3] = {storage[0].data(), storage[1].data(), storage[2].data()};
  count = 2;
  EXPECT_EQ(texts(sim::params::kTexts100, count, slots), 0);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(slots[1], "T1");
  EXPECT_EQ(storage[2][0], 'x');
  // count still holds 2 from the copy. The query ignores it and gives 100, the limit, although the
  // camera lists 101 texts.
  EXPECT_EQ(texts(sim::params::kTexts101, count, nullptr), 0);
  EXPECT_EQ(count, 100);
}

TEST_F(CapsCamera, ConvertToEnumExpandsRangesThroughTheModelTable) {
  struct Case {
    const char* name;
    int api;
    uint16_t code;
    std::vector<long> expected;
  };
  const Case cases[] = {
      {"signed range, no table", 0x2181, sim::params::kRangeSigned, {-2, -1, 0, 1, 2}},
      {"zoom speed: low byte of the maximum, through the table", 0x2272, sim::params::kRangeZoom,
       {10, 20, 30, 40, 50}},
      {"enumeration, no table", 0x2181, 0x5007, {280, 400, 560, 800, 1100}},
  };
  for (const Case& c : cases) {
    long count = 0;
    // The capability call stores the description in the object, and ConvertToEnum expands that
    // stored copy, so both must use the same request. The first call is a plain count query and
    // hands over no array.
    CParamForGetCapsInt caps(c.api, handle, c.code, QLN_PTP_DATA_TYPE_INT16);
    caps.GetApiCapsBuffer(nullptr, &count);
    ASSERT_EQ(Instance()->API_GetParamCapsFunc(caps), 0) << c.name;
    std::vector<long> values(10, 7);
    long wanted = 10;
    // Non-zero means success here, the reverse of the API_ calls. wanted goes in as the room of 10
    // and comes back as the number of values: the range from -2 to 2 gives 5.
    EXPECT_NE(caps.ConvertToEnum(&wanted, values.data()), 0) << c.name;
    // Clamped at 0 because a negative count turned into size_t would ask resize for a huge vector.
    values.resize(static_cast<size_t>(std::max(wanted, 0L)));
    EXPECT_EQ(values, c.expected) << c.name;
  }
  CParamForGetCapsInt fresh(0x2181, handle, 0x5007, QLN_PTP_DATA_TYPE_UINT16);
  long count = 5;
  // This object has fetched nothing, so the result is 0 and the count drops from 5 to 0, which
  // keeps a caller from reading values that were never delivered.
  EXPECT_EQ(fresh.ConvertToEnum(&count, nullptr), 0);  // no description stored yet
  EXPECT_EQ(count, 0);
}

TEST_F(CapsCamera, ImageSizeCapabilityListsTheSizesItKnows) {
  long values[100];
  std::fill(std::begin(values), std::end(values), -5);
  long count = 100;  // the room of the caller's array
  CCameraParamCapImageSize caps(CCameraParamCapImageSize::API, handle);
  caps.m_Count = &count;
  caps.m_Values = values;
  ASSERT_EQ(Instance()->API_CommandExec(caps), 0);
  EXPECT_EQ(count, 4);  // 1234x5678 is not a size of the table
  // 7 appears twice: two size texts may share a code, as 11648x7768 and 9552x6368 do in the tests
  // below, and the list keeps both.
  EXPECT_EQ(std::vector<long>(values, values + 4), (std::vector<long>{1, 9, 7, 7}));
  // Room for one: one value, nothing past it.
  std::fill(std::begin(values), std::end(values), -5);
  count = 1;
  ASSERT_EQ(Instance()->API_CommandExec(caps), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::vector<long>(values, values + 2), (std::vector<long>{1, -5}));

  CCameraParamCapImageSize other(0x2181, handle);
  other.m_Count = &count;
  EXPECT_EQ(Instance()->API_CommandExec(other), -1);
}

// ---- converting classes ----

// One request of a converting class: what it sends, what it reads back, and its errors.
struct Conversion {
  const char* name;
  std::function<NsSDK::SDKErr(ZSDK_CameraHandle)> run;  // runs the request's own pipeline
  NsSDK::SDKErr expected;
  bool writes;                 // a value reaches the camera
  uint16_t code;
  sim::PropValue camera;       // the camera's value after a write
  long read = 0;               // the SDK value a read gives
};

// Fills the request, initialises it and writes, stopping at the first error. The SDK error is
// returned as it is, so a table row can ask for exactly 4. The request may be a temporary, which
// lives until this call has returned; the handle parameter goes unnamed because the request
// already carries it.
template <class P, class Fill>
NsSDK::SDKErr SetWith(ZSDK_CameraHandle, P&& param, Fill fill) {
  fill(param);
  NsSDK::SDKErr err = param.InitializeCommonAPI(nullptr);
  if (err == 0) err = param.SetParamFunc();
  return err;
}

// Runs the set pipeline the way a command does (no return step, so no error is stored).
// Reads through the object's get pipeline and return step; the SDK error of either.
template <class P, class Fill>
NsSDK::SDKErr GetWith(P&& param, Fill fill, long* out) {
  // The request writes into this local, and the caller's variable is set after the get has passed,
  // so a marker in it survives an error from initialising or reading. The return step converts the
  // camera's value, so it has to follow the get.
  long value = 0;
  fill(param, &value);
  NsSDK::SDKErr err = param.InitializeCommonAPI(nullptr);
  if (err == 0) err = param.GetParamFunc();
  if (err != 0) return err;
  param.GetFunc_ReturnValue(0);
  *out = value;
  return 0;
}

TEST_F(OpenCamera, WritesOfTheConvertingClasses) {
  using SV = sim::PropValue;
  // PropValue tells integers from texts, so an expected value needs the same alternative the
  // camera holds: an int64_t here, a std::string for texts.
  const auto I = [](int64_t v) { return SV(v); };
  // Exposure bias goes from thirds to hundredths: 2 gives 200 / 3 = 67 rounded, -1 gives -33.
  // Live-view exposure 19 gives 19 * 1000 / 3 = 6333. A row with error 4 must be refused before a
  // write is sent, such as flash limit 1666 next to the valid 1667. Among the texts, the two
  // white-balance gains get an 80 between them, a null comment is written as an empty text, and a
  // password change joins the current and the new one.
  const Conversion cases[] = {
      {"exposure bias +2 thirds", [](auto h) { return SetWith(h, CCameraParamExposureBias(0x2005, h, 0x5010), [](auto& p) { p.m_ApiValue = 2; }); }, 0, true, 0x5010, I(67)},
      {"exposure bias -1 third", [](auto h) { return SetWith(h, CCameraParamExposureBias(0x2005, h, 0x5010), [](auto& p) { p.m_ApiValue = -1; }); }, 0, true, 0x5010, I(-33)},
      {"exposure bias 91", [](auto h) { return SetWith(h, CCameraParamExposureBias(0x2005, h, 0x5010), [](auto& p) { p.m_ApiValue = 91; }); }, 4, false, 0x5010, I(0)},
      {"aperture", [](auto h) { return SetWith(h, CCameraParamFNumber(0x2039, h), [](auto& p) { p.m_ApiValue = 400; }); }, 0, true, 0x5007, I(400)},
      {"shutter bulb", [](auto h) { return SetWith(h, CCameraParamExposureTime(0x2003, h), [](auto& p) { p.m_ShutterSpeed = 8; p.m_ExtensionBit = 1; }); }, 0, true, 0x500D, I(0xFFF0)},
      {"metering", [](auto h) { return SetWith(h, CCameraParamExposureMeteringMode(0x2009, h), [](auto& p) { p.SetApiParam(3); }); }, 0, true, 0x500B, I(3)},
      {"dynamic range auto", [](auto h) { return SetWith(h, CCameraParamDrangeMode(0x2125, h), [](auto& p) { p.m_ApiValue = 0xFFFF; }); }, 0, true, 0xD007, I(0xFFFF)},
      {"dynamic range 300", [](auto h) { return SetWith(h, CCameraParamDrangeMode(0x2125, h), [](auto& p) { p.m_ApiValue = 300; }); }, 4, false, 0xD007, I(100)},
      {"priority", [](auto h) { return SetWith(h, CCameraParamPriority(0x1037, h), [](auto& p) { p.m_ApiValue = 2; }); }, 0, true, 0xD207, I(2)},
      {"burst interval 2", [](auto h) { return SetWith(h, CCameraParamBurstInterval(0x3013, h), [](auto& p) { p.SetApiParam(2); }); }, 0, true, 0x5019, I(500)},
      {"flash mode 1", [](auto h) { return SetWith(h, CCameraParamFlashMode(0x2306, h), [](auto& p) { p.m_ApiValue = 1; }); }, 0, true, 0x500C, I(6)},
      {"flash shutter limit 1667", [](auto h) { return SetWith(h, CCameraParamFlashShutterLimit(0x2322, h), [](auto& p) { p.m_ApiValue = 1667; }); }, 0, true, 0xD120, I(1)},
      {"flash shutter limit 1666", [](auto h) { return SetWith(h, CCameraParamFlashShutterLimit(0x2322, h), [](auto& p) { p.m_ApiValue = 1666; }); }, 4, false, 0xD120, I(12)},
      {"digital zoom 5", [](auto h) { return SetWith(h, CCameraParamDigitalZoom(0x2133, h), [](auto& p) { p.m_ApiValue = 5; }); }, 0, true, 0x5016, I(20)},
      {"live-view exposure 19", [](auto h) { return SetWith(h, CCameraParamLiveImageManualExposure(0x3313, h), [](auto& p) { p.m_ApiValue = 19; }); }, 0, true, 0xD177, I(6333)},
      {"live-view exposure 61", [](auto h) { return SetWith(h, CCameraParamLiveImageManualExposure(0x3313, h), [](auto& p) { p.m_ApiValue = 61; }); }, 4, false, 0xD177, I(20000)},
      {"standby 1", [](auto h) { return SetWith(h, CCameraParamStandbyMode(0x1039, h), [](auto& p) { p.m_ApiValue = 1; }); }, 0, true, 0xD176, I(1)},
      {"live-view zoom 1", [](auto h) { return SetWith(h, CCameraParamLiveViewZoom(0x3307, h), [](auto& p) { p.m_ApiValue = 1; }); }, 0, true, 0xD01B, I(2)},
      {"live-view tuning 0", [](auto h) { return SetWith(h, CCameraParamLiveImageTuning(0x3311, h), [](auto& p) { p.m_ApiValue = 0; }); }, 0, true, 0xD17A, I(2)},
      {"flash repeat volume 8", [](auto h) { return SetWith(h, CCameraParamFlashRepeatVolume(0x2312, h), [](auto& p) { p.m_ApiValue = 8; }); }, 0, true, 0xD123, I(6)},
      {"live-view colour 1", [](auto h) { return SetWith(h, CCameraParamLiveViewColorMode(0x3303, h), [](auto& p) { p.m_ApiValue = 1; }); }, 0, true, 0xD019, I(2)},
      {"image size 7", [](auto h) { return SetWith(h, CCameraParamImageSize(0x2101, h), [](auto& p) { p.m_ApiValue = 7; }); }, 0, true, 0x5003, SV(std::string("11648x7768"))},
      {"image size 30", [](auto h) { return SetWith(h, CCameraParamImageSize(0x2101, h), [](auto& p) { p.m_ApiValue = 30; }); }, 4, false, 0x5003, SV(std::string("11648x7768"))},
      {"white-balance gains", [](auto h) { return SetWith(h, CCameraParamRGBGain(0x2351, h, 0x5006, QLN_PTP_DATA_TYPE_STRING), [](auto& p) { p.SetApiParam(300, 500); }); }, 0, true, 0x5006, SV(std::string("300:80:500"))},
      {"date and time", [](auto h) { return SetWith(h, CCameraParamDateTime(0x4001, h), [](auto& p) { p.m_Year = 2024; p.m_Month = 1; p.m_Day = 31; p.m_Hour = 23; p.m_Minute = 59; p.m_Second = 59; }); }, 0, true, 0x5011, SV(std::string("20240131T235959"))},
      {"year 10000", [](auto h) { return SetWith(h, CCameraParamDateTime(0x4001, h), [](auto& p) { p.m_Year = 10000; }); }, 4, false, 0x5011, SV(std::string("20240131T235959"))},
      {"comment, null text", [](auto h) { return SetWith(h, CCameraParamComment(0x4043, h), [](auto&) {}); }, 0, true, 0xD100, SV(std::string())},
      {"prefix ABCD", [](auto h) { return SetWith(h, CCameraParamFilenamePrefix(0x4047, h, 0xD365), [](auto& p) { p.m_Text = kPrefix4; }); }, 0, true, 0xD365, SV(std::string("WXYZ"))},
      {"prefix of five", [](auto h) { return SetWith(h, CCameraParamFilenamePrefix(0x4047, h, 0xD365), [](auto& p) { p.m_Text = kPrefix5; }); }, 4, false, 0xD365, SV(std::string("WXYZ"))},
      {"device name of 17", [](auto h) { return SetWith(h, CCameraParamCustomMemory(0x1032, h), [](auto& p) { p.m_Text = kName17; }); }, 4, false, 0xD20B, SV(std::string("KV22-NAME"))},
      {"password", [](auto h) { return SetWith(h, CCameraParamPasswordInput(0x4049, h), [](auto& p) { p.m_Password = kPin; }); }, 0, true, 0xD145, SV(std::string("1234"))},
      {"password with a letter", [](auto h) { return SetWith(h, CCameraParamPasswordInput(0x4049, h), [](auto& p) { p.m_Password = kPinLetter; }); }, 4, false, 0xD145, SV(std::string("1234"))},
      {"password change", [](auto h) { return SetWith(h, CCameraParamPasswordChange(0x4050, h), [](auto& p) { p.m_Current = kPin; p.m_New = kPinNew; }); }, 0, true, 0xD146, SV(std::string("12345678"))},
      {"password change, short new", [](auto h) { return SetWith(h, CCameraParamPasswordChange(0x4050, h), [](auto& p) { p.m_Current = kPin; p.m_New = kPinShort; }); }, 4, false, 0xD146, SV(std::string("12345678"))},
  };
  for (const Conversion& c : cases) {
    const uint64_t before = Writes();
    // Read afresh for each row, because earlier rows may have changed the same property: image
    // size 30 is refused while the camera still holds the size written for 7.
    const std::optional<sim::PropValue> value = camera->property_value(c.code);
    EXPECT_EQ(c.run(handle), c.expected) << c.name;
    EXPECT_EQ(Writes() - before, c.writes ? 1u : 0u) << c.name;
    // A refused value leaves the camera as it was.
    EXPECT_EQ(camera->property_value(c.code), c.writes ? std::optional<sim::PropValue>(c.camera) : value) << c.name;
  }
}

// The reference sends code 7 as its crop size in crop mode and every other code from its full table;
// a crop-aware family sends only the sizes of its crop table there.
TEST_F(OpenCamera, ImageSizeFollowsTheCropMode) {
  const auto set = [this](long code) {
    return SetWith(handle, CCameraParamImageSize(0x2101, handle), [code](auto& p) { p.m_ApiValue = code; });
  };
  SetSim(0xD16F, int64_t{2});
  EXPECT_EQ(set(7), 0u);
  EXPECT_EQ(SimText(0x5003), "9552x6368");
  EXPECT_EQ(set(1), 0u);
  EXPECT_EQ(SimText(0x5003), "4000x2664");
  SetSim(0xD16F, int64_t{1});
  EXPECT_EQ(set(7), 0u);
  EXPECT_EQ(SimText(0x5003), "11648x7768");

  // The checks above rely on the reference tables, so this has to come after them, and the object
  // must stay alive for the checks below.
  core::ScopedFamily cropAware(module::families::KV0020API().tables);
  SetSim(0xD16F, int64_t{2});
  // The code 1 that was sent in crop mode above is now refused with 4, and the camera keeps the
  // size of the last write.
  EXPECT_EQ(set(1), 4u);
  EXPECT_EQ(SimText(0x5003), "11648x7768");
  // The reference camera knows no such size and refuses it; what counts is the text on the wire.
  set(5);
  // Has to follow the write at once: another operation would take its place as the last request.
  const std::optional<sim::Request> sent = camera->last_request();
  ASSERT_TRUE(sent && sent->code == kSetOperation && !sent->data.empty());
  std::string text;  // a PTP string: its length in characters with the end, then UTF-16LE
  // Starts at 1 to skip the length byte and takes the low byte of each two-byte character,
  // stopping at the terminating zero. That is enough for digits and an x: 0x34 0x00 becomes 4.
  for (size_t i = 1; i + 1 < sent->data.size() && sent->data[i] != 0; i += 2) text += static_cast<char>(sent->data[i]);
  EXPECT_EQ(text, "4992x2808");
  SetSim(0x5003, std::string("4992x3328"));
  long code = 0;
  EXPECT_EQ(GetWith(CCameraParamImageSize(0x2102, handle), [](auto& p, long* d) { p.m_Destination = d; }, &code), 0u);
  EXPECT_EQ(code, 4);
}

TEST_F(OpenCamera, ReadsOfTheConvertingClasses) {
  using SV = sim::PropValue;
  struct Read {
    const char* name;
    uint16_t code;
    SV camera;
    std::function<NsSDK::SDKErr(ZSDK_CameraHandle, long*)> run;
    NsSDK::SDKErr expected;
    long value;
  };
  const auto I = [](int64_t v) { return SV(v); };
  const auto T = [](const char* t) { return SV(std::string(t)); };
  // The camera's value is planted and the SDK value expected, the reverse of the write table: -133
  // hundredths are -4 thirds, 20000 gives 60 because 60 * 1000 / 3 = 20000, and a tilt of 1.5 is
  // reported in tenths as 15. Where a request has several outputs, one of them is compared.
  const Read cases[] = {
      {"exposure bias -133", 0x5010, I(-133), [](auto h, long* v) { return GetWith(CCameraParamExposureBias(0x2006, h, 0x5010), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, -4},
      {"exposure bias 50", 0x5010, I(50), [](auto h, long* v) { return GetWith(CCameraParamExposureBias(0x2006, h, 0x5010), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, 0},
      {"shutter bulb", 0x500D, I(0xFFF0), [](auto h, long* v) { return GetWith(CCameraParamExposureTime(0x2004, h), [](auto& p, long* d) { p.m_SpeedDestination = d; p.m_ExtensionDestination = &g_bit; }, v); }, 0, 0xFFF0},
      {"dynamic range 400", 0xD007, I(400), [](auto h, long* v) { return GetWith(CCameraParamDrangeMode(0x2126, h), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, 400},
      {"burst 500", 0x5019, I(500), [](auto h, long* v) { return GetWith(CCameraParamBurstInterval(0x3014, h), [](auto& p, long* d) { p.GetApiParam(d); }, v); }, 0, 2},
      {"flash shutter limit 12", 0xD120, I(12), [](auto h, long* v) { return GetWith(CCameraParamFlashShutterLimit(0x2323, h), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, 3000000},
      {"live-view exposure 20000", 0xD177, I(20000), [](auto h, long* v) { return GetWith(CCameraParamLiveImageManualExposure(0x3314, h), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, 60},
      {"live-view colour 2", 0xD019, I(2), [](auto h, long* v) { return GetWith(CCameraParamLiveViewColorMode(0x3304, h), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, 1},
      {"image size 9552x6368", 0x5003, T("9552x6368"), [](auto h, long* v) { return GetWith(CCameraParamImageSize(0x2102, h), [](auto& p, long* d) { p.m_Destination = d; }, v); }, 0, 7},
      {"tilt-shift tilt", 0xD1C1, T("1.5,-2,90"), [](auto h, long* v) { return GetWith(CCameraParamTiltShiftLensInfo(0x227F, h, 0xD1C1, QLN_PTP_DATA_TYPE_STRING), [](auto& p, long* d) { p.GetApiParam(d, &g_shift, &g_rotation); }, v); }, 0, 15},
      {"date year", 0x5011, T("20240131T235959"), [](auto h, long* v) { return GetWith(CCameraParamDateTime(0x4002, h), [](auto& p, long* d) { p.m_YearDestination = d; p.m_MonthDestination = &g_month; p.m_DayDestination = &g_day; p.m_HourDestination = &g_hour; p.m_MinuteDestination = &g_minute; p.m_SecondDestination = &g_second; }, v); }, 0, 2024},
  };
  for (const Read& c : cases) {
    SetSim(c.code, c.camera);
    long value = -77;
    EXPECT_EQ(c.run(handle, &value), c.expected) << c.name;
    // 50 lies between 33 and 67 and stands for no third, so there is no value to compare; how the
    // return step refuses it is checked in ReadsTheCameraCannotExplainAreErrors.
    if (c.expected == 0 && std::string(c.name) != "exposure bias 50") {
      EXPECT_EQ(value, c.value) << c.name;
    }
  }
}

TEST_F(OpenCamera, ReadsTheCameraCannotExplainAreErrors) {
  struct Refusal {
    const char* name;
    uint16_t code;
    sim::PropValue camera;
    std::function<int(ZSDK_CameraHandle, long*)> run;
    long afterwards;  // the destination after the refusal
  };
  // Returns -2 when initialising or reading fails, so that the -1 each row expects points to the
  // return step, where the value is converted.
  const auto getReturn = [](auto&& param, long* destination) {
    param.m_Destination = destination;
    NsSDK::SDKErr err = param.InitializeCommonAPI(nullptr);
    if (err == 0) err = param.GetParamFunc();
    return err != 0 ? -2 : param.GetFunc_ReturnValue(0);
  };
  // A refused destination is not treated alike everywhere: priority and burst interval set it to
  // 0, the other rows leave the -77. Callers must go by the result, not by the variable.
  const Refusal cases[] = {
      {"exposure bias off the grid", 0x5010, int64_t{50}, [&](auto h, long* d) { return getReturn(CCameraParamExposureBias(0x2006, h, 0x5010), d); }, -77},
      {"dynamic range without a row", 0xD007, int64_t{300}, [&](auto h, long* d) { return getReturn(CCameraParamDrangeMode(0x2126, h), d); }, -77},
      {"priority without a row", 0xD207, int64_t{3}, [&](auto h, long* d) { return getReturn(CCameraParamPriority(0x1038, h), d); }, 0},
      {"burst interval without a row", 0x5019, int64_t{750}, [&](auto h, long* d) { CCameraParamBurstInterval p(0x3014, h); p.GetApiParam(d); NsSDK::SDKErr e = p.InitializeCommonAPI(nullptr); if (e == 0) e = p.GetParamFunc(); return e != 0 ? -2 : p.GetFunc_ReturnValue(0); }, 0},
      {"flash mode without a row", 0x500C, int64_t{1}, [&](auto h, long* d) { return getReturn(CCameraParamFlashMode(0x2307, h), d); }, -77},
      {"image size unknown", 0x5003, std::string("1234x5678"), [&](auto h, long* d) { return getReturn(CCameraParamImageSize(0x2102, h), d); }, -77},
  };
  for (const Refusal& c : cases) {
    SetSim(c.code, c.camera);
    long value = -77;
    EXPECT_EQ(c.run(handle, &value), -1) << c.name;
    EXPECT_EQ(value, c.afterwards) << c.name;
  }
  // The second argument is an output taken by reference, so a temporary int on the heap serves
  // when its value is of no interest. Device value 6 has a row and 7 has none, which gives 21 and
  // leaves the output alone.
  EXPECT_EQ(CCameraParamFlashRepeatVolume::GetApiValueFromDevValue(6, *std::make_unique<int>(0)), 0u);
  int api = 5;
  EXPECT_EQ(CCameraParamFlashRepeatVolume::GetApiValueFromDevValue(7, api), 21u);
  EXPECT_EQ(api, 5);
}

TEST_F(OpenCamera, StandbyWithoutADestinationIsAValueError) {
  // A missing destination is 4 for this class, whereas the generic get requests answer 3.
  CCameraParamStandbyMode get(0x1040, handle);
  EXPECT_EQ(Direct(get, [](auto& r) { return r.GetParamFunc(); }), 4u);
}

// The change converters take the newest pending change of their property out and fill the record.
TEST_F(OpenCamera, ChangeConvertersTakeTheNewestPendingChange) {
  using Entry = CCameraPropertyList::PropData;
  // Entries are ordered from oldest to newest. Aperture is here twice, 280 before 560, and the two
  // prefix properties once each, to show both which change is chosen and what is taken out.
  params::PendingChanges changes{{0x5007, 280, 0}, {0xD365, 0, 0}, {0x5007, 560, 0}, {0xD366, 0, 0}, {0x500D, 0xFFF0, 0}};
  SDK_PROPERTY record{};
  EXPECT_EQ(CCameraParamFNumber::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(record.value[0], 560);
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].value, 280) << "the older change stays";

  // One converter serves both prefix properties and reports which one changed: the newer 0xD366
  // gives 2, and the next call finds 0xD365 and gives 1.
  EXPECT_EQ(CCameraParamFilenamePrefix::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(record.value[0], 2);
  EXPECT_EQ(CCameraParamFilenamePrefix::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(record.value[0], 1);

  record = {};
  EXPECT_EQ(CCameraParamExposureTime::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(record.value[0], 0xFFF0);
  EXPECT_EQ(record.value[1], 0);

  record = {};
  // 42 marks the record: with no pending change for exposure bias, the converter returns 21 and
  // must leave the record untouched.
  record.value[0] = 42;
  EXPECT_EQ(CCameraParamExposureBias::DevPropToApiParam(handle, changes, &record), 21u);  // nothing pending
  EXPECT_EQ(record.value[0], 42);

  changes.push_back(Entry{0xD007, 0xFFFF, 0});
  EXPECT_EQ(CCameraParamDrangeMode::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(record.value[0], 0xFFFF);

  // These two read the camera, whatever value the pending entry had.
  SetSim(0x5011, std::string("20250704T081500"));
  changes.push_back(Entry{0x5011, 1, 0});
  record = {};
  EXPECT_EQ(CCameraParamDateTime::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(std::vector<long>(record.value, record.value + 6), (std::vector<long>{2025, 7, 4, 8, 15, 0}));
  SetSim(0x5003, std::string("8736x8736"));
  // No 0x5003 entry is pending and the converter still succeeds, since it asks the camera for the
  // size. That is also why it needs the handle: a null one gives 6.
  EXPECT_EQ(CCameraParamImageSize::DevPropToApiParam(handle, changes, &record), 0u);
  EXPECT_EQ(record.value[0], 9);
  EXPECT_EQ(CCameraParamImageSize::DevPropToApiParam(nullptr, changes, &record), 6u);

  SDK_PROPERTY caps{};
  // Works from the camera's description and is not given the pending list, so the 280 entry stays
  // where it is. The record carries the widest and the narrowest aperture under API code 0x2041.
  EXPECT_EQ(CCameraParamFNumber::DevPropToGetApertureCaps(handle, &caps), 0u);
  EXPECT_EQ(caps.apiCode, 0x2041);
  EXPECT_EQ(caps.value[0], 280);
  EXPECT_EQ(caps.value[1], 1100);
  ASSERT_EQ(changes.size(), 1u);  // only the older aperture change is left
  EXPECT_EQ(changes[0].value, 280);
}

TEST_F(OpenCamera, ApertureDescriptionGivesItsWidestAndNarrowest) {
  long open = 0, closed = 0;
  CCameraParamFNumber caps(CCameraParamFNumber::CAPS_API, handle);
  caps.m_OpenDestination = &open;
  caps.m_ClosedDestination = &closed;
  ASSERT_EQ(Instance()->API_GetParamCapsFunc(caps), 0);
  EXPECT_EQ(open, 280);
  EXPECT_EQ(closed, 1100);

  CCameraParamFNumber missing(CCameraParamFNumber::CAPS_API, handle);
  EXPECT_EQ(Direct(missing, [](auto& r) { return r.GetCapsFunc(); }), 4u);

  // A refused aperture is followed on the wire by one more reading of its description.
  const uint64_t descriptions = camera->operation_count(0x1014);
  CCameraParamFNumber refused(0x2039, handle);
  refused.m_ApiValue = 123;
  EXPECT_EQ(Instance()->API_SetParamFunc(refused), -1);
  EXPECT_EQ(camera->operation_count(0x1014), descriptions + 1);
}

TEST_F(OpenCamera, AFAreaTextsBothWays) {
  SDK_FocusArea area{{10, 20, 3}};
  EXPECT_EQ(SetWith(handle, CCameraParamAFArea(0x2205, handle, 0xD395), [&](auto& p) { p.m_Area = &area; }), 0u);
  EXPECT_EQ(SimText(0xD395), "10,20,3");
  // Semicolons are not the separator the write above used, and the text is not accepted. The read
  // fails and clears the caller's area: the 5s turn to 0, unlike a failed generic read, which
  // leaves the variable as it was.
  SetSim(0xD395, std::string("10;20;3"));
  SDK_FocusArea read{{5, 5, 5}};
  CCameraParamAFArea get(0x2206, handle, 0xD395);
  get.m_AreaDestination = &read;
  EXPECT_EQ(Instance()->API_GetParamFunc(get), -1);
  EXPECT_EQ(read.value[0], 0);
  EXPECT_EQ(read.value[2], 0);
}

TEST_F(OpenCamera, GainsOutsideTheirRangeAreStoredThenRefused) {
  SetSim(0x5006, std::string("79:80:500"));
  long red = 0, blue = 0;
  CCameraParamRGBGain get(0x2352, handle, 0x5006, QLN_PTP_DATA_TYPE_STRING);
  get.GetApiParam(&red, &blue);
  // The gains are delivered although the call fails, so changed outputs do not prove success. The
  // middle number, 80, has no destination of its own.
  EXPECT_EQ(Instance()->API_GetParamFunc(get), -1);
  EXPECT_EQ(red, 79);
  EXPECT_EQ(blue, 500);
}

}  // namespace
