// The roads of an image onto the screen: a live frame (event 3, on the live-view queue) and the
// captured or preview image (102, 0x102, 0x2002, on the raising thread). Each decodes once, does
// its image work off the main thread, and hands the finished picture to the main queue.
#include <QLabel>
#include <QScrollBar>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "controllers/liveview/liveview_camera_link.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/histogram_feed.h"
#include "liveview/liveview.h"
#include "liveview/zoom_crop.h"
#include "liveview_controller_links.h"
#include "liveview_interaction/preview_hand_tool_view.h"
#include "liveview_interaction/property_geometry.h"
#include "platform/debuglog.h"
#include "port/clock.h"
#include "port/dispatch.h"

using liveview::LivePicture;
using liveview_links::HistogramShown;
using liveview_links::WarningOn;
using liveview_links::WithHistogram;

namespace {

// While this is true, ProcessLiveFrame() keeps new frames out of the image view but still updates
// its overlays. No camera counts as not open.
bool FinderGridWindowOpen() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->m_bFinderGridMode.load() != 0;
}

// The newest frame's bytes, copied under the frame lock; its length bounded by the buffer.
std::vector<std::uint8_t> CopyFrame(KVTCtrlLiveview& c) {
  // Size and bytes are read under one lock, so the length belongs to the bytes copied with it. A
  // negative size is clamped to 0 and gives an empty vector. Decoding happens after the lock is
  // released, so the writer is held up for the copy alone.
  c.LiveViewImageDataEnterCriticalSection();
  const long length = std::clamp(*c.GetLiveImageDataSize(), 0L, KVTCtrlLiveview::kLiveImageBufferSize);
  std::vector<std::uint8_t> bytes(c.GetLiveImageData(), c.GetLiveImageData() + length);
  c.LiveViewImageDataLeaveCriticalSection();
  return bytes;
}

}  // namespace

// Wraps the picture without copying its pixels. Finish all painting before calling this, since the
// returned image reads the same memory. A null or empty picture gives a null image.
QImage Liveview::ToQImage(std::shared_ptr<LivePicture> picture) {
  if (!picture || picture->empty()) return {};
  // A shared pointer on the heap keeps the pixels alive. Qt calls the cleanup function when the
  // last QImage sharing this buffer is gone, and that deletes the holder and releases the picture.
  auto* holder = new std::shared_ptr<LivePicture>(picture);
  // The stride is passed explicitly, so rows may carry padding. Any layout other than RGBA is
  // handed over as ARGB32.
  return QImage(
      picture->pixels.data(), static_cast<int>(picture->width), static_cast<int>(picture->height),
      static_cast<qsizetype>(picture->bytesPerRow),
      picture->layout == liveview::kLayoutRGBA ? QImage::Format_RGBA8888 : QImage::Format_ARGB32,
      [](void* p) { delete static_cast<std::shared_ptr<LivePicture>*>(p); }, holder);
}

// Runs on several threads: the live-view queue and whichever threads deliver events. The lock
// keeps two refreshes from mixing their read, compare and store steps, which would lose or repeat
// a mask update.
void Liveview::RefreshGeometry() {
  std::lock_guard<std::mutex> g(geometryRefreshLock_);
  liveview::RefreshDisplayGeometry(*Controller(), geometry_, {imageRectWidth_.load(), imageRectHeight_.load()});
  // The mask follows a new picture area at once: shown, it is not rebuilt with each frame.
  const liveview::FrameArea area =
      liveview::ReadFrameArea(*Controller(), {imageViewWidth_.load(), imageViewHeight_.load()});
  // Has to be read before Set(), or the comparison below would see the new area on both sides and
  // never post.
  const liveview::FrameArea before = frameArea_->Get();
  frameArea_->Set(area);
  if (area.view != before.view || area.area != before.area) PostToMain([this] { SetMaskImage(); });
}

// The pixels are copied before the lock is taken, so readers wait for no more than a pointer swap.
// The stored picture is const: whoever wants to paint on it makes a copy first, as
// RedisplayWithWarning() does.
void Liveview::SetTargetImage(const LivePicture& picture) {
  auto copy = std::make_shared<const LivePicture>(picture);
  std::lock_guard<std::mutex> g(m_cs_CGIImage);
  targetImage_ = std::move(copy);
}

