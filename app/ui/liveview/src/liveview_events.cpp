// The live view's event table: what each controller event does, and where (here on the delivering
// thread, or on the main queue).
#include <QLabel>
#include <QScrollBar>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"
#include "port/clock.h"
#include "platform/debuglog.h"
#include "port/dispatch.h"

namespace {

// Compared with the camera's open mode on connect. On a match the base view is hidden and the
// raw-mode label shown, until a disconnect swaps them back.
constexpr long kRestrictedOpenMode = 6;

// True when the overlay's hand tool and its image are both on. The result stays false when no
// overlay controller is registered, because the lambda is what sets it.
bool OverlayHandToolShown(KVTCtrlLiveview& c) {
  bool on = false;
  c.m_pOverlaySetting.Call([&](KVTBase& b) {
    if (auto* overlay = dynamic_cast<KVTCtrlOverlaySetting*>(&b)) on = overlay->IsHandToolOn() && overlay->IsOverlayImageOn();
  });
  return on;
}

// Unlike OverlayHandToolShown(), this ignores whether the overlay image is on. The tool-on events
// use it, so a selected overlay hand tool keeps its cursor even while its image is off.
bool OverlayHandToolOn(KVTCtrlLiveview& c) {
  bool on = false;
  c.m_pOverlaySetting.Call([&](KVTBase& b) {
    if (auto* overlay = dynamic_cast<KVTCtrlOverlaySetting*>(&b)) on = overlay->IsHandToolOn();
  });
  return on;
}

// The link pointer comes out of held, so held has to stay in scope until isSpoitMode() has been
// read. No link counts as not picking.
bool FocusBracketingPicking(KVTCtrlLiveview& c) {
  auto held = c.m_pSequentialShooting.Hold();
  auto* link = held.as<KVTLiveviewFocusBracketingLink>();
  return link != nullptr && link->isSpoitMode();
}

}  // namespace

