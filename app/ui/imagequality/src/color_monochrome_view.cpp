/*
 * Turns clicks on the tune grid into row and column shifts for a delegate, while a child view
 * draws the picture and marker. The controller owns the cell geometry and answers which cell a
 * point hits, so the cells must be created before clicks count.
 */
#include "imagequality/color_monochrome_view.h"

#include <QMouseEvent>

#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "imagequality/color_monochrome_image_view.h"
#include "port/appkit/geometry.h"

ColorMonochromeView::ColorMonochromeView(QWidget* parent) : QWidget(parent) {}

ColorMonochromeView::~ColorMonochromeView() {
  if (m_kvtController != nullptr) m_kvtController->Release();
}

// Call this once the view has its final size: the cells and the child's frame are computed from it
// and not again on resize. The reference taken here is released in the destructor.
void ColorMonochromeView::initializeColorMonochromeRect(KVTCtrlImageQualitySettings* controller) {
  if (m_kvtController == nullptr && controller != nullptr) {
    m_kvtController = controller;
    controller->AddRef();
    controller->CreateColorMonochromeCellsInfo(kGridMargin, kGridMargin, static_cast<float>(width()) - 2 * kGridMargin,
                                               static_cast<float>(height()) - 2 * kGridMargin);
  }
  if (m_imageView == nullptr) {
    m_imageView = new ColorMonochromeImageView(this);
    m_imageView->setGeometry(rect());
    m_imageView->setKVTController(m_kvtController);
    m_imageView->show();
  }
}

void ColorMonochromeView::mousePressEvent(QMouseEvent* event) {
  if (m_kvtController == nullptr) return;
  // The grid's origin is the bottom left: the click's one flip.
  const QPointF at = port::appkit::FlipFrame(QRectF(event->position(), QSizeF()), height()).topLeft();
  const std::optional<ColorMonochromeCellInfo> cell =
      m_kvtController->GetColorMonochromeCell(m_kvtController->CheckSelectAreaAtLocation(at.x(), at.y()));
  if (!cell || m_delegate == nullptr) return;
  m_delegate->notifyMouseClicked(cell->rowShift, cell->columnShift);
}
