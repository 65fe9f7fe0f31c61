// Releases against the simulated camera through the real core and network transport.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "harness.h"
#include "image/camera_command_read_image.h"
#include "release/buffer_capacity.h"
#include "release/camera_command_shoot.h"
#include "release/custom_white_balance.h"
#include "release/release_codes.h"

namespace {

using e2e::CommandsHarness;
using Codes = std::vector<uint16_t>;

// The release waits last 45 s unless the shooting time-out is set; these tests set a short one.
class ShortShootingTimeout {
 public:
  // The time-out is a static member, so it would stay set for whatever runs after the test. The
  // destructor puts back 0, not the earlier value, which is why two of these must not be nested.
  explicit ShortShootingTimeout(long ms) { CCameraCommandShootS2::st_userShootingTimeout = ms; }
  ~ShortShootingTimeout() { CCameraCommandShootS2::st_userShootingTimeout = 0; }
};

class Release : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.failure(); }
  void SetSim(uint16_t code, int64_t value) { ASSERT_TRUE(h.camera().set_property_value(code, value)); }
  // The property must exist on the camera and hold an integer: an empty optional must not be
  // dereferenced, and std::get throws on a text.
  int64_t SimValue(uint16_t code) { return std::get<int64_t>(*h.camera().property_value(code)); }

  CommandsHarness h;
};

TEST_F(Release, CompleteShotProducesOneImageReadWholeThenDeletedOnTheCamera) {
  long af = -1, count = 0;
  CCameraCommandShootS1S2 shot(0x3001, h.handle(), commands::kCodeFullPressToReleased);
  shot.pAfStatus = &af;
  shot.pImageCnt = &count;
  ASSERT_EQ(h.Exec(shot), 0u);
  EXPECT_EQ(af, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(h.behaviours().counters().captureCodes, (Codes{0x0200, 0x0304}));
  EXPECT_EQ(h.data().m_PropList.m_uPollInterval, 600u);
  // The picture may still be on its way to the SDK's queue when the shot returns, so the image
  // commands below have to wait for it.
  ASSERT_TRUE(h.WaitForQueuedImages(1));
  ASSERT_EQ(h.PicturesOnCamera().size(), 1u);
  const uint32_t object = h.PicturesOnCamera().front();

  SDK_ImageInformation info{};
  CCameraCommandReadImage describe(0x3101, h.handle());
  describe.m_pImageInformation = &info;
  ASSERT_EQ(h.Exec(describe), 0u);
  EXPECT_EQ(info.format, commands::SDK_IMAGEFORMAT_JPEG);
  EXPECT_EQ(static_cast<uint32_t>(info.objectHandle), object);
  // Taken before the read, because a complete read deletes the object on the camera and its bytes
  // would then have nothing to be compared with.
  const auto stored = h.camera().object(object);
  ASSERT_TRUE(stored);
  ASSERT_EQ(info.dataSize, static_cast<long>(stored->content->size()));

  std::vector<uint8_t> bytes(static_cast<size_t>(info.dataSize));
  CCameraCommandReadImage read(0x3102, h.handle());
  read.m_pData = bytes.data();
  read.m_DataSize = info.dataSize;
  ASSERT_EQ(h.Exec(read), 0u);
  std::vector<uint8_t> want(bytes.size());
  stored->content->read(0, want);
  EXPECT_EQ(bytes, want);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);  // a real JPEG
  EXPECT_TRUE(h.PicturesOnCamera().empty());

  // Nothing left: the information read reports no image.
  ASSERT_EQ(h.Exec(describe), 0u);
  EXPECT_EQ(info.format, commands::SDK_IMAGEFORMAT_NONE);
}

TEST_F(Release, PollingSpeedsUpWhileAFullPressWaits) {
  std::atomic<uint32_t> during{0};
  // Samples the interval from inside the capture, while Exec is still running, as it is back at
  // 600 by the time Exec returns. This handler replaces the built-in one, so it must call
  // OnCapture itself to keep the normal effects of a capture.
  h.camera().set_operation(sim::ptp::op::InitiateCapture,
                           sim::OperationSpec{sim::DataPhase::None, true, [&](sim::OperationContext& ctx) {
                                                during = h.data().m_PropList.m_uPollInterval.load();
                                                return sim::Response::Code(h.behaviours().OnCapture(ctx.state));
                                              }});
  long count = 0;
  CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
  press.pImageCnt = &count;
  ASSERT_EQ(h.Exec(press), 0u);
  EXPECT_EQ(during.load(), 78u);
  EXPECT_EQ(h.data().m_PropList.m_uPollInterval, 600u);
}