// Controller values that a posted block needs are read here and captured by value, so the block
// works with the state at the time of the event. An event without a case is ignored, and so is any
// event while there is no controller.
void Liveview::update(long event) {
  KVTCtrlLiveview* c = Controller();
  if (c == nullptr) return;
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
      // A frame event that is delivered after the camera went is dropped.
      if (c->isCameraConnect()) ProcessLiveFrame();
      break;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      // Synchronous, so the view has dropped its pictures and shows the initial image before the
      // flags and the geometry below are reset.
      port::dispatch::SyncOnMainQueue([this] { disconnectCamera(); });
      isMouseEventEnable_ = true;
      isLiveviewHandtoolProcessing_->store(false);
      _dVisibleAngleRatioLiveview = 1;
      SyncOverlayRatios();
      // With this flag down, a later navigator move asks for a preview build instead of moving the
      // scrollers, and RedisplayWithWarning() no longer returns early.
      geometry_.Edit([](liveview::DisplayGeometry& g) { g.liveviewRunning = false; });
      PostToMain([this] {
        _overlayImageView->changeZoomVal(0);
        _liveBaseView->setHidden(false);
        _lblComaraModeRawBR->hide();
      });
      break;
    case KVT_EVENTTYPE_CAMERA_CONNECTED: {
      CKVCamera* camera = CKVCamera::GetInstance();
      if (camera != nullptr && !camera->IsLiveviewSeanlessSupport()) camera->StopLiveView(0, kRunningNone);
      SyncOverlayRatios();
      RefreshFrameRecords();
      RefreshGeometry();
      // The checks run left to right, so a missing camera or missing services give false and leave
      // the views as they are.
      const bool restricted = camera != nullptr && camera->m_pCameraServices != nullptr &&
                              camera->m_pCameraServices->GetOpenExCameraMode() == kRestrictedOpenMode;
      if (restricted)
        PostToMain([this] {
          _liveBaseView->setHidden(true);
          _lblComaraModeRawBR->show();
        });
      break;
    }
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      RefreshFrameRecords();
      RefreshGeometry();
      changeProp();
      break;
    case KVT_EVENTTYPE_IMAGECAPTURED:
      debugmsg("calc KVT_EVENTTYPE_IMAGECAPTURED");
      // Cleared before the call: with the flag still set, ProcessCapturedImage() would restore the
      // earlier histogram instead of computing one from the new image.
      c->m_bPostHistogramReady = false;
      ProcessCapturedImage(event);
      break;
    case KVT_EVENTTYPE_SETTINGS_WRITTEN:
      PostToMain([this] {
        setLiveScreenBackgroundColor();
        updateImageMaskImage(false);
      });
      break;
    case KVT_EVENTTYPE_LIVEVIEWNAV_MOVE:
      // Without live view there is no next frame to show the new position, so a preview is
      // requested. With live view the scrollers follow the move, unless isOnScroller_ is set.
      if (!geometry_.Get().liveviewRunning)
        RequestPreviewBuild();
      else if (!isOnScroller_->load())
        PostToMain([this] {
          // When refreshScroller() returns false, the guideline and the overlay stay where they
          // are.
          if (!refreshScroller()) return;
          if (!_guidelineView->isHidden()) updateGuideline(true);
          updateOverlayPos();
        });
      break;
    case KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE:
      debugmsg("calc KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE");
      ProcessCapturedImage(event);
      break;
    case KVT_EVENTTYPE_LIVEVIEWNAV_THROUGH_ZOOM: isScrollbarDraggable_->store(false); break;
    case KVT_EVENTTYPE_OVERLAY_PATH: LoadOverlayImage(); break;
    case KVT_EVENTTYPE_OVERLAY_ALPHA:
    case KVT_EVENTTYPE_OVERLAY_HIDE:
    case KVT_EVENTTYPE_OVERLAY_SHOW:
    case KVT_EVENTTYPE_OVERLAY_SCALE:
    case KVT_EVENTTYPE_OVERLAY_MOVE_V:
    case KVT_EVENTTYPE_OVERLAY_MOVE_H:
    case KVT_EVENTTYPE_OVERLAY_ROTATE: ApplyOverlaySetting(event); break;
    case KVT_EVENTTYPE_OVERLAY_HANDTOOL_ON: PostToMain([this] { setCursor(kCursorOpenHand); }); break;
    case KVT_EVENTTYPE_OVERLAY_HANDTOOL_OFF: PostToMain([this] { restoreCursor(); }); break;
    case KVT_EVENTTYPE_AFAREA_ASPECT: ApplyAFAspect(); break;
    // The limit is passed as a point in time, not a duration, so every repeated poll counts
    // against the same deadline.
    case KVT_EVENTTYPE_AFAREA_SHOW: ShowAFAreaWhenRunning(port::clock().now() + kAFAreaShowWait); break;
    case KVT_EVENTTYPE_AFAREA_HIDE:
      PostToMain([this] {
        _liveImageView->dismissAFArea();
        ShowAFAreaView(false);
        restoreCursor();
      });
      break;
    case KVT_EVENTTYPE_GUIDELINE_SHOW: {
      const bool running = c->isLiveviewRunning();
      const float ax = c->m_fAsspectX, ay = c->m_fAsspectY;
      PostToMain([this, running, ax, ay] {
        _liveImageView->setAspectRatio(ax, ay);
        _guidelineView->setHidden(false);
        updateGuideline(running);
      });
      break;
    }
    case KVT_EVENTTYPE_GUIDELINE_HIDE: PostToMain([this] { _guidelineView->setHidden(true); }); break;
    case KVT_EVENTTYPE_GUIDELINE_ASPECT: {
      const bool running = c->isLiveviewRunning();
      const float ax = c->m_fAsspectX, ay = c->m_fAsspectY;
      PostToMain([this, running, ax, ay] {
        // Nothing is lost by skipping a hidden guideline: the show event reads the aspect from the
        // controller again and sets it.
        if (_guidelineView->isHidden()) return;
        _liveImageView->setAspectRatio(ax, ay);
        updateGuideline(running);
        // Puts the guideline back to its default position after a change of aspect; the show event
        // above does not do this.
        _guidelineView->setDefaultMoveGuideline();
      });
      break;
    }
    case KVT_EVENTTYPE_GUIDELINE_COLOR: {
      // This value stands when no guideline controller is registered.
      long colour = KVTCtrlGuideline::kDefaultColor;
      c->m_pGuideline.Call([&](KVTBase& b) {
        if (auto* g = dynamic_cast<KVTCtrlGuideline*>(&b)) colour = g->GetGuideLineColor();
      });
      PostToMain([this, colour] { _guidelineView->setGuideLineColor(colour); });
      break;
    }
    case KVT_EVENTTYPE_WHITEBLACKWARN_ON:
    case KVT_EVENTTYPE_WHITEBLACKWARN_OFF: {
      RedisplayWithWarning(event == KVT_EVENTTYPE_WHITEBLACKWARN_ON);
      break;
    }
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED: LiveviewStarted(); break;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED: ProcessCapturedImage(event); break;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE: PostToMain([this] { doRotate(); }); break;
    case KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_ON:
    case KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_ON:
    case KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_ON: {
      const unsigned long cursor = event == KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_ON    ? kCursorZoomIn
                                   : event == KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_ON ? kCursorZoomOut
                                                                                     : kCursorOpenHand;
      // Read at the event and tested in the block: while the overlay's hand tool is on, neither
      // the cursor nor the hand tool view changes.
      const bool overlayHand = OverlayHandToolOn(*c);
      PostToMain([this, cursor, overlayHand, event] {
        if (overlayHand) return;
        setCursor(cursor);
        if (event != KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_ON) refreshHandToolImageView();
      });
      break;
    }
    case KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_OFF:
    case KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_OFF:
    case KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_OFF: ToolOff(); break;
    case KVT_EVENTTYPE_FOCUSBKT_PICK_START:
      PostToMain([this] {
        _liveImageView->changeCursorImage(true);
        // Picking starts as if the pointer were outside the picker area, then the present pointer
        // position is checked at once, without waiting for a mouse move.
        pointerInPickerArea_ = false;
        TrackPickerCursor(mapFromGlobal(QCursor::pos()));
        if (window() != nullptr) window()->activateWindow();
      });
      break;
    case KVT_EVENTTYPE_FOCUSBKT_PICK_END:
      PostToMain([this] {
        _liveImageView->changeCursorImage(false);
        pointerInPickerArea_ = false;
        // The arrow goes first because restoreCursor() leaves the cursor alone when no tool is on;
        // without it the picker's cursor could stay.
        setCursor(kCursorArrow);
        restoreCursor();
      });
      break;
    case KVT_EVENTTYPE_CWB_START:
      PostToMain([this] {
        ShowCWBAreaView();
        _liveImageView->showAFArea();
        showLabelResult();
        // This arrow is also what remains after the end event if no tool is on, since
        // restoreCursor() sets nothing then.
        setCursor(kCursorArrow);
        _liveImageView->changeCursorImage(true);
      });
      break;
    case KVT_EVENTTYPE_CWB_END:
      PostToMain([this] {
        _liveImageView->changeCursorImage(false);
        restoreCursor();
        _liveImageView->dismissAFArea();
        ShowAFAreaView(false);
        if (_afAreaView != nullptr) _afAreaView->setIsCWB(false);
        hideLabelResult();
      });
      break;
    case KVT_EVENTTYPE_AFAREA_AFMODE:
      // A new AF mode brings its own grid.
      PostToMain([this] {
        updateAFAreaRect();
        if (_afAreaView != nullptr) _afAreaView->setAFCurrentPosAndSize();
      });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
      // Picking for focus bracketing needs the mouse, so mouse events stay as they were during it.
      // The scrollers are disabled in either case.
      if (!FocusBracketingPicking(*c)) isMouseEventEnable_ = false;
      PostToMain([this] {
        _hScroller->setEnabled(false);
        _vScroller->setEnabled(false);
      });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE: {
      isMouseEventEnable_ = true;
      KVTCtrlCamera* cameraController = KVTCtrlCamera::GetInstance();
      const bool standby = cameraController != nullptr && cameraController->IsShootStandby();
      const liveview::DisplayGeometry g = geometry_.Get();
      // With live view off the scrollers are enabled whatever the camera says. With it running
      // they follow canMoveDisplayPosition: running and not movable gives false.
      const bool enable = !g.liveviewRunning || g.canMoveDisplayPosition;
      PostToMain([this, standby, enable] {
        if (standby) restoreCursor();
        _hScroller->setEnabled(enable);
        _vScroller->setEnabled(enable);
      });
      break;
    }
    default: break;
  }
}

