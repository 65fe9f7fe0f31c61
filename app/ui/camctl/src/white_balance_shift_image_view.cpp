#include "camctl/white_balance_shift_image_view.h"

#include <QPainter>
#include <cstdlib>

#include "controllers/kvt_ctrl_camera.h"
#include "port/appkit/geometry.h"
#include "ui/images.h"

namespace {

constexpr double kMarkerInset = 2;
constexpr double kMarkerLine = 1.5;
constexpr int kGridBorder = 7;  // the grid's 6.5-point border, on whole points

QRgb Mix(QRgb a, QRgb b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

// Without the map's picture: red to the right, blue upwards, green and amber at the other ends,
// and the zero lines, so the grid still reads as a colour map. Made point by point into an opaque
// picture, which is then copied as it is: Qt hands blended fills of many rows to threads of its
// own, which the thread checker of the sanitizer build cannot follow.
QImage StandInMap(QSize size) {
  QImage map(size, QImage::Format_RGB32);
  const int w = size.width(), h = size.height();
  const QRgb green = qRgb(70, 170, 120), grey = qRgb(150, 150, 150), red = qRgb(200, 80, 90);
  const QRgb amber = qRgb(230, 180, 50), blue = qRgb(70, 110, 220), line = qRgb(66, 66, 66);
  for (int y = 0; y < h; ++y) {
    const double up = h > 1 ? 1.0 - static_cast<double>(y) / (h - 1) : 0.5;  // 0 at the bottom
    QRgb* row = reinterpret_cast<QRgb*>(map.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const double across = w > 1 ? static_cast<double>(x) / (w - 1) : 0.5;
      QRgb c = across < 0.5 ? Mix(green, grey, across * 2) : Mix(grey, red, across * 2 - 1);
      c = up < 0.5 ? Mix(c, amber, (0.5 - up) * 2 * 0.6) : Mix(c, blue, (up - 0.5) * 2 * 0.6);
      if (std::abs(x - w / 2) < 1 || std::abs(y - h / 2) < 1) c = Mix(c, line, 0.8);
      row[x] = c;
    }
  }
  return map;
}

}  // namespace

WhiteBalanceShiftImageView::WhiteBalanceShiftImageView(KVTCtrlCamera* camera, const QString& imageName,
                                                       QWidget* parent)
    : QWidget(parent), m_camera(camera), m_imageName(imageName), m_image(ui::Image(imageName)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WhiteBalanceShiftImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  if (!m_image.isNull()) {
    // Scaled down to fit, kept in proportion and centred.
    QSizeF size = m_image.size();
    if (size.width() > bounds.width() || size.height() > bounds.height())
      size.scale(bounds.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(bounds.center());
    p.drawPixmap(target, m_image, m_image.rect());
  } else {
    const QRect area = rect().adjusted(kGridBorder, kGridBorder, -kGridBorder, -kGridBorder);
    if (m_standIn.size() != area.size()) m_standIn = StandInMap(area.size());
    p.drawImage(area.topLeft(), m_standIn);
  }
  const WBShiftSelection* marker = m_camera ? m_camera->GetSelectWBShift() : nullptr;
  if (marker == nullptr || marker->width <= 0 || marker->height <= 0) return;
  const QRectF oval(marker->x + kMarkerInset, marker->y + kMarkerInset, marker->width - 2 * kMarkerInset,
                    marker->height - 2 * kMarkerInset);
  p.setPen(QPen(Qt::white, kMarkerLine));
  p.setBrush(Qt::white);
  p.drawEllipse(port::appkit::FlipFrame(oval, height()));
}
