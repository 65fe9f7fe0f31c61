// The live-view window's tools over the scripted bundle: one tool at a time, the preview size,
// arrow-key moves of the zoomed display point and of the focus area, the custom white-balance spot
// picker, and the live-view suspension around an operation.
#include <gtest/gtest.h>

#include "focus_tools_fixture.h"

namespace liveview_test {
namespace {

// Calls the tools of the live-view controller and checks its flags, its display point, the view's
// events and the calls logged by the scripted camera. The fixtures built on this one add the state
// their tests start from: a zoomed preview with a known movable range, or live view running with a
// zoom table. Many tests write controller members directly to reach a state without camera
// traffic, then clear the log so that it shows the tested call alone.
class LiveviewTools : public FocusToolsTest {};

TEST_F(LiveviewTools, OneToolIsOnAtATimeAndEachSwitchIsAnnounced) {
  // The rows are one sequence on the same controller, so the flags are the state after all the
  // actions so far. HandToolOff, for example, still finds the zoom-out tool on from the row
  // before. Reordering rows changes what they must expect.
  struct Row {
    void (KVTCtrlLiveview::*action)();
    bool zoomIn, zoomOut, hand;
    long event;
  } rows[] = {
      {&KVTCtrlLiveview::ZoomInToolOn, true, false, false, 0x2005},
      {&KVTCtrlLiveview::HandToolOn, false, false, true, 0x2009},
      {&KVTCtrlLiveview::ZoomOutToolOn, false, true, false, 0x2007},
      {&KVTCtrlLiveview::HandToolOff, false, true, false, 0x200A},  // an "off" touches its own flag only
      {&KVTCtrlLiveview::ZoomOutToolOff, false, false, false, 0x2008},
      {&KVTCtrlLiveview::ZoomInToolOn, true, false, false, 0x2005},
      {&KVTCtrlLiveview::ZoomInToolOff, false, false, false, 0x2006},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    view_.events.clear();
    (ctrl_.get()->*row.action)();
    EXPECT_EQ(ctrl_->m_bZoomInTool.load(), row.zoomIn);
    EXPECT_EQ(ctrl_->m_bZoomOutTool.load(), row.zoomOut);
    EXPECT_EQ(ctrl_->m_bHandTool.load(), row.hand);
    EXPECT_EQ(view_.events, std::vector<long>{row.event});
  }
}

TEST_F(LiveviewTools, ThePreviewSizeIsAlwaysOdd) {
  // An even size goes up by one, 640 to 641, and an odd one such as 481 is kept.
  ctrl_->SetPreviewPixelWidth(640);
  ctrl_->SetPreviewPixelHeight(481);
  EXPECT_EQ(ctrl_->m_nPreviewPixelWidth, 641);
  EXPECT_EQ(ctrl_->m_nPreviewPixelHeight, 481);
}

class ZoomMoves : public LiveviewTools {
 protected:
  void SetUp() override {
    LiveviewTools::SetUp();
    ctrl_->RegisterLiveviewNavLink(&navLink_);
    SetImageSize(3);
    // The row is found by image size 3 and zoom 250, which the lines around it set. Its range is
    // the full width of movement, so the display point may go half of it each way: 10 x 6 allows
    // -5 to 5 across and -3 to 3 down.
    profile_->Put("ZoomAFAreaRange", {{{"_VAL", 3}, {"_PARAM1", 250}, {"AFAREA_RANGE_X", 10}, {"AFAREA_RANGE_Y", 6}}});
    ctrl_->m_nZoomValue = 250;
  }
  // Direction 0 raises Y, 1 lowers it, 2 lowers X and 3 raises X. The wanted values are the point
  // after the move, not the step.
  struct Move {
    int direction, wantX, wantY;
  };
};

TEST_F(ZoomMoves, OnTheLiveImageAStepIsOneFocusPointAndMovesPastTheRangeAreDropped) {
  KVTCtrlLiveviewNav::LiveSelected() = true;
  ctrl_->m_nDisplayPointX = 4;
  // From X 4 the first step reaches the limit 5 and the second is dropped. The last step is
  // dropped in the same way at Y -3.
  const Move moves[] = {{3, 5, 0}, {3, 5, 0}, {0, 5, 1}, {1, 5, 0}, {2, 4, 0}, {1, 4, -1}, {1, 4, -2}, {1, 4, -3},
                        {1, 4, -3}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.direction);
    ctrl_->AreaMoveForZoom(m.direction);
    EXPECT_EQ(ctrl_->GetDisplayPointX(), m.wantX);
    EXPECT_EQ(ctrl_->GetDisplayPointY(), m.wantY);
  }
  // At 100 % nothing moves.
  ctrl_->m_nZoomValue = 100;
  ctrl_->AreaMoveForZoom(0);
  EXPECT_EQ(ctrl_->GetDisplayPointY(), -3);
}

TEST_F(ZoomMoves, OnThePreviewAStepIsFivePercentOfItsSize) {
  ctrl_->SetPreviewPixelWidth(100);
  ctrl_->SetPreviewPixelHeight(300);  // 301: 15.05 a step, truncated
  // The sum is truncated toward zero, not the step. Width 101 gives 5.05: 5 - 5.05 is -0.05 and
  // becomes 0, not -1. Down the side, 30 - 15.05 is 14.95 and becomes 14, one short of the 15 it
  // passed on the way up.
  const Move moves[] = {{0, 0, 15}, {0, 0, 30}, {3, 5, 30}, {2, 0, 30}, {2, -5, 30}, {1, -5, 14}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.direction);
    ctrl_->AreaMoveForZoom(m.direction);
    EXPECT_EQ(ctrl_->GetDisplayPointX(), m.wantX);
    EXPECT_EQ(ctrl_->GetDisplayPointY(), m.wantY);
  }
}

