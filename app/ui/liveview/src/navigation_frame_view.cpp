/*
 * Turns a mouse drag on the navigator's frame into whole focus-point steps for the camera. A press
 * records the pointer and the frame, each move derives a bounded frame position and a step count
 * from that start, and the release sends the last count to the live-view controller on a
 * background queue. changeFrameSize must run before a drag, as it sets the area and the step sizes
 * that the drag divides by. Frames are upright with y upwards; the base view turns them for
 * display.
 */
#include "liveview/navigation_frame_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "port/dispatch.h"

namespace {

// Points per focus-point step on a live camera other than the Drisk model: a share of the width.
constexpr double kLiveStepShare = 0.035;
// From this live-view zoom on, a crop-mode frame is not pushed past the area's edges.
constexpr int kCropNoPushZoom = 131;
constexpr double kStrokeWidth = 6;

bool IsDriskCamera(CKVCamera* camera) { return camera != nullptr && camera->IsDrisk(); }

// Exact float comparison is enough here: the ratios asked for are small whole numbers, which a
// float holds exactly.
bool IsAspect(const KVTCtrlLiveview& live, float x, float y) { return live.m_fAsspectX == x && live.m_fAsspectY == y; }

// How a zoomed camera bounds the frame by its own focus-point range rather than the image's edges.
struct CameraZoomRule {
  // Also true when live view runs with no camera object, so a user of this flag still has to check
  // the camera for null.
  bool liveOther = false;   // live view runs on a camera other than the Drisk model
  bool focusRange = false;  // and it is zoomed with a square image, a 4:3 or 5:4 one on an LCD of
                            // type 1, or the digital teleconverter on: horizontally by its range
  bool teleOn = false;      // vertically too
};

// The early return leaves the two zoom flags false. teleOn implies focusRange, so the vertical
// rule never applies without the horizontal one. A 4:3 image with the teleconverter off counts
// only on LCD type 1, while 1:1 counts on any type.
CameraZoomRule ReadZoomRule(KVTCtrlLiveview& live) {
  CameraZoomRule rule;
  CKVCamera* camera = CKVCamera::GetInstance();
  rule.liveOther = live.isLiveviewRunning() && !IsDriskCamera(camera);
  if (!rule.liveOther || camera == nullptr || !live.IsCameraZooming()) return rule;
  rule.teleOn = camera->IsDigitalTeleconverterSupport() && camera->IsDigitalTeleconverterOn();
  const bool lcdType1 = camera->GetLcdAsspectType() == 1;
  rule.focusRange = rule.teleOn || IsAspect(live, 1, 1) || (lcdType1 && (IsAspect(live, 4, 3) || IsAspect(live, 5, 4)));
  return rule;
}

double StepsOf(double distance, double offset) { return offset != 0 ? std::round(distance / offset) : 0; }

// A count of -1, 0 or 1 sets no limit.
double LimitSteps(double steps, int movable) {
  if (movable >= -1 && movable <= 1) return steps;
  // Integer division drops the odd point: a count of 10 or 11 limits the steps to -5..5.
  const int half = movable / 2;
  return std::clamp(steps, static_cast<double>(-half), static_cast<double>(half));
}

}  // namespace

NavigationFrameView::NavigationFrameView(NavigatorBaseView* parent) : NavigatorSubview(parent) {}

QSizeF NavigationFrameView::ReadValidShare() {
  // The area scales with the size asked for: one of 1 by 1 gives the shares.
  double w = 0, h = 0;
  if (!KVTCtrlLiveview::GetInstance()->GetValidateImageArea(1, 1, &w, &h, true)) return QSizeF(0, 0);
  return QSizeF(w, h);
}

// Only stores the share; the frame's area follows at the next changeFrameSize call for live view,
// which reads it under the same lock.
void NavigationFrameView::setValidShare(QSizeF share) {
  std::lock_guard<std::mutex> hold(shareLock_);
  validShare_ = share;
}