TEST_F(Release, ShortBufferOrTruncatedTransferNeverDeletes) {
  long count = 0;
  CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPressToReleased);
  press.pImageCnt = &count;
  ASSERT_EQ(h.Exec(press), 0u);
  ASSERT_TRUE(h.WaitForQueuedImages(1));
  const uint32_t object = h.PicturesOnCamera().front();
  const long size = static_cast<long>(h.camera().object(object)->content->size());

  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  CCameraCommandReadImage small(0x3102, h.handle());
  small.m_pData = bytes.data();
  // The buffer could hold the whole picture; just the stated size is one byte short. Error 4 must
  // leave the picture on the camera, as nothing has been delivered.
  small.m_DataSize = size - 1;
  EXPECT_EQ(h.Exec(small), 4u);
  EXPECT_EQ(h.PicturesOnCamera().size(), 1u);

  // The connection drops in the middle of the object's data.
  h.camera().add_fault({sim::OperationFaultKind::DropInData, 0x1009, static_cast<uint32_t>(size / 2), 1});
  CCameraCommandReadImage cut(0x3102, h.handle());
  cut.m_pData = bytes.data();
  cut.m_DataSize = size;
  EXPECT_NE(h.Exec(cut), 0u);
  // Looks into the simulator's own store, so the broken link does not matter. The transfer stopped
  // halfway, and deleting the object now would lose the picture.
  EXPECT_TRUE(h.camera().object(object).has_value());
}

TEST_F(Release, HalfPressReportsFocusAndFailedFocusIsNoError) {
  long af = -1;
  CCameraCommandShootS1 half(0x3002, h.handle(), commands::kCodeHalfPress);
  half.pAfStatus = &af;
  ASSERT_EQ(h.Exec(half), 0u);
  EXPECT_EQ(af, 1);
  h.behaviours().set_af_result(3);
  ASSERT_EQ(h.Exec(half), 0u);
  EXPECT_EQ(af, 0);
  CCameraCommandShootS1 unknown(0x3002, h.handle(), 0x0400);
  unknown.pAfStatus = &af;
  // Comparing the number of captures before and after shows that the unknown code is refused with
  // 22 without a capture reaching the camera.
  const auto before = h.behaviours().counters().captureCodes.size();
  EXPECT_EQ(h.Exec(unknown), 22u);
  EXPECT_EQ(h.behaviours().counters().captureCodes.size(), before);
}

TEST_F(Release, AfThatNeverSettlesTimesOutAfterFiveClockSeconds) {
  // Must come before the start time is read, because the wait and the measurement both use the
  // port clock. On the virtual clock the five seconds need not pass in real time.
  h.UseVirtualClock();
  h.behaviours().set_af_result(0);
  long af = -1;
  CCameraCommandShootS1 half(0x3002, h.handle(), commands::kCodeHalfPress);
  half.pAfStatus = &af;
  const auto start = port::clock().wall_time();
  EXPECT_EQ(h.Exec(half), 11u);
  EXPECT_EQ(af, 0);
  const auto took = port::clock().wall_time() - start;
  EXPECT_GT(took, 5);
  // The polling thread moves the shared virtual clock too, more so on a loaded or sanitized run.
  EXPECT_LT(took, 15);
}

// On the real clock: on a virtual one the polling thread's sleeps move time on so fast that the
// picture's wait can end before a loaded machine has delivered it.
TEST_F(Release, CompleteShotGoesOnAfterAfTimeout) {
  h.behaviours().set_af_result(0);
  long af = -1, count = 0;
  CCameraCommandShootS1S2 shot(0x3001, h.handle(), commands::kCodeFullPressToReleased);
  shot.pAfStatus = &af;
  shot.pImageCnt = &count;
  // The half press alone ends with 11 when focus never settles. The complete shot gets over the
  // same time-out and goes on from 0x0200 to 0x0304, so the caller sees 0 and one picture.
  EXPECT_EQ(h.Exec(shot), 0u);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(h.behaviours().counters().captureCodes, (Codes{0x0200, 0x0304}));
}

