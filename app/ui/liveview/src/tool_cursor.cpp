/*
 * Makes a tool's cursor, calling drawTool only when the image lookup gives a null picture.
 */
#include "tool_cursor.h"

#include <QPainter>
#include <QPixmap>

#include "ui/images.h"

namespace liveview {

QCursor ToolCursor(const char* name, const std::function<void(QPainter&)>& drawTool) {
  QPixmap picture = ui::Image(name);
  if (picture.isNull()) {
    picture = QPixmap(16, 16);
    picture.fill(Qt::transparent);
    // The painter ends with this block, before the cursor takes the picture.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    drawTool(p);
  }
  return QCursor(picture, 8, 8);
}

}  // namespace liveview
