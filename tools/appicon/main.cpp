// Capdeck's icon, drawn here and written at build time as PNG files in the desktop's icon sizes:
// capdeck_icon <folder> <size>... writes <folder>/<size>x<size>/apps/capdeck.png for each size.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <cstdlib>

namespace {

// A camera body seen from the front on a rounded tile: the lens ring, its glass and the shutter
// button, in proportions that stay legible down to 16 pixels.
QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);

  QLinearGradient tile(0, 0, 0, 256);
  tile.setColorAt(0, QColor(58, 64, 76));
  tile.setColorAt(1, QColor(28, 31, 38));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);

  // Body with the prism hump.
  QPainterPath body;
  body.addRoundedRect(QRectF(36, 84, 184, 124), 20, 20);
  QPainterPath hump;
  hump.moveTo(92, 88);
  hump.lineTo(108, 56);
  hump.lineTo(148, 56);
  hump.lineTo(164, 88);
  hump.closeSubpath();
  p.setBrush(QColor(232, 234, 238));
  p.drawPath(body.united(hump));
  p.setBrush(QColor(232, 120, 40));
  p.drawRoundedRect(QRectF(176, 70, 28, 16), 5, 5);

  // Lens: ring, barrel, glass with a highlight.
  p.setBrush(QColor(36, 40, 48));
  p.drawEllipse(QPointF(128, 146), 54, 54);
  p.setBrush(QColor(90, 96, 108));
  p.drawEllipse(QPointF(128, 146), 42, 42);
  QRadialGradient glass(QPointF(116, 134), 40);
  glass.setColorAt(0, QColor(110, 170, 230));
  glass.setColorAt(1, QColor(20, 44, 84));
  p.setBrush(glass);
  p.drawEllipse(QPointF(128, 146), 32, 32);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawEllipse(QPointF(116, 132), 9, 9);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: capdeck_icon <folder> <size>...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "capdeck_icon: size %s is not between 8 and 1024\n", argv[i]);
      return 2;
    }
    const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(folder) || !DrawIcon(size).save(folder + "/capdeck.png", "PNG")) {
      std::fprintf(stderr, "capdeck_icon: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
