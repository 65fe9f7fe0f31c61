#pragma once
// The main window's camera-operation column: the screen-controls strip with the card and battery
// panels at the top, the live view with its AF-area overlay, and the shooting panel with the
// focus-limiter and lens-zoom strips at the bottom. It owns the container of the views'
// controllers, routes the camera's events to them and lays the three parts out for the column's
// width.
#include <QPointF>
#include <QPointer>
#include <QVariantAnimation>
#include <array>
#include <atomic>
#include <memory>

#include "controllers/kvt_container.h"
#include "controllers/win_layout.h"
#include "port/dispatch.h"
#include "shell/main_window_columns.h"

class AFArea;
class BatteryStateDispView;
class CameraControlsView;
class FocusLimiterView;
class LensZoomPosView;
class Liveview;
class MediaStateDispView;
class ScreenControlsView;

class CameraOperationController : public CameraOperationColumn {
 public:
  // Event masks of the views' controllers in the container, in the order they are registered.
  static constexpr long kLiveviewMask = 0x16F;
  static constexpr long kAFAreaMask = 0x65;
  static constexpr long kCameraMask = 0x7F;
  static constexpr long kScreenControlsMask = 0x206F;
  static constexpr long kMediaMask = 0x67;
  static constexpr long kBatteryMask = 0x67;
  // How far a dependent window's corner sits above the live view's bottom edge, by the shooting
  // panel's base height (wide, narrow, else).
  static constexpr int kOriginRaiseWide = 89, kOriginRaiseNarrow = 22, kOriginRaiseMiddle = 57;

  // The size classes of the three parts for a column width (0 wide, 1 middle, 2 narrow).
  static int ScreenControlClass(double width);
  static int ScreenDisplayClass(double width);
  static int ShootControlClass(double width);

  CameraOperationController();
  ~CameraOperationController() override;

  QWidget* view() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void restorePropertys() override;
  void savePropertys() override;
  void stopProcessing(bool run) override;
  void stopProcessingForShutdown() override { isTerminated->store(true); }
  void exitProc() override;
  void notifyEvent(long event, void* param) override;
  void hideLiveView(bool hide) override;
  void backupRoatation() override;
  void restoreRotation() override;
  void setScreenControlPane(double width, double height) override;
  void setShootControlPane(double width, double height) override;
  void setScreenDisplayPane(double width, double height) override;
  void clearZoomAndHandTool() override;
  std::vector<long> GetSupprotZoomValues() override;
  bool IsAreaMoveAvailable() override;
  QPointF delegateGetWindowOrigin() override;

  // Views; null until view() built them or once Qt destroyed them.
  ScreenControlsView* screenControlsView() const;
  MediaStateDispView* mediaStateDispView() const;
  BatteryStateDispView* batteryStateDispView() const;
  Liveview* liveView() const;
  AFArea* afArea() const;
  CameraControlsView* cameraControlsView() const;
  FocusLimiterView* focusLimiterView() const;
  LensZoomPosView* lensZoomPosView() const;
  KVTContainerCameraOperation* container() const { return cameraOperationContainer.get(); }

  // The size class last applied to the screen-control strip [0], the live view [1] and the
  // shooting panel [2], and how many of their changes were animated.
  const std::array<long, 3>& windowMode() const { return _windowMode; }
  const std::array<int, 3>& animationCount() const { return animations_; }
  // The column animates its size-class changes; off, every change applies at once.
  void setAnimate(bool animate) { animate_ = animate; }
  // The live image's move to its new place after a size-class change while it runs, else null.
  QVariantAnimation* imagePosAnimation() const { return imagePosAnimation_; }

 private:
  struct ReleaseContainer {
    void operator()(KVTContainerCameraOperation* c) const { c->Release(); }
  };
  template <class Item>
  struct ReleaseItem {
    void operator()(Item* item) const { item->Release(); }
  };
  template <class Item>
  using ItemPtr = std::unique_ptr<Item, ReleaseItem<Item>>;

  void viewDidLoad();
  void initScreenControlPane();
  void initScreenDisplayPane();
  void initShootControlPane();
  // Runs apply at once, or as a linear animation of ms when the part's class changed.
  // Answers whether the change is animated.
  bool Animate(int part, long sizeClass, int ms, const std::vector<std::pair<QWidget*, QRect>>& frames);
  // The live image to the place setImagePos: gives it, moved there in ms when animated.
  void PlaceLiveImage(Liveview& live, bool animated, int ms);
  // The card panel's place after a connection change, on the main queue; it needs nothing of the
  // column, which may be gone by then.
  void PostCardPanelPlacement();

  // Shared with work queued for the column.
  std::shared_ptr<std::atomic<bool>> isTerminated = std::make_shared<std::atomic<bool>>(false);
  // The stop's camera work under way on workers.
  std::shared_ptr<std::atomic<int>> stopsUnderWay = std::make_shared<std::atomic<int>>(0);
  bool bool_viewDidLoad = false;
  std::unique_ptr<KVTContainerCameraOperation, ReleaseContainer> cameraOperationContainer;
  // Our own reference: the screen-controls panel's controller hears 0x200F directly.
  ItemPtr<KVTBase> screenControlsController_;
  std::shared_ptr<port::dispatch::Queue> liveViewWindowQue;
  std::array<long, 3> _windowMode{0, 0, 0};
  std::array<int, 3> animations_{0, 0, 0};
  bool animate_ = true;

  QPointer<QWidget> view_;
  QPointer<ScreenControlsView> screenControlsView_;
  QPointer<MediaStateDispView> mediaStateDispView_;
  QPointer<BatteryStateDispView> batteryStateDispView_;
  QPointer<QWidget> liveViewGuard_;
  Liveview* liveView_ = nullptr;
  QPointer<AFArea> afArea_;
  QPointer<CameraControlsView> cameraControlsView_;
  QPointer<FocusLimiterView> focusLimiterView_;
  QPointer<LensZoomPosView> lensZoomPosView_;
  QPointer<QVariantAnimation> imagePosAnimation_;

  ItemPtr<KVTWinScreenControlPane> m_pScreenControlPane;
  ItemPtr<KVTWinScreenControlItem> m_pPanelLiveViewSwitch, m_pPanelDummy, m_pPanelSDCard, m_pPanelBattery;
  ItemPtr<KVTWinScreenDisplayPane> m_pScreenDisplayPane;
  ItemPtr<KVTWinScreenDisplayItem> m_pMainScreen;
  ItemPtr<KVTWinShootControlPane> m_pShootControlPane;
  ItemPtr<KVTWinShootControlItem> m_pCameraPane;
  int baseHeight_ = 0;  // the shooting panel's base height last laid out
};
