// The older families' request frame and their live view, reset and time difference, through the
// front on the simulated camera: what every older module does, then a table of the cases in which
// they differ.
#include <cstring>

#include "older_fixture.h"

namespace {

using older_test::Case;
using older_test::OlderCase;
using older_test::OlderModule;
using PropData = CCameraPropertyList::PropData;
using module_test::I;
using T = sim::ptp::DataType;

constexpr long kStartLiveView = 0x3301;
constexpr long kStopLiveView = 0x3302;
constexpr long kResetSetting = 0x4020;
constexpr long kSetTimeDifference = 0x4007;
constexpr uint16_t kLiveViewModeProperty = 0xD23C;
constexpr long kRefusedStop = 0x1005;  // SDK error 39: the camera's "operation not supported"

// Asks the module's table for the code with null name pointers, so a result of 0 means that the
// row exists. Tests use it to skip a call that a family doesn't offer.
bool HasRow(OlderModule& m, long code) {
  long count = 0;
  return m.Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo")(code, nullptr, &count, nullptr) == 0;
}

class EveryOlderModule : public OlderModule, public ::testing::WithParamInterface<std::string> {
 public:
  void SetUp() override {
    // The name has to be set before the base SetUp. Otherwise the fixture's default name would
    // still be in place, and each parameter would run against that one module.
    Use(GetParam());
    OlderModule::SetUp();
  }
};

TEST_P(EveryOlderModule, LiveViewStartsWithoutTheModePropertyAndARefusedStopStillDropsThePlaceholders) {
  ASSERT_EQ(Call(kStartLiveView, {}), 0);
  EXPECT_TRUE(Data()->m_bLiveView);
  EXPECT_EQ(List().m_uPollInterval, 30u);
  EXPECT_EQ(writes->ValuesOf(kLiveViewModeProperty).size(), 0u);

  // Starts from an empty list, so the top object checked at the end can come only from the three
  // pushed next. The two placeholders go in ahead of 7, so 7 reaches the top only if both are
  // removed.
  Data()->ClearImageObj();
  for (uint32_t object : {0x80000001u, 0x80000002u, 7u}) Data()->ImageObjPushBack(object, CCameraHandleData::OBJECT_KIND_IMAGE);
  // Replaces the camera's handler for this operation, so the stop is sent and then refused.
  camera->set_operation(sim::ptp::op::TerminateOpenCapture,
                        {sim::DataPhase::None, true, [](sim::OperationContext&) {
                           return sim::Response::Code(sim::ptp::rc::OperationNotSupported);
                         }});
  EXPECT_EQ(Call(kStopLiveView, {}), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(kStopLiveView, kRefusedStop));
  EXPECT_EQ(List().m_uPollInterval, 600u);
  // After the refusal the live view flag stays set, although the poll interval has already gone
  // back from 30 to 600.
  EXPECT_TRUE(Data()->m_bLiveView);
  EXPECT_EQ(Data()->GetTopImageObj(), 7u);  // the real object stays, the placeholders before it are gone
}

TEST_P(EveryOlderModule, ResetTakesTheMenuAndSetupKindsOnly) {
  EXPECT_EQ(Call(kResetSetting, {3}), -1);
  EXPECT_EQ(ModuleLastError(), std::make_pair(kResetSetting, older_test::kBadParameter));
  // Kind 3 is turned down before anything is sent, so the log is still empty here.
  EXPECT_TRUE(writes->ValuesOf(0xD17F).empty());
  EXPECT_EQ(Call(kResetSetting, {2}), 0);
  EXPECT_EQ(Call(kResetSetting, {1}), 0);
  // The values follow the order of the calls: kind 2 writes 5, then kind 1 writes 4.
  EXPECT_EQ(writes->ValuesOf(0xD17F), (std::vector<sim::PropValue>{I(5), I(4)}));
}

TEST_P(EveryOlderModule, TimeDifferenceIsExactlyTwoWrites) {
  if (!HasRow(*this, kSetTimeDifference)) GTEST_SKIP() << "no time difference in " << GetParam();
  // Only the second property has a change pending. Its row must go from 45 to 30, and the first
  // property, with no row, must not gain one.
  Pend({{0xD159, 45, 0}});
  EXPECT_EQ(Call(kSetTimeDifference, {-3, 30}), 0);
  const std::vector<sim::older::WriteLog::Write> sent = {{0xD158, I(-3)}, {0xD159, I(30)}};
  // Compares the whole log, so an extra write or a swapped order fails as well as a wrong value.
  EXPECT_EQ(writes->Writes(), sent);
  EXPECT_EQ(Pending(), (std::vector<std::array<int, 3>>{{0xD159, 30, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Older, EveryOlderModule, ::testing::ValuesIn(older_test::kOlderModules),
                         [](const auto& info) { return info.param; });

// ---- the frame's differences ----

// Integer capability of the focus-limiter switch with n values.
void DescribeLimiterWith(OlderModule& m, int n) {
  std::vector<sim::PropValue> values;
  for (int i = 0; i < n; ++i) values.push_back(I(i));
  m.Replace(sim::PropertyModel::Integer(0xD390, T::UInt16, true, 0).Enumeration(values));
}

// The caller offers room for 500 values in both outcomes, so only the module's own list can be the
// limit. On failure the count stays 500 and the first element keeps its -7, which shows that
// neither output was touched.
void ListOf401(OlderModule& m, bool accepted) {
  DescribeLimiterWith(m, 401);
  std::vector<long> values(500, -7);
  long count = 500;
  if (!accepted) {
    EXPECT_EQ(m.Call(0x2252, {m.P(&count), m.P(values.data())}), -1);
    EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2252L, older_test::kFailedRead));
    EXPECT_EQ(count, 500);
    EXPECT_EQ(values[0], -7);
    return;
  }
  EXPECT_EQ(m.Call(0x2252, {m.P(&count), m.P(values.data())}), 0);
  EXPECT_EQ(count, 401);
  // The values run from 0 to 400, so the last one proves that the list wasn't cut short.
  EXPECT_EQ(values[400], 400);
}

void RangeWithStepZero(OlderModule& m) {
  m.Replace(sim::PropertyModel::Integer(0x5015, T::Int16, true, 0).Range(I(-4), I(4), I(0)));
  // Starting at -1 shows that the count query really stores 0 when it is given no array.
  long count = -1;
  EXPECT_EQ(m.Call(0x2181, {m.P(&count), 0}), 0);
  EXPECT_EQ(count, 0);
  long values[4] = {9, 9, 9, 9};
  count = 4;
  EXPECT_EQ(m.Call(0x2181, {m.P(&count), m.P(values)}), 0);
  EXPECT_EQ(count, 0);
  // The first element changes from 9 to 0 even though the count is 0, so the array is written to
  // for an empty list too.
  EXPECT_EQ(values[0], 0);
}

void SetterRecordsIntoAPendingChange(OlderModule& m) {
  m.Pend({{0x5015, 3, 0}, {0xD001, 2, 0}});
  EXPECT_EQ(m.Call(0x2103, {-2}), 0);
  // The changed row isn't updated in place: 0x5015 was first with 3 and is now last with -2,
  // behind the untouched 0xD001.
  EXPECT_EQ(m.Pending(), (std::vector<std::array<int, 3>>{{0xD001, 2, 0}, {0x5015, -2, 0}}));
  // With nothing pending, the set still reaches the camera but adds no row of its own.
  m.Pend({});
  EXPECT_EQ(m.Call(0x2103, {1}), 0);
  EXPECT_TRUE(m.Pending().empty());
  EXPECT_EQ(m.SimInt(0x5015), 1);
}

void ImageQualityReadsTheChangeReport(OlderModule& m) {
  m.report->Report(0xD001, 5);  // the camera changed the film simulation in consequence
  const uint64_t reads = m.report->Reads();
  EXPECT_EQ(m.Call(0x2129, {3}), 0);
  // Exactly one read of the report belongs to the set, and it turns the reported film simulation
  // into the pending row checked next.
  EXPECT_EQ(m.report->Reads(), reads + 1);
  EXPECT_EQ(m.Pending(), (std::vector<std::array<int, 3>>{{0xD001, 5, 0}}));
  // The written value is sent even when the read after it fails; the failure is the result.
  m.camera->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::GetDevicePropValue, 0, 1});
  EXPECT_EQ(m.Call(0x2129, {4}), -1);
  EXPECT_EQ(m.SimInt(0xD018), 4);
}

// A string capability given a count of 0 with an array (the generic query's, by name).
void TextCapsWithNoRoom(OlderModule& m, bool accepted) {
  char text[256] = {};
  char* texts[1] = {text};
  // A count of 0 together with a real array means no room, which differs from a count query, where
  // the array is null.
  long count = 0, dataType = QLN_PTP_DATA_TYPE_STRING, form = 0;
  using Caps = long (*)(ZSDK_CameraHandle, long, long*, long*, long*, void*);
  // Called by symbol and not through a table row, so the camera handle is passed by hand. Named
  // first checks that the module exports the function.
  const long result = m.Named<Caps>("SDK_GetPropertyCaps")(m.handle, 0xD225, &dataType, &form, &count, texts);
  if (accepted) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 0);
    return;
  }
  EXPECT_EQ(result, -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x4800L, older_test::kBadParameter));
}

