// The live view's hand and zoom tools. The live hand tool moves a snapshot of the image in whole
// display-point steps and sends the display point on release; the zoom tools zoom one slider
// position at the clicked point. Camera work runs on workers; what they post back runs only while
// the view lives.
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/zoom_step.h"
#include "liveview/hand_tool_image_layer.h"
#include "liveview/liveview.h"
#include "liveview_interaction/af_area.h"
#include "liveview_interaction/hand_tool_steps.h"
#include "liveview_interaction/property_geometry.h"
#include "liveview_interaction/scroll_maps.h"
#include "platform/debuglog.h"
#include "port/dispatch.h"
#include "ui/texts.h"

using liveview::PointD;
using liveview::RectD;

namespace {

// Without a camera the answer is false, which stops the live hand tool at each of its three
// events.
bool CanMoveDisplay() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->CanMoveDisplayPosition();
}

}  // namespace

bool Liveview::isDraggableHandTool() const {
  return !_liveImageView->image().isNull() && Controller()->GetZoomValue() != 100;
}

// Turns Qt's y, counted from the top, into one counted from the bottom: at height 600, y 150
// becomes 450. The same subtraction turns it back, as mouseDraggedHandTool does for lastDragPoint.
PointD Liveview::ViewPoint(QPointF widgetPoint) const { return {widgetPoint.x(), height() - widgetPoint.y()}; }

void Liveview::refreshHandToolImageView() {
  // isDraggingImage_ stays set, so the release still goes through its normal cleanup.
  if (!isDraggingImage_->load() || handToolImage_->image().isNull()) return;
  handToolImage_->clearImage();
  handToolImage_->setFrameOrigin({0, 0});
}

// The image view's drawing of the frame area, in the image view's bounds (bottom-left).
void Liveview::ShowHandToolSnapshot(RectD area) {
  const liveview::SizeD bounds = _liveImageView->boundsSize();
  // A side below 1 would be cut to zero pixels. Returning here leaves isDraggingImage_ as it was.
  if (bounds.width < 1 || bounds.height < 1 || area.width < 1 || area.height < 1) return;
  QImage drawing(static_cast<int>(bounds.width), static_cast<int>(bounds.height), QImage::Format_ARGB32_Premultiplied);
  drawing.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the drawing is read below.
    QPainter painter(&drawing);
    painter.drawImage(_liveImageView->ToQt(_liveImageView->imageRectInImageView()), _liveImageView->image());
  }
  // toAlignedRect rounds outward, so an edge from 10.4 to 20.6 becomes 10 to 21 and partly covered
  // pixels are kept. The intersection matters because QImage::copy fills whatever lies outside the
  // image with transparent pixels.
  const QRect source = _liveImageView->ToQt(area).toAlignedRect().intersected(drawing.rect());
  handToolImage_->setFrame({0, 0, bounds.width, bounds.height});
  handToolImage_->setImage(drawing.copy(source), area);
  handToolImage_->setAlphaValue(0.5);
  // Raised once the snapshot is in place; mouseUpHandTool takes it as the sign that there is a
  // snapshot to clear.
  isDraggingImage_->store(true);
}

void Liveview::mouseDownHandTool(QMouseEvent* event) {
  if (!CanMoveDisplay()) return;
  // Despite its name this holds the display-point steps made since the press, not a place, so each
  // press starts it at zero. lastDragPoint is a real place, in widget coordinates.
  startDragPoint = {0, 0};
  lastDragPoint = event->position();
  if (!isDraggableHandTool()) return;
  KVTCtrlLiveview* c = Controller();
  // Read on main, because the worker must not touch the image view.
  const liveview::SizeD bounds = _liveImageView->boundsSize();
  const MainPoster post = MainQueuePoster();
  port::dispatch::GlobalQueue()->Async([this, c, bounds, post] {
    float x = 0, y = 0, w = 0, h = 0;
    // On failure no snapshot appears, but the drag still counts its steps and the release still
    // sends the display point.
    if (!c->GetFrameTransArea(static_cast<float>(bounds.width), static_cast<float>(bounds.height), &x, &y, &w, &h))
      return;
    post([this, x, y, w, h] { ShowHandToolSnapshot({x, y, w, h}); });
  });
}

