/*
 * Shows the live image fitted into its view, with the focus frame on top, and decides where the
 * picker's dropper cursor applies. The image, valid AF and picker rectangles are worked out on
 * demand from the current bounds and image size, so a new image needs no more than a repaint.
 * Drawing also tells the delegate when the valid AF rectangle has changed. Mode changes and
 * pointer entry or exit share one cursor flag, which the hit test reads.
 */
#include "liveview/liveview_image_view.h"

#include <QPainter>
#include <QPen>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "port/clock.h"

namespace liveview {

namespace {
constexpr long kWideTrackingAFMode = 0x8003;
}

LiveviewImageView::LiveviewImageView(KVTCtrlLiveview* controller)
    : LiveLayer("10-image"), controller_(controller) {}

void LiveviewImageView::setImage(QImage image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

double LiveviewImageView::imageScale() const { return ImageScale(boundsSize(), imageSize()); }

RectD LiveviewImageView::imageRectInImageView() const { return ImageRectInView(boundsSize(), imageSize()); }

RectD LiveviewImageView::getValidateAFRect() const {
  const RectD r = imageRectInImageView();
  if (r.IsZero() || validAFShare_ == nullptr) return {};
  const SizeD share = validAFShare_();
  return CentredIn(r, {r.width * share.width, r.height * share.height});
}

void LiveviewImageView::drawAFRect() {
  isDrawAFRect_ = true;
  lastTime_ = port::clock().now();
  setNeedsDisplay();
}

void LiveviewImageView::setAspectRatio(float x, float y) {
  aspectX_ = x;
  aspectY_ = y;
}

void LiveviewImageView::showAFBorder() {
  afBorder_ = !afBorder_;
  setNeedsDisplay();
}

void LiveviewImageView::changeCursorImage(bool on) {
  isSpoitMode_ = on;
  setMouseTrackingArea();
  if (!on) spoitCursorRect_ = false;
}

void LiveviewImageView::setEnableSpoitMode(bool enable) {
  const bool changed = enable != isEnableSpoitMode_;
  isEnableSpoitMode_ = enable;
  // Repeating the same value leaves the flag as the last entry or exit set it.
  if (changed && isSpoitMode_) spoitCursorRect_ = enable;
}

void LiveviewImageView::mouseEntered() {
  if (isSpoitMode_) spoitCursorRect_ = isEnableSpoitMode_;
}

void LiveviewImageView::mouseExited() {
  if (isSpoitMode_) spoitCursorRect_ = false;
}

bool LiveviewImageView::showsSpoitCursorAt(PointD p) const {
  const RectD& r = spoitCursorRect_ ? trackingArea_ : RectD{};
  return isSpoitMode_ && !r.IsZero() && p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

RectD LiveviewImageView::getSpoitCursorRect() const {
  RectD r = imageRectInImageView();
  if (spoitArea_ == nullptr) return r;
  // The area's origin counts from the image's corner, and its size replaces the image's. With the
  // image at (10, 20), an area of {5, 0, 100, 80} gives {15, 20, 100, 80}.
  if (std::optional<RectD> area = spoitArea_(r)) {
    if (area->x > 0) r.x += area->x;
    if (area->y > 0) r.y += area->y;
    r.width = area->width;
    r.height = area->height;
  }
  return r;
}

void LiveviewImageView::frameDidChange() {
  if (changeFrameDelegate_ != nullptr) changeFrameDelegate_->viewFrameDidChange();
  setMouseTrackingArea();
}

void LiveviewImageView::draw(QPainter& painter) const {
  const RectD r = imageRectInImageView();
  if (!image_.isNull() && !r.IsZero()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ToQt(r), image_);
  }
  const RectD af = getValidateAFRect();
  if (!af.IsZero() && !(af == currentAFAreaRect_)) {
    // Stored before the delegate runs, so an unchanged rectangle is not reported again at the next
    // repaint.
    currentAFAreaRect_ = af;
    if (delegate_ != nullptr) delegate_->notifyResizeLiveView();
  }
  drawLiveviewImage(painter, port::clock().now());
}

void LiveviewImageView::drawLiveviewImage(QPainter& painter, std::chrono::steady_clock::time_point now) const {
  if (!isDrawAFRect_) return;
  if (controller_ != nullptr && !controller_->IsSameUserSettingAFMode(kWideTrackingAFMode)) {
    const float* f = controller_->m_FocusFrameRect;
    painter.setPen(QPen(QColor::fromRgbF(0, 1, 0, 1), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToQt(RectD{f[0], f[1], f[2], f[3]}));
    // Drawn again until the second is over.
    const_cast<LiveviewImageView*>(this)->setNeedsDisplay();
  }
  // Tested after drawing, so a late first repaint still shows the frame once.
  if (now - lastTime_ > kAFRectShown) isDrawAFRect_ = false;
}

}  // namespace liveview
