// The older families' own forms of the live-view zoom, focus, settings, battery, card and shutter
// count functions, through the front on the simulated camera: one table of cases over the modules.
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "core/sdk_property.h"
#include "core/platform_tools.h"
#include "older_fixture.h"

namespace {

using module_test::I;
using older_test::Case;
using older_test::OlderCase;
using older_test::OlderModule;
using sim::PropValue;
using T = sim::ptp::DataType;

// Wrapped in std::string explicitly, so the PropValue holds text and compares equal to a text
// property's value.
PropValue S(const char* text) { return std::string(text); }
using Pair = std::pair<long, long>;

// ---- live view and focus ----

void ZoomMapsBothWays(OlderModule& m) {
  // An older value, 5, waits in the pending list before the set, to show what a set does to it.
  // Public zoom 15 goes out as the camera's 9, and the entry must then hold 9, neither the stale 5
  // nor the public 15.
  m.Pend({{0xD01B, 5, 0}});
  EXPECT_EQ(m.Call(0x3327, {15}), 0);
  EXPECT_EQ(m.SimInt(0xD01B), 9);
  EXPECT_EQ(m.Pending(), (std::vector<std::array<int, 3>>{{0xD01B, 9, 0}}));  // the camera's value
  long zoom = 0;
  // The way back shifts some values and leaves others: the camera's 10 is shown as 16, while 7
  // stays 7.
  for (auto [camera, shown] : {Pair{10, 16}, Pair{7, 7}}) {
    m.Put(0xD01B, I(camera));
    EXPECT_EQ(m.Call(0x3328, {m.P(&zoom)}), 0);
    EXPECT_EQ(zoom, shown);
  }
  // count starts at the length of zooms and comes back as the number filled in. The result is not
  // sorted: 7 stands between 14 and 15, so the order is part of what is checked.
  long zooms[8] = {};
  long count = 8;
  EXPECT_EQ(m.Call(0x332B, {m.P(&count), m.P(zooms)}), 0);
  EXPECT_EQ(std::vector<long>(zooms, zooms + count), (std::vector<long>{13, 14, 7, 15, 16}));
}

// The two arrays run in parallel, one index per allowed string: the entries here are (100, 1),
// (100, 2) and (200, 1). Position 100 therefore appears twice, and dropping duplicates would break
// the pairing with the modes.
void LimiterCapsOnePerString(OlderModule& m) {
  long positions[100] = {}, modes[100] = {};
  long positionCount = 0, modeCount = 0;
  EXPECT_EQ(m.Call(0x2243, {m.P(&positionCount), m.P(&modeCount), m.P(positions), m.P(modes)}), 0);
  EXPECT_EQ(std::make_pair(positionCount, modeCount), Pair(3, 3));
  EXPECT_EQ(std::vector<long>(positions, positions + 3), (std::vector<long>{100, 100, 200}));
  EXPECT_EQ(std::vector<long>(modes, modes + 3), (std::vector<long>{1, 2, 1}));
  // "100" has no second number. One such string fails the whole call, even though "200,1" after it
  // is well formed.
  m.Replace(sim::PropertyModel::Text(0xD225, true, "100").Enumeration({S("100"), S("200,1")}));
  EXPECT_EQ(m.Call(0x2243, {m.P(&positionCount), m.P(&modeCount), m.P(positions), m.P(modes)}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2243L, older_test::kBadParameter));
}

// Each pointer receives three numbers: area[0] gets 1, 1, 1 and area[1] gets 7, 5, 3. The rows lie
// next to each other, so they are compared as one run of six.
void FocusAreaErrorsAndTheirCodes(OlderModule& m) {
  long area[2][3] = {};
  EXPECT_EQ(m.Call(0x2235, {0, m.P(area[0]), m.P(area[1])}), 0);
  EXPECT_EQ(std::vector<long>(&area[0][0], &area[0][0] + 6), (std::vector<long>{1, 1, 1, 7, 5, 3}));
  EXPECT_EQ(m.Call(0x2235, {5, m.P(area[0]), m.P(area[1])}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2235L, older_test::kBadParameter));
  // "1,1" lacks its third number. That gives the same error as the unsupported first argument 5
  // above, recorded under the called function's own code.
  m.Replace(sim::PropertyModel::Text(0xD395, true, "1,1").Enumeration({S("1,1"), S("7,5,3")}));
  EXPECT_EQ(m.Call(0x2235, {0, m.P(area[0]), m.P(area[1])}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2235L, older_test::kBadParameter));
  // From here on the camera refuses every read of a property description. The handler stays in
  // place, so this step has to come last in the case.
  m.camera->set_operation(sim::ptp::op::GetDevicePropDesc, {sim::DataPhase::FromCamera, true, [](sim::OperationContext&) {
                            return sim::Response::Code(sim::ptp::rc::OperationNotSupported);
                          }});
  EXPECT_EQ(m.Call(0x2235, {0, m.P(area[0]), m.P(area[1])}), -1);
  // A failed read is recorded under 0x2180 and not under the called 0x2235, unlike the two
  // parameter errors above.
  EXPECT_EQ(m.ModuleLastError().first, 0x2180L);
}

// The call fills three count and list pairs, one per category. Each set bit of a mask becomes an
// entry of its own, so 0x5 is returned as the two values 1 and 4. For the other two categories
// only the number of entries is checked.
void LockMaskSplitsIntoBits(OlderModule& m) {
  long counts[3] = {}, values[3][32] = {};
  EXPECT_EQ(m.Call(0x4078, {m.P(&counts[0]), m.P(values[0]), m.P(&counts[1]), m.P(values[1]), m.P(&counts[2]),
                            m.P(values[2])}),
            0);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(std::vector<long>(values[0], values[0] + 2), (std::vector<long>{1, 4}));
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 2);
}

