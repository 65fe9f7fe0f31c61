// Scrolling and zooming the zoomed live view or captured preview: the scrollers and the end of
// their scroll, the wheel and trackpad, the pinch, and the keyboard's area move. The view moves
// its own display point and scrollers on main; the controller (and through it the camera) hears
// the result on a worker.
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview.h"
#include "liveview_interaction/af_area.h"
#include "liveview_interaction/hand_tool_steps.h"
#include "liveview_interaction/preview_hand_tool_view.h"
#include "liveview_interaction/scroll_maps.h"
#include "port/dispatch.h"

namespace {

// The pixel deltas of a trackpad, else the wheel's in ticks (one tick is 120 eighths of a degree).
struct WheelDeltas {
  double x, y;
  bool precise;
};
// One wheel notch reports 120 and gives 1.0; a finer wheel's 30 gives 0.25. When an event carries
// both kinds, the pixel delta wins.
WheelDeltas DeltasOf(const QWheelEvent& event) {
  if (!event.pixelDelta().isNull()) return {double(event.pixelDelta().x()), double(event.pixelDelta().y()), true};
  return {event.angleDelta().x() / 120.0, event.angleDelta().y() / 120.0, false};
}

}  // namespace

// Returns the full range of the display point on one axis. Callers halve it, because the point
// runs to either side of the centre.
int Liveview::MovablePoint(bool horizontal) const {
  KVTCtrlLiveview* c = Controller();
  const liveview::DisplayGeometry g = geometry_.Get();
  // Both stay -1 when the controller is not asked, which is the case without running live view.
  int movableX = -1, movableY = -1;
  const bool plain = g.drisk || !g.liveviewRunning;
  if (!plain) c->GetMovableFocusPoint(&movableX, &movableY);
  return horizontal ? liveview_ui::MovablePoints(_movable.width, _offsetX, plain, movableX, g.zoomFocusPointX)
                    : liveview_ui::MovablePoints(_movable.height, _offsetY, plain, movableY, g.zoomFocusPointY);
}

void Liveview::scrollLiveview(liveview::PointD delta, int diffX, int diffY) {
  const bool sideways = liveview_ui::IsQuarterTurn(Controller()->GetRotateStat());
  // On a quarter turn the view's x follows the display point's y, so the offsets swap. With
  // _offsetX 2 and _offsetY 3, a delta.x of 4 scrolls by 12 instead of 8.
  const double ox = sideways ? _offsetY : _offsetX, oy = sideways ? _offsetX : _offsetY;
  // diffX and diffY only decide whether an axis moves; the distance comes from delta.
  if (diffX != 0) _scrollPoint.x += delta.x * ox;
  if (diffY != 0) _scrollPoint.y += delta.y * oy;
  PlaceScrollers();
}

void Liveview::MoveVisibleArea(liveview::PointD from, liveview::PointD to) {
  KVTCtrlLiveview* c = Controller();
  // Both ends are converted before they are subtracted. The points are passed by value, so the
  // caller's stay as they were.
  c->ConvertLiveviewDisplayPoint(&from.x, &from.y);
  c->ConvertLiveviewDisplayPoint(&to.x, &to.y);
  // Rounds toward zero: a change of -2.7 counts as -2, and one of 0.6 moves nothing.
  const liveview_ui::PointD change{std::trunc(to.x - from.x), std::trunc(to.y - from.y)};
  const liveview_ui::PointD move = liveview_ui::VisibleAreaMove(c->GetRotateStat(), change);
  scrollLiveview({move.x, move.y}, static_cast<int>(move.x), static_cast<int>(move.y));
}

// Scrollers -------------------------------------------------------------------------------------

