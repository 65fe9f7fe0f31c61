#include "camctl/white_balance_shift_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "camctl/white_balance_shift_image_view.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/appkit/geometry.h"

namespace {
constexpr float kGridMargin = 6.5f;
constexpr double kBorder = 13;
constexpr double kRun = 48;
constexpr const char* kMapImage = "WBmap";
}  // namespace

WhiteBalanceShiftView::WhiteBalanceShiftView(QWidget* parent) : QWidget(parent) {}

void WhiteBalanceShiftView::initializeWBShiftRect(KVTCtrlCamera* camera) {
  if (m_kvtController == nullptr && camera != nullptr) {
    m_kvtController = camera;
    camera->CreateWBShiftCellsInfo(kGridMargin, kGridMargin, static_cast<float>(width()) - 2 * kGridMargin,
                                   static_cast<float>(height()) - 2 * kGridMargin);
  }
  if (m_wbSftImgView == nullptr) {
    m_wbSftImgView = new WhiteBalanceShiftImageView(m_kvtController, kMapImage, this);
    m_wbSftImgView->setGeometry(rect());
    m_wbSftImgView->show();
  }
}

double WhiteBalanceShiftView::GetWBShiftAreaWidth() const { return width() - 2 * kBorder; }
double WhiteBalanceShiftView::GetWBShiftAreaHeight() const { return height() - 2 * kBorder; }

void WhiteBalanceShiftView::mousePressEvent(QMouseEvent* event) {
  if (m_kvtController == nullptr) return;
  // The grid's origin is the bottom left: the click's one flip.
  const QPointF at = port::appkit::FlipFrame(QRectF(event->position(), QSizeF()), height()).topLeft();
  const int index = m_kvtController->CheckSelectAreaAtLocation(at.x(), at.y());
  if (index < 0 || m_delegate == nullptr) return;
  const WBShiftCell& cell = m_kvtController->GetWBShiftCells()[index];
  m_delegate->notifyMouseClicked(cell.red, cell.blue);
}

void WhiteBalanceShiftView::paintEvent(QPaintEvent*) {
  if (m_kvtController == nullptr) return;
  QPainter p(this);
  const double w = width(), h = height();
  const double cx = w / 2, cy = h / 2;
  // Drawn in the platform's coordinates: y runs upwards.
  p.translate(0, h);
  p.scale(1, -1);
  p.setPen(QPen(QColor::fromRgbF(66 / 255.0, 66 / 255.0, 66 / 255.0, 0.8), 2));
  // The long upright axis in short runs: Qt hands blended strokes of many rows to threads of its
  // own, which the thread checker of the sanitizer build cannot follow.
  for (double y = kBorder; y < h - kBorder; y += kRun) p.drawLine(QPointF(cx, y), QPointF(cx, std::min(y + kRun, h - kBorder)));
  p.drawLine(QPointF(kBorder, cy), QPointF(w - kBorder, cy));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(cx, 0), QPointF(cx, kBorder));
  p.drawLine(QPointF(cx, h - kBorder), QPointF(cx, h));
  p.drawLine(QPointF(0, cy), QPointF(kBorder, cy));
  p.drawLine(QPointF(w - kBorder, cy), QPointF(w, cy));
}