// A reader that already has the pointer keeps its picture; later readers get null.
void Liveview::DropTargetImage() {
  std::lock_guard<std::mutex> g(m_cs_CGIImage);
  targetImage_.reset();
}

// The lock covers copying the pointer. The caller then reads the picture without it and must
// handle null.
std::shared_ptr<const LivePicture> Liveview::targetImage() const {
  std::lock_guard<std::mutex> g(m_cs_CGIImage);
  return targetImage_;
}

// Zoom crop -------------------------------------------------------------------------------------

std::optional<LivePicture> Liveview::imageSetSizeForZoom(LivePicture picture) {
  // Run this on the main thread, as both callers do through SyncOnMainQueue(), because it reads
  // _offsetX, _offsetY and _currentPos. It gathers the controller's zoom state and the view size,
  // and leaves the choice of rectangle to ZoomCropRect().
  KVTCtrlLiveview* c = Controller();
  liveview::ZoomCropInput in;
  in.width = double(picture.width);
  in.height = double(picture.height);
  in.zoom = c->GetZoomValue();
  in.throughZoom = c->m_dAppZoom;
  // A negative m_dAppZoom, which disconnectCamera() can leave behind, makes the navigator size be
  // computed again from this picture. That comes before the m_dZoomImage values are read below, so
  // they are taken after the recalculation.
  if (in.throughZoom < 0) {
    c->SetOrgImageSize(in.width, in.height);
    c->calcNaviSize();
  }
  in.zoomedX = c->m_dZoomImageX;
  in.zoomedY = c->m_dZoomImageY;
  in.zoomedWidth = c->m_dZoomImageWidth;
  in.zoomedHeight = c->m_dZoomImageHeight;
  const liveview::DisplayGeometry g = geometry_.Get();
  in.appZoom = c->GetAppZoom();
  CKVCamera* camera = CKVCamera::GetInstance();
  in.throughZoomingValue = camera != nullptr && camera->IsThroughZooming(in.zoom);
  // The valid part is a share of the decoded size: a width of 1920 with a share of 0.5 gives 960.
  in.validWidth = in.width * g.validShareX;
  in.validHeight = in.height * g.validShareY;
  in.movablePointY = c->m_nMovablePointY;
  in.imageViewWidth = imageViewWidth_.load();
  in.imageViewHeight = imageViewHeight_.load();
  in.offsetX = _offsetX;
  in.offsetY = _offsetY;
  in.posX = _currentPos.x;
  in.posY = _currentPos.y;
  const std::optional<liveview::PixelRect> rect = liveview::ZoomCropRect(in);
  // No rectangle means no crop, and the whole picture goes back. An empty result can therefore
  // come from CropPicture() alone.
  if (!rect) return picture;
  return liveview::CropPicture(picture, *rect);
}

// Warning, histogram, readout ---------------------------------------------------------------------

LivePicture Liveview::getWarnImageData(LivePicture picture) {
  // The histogram controller takes part in the painting, so without one registered the picture
  // comes back unchanged.
  KVTCtrlLiveview* c = Controller();
  const bool live = geometry_.Get().liveviewRunning;
  WithHistogram(*c, [&](KVTCtrlHistogram& h) { liveview::PaintClippingWarning(h, picture, live); });
  return picture;
}

void Liveview::calcHistogramData(const LivePicture& picture) {
  // An empty picture feeds nothing, so the histogram controller is not called for it.
  if (picture.empty()) {
    debugmsg("%s CGImageRef == nil", "-[Liveview calcHistogramData:]");
    return;
  }
  KVTCtrlLiveview* c = Controller();
  const bool live = geometry_.Get().liveviewRunning;
  WithHistogram(*c, [&](KVTCtrlHistogram& h) { liveview::FeedHistogram(h, picture, live); });
}