void Liveview::onScroller(LiveviewScroller* sender, int hitPart) {
  if (hitPart == kScrollerNoPart || sender == nullptr) return;
  KVTCtrlLiveview* c = Controller();
  // Held for the whole step. The wheel, the end of a scroll and the preview rebuild read it and
  // leave the display point alone meanwhile.
  isOnScroller_->store(true);
  // The rotation decides which coordinate a scroller drives and in which direction, so the
  // horizontal one may move y.
  const liveview_ui::ScrollerDrive drive = liveview_ui::DriveOfScroller(c->GetRotateStat(), sender == _hScroller);
  const bool onX = drive.axis == liveview_ui::DisplayAxis::kX;
  const int half = static_cast<int>(std::trunc(MovablePoint(onX) * 0.5));
  // Copied before coordinate, a reference into _currentPos, changes the original; the comparison
  // at the end needs the old place.
  const liveview::PointD saved = _currentPos;
  double& coordinate = onX ? _currentPos.x : _currentPos.y;
  if (hitPart == kScrollerKnob) {
    // Qt sets sliderPosition before it emits the action but updates value afterwards, so value
    // would still be the old one here. A maximum of 0 gives 0 instead of a division by zero.
    const double f = sender->maximum() > 0 ? double(sender->sliderPosition()) / sender->maximum() : 0;
    const double extent = onX ? _movable.width : _movable.height;
    const double ratio = extent > 0 ? (onX ? _offsetX : _offsetY) / extent : 0;
    // The knob's place is also kept in _currentPosForScrollBarDrag, which notifyScrollEnd sends
    // for a seamless camera.
    coordinate = drive.sign * liveview_ui::KnobPosition(f, ratio, half);
    (onX ? _currentPosForScrollBarDrag.x : _currentPosForScrollBarDrag.y) = coordinate;
  } else {
    // One step on the live image; 5 % of the preview's pixels on a preview.
    const int step = c->NavLiveSelected()
                         ? 1
                         : liveview_ui::PreviewPageStep(onX ? c->GetAFAreaPointX() : c->GetAFAreaPointY());
    // Without a result the coordinate stays, and the comparison below then skips the move.
    if (const auto next =
            liveview_ui::PageClick(coordinate, drive.sign, hitPart == kScrollerIncrement, half, step))
      coordinate = *next;
  }
  if (saved.x != _currentPos.x || saved.y != _currentPos.y) MoveVisibleArea(saved, _currentPos);
  isOnScroller_->store(false);
}

// Line steps and page steps are treated alike. Other slider actions, such as a jump to either end,
// do nothing here.
void Liveview::ScrollerAction(LiveviewScroller* sender, int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub: onScroller(sender, kScrollerDecrement); break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd: onScroller(sender, kScrollerIncrement); break;
    case QAbstractSlider::SliderMove: onScroller(sender, kScrollerKnob); break;
    default: break;
  }
}

void Liveview::notifyScrollStart() {
  // Starts the drag at the current place, so a scroll that ends without a knob move sends that
  // place and not one left from an earlier drag.
  _currentPosForScrollBarDrag = _currentPos;
  isScrollbarDraggable_->store(true);
}

void Liveview::notifyScrollEnd() {
  KVTCtrlLiveview* c = Controller();
  // Must come before the scrollers are disabled, because this return queues nothing that would
  // enable them again.
  if (c->m_bAFAreaOn.load()) return;
  _hScroller->setEnabled(false);
  _vScroller->setEnabled(false);
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool seamless = camera != nullptr && camera->IsLiveviewSeanlessSupport();
  // Copied on main, since the worker must not read the view's members. The two flags are shared
  // pointers and outlive the view for the same reason.
  const liveview::PointD dragged = _currentPosForScrollBarDrag, current = _currentPos;
  auto onScroller = isOnScroller_;
  auto draggable = isScrollbarDraggable_;
  const MainPoster post = MainQueuePoster();
  // The worker never touches the view: what it posts runs only while the view lives.
  port::dispatch::GlobalQueue()->Async([this, c, seamless, dragged, current, onScroller, draggable, post] {
    // A step still under way keeps its own display point; the scrollers come back regardless, or
    // nothing would enable them before the next scroll end.
    if (onScroller->load()) {
      post([this] { EnableScrollers(); });
      return;
    }
    // Three cases: a camera without seamless live view gets the current place, a seamless one gets
    // the dragged place after a knob drag, and otherwise the scrollers take over the controller's
    // point.
    if (!seamless) {
      c->SetDisplayPoint(static_cast<int>(current.x), static_cast<int>(current.y), true, true);
    } else if (draggable->load()) {
      c->SetDisplayPoint(static_cast<int>(dragged.x), static_cast<int>(dragged.y), true, true);
    } else {
      post([this] { refreshScroller(); });
    }
    draggable->store(false);
    // Queued after SetDisplayPoint has returned, so the scrollers stay disabled while the
    // controller works.
    post([this] {
      EnableScrollers();
      updateGuideline(true);
      updateOverlayPos();
    });
  });
}

