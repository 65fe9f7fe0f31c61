#include "screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

bool SaveScreenshot(QWidget* widget, const QString& name) {
  if (widget == nullptr || name.isEmpty() || name.contains('/')) return false;
  const QString folder = QStringLiteral(CAPDECK_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  widget->adjustSize();
  return widget->grab().save(QDir(folder).filePath(name + ".png"));
}