void Liveview::calculationCurrentPositionHistogram(const LivePicture& picture, bool) {
  KVTCtrlLiveview* c = Controller();
  const float x = c->m_fReadoutPointX, y = c->m_fReadoutPointY;
  // A coordinate of -1 means there is no pointer to read under. The value is stored as exactly
  // -1.0f, so comparing floats for equality works here.
  if (x == -1.0f || y == -1.0f) return;
  // The main thread updates this scale when it shows a new image, while this method also runs on
  // the frame's thread, hence the atomic load.
  const float scale = static_cast<float>(readoutScale_.load());
  WithHistogram(*c, [&](KVTCtrlHistogram& h) { liveview::ReadPixelUnderPointer(h, picture, x, y, scale); });
}

// Event 3 ---------------------------------------------------------------------------------------

void Liveview::ProcessLiveFrame() {
  // Each early return drops the frame and leaves the screen as it was. Nothing here waits for the
  // main thread except the crop at a zoom above 100; the other view work is posted.
  KVTCtrlLiveview* c = Controller();
  const std::vector<std::uint8_t> bytes = CopyFrame(*c);
  std::optional<LivePicture> decoded = liveview::DecodeJpeg(bytes.data(), bytes.size());
  if (!decoded) return;  // a broken frame: the last image stays
  auto picture = std::make_shared<LivePicture>(std::move(*decoded));
  const double w = double(picture->width), h = double(picture->height);
  // The size goes to the controller before RefreshGeometry(), which reads the controller, so the
  // geometry matches this frame.
  if (w != c->m_dOrgImageWidth || h != c->m_dOrgImageHeight) c->SetOrgImageSize(w, h);
  RefreshGeometry();
  // One copy serves the whole frame, so its blocks agree with each other even if another thread
  // refreshes the geometry meanwhile.
  const liveview::DisplayGeometry g = geometry_.Get();
  const int zoom = c->GetZoomValue();
  if (zoom <= 100) {
    const KVTCtrlLiveview::DisplayPointPair point = c->DisplayPointNow();
    const bool sportsOn = g.sportsFinderOn, sports = g.sportsFinder;
    // The mask view is wanted when the camera supports it and the setting is not 1. Support with a
    // setting of 1 gives false, and the block below hides the view.
    const bool mask = g.maskSettingSupport && g.maskSetting != 1;
    PostToMain([this, point, sportsOn, sports, mask] {
      _currentPos = {double(point.x), double(point.y)};
      if (sportsOn) {
        // Testing the hidden state first means the mask image is rebuilt when the frame appears or
        // goes, not with each live frame.
        if (_cropAreaFrameView->isHidden()) {
          _cropAreaFrameView->setHidden(false);
          _cropAreaFrameView->setNeedsDisplay();
          updateImageMaskImage(false);
        }
      } else if (sports && !_cropAreaFrameView->isHidden()) {
        _cropAreaFrameView->setHidden(true);
        updateImageMaskImage(false);
      }
      if (mask) {
        if (_maskSettingView->isHidden()) {
          _maskSettingView->setHidden(false);
          _maskSettingView->setNeedsDisplay();
          _maskSettingView->setMaskSetting(true);
          updateImageMaskImage(false);
        }
      } else if (!_maskSettingView->isHidden()) {
        _maskSettingView->setHidden(true);
        updateImageMaskImage(false);
      }
    });
  } else {
    // The crop reads the view's size and display point, which the main thread owns.
    port::dispatch::SyncOnMainQueue([&] {
      // The picture is moved into the crop, so the original pixels are gone afterwards. A failed
      // crop leaves a null pointer, and the check below drops the frame.
      std::optional<LivePicture> cropped = imageSetSizeForZoom(std::move(*picture));
      picture = cropped ? std::make_shared<LivePicture>(std::move(*cropped)) : nullptr;
    });
    if (!picture) return;
    const bool sports = g.sportsFinder, mask = g.maskSettingSupport;
    PostToMain([this, sports, mask] {
      if (sports && !_cropAreaFrameView->isHidden()) {
        _cropAreaFrameView->setHidden(true);
        updateImageMaskImage(false);
      }
      if (mask && !_maskSettingView->isHidden()) {
        _maskSettingView->setHidden(true);
        updateImageMaskImage(false);
      }
    });
  }
  // Reads the pixel before any warning is painted, so the readout shows the picture's own colour.
  if (HistogramShown(*c)) calculationCurrentPositionHistogram(*picture, true);
  // Stored before the warning is painted, so RedisplayWithWarning() and PointerReadout() later
  // work on clean pixels. At a zoom above 100 this is the cropped picture.
  SetTargetImage(*picture);
  // The histogram is drawn from one frame a second; the warning paints every frame.
  if (WarningOn(*c)) {
    *picture = getWarnImageData(std::move(*picture));
  } else if (c->IsHistogramFrame()) {
    calcHistogramData(*picture);
    calculationCurrentPositionHistogram(*picture, true);
  }
  _dVisibleAngleRatioLiveview = g.visibleAngleRatio;
  const bool running = g.liveviewRunning;
  const bool canMove = g.canMoveDisplayPosition;
  // From here on the QImage shares the picture's memory, so the pixels must not be changed any
  // more.
  QImage image = ToQImage(picture);
  const double ratio = _dVisibleAngleRatioLiveview.load();
  // Without drisk the value is empty and the overlay keeps its present adjustment. With it, the
  // controller's scale applies up to 100 and 1.0 above.
  const std::optional<double> blackBelt =
      g.drisk ? std::optional<double>(zoom <= 100 ? c->GetAdjustScaleInBlackBelt() : 1.0) : std::nullopt;
  PostToMain([this, image = std::move(image), zoom, running, canMove, ratio, blackBelt]() mutable {
    _overlayImageView->setViewAngleRatio(ratio);
    if (blackBelt) _overlayImageView->setAdjustInBlackBeltRatio(*blackBelt);
    // isZooming still holds the zoom of the last image shown. Going from 100 to 200 turns the
    // scrollers on, from 200 to 400 leaves them alone, and from 200 to 100 turns them off.
    if (zoom <= 100) {
      if (zoom != isZooming) SetScrollers(false);
    } else if (zoom != isZooming && isZooming == 100) {
      SetScrollers(true);
    }
    if (zoom != isZooming) {
      _overlayImageView->changeZoomVal(zoom);
      // Coming back from a crop, the display point is read afresh before the document is resized
      // with it in place.
      if (zoom <= 100 && isZooming > 100) {
        const KVTCtrlLiveview::DisplayPointPair point = Controller()->DisplayPointNow();
        _currentPos = {double(point.x), double(point.y)};
      }
      resizeDocumentView(true);
      // Set after the tests above, which need the old value. Moving it up would make every zoom
      // change look like none.
      isZooming = zoom;
      _hScroller->setEnabled(canMove);
      _vScroller->setEnabled(canMove);
    }
    // A frame that arrives while live view is not marked as running is not shown, though the mask,
    // guideline and overlay below are still updated.
    if (running && !FinderGridWindowOpen()) {
      _liveImageView->setImage(std::move(image));
      // Read after setImage(), so the scale belongs to the image now on screen.
      readoutScale_ = _liveImageView->imageScale();
      ++framesShown_;
    }
    if (_liveMaskView->isHidden()) updateImageMaskImage(false);
    if (!_guidelineView->isHidden()) updateGuideline(true);
    updateOverlayPos();
  });
  // OnFrame() gives a mean on some frames and nothing on others, and the label changes when there
  // is one. Frames dropped by a return above are not counted.
  std::optional<double> mean;
  {
    std::lock_guard<std::mutex> lock(frameRateLock_);
    mean = frameRate_.OnFrame(port::clock().now());
  }
  if (mean) {
    debugmsg("framerate=%lf", *mean);
    const double value = *mean;
    PostToMain([this, value] { ShowFrameRate(value); });
  }
}

