#pragma once
// The navigator's orange zoom frame over the sub-screen picture: its movement range and steps come
// from the live image's geometry, a drag moves it inside the valid image area (turned with the
// picture) and reports its position in focus-point steps to its delegate, and the release moves
// the live view's display point there off the main thread.
#include <QPointF>
#include <QSizeF>
#include <atomic>
#include <mutex>

#include "liveview/navigator_base_view.h"

class NaviFrameMoveDelegate {
 public:
  virtual ~NaviFrameMoveDelegate() = default;
  // 1: the frame moved during a drag.
  virtual void notifyMoseEvent(long event) = 0;
};

class NavigationFrameView : public NavigatorSubview {
 public:
  explicit NavigationFrameView(NavigatorBaseView* parent);

  // frame: the navigator frame's size; subScreen: the sub-screen's (the drawn picture's when not
  // live). Live, the valid image area is the last share given (none yet: nothing valid).
  void changeFrameSize(QSizeF frame, QSizeF subScreen, bool isLive);
  // The valid image area (without black belts) as a share of the live image per axis, read from
  // the camera; off the main thread. 0 by 0 when the camera could not say.
  static QSizeF ReadValidShare();
  // From any thread.
  void setValidShare(QSizeF share);

  bool isMouseMoving() const { return isMouseMoving_.load(); }
  bool isEnableMove() const { return isEnableMove_; }
  void setIsEnableMove(bool enable) { isEnableMove_ = enable; }
  bool isDraggable() const { return isDraggable_.load(); }
  void setIsDraggable(bool draggable) { isDraggable_ = draggable; }
  int rotateState() const { return rotateState_; }
  void setRotateState(int state) { rotateState_ = state; }
  int movablePointX() const { return movablePointX_; }
  int movablePointY() const { return movablePointY_; }
  double offsetX() const { return offsetX_; }
  double offsetY() const { return offsetY_; }
  QSizeF parentFrame() const { return parentFrame_; }
  QPointF movedPoint() const { return movedPoint_; }
  void setNaviMoveDelegate(NaviFrameMoveDelegate* delegate) { naviMoveDelegate_ = delegate; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The pointer in window terms, y upwards, as the drag arithmetic wants it.
  static QPointF WindowLocation(const QMouseEvent* event);
  void Drag(QPointF location);
  // A position kept inside the camera's movable focus-point range, about the centred position.
  void BoundByFocusRange(double& value, double frameSize, double superSize, int movable, double offset) const;

  QPointF lastDragPoint_;
  QRectF lastFrame_;
  QPointF movedPoint_;
  QSizeF parentFrame_;
  mutable std::mutex shareLock_;
  QSizeF validShare_{0, 0};
  // Read by the navigator cell's events on other threads.
  std::atomic<bool> isMouseMoving_{false};
  bool isEnableMove_ = true;
  std::atomic<bool> isDraggable_{false};
  int rotateState_ = 0;
  int movablePointX_ = 0, movablePointY_ = 0;
  NaviFrameMoveDelegate* naviMoveDelegate_ = nullptr;
  double offsetX_ = 0, offsetY_ = 0;
};
