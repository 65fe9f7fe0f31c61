// The screen-controls strip's construction and layout.
#include "camctl/screen_controls_view.h"

#include <QLabel>

#include "camctl/panel_layout.h"
#include "camera/kv_camera.h"
#include "panel_shortcuts.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "port/appkit/button.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "ui/texts.h"

namespace {

constexpr int kRow = 26;
constexpr int kGap = 2;
constexpr int kSwitchButtonWidth = 60;
constexpr int kImageButton = 22;
constexpr int kSliderWidth = 70;
constexpr int kScaleWidth = 44;
constexpr int kToolButton = 26;

// stem ends with the separator its files use before the state letter.
template <class Button>
Button* ImageButton(QWidget* parent, const char* name, const char* stem, int x, int size) {
  auto* button = new Button(parent);
  button->setObjectName(name);
  // Centred in the row: a 22 pixel button sits at y = 2, a 26 pixel one at 0.
  button->setGeometry(x, (kRow - size) / 2, size, size);
  const QString s = QString::fromLatin1(stem);
  // One image for each state letter: "M_FULL_" gives "M_FULL_N.png", and "M_ZOOM_P " gives
  // "M_ZOOM_P N.png", space included.
  button->setButtonFileNames(s + "N.png", s + "H.png", s + "S.png", s + "D.png");
  button->setIconSize(QSize(size, size));
  return button;
}

// Left at the parent's origin; setScreenControlPane places the groups once their widths are known.
QWidget* Group(QWidget* parent, const char* name, int width) {
  auto* group = new QWidget(parent);
  group->setObjectName(name);
  group->resize(width, kRow);
  return group;
}

}  // namespace

// Builds widgets only. The controller and the shortcut registration come with
// initializeController, which needs these widgets.
ScreenControlsView::ScreenControlsView(Key key, QWidget* parent) : NSBaseView(key, parent) {
  setObjectName("ScreenControlsView");
  Build();
}

ScreenControlsView::~ScreenControlsView() {
  // Comes first, so that no shortcut can reach the view through the registered pointer while it is
  // being torn down. A view that was never initialised has nothing to unregister.
  if (shortcutRegistered_) UnregisterPanelShortcut(&ScreenControlsViewCallback, this);
  // Camera work under way finishes first; what it posts for the view is dropped.
  port::dispatch::WaitUntil([inFlight = inFlight_] { return inFlight->load() == 0; });
}

// Each widget has a Qt parent that deletes it, so the members are plain pointers. The groups must
// exist with their final widths before setScreenControlPane measures them.
void ScreenControlsView::Build() {
  btnSwitchLiveAndPreview = Group(this, "btnSwitchLiveAndPreview", 2 * kSwitchButtonWidth);
  btnSwitchLiveAndPreview->setAttribute(Qt::WA_StyledBackground, true);
  btnSwitchLiveAndPreview->setStyleSheet("#btnSwitchLiveAndPreview { background-color: rgb(60, 60, 60); }");
  auto switchButton = [&](const char* name, const char* key, int x) {
    auto* button = new CToggleButton(btnSwitchLiveAndPreview);
    button->setObjectName(name);
    button->setGeometry(x, 0, kSwitchButtonWidth, kRow);
    button->setText(ui::Text(key));
    return button;
  };
  btnChangeLiveview = switchButton("btnChangeLiveview", "SCREEN_CONTROL_LIVE", 0);
  btnChangePreview = switchButton("btnChangePreview", "SCREEN_CONTROL_PREVIEW", kSwitchButtonWidth);

  // The zoom group fits the two-row width (switch and tools side by side) it heads there.
  int x = 0;
  // Starts with no width; x adds up the parts as they are placed, and the group is resized at the
  // end to 22 + 70 + 22 + 44 + 22 + 22 = 202.
  zoomView = Group(this, "zoomView", 0);
  btnZoomMinus = ImageButton<CButton>(zoomView, "btnZoomMinus", "M_DISP_M ", x, kImageButton);
  x += kImageButton;
  zoomSlider = new port::appkit::Slider(Qt::Horizontal, zoomView);
  zoomSlider->setObjectName("zoomSlider");
  zoomSlider->setGeometry(x, 0, kSliderWidth, kRow);
  // A single position until updateZoomSlider has the camera's count; until then value equals
  // maximum and onZoomPlus moves nothing.
  zoomSlider->setRange(1, 1);
  zoomSlider->setTickPosition(QSlider::TicksBelow);
  zoomSlider->setTickInterval(1);
  x += kSliderWidth;
  btnZoomPlus = ImageButton<CButton>(zoomView, "btnZoomPlus", "M_DISP_P ", x, kImageButton);
  x += kImageButton;
  scaleFactor = new QLabel(zoomView);
  scaleFactor->setObjectName("scaleFactor");
  scaleFactor->setGeometry(x, 0, kScaleWidth, kRow);
  scaleFactor->setAlignment(Qt::AlignCenter);
  scaleFactor->setStyleSheet("color: rgb(230, 230, 230);");
  scaleFactor->setText(QString::asprintf("x %.1f", 1.0));
  x += kScaleWidth;
  btnZoomX1 = ImageButton<CButton>(zoomView, "btnZoomX1", "M_FULL_", x, kImageButton);
  x += kImageButton;
  btnRotate = ImageButton<CButton>(zoomView, "btnRotate", "M_ROTATE_", x, kImageButton);
  x += kImageButton;
  zoomView->resize(x, kRow);

  // Three buttons at 0, 28 and 56 make 82. With the switch's 120 and one gap, the lower row is 204
  // wide, just enough to hold the 202 of the zoom group above it.
  toolView = Group(this, "toolView", 3 * kToolButton + 2 * kGap);
  btnZoomIn = ImageButton<CToggleButton>(toolView, "btnZoomIn", "M_ZOOM_P ", 0, kToolButton);
  btnZoomOut = ImageButton<CToggleButton>(toolView, "btnZoomOut", "M_ZOOM_M ", kToolButton + kGap, kToolButton);
  btnHandTool = ImageButton<CToggleButton>(toolView, "btnHandTool", "M_HAND ", 2 * (kToolButton + kGap), kToolButton);
  setScreenControlPane(0);

  // The handler tells live from preview by comparing the pointer it is given, so each connection
  // passes its own button.
  QObject::connect(btnChangeLiveview, &QPushButton::clicked, this, [this] { didPushChangeLiveView(btnChangeLiveview); });
  QObject::connect(btnChangePreview, &QPushButton::clicked, this, [this] { didPushChangeLiveView(btnChangePreview); });
  QObject::connect(btnRotate, &QPushButton::clicked, this, [this] { didPushRotateButton(); });
  QObject::connect(btnZoomX1, &QPushButton::clicked, this, [this] { didPushZoomX1(); });
  QObject::connect(btnZoomIn, &QPushButton::clicked, this, [this] { didPushZoomIn(); });
  QObject::connect(btnZoomOut, &QPushButton::clicked, this, [this] { didPushZoomOut(); });
  QObject::connect(btnHandTool, &QPushButton::clicked, this, [this] { didPushHandTool(); });
  QObject::connect(btnZoomMinus, &QPushButton::clicked, this, [this] { onZoomMinus(); });
  QObject::connect(btnZoomPlus, &QPushButton::clicked, this, [this] { onZoomPlus(); });
  // Dragging ends in the same didChangeZoom that the minus and plus buttons call after moving the
  // slider themselves.
  zoomSlider->SetAction([this] { didChangeZoom(); });
}