// Events 102, 0x102, 0x2002 ------------------------------------------------------------------------

void Liveview::ProcessCapturedImage(long event) {
  KVTCtrlLiveview* c = Controller();
  debugmsg("calc KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED");
  RefreshGeometry();
  const liveview::DisplayGeometry g = geometry_.Get();
  const bool sports = g.sportsFinder, maskSupport = g.maskSettingSupport;
  // The live-only views are hidden before the connection check, so they go even when the camera is
  // already gone.
  PostToMain([this, sports, maskSupport] {
    if (sports && !_cropAreaFrameView->isHidden()) _cropAreaFrameView->setHidden(true);
    if (maskSupport && !_maskSettingView->isHidden()) _maskSettingView->setHidden(true);
  });
  if (!c->isCameraConnect()) return;
  if (event == KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED) {
    // Drops the last live frame, so a warning switched before a new picture is stored finds
    // nothing to redisplay.
    DropTargetImage();
    SyncOverlayRatios();
    PostToMain([this] { refreshHandToolImageView(); });
  } else if (event == KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE) {
    _overlayImageView->setViewAngleRatio(c->GetVisibleAngleRatio());
    PostToMain([this] { _overlayImageView->changeZoomVal(0); });
  }
  const bool navigatorOff = !c->NavLiveSelected();
  KVTLiveviewCameraLink* cameraLink = KVTLiveviewCameraLink::Installed();
  const bool willRestart = cameraLink != nullptr && cameraLink->IsWillRestartLiveviewFromShoot();
  bool fromFocusBracketing = false;
  {
    auto held = c->m_pSequentialShooting.Hold();
    if (auto* link = held.as<KVTLiveviewFocusBracketingLink>()) fromFocusBracketing = link->IsLiveViewStartFromFocusBKT();
  }
  // Three cases go on: the navigator is off and no restart after a shot is due, live view was
  // started by focus bracketing, or it is being stopped for a live function. With the navigator on
  // and neither of the other two, the method ends here and the screen keeps its image.
  if (!((navigatorOff && !willRestart) || fromFocusBracketing || c->IsStoppingLiveviewForLiveFunction())) return;

  const std::vector<std::uint8_t> bytes = liveview_links::CopyPostImage(*c);
  // With no held image the view falls back to the initial picture without scrollers. A held image
  // that fails to decode, further down, leaves the present picture in place.
  if (bytes.empty()) {
    PostToMain([this] {
      ShowInitialImage();
      SetScrollers(false);
      resizeDocumentView(false);
      if (!_guidelineView->isHidden()) updateGuideline(false);
      updateOverlayPos();
      if (_isDispFPS) _lbl_rate->hide();
    });
    return;
  }
  const bool isPreview = c->IsPreviewImage();
  // One decode: the analysis copy is the whole picture, the display copy may be cropped and painted.
  std::optional<LivePicture> decoded = liveview::DecodeJpeg(bytes.data(), bytes.size());
  if (!decoded) {
    PostToMain([this] {
      if (!_guidelineView->isHidden()) updateGuideline(false);
      updateOverlayPos();
      if (_isDispFPS) _lbl_rate->hide();
    });
    return;
  }
  auto analysis = std::make_shared<LivePicture>(std::move(*decoded));
  // Both names point to one picture until a crop or the warning needs its own, which spares a copy
  // in the plain case.
  auto display = analysis;
  const double w = double(analysis->width), h = double(analysis->height);
  if (w != c->m_dOrgImageWidth || h != c->m_dOrgImageHeight) c->SetOrgImageSize(w, h);
  const int zoom = c->GetZoomValue();
  if (zoom > 100) {
    // Waiting for the block makes it valid to capture the locals by reference. The crop gets a
    // copy, because the histogram below still needs the whole picture, and a failed crop shows the
    // whole picture instead of dropping it.
    port::dispatch::SyncOnMainQueue([&] {
      std::optional<LivePicture> cropped = imageSetSizeForZoom(*analysis);
      display = cropped ? std::make_shared<LivePicture>(std::move(*cropped)) : analysis;
    });
  }
  if (event == KVT_EVENTTYPE_IMAGECAPTURED && HistogramShown(*c)) {
    calculationCurrentPositionHistogram(*display, false);
    WithHistogram(*c, [](KVTCtrlHistogram& hg) { hg.Update(KVT_EVENTTYPE_HISTOGRAM_UPDATE, nullptr); });
  }
  // A preview is not stored, so switching the warning goes back to the last picture stored before
  // it, if there is one.
  if (!isPreview) SetTargetImage(*display);
  if (WarningOn(*c)) {
    // Without this copy the warning would be painted into the analysis picture too, and the hand
    // tool view would show it.
    if (display == analysis) display = std::make_shared<LivePicture>(*analysis);
    *display = getWarnImageData(std::move(*display));
  } else if (!c->m_bPostHistogramReady.load()) {
    // Computed from the whole picture, not the crop. The flag set afterwards lets later events for
    // the same image, such as a navigator resize, restore the histogram instead; a new capture
    // clears it.
    debugmsg("calcHistgramData start");
    calcHistogramData(*analysis);
    debugmsg("calcHistgramData end");
    c->m_bPostHistogramReady = true;
    debugmsg("calculationCurrentPositionHistogram start");
    calculationCurrentPositionHistogram(*analysis, false);
    debugmsg("calculationCurrentPositionHistogram end");
    WithHistogram(*c, [](KVTCtrlHistogram& hg) { hg.Update(KVT_EVENTTYPE_IMAGECAPTURED, nullptr); });
  } else if (!g.liveviewRunning) {
    debugmsg("calcHistgramData restore");
    WithHistogram(*c, [](KVTCtrlHistogram& hg) { hg.RestoreHistogram(); });
    debugmsg("calcHistgramData restore End");
  }
  QImage shown = ToQImage(display);
  // With no crop and no warning both views share one image; otherwise the analysis picture gets a
  // wrapper of its own.
  QImage whole = display == analysis ? shown : ToQImage(analysis);
  PostToMain([this, shown = std::move(shown), whole = std::move(whole), zoom, event, isPreview]() mutable {
    if (zoom <= 100 && zoom != isZooming) SetScrollers(false);
    if (zoom > 100 && zoom != isZooming && isZooming == 100) SetScrollers(true);
    // At an unchanged zoom of 200, a stop or a capture still resizes the document, whereas a
    // navigator resize does not.
    if (zoom == isZooming) {
      if ((event == KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED || event == KVT_EVENTTYPE_IMAGECAPTURED) && zoom > 100)
        resizeDocumentView(false);
    } else {
      if (zoom <= 100 && isZooming > 100) {
        const KVTCtrlLiveview::DisplayPointPair point = Controller()->DisplayPointNow();
        _currentPos = {double(point.x), double(point.y)};
      }
      resizeDocumentView(false);
      isZooming = zoom;
    }
    _liveImageView->setImage(std::move(shown));
    // The hand tool view gets the whole unpainted picture, while the live view may show a crop
    // with the warning on it.
    _previewHandToolView->setImage(whole);
    KVTCtrlLiveview* ctrl = Controller();
    ctrl->SetRotateStat(ctrl->GetRotateSetting(), true);
    ctrl->updateNavRotation();
    doRotate();
    // After the turn, whose new frame sets the mask by the live-image switch alone: a preview's
    // mask stays forced on.
    if (isPreview)
      updateImageMaskImage(true);
    else if (!_liveMaskView->isHidden())
      updateImageMaskImage(false);
    if (!_guidelineView->isHidden()) updateGuideline(false);
    updateOverlayPos();
    if (_isDispFPS) _lbl_rate->hide();
  });
}

