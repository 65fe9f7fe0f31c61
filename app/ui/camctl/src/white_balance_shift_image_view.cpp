#include "camctl/white_balance_shift_image_view.h"

#include <QLinearGradient>
#include <QPainter>

#include "controllers/kvt_ctrl_camera.h"
#include "port/appkit/geometry.h"
#include "ui/images.h"

namespace {

constexpr double kMarkerInset = 2;
constexpr double kMarkerLine = 1.5;
constexpr double kGridBorder = 6.5;

// Without the map's picture: red to the right, blue upwards, green and amber at the other ends, so
// the grid still reads as a colour map.
void DrawStandInMap(QPainter& p, const QRectF& area) {
  QLinearGradient across(area.topLeft(), area.topRight());
  across.setColorAt(0, QColor(70, 170, 120));
  across.setColorAt(0.5, QColor(150, 150, 150));
  across.setColorAt(1, QColor(200, 80, 90));
  p.fillRect(area, across);
  QLinearGradient upwards(area.bottomLeft(), area.topLeft());
  upwards.setColorAt(0, QColor(230, 180, 50, 150));
  upwards.setColorAt(0.5, QColor(150, 150, 150, 0));
  upwards.setColorAt(1, QColor(70, 110, 220, 150));
  p.fillRect(area, upwards);
  // The zero lines, as the map's picture carries them.
  p.setPen(QPen(QColor(66, 66, 66, 204), 2));
  p.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
  p.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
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
    DrawStandInMap(p, bounds.adjusted(kGridBorder, kGridBorder, -kGridBorder, -kGridBorder));
  }
  const WBShiftSelection* marker = m_camera ? m_camera->GetSelectWBShift() : nullptr;
  if (marker == nullptr || marker->width <= 0 || marker->height <= 0) return;
  const QRectF oval(marker->x + kMarkerInset, marker->y + kMarkerInset, marker->width - 2 * kMarkerInset,
                    marker->height - 2 * kMarkerInset);
  p.setPen(QPen(Qt::white, kMarkerLine));
  p.setBrush(Qt::white);
  p.drawEllipse(port::appkit::FlipFrame(oval, height()));
}
