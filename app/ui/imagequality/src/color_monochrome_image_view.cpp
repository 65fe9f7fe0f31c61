#include "imagequality/color_monochrome_image_view.h"

#include <QPainter>
#include <cstdlib>

#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "imagequality/color_monochrome_view.h"
#include "port/appkit/geometry.h"
#include "ui/images.h"

namespace {

constexpr const char* kPictureName = "PIXMAP_MONOCOLOR";
constexpr double kMarkerLine = 1.5;

QRgb Mix(QRgb a, QRgb b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

// A monochrome tone map inside the grid's margin: warm upwards, cool downwards, magenta to the right,
// green to the left, neutral grey at the centre, with the zero lines. Made point by point into an
// opaque picture and copied as it is: Qt hands blended fills of many rows to threads of its own,
// which the thread checker of the sanitizer build cannot follow.
QImage TonePicture(QSize size, int margin) {
  QImage picture(size, QImage::Format_RGB32);
  const QRgb frame = qRgb(30, 30, 30), grey = qRgb(128, 128, 128), line = qRgb(70, 70, 70);
  const QRgb warm = qRgb(214, 150, 70), cool = qRgb(70, 120, 200), magenta = qRgb(200, 80, 170), green = qRgb(80, 170, 90);
  const int w = size.width() - 2 * margin, h = size.height() - 2 * margin;
  for (int y = 0; y < size.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int gx = x - margin, gy = y - margin;
      if (gx < 0 || gy < 0 || gx >= w || gy >= h) {
        row[x] = frame;
        continue;
      }
      const double across = w > 1 ? 2.0 * gx / (w - 1) - 1 : 0;  // -1 left .. 1 right
      const double up = h > 1 ? 1 - 2.0 * gy / (h - 1) : 0;      // -1 bottom .. 1 top
      QRgb c = across < 0 ? Mix(grey, green, -across * 0.7) : Mix(grey, magenta, across * 0.7);
      c = up < 0 ? Mix(c, cool, -up * 0.6) : Mix(c, warm, up * 0.6);
      if (std::abs(gx - w / 2) < 1 || std::abs(gy - h / 2) < 1) c = Mix(c, line, 0.7);
      row[x] = c;
    }
  }
  return picture;
}

}  // namespace

ColorMonochromeImageView::ColorMonochromeImageView(QWidget* parent) : QWidget(parent), m_image(ui::Image(kPictureName)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

ColorMonochromeImageView::~ColorMonochromeImageView() {
  if (m_kvtController != nullptr) m_kvtController->Release();
}

void ColorMonochromeImageView::setKVTController(KVTBase* controller) {
  if (m_kvtController != nullptr) return;
  m_kvtController = dynamic_cast<KVTCtrlImageQualitySettings*>(controller);
  if (m_kvtController != nullptr) m_kvtController->AddRef();
}

void ColorMonochromeImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!m_image.isNull()) {
    p.drawPixmap(rect(), m_image, m_image.rect());
  } else {
    if (m_drawn.size() != size()) m_drawn = TonePicture(size(), static_cast<int>(ColorMonochromeView::kGridMargin));
    p.drawImage(QPoint(), m_drawn);
  }
  if (m_kvtController == nullptr) return;
  const std::optional<ColorMonochromeSelection> marker = m_kvtController->GetSelectColorMonochrome();
  if (!marker || marker->width <= 0 || marker->height <= 0) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, kMarkerLine));
  p.setBrush(Qt::white);
  p.drawEllipse(port::appkit::FlipFrame(QRectF(marker->x, marker->y, marker->width, marker->height), height()));
}
