// The captured preview while live view is off: its rebuild on a worker when the display point
// moved (requests coalesce; a build that sees a newer request or a pan gives up and runs again with
// the newest state), and the preview hand tool, which pans the preview's zoomed copy and sends the
// display point it reached on release.
#include <QMouseEvent>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/guideline_view.h"
#include "liveview/histogram_feed.h"
#include "liveview/liveview.h"
#include "liveview_controller_links.h"
#include "liveview_interaction/hand_tool_steps.h"
#include "liveview_interaction/preview_hand_tool_view.h"
#include "port/appkit/geometry.h"
#include "port/dispatch.h"

using liveview::LivePicture;
using liveview::PointD;

// What one rebuild carries from main to the worker. It is captured by value, so the request record
// and the drag flag stay valid even when the view goes first; view is a bare pointer, dereferenced
// just inside blocks that OnMainWhileAlive runs.
struct Liveview::PreviewBuild {
  KVTCtrlLiveview* controller;
  std::weak_ptr<bool> alive;
  Liveview* view;  // reached on main only, while alive
  std::shared_ptr<liveview_ui::PreviewBuildRequests> requests;
  std::shared_ptr<std::atomic<bool>> dragging;
};

namespace {

// Runs fn on main while the view lives; false when it has gone or main has stopped.
bool OnMainWhileAlive(const std::weak_ptr<bool>& alive, const std::function<void()>& fn) {
  bool ran = false;
  port::dispatch::SyncOnMainQueue([&] {
    // The token is tested inside the main block, not before queueing it, because the view can go
    // while the block waits its turn.
    if (!alive.lock()) return;
    fn();
    ran = true;
  });
  return ran;
}

}  // namespace

void Liveview::RequestPreviewBuild() {
  // A false answer queues no second worker block, so builds do not pile up while the display point
  // keeps moving.
  if (!previewBuilds_->Request()) return;
  const PreviewBuild build{Controller(), mainToken_, this, previewBuilds_, isPreviewHandtoolDragging_};
  port::dispatch::GlobalQueue()->Async([build] { build.requests->Run([&] { return createPreviewImage(build); }); });
}

// False comes from the checkpoints alone and asks for another run. True ends the work, also when
// the view has gone, there are no image bytes or the JPEG does not decode, since a repeat would
// gain nothing.
bool Liveview::createPreviewImage(const PreviewBuild& build) {
  KVTCtrlLiveview& c = *build.controller;
  // Asked between the costly steps, so an outdated build stops before the next one; a step already
  // begun runs to its end.
  const auto checkpoint = [&] { return build.requests->StillNewest() && !build.dragging->load(); };
  if (build.alive.expired()) return true;
  const std::vector<std::uint8_t> bytes = liveview_links::CopyPostImage(c);
  if (bytes.empty()) return true;
  // Read once and kept, so the later branches agree even if the controller's state changes during
  // the build.
  const bool isPreview = c.IsPreviewImage();
  if (!checkpoint()) return false;
  std::optional<LivePicture> decoded = liveview::DecodeJpeg(bytes.data(), bytes.size());
  if (!decoded) return true;
  auto picture = std::make_shared<LivePicture>(std::move(*decoded));
  // The crop runs on main because it is the view's own method. When it returns nothing, the
  // uncropped picture carries on.
  if (c.GetZoomValue() > 100) {
    const bool ran = OnMainWhileAlive(build.alive, [&] {
      if (std::optional<LivePicture> cropped = build.view->imageSetSizeForZoom(*picture))
        picture = std::make_shared<LivePicture>(std::move(*cropped));
    });
    if (!ran) return true;
  }
  if (!checkpoint()) return false;
  const bool histogram = liveview_links::HistogramShown(c);
  // A preview without a histogram has nothing to do here, so the blocking trip to main is skipped.
  if (histogram || !isPreview) {
    const bool ran = OnMainWhileAlive(build.alive, [&] {
      if (histogram) {
        build.view->calculationCurrentPositionHistogram(*picture, false);
        liveview_links::WithHistogram(c, [](KVTCtrlHistogram& h) { h.Update(KVT_EVENTTYPE_HISTOGRAM_UPDATE, nullptr); });
      }
      // A preview is only shown; the pointer readout keeps reading the captured image.
      if (!isPreview) build.view->SetTargetImage(*picture);
    });
    if (!ran) return true;
  }
  if (!checkpoint()) return false;
  // Comes after the histogram calculation, which must read the picture before the warning is
  // painted.
  if (liveview_links::WarningOn(c))
    liveview_links::WithHistogram(c, [&](KVTCtrlHistogram& h) { liveview::PaintClippingWarning(h, *picture, false); });
  if (!checkpoint()) return false;
  QImage shown = ToQImage(picture);
  OnMainWhileAlive(build.alive, [&] {
    Liveview& v = *build.view;
    // The new image goes in before the panned copy is scaled back and hidden; the other order
    // would briefly uncover the old image.
    v._liveImageView->setImage(std::move(shown));
    v._previewHandToolView->updateScale(1);
    v._previewHandToolView->hide();
    if (isPreview)
      v.updateImageMaskImage(true);
    else if (!v._liveMaskView->isHidden())
      v.updateImageMaskImage(false);
    // A scroller step under way owns _currentPos, which refreshScroller would overwrite with the
    // controller's point.
    if (!v.isOnScroller_->load()) v.refreshScroller();
    // Brings back what HidePreviewCovers hid, and before the layout call below, which skips a
    // hidden guideline.
    if (v._guidelineView->isHidden() && liveview_links::GuidelineOn(c)) v._guidelineView->setHidden(false);
    if (!v._guidelineView->isHidden()) v.updateGuideline(false);
    if (v._overlayImageView->isHidden() && liveview_links::OverlayImageOn(c)) v._overlayImageView->show();
    v.updateOverlayPos();
    ++v.previewBuildsShown_;
  });
  return true;
}

