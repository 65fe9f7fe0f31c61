#pragma once
// The live-view area of the main window: the camera's live image (or the last captured image) at
// the right size, zoom and rotation, with the frame rate, the clipping warning, the crop and mask
// frames, the guidelines and the focus rectangle over it. One widget paints one layer tree (base
// view, image, frames, guidelines and the overlays of the pointer tools), laid out in the window's
// bottom-left geometry and flipped once when painted.
//
// It binds the process-wide live-view controller and hears its events in update(): frames on the
// camera-operation column's live-view queue, where they are decoded, cropped, measured and handed
// to the main queue; the main thread lays out and paints from cached values and never reads the
// camera. The camera-operation column owns it: initializeProperty once, then on every layout
// initPanelLiveview, setScreenDisplayPane, getImageViewSize and setImagePos.
#include <QImage>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "liveview/display_geometry_cache.h"
#include "liveview/frame_area_cache.h"
#include "liveview/frame_rate_meter.h"
#include "liveview/live_layer.h"
#include "liveview/live_picture.h"
#include "liveview/picture_layer.h"
#include "liveview/liveview_image_view.h"
#include "liveview_interaction/af_area.h"
#include "liveview_interaction/liveview_input_roads.h"
#include "liveview_interaction/liveview_scroll_view.h"
#include "liveview_interaction/overlay_image_view.h"
#include "liveview_interaction/preview_build_requests.h"
#include "shell/ns_base_view.h"
#include "shell/window_notice.h"

class AFArea;
class QLabel;
class QMouseEvent;
class QScrollBar;
class KVTCtrlLiveview;
class KVTWinProperty;
class PreviewHandToolView;

namespace liveview {
class CropAreaFrameView;
class GuidelineView;
class HandToolImageLayer;
}  // namespace liveview

