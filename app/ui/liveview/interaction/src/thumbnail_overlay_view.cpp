/*
 * Shows the overlay's thumbnail and lets the user drop one picture file on it. Entering and
 * dropping both run acceptableObject, which collects the paths and leaves the verdict to
 * AcceptableOverlayDrop. An accepted drop is reported to the delegate, which then supplies the
 * picture to show. The dragging flag only changes the border.
 */
#include "liveview_interaction/thumbnail_overlay_view.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <string>
#include <vector>

#include "liveview_interaction/overlay_drop_rules.h"

namespace {

// More names than one refuse the drop anyway; the list is not read past that.
constexpr int kMaxNamesRead = 2;

}  // namespace

ThumbnailOverlayView::ThumbnailOverlayView(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

bool ThumbnailOverlayView::acceptableObject(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return false;
  const QList<QUrl> urls = data->urls();
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    // Three files still arrive as two paths, which is enough for the count test to refuse them.
    if (static_cast<int>(paths.size()) == kMaxNamesRead) break;
    // A remote URL becomes an empty string and is not left out: it still counts as an item, and an
    // empty path is refused.
    paths.push_back(url.isLocalFile() ? url.toLocalFile().toStdString() : std::string());
  }
  return liveview_ui::AcceptableOverlayDrop(paths);
}

void ThumbnailOverlayView::SetDragging(bool on) {
  m_bIsDragging = on;
  QWidget::update();
}

void ThumbnailOverlayView::setImage(const QImage& image) {
  m_image = image;
  QWidget::update();
}

void ThumbnailOverlayView::dragEnterEvent(QDragEnterEvent* event) {
  if (!acceptableObject(event->mimeData())) {
    event->ignore();
    return;
  }
  SetDragging(true);
  // Offers the drop as a copy, so the source is not asked to move the file.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void ThumbnailOverlayView::dragLeaveEvent(QDragLeaveEvent*) { SetDragging(false); }

void ThumbnailOverlayView::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the highlight is cleared here, ahead of the early
  // returns.
  SetDragging(false);
  // Checked again: the drop's data is what counts.
  if (!acceptableObject(event->mimeData())) {
    event->ignore();
    return;
  }
  // Rebuilt from the local path, so the delegate gets a plain file URL.
  const QUrl file = QUrl::fromLocalFile(event->mimeData()->urls().front().toLocalFile());
  event->acceptProposedAction();
  if (m_delegate == nullptr) return;
  // The delegate hears of the selection before it is asked for the picture. A null picture leaves
  // the old thumbnail in place.
  m_delegate->selectedOverlayImage(file);
  const QImage picture = m_delegate->getOverlayImage(file);
  if (!picture.isNull()) setImage(picture);
}

void ThumbnailOverlayView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!m_image.isNull()) {
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                             fitted.height()),
                      m_image);
  }
  const double line = m_bIsDragging ? 2 : 1;
  painter.setPen(QPen(m_bIsDragging ? palette().color(QPalette::Highlight) : QColor(Qt::lightGray), line));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the rectangle shrinks by half the line width, 1 for the 2
  // wide line, to keep the stroke inside.
  painter.drawRect(QRectF(event->rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2));
}