// The instance's API lock for one case: counts the entries and notes an entry by a thread that
// already holds it (which the real, non-recursive lock would never return from).
class EntryCountingLock : public CToolCriticalSection {
 public:
  // The owner is compared before the mutex is touched, because locking a std::mutex again on the
  // thread that holds it is undefined. Returning false lets the case end with a failed expectation
  // instead of hanging; such an entry is not counted.
  bool EnterCriticalSection() override {
    if (owner_ == std::this_thread::get_id()) {
      reentered_ = true;
      return false;
    }
    mutex_.lock();
    owner_ = std::this_thread::get_id();
    ++entries_;
    return true;
  }
  // The owner is cleared while the mutex is still held. Cleared after the unlock, it could wipe
  // the id that the next thread has just stored.
  bool LeaveCriticalSection() override {
    owner_ = std::thread::id();
    mutex_.unlock();
    return true;
  }
  int entries() const { return entries_; }
  bool reentered() const { return reentered_; }

 private:
  std::mutex mutex_;
  // Atomic because a thread entering reads it before it holds mutex_. A default-constructed id
  // matches no running thread and so means that nobody holds the lock.
  std::atomic<std::thread::id> owner_{};
  // Changed only while mutex_ is held, but read without it, so read the counts once the calls have
  // returned.
  int entries_ = 0;
  bool reentered_ = false;
};

// The capabilities that read further descriptions inside their command enter the API lock once.
void CapabilitiesInsideTheCommandEnterTheLockOnce(OlderModule& m) {
  EntryCountingLock lock;
  // Kept so that the instance can get its own lock back at the end.
  CToolCriticalSection* const real = m.Instance()->GetApiLock();
  m.Instance()->SetApiLock(&lock);
  long counts[3] = {}, values[3][32] = {};
  const long lockCaps = m.Call(0x4078, {m.P(&counts[0]), m.P(values[0]), m.P(&counts[1]), m.P(values[1]),
                                        m.P(&counts[2]), m.P(values[2])});
  long range[4] = {};
  const long tuneCaps = m.Call(0x2324, {3, m.P(&range[0]), m.P(&range[1]), m.P(&range[2]), m.P(&range[3])});
  // Put back before any expectation and before this function returns: the counting lock lives on
  // this stack frame, and the instance must not keep a pointer to it.
  m.Instance()->SetApiLock(real);
  EXPECT_EQ(lockCaps, 0);
  EXPECT_EQ(tuneCaps, 0);
  // Two calls were made, so two entries mean one per call. A second entry for a description read
  // inside either command would raise the count or set the re-entry flag.
  EXPECT_EQ(lock.entries(), 2);
  EXPECT_FALSE(lock.reentered());
}

