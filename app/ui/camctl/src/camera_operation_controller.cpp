// The camera-operation column's construction, its layout panes and the services it offers the
// main window.
#include "camctl/camera_operation_controller.h"

#include "camctl/battery_state_disp_view.h"
#include "camctl/camera_controls_view.h"
#include "camctl/media_state_disp_view.h"
#include "camctl/screen_controls_view.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/focus_limiter_view.h"
#include "liveview/lens_zoom_pos_view.h"
#include "liveview/liveview.h"
#include "liveview_interaction/af_area.h"

namespace {

// Widths at which the parts change size class.
constexpr int kScreenThresholdWide = 1020, kScreenThresholdNarrow = 524;
// ScreenDisplayClass() uses these widths too, not only ShootControlClass().
constexpr int kShootThresholdWide = 853, kShootThresholdNarrow = 476;

// Places the column's parts; they are laid out by the column's layout setters, never by Qt.
class CameraOperationView : public QWidget {
 public:
  CameraOperationView() {
    // The style sheet selects by this name, which keeps the background colour from spreading to
    // the child widgets.
    setObjectName("CameraOperationView");
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet("#CameraOperationView { background-color: rgb(24, 24, 24); }");
  }
};

}  // namespace

// The classes are 0 for wide, 1 for middle and 2 for narrow, and both limits belong to the outer
// classes: 1020 gives 0, 1019 and 525 give 1, 524 gives 2.
int CameraOperationController::ScreenControlClass(double width) {
  return width >= kScreenThresholdWide ? 0 : width <= kScreenThresholdNarrow ? 2 : 1;
}
// The lower limit belongs to the middle class here: 853 gives 0, 476 gives 1 and 475 gives 2.
int CameraOperationController::ScreenDisplayClass(double width) {
  return width >= kShootThresholdWide ? 0 : width >= kShootThresholdNarrow ? 1 : 2;
}
// The lower limit belongs to the narrow class: 477 gives 1 and 476 gives 2.
int CameraOperationController::ShootControlClass(double width) {
  return width >= kShootThresholdWide ? 0 : width <= kShootThresholdNarrow ? 2 : 1;
}

// Only the container and the serial queue exist from the start. Views, panes and items come with
// the first view() call, so methods that may run earlier have to allow for null views.
CameraOperationController::CameraOperationController()
    : cameraOperationContainer(new KVTContainerCameraOperation),
      liveViewWindowQue(port::dispatch::CreateSerialQueue("com.capdeck.cameraoperation.liveview")) {}

CameraOperationController::~CameraOperationController() {
  // Set before the queue is let go, because the frames still waiting there look at it.
  isTerminated->store(true);
  // Frames queued still run and see the mark; the container goes only after the worker joined.
  liveViewWindowQue.reset();
  // A pane holds its items and each item its pane: the items let go first, or neither ever goes.
  for (KVTWinScreenControlItem* item :
       {m_pPanelLiveViewSwitch.get(), m_pPanelDummy.get(), m_pPanelSDCard.get(), m_pPanelBattery.get()})
    if (item) item->SetPane(nullptr);
  if (m_pMainScreen) m_pMainScreen->SetPane(nullptr);
  if (m_pCameraPane) m_pCameraPane->SetPane(nullptr);
}

// Yields null until the view is loaded and whenever the guard is empty. Methods that can run
// outside the view's lifetime use this accessor rather than the member.
Liveview* CameraOperationController::liveView() const { return liveViewGuard_ ? liveView_ : nullptr; }
ScreenControlsView* CameraOperationController::screenControlsView() const { return screenControlsView_; }
MediaStateDispView* CameraOperationController::mediaStateDispView() const { return mediaStateDispView_; }
BatteryStateDispView* CameraOperationController::batteryStateDispView() const { return batteryStateDispView_; }
AFArea* CameraOperationController::afArea() const { return afArea_; }
CameraControlsView* CameraOperationController::cameraControlsView() const { return cameraControlsView_; }
FocusLimiterView* CameraOperationController::focusLimiterView() const { return focusLimiterView_; }
LensZoomPosView* CameraOperationController::lensZoomPosView() const { return lensZoomPosView_; }

