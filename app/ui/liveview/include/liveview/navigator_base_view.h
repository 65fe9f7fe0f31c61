#pragma once
// The navigator's picture area in the settings column: the black base view and the views inside
// it. Frames are kept as the system stores them (bottom-left origin, y upwards) in the base view's
// upright bounds; the base view turns by quarter turns about its frame's centre, and its subviews
// are placed and painted turned with it, since Qt widgets cannot be rotated themselves.
#include <QImage>
#include <QRectF>
#include <QWidget>

class NavigatorBaseView;

// A view inside the base view, placed by its upright bottom-left frame.
class NavigatorSubview : public QWidget {
 public:
  explicit NavigatorSubview(NavigatorBaseView* parent);

  void setFrame(const QRectF& frame);
  QRectF frame() const { return frame_; }
  void setFrameOrigin(QPointF origin) { setFrame(QRectF(origin, frame_.size())); }
  void setFrameSize(QSizeF size) { setFrame(QRectF(frame_.topLeft(), size)); }
  // The superview's upright size (0 x 0 without one).
  QSizeF superviewSize() const;
  // Places the widget where the turned frame falls.
  void Relayout();

 protected:
  NavigatorBaseView* base() const;
  // Quarter turns clockwise on screen the base view shows.
  int QuarterTurns() const;

 private:
  QRectF frame_;
};

class NavigatorBaseView : public QWidget {
 public:
  explicit NavigatorBaseView(QWidget* parent = nullptr);

  // Its frame in the parent, upright, bottom-left; the parent's height flips it for Qt.
  void setFrame(const QRectF& frame);
  QRectF frame() const { return frame_; }
  // A whole multiple of -90 degrees (0, -90, -180, -270), about the frame's centre.
  void setFrameCenterRotation(double degrees);
  double frameCenterRotation() const { return rotation_; }
  int QuarterTurns() const;
  QSizeF boundsSize() const { return frame_.size(); }
  // A bottom-left frame in the upright bounds, as the Qt rectangle it covers once turned.
  QRectF TurnedGeometry(const QRectF& frame) const;
  // Places the view again after its parent changed height.
  void Relayout();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF frame_;
  double rotation_ = 0;
};

// The sub-screen picture: the image scaled proportionally into the frame, turned with the base view.
class NavigatorImageView : public NavigatorSubview {
 public:
  explicit NavigatorImageView(NavigatorBaseView* parent) : NavigatorSubview(parent) {}

  void setImage(const QImage& image);
  const QImage& image() const { return image_; }
  void clear() { setImage(QImage()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};