void Liveview::EnableScrollers() {
  _hScroller->setEnabled(true);
  _vScroller->setEnabled(true);
}

// Wheel and trackpad ----------------------------------------------------------------------------

void Liveview::wheelEvent(QWheelEvent* event) {
  notifyScrollWheel(event, this);
  event->accept();
}

void Liveview::notifyScrollWheel(QWheelEvent* event, QObject*) {
  // A scroller step in progress wins; the wheel event is dropped, not kept for later.
  if (event == nullptr || isOnScroller_->load()) return;
  KVTCtrlLiveview* c = Controller();
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool running = geometry_.Get().liveviewRunning;
  if (running && (camera == nullptr || !camera->CanMoveDisplayPosition())) return;
  const WheelDeltas deltas = DeltasOf(*event);
  const bool live = c->NavLiveSelected();
  // A trackpad over a captured preview pans the preview's zoomed copy.
  if (!live && deltas.precise) {
    // The drag flag separates the first event of a pan, which sets it through
    // ShowPreviewHandToolView, from those that follow.
    if (isPreviewHandtoolDragging_->load())
      movePreviewPreciseScroll(event);
    else
      startPreviewPreciseScroll(event);
    return;
  }
  liveview_ui::WheelInput in;
  in.rotation = c->GetRotateStat();
  in.deltaX = deltas.x;
  in.deltaY = deltas.y;
  in.hasPreciseDeltas = deltas.precise;
  in.preciseScroll = live ? false : deltas.precise;
  in.position = {_currentPos.x, _currentPos.y};
  // Integer halves give the limit on either side of the centre: a range of 21 allows 10 steps each
  // way.
  in.maxX = MovablePoint(true) / 2;
  in.maxY = MovablePoint(false) / 2;
  const liveview::PointD start = _currentPos;
  const bool precise = in.preciseScroll;
  wheelRoad_.Start(in, MainQueuePoster(), [this, start, precise](liveview_ui::PointD position) {
    _currentPos = {position.x, position.y};
    MoveVisibleArea(start, _currentPos);
    if (!precise) {
      updateGuideline(true);
      updateOverlayPos();
    }
  });
}

// A trackpad pan of a captured preview: it starts as a press of the preview hand tool would, moves
// the preview's copy by the deltas the copy allows, and ends as a release a moment after the last
// event.
void Liveview::startPreviewPreciseScroll(QWheelEvent* event) {
  // The drag flag is still down, so the repeated call comes back here, now with the covers hidden,
  // and starts the pan.
  if (HidePreviewCovers()) return notifyScrollWheel(event, this);
  previewDragStart_ = previewDragLast_ = ViewPoint(event->position());
  ShowPreviewHandToolView();
  // Armed at the start as well, so a pan of a single event still ends.
  ArmPreviewScrollEnd();
}

void Liveview::movePreviewPreciseScroll(QWheelEvent* event) {
  ArmPreviewScrollEnd();
  const WheelDeltas d = DeltasOf(*event);
  const int rotation = Controller()->GetRotateStat();
  const liveview_ui::PointD move = liveview_ui::PreviewPreciseMove(rotation, d.x, d.y);
  // Asked before moveX, because the move itself changes how far the copy can still go.
  const bool canX = _previewHandToolView->canMoveX(move.x), canY = _previewHandToolView->canMoveY(move.y);
  _previewHandToolView->moveX(move.x, move.y);
  // A refused axis keeps the pointer coordinate that feeds it.
  const bool sideways = liveview_ui::IsQuarterTurn(rotation);
  // The y delta is subtracted because ViewPoint counts y upward: from (100, 200), a delta of (5,
  // 8) leads to (105, 192).
  liveview::PointD next{previewDragLast_.x + d.x, previewDragLast_.y - d.y};
  // On a quarter turn the pointer's y feeds the copy's x. With x refused, the example above
  // becomes (105, 200); otherwise the release would count travel the copy never made.
  if (!canX) (sideways ? next.y : next.x) = sideways ? previewDragLast_.y : previewDragLast_.x;
  if (!canY) (sideways ? next.x : next.y) = sideways ? previewDragLast_.x : previewDragLast_.y;
  previewDragLast_ = next;
}

