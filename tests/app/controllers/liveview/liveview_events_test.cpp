// Frames, captured images and the navigator copy through the live-view controller's event hub.
#include <gtest/gtest.h>

#include "camera/camera_data.h"
#include "liveview_fixture.h"

namespace liveview_test {
namespace {

// Plays camera events into the live-view controller through Update and checks who hears them and
// what its buffers hold afterwards. A test scripts the next frame in cam_.liveFrame, then raises
// KVT_EVENTTYPE_LIVEVIEW_IMAGE, upon which the controller reads the frame and passes the event to
// the view callback and the registered recorders. Captured images arrive as the record argument of
// Update instead. The recorders last for the whole test, so loops clear their events before each
// row that counts them.
constexpr long kBuffer = KVTCtrlLiveview::kLiveImageBufferSize;

// The limit is inclusive: a frame of exactly kBuffer bytes is heard and one byte more is not. An
// empty frame is dropped even though its read succeeds, and a failed read of 100 bytes leaves a
// stored length of 0.
TEST_F(LiveviewTest, FramesUpToTheBufferAreFannedOutLargerOnesDropped) {
  struct Row {
    long size;
    int readResult;
    bool heard;
  } rows[] = {
      {kBuffer, 0, true}, {100, 0, true}, {kBuffer + 1, 0, false}, {100, -3, false}, {0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    cam_.liveFrame = Frame(static_cast<std::size_t>(row.size));
    cam_.liveFrameResult = row.readResult;
    view_.events.clear();
    view_.frameLengths.clear();
    nav_.heard.events.clear();
    grid_.heard.events.clear();
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), row.heard ? 1 : 0);
    EXPECT_EQ(nav_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), row.heard ? 1 : 0);
    EXPECT_EQ(grid_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), row.heard ? 1 : 0);
    // A failed read never keeps the bundle's larger length.
    EXPECT_EQ(*ctrl_->GetLiveImageDataSize(), row.heard ? row.size : 0);
    if (row.heard) {
      EXPECT_EQ(view_.frameLengths, std::vector<long>{row.size});
      // Frame() fills with 0x5A and puts 0xFF first, so checking both ends shows the whole frame
      // arrived; for 100 bytes the last index is 99.
      EXPECT_EQ(ctrl_->GetLiveImageData()[0], 0xFF);
      EXPECT_EQ(ctrl_->GetLiveImageData()[row.size - 1], 0x5A);
    }
  }
}

TEST_F(LiveviewTest, AfterStoppedFramesReachNoListenerUntilStartedDisconnectedOrConnected) {
  for (long reopening : {long{KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED}, long{KVT_EVENTTYPE_CAMERA_DISCONNECTED},
                         long{KVT_EVENTTYPE_CAMERA_CONNECTED}}) {
    SCOPED_TRACE(reopening);
    cam_.liveFrame = Frame(500);
    // Cleared before the stop, so the single frame counted at the end of the pass can only be the
    // one sent after reopening.
    view_.events.clear();
    // Each pass stops live view again, which proves that each of the three events reopens the
    // fan-out by itself.
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED, nullptr);
    EXPECT_TRUE(ctrl_->IsLiveviewStopped());
    cam_.liveFrame = Frame(700);
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), 0);
    EXPECT_EQ(*ctrl_->GetLiveImageDataSize(), 700);  // still read into the buffer
    ctrl_->Update(reopening, nullptr);
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), 1);
  }
}

// The caller owns the one reference of the returned image and must Release it. A length of 0 skips
// SetData, giving an image object without bytes.
CCameraData* Image(std::size_t length, long orientation) {
  auto* image = new CCameraData;
  if (length != 0) {
    std::vector<unsigned char> bytes(length, 0x11);
    image->SetData(bytes.data(), length, kImageFormatJpeg, 0, false);
  }
  image->SetPreview(true);
  image->SetOrientation(orientation);
  return image;
}

