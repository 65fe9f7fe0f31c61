#pragma once
// The navigator group's cell: the whole live-view frame (or the captured picture) small, the
// orange zoom frame over it, a zoom slider and a message while the live view is zoomed. It keeps
// the frame in step with the navigator controller it is bound to (the list's own), turns drags of
// the frame into a navigator location and slider moves into a live-view zoom, turns its picture
// with the live view and tells the list the row height a rotation needs.
//
// Frames arrive on the live-view queue and are decoded there, once each; every view change runs
// on the main queue; camera reads run on a worker.
#include <QImage>
#include <QRectF>
#include <atomic>
#include <memory>
#include <optional>

#include "liveview/navigation_frame_view.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/setting_list_cell_hooks.h"

class QLabel;
class KVTCtrlLiveviewNav;
namespace port::appkit {
class Slider;
}

class SettingListValueLiveNav : public NSTableBaseCellView,
                                public NaviFrameMoveDelegate,
                                public SettingListNaviResizing {
 public:
  static constexpr double kUprightHeight = 256;
  static constexpr double kSidewaysHeight = 330;
  // The picture's frame, upright, in the cell's bottom-left coordinates at the upright height.
  static constexpr double kPictureWidth = 296, kPictureHeight = 222;
  // Half the difference of the picture's two sides: the shift a turn to or from sideways needs.
  static constexpr double kTurnShift = 37;

  explicit SettingListValueLiveNav(Key key, QWidget* parent = nullptr);

  void initializeProperty(void* controller) override;
  void update(long event) override;
  void setControlEnable(bool flag);
  void didChangeZoom();
  void notifyMoseEvent(long event) override;
  void updateNaviFrame();
  void changeProp();
  void rotateNaviView();
  void updateZoomSlider();
  void setNaviResizeDelegate(NaviResizeDelegate* delegate) override { naviResizeDelegate_ = delegate; }

  // The row height a rotation code asks for.
  static double RowHeightOf(int rotation);

  NavigatorBaseView* liveNavBaseView() const { return liveNavBaseView_; }
  NavigatorImageView* liveImageSubView() const { return liveImageSubView_; }
  NavigationFrameView* liveNavFrameView() const { return liveNavFrameView_; }
  port::appkit::Slider* zoomSliderNav() const { return zoomSliderNav_; }
  QLabel* labelimageExpansionText() const { return labelimageExpansionText_; }
  double currentNaviPainHeight() const { return currentNaviPainHeight_; }
  bool isMouseMovingNav() const { return isMouseMovingNav_.load(); }
  // The row's width at the height it asks for.
  QSize sizeHint() const override;

 protected:
  bool receivesLiveViewFrames() const override { return true; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  KVTCtrlLiveviewNav* Controller() const;
  void initialize();
  // Frame layout from the controller's geometry (main thread).
  void LayoutFrame();
  void FrameArrived();
  // The captured picture decoded, or none.
  static std::optional<QImage> CapturedImage(KVTCtrlLiveviewNav* nav);
  void ShowCapturedImage(const QImage& image);
  void RotationChanged();
  void PlaceLabel();
  void didChangeNaviViewSize(double height);

  NavigatorBaseView* liveNavBaseView_ = nullptr;
  NavigatorImageView* liveImageSubView_ = nullptr;
  NavigationFrameView* liveNavFrameView_ = nullptr;
  port::appkit::Slider* zoomSliderNav_ = nullptr;
  QLabel* labelimageExpansionText_ = nullptr;
  bool isRotate_ = false;
  bool isInitProperty_ = false;
  std::atomic<bool> isDragging_{false};
  double currentNaviPainHeight_ = kUprightHeight;
  long lastImageSize_ = 0;
  long lastLiveViewImageSize_ = 0;
  bool initialized_ = false;
  std::atomic<bool> isMouseMovingNav_{false};
  NaviResizeDelegate* naviResizeDelegate_ = nullptr;
};