TEST_F(LiveviewTools, AFocusAreaMoveOffTheGridReturnsMinusOneAndSendsNothing) {
  // Thirteen columns centred on 0 run from -6 to 6, so the user's area at column 6 is already on
  // the last one.
  af_->CreateAFAreaCellsInfo(0, 0, 130, 90, 13, 9, 0, 0);
  SetUserArea(6, 0, 1);
  cam_.log.Clear();
  EXPECT_EQ(ctrl_->AreaMoveForAFArea(3), -1);  // column 7 is off the grid
  EXPECT_TRUE(CallsStartingWith({"SetProp"}).empty());
  // No cells at all: the same.
  af_->CreateAFAreaCellsInfo(0, 0, 0, 0, 0, 0, 0, 0);
  SetUserArea(0, 0, 1);
  EXPECT_EQ(ctrl_->AreaMoveForAFArea(0), -1);
  EXPECT_TRUE(CallsStartingWith({"SetProp"}).empty());
}

class CWBPicker : public LiveviewTools {
 protected:
  std::vector<std::string> Shooting() { return CallsStartingWith({"SetCanShoot"}); }
};

TEST_F(CWBPicker, OnAndOffWithLiveViewStartedForThePicker) {
  cam_.liveView = false;
  cam_.priority = 1;  // the camera holds priority
  Flags1().IsPriorityModeIntegrationSupport = true;
  ctrl_->m_bCWBButtonPushed = true;
  ctrl_->m_nZoomValue = 250;
  ctrl_->CWBOn();
  EXPECT_TRUE(ctrl_->m_bCWBOn.load());
  EXPECT_FALSE(ctrl_->m_bCWBButtonPushed.load());
  // This flag records that the picker itself started live view; CWBOff stops live view here
  // because of it, and leaves it running when the flag is not set.
  EXPECT_TRUE(ctrl_->m_bStartedForCWB.load());
  EXPECT_EQ(ctrl_->GetZoomValue(), 100);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_START), 1);
  EXPECT_TRUE(cam_.liveView);
  EXPECT_EQ(Shooting(), std::vector<std::string>{"SetCanShoot 0"});

  cam_.log.Clear();
  ctrl_->CWBOff(true);
  EXPECT_FALSE(ctrl_->m_bCWBOn.load());
  EXPECT_FALSE(ctrl_->m_bStartedForCWB.load());
  EXPECT_FALSE(cam_.liveView);
  EXPECT_FALSE(ctrl_->m_bStoppedForLiveFunction.load());
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_END), 1);
  // Shooting is allowed again last, after live view has stopped and priority is back with the
  // camera.
  EXPECT_TRUE(InOrder({"SetAppStopLiveView 2", "SetAppCameraPriorityMode 1 500 1", "SetCanShoot 1"})) << LogText();
}