TEST_F(Release, RefusedReleaseIsExplainedByTheCamerasReason) {
  struct Case { uint16_t reason; NsSDK::SDKErr err; };
  // Each pair is the camera's reason and the SDK error it must become, for instance 4 to 20. The
  // presses share one session, so each failure must put the interval back to 600 and empty the
  // wait slot; a slot left armed would be in the way of the next press.
  for (const Case c : {Case{4, 20}, Case{1, 10}, Case{3, 19}, Case{9, 71}}) {
    SCOPED_TRACE(c.reason);
    h.behaviours().refuse_releases(c.reason);
    long count = 7;
    CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
    press.pImageCnt = &count;
    EXPECT_EQ(h.Exec(press), c.err);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(h.data().m_PropList.m_uPollInterval, 600u);
    EXPECT_EQ(h.data().m_pWaitReleaseEvent, nullptr);
  }
}

TEST_F(Release, FullPressWithoutCaptureEventTimesOutAndRestoresState) {
  // Never executed; it shows which time-out applies, 45000 ms by default and 3000 ms once the
  // short one is set.
  CCameraCommandShootS2 probe(0x3004, h.handle(), commands::kCodeFullPress);
  EXPECT_EQ(probe.GetInitiateCaptureCmdTimeout(), 45000u);
  h.UseVirtualClock();
  ShortShootingTimeout shortWait(3000);
  EXPECT_EQ(probe.GetInitiateCaptureCmdTimeout(), 3000u);
  // With no capture event coming, the time-out has to end the wait, with 26. The interval and the
  // wait slot must be restored on this path just as after a refusal.
  h.behaviours().swallow_captures(true);
  long count = 7;
  CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
  press.pImageCnt = &count;
  EXPECT_EQ(h.Exec(press), 26u);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(h.data().m_PropList.m_uPollInterval, 600u);
  EXPECT_EQ(h.data().m_pWaitReleaseEvent, nullptr);
}

TEST_F(Release, SingleAfWithShutterPriorityCancelsWhenNotFocused) {
  SetSim(0x500A, 0x8001);
  SetSim(0xD10B, 2);
  SetSim(commands::kAfStatusProperty, 1);
  long count = 7;
  CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
  press.pImageCnt = &count;
  // The press counts as successful although no picture was taken: 0x0004 is the one code sent and
  // the count keeps its 7, so a caller cannot judge by the result alone.
  EXPECT_EQ(h.Exec(press), 0u);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(h.behaviours().counters().captureCodes, Codes{0x0004});
}

TEST_F(Release, BulbOpensAndCloses) {
  long af = -1, count = 0;
  // A stop without an open bulb is refused with 2 and sends nothing, which keeps captureCodes
  // empty for the exact sequence compared later.
  CCameraCommandStopBulb idleStop(0x3006, h.handle(), commands::kCodeBulbStop);
  idleStop.pImageCnt = &count;
  EXPECT_EQ(h.Exec(idleStop), 2u);
  EXPECT_TRUE(h.behaviours().counters().captureCodes.empty());

  CCameraCommandStartBulb notBulb(0x3005, h.handle(), commands::kCodeBulbStartArgument);
  notBulb.pAfStatus = &af;
  EXPECT_EQ(h.Exec(notBulb), 2u);

  SetSim(0x500D, commands::kBulbSpeedValue);
  CCameraCommandStartBulb start(0x3005, h.handle(), commands::kCodeBulbStartArgument);
  start.pAfStatus = &af;
  ASSERT_EQ(h.Exec(start), 0u);
  EXPECT_TRUE(h.data().m_bBulbShooting);
  EXPECT_TRUE(h.behaviours().counters().bulbOpen);
  CCameraCommandStartBulb again(0x3005, h.handle(), commands::kCodeBulbStartArgument);
  again.pAfStatus = &af;
  EXPECT_EQ(h.Exec(again), 2u);

  CCameraCommandStopBulb stop(0x3006, h.handle(), commands::kCodeBulbStop);
  stop.pImageCnt = &count;
  ASSERT_EQ(h.Exec(stop), 0u);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(h.behaviours().counters().bulbOpen);
  EXPECT_EQ(h.behaviours().counters().bulbExposures, 1u);
  // One accepted start and one accepted stop: extra codes here would mean that a refused request
  // had reached the camera.
  EXPECT_EQ(h.behaviours().counters().captureCodes, (Codes{0x0200, 0x0500, 0x000C}));
  ASSERT_TRUE(h.WaitForQueuedImages(1));
  EXPECT_FALSE(h.data().m_bBulbShooting);  // the picture ends the bulb state
}

