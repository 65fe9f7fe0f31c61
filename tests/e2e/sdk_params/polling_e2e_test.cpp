/*
 * Runs the SDK's property polling end to end against a simulated camera. A test queues reports on
 * the camera, starts the polling thread, waits for callback events or further reads, then inspects
 * the list of pending changes. That list is shared with the polling thread, so it is copied under
 * its lock. The later tests cover shutdown: an ordinary close, a close request from the camera,
 * and closes run inside the callback or on an SDK thread. A test whose camera was closed without
 * the harness's Close() sets handle to null, since TearDown reaches the list through a non-null
 * handle.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "params/drive_flash_params.h"
#include "core/property_access.h"
#include "port/clock.h"
#include "sdk_harness.h"
#include "sim/faults.h"

namespace {

using namespace std::chrono_literals;
using Entries = std::vector<CCameraPropertyList::PropData>;

class Polling : public sdk_test::SdkHarness {
 protected:
  void SetUp() override {
    SdkHarness::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check
    // detection would run on a half-built harness.
    if (HasFatalFailure()) return;
    DetectAndOpen();
  }
  void TearDown() override {
    // Polling has to end before the harness is dismantled. A null handle means the camera is
    // already closed and there is no list to stop.
    if (handle != nullptr) List().StopCheckPropList();
    SdkHarness::TearDown();
  }
  void Start() { ASSERT_TRUE(List().StartCheckPropList(handle)); }
  // Waits (real time) until the camera answered `reads` more reports.
  bool WaitForReads(uint64_t more) {
    // The target counts from the present total, so earlier reads do not satisfy the wait: with 7
    // reads done and more = 2 it waits for 9. After 5000 sleeps of 1 ms the loop gives up, and the
    // final comparison turns that into false.
    const uint64_t target = report->Reads() + more;
    for (int i = 0; i < 5000 && report->Reads() < target; ++i) std::this_thread::sleep_for(1ms);
    return report->Reads() >= target;
  }
  // The copy is taken under the list's own lock because the polling thread may be changing the
  // list; callers can then index it freely, but it does not follow later changes.
  Entries Pending() {
    CCameraPropertyList& list = List();
    list.EnterCriticalSection();
    Entries copy = list.m_PropDataList;
    list.LeaveCriticalSection();
    return copy;
  }
  static bool Has(const Entries& e, uint16_t code) {
    return std::any_of(e.begin(), e.end(), [&](const auto& d) { return d.code == code; });
  }
};

TEST_F(Polling, ChangesThenNewObjectsReachTheCallbackInOrder) {
  Data()->ImageObjEnterCriticalSection();
  // Opening may already have queued objects, so the test measures growth from this baseline
  // instead of expecting an absolute size.
  const int queuedAtOpen = Data()->GetImageObjQueSize();
  Data()->ImageObjLeaveCriticalSection();
  report->Report(0x500D, 250);
  report->ReportNewImage();
  Start();
  ASSERT_TRUE(events.WaitFor(2));
  EXPECT_EQ(events.Events(), (std::vector<long>{2, 1}));
  const Entries pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].code, 0x500D);
  EXPECT_EQ(pending[0].value, 250);
  EXPECT_EQ(pending[1].code, 0xD210);
  Data()->ImageObjEnterCriticalSection();
  EXPECT_EQ(Data()->GetImageObjQueSize(), static_cast<int>(queuedAtOpen) + 1);
  Data()->ImageObjLeaveCriticalSection();
}

TEST_F(Polling, AnEmptyReportRaisesNoEvent) {
  Start();
  // The second read shows that polling carried on after an empty answer, so the missing event is
  // not just a poll that has yet to happen.
  ASSERT_TRUE(WaitForReads(2));
  EXPECT_TRUE(events.Events().empty());
  EXPECT_TRUE(Pending().empty());
}

TEST_F(Polling, IntervalsOf600Then30Then78MillisecondsOnTheVirtualClock) {
  port::VirtualClock clock(1ms);
  port::ScopedClock scoped(clock);
  Start();
  ASSERT_TRUE(WaitForReads(3));
  List().m_uPollInterval = 30;  // live view
  ASSERT_TRUE(WaitForReads(4));
  List().m_uPollInterval = 78;  // a full press waiting for its event
  ASSERT_TRUE(WaitForReads(4));
  // Polling must stop inside the test body: clock and scoped are locals, destroyed before TearDown
  // would stop the thread. It also fixes the read times before they are copied.
  List().StopCheckPropList();
  const std::vector<long long> at = report->ReadTimes();
  std::vector<long long> gaps;
  for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
  // The three waits cover 3 + 4 + 4 = 11 reads, hence 10 gaps. The assertion also guards the fixed
  // indexes and the size() - 2 below against underflow.
  ASSERT_GE(gaps.size(), 9u);
  EXPECT_EQ(gaps[0], 600);
  EXPECT_EQ(gaps[1], 600);
  // The pause in progress when the interval changes keeps its length; the following ones take the new one.
  const auto run = [&](long long gap) {
    size_t best = 0, current = 0;
    // Finds the longest unbroken run of one gap length; the assignment inside max updates current
    // before it is compared. For 600, 600, 30, 30, 30, 78 run(30) is 3.
    for (long long g : gaps) best = std::max(best, current = (g == gap ? current + 1 : 0));
    return best;
  };
  EXPECT_GE(run(30), 2u);
  EXPECT_EQ(gaps.back(), 78);
  EXPECT_EQ(gaps[gaps.size() - 2], 78);
}

class ResetPolling : public Polling {
 protected:
  std::set<uint16_t> AbsentProperties() const override { return {0xD333, 0xD01D}; }
};

TEST_F(ResetPolling, ASetupResetExpandsToItsTableMinusRefusedProperties) {
  sim::params::RefuseAsBusy(*camera, {0xD103});
  report->ReportReset(5);
  Start();
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.Events(), (std::vector<long>{2}));
  const Entries pending = Pending();
  // Of the 33 table rows, 0xD333 drops out as absent and 0xD103 as busy, which leaves 31. The
  // reset code 0xD17F is replaced by its rows and gets no entry of its own.
  EXPECT_EQ(pending.size(), 33u - 2u);
  EXPECT_FALSE(Has(pending, 0xD17F));
  EXPECT_FALSE(Has(pending, 0xD333)) << "the camera does not have it";
  EXPECT_FALSE(Has(pending, 0xD103)) << "the camera refused it as busy";
  EXPECT_TRUE(Has(pending, 0xD36F));
  const auto text = std::find_if(pending.begin(), pending.end(), [](const auto& d) { return d.code == 0xD375; });
  ASSERT_NE(text, pending.end());
  EXPECT_EQ(text->value, 0);  // a text row is recorded without a read
  const auto signedRow = std::find_if(pending.begin(), pending.end(), [](const auto& d) { return d.code == 0xD35A; });
  ASSERT_NE(signedRow, pending.end());
  // The sign has to survive the read; an unsigned reading would give a positive number here.
  EXPECT_EQ(signedRow->value, -1);
}

TEST_F(ResetPolling, AMenuResetExpandsToItsTable) {
  report->ReportReset(4);
  Start();
  ASSERT_TRUE(events.WaitFor(1));
  const Entries pending = Pending();
  EXPECT_EQ(pending.size(), 49u - 1u);
  EXPECT_FALSE(Has(pending, 0xD01D));
  EXPECT_TRUE(Has(pending, 0x5003));
}

TEST_F(Polling, TheFrontsHookExpandsAResetIntoAnArrayItOwns) {
  CCameraPropertyList::PropData other{0xD17F, 3, 0};
  // The non-null dummy pointer proves that the hook itself clears out when it has nothing to
  // expand, as with value 3.
  CCameraPropertyList::PropData* out = reinterpret_cast<CCameraPropertyList::PropData*>(1);
  EXPECT_EQ(List().PropChangedNotify(handle, &other, &out), 0u);
  EXPECT_EQ(out, nullptr);

  CCameraPropertyList::PropData setup{0xD17F, 5, 0};
  ASSERT_EQ(List().PropChangedNotify(handle, &setup, &out), 0u);
  ASSERT_NE(out, nullptr);
  // The caller takes ownership of the array, and the array form of unique_ptr releases it with
  // delete[], even when a later check fails.
  std::unique_ptr<CCameraPropertyList::PropData[]> owned(out);
  // The array carries no length; an entry with code 0 ends it.
  size_t filled = 0;
  while (out[filled].code != 0) ++filled;
  EXPECT_EQ(filled, 33u - 1u);  // 0xD333 is absent
  EXPECT_TRUE(Pending().empty()) << "an expansion into an array records nothing";
}

TEST_F(Polling, RepeatedChangesKeepOneEntryPerPropertyAndSelector) {
  report->Report(0x500D, 40);
  report->Report(0x5007, 400);
  report->Report(0x500D, 1000);
  report->Report(0xD004, 7);  // selector 0xD001 is 3 now
  Start();
  ASSERT_TRUE(events.WaitFor(1));
  // The wait above must come first: the earlier 0xD004 change has to be recorded under selector 3
  // before the selector moves to 5. The next report then adds a second entry instead of replacing
  // the first.
  ASSERT_TRUE(camera->set_property_value(0xD001, int64_t{5}));
  report->Report(0xD004, 8);
  ASSERT_TRUE(events.WaitFor(2));
  const Entries pending = Pending();
  ASSERT_EQ(pending.size(), 4u);
  EXPECT_EQ(pending[0].code, 0x5007);
  // A repeated change drops the older entry and goes to the end, so 0x500D with 1000 now stands
  // behind 0x5007 although it was first reported before it.
  EXPECT_EQ(pending[1].code, 0x500D);
  EXPECT_EQ(pending[1].value, 1000);
  EXPECT_EQ(pending[2].code, 0xD004);
  EXPECT_EQ(pending[2].subIndex, 3);
  EXPECT_EQ(pending[3].subIndex, 5);
}

TEST_F(Polling, AWriteReplacesAPendingChangeOnlyForRecordingSetters) {
  report->Report(0x500C, 2);
  report->Report(0x5019, 1000);
  Start();
  ASSERT_TRUE(events.WaitFor(1));
  // With polling stopped, only the setters below can alter the list.
  List().StopCheckPropList();

  CCameraParamFlashMode flash(0x2306, handle);
  flash.m_ApiValue = 1;
  ASSERT_EQ(Instance()->API_SetParamFunc(flash), 0);
  CCameraParamBurstInterval burst(0x3013, handle);
  burst.SetApiParam(2);
  ASSERT_EQ(Instance()->API_SetParamFunc(burst), 0);
  CCameraParamFlashShutterLimit limit(0x2322, handle);
  limit.m_ApiValue = 1667;  // nothing of 0xD120 is pending: the list stays as it is
  ASSERT_EQ(Instance()->API_SetParamFunc(limit), 0);

  const Entries pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].code, 0x5019);
  EXPECT_EQ(pending[0].value, 1000);
  // The flash setter replaced the pending value 2 with 6 and moved the entry to the end. The burst
  // setter left 0x5019 at its polled 1000.
  EXPECT_EQ(pending[1].code, 0x500C);
  EXPECT_EQ(pending[1].value, 6);
}

TEST_F(Polling, HostileReportsAreReadOnlyAsFarAsTheyGo) {
  // Declares 32767 records, holds two and half of a third.
  report->AnswerNextWith({0xFF, 0x7F, 0x07, 0x50, 0x90, 0x01, 0, 0, 0x0D, 0x50, 0xFA, 0, 0, 0, 0x05, 0x50, 1});
  Start();
  ASSERT_TRUE(events.WaitFor(1));
  const Entries pending = Pending();
  // After the two-byte count each record takes six bytes: a two-byte code and a four-byte value,
  // low byte first, so 0x90, 0x01 is 400. Only three bytes of the third record exist, so it is
  // discarded whole.
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].code, 0x5007);
  EXPECT_EQ(pending[0].value, 400);
  EXPECT_EQ(pending[1].value, 250);

  report->AnswerNextWith({});  // no data at all: error 22, polling goes on
  ASSERT_TRUE(WaitForReads(2));
  EXPECT_EQ(events.Events(), (std::vector<long>{2}));
}

TEST_F(Polling, CloseStopsAndJoinsThePollingThread) {
  Start();
  ASSERT_TRUE(WaitForReads(1));
  Close();
  const uint64_t reads = report->Reads();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(report->Reads(), reads);
}

TEST_F(Polling, ACloseRequestDuringAPollEndsPollingAfterEvent7) {
  Start();
  ASSERT_TRUE(WaitForReads(1));
  camera->add_fault({sim::OperationFaultKind::CloseRequest, 0x1015, 0, 1});
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.Events(), (std::vector<long>{7}));
  // The stop is only requested at this point; the session still counts as open until the close
  // below.
  EXPECT_TRUE(List().IsStopRequested());
  Close();  // what the application does on event 7
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 0);
}

// The application closes the camera from inside its callback, on the polling thread: after a close
// request (event 7) or after a change (event 2), with new objects still to announce.
struct Closer {
  long closeOn;
  std::atomic<bool> closed{false};
  std::vector<long> seen;
  std::atomic<pid_t> pollingThread{0};
  static long Callback(ZSDK_CameraHandle h, long event, unsigned long user) {
    // The user argument carries the Closer's address, so the object must outlive every callback.
    auto* self = reinterpret_cast<Closer*>(user);
    // The kernel's thread id, not the pthread one, is what names the thread's directory under
    // /proc/self/task.
    self->pollingThread = static_cast<pid_t>(::syscall(SYS_gettid));
    // Recorded before the filter, so events arriving after the close would show up in the list
    // too.
    self->seen.push_back(event);
    if (event != self->closeOn) return 0;
    CSDKAPI* instance = CSDKAPI::GetInstance(h, true);
    CCameraCommandOpenClose close(CCommandOpenClose::API_CLOSE, h);
    instance->API_CommandExec(close);
    CSDKAPI::DetachHandle(instance);
    // Set last, so a test that sees it knows the close command has returned.
    self->closed = true;
    return 0;
  }
};

TEST_F(Polling, ClosingFromTheEvent7CallbackLeavesNothingBehind) {
  Closer closer{7, {}, {}};
  List().SetUserEventCallback(&Closer::Callback, reinterpret_cast<unsigned long>(&closer));
  Start();
  ASSERT_TRUE(WaitForReads(1));
  camera->add_fault({sim::OperationFaultKind::CloseRequest, 0x1015, 0, 1});
  for (int i = 0; i < 5000 && !closer.closed; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(closer.closed);
  EXPECT_EQ(CHandleData::GetHandleData(handle), nullptr);
  const ZSDK_CameraHandle closed = handle;
  // The camera is already closed; null keeps TearDown away from the freed list, while the saved
  // copy still serves the instance lookup below.
  handle = nullptr;
  const uint64_t reads = report->Reads();
  // The polling thread, detached by the close it ran, ends on its own without touching the list
  // (under the address sanitizer a touch of the freed list fails the run).
  const std::string task = "/proc/self/task/" + std::to_string(closer.pollingThread.load());
  bool ended = false;
  for (int i = 0; i < 5000 && !ended; ++i) {
    // The directory exists as long as the thread does, so a failing access means the thread has
    // ended. It cannot be joined, being detached.
    ended = ::access(task.c_str(), F_OK) != 0;
    if (!ended) std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(ended) << "the polling thread is still running";
  EXPECT_EQ(closer.seen, (std::vector<long>{7}));
  EXPECT_EQ(report->Reads(), reads) << "the camera was polled after its close";
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 0);
  EXPECT_EQ(CSDKAPI::GetInstance(nullptr, false), CSDKAPI::GetInstance(closed, true))
      << "the instance is free again";
}

TEST_F(Polling, ClosingFromTheEvent2CallbackStopsThePollThere) {
  Closer closer{2, {}, {}};
  List().SetUserEventCallback(&Closer::Callback, reinterpret_cast<unsigned long>(&closer));
  // A new image normally raises event 2 and then event 1, so closing on 2 leaves an announcement
  // outstanding that must not arrive.
  report->ReportNewImage();
  Start();
  for (int i = 0; i < 5000 && !closer.closed; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(closer.closed);
  EXPECT_EQ(CHandleData::GetHandleData(handle), nullptr);
  handle = nullptr;
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(closer.seen, (std::vector<long>{2})) << "nothing is announced for a closed camera";
}

// A request meeting the camera's close request: event 7, and the SDK closes the camera on its own
// thread. The camera really drops the connection; the request reports what the core's table makes of
// a close request (31), since the network library reports it under another number.
TEST_F(Polling, ACloseRequestInARequestClosesTheCameraOnItsOwnThread) {
  struct ReadMeetingCloseRequest : CCommand {
    explicit ReadMeetingCloseRequest(ZSDK_CameraHandle h) : CCommand(0x4802, h) {}
    NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override {
      long value = 0;
      const NsSDK::SDKErr err = PropertyAccess::GetInt(GetCameraHandle(), 0x5007, QLN_PTP_DATA_TYPE_UINT16, &value,
                                                       GetCmdTimeout());
      return err == 0 ? 0 : 31;
    }
  };
  // Polling is not started in this test, so the command's own read is the one that meets the
  // fault.
  camera->add_fault({sim::OperationFaultKind::CloseRequest, 0x1015, 0, 1});
  ReadMeetingCloseRequest read(handle);
  EXPECT_EQ(Instance()->API_CommandExec(read), -1);
  EXPECT_EQ(events.Events(), (std::vector<long>{7}));
  // The close runs on another thread; without this join the checks below would race with it.
  ASSERT_TRUE(CCameraPropertyList::JoinSDKCloseThread());
  EXPECT_EQ(CHandleData::GetHandleData(handle), nullptr);
  EXPECT_EQ(CCommandOpenClose::OpenSessionCount(), 0);
  EXPECT_EQ(CSDKAPI::GetInstance(handle, true), CSDKAPI::GetInstance(nullptr, false)) << "the instance is free again";
  handle = nullptr;
}

}  // namespace
