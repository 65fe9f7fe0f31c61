#pragma once
// The overlay picture over the live image, half transparent: its opacity, scale, turn and size
// follow the overlay settings and the live view's zoom, view angle and black-belt ratio. Offsets go
// to the move delegate (the live view), which places the picture.
#include <QImage>
#include <QWidget>
#include <memory>

#include "liveview_interaction/overlay_picture_geometry.h"

class OverlayImageMoveDelegate {
 public:
  virtual ~OverlayImageMoveDelegate() = default;
  // 1: the overlay was dragged one step.
  virtual void notifyMoseEvent(long event) = 0;
  virtual void moveVertical(int percent) = 0;
  virtual void moveHorizontal(int percent) = 0;
};

class OverlayImageView : public QWidget {
 public:
  explicit OverlayImageView(QWidget* parent = nullptr);
  ~OverlayImageView() override;

  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }
  // Any thread: the change is made on the main queue while this view lives.
  void setOverlayVisibility(bool visible);
  void changeAlphaVal(int percent);
  double alphaValue() const { return m_alpha; }
  void changeScaleVal(int percent);
  void changeZoomVal(long ignored);
  void changeVertivalVal(long value);
  void changeHorizontalVal(long value);
  void changeRotateVal(long degrees);
  void setViewAngleRatio(double ratio);
  void setAdjustInBlackBeltRatio(double ratio);

  OverlayImageMoveDelegate* overlayMoveDelegate() const { return m_delegate; }
  void setOverlayMoveDelegate(OverlayImageMoveDelegate* delegate) { m_delegate = delegate; }
  double scaleValue() const { return m_geometry.scaleValue; }
  void setScaleValue(double value) { m_geometry.scaleValue = value; }
  // The frame size before rounding to whole points, and the turn shown.
  liveview_ui::SizeD frameSize() const { return m_geometry.size; }
  void setFrameSize(liveview_ui::SizeD size);
  double currentAngle() const { return m_geometry.currentAngle; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplySize();
  // Runs work on the main thread: at once there, else posted and dropped once this view is gone.
  void OnMain(std::function<void()> work);

  QImage m_image;
  liveview_ui::OverlayPictureGeometry m_geometry;
  double m_alpha = 1;
  OverlayImageMoveDelegate* m_delegate = nullptr;  // not owned
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