TEST_F(Release, ShootingBufferCountsFramesByImageQuality) {
  for (int i = 0; i < 3; ++i) {
    long count = 0;
    CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
    press.pImageCnt = &count;
    ASSERT_EQ(h.Exec(press), 0u);
  }
  ASSERT_TRUE(h.WaitForQueuedImages(3));
  long waiting = -1, blank = -1;
  CCameraCommandGetBufferCapacity buffer(commands::kApiBufferCapacity, h.handle());
  buffer.pShootFrameNum = &waiting;
  buffer.pBlankFrameNum = &blank;
  SetSim(commands::kImageQualityProperty, 4);  // two objects a frame
  ASSERT_EQ(h.Exec(buffer), 0u);
  // Three objects at two a frame round up: (3 + 1) / 2 = 2 frames. With quality 2 each object is a
  // frame, which gives 3 below.
  EXPECT_EQ(waiting, 2);
  EXPECT_EQ(blank, SimValue(commands::kBlankFramesProperty));
  SetSim(commands::kImageQualityProperty, 2);
  ASSERT_EQ(h.Exec(buffer), 0u);
  EXPECT_EQ(waiting, 3);
  CCameraCommandGetBufferCapacity missing(commands::kApiBufferCapacity, h.handle());
  missing.pShootFrameNum = &waiting;
  EXPECT_EQ(h.Exec(missing), 3u);
}

class CustomWhiteBalance : public Release {
 protected:
  void SetUp() override {
    Release::SetUp();
    SetSim(commands::kWhiteBalanceProperty, 0x8008);
    cwb.pResult = &result;
  }
  // Starts at -1 so that a result of 1 must have been written by the command. The harness belongs
  // to the base class and is therefore built before the command below takes its handle.
  long result = -1;
  CCameraCommandSetAutoWhiteBalance cwb{0x2303, h.handle(), commands::kCodeCustomWb};
};

TEST_F(CustomWhiteBalance, EndsWhenItsEventArrives) {
  ASSERT_EQ(h.Exec(cwb), 0u);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(h.data().m_pWaitObjectAddedEvent, nullptr);
}

TEST_F(CustomWhiteBalance, RefusedForOtherWhiteBalanceBeforeAnyWrite) {
  SetSim(commands::kWhiteBalanceProperty, 0x0002);
  EXPECT_EQ(h.Exec(cwb), 14u);
  EXPECT_TRUE(h.behaviours().counters().captureCodes.empty());
}

TEST_F(CustomWhiteBalance, EndsWithAnErrorWhenItsWaitRunsOut) {
  h.UseVirtualClock();
  ShortShootingTimeout shortWait(3000);
  h.behaviours().swallow_captures(true);
  EXPECT_EQ(h.Exec(cwb), 26u);
  EXPECT_EQ(h.data().m_pWaitObjectAddedEvent, nullptr);
}

TEST_F(CustomWhiteBalance, EndsWithAnErrorWhenPollingStopsDuringTheWait) {
  h.behaviours().swallow_captures(true);
  // The camera drops the link on the next change-list read: the polling thread ends by itself, as
  // it does when a camera goes away during the wait.
  std::thread stopper([this] {
    // Gives Exec time to enter its wait, so that the link drops during it and not before.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    h.camera().add_fault({sim::OperationFaultKind::DropInData, 0x1015, 0, 1});
  });
  const auto start = std::chrono::steady_clock::now();
  // EXPECT, not ASSERT: an early return would destroy a thread that is still joinable, which ends
  // the process. 21 tells the stopped polling from a time-out, which would be 26, and the bound of
  // 5 s shows that the 45 s wait was cut short.
  EXPECT_EQ(h.Exec(cwb), 21u);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(h.data().m_pWaitObjectAddedEvent, nullptr);
}

}  // namespace