// Common end of the zoom-in, zoom-out and hand tools. It uses the controller without a check,
// which update() has made before calling here.
void Liveview::ToolOff() {
  KVTCtrlLiveview* c = Controller();
  PostToMain([this] {
    setCursor(kCursorArrow);
    refreshHandToolImageView();
  });
  // The overlay's hand tool comes back with its cursor, after the arrow above.
  if (OverlayHandToolShown(*c)) update(KVT_EVENTTYPE_OVERLAY_HANDTOOL_ON);
}

// The first match wins: overlay hand, hand, zoom in, zoom out. With m_bHandTool and m_bZoomInTool
// both set, the open hand is shown. With none set the cursor is left unchanged, so a caller that
// wants the arrow must set it first.
void Liveview::restoreCursor() {
  KVTCtrlLiveview* c = Controller();
  if (OverlayHandToolShown(*c))
    setCursor(kCursorOpenHand);
  else if (c->m_bHandTool.load())
    setCursor(kCursorOpenHand);
  else if (c->m_bZoomInTool.load())
    setCursor(kCursorZoomIn);
  else if (c->m_bZoomOutTool.load())
    setCursor(kCursorZoomOut);
}

void Liveview::LiveviewStarted() {
  KVTCtrlLiveview* c = Controller();
  // The rotation is stored before the block below is posted, so doRotate() runs with the setting
  // already in place.
  c->SetRotateStat(c->GetRotateSetting(), false);
  RefreshGeometry();
  {
    // The frame road counts frames under the same lock on its own thread. Restarting from the
    // present moment begins a new measurement for this run of live view.
    std::lock_guard<std::mutex> g(frameRateLock_);
    frameRate_.Restart(port::clock().now());
  }
  SyncOverlayRatios();
  PostToMain([this] {
    doRotate();
    Controller()->updateNavRotation();
    refreshHandToolImageView();
    // The captured-image road and a disconnect hide this label, so each start has to set its
    // visibility again.
    _lbl_rate->setVisible(_isDispFPS);
    // The AF grid of the running camera.
    updateAFAreaRect();
    if (_afAreaView != nullptr) _afAreaView->setAFCurrentPosAndSize();
  });
}