// Steps that need only the module are listed directly. Those shared by two outcomes are wrapped in
// a lambda that fixes the expected one.
const std::vector<Case> kFrameCases = {
    {"KV0006API", "401 values exceed the 400-value list", [](OlderModule& m) { ListOf401(m, false); }},
    {"KV0009API", "401 values fit the 760-value list", [](OlderModule& m) { ListOf401(m, true); }},
    {"KV0011API", "a range with step 0 is an empty list", RangeWithStepZero},
    {"KV0011API", "a set records into a pending change", SetterRecordsIntoAPendingChange},
    {"KV0001API", "a set records into a pending change", SetterRecordsIntoAPendingChange},
    {"KV0013API", "image quality reads the change report", ImageQualityReadsTheChangeReport},
    {"KV0005API", "image quality reads the change report", ImageQualityReadsTheChangeReport},
    {"KV0012API", "text capability refuses no room", [](OlderModule& m) { TextCapsWithNoRoom(m, false); }},
    {"KV0011API", "text capability takes no room", [](OlderModule& m) { TextCapsWithNoRoom(m, true); }},
};

TEST_P(OlderCase, Frame) {
  // The test name carries only the module and an index, so the trace adds the row's description to
  // a failure.
  SCOPED_TRACE(GetParam().what);
  GetParam().run(*this);
}

// The index in the generated name keeps names unique, as KV0011API appears in three rows.
INSTANTIATE_TEST_SUITE_P(Older, OlderCase, ::testing::ValuesIn(kFrameCases), older_test::CaseName);

}  // namespace
