// The live view's pointer input: which tool a press belongs to, the click on the live image (its
// camera work on a worker, one at a time), and the AF-area overlay laid over the image view.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"
#include "liveview_interaction/af_area.h"
#include "liveview_interaction/pointer_routes.h"
#include "liveview_controller_links.h"
#include "tool_cursor.h"
#include "ui/texts.h"

using liveview_links::GuidelineOn;

namespace {

liveview_ui::RectD Plain(const liveview::RectD& r) { return {r.x, r.y, r.width, r.height}; }

bool PickerOn(KVTCtrlLiveview& c) {
  // The link is used while held is alive. With nothing registered, or an object of another type,
  // the picker counts as off.
  auto held = c.m_pSequentialShooting.Hold();
  auto* link = held.as<KVTLiveviewFocusBracketingLink>();
  return link != nullptr && link->isSpoitMode();
}

}  // namespace

void Liveview::setAFAreaView(AFArea* view) {
  // The overlay being replaced loses its delegate, so it no longer reports to this view. Passing
  // the same overlay again keeps the connection, and passing null just detaches the old one. A new
  // overlay starts hidden until ShowAFAreaView or ShowCWBAreaView places and shows it.
  if (_afAreaView != nullptr && _afAreaView != view) _afAreaView->setDelegate(nullptr);
  _afAreaView = view;
  if (_afAreaView == nullptr) return;
  _afAreaView->hide();
  _afAreaView->setDelegate(this);
}

// The white-balance picker's overlay: the spot grid, shown over the image with the camera's spot.
void Liveview::ShowCWBAreaView() {
  if (_afAreaView == nullptr) return;
  // Set before PlaceAFArea, which reads isCWB() to choose between the white-balance grid and the
  // AF grid.
  _afAreaView->setIsCWB(true);
  PlaceAFArea();
  _afAreaView->show();
  _afAreaView->raise();
  _afAreaView->showFocusView();
  _afAreaView->setCWBCurrentPosAndSize();
}

void Liveview::delegateAFAreaViewSetCustomWBResult(long result) {
  // Any code other than 1, 2 or 3, zero and negative ones included, shows the error text.
  const char* key = result == 1   ? "KVCamera_CustomWB_Result_Good"
                    : result == 2 ? "KVCamera_CustomWB_Result_Over"
                    : result == 3 ? "KVCamera_CustomWB_Result_Under"
                                  : "KVCamera_CustomWB_Result_Error";
  _lblResult->setText(ui::Text(key));
}

// The image view turns about its frame's centre; the point is turned back into its bounds.
liveview::PointD Liveview::ImageViewPoint(QPointF widgetPoint) const {
  const liveview::RectD base = _liveBaseView->frame(), frame = _liveImageView->frame();
  const liveview::SizeD bounds = _liveImageView->boundsSize();
  // The point becomes an offset from the frame's centre, with y flipped to run upwards, because
  // the turn is about that centre. Adding half the bounds at the end moves the origin back to the
  // corner of the unturned view.
  const double x = widgetPoint.x() - base.x - frame.x - frame.width / 2;
  const double y = height() - widgetPoint.y() - base.y - frame.y - frame.height / 2;
  const double a = -_liveImageView->frameCenterRotation() * M_PI / 180;
  // Rounding makes quarter turns exact, where the cosine would otherwise leave a tiny remainder.
  // At a rotation of 90, c is 0 and s is -1, so an offset of (10, 0) becomes (0, -10); in 600 x
  // 400 bounds that is the point (300, 190).
  const double c = std::round(std::cos(a) * 1e9) / 1e9, s = std::round(std::sin(a) * 1e9) / 1e9;
  return {x * c - y * s + bounds.width / 2, x * s + y * c + bounds.height / 2};
}

void Liveview::PlaceAFArea() {
  if (_afAreaView == nullptr) return;
  // Over the image view's turned extent, drawn turned with it.
  const liveview::RectD base = _liveBaseView->frame(), image = _liveImageView->frame();
  // Qt wants the top edge measured downwards, while the frames count from the bottom. In a widget
  // 800 high, with base.y 0, image.y 100 and an image height of 500, the overlay's top is at 200.
  _afAreaView->setGeometry(static_cast<int>(base.x + image.x), static_cast<int>(height() - base.y - image.y - image.height),
                           static_cast<int>(image.width), static_cast<int>(image.height));
  const liveview::SizeD size = _liveImageView->boundsSize();
  // The geometry above is the turned extent, so the overlay also gets the angle and the unturned
  // bounds.
  _afAreaView->setFrameCenterRotation(_liveImageView->frameCenterRotation(), {size.width, size.height});
  int columns = 0, rows = 0;
  if (_afAreaView->isCWB())
    Controller()->GetCWBAFDivide(columns, rows);
  else
    Controller()->GetAFDivide(columns, rows);
  // A count of -1 from the controller keeps the previous grid and AF rectangle, though the overlay
  // has already been moved and turned to match the image.
  if (columns == -1 || rows == -1) return;
  _afAreaView->setAFDivision(columns, rows);
  _afAreaView->setAFRect(Plain(_liveImageView->getValidateAFRect()));
}