// Builds the column on first use and returns the same widget afterwards. The member is assigned
// before viewDidLoad(), which takes it as the parent of the parts.
QWidget* CameraOperationController::view() {
  if (view_) return view_;
  view_ = new CameraOperationView;
  viewDidLoad();
  return view_;
}

// Builds everything in dependent steps: views first, then their controllers, then registration
// with the container, and last the panes, whose setup reads the views' sizes. Moving a step up
// would have it use objects that are not there yet.
void CameraOperationController::viewDidLoad() {
  if (bool_viewDidLoad) return;
  // Set before the work, so a nested call cannot build a second set of views.
  bool_viewDidLoad = true;
  QWidget* column = view_;
  screenControlsView_ = MakeView<ScreenControlsView>(column);
  mediaStateDispView_ = MakeView<MediaStateDispView>(column);
  batteryStateDispView_ = MakeView<BatteryStateDispView>(column);
  liveView_ = MakeView<Liveview>(column);
  liveViewGuard_ = liveView_;
  // The AF-area overlay lies over the live image.
  afArea_ = MakeView<AFArea>(liveView_);
  liveView_->setAFAreaView(afArea_);
  cameraControlsView_ = MakeView<CameraControlsView>(column);
  // The strips are Qt's, made after the panel so they go after it; the panel only borrows them.
  lensZoomPosView_ = MakeView<LensZoomPosView>(column);
  focusLimiterView_ = MakeView<FocusLimiterView>(column);
  // The empty deleter matters: with the default one the shared pointer would delete a widget that
  // its Qt parent deletes as well.
  cameraControlsView_->setLensZoomPosView(
      std::shared_ptr<LensZoomPosStrip>(lensZoomPosView_.data(), [](LensZoomPosStrip*) {}));
  cameraControlsView_->setFocusLimiterView(
      std::shared_ptr<FocusLimiterStrip>(focusLimiterView_.data(), [](FocusLimiterStrip*) {}));

  // These calls come before the registrations below, which ask the views for their controllers.
  screenControlsView_->initializeController();
  mediaStateDispView_->initializeController();
  batteryStateDispView_->initializeController();
  cameraControlsView_->initializeController();
  liveView_->initializeProperty();
  focusLimiterView_->initializeController();
  lensZoomPosView_->initializeController();
  // Reports from the zoom strip go to the camera panel, so both must exist by now.
  lensZoomPosView_->setDelegate(cameraControlsView_);

  KVTContainerCameraOperation& c = *cameraOperationContainer;
  c.RegisterObject(liveView_->kvtController(), kLiveviewMask, 1);
  c.RegisterObject(afArea_->kvtController(), kAFAreaMask, 1);
  c.RegisterObject(cameraControlsView_->kvtController(), kCameraMask, 1);
  c.RegisterObject(screenControlsView_->kvtController(), kScreenControlsMask, 1);
  c.RegisterObject(mediaStateDispView_->kvtController(), kMediaMask, 1);
  c.RegisterObject(batteryStateDispView_->kvtController(), kBatteryMask, 1);
  screenControlsController_.reset(screenControlsView_->kvtController());
  // The view goes on using the same controller, so this holder takes a reference of its own to
  // match the one it will give up.
  screenControlsController_->AddRef();

  // Panes and items are created before each init call, since those methods dereference them
  // without a check.
  m_pScreenControlPane.reset(new KVTWinScreenControlPane);
  m_pPanelLiveViewSwitch.reset(new KVTWinScreenControlItem);
  m_pPanelDummy.reset(new KVTWinScreenControlItem);
  m_pPanelSDCard.reset(new KVTWinScreenControlItem);
  m_pPanelBattery.reset(new KVTWinScreenControlItem);
  initScreenControlPane();
  m_pScreenDisplayPane.reset(new KVTWinScreenDisplayPane);
  m_pMainScreen.reset(new KVTWinScreenDisplayItem);
  initScreenDisplayPane();
  m_pShootControlPane.reset(new KVTWinShootControlPane);
  m_pCameraPane.reset(new KVTWinShootControlItem);
  initShootControlPane();
  _windowMode = {0, 0, 0};
}