void NavigationFrameView::changeFrameSize(QSizeF frame, QSizeF subScreen, bool isLive) {
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  const QSizeF super = superviewSize();
  parentFrame_ = subScreen;
  if (isLive) {
    std::lock_guard<std::mutex> hold(shareLock_);
    parentFrame_ = QSizeF(super.width() * validShare_.width(), super.height() * validShare_.height());
  }
  double afW = 0, afH = 0;
  live->GetValidateAFArea(parentFrame_.width(), parentFrame_.height(), &afW, &afH);
  const int gridX = live->GetZoomFocusPointX(), gridY = live->GetZoomFocusPointY();
  // A grid count of 0 leaves the offset at 0, which the step and count calculations take as "no
  // steps".
  offsetX_ = gridX > 0 ? afW / gridX : 0;
  offsetY_ = gridY > 0 ? afH / gridY : 0;
  const bool liveOther = isLive && !IsDriskCamera(CKVCamera::GetInstance());
  // Both axes use the width, so a step is equally long in each direction: a 200 point wide view
  // gives 7 points.
  if (liveOther) offsetX_ = offsetY_ = kLiveStepShare * super.width();
  auto movable = [](double room, double offset) {
    // Counts the steps to both sides of the centre, rounding each side up, so the result is even.
    // With 50 points of room and an offset of 7, 25 / 7 rounds up to 4 and gives 8.
    return offset > 0 ? 2 * static_cast<int>(std::ceil((room / 2) / offset)) : 0;
  };
  movablePointX_ = movable(parentFrame_.width() - frame.width(), offsetX_);
  movablePointY_ = movable(parentFrame_.height() - frame.height(), offsetY_);
  // Runs last because the controller's counts take precedence over the ones computed from the
  // room.
  if (liveOther) live->GetMovableFocusPoint(&movablePointX_, &movablePointY_);
}

void NavigationFrameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The stroke is centred on the bounds' edge: half of it shows inside.
  const double inside = kStrokeWidth / 2;
  painter.setPen(QPen(QColor::fromRgbF(1, 0.5, 0, 1), inside));
  painter.setBrush(Qt::NoBrush);
  // The pen is 3 wide and the rectangle is inset by 1.5, so the line's outer edge meets the
  // widget's edge and nothing is clipped.
  painter.drawRect(QRectF(rect()).adjusted(inside / 2, inside / 2, -inside / 2, -inside / 2));
}

// Global coordinates are used because the widget itself moves during the drag, which would shift
// local ones. Negating y matches the frames' upward axis; only differences between two such points
// are used.
QPointF NavigationFrameView::WindowLocation(const QMouseEvent* event) {
  const QPointF global = event->globalPosition();
  return {global.x(), -global.y()};
}

void NavigationFrameView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  lastDragPoint_ = WindowLocation(event);
  // Drag adds the whole distance since the press to this frame. Neither start value changes during
  // the drag, so rounding and bounding do not build up from move to move.
  lastFrame_ = frame();
  movedPoint_ = {};
  isDraggable_ = true;
}

void NavigationFrameView::mouseMoveEvent(QMouseEvent* event) {
  // A move event carries no button of its own, so the held buttons are tested instead.
  if (!(event->buttons() & Qt::LeftButton)) return;
  Drag(WindowLocation(event));
}

void NavigationFrameView::BoundByFocusRange(double& value, double frameSize, double superSize, int movable,
                                            double offset) const {
  // The range lies around the centre of the superview. Half the count is converted by the
  // controller in each direction separately, then scaled by the offset; if the bounds cross, the
  // lower one wins.
  const double centre = (superSize - frameSize) / 2;
  const int half = movable / 2;
  double plus = half, minus = -half, unused = 0;
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  live->ConvertLiveviewDisplayPoint(&plus, &unused);
  live->ConvertLiveviewDisplayPoint(&minus, &unused);
  const double low = centre + minus * offset, high = centre + plus * offset;
  value = std::max(low, std::min(value, high));
}

