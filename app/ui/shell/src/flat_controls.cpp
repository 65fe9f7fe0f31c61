#include "shell/flat_controls.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
void FillRounded(QPainter& p, const QRectF& r, const QColor& colour) {
  QPainterPath path;
  path.addRoundedRect(r, r.height() * 0.5, r.height() * 0.5);
  p.fillPath(path, colour);
}
}  // namespace

CustomProgressIndicator::CustomProgressIndicator(QWidget* parent) : QWidget(parent) {}

double CustomProgressIndicator::valueWidth(double trackWidth) const {
  if (m_maximum <= 0) return 0;
  return std::clamp(std::floor(m_value / m_maximum * trackWidth), 0.0, trackWidth);
}

void CustomProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(2, 4, -2, -4);
  if (r.width() <= 0 || r.height() <= 0) return;
  FillRounded(p, r, QColor(93, 93, 93));
  const double width = valueWidth(r.width());
  if (width > 0) FillRounded(p, QRectF(r.topLeft(), QSizeF(width, r.height())), QColor(17, 108, 214));
}

IntervalBaseView::IntervalBaseView(QWidget* parent) : QWidget(parent) {}

void IntervalBaseView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
}
