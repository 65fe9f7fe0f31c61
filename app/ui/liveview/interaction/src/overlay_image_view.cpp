/*
 * Draws a translucent picture over the live view. Scale, zoom and ratio changes go to m_geometry,
 * which keeps the size in doubles, and ApplySize then rounds that to the widget's size. paintEvent
 * fits the image into the widget and turns it. Visibility and the two ratios may be set from other
 * threads through OnMain; the other setters act directly on the caller's thread.
 */
#include "liveview_interaction/overlay_image_view.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "port/dispatch.h"

OverlayImageView::OverlayImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  // Drags are the live view's: the picture lets the pointer through.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

OverlayImageView::~OverlayImageView() = default;

// Runs the work at once on the application's thread and queues it otherwise, so a caller elsewhere
// cannot count on it being done on return. Queued work is dropped when m_alive has gone with the
// view.
void OverlayImageView::OnMain(std::function<void()> work) {
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) return work();
  std::weak_ptr<bool> alive = m_alive;
  port::dispatch::MainQueue()->Async([alive, work = std::move(work)] {
    if (alive.lock()) work();
  });
}

void OverlayImageView::setImage(const QImage& image) {
  m_image = image;
  QWidget::update();
}

void OverlayImageView::setFrameSize(liveview_ui::SizeD size) {
  m_geometry.size = size;
  ApplySize();
}

void OverlayImageView::ApplySize() {
  const auto w = m_geometry.size.width, h = m_geometry.size.height;
  // lround has no usable result for NaN or infinity, so the widget keeps its last size. Negative
  // sizes become 0, and 100.5 becomes 101.
  if (!std::isfinite(w) || !std::isfinite(h)) return;
  resize(static_cast<int>(std::lround(std::fmax(0, w))), static_cast<int>(std::lround(std::fmax(0, h))));
  QWidget::update();
}

void OverlayImageView::setOverlayVisibility(bool visible) {
  OnMain([this, visible] { setVisible(visible); });
}

void OverlayImageView::changeAlphaVal(int percent) {
  m_alpha = percent * 0.01f;
  QWidget::update();
}

void OverlayImageView::changeScaleVal(int percent) {
  m_geometry.ChangeScale(percent);
  ApplySize();
  // The controller's move values are refreshed after the resize because the frame they relate to
  // has just changed.
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  liveview->UpdateOverlayMoveHorizontalValue();
  liveview->UpdateOverlayMoveVerticalValue();
}

// The argument is ignored and the zoom is read from the controller. While the camera zooms with a
// teleconverter, its factor is divided out: 300 with a factor of 2 gives 150.
void OverlayImageView::changeZoomVal(long) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  CKVCamera* camera = CKVCamera::GetInstance();
  long zoom = liveview->GetZoomValue();
  if (camera != nullptr && liveview->isLiveviewRunning() && liveview->IsCameraZooming() &&
      camera->IsDigitalTeleconverterSupport()) {
    const double teleconverter = camera->GetDigitalTeleconverterValue();
    if (teleconverter > 0) zoom = static_cast<long>(zoom / teleconverter);
  }
  m_geometry.ChangeZoom(zoom, camera != nullptr && camera->IsCropModeOn());
  ApplySize();
  liveview->UpdateOverlayMoveHorizontalValue();
  liveview->UpdateOverlayMoveVerticalValue();
}

void OverlayImageView::changeVertivalVal(long value) {
  // The view does not move itself; placing it is left to the delegate.
  if (m_delegate != nullptr) m_delegate->moveVertical(static_cast<int>(value));
  QWidget::update();
}

void OverlayImageView::changeHorizontalVal(long value) {
  if (m_delegate != nullptr) m_delegate->moveHorizontal(static_cast<int>(value));
  QWidget::update();
}

void OverlayImageView::changeRotateVal(long degrees) {
  if (m_geometry.ChangeRotate(degrees)) QWidget::update();
}

void OverlayImageView::setViewAngleRatio(double ratio) {
  OnMain([this, ratio] {
    if (m_geometry.SetViewAngleRatio(ratio)) ApplySize();
  });
}

void OverlayImageView::setAdjustInBlackBeltRatio(double ratio) {
  OnMain([this, ratio] {
    m_geometry.SetBlackBeltRatio(ratio);
    ApplySize();
  });
}

void OverlayImageView::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.setOpacity(m_alpha);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The shown turn is currentAngle in the model's counter-clockwise sense; Qt turns clockwise.
  painter.translate(width() / 2.0, height() / 2.0);
  // changeRotateVal(90) stores -90, so this becomes rotate(90), a quarter turn clockwise about the
  // widget's centre.
  painter.rotate(-m_geometry.currentAngle);
  painter.translate(-width() / 2.0, -height() / 2.0);
  // A 300 x 200 image in a 600 x 600 widget becomes 600 x 400, drawn from y 100.
  const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
  const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
  painter.drawImage(target, m_image);
}