// Events 0x1001, 0x1002: the held image again, with or without the warning, while live view is off.
void Liveview::RedisplayWithWarning(bool warning) {
  KVTCtrlLiveview* c = Controller();
  if (geometry_.Get().liveviewRunning) return;
  // The stored picture is shared and const, so painting needs the copy made below. With the
  // warning off, that copy is shown as it is.
  std::shared_ptr<const LivePicture> target = targetImage();
  if (!target) return;
  auto picture = std::make_shared<LivePicture>(*target);
  // Fetched before the work leaves this thread, so the background block can post through it
  // without going through the view.
  MainPoster post = MainQueuePoster();
  const bool live = false;
  // The block on the global queue never touches the view; what it posts runs only while the view
  // is there.
  port::dispatch::GlobalQueue()->Async([this, c, picture, warning, post, live] {
    if (warning)
      WithHistogram(*c, [&](KVTCtrlHistogram& h) { liveview::PaintClippingWarning(h, *picture, live); });
    // If the camera went while the block waited or painted, the old picture is not posted over the
    // initial one.
    if (!c->isCameraConnect()) return;
    post([this, image = ToQImage(picture)]() mutable { _liveImageView->setImage(std::move(image)); });
  });
}

// Has to run on the main thread, since it changes widgets directly; update() sends it there and
// waits.
void Liveview::disconnectCamera() {
  _previewHandToolView->setImage({});
  DropTargetImage();
  KVTCtrlLiveview* c = Controller();
  // Marks that no pointer is being read, so the first frame after a reconnect does not read at an
  // old position.
  c->m_fReadoutPointX = -1;
  c->m_fReadoutPointY = -1;
  ShowInitialImage();
  // No rate goes with the initial picture; the next live-view start shows the label anew.
  _lbl_rate->hide();
  _lbl_rate->clear();
  _lblResult->hide();
  _liveImageView->changeCursorImage(false);
  _liveImageView->setEnableSpoitMode(true);
  _liveImageView->dismissAFArea();
  if (!_liveMaskView->isHidden()) updateImageMaskImage(false);
  if (isZooming != c->GetZoomValue()) {
    SetScrollers(false);
    resizeDocumentView(false);
    isZooming = c->GetZoomValue();
    // The negative value makes the next zoom crop compute the navigator size anew. It is set when
    // the zoom on screen differs from the controller's.
    c->m_dAppZoom = -1;
  }
  setCursor(kCursorArrow);
}