// Ties pane and items together in both directions: each item is given its pane, and the pane
// registers each item. The destructor undoes the item side of this, so an item added here needs
// its SetPane(nullptr) there too.
void CameraOperationController::initScreenControlPane() {
  KVTWinScreenControlPane& pane = *m_pScreenControlPane;
  pane.SetPos(0, 0);
  pane.SetSize(screenControlsView_->width(), screenControlsView_->height());
  pane.SetMargin(0, 0, 0, 0);
  screenControlsView_->initPanelLiveviewSwitch(m_pPanelLiveViewSwitch.get());
  m_pPanelLiveViewSwitch->SetPane(&pane);
  // The spacer has no view behind it, so its size, margins and alignment are set by hand; the
  // other three items are set up by the views they stand for.
  KVTWinScreenControlItem& spacer = *m_pPanelDummy;
  spacer.SetPos(0, 0);
  spacer.SetSize(26, 26);
  spacer.SetMargin(1, 1, 1, 1);
  spacer.SetAlignWide(1, kAnchorRight, 0);
  spacer.SetAlignMiddle(2, kAnchorRight, 0);
  spacer.SetAlignNarrow(0, kAnchorRight, 0);
  spacer.SetPane(&pane);
  mediaStateDispView_->initPanelSDCard(m_pPanelSDCard.get());
  m_pPanelSDCard->SetPane(&pane);
  batteryStateDispView_->initPanelBattery(m_pPanelBattery.get());
  m_pPanelBattery->SetPane(&pane);
  // The same limits as in ScreenControlClass(), so a change to the constants reaches both.
  pane.SetWide(kScreenThresholdWide);
  pane.SetNarrow(kScreenThresholdNarrow);
  for (KVTWinScreenControlItem* item :
       {m_pPanelLiveViewSwitch.get(), m_pPanelDummy.get(), m_pPanelSDCard.get(), m_pPanelBattery.get()})
    pane.RegisterObject(item, 1);
}

// Same pattern as the control pane, with the live view as its single item.
void CameraOperationController::initScreenDisplayPane() {
  KVTWinScreenDisplayPane& pane = *m_pScreenDisplayPane;
  pane.SetPos(0, 0);
  pane.SetSize(liveView_->width(), liveView_->height());
  pane.SetMargin(0, 0, 0, 0);
  pane.SetWide(kScreenThresholdWide);
  pane.SetNarrow(kScreenThresholdNarrow);
  liveView_->initPanelLiveview(m_pMainScreen.get());
  m_pMainScreen->SetPane(&pane);
  pane.RegisterObject(m_pMainScreen.get(), 1);
}

void CameraOperationController::initShootControlPane() {
  KVTWinShootControlPane& pane = *m_pShootControlPane;
  pane.SetPos(0, 0);
  pane.SetSize(cameraControlsView_->width(), cameraControlsView_->height());
  pane.SetMargin(0, 0, 0, 0);
  // The panel places its four panels inside the base itself, by size class.
  KVTWinShootControlItem& base = *m_pCameraPane;
  // Index 0 is the wide size, matching the class numbers; the item starts out wide.
  base.SetSize(CameraControlsView::kBaseWidth[0], CameraControlsView::kBaseHeight[0]);
  base.SetAlignWide(0, kAnchorCentre, 0);
  base.SetAlignMiddle(0, kAnchorCentre, 0);
  base.SetAlignNarrow(0, kAnchorCentre, 0);
  base.SetPane(&pane);
  // The limits are set on the base item here, whereas the other two panes carry their own.
  base.SetWide(kShootThresholdWide);
  base.SetNarrow(kShootThresholdNarrow);
}

// Gathers the keys of all contributors into the caller's one map. Views not loaded yet are
// skipped, but the camera panel's keys come from a static call and are added even before the panel
// exists.
void CameraOperationController::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  cameraOperationContainer->GetReferenceCameraPropKeys(keys);
  if (screenControlsView_) screenControlsView_->kvtController()->GetReferenceCameraPropKeys(keys);
  if (mediaStateDispView_) mediaStateDispView_->kvtController()->GetReferenceCameraPropKeys(keys);
  if (batteryStateDispView_) batteryStateDispView_->kvtController()->GetReferenceCameraPropKeys(keys);
  CameraControlsView::GetReferenceCameraPropKeys(keys);
}

