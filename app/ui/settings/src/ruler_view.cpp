#include "settings/ruler_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void RulerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double step = width() / 20.0;
  QPainterPath path;
  for (int i = 0; i <= 20; ++i) {
    // Half a pixel in, so a one-wide line covers exactly one column; the last tick takes the last
    // column, which is the right edge.
    const double x = std::min(i * step, width() - 1.0) + 0.5;
    path.moveTo(x, 0);
    path.lineTo(x, i % 2 == 0 ? 10 : 5);
  }
  QPen pen(Qt::white);
  pen.setWidthF(1);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.drawPath(path);
}