// ---- settings ----

void WhiteBalanceTune(OlderModule& m, long mode, bool sent) {
  // The accepted modes depend on the family: mode 3 is refused on KV0009API and sent on KV0010API,
  // and KV0009API takes 0x8006 but not 0x8004.
  EXPECT_EQ(m.Call(0x2304, {mode, 3, 4}), sent ? 0 : -1) << std::hex << mode;
  // A write to either property counts as touched, so a refused mode must fail before the first of
  // them is sent.
  const bool touched = !m.writes->ValuesOf(0xD00B).empty() || !m.writes->ValuesOf(0x5005).empty();
  EXPECT_EQ(touched, sent) << std::hex << mode;
  if (!sent) {
    EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2304L, older_test::kBadParameter));
  }
}

// The capability reads both ranges inside the command (the frame holds the API lock, which is not
// re-entrant) and puts the camera's white balance back; a failed read leaves it at the asked mode.
void WhiteBalanceTuneCaps(OlderModule& m) {
  // Starts at a mode other than the requested 3, so both the switch and the return show up as
  // writes: 3, then 2.
  m.Put(0x5005, I(2));
  // Filled with 9 because the expected minimums are 0; an output left unwritten would otherwise
  // pass.
  long range[4] = {9, 9, 9, 9};
  auto caps = [&] { return m.Call(0x2324, {3, m.P(&range[0]), m.P(&range[1]), m.P(&range[2]), m.P(&range[3])}); };
  EXPECT_EQ(caps(), 0);
  EXPECT_EQ(std::vector<long>(range, range + 4), (std::vector<long>{0, 0, 18, 18}));  // red, blue minimum; maximum
  EXPECT_EQ(m.writes->ValuesOf(0x5005), (std::vector<PropValue>{I(3), I(2)}));
  m.camera->set_operation(sim::ptp::op::GetDevicePropDesc, {sim::DataPhase::FromCamera, true, [](sim::OperationContext&) {
                            return sim::Response::Code(sim::ptp::rc::OperationNotSupported);
                          }});
  EXPECT_EQ(caps(), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2324L, older_test::kFailedRead));
  // The first call had put the mode back to 2, so 3 here comes from the second call, which
  // switched the mode and then failed.
  EXPECT_EQ(m.SimInt(0x5005), 3);
}

// A null text stands for a code that the family has no size for. The same code can mean different
// sizes: 7 is 11648x7768 on KV0011API and 8256x5504 on KV0013API. An accepted code writes its text
// to 0x5003 and nothing to 0xD16F.
void ImageSize(OlderModule& m, long code, const char* text) {
  if (text == nullptr) {
    EXPECT_EQ(m.Call(0x2101, {code}), -1);
    EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x2101L, older_test::kBadParameter));
    return;
  }
  EXPECT_EQ(m.Call(0x2101, {code}), 0);
  EXPECT_EQ(m.SimText(0x5003), text);
  EXPECT_TRUE(m.writes->ValuesOf(0xD16F).empty());
}

void GrainAsGiven(OlderModule& m) {
  EXPECT_EQ(m.Call(0x2152, {7}), 0);
  EXPECT_EQ(m.SimInt(0xD023), 7);
  // Changed on the camera after the set of 7, so the getter has to read the camera and cannot pass
  // by returning the last value set.
  m.Put(0xD023, I(6));
  long grain = 0;
  EXPECT_EQ(m.Call(0x2153, {m.P(&grain)}), 0);
  EXPECT_EQ(grain, 6);
}

void GainCurveRefusesTooHighAGain(OlderModule& m) {
  EXPECT_EQ(m.Call(0x205A, {9000}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x205AL, older_test::kBadParameter));
  EXPECT_TRUE(m.writes->Writes().empty() || m.writes->ValuesOf(0xD220).empty());
  // 8192 is still accepted where 9000 is not. Only the number of writes is checked here, not the
  // value sent.
  EXPECT_EQ(m.Call(0x205A, {8192}), 0);
  EXPECT_EQ(m.writes->ValuesOf(0xD220).size(), 1u);
}