void Liveview::ApplyAFAspect() {
  KVTCtrlLiveview* c = Controller();
  // The aspect is read on the calling thread, and the view has it before the AF rectangle is
  // worked out.
  const float ax = c->m_fAsspectX, ay = c->m_fAsspectY;
  PostToMain([this, ax, ay] {
    _liveImageView->setAspectRatio(ax, ay);
    updateAFAreaRect();
  });
}

// The AF area waits for live view to run, at most kAFAreaShowWait, and gives up when the camera
// goes. Off the main thread it polls in place; on the main thread it never blocks or turns the
// loop inside itself: each poll is a block posted again after the interval.
void Liveview::ShowAFAreaWhenRunning(std::chrono::steady_clock::time_point deadline) {
  KVTCtrlLiveview* c = Controller();
  if (port::dispatch::MainQueue()->IsCurrent()) {
    // Running is tested before the deadline, so live view that comes up just as the time ends
    // still gets its AF area. The loop below keeps the same order.
    if (c->isLiveviewRunning()) return ShowAFArea();
    if (!c->isCameraConnect() || port::clock().now() >= deadline) return;
    // The delayed block can fire after the view is gone. It holds a weak token and touches the
    // view after the token has locked, so a destroyed view ends the polling.
    std::weak_ptr<bool> alive = mainToken_;
    port::dispatch::After(port::dispatch::MainQueue(), kAFAreaShowPoll, [this, alive, deadline] {
      if (alive.lock()) ShowAFAreaWhenRunning(deadline);
    });
    return;
  }
  while (!c->isLiveviewRunning()) {
    if (!c->isCameraConnect() || port::clock().now() >= deadline) return;
    port::clock().sleep_for(kAFAreaShowPoll);
  }
  ShowAFArea();
}

void Liveview::ShowAFArea() {
  // Posted ahead of the block below, so the area's rectangle fits the current aspect by the time
  // it is shown.
  ApplyAFAspect();
  PostToMain([this] {
    setCursor(kCursorArrow);
    _liveImageView->showAFArea();
    ShowAFAreaView(true);
  });
}
