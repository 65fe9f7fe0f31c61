#pragma once
// The compact camera-status window's body: a grey rounded rectangle on a clear window; presses and
// drags on it move the window.
#include <QPointF>
#include <QWidget>

class Tenvora_CameraStatus;

class Tenvora_CustomView : public QWidget {
 public:
  static constexpr double kCornerRadius = 8;
  static constexpr int kBodyGrey = 81;

  Tenvora_CustomView(Tenvora_CameraStatus* controller, QWidget* parent);
  // The body's size as built.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The event's place in window coordinates, bottom-left.
  QPointF LocationInWindow(const QMouseEvent* event) const;
  Tenvora_CameraStatus* controller_;
};
