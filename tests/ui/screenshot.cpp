/*
 * Renders a widget offscreen and either saves the picture as a PNG or scans it for its brightest
 * grey, so tests can check drawn output.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

bool SaveScreenshot(QWidget* widget, const QString& name) {
  if (widget == nullptr || name.isEmpty() || name.contains('/')) return false;
  const QString folder = QStringLiteral(CAPDECK_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  // This resizes the caller's widget, so anything that depends on its size has to be measured
  // before saving.
  widget->adjustSize();
  return widget->grab().save(QDir(folder).filePath(name + ".png"));
}

int BrightestGrey(QWidget* widget) {
  // Drawn by its parent over the parent's ground, as it shows.
  QWidget* parent = widget->parentWidget();
  const QImage image = (parent ? parent->grab(widget->geometry()) : widget->grab()).toImage();
  int most = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) most = std::max(most, qGray(image.pixel(x, y)));
  return most;
}
