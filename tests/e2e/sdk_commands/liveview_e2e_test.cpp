// Live view and monitor data against the simulated camera.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "harness.h"
#include "image/camera_state.h"
#include "liveview/live_view_commands.h"

namespace {

using e2e::CommandsHarness;

class LiveView : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.failure(); }
  // A new command for each call, as starting and stopping differ only in the API number.
  NsSDK::SDKErr Open(int api) {
    CCameraCommandOpenCapture c(api, h.handle());
    return h.Exec(c);
  }
  CommandsHarness h;
};

TEST_F(LiveView, StartsDeliversFramesAtTheCamerasRateAndStops) {
  // Switched on before live view starts, so the waits for frames below are measured on the virtual
  // clock.
  h.UseVirtualClock();
  ASSERT_EQ(Open(CCameraCommandOpenCapture::API_START), 0u);
  EXPECT_TRUE(h.data().m_bLiveView);
  EXPECT_EQ(h.data().m_PropList.m_uPollInterval, 30u);
  EXPECT_EQ(std::get<int64_t>(*h.camera().property_value(0xD23C)), 2);

  // A null buffer asks for the size only.
  long size = 0;
  CCameraCommandGetLiveViewData query(0x3335, h.handle());
  query.plSize = &size;
  // The size query makes the simulator serve a frame as well, which is why the counter below is
  // 11: one for the query and ten for the reads.
  ASSERT_EQ(h.Exec(query), 0u);
  ASSERT_GT(size, 0);

  // Twice the queried size, leaving room for later frames that are larger.
  std::vector<uint8_t> frame(static_cast<size_t>(size) * 2);
  const auto start = port::clock().now();
  for (int i = 0; i < 10; ++i) {
    // Holds the room going in and the frame length coming out, so it is reset on every round.
    long got = static_cast<long>(frame.size());
    CCameraCommandGetLiveViewData read(0x3335, h.handle());
    read.plSize = &got;
    read.pData = frame.data();
    ASSERT_EQ(h.Exec(read), 0u);
    ASSERT_GT(got, 2);
    // FF D8 are the two bytes that open a JPEG.
    EXPECT_EQ(frame[0], 0xFF);
    EXPECT_EQ(frame[1], 0xD8);
  }
  // Ten frames at the simulator's 33 ms after the query's: about 330 ms of camera time.
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(port::clock().now() - start).count();
  // Ten frames are sure to span only nine full intervals, so the bound is 9 * 33 = 297 ms.
  EXPECT_GE(took, 9 * 33);
  EXPECT_EQ(h.behaviours().counters().framesServed, 11u);

  ASSERT_EQ(Open(CCameraCommandOpenCapture::API_STOP), 0u);
  EXPECT_FALSE(h.data().m_bLiveView);
  EXPECT_EQ(h.data().m_PropList.m_uPollInterval, 600u);
}

TEST_F(LiveView, StopDropsQueuedLiveViewObjectsUpToTheFirstPicture) {
  ASSERT_EQ(Open(CCameraCommandOpenCapture::API_START_LOCAL), 0u);
  h.StopPolling();  // the queue is set up by hand
  {
    // The block ends the lock before the stop command runs and works on the queue.
    commands::ImageObjectLock lock(h.data());
    // Two objects of kind 4 stand ahead of one of kind 7. Stopping must drop the first two and
    // leave handle 3 on top, for a queue size of 1.
    h.data().ImageObjPushBack(0x80000001u, 4);
    h.data().ImageObjPushBack(0x80000002u, 4);
    h.data().ImageObjPushBack(0x00000003u, 7);
  }
  ASSERT_EQ(Open(CCameraCommandOpenCapture::API_STOP), 0u);
  commands::ImageObjectLock lock(h.data());
  EXPECT_EQ(h.data().GetImageObjQueSize(), 1);
  EXPECT_EQ(h.data().GetTopImageObj(), 3u);
}

