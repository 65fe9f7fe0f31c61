/*
 * Shows a zoomed preview picture that can be moved within its view. The picture's frame is kept in
 * the coordinates of the unturned view, and paintEvent applies the rotation. Size and zoom changes
 * run through updateScale, which adjusts the controller's display point, lets the controller
 * recalculate and takes the new frame from it. Dragging through moveX changes the frame here
 * without going back to the controller.
 */
#include "liveview_interaction/preview_hand_tool_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controllers/liveview/kvt_ctrl_liveview.h"

using liveview_ui::PointD;
using liveview_ui::RectD;
using liveview_ui::SizeD;

PreviewHandToolView::PreviewHandToolView(QWidget* parent) : QWidget(parent) {}

PreviewHandToolView::~PreviewHandToolView() { m_image = QImage(); }

void PreviewHandToolView::setImage(const QImage& image) {
  m_image = image;
  QWidget::update();
}

// Reads the atomic copies of the origin, not m_picture itself.
PointD PreviewHandToolView::currentPos() const { return {m_currentX.load(), m_currentY.load()}; }

// Writes the frame and its atomic copies together; zooming and moving both come through here so
// that they stay equal.
void PreviewHandToolView::setPictureFrame(RectD frame) {
  m_picture = frame;
  m_currentX.store(frame.x);
  m_currentY.store(frame.y);
  QWidget::update();
}

// The widget's own size is that of the turned box. A 400 x 600 widget at a quarter turn stands for
// an unturned view of 600 x 400.
SizeD PreviewHandToolView::UnturnedSize() const {
  return liveview_ui::IsQuarterTurn(m_rotate) ? SizeD{double(height()), double(width())}
                                              : SizeD{double(width()), double(height())};
}

// Takes the unturned size, centres the turned box in the parent and rescales the display point.
// With no parent the widget's own size is used for centring.
void PreviewHandToolView::setViewSizeWidth(double w, double h) {
  const QWidget* parent = parentWidget();
  const SizeD p = parent != nullptr ? SizeD{static_cast<double>(parent->width()), static_cast<double>(parent->height())}
                                    : SizeD{static_cast<double>(width()), static_cast<double>(height())};
  m_parentViewWidth = static_cast<int>(p.width);
  m_parentViewHeight = static_cast<int>(p.height);
  const int rotation = liveview_ui::NormalisedRotation(KVTCtrlLiveview::GetInstance()->GetRotateStat());
  // Must be taken before setGeometry and m_rotate change, since UnturnedSize depends on both.
  const SizeD before = UnturnedSize();
  if (rotation == m_rotate && static_cast<int>(w) == static_cast<int>(before.width) &&
      static_cast<int>(h) == static_cast<int>(before.height)) {
    // Even with the same box the zoom may have changed, so the limits and the frame are worked out
    // again.
    updateScale(1);
    return;
  }
  // The turned view's box, centred in the superview.
  const bool side = liveview_ui::IsQuarterTurn(rotation);
  // In an 800 x 600 parent, 600 x 400 at rotation 1 is shown as 400 x 600 at (200, 0).
  const int shownW = static_cast<int>(side ? h : w), shownH = static_cast<int>(side ? w : h);
  setGeometry(static_cast<int>((p.width - shownW) / 2), static_cast<int>((p.height - shownH) / 2), shownW, shownH);
  m_rotate = rotation;
  // Growing from 600 to 900 wide gives a factor of 1.5. A previous width of 0 gives 1.
  updateScale(before.width > 0 ? UnturnedSize().width / before.width : 1);
}