void Liveview::ShowAFAreaView(bool show) {
  if (_afAreaView == nullptr) return;
  if (!show) {
    _afAreaView->hide();
    _afAreaView->dismissFocusView();
    return;
  }
  // Placing comes first, so the grid and the valid rectangle are up to date before the overlay is
  // shown and its current position and size are set.
  PlaceAFArea();
  _afAreaView->show();
  _afAreaView->raise();
  _afAreaView->showFocusView();
  _afAreaView->setAFCurrentPosAndSize();
}

bool Liveview::isInImageRect(liveview::PointD p) const {
  const liveview::RectD image = _liveImageView->getImageRect();
  KVTCtrlLiveview* c = Controller();
  // Without a running live view the displayed picture's own rectangle decides, edges included.
  if (!c->isLiveviewRunning())
    return p.x >= image.x && p.x <= image.x + image.width && p.y >= image.y && p.y <= image.y + image.height;
  // The valid area's shares the frame road keeps (the controller's own answer keeps them in its
  // members, written by the frame road meanwhile); without the model's row the whole image counts.
  const liveview::DisplayGeometry g = geometry_.Get();
  const double w = image.width * g.validShareX, h = image.height * g.validShareY;
  const liveview::SizeD bounds = _liveImageView->boundsSize();
  // The valid area is centred in the view's bounds. An image of 600 x 400 with shares 0.9 and 0.8
  // in bounds of 640 x 480 gives w 540, h 320 and margins 50 and 80, so x from 50 to 590 and y
  // from 80 to 400 count as inside.
  const double mx = (bounds.width - w) / 2, my = (bounds.height - h) / 2;
  return mx <= p.x && p.x <= w + mx && my <= p.y && p.y <= h + my;
}

// Pointer presses, drags and releases count only while the camera stands by for shooting, out of
// movie mode.
static bool PointerInputOpen() {
  CKVCamera* camera = CKVCamera::GetInstance();
  KVTCtrlCamera* cameraControl = KVTCtrlCamera::GetInstance();
  // A missing camera or camera controller counts as closed, which lets mousePressEvent use its
  // camera pointer later without a check of its own.
  return camera != nullptr && cameraControl != nullptr && cameraControl->IsShootStandby() && !camera->IsMovieMode();
}

void Liveview::mousePressEvent(QMouseEvent* event) {
  KVTCtrlLiveview* c = Controller();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (!PointerInputOpen()) return;
  const bool afAreaShown = _afAreaView != nullptr && _afAreaView->isVisible();
  // The tool flags are copied into a plain state first, so the route is chosen from one set of
  // values even if a flag changes meanwhile. The same picker value goes on to the click.
  liveview_ui::PressState state;
  state.afEditing = c->m_bAFAreaOn.load();
  state.cwbPicking = c->m_bCWBOn.load();
  state.picker = PickerOn(*c);
  state.spotMode = _liveImageView->isSpoitMode();
  state.overlayHandTool = c->m_bOverlayHandTool.load();
  state.afAreaShown = afAreaShown;
  state.handTool = c->m_bHandTool.load();
  state.zoomInTool = c->m_bZoomInTool.load();
  state.zoomOutTool = c->m_bZoomOutTool.load();
  state.connected = c->isCameraConnect();
  state.commonCameraLiveview = c->IsCommonCameraLiveviewMode();
  state.guidelineOn = GuidelineOn(*c);
  state.onGuideline = _guidelineView->isOnGuideLine();
  liveview_ui::PressRoute route = liveview_ui::RouteOfPress(state);
  if (route == liveview_ui::PressRoute::kGuideline) {
    lastDragPoint = event->position();
    _guidelineView->guidelineMouseDown(ImageViewPoint(event->position()));
    // A press that selects no guideline is treated as a click on the image. lastDragPoint stays in
    // widget coordinates, as the drag steps are differences between widget points, while the
    // guideline's hit test takes an image view point.
    if (_guidelineView->getSelectedGuideline() != 0) return;
    route = liveview_ui::PressRoute::kClick;
  }
  if (route == liveview_ui::PressRoute::kHandTool) {
    setCursor(kCursorClosedHand);
    if (geometry_.Get().liveviewRunning)
      mouseDownHandTool(event);
    else
      mouseDownPreviewHandTool(event);
    return;
  }
  if (route == liveview_ui::PressRoute::kZoomTool) return mouseDownZoomTool(event);
  // This route just clears the flag: the press then fails the kClick test below and ends there.
  if (route == liveview_ui::PressRoute::kClearZoomInProgress) c->m_bZoomRequesting.store(false);
  if (route == liveview_ui::PressRoute::kOverlayMove) {
    setCursor(kCursorClosedHand);
    lastDragPoint = event->position();
    isMoveOverlayImg = true;
    return;
  }
  if (route != liveview_ui::PressRoute::kClick) return;
  // The click path: the camera work runs on a worker; another click meanwhile is dropped.
  if (!liveview_ui::ClickMayAct(afAreaShown, c->isLiveviewRunning(), isMouseEventEnable_.load() && clickRoad_.Enabled(),
                                camera->CanClickLiveviewOperation()))
    return;
  // The hit test and the click both use image view coordinates, so the point is turned back once
  // and shared.
  const liveview::PointD p = ImageViewPoint(event->position());
  if (!isInImageRect(p)) return;
  liveview_ui::ClickGeometry geometry;
  // Without an AF overlay the image view's own width stands in for the overlay's.
  geometry.afViewWidth = static_cast<long>(_afAreaView != nullptr ? _afAreaView->width() : _liveImageView->boundsSize().width);
  geometry.validAFRect = Plain(_liveImageView->getValidateAFRect());
  c->GetMovableFocusPoint(&geometry.movableX, &geometry.movableY);
  // The main queue's poster goes along for the answer, since drawAFRect changes view state and
  // asks for a repaint.
  clickRoad_.Start({p.x, p.y}, state.picker, geometry, MainQueuePoster(), [this](bool draw) {
    if (draw) _liveImageView->drawAFRect();
  });
}