// Each event pushes the end back: only the newest timer's block acts.
void Liveview::ArmPreviewScrollEnd() {
  const int generation = ++previewScrollTimer_;
  std::weak_ptr<bool> alive = mainToken_;
  port::dispatch::After(port::dispatch::MainQueue(), kPreviewScrollEnd, [this, alive, generation] {
    // The token is tested first, since previewScrollTimer_ belongs to the view. After three quick
    // events the timers hold 1, 2 and 3, and only the third matches.
    if (alive.lock() && generation == previewScrollTimer_) endPreviewPreciseScroll();
  });
}

void Liveview::endPreviewPreciseScroll() {
  // A mouse release may have ended the pan before the timer fires; the lowered flag then keeps the
  // display point from being sent twice.
  if (isPreviewHandtoolDragging_->load()) mouseUpPreviewHandTool();
}

// Pinch -----------------------------------------------------------------------------------------

bool Liveview::event(QEvent* event) {
  if (event->type() != QEvent::NativeGesture) return NSBaseView::event(event);
  auto* gesture = static_cast<QNativeGestureEvent*>(event);
  switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture: pinchMagnification_ = 0; break;
    // Changes are summed and used at the end, so a pinch reporting 0.1 and 0.15 asks for one zoom
    // with 0.25.
    case Qt::ZoomNativeGesture: pinchMagnification_ += gesture->value(); break;
    case Qt::EndNativeGesture:
      if (pinchMagnification_ != 0) magnifyFromTouch(pinchMagnification_);
      pinchMagnification_ = 0;
      break;
    default: break;
  }
  event->accept();
  return true;
}

void Liveview::magnifyFromTouch(double magnification) {
  int zoom = 0;
  if (!liveview_ui::PinchZoomTarget(magnification, &zoom)) return;
  bool idle = false;
  // Lets one pinch zoom run at a time; a pinch that ends meanwhile is dropped. The worker holds
  // the flag by shared pointer and can lower it after the view has gone.
  if (!isMagnifying_->compare_exchange_strong(idle, true)) return;
  auto magnifying = isMagnifying_;
  port::dispatch::GlobalQueue()->Async([zoom, magnifying] {
    liveview_ui::RunPinchZoom(zoom);
    magnifying->store(false);
  });
}

// Keyboard ------------------------------------------------------------------------------------

void Liveview::shortcutProcAreaMove(int direction) {
  // Each way out has to clear the shortcut's busy state: the AF area gets ClearShortcutBusy as a
  // callback, the early return calls it at once, and the worker calls it after the move.
  if (_afAreaView != nullptr && _afAreaView->isVisible()) {
    _afAreaView->shortcutProcAreaMove(direction, &Liveview::ClearShortcutBusy);
    return;
  }
  // The scrollers are disabled while notifyScrollEnd's worker sends a display point, so a key
  // pressed then moves nothing.
  if (!_hScroller->isEnabled() || !_vScroller->isEnabled()) return ClearShortcutBusy();
  KVTCtrlLiveview* c = Controller();
  port::dispatch::GlobalQueue()->Async([c, direction] {
    c->AreaMoveForZoom(direction);
    ClearShortcutBusy();
  });
}

// Takes over the controller's display point and returns false when the view is already there.
// _currentPos keeps the unconverted point; the converted ones serve just to work out the scroll
// distance.
bool Liveview::refreshScroller() {
  KVTCtrlLiveview* c = Controller();
  const KVTCtrlLiveview::DisplayPointPair point = c->DisplayPointNow();
  if (point.x == _currentPos.x && point.y == _currentPos.y) return false;
  double oldX = _currentPos.x, oldY = _currentPos.y, newX = point.x, newY = point.y;
  c->ConvertLiveviewDisplayPoint(&oldX, &oldY);
  c->ConvertLiveviewDisplayPoint(&newX, &newY);
  reflectScroller({newX - oldX, newY - oldY}, newX - oldX, newY - oldY);
  _currentPos = {double(point.x), double(point.y)};
  return true;
}

void Liveview::reflectScroller(liveview::PointD point, double dx, double dy) {
  const liveview_ui::ScrollReflection r =
      liveview_ui::ReflectScroller(Controller()->GetRotateStat(), {point.x, point.y}, dx, dy);
  scrollLiveview({r.point.x, r.point.y}, r.diffX, r.diffY);
}