void OneValueFineTune(OlderModule& m) {
  EXPECT_EQ(m.Call(0x2060, {100}), 0);
  EXPECT_EQ(m.SimInt(0xD221), 100);
  long gain = 0;
  EXPECT_EQ(m.Call(0x2061, {m.P(&gain)}), 0);
  EXPECT_EQ(gain, 100);
}

void TwoLockCategories(OlderModule& m) {
  EXPECT_EQ(m.Call(0x4041, {0x5, 0x12}), 0);
  // Compared with the whole write log, so the order counts, first category before second, and no
  // other property may be written.
  const std::vector<sim::older::WriteLog::Write> sent = {{0xD36F, I(0x5)}, {0xD370, I(0x12)}};
  EXPECT_EQ(m.writes->Writes(), sent);
  long first = 9, second = 9;
  EXPECT_EQ(m.Call(0x4042, {m.P(&first), m.P(&second)}), 0);
  EXPECT_EQ(std::make_pair(first, second), Pair(0x5, 0x12));
}

void CustomSettingOneValue(OlderModule& m) {
  EXPECT_EQ(m.Call(0x2147, {3}), 0);
  EXPECT_EQ(m.writes->ValuesOf(0xD34C), (std::vector<PropValue>{I(3)}));
}

// ---- status and media ----

void SixBatteries(OlderModule& m) {
  long out[6] = {9, 9, 9, 9, 9, 9};
  // The third pointer is null. The call is refused before any output is written, so out[0] keeps
  // its 9.
  EXPECT_EQ(m.Call(0x4055, {m.P(&out[0]), m.P(&out[1]), 0, m.P(&out[3]), m.P(&out[4]), m.P(&out[5])}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x4055L, older_test::kBadParameter));
  EXPECT_EQ(out[0], 9);
  auto all = [&] { return std::vector<long>{m.P(&out[0]), m.P(&out[1]), m.P(&out[2]), m.P(&out[3]), m.P(&out[4]), m.P(&out[5])}; };
  EXPECT_EQ(m.Call(0x4055, all()), 0);
  EXPECT_EQ(std::vector<long>(out, out + 6), (std::vector<long>{3, 2, 1, 80, 55, 0}));
  // Only two numbers where three are needed. Unlike the null pointer above, this failure is found
  // after the arguments were accepted, and it sets all six outputs to 0, including the three
  // states.
  m.Put(0xD36B, S("80,55"));
  EXPECT_EQ(m.Call(0x4055, all()), -1);
  EXPECT_EQ(std::vector<long>(out, out + 6), std::vector<long>(6, 0));
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x4055L, older_test::kBadParameter));
}

// The values of the changed-property report's record of a getter.
std::vector<long> ReportedValues(OlderModule& m, long api, size_t values) {
  // Returns the first record with this code, cut to the number of values the caller asks for,
  // which must not exceed what a record holds. A missing record fails the test and yields an empty
  // list, so the caller's comparison fails as well.
  SDK_CHANGEDPROPERTY block{};
  using ChangedFn = long (*)(ZSDK_CameraHandle, void*, SDK_CHANGEDPROPERTY*);
  EXPECT_EQ(m.Hook<ChangedFn>("ZSDK_GetChangedProperty")(m.handle, nullptr, &block), 0);
  for (uint16_t i = 0; i < block.count; ++i)
    if (block.property[i].apiCode == api)
      return std::vector<long>(block.property[i].value, block.property[i].value + values);
  ADD_FAILURE() << "no record of " << std::hex << api;
  return {};
}

// The newest pending battery state is the one reported (an older one is stale), and every pending
// state leaves the list.
void SixBatteriesChanged(OlderModule& m) {
  // The states are the bytes of the number, lowest first: 0x00010204 gives 4, 2, 1, where the
  // older entry would give 3, 2, 1. The last three values, 80, 55 and 0, are not in the pending
  // entries.
  m.Pend({{0xD36A, 0x00010203, 0}, {0xD36A, 0x00010204, 0}});
  EXPECT_EQ(ReportedValues(m, 0x4055, 6), (std::vector<long>{4, 2, 1, 80, 55, 0}));
  EXPECT_TRUE(m.Pending().empty());
}