void ScreenControlsView::initializeController() {
  auto* controller = new KVTCtrlLiveViewSwitchAndZoom;
  // Set before the calls below: setControlEnable and updateZoomSlider do nothing while
  // Controller() is null.
  setKvtController(controller);
  controller->setShowCtrl(1);
  registerKVTCallBack();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsMovieMode()) setControlEnable(false);
  changeLiveButtonState(0);
  updateZoomSlider();
  // Registered last, when the controller and the first button states are in place for a shortcut
  // to act on. The flag tells the destructor to remove this same callback and pointer.
  RegisterPanelShortcut(&ScreenControlsViewCallback, this);
  shortcutRegistered_ = true;
}

void ScreenControlsView::initPanelLiveviewSwitch(KVTWinScreenControlItem* item) {
  static constexpr unsigned long kMargins[4] = {1, 1, 1, 1};
  static constexpr camctl::PanelCell kCells[3] = {{kAnchorLeft, 0, 0}, {kAnchorLeft, 0, 0}, {kAnchorLeft, 0, 0}};
  camctl::FillLayoutItem(this, item, kMargins, kCells);
  // Nothing to switch or zoom before a camera is there: the connection's notices enable them.
  CKVCamera* camera = CKVCamera::GetInstance();
  // Works without a controller too: the buttons still follow the camera, and the slider stays
  // disabled.
  setButtonEnable(camera != nullptr && camera->IsCameraConnect());
}

// Size class 0 is the single row, 120 + 2 + 202 + 2 + 82 = 408. Any other class has two rows and
// takes the lower one's 204; the zoom group is left out because it is narrower. A group not yet
// built counts as 0.
long ScreenControlsView::getWidth(long sizeClass) const {
  const auto w = [](const QWidget* v) { return v ? v->width() : 0; };
  if (sizeClass == 0) return w(btnSwitchLiveAndPreview) + kGap + w(zoomView) + kGap + w(toolView);
  return w(btnSwitchLiveAndPreview) + kGap + w(toolView);
}

// Only moves and resizes, so it can be called again whenever the size class changes. In two rows
// the zoom group is on top, with the switch and, at x = 122, the tools below it at y = 26.
void ScreenControlsView::setScreenControlPane(long sizeClass) {
  resize(static_cast<int>(getWidth(sizeClass)), static_cast<int>(getHeight(sizeClass)));
  const int switchWidth = btnSwitchLiveAndPreview->width();
  if (sizeClass == 0) {
    btnSwitchLiveAndPreview->move(0, 0);
    zoomView->move(switchWidth + kGap, 0);
    toolView->move(switchWidth + kGap + zoomView->width() + kGap, 0);
  } else {
    zoomView->move(0, 0);
    btnSwitchLiveAndPreview->move(0, zoomView->height());
    toolView->move(switchWidth + kGap, zoomView->height());
  }
}

std::vector<long> ScreenControlsView::GetSupportZoomValues() {
  std::vector<long> zooms;
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (c == nullptr) return zooms;
  const long n = c->GetSliderIndexNum();
  // Slider positions count from 1, so the zoom of position i is stored at index i - 1. Without a
  // controller or positions the result is empty.
  for (long i = 1; i <= n; ++i) zooms.push_back(c->GetSliderIndexZoom(static_cast<int>(i)));
  return zooms;
}

// The count is read on a worker, so the range changes some time after this returns. The reference
// taken here keeps the controller alive until the worker has finished with it.
void ScreenControlsView::updateZoomSlider() {
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (c == nullptr) return;
  c->AddRef();
  MainPoster post = MainQueuePoster();
  port::dispatch::GlobalQueue()->Async([this, c, post] {
    const long n = c->GetSliderIndexNum();
    c->Release();
    post([this, n] {
      // A count below 1 keeps the range already set, and an unchanged count leaves the slider
      // untouched.
      if (n < 1 || zoomSlider->maximum() == n) return;
      zoomSlider->setRange(1, static_cast<int>(n));
    });
  });
}