// Preview hand tool -------------------------------------------------------------------------------

bool Liveview::isDraggablePreviewHandTool() const {
  KVTCtrlLiveview* c = Controller();
  return !_previewHandToolView->image().isNull() && c->GetZoomValue() != 100 && !c->GetIsProcessing();
}

// Tells whether something was hidden. Callers then feed the same event in again, and that second
// pass gets false because the covers are already hidden.
bool Liveview::HidePreviewCovers() {
  KVTCtrlLiveview* c = Controller();
  bool hid = false;
  if (liveview_links::GuidelineOn(*c) && !_guidelineView->isHidden()) {
    _guidelineView->setHidden(true);
    hid = true;
  }
  if (liveview_links::OverlayImageOn(*c) && !_overlayImageView->isHidden()) {
    _overlayImageView->hide();
    hid = true;
  }
  return hid;
}

void Liveview::ShowPreviewHandToolView() {
  // Raised first, so a running build gives up at its next checkpoint instead of hiding the copy
  // during the pan.
  isPreviewHandtoolDragging_->store(true);
  PlacePreviewHost();
  _previewHandToolView->show();
  _previewHandToolView->raise();
  // Paired with SetCommandFinish in mouseUpPreviewHandTool.
  Controller()->SetCommandStart();
}

void Liveview::PlacePreviewHost() {
  const liveview::RectD base = _liveBaseView->frame();
  previewHost_->setGeometry(port::appkit::FlipFrame(QRectF(base.x, base.y, base.width, base.height), height()).toRect());
}

void Liveview::mouseDownPreviewHandTool(QMouseEvent* event) {
  if (!isDraggablePreviewHandTool()) return;
  if (HidePreviewCovers()) return mousePressEvent(event);
  // Both points start equal, so a release without a drag has no travel.
  previewDragStart_ = previewDragLast_ = ViewPoint(event->position());
  ShowPreviewHandToolView();
}

void Liveview::mouseDraggedPreviewHandTool(QMouseEvent* event) {
  const PointD q = ViewPoint(event->position());
  const liveview_ui::PointD move =
      liveview_ui::PreviewDragMove(Controller()->GetRotateStat(), {previewDragLast_.x, previewDragLast_.y}, {q.x, q.y});
  _previewHandToolView->moveX(move.x, move.y);
  previewDragLast_ = q;
}

// The pan's travel in display-point steps, clamped by the preview's range; the rebuild follows the
// display point's event.
void Liveview::mouseUpPreviewHandTool() {
  // Lowered before the display point is sent: the rebuild that follows would fail its checkpoints
  // while the flag is up.
  isPreviewHandtoolDragging_->store(false);
  KVTCtrlLiveview* c = Controller();
  const KVTCtrlLiveview::DisplayPointPair display = c->DisplayPointNow();
  const PreviewHandToolView& v = *_previewHandToolView;
  // Uses the whole way from press to last point, not a sum of the single moves.
  const liveview_ui::DisplayTarget target = liveview_ui::PreviewReleaseTarget(
      c->GetRotateStat(), {previewDragStart_.x, previewDragStart_.y}, {previewDragLast_.x, previewDragLast_.y},
      _offsetX, _offsetY, display.x, display.y, {v.moveMinX(), v.moveMaxX(), v.moveMinY(), v.moveMaxY()});
  c->SetCommandFinish();
  c->SetDisplayPoint(target.x, target.y, true, false);
}