void Liveview::mouseDraggedHandTool(QMouseEvent* event) {
  if (!CanMoveDisplay() || !isDraggableHandTool()) return;
  KVTCtrlLiveview* c = Controller();
  const KVTCtrlLiveview::DisplayPointPair display = c->DisplayPointNow();
  liveview_ui::HandDragInput in;
  in.rotation = c->GetRotateStat();
  // Both points are flipped, since the frames used below count y from the bottom too.
  const PointD last = ViewPoint(lastDragPoint), pointer = ViewPoint(event->position());
  in.last = {last.x, last.y};
  in.pointer = {pointer.x, pointer.y};
  in.offsetX = _offsetX;
  in.offsetY = _offsetY;
  in.zoom13 = c->IsLiveviewZoomingForFocusPoint13X();
  in.steps = {startDragPoint.x, startDragPoint.y};
  in.displayX = display.x;
  in.displayY = display.y;
  // The range on either side of the centre, cut to whole steps: 21 movable points give 10.
  in.halfX = static_cast<int>(std::trunc(getMovablePointX() * 0.5));
  in.halfY = static_cast<int>(std::trunc(getMovablePointY() * 0.5));
  const RectD picture = handToolImage_->frame();
  in.origin = {picture.x, picture.y};
  const RectD container = _handToolContainer->frame(), image = _liveImageView->frame();
  const liveview_ui::HandDragResult step = liveview_ui::HandToolDragStep(
      in,
      [c](liveview_ui::PointD p) {
        c->ConvertLiveviewDisplayPoint(&p.x, &p.y);
        return p;
      },
      [&](liveview_ui::PointD origin) {
        // The snapshot's container moved by the origin still overlaps the image.
        const double x = container.x + origin.x, y = container.y + origin.y;
        // The comparisons are strict, so touching edges do not count as overlap: a container moved
        // to x 100 beside an image that ends at 100 gives false.
        return x < image.x + image.width && image.x < x + container.width && y < image.y + image.height &&
               image.y < y + container.height;
      });
  // Taken over even when no whole step was made; the return below then leaves the navigation and
  // the snapshot where they are.
  startDragPoint = {step.steps.x, step.steps.y};
  lastDragPoint = QPointF(step.last.x, height() - step.last.y);
  if (!step.stepped) return;
  // Shows the place the drag has reached so far. The controller's display point is not set until
  // the release, so the steps keep counting from the same start.
  c->syncNavigation(static_cast<int>(std::trunc(display.x + step.steps.x)),
                    static_cast<int>(std::trunc(display.y + step.steps.y)));
  handToolImage_->setFrameOrigin({step.origin.x, step.origin.y});
}

void Liveview::mouseUpHandTool(QMouseEvent*) {
  // An earlier release is still being carried out, and this one is ignored.
  if (isLiveviewHandtoolProcessing_->load()) return;
  setCursor(kCursorOpenHand);
  if (!CanMoveDisplay() || !isDraggableHandTool()) return;
  KVTCtrlLiveview* c = Controller();
  const KVTCtrlLiveview::DisplayPointPair display = c->DisplayPointNow();
  const liveview_ui::DisplayTarget target = liveview_ui::HandToolReleaseTarget(
      {startDragPoint.x, startDragPoint.y}, display.x, display.y, static_cast<int>(std::trunc(getMovablePointX() * 0.5)),
      static_cast<int>(std::trunc(getMovablePointY() * 0.5)));
  // Raised on main before the work is queued, so a second release cannot slip in between.
  isLiveviewHandtoolProcessing_->store(true);
  auto processing = isLiveviewHandtoolProcessing_;
  auto dragging = isDraggingImage_;
  const MainPoster post = MainQueuePoster();
  port::dispatch::GlobalQueue()->Async([this, c, target, processing, dragging, post] {
    // The camera may have gone while the block waited. The flag has to be lowered on this way out
    // as well, or later releases would be ignored.
    if (!c->isCameraConnect()) {
      processing->store(false);
      return;
    }
    c->SetDisplayPoint(target.x, target.y, true, true);
    // Reads and clears the flag in one step. Without a snapshot there is nothing to tidy on main,
    // so processing ends right here.
    if (!dragging->exchange(false)) {
      processing->store(false);
      return;
    }
    // Cleared on main even when the view has gone meanwhile.
    port::dispatch::MainQueue()->Async([processing] { processing->store(false); });
    post([this] {
      handToolImage_->clearImage();
      handToolImage_->setFrameOrigin({0, 0});
    });
  });
}

