// The live view's answers to changed camera properties (event 101, on the thread that delivers it)
// and to a new image-view frame (main): the image aspect, the crop and mask frames, the overlay's
// black-belt ratio, the AF grid, and the layout that follows the frame.
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"
#include "liveview_interaction/af_area.h"
#include "liveview_interaction/property_geometry.h"
#include "port/dispatch.h"

void Liveview::changeProp() {
  KVTCtrlLiveview* c = Controller();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  const bool drisk = camera->IsDrisk();
  DevicePropMap map;
  map["ImageSize"];
  if (!drisk) map["LiveViewImageSize"];
  camera->GetDeviceProp(&map, 1, kRunningNone);
  if (map.CheckAllStatusOK()) {
    const long imageSize = map["ImageSize"].LongValue();
    const long liveSize = drisk ? 2 : map["LiveViewImageSize"].LongValue();
    bool changed = false;
    {
      std::lock_guard<std::mutex> g(lastSizesLock_);
      changed = imageSize != lastImageSize_ || liveSize != lastLiveViewImageSize_;
      lastImageSize_ = imageSize;
      lastLiveViewImageSize_ = liveSize;
    }
    if (changed) {
      const liveview_ui::SizeD aspect = liveview_ui::AspectForImageSize(imageSize);
      c->SetAsspectRatio(static_cast<float>(aspect.width), static_cast<float>(aspect.height));
    }
    const liveview::DisplayGeometry g = geometry_.Get();
    const bool live = c->NavLiveSelected();
    const bool unzoomed = c->GetZoomValue() == 100;
    const bool crop = live && unzoomed && g.sportsFinderOn;
    const bool mask = live && unzoomed && g.maskSettingSupport && g.maskSetting != 1;
    PostToMain([this, crop, mask, live] {
      _cropAreaFrameView->setHidden(!crop);
      if (crop) _cropAreaFrameView->setNeedsDisplay();
      _maskSettingView->setHidden(!mask);
      if (mask) {
        _maskSettingView->setNeedsDisplay();
        _maskSettingView->setMaskSetting(true);
      }
      updateImageMaskImage(false);
      resizeDocumentView(live);
    });
    _overlayImageView->setAdjustInBlackBeltRatio(c->GetAdjustScaleInBlackBelt());
  }
  // The AF grid and the spot mode follow even when a read failed.
  int columns = 7, rows = 7;
  c->GetAFDivide(columns, rows);
  const bool movie = camera->IsMovieMode();
  PostToMain([this, columns, rows, movie] {
    if (_afAreaView != nullptr) {
      if (columns > 0 && rows > 0) _afAreaView->setAFDivision(columns, rows);
      updateAFAreaRect();
      _afAreaView->setAFCurrentPosAndSize();
    }
    _liveImageView->setEnableSpoitMode(!movie);
  });
}

void Liveview::viewFrameDidChange() {
  PlaceScrollers();
  if (Controller()->GetZoomValue() != 100) resizeDocumentView(geometry_.Get().liveviewRunning);
  updateAFAreaRect();
  if (!_guidelineView->isHidden()) updateGuideline(geometry_.Get().liveviewRunning);
  _cropAreaFrameView->setNeedsDisplay();
  _maskSettingView->setNeedsDisplay();
  updateImageMaskImage(false);
  // The controller picks the camera's live-view image size from the view's.
  const liveview::SizeD bounds = _liveImageView->boundsSize();
  const auto width = static_cast<unsigned long>(std::max(0.0, bounds.width));
  const auto height = static_cast<unsigned long>(std::max(0.0, bounds.height));
  KVTCtrlLiveview* c = Controller();
  port::dispatch::GlobalQueue()->Async([c, width, height] { c->SetLiveViewSize(width, height); });
}