// The container saves first, then the three display views, then the live view. The list is typed
// as QWidget to hold different classes, and the cast back is valid only for views derived from
// NSBaseView; anything added to the list must derive from it.
void CameraOperationController::savePropertys() {
  cameraOperationContainer->PropertyRegisterSave();
  for (QWidget* v : {static_cast<QWidget*>(screenControlsView_.data()), static_cast<QWidget*>(mediaStateDispView_.data()),
                     static_cast<QWidget*>(batteryStateDispView_.data())})
    if (v) static_cast<NSBaseView*>(v)->kvtController()->PropertyRegisterSave();
  if (Liveview* live = liveView()) live->propertyRegisterSave();
}

// Goes through the same objects in the same order as savePropertys(). A view added to one must be
// added to the other, or its saved state is never restored.
void CameraOperationController::restorePropertys() {
  cameraOperationContainer->PropertyRegisterRestore();
  for (QWidget* v : {static_cast<QWidget*>(screenControlsView_.data()), static_cast<QWidget*>(mediaStateDispView_.data()),
                     static_cast<QWidget*>(batteryStateDispView_.data())})
    if (v) static_cast<NSBaseView*>(v)->kvtController()->PropertyRegisterRestore();
  if (Liveview* live = liveView()) live->propertyRegisterRestore();
}

void CameraOperationController::exitProc() {
  // Stopped for a quit: the stop's camera work ends before the camera goes.
  if (isTerminated->load()) port::dispatch::WaitUntil([stops = stopsUnderWay] { return stops->load() == 0; });
  // The delegates are reset after the wait, so stops still under way find them in place.
  if (Liveview* live = liveView()) live->resetDelegate();
  if (cameraControlsView_) cameraControlsView_->resetDelegate();
}

void CameraOperationController::hideLiveView(bool hide) {
  if (Liveview* live = liveView()) live->hideLiveView(hide);
}
void CameraOperationController::backupRoatation() {
  if (Liveview* live = liveView()) live->backupRotation();
}
void CameraOperationController::restoreRotation() {
  if (Liveview* live = liveView()) live->restoreRotation();
}

// Gives an empty list before the view is loaded, so callers need no check of their own.
std::vector<long> CameraOperationController::GetSupprotZoomValues() {
  return screenControlsView_ ? screenControlsView_->GetSupportZoomValues() : std::vector<long>{};
}

// At any zoom value other than 100 there is something to move, so the answer is yes: 200 gives
// true whatever the AF area's state. At 100 it depends on the AF area being on.
bool CameraOperationController::IsAreaMoveAvailable() {
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  return live->m_nZoomValue.load() != 100 ? true : live->m_bAFAreaOn.load();
}

// Each tool is switched off only if its flag is on, so calling this with no tool active does
// nothing.
void CameraOperationController::clearZoomAndHandTool() {
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  if (live->m_bZoomInTool.load()) live->ZoomInToolOff();
  if (live->m_bZoomOutTool.load()) live->ZoomOutToolOff();
  if (live->m_bHandTool.load()) live->HandToolOff();
}

// Gives the live view's bottom-left corner on the screen, raised by an amount chosen from the
// panel's current base height. For a live view 600 high at (100, 50) the corner is (100, 650), and
// the raise is taken off 650. Without a live view the result is (0, 0).
QPointF CameraOperationController::delegateGetWindowOrigin() {
  Liveview* live = liveView();
  if (live == nullptr) return {};
  const QPoint bottomLeft = live->mapToGlobal(QPoint(0, live->height()));
  // Heights are compared with the wide and narrow entries only; any other value counts as middle.
  const int raise = baseHeight_ == CameraControlsView::kBaseHeight[0]   ? kOriginRaiseWide
                    : baseHeight_ == CameraControlsView::kBaseHeight[2] ? kOriginRaiseNarrow
                                                                         : kOriginRaiseMiddle;
  // Screen coordinates grow downwards here: raising is subtracting.
  return QPointF(bottomLeft.x(), bottomLeft.y() - raise);
}