// The zoom tools: one slider position in or out, at the clicked point. The clicked focus area is
// worked out on the worker, which talks to the camera for it while live view runs.
void Liveview::mouseDownZoomTool(QMouseEvent* event) {
  KVTCtrlLiveview* c = Controller();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || c->GetIsProcessing() || !camera->CanMoveDisplayPosition()) return;
  // The slider's range and the new place's magnification come from the camera's zoom list, which
  // the worker reads when it is not cached yet.
  const int sliderIndex = c->GetZoomSliderIndex();
  const bool zoomIn = c->m_bZoomInTool.load();
  const PointD p = ImageViewPoint(event->position());
  // Tested before the zoom request is claimed, so a click beside the image has nothing to give
  // back.
  if (!isInImageRect(p)) {
    isMouseEventEnable_ = true;
    return;
  }
  // Called here because it reads view sizes, which belong to main; the worker's focus-area request
  // comes afterwards.
  SetCurrentFocusAreaInfo();
  const bool running = geometry_.Get().liveviewRunning;
  std::optional<SDK_FocusArea> preview;
  if (!running) {
    // A preview's area is its display point moved by the click's steps from the centre.
    const liveview::SizeD bounds = _liveImageView->boundsSize();
    const KVTCtrlLiveview::DisplayPointPair display = c->DisplayPointNow();
    const int hx = c->GetZoomFocusPointX() / 2, hy = c->GetZoomFocusPointY() / 2;
    // INT64_MIN marks a coordinate as not worked out. It stays when the offsets are not positive,
    // and the worker then reports the click as out of range.
    SDK_FocusArea area{{INT64_MIN, INT64_MIN, INT64_MIN}};
    if (_offsetX > 0 && _offsetY > 0) {
      // With a width of 800, a click at x 500 and _offsetX 30, 100 / 30 rounds up to 4 steps; from
      // display.x 5 that makes 9, which hx 7 limits to 7. Left of the centre, x 350 gives -1.67
      // and so -1.
      area.value[0] = std::clamp(static_cast<long>(std::ceil((p.x - bounds.width / 2) / _offsetX)) + display.x,
                                 static_cast<long>(-hx), static_cast<long>(hx));
      area.value[1] = std::clamp(static_cast<long>(std::ceil((p.y - bounds.height / 2) / _offsetY)) + display.y,
                                 static_cast<long>(-hy), static_cast<long>(hy));
    }
    preview = area;
  }
  if (!camera->CanZoom()) return;
  bool idle = false;
  // Claims the zoom in one atomic step, so a click during a pending request is dropped. The tests
  // that can refuse the click come before it and need no release.
  if (!c->m_bZoomRequesting.compare_exchange_strong(idle, true)) return;
  const bool live = c->NavLiveSelected();
  // On a preview the command lasts until the worker is done, so both of the worker's exits call
  // SetCommandFinish.
  if (!live) c->SetCommandStart();
  std::shared_ptr<liveview::ZoomStep> step = liveview::ZoomStep::Begin();
  const MainPoster post = MainQueuePoster();
  port::dispatch::GlobalQueue()->Async([this, c, camera, sliderIndex, zoomIn, p, preview, live, step, post] {
    // Starts from the slider position read at the click, while the number of positions is asked
    // for here on the worker.
    const int index = liveview_ui::ZoomToolIndex(sliderIndex, static_cast<int>(c->GetSliderIndexNum()), zoomIn);
    const int zoom = c->GetSliderIndexZoom(index);
    SDK_FocusArea area{{INT64_MIN, INT64_MIN, INT64_MIN}};
    if (preview) {
      area = *preview;
    } else {
      // A camera that zooms without seamless live view is put into live view mode before the
      // clicked area is asked for.
      if (camera->IsCameraZooming(zoom) && !camera->IsLiveviewSeanlessSupport()) c->SetLiveViewMode();
      c->GetClickedFocusArea(static_cast<float>(p.y), static_cast<float>(p.x), area, true, false, false);
    }
    if (area.value[0] == INT64_MIN || area.value[1] == INT64_MIN) {
      debugmsg("[%s] click point is out of range.", "-[Liveview mouseDownZoomTool:]");
      c->m_bZoomRequesting.store(false);
      if (!live) c->SetCommandFinish();
      return;
    }
    const int h = static_cast<int>(area.value[0]), v = static_cast<int>(area.value[1]);
    if (live) {
      // The display point is set before the zoom, so the zoom lands on the clicked place. The
      // tool's own point follows only when the call returned 0 and the camera is seamless.
      if (c->SetDisplayPoint(h, v, false, true) == 0 && camera->IsLiveviewSeanlessSupport())
        c->UpdateDisplayPointForTool(h, v);
    } else {
      // A preview just stores the point in the controller, without a SetDisplayPoint call.
      c->m_nDisplayPointX.store(h);
      c->m_nDisplayPointY.store(v);
    }
    const long result = c->SetZoomValueForTool(zoom, false, true, true);
    if (!live) c->SetCommandFinish();
    // As on the screen controls' roads: a zoom the camera did not take is told.
    if (result != 0)
      post([this] { zoomRefusedNotice_.Show(window(), ui::Text("LiveView_Zoom_Refused")); });
  });
}

void Liveview::SetCurrentFocusAreaInfo() {
  KVTCtrlLiveview* c = Controller();
  const bool running = geometry_.Get().liveviewRunning;
  // While live view runs the image view supplies the valid rectangle; for a preview it is worked
  // out from the image and view sizes.
  const RectD r = running ? _liveImageView->getValidateAFRect() : getValidateImageArea();
  // Without an AF area view, the image view's width is used instead.
  c->m_lAFAreaViewWidth = static_cast<long>(_afAreaView != nullptr ? _afAreaView->width() : _liveImageView->boundsSize().width);
  c->SetValidateImageRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                          static_cast<float>(r.height));
  c->SetMovablePoint(getMovablePointX(), getMovablePointY());
}

RectD Liveview::getValidateImageArea() const {
  const liveview::SizeD bounds = _liveImageView->boundsSize(), image = _liveImageView->imageSize();
  const liveview_ui::RectD r = liveview_ui::FitImageRect({image.width, image.height}, {0, 0, bounds.width, bounds.height});
  return {r.x, r.y, r.width, r.height};
}