void TwoBatteriesChanged(OlderModule& m) {
  // The property holds 0x0101 while the pending entry holds 0x0203. The report must show 3 and 2,
  // which come from the entry; the property's own value would give 1 and 1.
  m.Replace(sim::PropertyModel::Integer(0xD36A, T::UInt16, false, 0x0101));
  m.Pend({{0xD36A, 0x0203, 0}});
  EXPECT_EQ(ReportedValues(m, 0x4055, 2), (std::vector<long>{3, 2}));
  EXPECT_TRUE(m.Pending().empty());
}

void SingleCardCapacityChanged(OlderModule& m) {
  // The pending entry only signals the change; its value 0 is not used, and the numbers come from
  // the property's text. Of "10,64,2000,9" the report takes the first, third and second, with 512
  // placed before the last of these and 0 at the end.
  m.Put(0xD20D, S("10,64,2000,9"));
  m.Pend({{0xD20D, 0, 0}});
  EXPECT_EQ(ReportedValues(m, 0x4068, 5), (std::vector<long>{10, 2000, 512, 64, 0}));
  EXPECT_TRUE(m.Pending().empty());
}

void TwoBatteries(OlderModule& m) {
  // The low byte is the first output and the high byte the second: 0x0203 gives 3 and 2.
  m.Replace(sim::PropertyModel::Integer(0xD36A, T::UInt16, false, 0x0203));
  long body = 0, grip = 0;
  EXPECT_EQ(m.Call(0x4055, {m.P(&body), m.P(&grip)}), 0);
  EXPECT_EQ(std::make_pair(body, grip), Pair(3, 2));
}

void SingleCardFormat(OlderModule& m) {
  // With status 3 the format is refused as busy before anything is written to 0xD17F. With status
  // 1 the same call goes through.
  m.Put(0xD211, I(3));
  EXPECT_EQ(m.Call(0x4064, {}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x4064L, older_test::kCardBusy));
  EXPECT_TRUE(m.writes->ValuesOf(0xD17F).empty());
  m.Put(0xD211, I(1));
  sim::older::FormatBehaviour::Install(*m.camera, {.status_after = 1});
  EXPECT_EQ(m.Call(0x4064, {}), 0);
  // The log covers both calls, so a single 2 also shows that the refused one sent nothing.
  EXPECT_EQ(m.writes->ValuesOf(0xD17F), (std::vector<PropValue>{I(2)}));
}

void TwoCardSlots(OlderModule& m) {
  // One number carries both slots, slot 1 in the low byte and slot 2 in the high byte: 0x0301
  // gives 1 and 3. Slot 3 is refused as a bad parameter.
  m.Put(0xD211, I(0x0301));
  long status = 0;
  for (auto [slot, shown] : {Pair{1, 1}, Pair{2, 3}}) {
    EXPECT_EQ(m.Call(0x4070, {slot, m.P(&status)}), 0);
    EXPECT_EQ(status, shown);
  }
  EXPECT_EQ(m.Call(0x4070, {3, m.P(&status)}), -1);
  EXPECT_EQ(m.ModuleLastError(), std::make_pair(0x4070L, older_test::kBadParameter));
  // Five allowed values come down to the two slots 1 and 2, so the capability does not simply pass
  // the camera's list on.
  m.Replace(sim::PropertyModel::Integer(0xD17F, T::UInt16, true, 0).Enumeration({I(2), I(4), I(5), I(6), I(8)}));
  long slots[3] = {}, count = 3;
  EXPECT_EQ(m.Call(0x4079, {m.P(&count), m.P(slots)}), 0);
  EXPECT_EQ(std::vector<long>(slots, slots + count), (std::vector<long>{1, 2}));
}