void Liveview::mouseMoveEvent(QMouseEvent* event) {
  // A move with no button held is hovering: it sets the cursor and the readout and drags nothing.
  if (event->buttons() == Qt::NoButton) return mouseMoved(event);
  if (!PointerInputOpen()) return;
  isDragging = true;
  KVTCtrlLiveview* c = Controller();
  const bool afAreaShown = _afAreaView != nullptr && _afAreaView->isVisible();
  // An overlay drag begun by a press goes before the guidelines. The hand tool on its own does
  // not, because isMoveOverlayImg must be set too.
  if (!(c->m_bOverlayHandTool.load() && isMoveOverlayImg) && GuidelineOn(*c) && _guidelineView->isOnGuideLine() &&
      !afAreaShown) {
    const QPointF q = event->position();
    // The vertical step is reversed so that up is positive: a move from y 100 to y 90 passes 10.
    // Storing the point afterwards makes the next call pass just the new step.
    _guidelineView->guidelineMouseDragged(q.x() - lastDragPoint.x(), lastDragPoint.y() - q.y());
    lastDragPoint = q;
    return;
  }
  if (!(c->m_bOverlayHandTool.load() && isMoveOverlayImg)) {
    if (!c->m_bHandTool.load() || !c->isCameraConnect()) return;
    // The preview flag is asked before the live state, so a drag marked as a preview drag goes on
    // as one even if the live view starts meanwhile. The release below asks in the same order, so
    // the drag also ends on the same side.
    if (isPreviewHandtoolDragging_->load())
      mouseDraggedPreviewHandTool(event);
    else if (geometry_.Get().liveviewRunning)
      mouseDraggedHandTool(event);
    return;
  }
  {
    // The widget's y runs down, the overlay container's up.
    const QPointF q = event->position();
    const liveview::RectD frame = overlayFrame();
    // For a frame origin of (50, 50), a pointer going from (100, 100) to (110, 90) gives (60, 60).
    SetOverlayFrameOrigin({frame.x + (q.x() - lastDragPoint.x()), frame.y - (q.y() - lastDragPoint.y())});
    lastDragPoint = q;
    // Runs after the move because it reads the picture's new frame, clamps it and stores the
    // resulting offsets in the overlay settings.
    notifyMoseEvent(1);
  }
}

void Liveview::mouseReleaseEvent(QMouseEvent* event) {
  if (!PointerInputOpen()) return;
  _liveImageView->resetAFRect();
  isDragging = false;
  KVTCtrlLiveview* c = Controller();
  const bool afAreaShown = _afAreaView != nullptr && _afAreaView->isVisible();
  // While the AF overlay shows or the white-balance picker is on, the release does not reach the
  // tools below.
  if (afAreaShown || c->m_bCWBOn.load()) return;
  if (c->m_bOverlayHandTool.load()) {
    // The press set the closed hand; it opens again here if the button came up inside the view.
    if (rect().contains(event->position().toPoint())) setCursor(kCursorOpenHand);
    isMoveOverlayImg = false;
  } else if (GuidelineOn(*c) && _guidelineView->isOnGuideLine()) {
    _guidelineView->guidelineMouseUp();
  } else if (c->m_bHandTool.load() && c->isCameraConnect()) {
    setCursor(kCursorOpenHand);
    if (isPreviewHandtoolDragging_->load())
      mouseUpPreviewHandTool();
    else if (geometry_.Get().liveviewRunning)
      mouseUpHandTool(event);
  }
}