class Liveview : public NSBaseView,
                 public liveview::LiveViewDelegate,
                 public liveview::NSViewDidChangeFrameDelegate,
                 public OverlayImageMoveDelegate,
                 public LiveviewScrollDelegate,
                 public AFAreaViewDelegate {
 public:
  // The longest wait for live view to run before the AF area shows.
  static constexpr std::chrono::milliseconds kAFAreaShowWait{10000};
  static constexpr std::chrono::milliseconds kAFAreaShowPoll{10};
  // A trackpad pan of a captured preview ends this long after its last event.
  static constexpr std::chrono::milliseconds kPreviewScrollEnd{100};
  // The scrollers lie this far outside the image.
  static constexpr double kScrollerWidth = 17;

  // The part of a scroller an action hit.
  enum ScrollerPart { kScrollerNoPart = 0, kScrollerDecrement = 1, kScrollerKnob = 2, kScrollerIncrement = 3 };

  // Cursor types of setCursor().
  enum CursorType : unsigned long { kCursorArrow = 0, kCursorZoomIn = 1, kCursorZoomOut = 2, kCursorOpenHand = 3,
                                    kCursorClosedHand = 4 };

  explicit Liveview(Key key, QWidget* parent = nullptr);
  ~Liveview() override;

  void update(long event) override;
  void initializeProperty() override;

  // Layout, on the main thread, driven by the camera-operation column.
  void initPanelLiveview(KVTWinProperty* pane);
  void setScreenDisplayPane(long sizeClass);
  liveview::SizeD getImageViewSize() const;
  void setImagePos(liveview::PointD unused);
  // Where setImagePos: puts the base view (centred in the view), and the base view placed at any
  // origin with the result label and the layers that follow it: the column moves it there in steps.
  liveview::PointD centredImagePos() const;
  liveview::PointD imagePos() const;
  void placeImageAt(liveview::PointD origin);
  void hideLiveView(bool hide);
  void showLabelResult();
  void hideLabelResult();

  // Geometry, rotation, colour, cursor.
  void resizeDocumentView(bool isLive);
  void doRotate();
  void setLiveScreenBackgroundColor();
  void backupRotation();
  void restoreRotation();
  void setCursor(unsigned long type);
  unsigned long currentCursorType() const { return _currentCursorType; }
  void restoreCursor();
  void disconnectCamera();

  // The settings the column saves and restores with its own.
  void propertyRegisterSave() {}
  void propertyRegisterRestore() {}
  void resetDelegate();

  // Frame and captured-image work (any thread but main, which they reach through the main queue).
  std::optional<liveview::LivePicture> imageSetSizeForZoom(liveview::LivePicture picture);
  liveview::LivePicture getWarnImageData(liveview::LivePicture picture);
  void calcHistogramData(const liveview::LivePicture& picture);
  void calculationCurrentPositionHistogram(const liveview::LivePicture& picture, bool unused);

  // The parts, for the column, the pointer tools and tests.
  liveview::LiveLayer* liveBaseView() const { return _liveBaseView; }
  liveview::LiveviewImageView* liveImageView() const { return _liveImageView; }
  liveview::PictureLayer* liveMaskView() const { return _liveMaskView; }
  liveview::CropAreaFrameView* cropAreaFrameView() const { return _cropAreaFrameView; }
  liveview::CropAreaFrameView* maskSettingView() const { return _maskSettingView; }
  liveview::GuidelineView* guidelineView() const { return _guidelineView; }
  liveview::LiveLayer* overlayContainer() const { return _overlayContainer; }
  liveview::LiveLayer* handToolContainer() const { return _handToolContainer; }
  OverlayImageView* overlayImageView() const { return _overlayImageView; }
  QLabel* lbl_rate() const { return _lbl_rate; }
  QLabel* lblResult() const { return _lblResult; }
  QLabel* lblComaraModeRawBR() const { return _lblComaraModeRawBR; }
  LiveviewScroller* horizontalScroller() const { return _hScroller; }
  LiveviewScroller* verticalScroller() const { return _vScroller; }
  bool hasScrollers() const { return _hasScrollers; }
  int zooming() const { return isZooming; }
  liveview::PointD currentPos() const { return _currentPos; }
  liveview::SizeD documentSize() const { return _documentSize; }
  liveview::PointD scrollPoint() const { return _scrollPoint; }
  double rotateScaleFactor() const { return _rotateScaleFactor; }
  bool isDispFPS() const { return _isDispFPS; }
  bool isMouseEventEnable() const { return isMouseEventEnable_.load(); }
  QColor backgroundColor() const { return backgroundColor_; }
  liveview::DisplayGeometryCache& displayGeometry() { return geometry_; }
  // The last frame shown, unpainted, for pointer readouts.
  std::shared_ptr<const liveview::LivePicture> targetImage() const;
  // Times the zoomed display gained and lost its scrollers.
  int scrollerAdds() const { return scrollerAdds_; }
  int scrollerRemovals() const { return scrollerRemovals_; }
  // The frame-rate samples kept (at most five) and how many were taken since live view started.
  std::deque<double> frameRateSamples() const {
    std::lock_guard<std::mutex> g(frameRateLock_);
    return frameRate_.Samples();
  }
  long frameRateSamplesTaken() const {
    std::lock_guard<std::mutex> g(frameRateLock_);
    return frameRate_.SamplesTaken();
  }
  // Live frames the display step has shown.
  long framesShown() const { return framesShown_.load(); }

  // The hooks of the pointer tools, overlay picture and AF area, whose views hang in the layer
  // tree; the live view calls them where its steps say so.
  // The mask bands in the background colour around the camera's picture area, shown while the
  // live image is selected or when forced (a preview), with a camera connected.
  void updateImageMaskImage(bool force);
  // The bands for a rectangle's size; none while the picture area for that size is not known (a
  // size the cache does not hold yet is read on a worker and the mask rebuilt then).
  std::optional<QImage> CreateImageMaskImage(liveview::RectD rect);
  // The image view shows the picture area in opaque black on a transparent picture of its size.
  void fillRectImageView();
  void updateGuideline(bool isLive);
  void updateOverlayPos();
  // OverlayImageMoveDelegate: the picture placed by its stored offsets, and a drag step clamped
  // onto the image area and stored.
  void moveHorizontal(int percent) override;
  void moveVertical(int percent) override;
  void notifyMoseEvent(long event) override;
  // The overlay picture's frame in the overlay container (bottom-left geometry).
  liveview::RectD overlayFrame() const;
  void updateAFAreaRect();
  void refreshHandToolImageView();
  // The visible area brought to the controller's display point; false when it was there.
  bool refreshScroller();
  void reflectScroller(liveview::PointD point, double dx, double dy);
  void changeProp();

  // The hand and zoom tools (main thread; their camera work on workers).
  bool isDraggableHandTool() const;
  liveview::HandToolImageLayer* handToolImageView() const { return handToolImage_; }
  bool isLiveviewHandtoolProcessing() const { return isLiveviewHandtoolProcessing_->load(); }
  bool isHistogramCalcProcessing() const { return isHistogramCalcProcessing_->load(); }
  // The fitted image rectangle in the image view (the bounds when the image has no size).
  liveview::RectD getValidateImageArea() const;

  // A captured preview (live view off): its zoomed copy, which the hand tool and a trackpad pan
  // before the display point is sent, and its rebuilds on a worker when the display point moved.
  PreviewHandToolView* previewHandToolView() const { return _previewHandToolView; }
  bool isDraggablePreviewHandTool() const;
  bool isPreviewHandtoolDragging() const { return isPreviewHandtoolDragging_->load(); }
  int previewBuildsPending() const { return previewBuilds_->Count(); }
  // Rebuilt previews shown.
  long previewBuildsShown() const { return previewBuildsShown_.load(); }

  // The AF-area overlay its owner lays beside it, over the image view; clicks on the live image.
  void setAFAreaView(AFArea* view);
  AFArea* afAreaView() const { return _afAreaView; }
  bool isInImageRect(liveview::PointD p) const;
  // No click's camera work under way.
  bool clickRoadEnabled() const { return clickRoad_.Enabled(); }

  // Scrolling (main thread): the display-point steps over the movable extent, the visible area's
  // move, a scroller's action by the part it hit, a scroll's start and end, wheel and trackpad.
  int getMovablePointX() const { return MovablePoint(true); }
  int getMovablePointY() const { return MovablePoint(false); }
  void scrollLiveview(liveview::PointD delta, int diffX, int diffY);
  void onScroller(LiveviewScroller* sender, int hitPart);
  void notifyScrollStart() override;
  void notifyScrollEnd() override;
  void notifyScrollWheel(QWheelEvent* event, QObject* sender) override;
  // A scroller or wheel step under way.
  bool isOnScroller() const { return isOnScroller_->load(); }
  // A pinch that ended with this magnification: one slider position in or out.
  void magnifyFromTouch(double magnification);
  bool isMagnifying() const { return isMagnifying_->load(); }
  // The keyboard's area move, 0 up, 1 down, 2 left, 3 right: the AF frame while the AF area
  // shows, else the zoomed area; the shortcut registry's busy flag is cleared when it is done.
  void shortcutProcAreaMove(int direction);
  // The shortcut registry's callback (its function ids 23 to 26 move the area).
  static long ScreenDisplayCallback(std::int32_t function, void* data);

  // AFAreaViewDelegate: the custom white-balance shot's result in the result line.
  void delegateAFAreaViewSetCustomWBResult(long result) override;
  // LiveViewDelegate, NSViewDidChangeFrameDelegate.
  void notifyResizeLiveView() override;
  void viewFrameDidChange() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  KVTCtrlLiveview* Controller() const;
  void Build();
  // The frame road (event 3) and the captured-image road (102, 0x102, 0x2002).
  void ProcessLiveFrame();
  void ProcessCapturedImage(long event);
  void ShowInitialImage();
  void LiveviewStarted();
  void RedisplayWithWarning(bool warning);
  void LoadOverlayImage();
  // The overlay events (0x202 to 0x209 but 0x203), their values read here and applied on main.
  void ApplyOverlaySetting(long event);
  // The view-angle and black-belt ratios the overlay's size includes, from the controller.
  void SyncOverlayRatios();
  void SetOverlayFrameOrigin(liveview::PointD origin);
  // The image area the overlay's offsets count in, on screen: for placing (crop-corrected zoom,
  // the live image fitted) or for a drag (the plain zoom over the whole view).
  liveview::SizeD OverlayImageArea(bool forDrag) const;
  liveview::PointD OverlayAnchor() const;
  void PlaceOverlayHost();
  void ShowAFAreaWhenRunning(std::chrono::steady_clock::time_point deadline);
  void ShowAFArea();
  void ApplyAFAspect();
  void ToolOff();
  // The target image and its bitmap copy, under m_cs_CGIImage.
  void SetTargetImage(const liveview::LivePicture& picture);
  void DropTargetImage();
  // The frame records for the crop and mask views, read off the main thread.
  void RefreshFrameRecords();
  void RefreshGeometry();
  std::optional<liveview::RectD> FrameTransArea(liveview::SizeD view);
  void SetMaskImage();
  void SetScrollers(bool shown);
  // A widget point in the image view's own (unturned, bottom-left) coordinates.
  liveview::PointD ImageViewPoint(QPointF widgetPoint) const;
  void PlaceAFArea();
  void ShowAFAreaView(bool show);
  void ShowCWBAreaView();
  void PlaceScrollers();
  // Bottom-left points of this widget.
  liveview::PointD ViewPoint(QPointF widgetPoint) const;
  void mouseMoved(QMouseEvent* event);
  // While picking: the pointer's crossing of the picker's tracking area, and the cursor there.
  void TrackPickerCursor(QPointF widgetPoint);
  void mouseDownHandTool(QMouseEvent* event);
  void mouseDraggedHandTool(QMouseEvent* event);
  void mouseUpHandTool(QMouseEvent* event);
  void mouseDownZoomTool(QMouseEvent* event);
  void mouseDownPreviewHandTool(QMouseEvent* event);
  void mouseDraggedPreviewHandTool(QMouseEvent* event);
  void mouseUpPreviewHandTool();
  // The guidelines and the overlay picture, when shown, are hidden before a preview pan: true when
  // one was, and the event that found them is then handled again.
  bool HidePreviewCovers();
  void ShowPreviewHandToolView();
  void PlacePreviewHost();
  void startPreviewPreciseScroll(QWheelEvent* event);
  void movePreviewPreciseScroll(QWheelEvent* event);
  void endPreviewPreciseScroll();
  void ArmPreviewScrollEnd();
  // Event 0x101 while live view is off: the first request starts the build loop on a worker.
  void RequestPreviewBuild();
  struct PreviewBuild;
  // One build of the preview at the newest display point; false when a newer request or a pan
  // came in at a checkpoint. It reaches the view only on main, while the view lives.
  static bool createPreviewImage(const PreviewBuild& build);
  void ShowHandToolSnapshot(liveview::RectD area);
  void SetCurrentFocusAreaInfo();
  // The pointer readout at a point of the image view, and its end when the pointer leaves.
  void PointerReadout(liveview::PointD p);
  void ClearReadout();
  int MovablePoint(bool horizontal) const;
  // Moves the visible area by the converted display point's change between two positions.
  void MoveVisibleArea(liveview::PointD from, liveview::PointD to);
  void ScrollerAction(LiveviewScroller* sender, int action);
  void EnableScrollers();
  void RegisterShortcuts();
  void UnregisterShortcuts();
  // The registry's busy flag, cleared once an area move is over (any thread).
  static void ClearShortcutBusy();
  static QImage ToQImage(std::shared_ptr<liveview::LivePicture> picture);
  void ShowFrameRate(double mean);

  // The layer tree, owned by the root (the widget's content).
  std::unique_ptr<liveview::LiveLayer> root_;
  liveview::LiveLayer* _liveBaseView = nullptr;
  liveview::LiveviewImageView* _liveImageView = nullptr;
  liveview::PictureLayer* _liveMaskView = nullptr;
  liveview::CropAreaFrameView* _cropAreaFrameView = nullptr;
  liveview::CropAreaFrameView* _maskSettingView = nullptr;
  liveview::GuidelineView* _guidelineView = nullptr;
  liveview::LiveLayer* _overlayContainer = nullptr;
  liveview::LiveLayer* _handToolContainer = nullptr;
  // The overlay picture's host covers the base view and clips the picture to it, as the base
  // view's layers are; both let the pointer through.
  QWidget* overlayHost_ = nullptr;
  OverlayImageView* _overlayImageView = nullptr;
  liveview::SizeD overlayContainerSize_;
  bool isMoveOverlayImg = false;
  bool isDragging = false;
  QPointF lastDragPoint;
  QLabel* _lbl_rate = nullptr;
  QLabel* _lblResult = nullptr;
  QLabel* _lblComaraModeRawBR = nullptr;
  LiveviewScroller* _hScroller = nullptr;
  LiveviewScroller* _vScroller = nullptr;
  AFArea* _afAreaView = nullptr;  // a child of this widget
  liveview_ui::ClickRoad clickRoad_;

  unsigned long _currentCursorType = kCursorArrow;
  bool pointerInPickerArea_ = false;
  // Main thread only.
  int isZooming = 100;
  liveview::PointD _currentPos;
  double _rotateScaleFactor = 1;
  double _offsetX = 0, _offsetY = 0;
  liveview::SizeD _realMovable, _movable, _documentSize;
  liveview::PointD _scrollPoint;
  double overlayRotateOffset = 0;
  bool _hasScrollers = false;
  bool _scrollersEnabled = true;
  int scrollerAdds_ = 0, scrollerRemovals_ = 0;
  QColor backgroundColor_;
  bool _isDispFPS = false;
  std::atomic<bool> isMouseEventEnable_{true};
  // A zoom-tool click the camera did not take.
  WindowNotice zoomRefusedNotice_;
  // Shared with the workers of a hand-tool release and a pointer readout.
  std::shared_ptr<std::atomic<bool>> isLiveviewHandtoolProcessing_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> isDraggingImage_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> isHistogramCalcProcessing_ = std::make_shared<std::atomic<bool>>(false);
  liveview::HandToolImageLayer* handToolImage_ = nullptr;
  // The preview's zoomed copy, in a host over the base view above the overlay picture.
  QWidget* previewHost_ = nullptr;
  PreviewHandToolView* _previewHandToolView = nullptr;
  // Read by the preview build's checkpoints on its worker.
  std::shared_ptr<std::atomic<bool>> isPreviewHandtoolDragging_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<liveview_ui::PreviewBuildRequests> previewBuilds_ = std::make_shared<liveview_ui::PreviewBuildRequests>();
  std::atomic<long> previewBuildsShown_{0};
  // A preview pan's pointer at its start and now (bottom-left view points); the trackpad pan's end
  // timer, current only while its generation is the newest (main thread).
  liveview::PointD previewDragStart_, previewDragLast_;
  int previewScrollTimer_ = 0;
  // The live hand tool's steps taken so far in this drag.
  liveview::PointD startDragPoint;
  // Shared with the workers a scroll's end and a wheel step run on.
  std::shared_ptr<std::atomic<bool>> isScrollbarDraggable_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> isOnScroller_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> isMagnifying_ = std::make_shared<std::atomic<bool>>(false);
  liveview_ui::WheelRoad wheelRoad_{isOnScroller_};
  liveview::PointD _currentPosForScrollBarDrag;
  double pinchMagnification_ = 0;

  // The live-view queue's.
  liveview::FrameRateMeter frameRate_;
  mutable std::mutex frameRateLock_;  // the meter restarts from the event thread of 0x2001
  // One geometry refresh at a time: events reach the view on several workers at once, and the
  // controller's getters the refresh reads keep what they work out in its members.
  std::mutex geometryRefreshLock_;
  std::atomic<double> _dVisibleAngleRatioLiveview{1};
  // The sizes the aspect was last set for; -1 so that the first property change sets it.
  std::mutex lastSizesLock_;
  long lastImageSize_ = -1, lastLiveViewImageSize_ = -1;

  mutable std::mutex m_cs_CGIImage;
  std::shared_ptr<const liveview::LivePicture> targetImage_;

  liveview::DisplayGeometryCache geometry_;
  std::shared_ptr<liveview::FrameAreaCache> frameArea_ = std::make_shared<liveview::FrameAreaCache>();
  // Alive while the view is: main-queue work of its own (the AF-area poll) checks it on main,
  // where the view is destroyed.
  std::shared_ptr<bool> mainToken_ = std::make_shared<bool>(true);
  std::atomic<double> imageRectWidth_{0}, imageRectHeight_{0};
  // The shown image's scale, for the pointer readout off the main thread.
  std::atomic<double> readoutScale_{1};
  std::atomic<long> framesShown_{0};
  std::atomic<double> imageViewWidth_{0}, imageViewHeight_{0};
};