TEST_F(LiveviewTest, CapturedImageWithoutBytesHoldsNothingAndIsNotPassedOn) {
  CCameraData* empty = Image(0, 0);
  for (CCameraData* record : {static_cast<CCameraData*>(nullptr), empty}) {
    ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, record);
    EXPECT_FALSE(ctrl_->IsPreviewImage());
    EXPECT_EQ(ctrl_->GetPostImageSize(), 0);
    // Starts at 5 so that the 0 expected below shows the call wrote the length even though it
    // returned null.
    long length = 5;
    EXPECT_EQ(ctrl_->GetPostImageData(&length, 1), nullptr);
    EXPECT_EQ(length, 0);
  }
  // Released only after the loop, because the second pass still hands this pointer to Update.
  empty->Release();
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_IMAGECAPTURED), 0);

  CCameraData* shot = Image(64, 1);
  ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, shot);
  shot->Release();  // the sender's own reference; the controller holds its own
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_IMAGECAPTURED), 1);
  EXPECT_EQ(histogram_.heard.Count(KVT_EVENTTYPE_IMAGECAPTURED), 1);
  EXPECT_TRUE(ctrl_->IsPreviewImage());
  long length = 0;
  unsigned char* copy = ctrl_->GetPostImageData(&length, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(length, 64);
  // A second argument of 0 reads the held bytes and 1 makes a separate copy, hence the different
  // pointers. Both kinds are given back through ReleasePostImageData.
  unsigned char* own = ctrl_->GetPostImageData(nullptr, 0);
  EXPECT_NE(copy, own);
  EXPECT_EQ(copy[63], 0x11);
  ctrl_->ReleasePostImageData(copy);
  ctrl_->ReleasePostImageData(own);
  ctrl_->ClearPostImageData();
  EXPECT_EQ(ctrl_->GetPostImageSize(), 0);
}

TEST_F(LiveviewTest, CapturedImageOrientationRaisesOneRotateBeforeTheNextFrame) {
  struct Row {
    long orientation;
    long rotates;
  } rows[] = {{2, 1}, {0, 0}, {7, 0}, {-1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.orientation);
    view_.events.clear();
    CCameraData* shot = Image(16, row.orientation);
    ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, shot);
    shot->Release();
    cam_.liveFrame = Frame(300);
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    // The second frame shows that the rotate is used up by the first one and not raised again with
    // each frame.
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE), row.rotates);
    if (row.rotates != 0) {
      // For orientation 2 the view hears the captured image at index 0, the rotate at 1 and the
      // two frames at 2 and 3.
      EXPECT_EQ(view_.events[1], KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE);
    }
  }
}

TEST_F(LiveviewTest, NavigatorCopyOnlyAtFullViewWithTheFrameLength) {
  cam_.liveFrame = Frame(1234);
  ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  ctrl_->SetZoomValue(160, false, true, true, kRunningNone);
  // SetZoomValue alone is not what the test relies on: this event follows it each time, and no new
  // frame is sent. At 160 the copy is empty; at 100 it holds the 1234 bytes already read.
  ctrl_->Update(KVT_EVENTTYPE_THROUGH_ZOOM_CHANGED, nullptr);
  EXPECT_EQ(*ctrl_->GetLiveImageDataSizeForZoomX1(), 0);
  ctrl_->SetZoomValue(100, false, true, true, kRunningNone);
  ctrl_->Update(KVT_EVENTTYPE_THROUGH_ZOOM_CHANGED, nullptr);
  EXPECT_EQ(*ctrl_->GetLiveImageDataSizeForZoomX1(), 1234);
  EXPECT_EQ(ctrl_->GetLiveImageDataForZoomX1()[1233], 0x5A);
  // The frame occupies indices 0 to 1233, so this is the first byte past it.
  EXPECT_EQ(ctrl_->GetLiveImageDataForZoomX1()[1234], 0);
}