// Pointer readout ----------------------------------------------------------------------------------

void Liveview::ClearReadout() {
  KVTCtrlLiveview* c = Controller();
  // The point is cleared before the event goes out, so whoever handles the event already finds no
  // pointer position.
  c->m_fReadoutPointX = -1;
  c->m_fReadoutPointY = -1;
  c->Update(KVT_EVENTTYPE_HISTOGRAM_UPDATE, nullptr);
}

// One readout at a time: pointer moves while one runs are dropped, not queued.
void Liveview::PointerReadout(liveview::PointD p) {
  KVTCtrlLiveview* c = Controller();
  const liveview::RectD base = _liveBaseView->frame(), image = _liveImageView->frame();
  // The pointer comes in image view coordinates; adding the view's origin gives base coordinates.
  // With the view at (100, 50), a pointer at (10, 20) becomes (110, 70).
  const liveview::PointD inBase{p.x + image.x, p.y + image.y};
  if (inBase.x < 0 || inBase.y < 0 || inBase.x > base.width || inBase.y > base.height) {
    // Clears once on leaving the base view. Further moves outside find -1 and raise no more
    // events.
    if (c->m_fReadoutPointX != -1.0f && c->m_fReadoutPointY != -1.0f) ClearReadout();
    return;
  }
  // exchange() tests and sets the flag in one step, so two moves cannot both start a readout.
  // After this line the background block has to run, since it is what clears the flag.
  if (isHistogramCalcProcessing_->exchange(true)) return;
  const liveview::RectD rect = _liveImageView->getImageRect();
  const bool inside = isInImageRect(p);
  // The position is made relative to the drawn image: a pointer at 10 with the image starting at 4
  // gives 6. Over the border around the image both values become -1, and no pixel is read.
  const float x = inside ? static_cast<float>(p.x - rect.x) : -1.0f;
  const float y = inside ? static_cast<float>(p.y - rect.y) : -1.0f;
  c->m_fReadoutPointX = x;
  c->m_fReadoutPointY = y;
  const liveview::SizeD shown = _liveImageView->imageSize(), bounds = _liveImageView->boundsSize();
  const double scale = liveview_ui::ReadoutScale({shown.width, shown.height}, {0, 0, bounds.width, bounds.height});
  readoutScale_ = scale;
  std::shared_ptr<const LivePicture> target = targetImage();
  // A shared copy of the flag and of the target lets the block finish its work without reaching
  // into the view.
  auto busy = isHistogramCalcProcessing_;
  port::dispatch::GlobalQueue()->Async([c, x, y, scale, target, busy] {
    if (HistogramShown(*c)) {
      if (x != -1.0f && y != -1.0f && target) {
        WithHistogram(*c, [&](KVTCtrlHistogram& h) {
          liveview::ReadPixelUnderPointer(h, *target, x, y, static_cast<float>(scale));
        });
      }
      // Sent even when no pixel was read, so a pointer over the border also refreshes the
      // histogram display.
      c->Update(KVT_EVENTTYPE_HISTOGRAM_UPDATE, nullptr);
    }
    // Cleared last and outside the test, so a hidden histogram does not block later readouts.
    busy->store(false);
  });
}