void SingleCardStatusAndCapacity(OlderModule& m) {
  // This form takes no slot argument and returns the number whole: 0x0203 is not split into bytes
  // as it is with two slots.
  m.Put(0xD211, I(0x0203));
  long status = 0;
  EXPECT_EQ(m.Call(0x4070, {m.P(&status)}), 0);
  EXPECT_EQ(status, 0x0203);
  m.Put(0xD20D, S("10,64,2000,9"));
  long blank = 0, remain = 0, sector = 0, card = 0;
  // The outputs are not in the order of the text: remain takes the third number and card the
  // second, while 512 does not come from the text at all.
  EXPECT_EQ(m.Call(0x4068, {m.P(&blank), m.P(&remain), m.P(&sector), m.P(&card)}), 0);
  EXPECT_EQ((std::vector<long>{blank, card, remain, sector}), (std::vector<long>{10, 64, 2000, 512}));
}

void ShutterCountsFromTheirProperties(OlderModule& m) {
  long count = 0, total = 0, exchanges = 0;
  EXPECT_EQ(m.Call(0x4101, {m.P(&count), m.P(&total), m.P(&exchanges)}), 0);
  // The three numbers differ, so two outputs swapped by mistake would be noticed.
  EXPECT_EQ((std::vector<long>{count, total, exchanges}), (std::vector<long>{12345, 54321, 1}));
}

// Each row names the module to load, the text shown when the case fails, and the function to run.
// A function that needs more than the module is wrapped in a lambda that fixes its other
// arguments, which lets one check serve several families with different results.
const std::vector<Case> kCommandCases = {
    {"KV0013API", "zoom maps to and from the camera's values", ZoomMapsBothWays},
    {"KV0011API", "limiter capability: one entry per string", LimiterCapsOnePerString},
    {"KV0011API", "focus area: argument and read errors", FocusAreaErrorsAndTheirCodes},
    {"KV0011API", "lock categories: masks split into bits", LockMaskSplitsIntoBits},
    {"KV0013API", "capabilities read inside the lock", CapabilitiesInsideTheCommandEnterTheLockOnce},
    {"KV0009API", "tune mode 3 refused", [](OlderModule& m) { WhiteBalanceTune(m, 3, false); }},
    {"KV0009API", "tune mode 0x8004 refused", [](OlderModule& m) { WhiteBalanceTune(m, 0x8004, false); }},
    {"KV0009API", "tune mode 0x8006 sent", [](OlderModule& m) { WhiteBalanceTune(m, 0x8006, true); }},
    {"KV0010API", "tune mode 3 sent", [](OlderModule& m) { WhiteBalanceTune(m, 3, true); }},
    {"KV0011API", "tune capability as unsigned ranges", WhiteBalanceTuneCaps},
    {"KV0011API", "image size 7", [](OlderModule& m) { ImageSize(m, 7, "11648x7768"); }},
    {"KV0013API", "image size 7", [](OlderModule& m) { ImageSize(m, 7, "8256x5504"); }},
    {"KV0004API", "image size 30 has no row", [](OlderModule& m) { ImageSize(m, 30, nullptr); }},
    {"KV0006API", "grain effect as given", GrainAsGiven},
    {"KV0001API", "gain curve: 9000 refused", GainCurveRefusesTooHighAGain},
    {"KV0013API", "one-value fine tune", OneValueFineTune},
    {"KV0008API", "two lock categories", TwoLockCategories},
    {"KV0005API", "custom setting: one value", CustomSettingOneValue},
    {"KV0013API", "six battery values", SixBatteries},
    {"KV0001API", "two battery states", TwoBatteries},
    {"KV0013API", "battery change: the newest state", SixBatteriesChanged},
    {"KV0001API", "battery change: two states", TwoBatteriesChanged},
    {"KV0011API", "two card slots", TwoCardSlots},
    {"KV0001API", "single card format", SingleCardFormat},
    {"KV0001API", "single card status and capacity", SingleCardStatusAndCapacity},
    {"KV0001API", "single card capacity change", SingleCardCapacityChanged},
    {"KV0006API", "shutter counts", ShutterCountsFromTheirProperties},
};

class OlderCommand : public OlderCase {};

// GoogleTest builds a new fixture for each row, so a case may replace properties or operations
// without restoring them for the next one.
TEST_P(OlderCommand, Runs) {
  SCOPED_TRACE(GetParam().what);
  GetParam().run(*this);
}

// CaseName turns each row into a test name; GoogleTest requires these names to be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Older, OlderCommand, ::testing::ValuesIn(kCommandCases), older_test::CaseName);

}  // namespace