// Recomputes the picture for the controller's present zoom; s is the factor by which the display
// point has to grow or shrink.
void PreviewHandToolView::updateScale(double s) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  m_zoom = liveview->GetZoomValue();
  const float z = static_cast<float>(m_zoom) / 100;
  const SizeD frame = UnturnedSize();
  const double frameW = frame.width, frameH = frame.height;
  // A 600 x 400 view at zoom 150 gets a 900 x 600 picture.
  const double W = frameW * z, H = frameH * z;
  liveview->SetPreviewPixelWidth(static_cast<int>(W));
  liveview->SetPreviewPixelHeight(static_cast<int>(H));
  // Half the focus point extent less half the view: 1000 against 600 leaves 200 either way. With
  // an extent of 500 the result is -50, so minimum and maximum change places.
  m_moveMaxX = static_cast<int>(std::trunc(liveview->GetZoomFocusPointX() / 2.0 - frameW / 2));
  m_moveMinX = -m_moveMaxX;
  m_moveMaxY = static_cast<int>(std::trunc(liveview->GetZoomFocusPointY() / 2.0 - frameH / 2));
  m_moveMinY = -m_moveMaxY;
  liveview->EditDisplayPoint([&](int& x, int& y) {
    // clamp needs its lower bound first, and the limits may be reversed, hence the min and max.
    x = std::clamp(static_cast<int>(x * s), std::min(m_moveMinX, m_moveMaxX), std::max(m_moveMinX, m_moveMaxX));
    y = std::clamp(static_cast<int>(y * s), std::min(m_moveMinY, m_moveMaxY), std::max(m_moveMinY, m_moveMaxY));
  });
  liveview->SetOrgImageSize(W, H);
  liveview->calcNaviSize();
  // The frame is read after calcNaviSize has run on the new size and display point. The offsets
  // are negated because the picture starts that far left of and above the view.
  setPictureFrame({-liveview->m_dZoomImageX, -liveview->m_dZoomImageY, W, H});
}

// Moves on both axes despite its name. The size stays as it was, and the four flags record which
// edges MovePreviewPicture reports as reached.
void PreviewHandToolView::moveX(double dx, double dy) {
  const auto move = liveview_ui::MovePreviewPicture(m_picture, UnturnedSize(), dx, dy);
  m_isLeftMoveMax = move.left;
  m_isRightMoveMax = move.right;
  m_isTopMoveMax = move.top;
  m_isBottomMoveMax = move.bottom;
  setPictureFrame({move.origin.x, move.origin.y, m_picture.width, m_picture.height});
}

bool PreviewHandToolView::canMoveX(double dx) const {
  return liveview_ui::PreviewCanMoveX(m_picture, UnturnedSize(), dx);
}

bool PreviewHandToolView::canMoveY(double dy) const {
  return liveview_ui::PreviewCanMoveY(m_picture, UnturnedSize(), dy);
}

void PreviewHandToolView::updateDisplayPointFromScale() {
  const int zoom = KVTCtrlLiveview::GetInstance()->GetZoomValue();
  // Without an earlier zoom there is nothing to divide by. From 100 to 150 updateScale gets 1.5.
  if (zoom == m_zoom || m_zoom == 0) return;
  const int old = m_zoom;
  m_zoom = zoom;
  updateScale(static_cast<double>(zoom) / old);
}

void PreviewHandToolView::paintEvent(QPaintEvent*) {
  if (m_image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture lies in the unturned view, turned clockwise by the rotation about the centre as
  // the live image is.
  const SizeD frame = UnturnedSize();
  // After the turn the origin goes back by half the unturned size, not half the widget's, so that
  // (0, 0) is the unturned view's corner.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(90.0 * m_rotate);
  painter.translate(-frame.width / 2, -frame.height / 2);
  // Set after the transform, so the clip is in unturned coordinates and turns with the picture.
  painter.setClipRect(QRectF(0, 0, frame.width, frame.height));
  const QRectF target(m_picture.x, m_picture.y, m_picture.width, m_picture.height);
  const QSizeF fitted = QSizeF(m_image.size()).scaled(target.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRectF(target.x() + (target.width() - fitted.width()) / 2,
                           target.y() + (target.height() - fitted.height()) / 2, fitted.width(), fitted.height()),
                    m_image);
}