// The cursor for the tool and the pointer readout of the pixel under it.
void Liveview::mouseMoved(QMouseEvent* event) {
  // While input is closed the arrow shows and the readout is not refreshed.
  if (!PointerInputOpen()) {
    setCursor(kCursorArrow);
    return;
  }
  KVTCtrlLiveview* c = Controller();
  const bool afAreaShown = _afAreaView != nullptr && _afAreaView->isVisible();
  if (c->m_bCWBOn.load()) {
    // The view's own cursor is the arrow; over the picture the picker's dropper shows.
    TrackPickerCursor(event->position());
  } else if (!afAreaShown && _liveImageView->isSpoitMode()) {
    TrackPickerCursor(event->position());
  } else if (!afAreaShown && !PickerOn(*c) && !_liveImageView->isSpoitMode()) {
    std::optional<Qt::CursorShape> guideline;
    if (c->m_bOverlayHandTool.load()) {
      setCursor(kCursorOpenHand);
    } else if (GuidelineOn(*c) && (guideline = _guidelineView->guidelineMouseMoved(ImageViewPoint(event->position())))) {
      QWidget::setCursor(*guideline);
    } else {
      setCursor(c->m_bHandTool.load()      ? kCursorOpenHand
                : c->m_bZoomInTool.load()  ? kCursorZoomIn
                : c->m_bZoomOutTool.load() ? kCursorZoomOut
                                           : kCursorArrow);
    }
  }
  // Reached with whichever tool is active, so the readout follows the pointer even where no branch
  // above set a cursor.
  PointerReadout(ImageViewPoint(event->position()));
}

namespace {

// The picker's dropper, its tip at the hot spot.
QCursor SpoitCursor() {
  return liveview::ToolCursor("spoit", [](QPainter& p) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawLine(QPointF(8, 8), QPointF(12, 4));
    p.drawEllipse(QRectF(11, 1, 4, 4));
    // The white cross is centred on (8, 8), where the black stem starts, and is drawn last so that
    // the stem does not cover it.
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(6, 8), QPointF(10, 8));
    p.drawLine(QPointF(8, 6), QPointF(8, 10));
  });
}

}  // namespace

void Liveview::TrackPickerCursor(QPointF widgetPoint) {
  const liveview::PointD p = ImageViewPoint(widgetPoint);
  const liveview::RectD area = _liveImageView->trackingArea();
  const bool inside =
      !area.IsZero() && p.x >= area.x && p.x <= area.x + area.width && p.y >= area.y && p.y <= area.y + area.height;
  // Entry and exit are derived from moves here, so the image view hears of a crossing once and not
  // at each move. This has to come before the cursor test below, because mouseEntered sets the
  // flag that showsSpoitCursorAt reads. An empty tracking area counts as outside.
  if (inside != pointerInPickerArea_) {
    pointerInPickerArea_ = inside;
    if (inside)
      _liveImageView->mouseEntered();
    else
      _liveImageView->mouseExited();
  }
  if (_liveImageView->showsSpoitCursorAt(p))
    QWidget::setCursor(SpoitCursor());
  else
    setCursor(kCursorArrow);
}

void Liveview::enterEvent(QEnterEvent* event) {
  NSBaseView::enterEvent(event);
  KVTCtrlLiveview* c = Controller();
  // With a picker active the cursor is left alone here, and the next move chooses it.
  if (PickerOn(*c) || _liveImageView->isSpoitMode()) return;
  if (_afAreaView == nullptr || !_afAreaView->isVisible()) setCursor(_currentCursorType);
}

void Liveview::leaveEvent(QEvent* event) {
  NSBaseView::leaveEvent(event);
  KVTCtrlLiveview* c = Controller();
  ClearReadout();
  isDragging = false;
  if (pointerInPickerArea_) {
    // Cleared along with the exit call; if it stayed set, coming back straight into the area would
    // look like no change and mouseEntered would not be called.
    pointerInPickerArea_ = false;
    _liveImageView->mouseExited();
  }
  const bool afAreaShown = _afAreaView != nullptr && _afAreaView->isVisible();
  if (afAreaShown) return;
  if (c->m_bOverlayHandTool.load()) {
    // Later moves no longer drag the picture until another press on it sets the flag again.
    isMoveOverlayImg = false;
    setCursor(kCursorOpenHand);
  } else if (GuidelineOn(*c) && !PickerOn(*c)) {
    QWidget::setCursor(_guidelineView->guidelineMouseExited());
  }
}