TEST_F(LiveviewTest, HistogramHearsFramesAtMostOncePerSecond) {
  struct Row {
    // With a 500 ms gap the frames come at about 0, 500, 1000 and 1500 ms, and those at 0 and 1000
    // are heard: 2. With 1000 ms between them all 4 are.
    long gapMs;
    long heard;
  } rows[] = {{500, 2}, {1000, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gapMs);
    histogram_.heard.events.clear();
    cam_.liveFrame = Frame(10);
    // Puts more than a second between this row's first frame and any frame heard earlier, so the
    // count starts with a heard one.
    port::sleep_ms(2000);
    for (int i = 0; i < 4; ++i) {
      ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
      port::sleep_ms(row.gapMs);
    }
    EXPECT_EQ(histogram_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), row.heard);
  }
}

TEST_F(LiveviewTest, TheViewIsToldWhichFramesTheHistogramHears) {
  // The window computes the histogram on those frames only: it is drawn once a second.
  struct Marks {
    KVTCtrlLiveview* ctrl;
    std::vector<bool> frames;
  } marks{ctrl_.get(), {}};
  // Replaces the fixture's callback, so view_ records nothing here. The flag has to be sampled
  // inside the callback, since it is down again once Update returns.
  ctrl_->SetCallback(
      [](long event, void* user, long, void*) -> long {
        auto* m = static_cast<Marks*>(user);
        if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) m->frames.push_back(m->ctrl->IsHistogramFrame());
        return 0;
      },
      &marks);
  cam_.liveFrame = Frame(10);
  port::sleep_ms(2000);
  for (int i = 0; i < 4; ++i) {
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    port::sleep_ms(500);
  }
  EXPECT_EQ(marks.frames, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(histogram_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), 2);
  EXPECT_FALSE(ctrl_->IsHistogramFrame()) << "only during the frame's fan-out";
  // A collapsed histogram hears no frame, and none is marked for it.
  histogram_.setShowCtrl(0);
  marks.frames.clear();
  // Long enough for the once-a-second limit to have passed, so only the hidden histogram can
  // explain the false mark.
  port::sleep_ms(2000);
  ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(marks.frames, std::vector<bool>{false});
  // The callback's user pointer refers to the local marks, so it is dropped before they go out of
  // scope.
  ctrl_->SetCallback(nullptr, nullptr);
}

TEST_F(LiveviewTest, HistogramHearsEventsWhileItsOwnRowIsShownWhateverTheLiveViewPane) {
  struct Row {
    signed char paneShown, histogramShown;
    long heard;
  } rows[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.paneShown * 10 + row.histogramShown);
    // The pane's flag varies only to show it has no effect: rows {1, 1} and {0, 1} expect the same
    // count.
    ctrl_->setShowCtrl(row.paneShown);
    histogram_.setShowCtrl(row.histogramShown);
    histogram_.heard.events.clear();
    ctrl_->Update(KVT_EVENTTYPE_HISTOGRAM_UPDATE, nullptr);
    EXPECT_EQ(histogram_.heard.Count(KVT_EVENTTYPE_HISTOGRAM_UPDATE), row.heard);
    // Stopping live view recomputes the shown histogram for the captured image.
    ctrl_->StopLiveView(1, 0, 1, 0, kRunningNone);
    EXPECT_EQ(histogram_.heard.Count(KVT_EVENTTYPE_IMAGECAPTURED), row.heard);
  }
}

TEST_F(LiveviewTest, NegativeViewAnswerEndsTheFanOutAndSwitchesAreForwardedOnce) {
  // The view is asked before the navigator, so its -1 keeps the frame from going further.
  ctrl_->SetCallback([](long, void*, long, void*) -> long { return -1; }, nullptr);
  cam_.liveFrame = Frame(10);
  ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(nav_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_IMAGE), 0);
  ctrl_->SetCallback(nullptr, nullptr);
  ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED, nullptr);
  ctrl_->Update(KVT_EVENTTYPE_AFAREA_SHOW, nullptr);
  EXPECT_EQ(nav_.heard.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED), 1);
  EXPECT_EQ(nav_.heard.Count(KVT_EVENTTYPE_AFAREA_SHOW), 1);
}

}  // namespace
}  // namespace liveview_test