TEST_F(LiveView, FrameErrorsAndChecks) {
  long size = 4096;
  std::vector<uint8_t> frame(4096);
  CCameraCommandGetLiveViewData notStarted(0x3335, h.handle());
  notStarted.plSize = &size;
  notStarted.pData = frame.data();
  EXPECT_NE(h.Exec(notStarted), 0u);
  EXPECT_EQ(size, 0);  // a failed read reports no bytes

  long zero = 0;
  CCameraCommandGetLiveViewData empty(0x3335, h.handle());
  empty.plSize = &zero;
  empty.pData = frame.data();
  // A buffer with zero room is refused and not taken for a size query, which needs a null buffer.
  EXPECT_EQ(h.Exec(empty), 4u);
  CCameraCommandGetLiveViewData wrongApi(0x3336, h.handle());
  // size is 0 by now and no buffer is set, the form of a valid size query, so 22 is down to the
  // number 0x3336.
  wrongApi.plSize = &size;
  EXPECT_EQ(h.Exec(wrongApi), 22u);
  // A frame larger than the caller's buffer never overruns it.
  ASSERT_EQ(Open(CCameraCommandOpenCapture::API_START_LOCAL), 0u);
  // The command is told of 64 bytes; the 16 behind them are guards that must keep 0xAB.
  std::vector<uint8_t> tiny(64 + 16, 0xAB);
  long small = 64;
  CCameraCommandGetLiveViewData cut(0x3335, h.handle());
  cut.plSize = &small;
  cut.pData = tiny.data();
  // The result is ignored on purpose, because the test is only about the guard bytes.
  h.Exec(cut);
  for (size_t i = 64; i < tiny.size(); ++i) EXPECT_EQ(tiny[i], 0xAB);
}

TEST_F(LiveView, MonitorBlocksAndMicLevels) {
  long bins = 0;
  CCameraCommandHistogramData query(0x3555, h.handle());
  query.plSize = &bins;
  ASSERT_EQ(h.Exec(query), 0u);
  EXPECT_EQ(bins, 256);
  // Four values for each bin, so channel c of bin b is at b * 4 + c; the check below reads index 5
  // * 4 + 1 = 21.
  std::vector<long> records(static_cast<size_t>(bins) * 4);
  CCameraCommandHistogramData read(0x3555, h.handle());
  read.plSize = &bins;
  read.pulData = records.data();
  ASSERT_EQ(h.Exec(read), 0u);
  EXPECT_EQ(records[5 * 4 + 1], 10);  // channel 1 of bin 5 in the simulator's block

  long points = 0;
  CCameraCommandGetFocusMapData focus(0x3556, h.handle());
  focus.plSize = &points;
  ASSERT_EQ(h.Exec(focus), 0u);
  EXPECT_EQ(points, 500);

  long bytes = 0;
  CCameraCommandGetWaveFormData wave(0x355A, h.handle());
  wave.plSize = &bytes;
  ASSERT_EQ(h.Exec(wave), 0u);
  EXPECT_EQ(bytes, 64 * 1024);
  std::vector<uint8_t> block(static_cast<size_t>(bytes));
  CCameraCommandGetParadeData parade(0x355C, h.handle());
  // bytes still holds the 64 * 1024 from the waveform query and now states the room in block.
  parade.plSize = &bytes;
  parade.pData = block.data();
  ASSERT_EQ(h.Exec(parade), 0u);
  EXPECT_EQ(block[1], static_cast<uint8_t>(31 + 3));

  long levels[11] = {};
  CCameraCommandGetMicLevelIndicator mic(0x3922, h.handle(), 0xD280);
  mic.pIndicator = levels;
  ASSERT_EQ(h.Exec(mic), 0u);
  EXPECT_EQ(levels[0], 1);
  EXPECT_EQ(levels[10], 11);
}

TEST_F(LiveView, HostileMonitorCountsStayInsideTheCallersRecords) {
  // The camera sends a full block while the caller asked for two bins only: planes longer than the
  // caller's room cannot be cut without shifting every bin, so nothing is written.
  long bins = 2;
  // Two bins take eight values and the last four are guards. All twelve must stay 77, since a
  // refused read may not write even the part that would fit.
  std::vector<long> records(2 * 4 + 4, 77);
  CCameraCommandHistogramData read(0x3555, h.handle());
  read.plSize = &bins;
  read.pulData = records.data();
  h.camera().add_fault({sim::OperationFaultKind::Oversize, 0x1015, 4096, 1});
  ASSERT_EQ(h.Exec(read), 22u);
  EXPECT_EQ(bins, 2);
  for (long record : records) EXPECT_EQ(record, 77);
}

}  // namespace
