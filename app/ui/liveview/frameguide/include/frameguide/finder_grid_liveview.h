#pragma once
// The live picture inside the frame-guide window: the camera's newest frame, the bands outside its
// picture area, the camera's crop or transparent-frame outline and the guide-line preview, whose
// grid rectangle follows the picture. A reduced sibling of the main live view: no zoom, scroll,
// rotation or tools. Frames arrive on the live-view queue and property changes on the camera's
// event thread; both read what they need of the camera there, and the main thread works from
// those facts only.
#include <QColor>
#include <QImage>
#include <functional>
#include <memory>
#include <mutex>

#include "frameguide/finder_grid_layers.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/display_geometry_cache.h"
#include "liveview/frame_area_cache.h"
#include "shell/ns_base_view.h"

class KVTCtrlFinderGridLiveview;

class FinderGridLiveViewTransformDelegate {
 public:
  // The preview's grid rectangle, in the live view's coordinates.
  virtual void notifyTransform(liveview::RectD rect) = 0;

 protected:
  ~FinderGridLiveViewTransformDelegate() = default;
};

// What the live picture's steps need of the camera, read off the main thread.
struct FinderGridFacts {
  bool connected = false;
  bool navigatorLive = false;
  bool liveviewRunning = false;
  bool sportsFinder = false, sportsFinderOn = false;
  bool transparentBrightframeOn = false, maskSettingSupport = false;
  std::int64_t maskSetting = 1;
  liveview::FrameRecord cropFrame{-1, -1, -1, -1, -1, -1, -1, -1};
  liveview::FrameRecord maskFrame{-1, -1, -1, -1, -1, -1, -1, -1};
  double sourceWidth = 0, sourceHeight = 0;
  // The picture area for the view's size (margins, then size); zero when none is known.
  liveview::RectD pictureArea;
  // The picture area for the bounds the image and mask layers have with this frame, when those
  // are not the view's size (a frame smaller than the view shrinks them to its own).
  liveview::FrameArea layerArea;
};

class FinderGridLiveview : public NSBaseView {
 public:
  // The live-screen background, also the bands' colour.
  static constexpr int kBackgroundGrey = 31;

  FinderGridLiveview(Key key, QWidget* parent);
  ~FinderGridLiveview() override;

  void initializeProperty() override;
  void setLiveScreenBackgroundColor();
  // No further frames reach the view.
  void clearController();
  void update(long event) override;

  // Moves the preview's grid rectangle to the picture; true when it moved.
  bool ChangeProp();
  void MaskSettingShow();
  void updateImageMaskImage(bool show);
  // The mask's bands for its bounds and the picture area, when one is known; its showing stays.
  void RebuildMaskBands();
  void RefreshGridLive();
  // Common-camera models give no frames: a sample picture fills the width instead.
  void SetCommonCameraImage();
  // Every layer fills the view; the window calls it once it has placed the view, which hears of its
  // size by itself only when it is shown.
  void LayoutLayers();

  void SetIsShowHorizonGrid(bool show) { gridPreview_->setIsShowHorizon(show); }
  void SetIsShowVerticalGrid(bool show) { gridPreview_->setIsShowVertical(show); }
  void SetHorizonLeftLine(float v) { gridPreview_->setHorizonLeftLine(v); }
  void SetHorizonRightLine(float v) { gridPreview_->setHorizonRightLine(v); }
  void SetVerticalLeftLine(float v) { gridPreview_->setVerticalLeftLine(v); }
  void SetVerticalRightLine(float v) { gridPreview_->setVerticalRightLine(v); }
  void SetGridLineColorRed(float v) { gridPreview_->setLineColorRed(v); }
  void SetGridLineColorGreen(float v) { gridPreview_->setLineColorGreen(v); }
  void SetGridLineColorBlue(float v) { gridPreview_->setLineColorBlue(v); }
  void setGridAlphaValue(double alpha) { gridPreview_->setAlphaValue(alpha); }
  liveview::RectD GetFrameGuideGridRect() const { return gridPreview_->GetgridRect(); }

  void setDelegate(FinderGridLiveViewTransformDelegate* delegate) { delegate_ = delegate; }
  FinderGridLiveViewTransformDelegate* delegate() const { return delegate_; }

  frameguide::FinderGridLiveImageView* liveImageView() const { return liveImageView_; }
  frameguide::FinderGridMaskView* liveMaskView() const { return liveMaskView_; }
  liveview::CropAreaFrameView* cropAreaFrameView() const { return cropAreaFrameView_; }
  frameguide::FinderGridPreview* gridPreview() const { return gridPreview_; }
  liveview::CropAreaFrameView* maskSettingFrameView() const { return maskSettingFrameView_; }
  // The newest frame taken in, shown or not.
  QSize targetImageSize() const;
  long framesTaken() const { return framesTaken_.load(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct FactsStore;
  KVTCtrlFinderGridLiveview* Controller() const;
  // Main thread: the facts a refresh read become the ones the steps work from.
  void TakeFacts(const FinderGridFacts& facts);
  void ShowOutlines();
  // A frame smaller than the image layer's bounds shrinks the image and mask layers' bounds to its
  // size: they are drawn stretched onto the view.
  void FitLayersToFrame(QSize frame);
  // The picture area for a layer of that bounds size, when one is known.
  std::optional<liveview::RectD> PictureAreaFor(liveview::SizeD bounds) const;
  void ShowFrame(QImage image, const FinderGridFacts& facts);
  void PropertiesChanged(const FinderGridFacts& facts);
  // On the live-view queue: decodes the newest frame and reads the facts with it.
  void TakeFrame();
  void SetLayerBounds(liveview::SizeD bounds);

  frameguide::FinderGridLiveImageView* liveImageView_ = nullptr;
  frameguide::FinderGridMaskView* liveMaskView_ = nullptr;
  liveview::CropAreaFrameView* cropAreaFrameView_ = nullptr;
  frameguide::FinderGridPreview* gridPreview_ = nullptr;
  liveview::CropAreaFrameView* maskSettingFrameView_ = nullptr;
  std::unique_ptr<liveview::LiveLayer> root_;
  // The outlines draw from this; filled with the facts.
  liveview::DisplayGeometryCache geometry_;

  // Shared with work that runs off the main thread and may outlive the view.
  std::shared_ptr<FactsStore> store_;
  // The main thread's copy, taken when a refresh reaches it.
  FinderGridFacts facts_;

  mutable std::mutex m_cs_CGIImage;  // the newest frame and its size
  QImage targetImage_;
  std::atomic<long> framesTaken_{0};

  QColor backgroundColor_;
  FinderGridLiveViewTransformDelegate* delegate_ = nullptr;
};