void NavigationFrameView::Drag(QPointF location) {
  if (!isEnableMove_) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool seamless = camera != nullptr && camera->IsLiveviewSeanlessSupport();
  if (seamless && !isDraggable_) return;
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();

  // This is start minus pointer, so the unrotated case negates it. In state 1 a pointer moved 10
  // to the right gives d = (-10, 0) and an offset of (0, 10): the upright frame goes up, which a
  // clockwise quarter turn shows as right.
  const QPointF d = lastDragPoint_ - location;
  QPointF offset;
  switch (rotateState_) {
    case 1: offset = {d.y(), -d.x()}; break;
    case 2: offset = {d.x(), d.y()}; break;
    case 3: offset = {-d.y(), d.x()}; break;
    default: offset = {-d.x(), -d.y()}; break;
  }
  const QSizeF size = lastFrame_.size();
  double x = lastFrame_.x() + offset.x(), y = lastFrame_.y() + offset.y();

  const QSizeF super = superviewSize();
  // The valid area is centred in the superview, and these are its margins. The frame's origin may
  // run from the margin to the margin plus the room left beside the frame.
  const double mx = (super.width() - parentFrame_.width()) / 2, my = (super.height() - parentFrame_.height()) / 2;
  const double maxX = parentFrame_.width() - size.width() + mx, maxY = parentFrame_.height() - size.height() + my;
  const CameraZoomRule rule = ReadZoomRule(*live);
  int movableX = 0, movableY = 0;
  if (rule.liveOther) live->GetMovableFocusPoint(&movableX, &movableY);
  if (rule.focusRange)
    BoundByFocusRange(x, size.width(), super.width(), movableX, offsetX_);
  else
    x = std::max(mx, std::min(x, maxX));
  if (rule.focusRange && rule.teleOn)
    BoundByFocusRange(y, size.height(), super.height(), movableY, offsetY_);
  else
    y = std::min(std::max(y, my), maxY);
  // The steps below are taken from the frame after it is bounded, so they agree with what is
  // shown.
  if (QPointF(x, y) != frame().topLeft()) setFrameOrigin(QPointF(x, y));

  const double factor = live->IsLiveviewZoomingForFocusPoint13X() ? 2 : 1;
  const QPointF centre = frame().center();
  // With a superview 200 wide, a centre at 130 and an offset of 7, 30 / 7 gives 4 steps; the
  // doubled offset gives 2.
  double stepX = StepsOf(centre.x() - super.width() / 2, offsetX_ * factor);
  double stepY = StepsOf(centre.y() - super.height() / 2, offsetY_ * factor);
  const bool cropNoPush = live->isLiveviewRunning() && camera != nullptr && camera->IsCropModeOn() &&
                          live->GetZoomValue() >= kCropNoPushZoom;
  if (!cropNoPush) {
    // At a bound the frame asks one step further, so the camera's edge position is reached.
    if (x == mx) stepX -= 1;
    // Exact comparison works because the bounding assigns the limit itself. If both limits
    // coincide, the two corrections cancel out.
    if (x == maxX) stepX += 1;
    if (y == my) stepY -= 1;
    if (y == maxY) stepY += 1;
  }
  if (rule.liveOther) {
    // Limiting follows the extra edge step, so that step cannot exceed the camera's count. A
    // horizontal position bounded by the focus range is not limited again.
    if (!rule.focusRange) stepX = LimitSteps(stepX, movableX);
    stepY = LimitSteps(stepY, movableY);
  }
  // The steps must be stored before the delegate is told, and isMouseMoving_ is set just for the
  // length of that call.
  movedPoint_ = QPointF(stepX, stepY);
  isMouseMoving_ = true;
  if (naviMoveDelegate_) naviMoveDelegate_->notifyMoseEvent(1);
  isMouseMoving_ = false;
}

void NavigationFrameView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnableMove_) return;
  const QPointF point = movedPoint_;
  movedPoint_ = {};
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport() && !isDraggable_) return;
  isDraggable_ = false;
  const int x = static_cast<int>(point.x()), y = static_cast<int>(point.y());
  // The numbers are captured by value, so the queued task does not depend on this widget still
  // existing.
  port::dispatch::GlobalQueue()->Async([x, y] { KVTCtrlLiveview::GetInstance()->SetDisplayPoint(x, y, false, true); });
}