TEST_F(CWBPicker, AFailedStartTurnsThePickerOffWithLiveViewStopped) {
  cam_.liveView = false;
  cam_.priority = 2;
  cam_.startLiveView.Always(-1);
  ctrl_->CWBOn();
  EXPECT_FALSE(ctrl_->m_bCWBOn.load());
  EXPECT_FALSE(ctrl_->m_bCWBButtonPushed.load());
  // The end is announced although no start was, so a listener cannot count on the two coming in
  // pairs.
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_START), 0);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_END), 1);
  EXPECT_FALSE(cam_.liveView);
  EXPECT_EQ(CallsStartingWith({"SetAppStopLiveView"}).size(), 1u);
}

TEST_F(CWBPicker, WithLiveViewRunningOnTheUsersAreaOnlyTheZoomGoesTo100) {
  cam_.liveView = true;
  SetUserArea(2, 1, 1);
  // All five angles report the user's own area, so the comparison matches whichever angle the
  // controller reads.
  for (long angle = 0; angle < 5; ++angle) SetFocusArea(angle, SDK_FocusArea{{2, 1, 1}});
  cam_.log.Clear();
  ctrl_->CWBOn();
  EXPECT_TRUE(ctrl_->m_bCWBOn.load());
  EXPECT_FALSE(ctrl_->m_bStartedForCWB.load());
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_END), 0);
  // Off: live view it did not start stays.
  ctrl_->CWBOff(true);
  EXPECT_TRUE(cam_.liveView);
}

TEST_F(CWBPicker, WithLiveViewShowingAnotherAreaLiveViewStartsAgain) {
  cam_.liveView = true;
  SetUserArea(2, 1, 1);
  // Column 4 against the user's column 2 is the difference that forces the restart.
  for (long angle = 0; angle < 5; ++angle) SetFocusArea(angle, SDK_FocusArea{{4, 1, 1}});
  cam_.log.Clear();
  ctrl_->CWBOn();
  EXPECT_TRUE(ctrl_->m_bCWBOn.load());
  EXPECT_TRUE(InOrder({"SetAppStopLiveView 0", "SetAppStartLiveView 2"})) << LogText();
  // The restart failing turns the picker off and leaves live view stopped.
  ctrl_->CWBOff(false);
  cam_.liveView = true;
  cam_.startLiveView.Always(-1);
  // Cleared after CWBOff, so the one end event counted below belongs to the failed restart.
  view_.events.clear();
  ctrl_->CWBOn();
  EXPECT_FALSE(ctrl_->m_bCWBOn.load());
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_END), 1);
  EXPECT_FALSE(cam_.liveView);
}

class Suspension : public LiveviewTools {
 protected:
  void SetUp() override {
    LiveviewTools::SetUp();
    PutZoomTable();
    cam_.liveView = true;
  }
};

TEST_F(Suspension, AResumeAfterZoom1OnlyRestartsLiveView) {
  camera_->m_lThroughImageZoom = 1;
  // The info carries the zoom and the results from the suspension to the resume, so both calls
  // must get the same object.
  LiveviewSuspendInfo info;
  ctrl_->SuspendLiveview(info, kRunningNone);
  EXPECT_FALSE(cam_.liveView);
  cam_.log.Clear();
  ctrl_->ResumeLiveview(info, kRunningNone);
  EXPECT_TRUE(cam_.liveView);
  // The exact list shows that no zoom write goes out when the suspended zoom was 1.
  EXPECT_EQ(CallsStartingWith({"SetProp", "SetApp"}), std::vector<std::string>{"SetAppStartLiveView 0"});
}

TEST_F(Suspension, AFailedResumeLeavesLiveViewStoppedAt100AndThroughZoom1) {
  ctrl_->m_nZoomValue = 250;
  camera_->m_lThroughImageZoom = 1;
  LiveviewSuspendInfo info;
  ctrl_->SuspendLiveview(info, kRunningNone);
  cam_.startLiveView.Always(-1);
  cam_.log.Clear();
  ctrl_->ResumeLiveview(info, kRunningNone);
  // The failure is reported through the info, and the resume then cleans up: a stop is sent even
  // though the start was refused, and the through-image zoom is written back to 1.
  EXPECT_NE(info.result, 0);
  EXPECT_FALSE(cam_.liveView);
  EXPECT_EQ(ctrl_->GetZoomValue(), 100);
  EXPECT_TRUE(InOrder({"SetAppStartLiveView 0", "SetAppStopLiveView 0", "SetProp 0x3327 1"})) << LogText();
}

}  // namespace
}  // namespace liveview_test
