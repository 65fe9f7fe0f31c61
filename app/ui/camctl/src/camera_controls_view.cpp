// The camera control panel's construction, layout and keyboard shortcuts.
#include "camctl/camera_controls_view.h"

#include <QLabel>
#include <QLocale>
#include <QTimer>

#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "panel_shortcuts.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

constexpr int kShortcutShoot = 0;
// The values from 1 to 7 must stay consecutive with autofocus in the middle, because the callback
// computes the step as 4 minus the number: 1 gives 3, 4 gives 0, 7 gives -3. Number 8 is not
// handled by this panel.
constexpr int kShortcutFocusFarLarge = 1, kShortcutFocusFarMedium = 2, kShortcutFocusFarSmall = 3, kShortcutAF = 4;
constexpr int kShortcutFocusNearSmall = 5, kShortcutFocusNearMedium = 6, kShortcutFocusNearLarge = 7;
constexpr int kShortcutExposurePlus = 9;
constexpr int kShortcutExposureMinus = 10;

// The four panels' sizes; the middle and narrow classes stack them in two and three rows.
constexpr QSize kExposurePanel{240, 61}, kWhiteBalancePanel{140, 61}, kFocusPanel{240, 61}, kLockPanel{140, 61};
// Applied on both sides of a panel, so neighbours stand 4 pixels apart.
constexpr int kPanelMargin = 2;

// The name selector limits the colour to that one widget. Without it, the style sheet would also
// colour the controls inside the panel.
QString Grey(const char* name, int n) { return QString("#%1 { background-color: rgb(%2, %2, %2); }").arg(name).arg(n); }

// Builds the four picture names from one stem: "M_AF" gives M_AF_N.png, M_AF_H.png, M_AF_S.png and
// M_AF_D.png for normal, hover, pressed and disabled.
template <class Button>
Button* MakeImageButton(QWidget* parent, const char* name, const char* stem, QRect frame) {
  auto* button = new Button(parent);
  button->setObjectName(name);
  button->setGeometry(frame);
  const QString s = QString::fromLatin1(stem);
  button->setButtonFileNames(s + "_N.png", s + "_H.png", s + "_S.png", s + "_D.png");
  return button;
}

// The object name must equal the one in the style sheet, so both come from the same argument. Only
// the size is set here, as setShootControlPane places the four main panels.
QWidget* MakePanel(QWidget* parent, const char* name, QSize size, int grey) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAttribute(Qt::WA_StyledBackground, true);
  panel->setStyleSheet(Grey(name, grey));
  panel->resize(size);
  return panel;
}

}  // namespace

// The controls have to exist before initialize, which reads the exposure slider and registers the
// panel for callbacks.
CameraControlsView::CameraControlsView(Key key, QWidget* parent) : NSBaseView(key, parent) {
  Build();
  initialize();
}

// The shortcut goes first, so no key press can start new camera work while the destructor waits
// for the running work to end.
CameraControlsView::~CameraControlsView() {
  if (shortcutRegistered_) UnregisterPanelShortcut(&CameraControlsViewCallback, this);
  if (lensZoomPosView) lensZoomPosView->resetDelegate();
  // Camera reads under way finish first; what they post for the panel is dropped.
  port::dispatch::WaitUntil([inFlight = inFlight_] { return inFlight->load() == 0; });
}

// The unchecked cast relies on initialize having stored a KVTCtrlCamera in the base class.
KVTCtrlCamera* CameraControlsView::camera() const { return static_cast<KVTCtrlCamera*>(kvtController()); }

void CameraControlsView::initialize() {
  isStoping = false;
  isCanceling = false;
  KVTCtrlCamera* controller = KVTCtrlCamera::GetInstance();
  // The reference is taken before the controller is handed to the base class.
  controller->AddRef();
  setKvtController(controller);
  controller->setShowCtrl(1);
  registerKVTCallBack();
  // Gives a refused first exposure change a position to return to.
  prevExposureValue = exposureSlider->value();
}

// Containers come first because the builders use them as parents. The actions are connected once
// all controls exist, and the layout comes last because it moves the finished panels.
void CameraControlsView::Build() {
  setObjectName("CameraControlsView");
  resize(kBaseWidth[kWide], kBaseHeight[kWide]);
  cameraControlBaseView = MakePanel(this, "cameraControlBaseView", size(), 31);
  shutterSpeedView = MakePanel(cameraControlBaseView, "shutterSpeedView", kExposurePanel, 24);
  whiteBalanceView = MakePanel(cameraControlBaseView, "whiteBalanceView", kWhiteBalancePanel, 28);
  buttonAFView = MakePanel(cameraControlBaseView, "buttonAFView", kFocusPanel, 24);
  lockAndShootView = MakePanel(cameraControlBaseView, "lockAndShootView", kLockPanel, 31);
  BuildExposurePanel();
  BuildWhiteBalancePanel();
  BuildFocusPanel();
  BuildLockAndShootPanel();
  connectValueActions();
  setShootControlPane(kWide);
}

void CameraControlsView::BuildExposurePanel() {
  popBtnAEMode = new CPopUpImageButton(shutterSpeedView);
  popBtnAEMode->setObjectName("popBtnAEMode");
  popBtnAEMode->setIdentifier("Mode");
  popBtnAEMode->setGeometry(4, 4, 40, 26);
  // The pop-ups are 62 wide with a gap of 2: 46 + 62 + 2 gives 110, then 174, and the last one
  // ends at 236 in a panel of 240.
  auto pop = [&](const char* name, const char* identifier, int x) {
    auto* popUp = new CPopUpButton(shutterSpeedView);
    popUp->setObjectName(name);
    popUp->setIdentifier(identifier);
    popUp->setGeometry(x, 4, 62, 26);
    return popUp;
  };
  popBtnShutterSpeed = pop("popBtnShutterSpeed", "ShutterSpeed", 46);
  popBtnAperture = pop("popBtnAperture", "Aperture", 110);
  popBtnISO = pop("popBtnISO", "ISO", 174);
  exposureView = MakePanel(shutterSpeedView, "exposureView", QSize(232, 26), 24);
  exposureView->move(4, 33);
  exposureSliderBackImg = new QLabel(exposureView);
  exposureSliderBackImg->setObjectName("exposureSliderBackImg");
  exposureSliderBackImg->setGeometry(0, 0, 232, 26);
  exposureSlider = new port::appkit::Slider(Qt::Horizontal, exposureView);
  exposureSlider->setObjectName("exposureSlider");
  exposureSlider->setGeometry(3, 0, 132, 18);
  // The scale beside the slider has ticks only: the value itself, readable on the dark panel.
  exposureValue = new QLabel(exposureView);
  exposureValue->setObjectName("exposureValue");
  exposureValue->setGeometry(140, 0, 88, 18);
  exposureValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette light = exposureValue->palette();
  light.setColor(QPalette::WindowText, QColor(230, 230, 230));
  exposureValue->setPalette(light);
}

void CameraControlsView::BuildWhiteBalancePanel() {
  popBtnWhitebalance = new CPopUpButton(whiteBalanceView);
  popBtnWhitebalance->setObjectName("popBtnWhitebalance");
  popBtnWhitebalance->setIdentifier("WhiteBalance");
  popBtnWhitebalance->setGeometry(4, 4, 70, 26);
  // Removes the button's own reaction to a click, so the press reaches only the handler connected
  // next. Otherwise both would answer it.
  QObject::disconnect(popBtnWhitebalance, &QPushButton::clicked, popBtnWhitebalance, nullptr);
  QObject::connect(popBtnWhitebalance, &QPushButton::clicked, this, [this] { openWhiteBalanceMenu(); });
  // The shift's title runs to "R:-9 B:-9": the button takes the room the mode names do not need.
  btnWhiteBalanceTune = new CHoverButton(whiteBalanceView);
  btnWhiteBalanceTune->setObjectName("btnWhiteBalanceTune");
  btnWhiteBalanceTune->setGeometry(76, 4, 60, 26);
  QObject::connect(btnWhiteBalanceTune, &QPushButton::clicked, this, [this] { didPushWBTune(); });
  btnCWB = MakeImageButton<CToggleButton>(whiteBalanceView, "btnCWB", "M_SPOIT", QRect(4, 33, 26, 26));
  cwbSlider = new port::appkit::Slider(Qt::Horizontal, whiteBalanceView);
  cwbSlider->setObjectName("cwbSlider");
  cwbSlider->setGeometry(34, 37, 100, 18);
}

void CameraControlsView::BuildFocusPanel() {
  focusOpetationView = new QWidget(buttonAFView);
  focusOpetationView->setObjectName("focusOpetationView");
  // Stops 30 pixels short of the panel's right edge. The view ends at 210, and the zoom toggle,
  // which must stay reachable in every mode, begins at 212.
  focusOpetationView->setGeometry(0, 0, kFocusPanel.width() - 30, kFocusPanel.height());
  popBtnFocusMode = new CPopUpButton(focusOpetationView);
  popBtnFocusMode->setObjectName("popBtnFocusMode");
  popBtnFocusMode->setIdentifier("FocusMode");
  popBtnFocusMode->setGeometry(4, 4, 62, 26);
  // Holds the address of the member pointer, so the loop below can create the button and store it
  // in the right member.
  struct Step {
    CButton** button;
    const char* name;
    const char* stem;
  };
  const Step steps[] = {{&btnMFMoveLeft3, "btnMFMoveLeft3", "M_BBB"}, {&btnMFMoveLeft2, "btnMFMoveLeft2", "M_BB"},
                        {&btnMFMoveLeft1, "btnMFMoveLeft1", "M_B"},   {&btnAF, "btnAF", "M_AF"},
                        {&btnMFMoveRight1, "btnMFMoveRight1", "M_F"}, {&btnMFMoveRight2, "btnMFMoveRight2", "M_FF"},
                        {&btnMFMoveRight3, "btnMFMoveRight3", "M_FFF"}};
  // Seven buttons of 26 pixels at a pitch of 29: the first stands at 4, the last at 178, ending at
  // 204 inside the 210 of the view.
  int x = 4;
  for (const Step& s : steps) {
    *s.button = MakeImageButton<CButton>(focusOpetationView, s.name, s.stem, QRect(x, 33, 26, 26));
    x += 29;
  }
  const char* presets[] = {"M_FS1", "M_FS2", "M_FS3"};
  CButton** presetButtons[] = {&btnFS1, &btnFS2, &btnFS3};
  CButton** presetMenus[] = {&popBtnFS1, &popBtnFS2, &popBtnFS3};
  for (int i = 0; i < 3; ++i) {
    // Gives 70, 116 and 162. Each preset button is followed directly by its 16-pixel menu button,
    // so the third pair ends at 204.
    const int px = 70 + i * 46;
    *presetButtons[i] = MakeImageButton<CButton>(focusOpetationView, "btnFS", presets[i], QRect(px, 4, 26, 26));
    (*presetButtons[i])->setObjectName(QString("btnFS%1").arg(i + 1));
    *presetMenus[i] = MakeImageButton<CButton>(focusOpetationView, "popBtnFS", "M_3POINT", QRect(px + 26, 4, 16, 26));
    (*presetMenus[i])->setObjectName(QString("popBtnFS%1").arg(i + 1));
  }

  // This view, the speed view and the focus view share one rectangle, so only one of them may be
  // visible. Both zoom views start hidden, and changeAFOperationPanel switches between the three.
  lensZoomOpetationView = new QWidget(buttonAFView);
  lensZoomOpetationView->setObjectName("lensZoomOpetationView");
  lensZoomOpetationView->setGeometry(focusOpetationView->geometry());
  btnLensZoomMoveWide2 = MakeImageButton<CButton>(lensZoomOpetationView, "btnLensZoomMoveWide2", "M_BB", QRect(4, 33, 26, 26));
  btnLensZoomMoveWide1 = MakeImageButton<CButton>(lensZoomOpetationView, "btnLensZoomMoveWide1", "M_B", QRect(33, 33, 26, 26));
  btnLensZoomMoveTele1 = MakeImageButton<CButton>(lensZoomOpetationView, "btnLensZoomMoveTele1", "M_F", QRect(62, 33, 26, 26));
  btnLensZoomMoveTele2 = MakeImageButton<CButton>(lensZoomOpetationView, "btnLensZoomMoveTele2", "M_FF", QRect(91, 33, 26, 26));
  lensZoomOpetationView->hide();

  lensZoomSpeedOpetationView = new QWidget(buttonAFView);
  lensZoomSpeedOpetationView->setObjectName("lensZoomSpeedOpetationView");
  lensZoomSpeedOpetationView->setGeometry(focusOpetationView->geometry());
  btnLensZoomSpeedWide = new CLongPressButton(lensZoomSpeedOpetationView);
  btnLensZoomSpeedWide->setObjectName("btnLensZoomSpeedWide");
  btnLensZoomSpeedWide->setButtonFileNames("w_zoom_n_m.png", "w_zoom_h_m.png", "w_zoom_s_m.png", "w_zoom_d_m.png");
  btnLensZoomSpeedWide->setGeometry(4, 33, 26, 26);
  btnLensZoomSpeedTele = new CLongPressButton(lensZoomSpeedOpetationView);
  btnLensZoomSpeedTele->setObjectName("btnLensZoomSpeedTele");
  btnLensZoomSpeedTele->setButtonFileNames("t_zoom_n_m.png", "t_zoom_h_m.png", "t_zoom_s_m.png", "t_zoom_d_m.png");
  btnLensZoomSpeedTele->setGeometry(156, 33, 26, 26);
  // The speed lever between them: its knob springs back to the middle of a dark track.
  sliderLensZoomSpeed = new CCenterBackSlider(lensZoomSpeedOpetationView);
  sliderLensZoomSpeed->setObjectName("sliderLensZoomSpeed");
  sliderLensZoomSpeed->setAttribute(Qt::WA_StyledBackground, true);
  sliderLensZoomSpeed->setStyleSheet("#sliderLensZoomSpeed { background-color: rgb(12, 12, 12); border-radius: 6px; }");
  sliderLensZoomSpeed->setGeometry(33, 33, 120, 26);
  sliderLensZoomSpeed->manipulator()->resize(26, 26);
  lensZoomSpeedOpetationView->hide();

  // A child of the panel itself and not of a switched view, so it stays visible whichever of the
  // three is shown.
  btnLensZoomToggle = new CToggleButton(buttonAFView);
  btnLensZoomToggle->setObjectName("btnLensZoomToggle");
  btnLensZoomToggle->setButtonFileNames("zoom_off_n_m.png", "zoom_off_h_m.png", "zoom_on_h_m.png", "zoom_off_d_m.png");
  btnLensZoomToggle->setGeometry(kFocusPanel.width() - 28, 4, 24, 24);
  QObject::connect(btnLensZoomToggle, &QPushButton::clicked, this,
                   [this] { changeAFOperationPanel(btnLensZoomToggle->state() == 1); });
}

// The release button and the shutter message overlap: the button covers 92 to 136 across and 4 to
// 57 down, the message 4 to 136 and 33 to 59. Hence the message starts hidden, and the button's
// refresh shows one or the other.
void CameraControlsView::BuildLockAndShootPanel() {
  btnAEL = MakeImageButton<CToggleButton>(lockAndShootView, "btnAEL", "M_AEL", QRect(4, 4, 26, 26));
  btnAFL = MakeImageButton<CToggleButton>(lockAndShootView, "btnAFL", "M_AFL", QRect(33, 4, 26, 26));
  btnWBL = MakeImageButton<CToggleButton>(lockAndShootView, "btnWBL", "M_AWB", QRect(62, 4, 26, 26));
  for (CToggleButton* lock : {btnAEL, btnAFL, btnWBL}) lock->setText({});
  btnRelease = MakeImageButton<CButton>(lockAndShootView, "btnRelease", "M_RELEASE", QRect(92, 4, 44, 53));
  QObject::connect(btnRelease, &QPushButton::clicked, this, [this] { onShoot(btnRelease); });
  shutterMessageBaseView = new QWidget(lockAndShootView);
  shutterMessageBaseView->setObjectName("shutterMessageBaseView");
  shutterMessageBaseView->setGeometry(4, 33, 132, 26);
  shutterMessagelabel = new QLabel(shutterMessageBaseView);
  shutterMessagelabel->setObjectName("shutterMessagelabel");
  shutterMessagelabel->setTextFormat(Qt::PlainText);
  shutterMessagelabel->setWordWrap(true);
  shutterMessagelabel->setGeometry(0, 0, 132, 26);
  shutterMessageBaseView->hide();
}

// Leaves a single placeholder selected and the button disabled, so nothing can be picked before
// real values have been filled in.
void CameraControlsView::initializePopUpBUtton(CPopUpButton* popUp) {
  popUp->RemoveAllItems();
  popUp->AddItem("----");
  popUp->SelectItemAtIndex(0);
  popUp->SetEnabled(false);
  popUp->setCameraControlsView(this);
  setTitleColor(popUp);
}

void CameraControlsView::setTitleColor(CPopUpButton* popUp) { popUp->setTitleColor(Qt::red); }

// Puts the controls into their state before any camera value is known: placeholders in the menus
// and most operations disabled. It then registers the shortcuts and asks for the first refresh. It
// needs the controller that initialize stored.
void CameraControlsView::initializeController() {
  for (CPopUpButton* popUp : {static_cast<CPopUpButton*>(popBtnAEMode), popBtnShutterSpeed, popBtnAperture, popBtnISO,
                              popBtnWhitebalance, popBtnFocusMode}) {
    initializePopUpBUtton(popUp);
    popUp->SetMenuDelegate(this);
  }
  QPalette grey = shutterMessagelabel->palette();
  grey.setColor(QPalette::WindowText, QColor(150, 150, 150));
  shutterMessagelabel->setPalette(grey);
  shutterMessagelabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // value(0) gives an empty string if the system lists no language, and the font then takes the
  // size of 8 used for everything but Japanese and Chinese.
  const QString language = QLocale::system().uiLanguages().value(0);
  QFont font = shutterMessagelabel->font();
  font.setPointSizeF(language.startsWith("ja") ? 12.5 : language.startsWith("zh") ? 15 : 8);
  shutterMessagelabel->setFont(font);
  shutterMessagelabel->setText(ui::Text("CAPDECK_SHUTTER_MESSAGE"));
  shutterMessagelabel->setTextInteractionFlags(Qt::NoTextInteraction);

  exposureSliderBackImg->setPixmap(ui::Image("M_EV_SCALE5.png"));
  // Provides 31 positions. didChangeExposure passes the position on to SetEVPos as it is.
  exposureSlider->setRange(0, 30);
  exposureSlider->setTickPosition(QSlider::TicksBelow);
  exposureSlider->setTickInterval(1);
  // A click on the track moves one position, one value of the camera's list, as the arrow keys do.
  exposureSlider->setPageStep(1);
  // Puts the slider above its siblings, so the scale picture behind it neither covers it nor takes
  // its clicks.
  exposureSlider->raise();
  exposureSlider->SetAction([this] { didChangeExposure(exposureSlider); });

  cameraControlBaseView->hide();
  btnWhiteBalanceTune->SetEnabled(false);
  btnCWB->SetEnabled(false);

  for (CButton* b : {btnMFMoveLeft3, btnMFMoveLeft2, btnMFMoveLeft1, btnMFMoveRight1, btnMFMoveRight2, btnMFMoveRight3,
                     btnAF, btnLensZoomMoveWide2, btnLensZoomMoveWide1, btnLensZoomMoveTele1, btnLensZoomMoveTele2,
                     btnFS1, btnFS2, btnFS3})
    b->SetEnabled(false);
  KVTCtrlCamera* ctrl = camera();
  for (CToggleButton* lock : {btnAEL, btnAFL, btnWBL}) lock->SetEnabled(false);
  // The lock states are cached values of the controller (no camera traffic).
  btnAEL->setState(ctrl->IsAE_L_ON() ? 1 : 0);
  btnAFL->setState(ctrl->IsAF_L_ON() ? 1 : 0);
  btnWBL->setState(ctrl->IsWB_L_ON() ? 1 : 0);

  btnLensZoomToggle->SetEnabled(false);
  CKVCamera* kv = CKVCamera::GetInstance();
  // Hidden if no camera object exists, if the camera has no electric zoom, or if the controller
  // says the toggle is not to be seen.
  btnLensZoomToggle->setVisible(kv && kv->IsElectricLensZoomSupport() && ctrl->GetLensZoomToggleVisible());
  btnLensZoomSpeedWide->SetEnabled(false);
  btnLensZoomSpeedTele->SetEnabled(false);
  btnLensZoomSpeedWide->setDelegate(this);
  btnLensZoomSpeedTele->setDelegate(this);
  sliderLensZoomSpeed->setDelegate(this);
  sliderLensZoomSpeed->initializeController();
  sliderLensZoomSpeed->SetEnabled(false);

  setHideSetting();

  RegisterPanelShortcut(&CameraControlsViewCallback, this);
  // Tells the destructor to unregister. A panel destroyed before this method ran has nothing to
  // take back.
  shortcutRegistered_ = true;

  const ViewPoster post = Poster();
  // Read now and carried along, so the refresh receives the generation at the moment of asking,
  // even if it has moved on by the time the work runs.
  const std::uint64_t askedAt = enableGeneration_.load();
  RunInBackground([post, askedAt] {
    post([askedAt](CameraControlsView& view) { view.updateCameraSettingsDisplay(true, askedAt); });
  });
}

// Sizes the panel for one of three width classes and places the four panels in one, two or three
// rows. Only positions change, so it can be called again whenever the class changes.
void CameraControlsView::setShootControlPane(SizeClass sizeClass) {
  const int w = kBaseWidth[sizeClass], h = kBaseHeight[sizeClass];
  resize(w, h);
  cameraControlBaseView->setGeometry(0, 0, w, h);
  // 61 plus twice 2 gives rows of 65, so the panels' upper edges lie at 2, 67 and 132.
  const int m = kPanelMargin, row = kExposurePanel.height() + 2 * m;
  auto at = [&](QWidget* panel, int x, int line) { panel->move(x, line * row + m); };
  // Position 0 sits against the right edge, any other position to the left of the panel given as
  // beside. Only that panel's width is used, so the order of the calls does not matter, and beside
  // may be null only for position 0.
  auto fromRight = [&](QWidget* panel, int position, int line, QWidget* beside) {
    const int offset = position == 0 ? 0 : beside->width() + 2 * m;
    panel->move(w - m - panel->width() - offset, line * row + m);
  };
  switch (sizeClass) {
    case kWide: {
      // Starting at 2, each step adds the panel's width plus 4, which gives 2, 246, 390 and 634.
      int x = m;
      for (QWidget* panel : {shutterSpeedView, whiteBalanceView, buttonAFView, lockAndShootView}) {
        at(panel, x, 0);
        x += panel->width() + 2 * m;
      }
      break;
    }
    case kMiddle:
      fromRight(lockAndShootView, 0, 0, nullptr);
      fromRight(buttonAFView, 1, 0, lockAndShootView);
      fromRight(whiteBalanceView, 0, 1, nullptr);
      fromRight(shutterSpeedView, 1, 1, whiteBalanceView);
      break;
    case kNarrow:
      at(buttonAFView, m, 0);
      at(whiteBalanceView, m, 1);
      fromRight(lockAndShootView, 0, 1, nullptr);
      at(shutterSpeedView, m, 2);
      break;
  }
}

// Cuts the ways back into the panel from its child controls and windows. The zoom strip and the
// shift window may not exist, so they are tested first.
void CameraControlsView::resetDelegate() {
  if (lensZoomPosView) lensZoomPosView->resetDelegate();
  btnLensZoomSpeedWide->setDelegate(nullptr);
  btnLensZoomSpeedTele->setDelegate(nullptr);
  sliderLensZoomSpeed->setDelegate(nullptr);
  if (wbShiftWindow) wbShiftWindow->resetDelegate();
}

// Adds the property names with the value false. A null map is ignored.
void CameraControlsView::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  if (!keys) return;
  for (const char* key : {"FunctionLock", "FunctionCategoryLock1", "FunctionCategoryLock2", "FunctionCategoryLock3",
                          "HardSwitch"})
    keys->insert(key, false);
}

void CameraControlsView::notifyFirePanelHideTimer(LensZoomPosStrip* sender) {
  CKVCamera* kv = CKVCamera::GetInstance();
  // Reacts only to the strip this panel owns, and only if the camera has a focus limiter and its
  // view exists.
  if (sender == lensZoomPosView.get() && kv && kv->IsFocusLimiterSupport() && focusLimiterView)
    focusLimiterView->changeShowPanel();
}

// An open window is only brought to the front, so there is never a second one. A camera without
// capability information gets the window at once; otherwise a worker checks first.
void CameraControlsView::didPushWBTune() {
  if (wbShiftWindow) {
    wbShiftWindow->window()->raise();
    wbShiftWindow->window()->activateWindow();
    return;
  }
  CKVCamera* kv = CKVCamera::GetInstance();
  if (!(kv && kv->IsUseCameraCapInfoSupport())) {
    openWBShiftWindow();
    return;
  }
  // The shift grid's range is the camera's to tell, and asking may stop and restart live view: on
  // a worker, the window opening once the answer is there. Clicks meanwhile add nothing.
  if (wbShiftCheckRunning_ || camera() == nullptr) return;
  wbShiftCheckRunning_ = true;
  Background([](KVTCtrlCamera& c, const ViewPoster& post) {
    const bool fullGrid = c.CheckWBTuneCapInfo();
    post([fullGrid](CameraControlsView& view) {
      // Cleared before the answer is looked at, so a refusal still lets the user try again.
      view.wbShiftCheckRunning_ = false;
      if (!fullGrid) return;
      // The modal run starts from the loop, not inside the view's posted work (which would hold
      // the view's other posted work back while the window is open).
      QTimer::singleShot(0, &view, [&view] {
        // Tested again, since another event may have opened the window before the timer fired.
        if (!view.wbShiftWindow) view.openWBShiftWindow();
      });
    });
  });
}

// Creates the window, centres it over the panel's window and stays in runModal until it is closed.
void CameraControlsView::openWBShiftWindow() {
  wbShiftWindow = std::make_unique<WhiteBalanceShiftWindowController>(camera());
  wbShiftWindow->setDelegate(this);
  QWidget* shift = wbShiftWindow->window();
  QRect frame(QPoint(), shift->size());
  frame.moveCenter(window()->frameGeometry().center());
  shift->move(frame.topLeft());
  wbShiftWindow->runModal();
  // The run may have been ended by the panel's hiding, which let the window go already.
  if (wbShiftWindow) wbShiftWindow->resetDelegate();
  // Does nothing if the window was already let go during the run.
  closeWBShiftWindow();
}

void CameraControlsView::closeWBShiftWindow() {
  // The window may be the caller: it goes once the loop has turned.
  if (!wbShiftWindow) return;
  // Empties the member at once, so a second call arriving while the window closes returns at the
  // test above.
  std::shared_ptr<WhiteBalanceShiftWindowController> shift(std::move(wbShiftWindow));
  shift->resetDelegate();
  shift->windowWillClose();
  // The empty work holds a reference to the window. The object is destroyed only when the main
  // queue gets to it, after the caller's own code has returned.
  port::dispatch::MainQueue()->Async([shift] {});
}

// Shows exactly one of the three overlapping views: focus when zoom is off, otherwise the speed
// lever or the step buttons, as the controller decides.
void CameraControlsView::changeAFOperationPanel(bool lensZoom) {
  btnLensZoomToggle->setState(lensZoom ? 1 : 0);
  KVTCtrlCamera* ctrl = camera();
  ctrl->SetLensZoomToggleOn(lensZoom);
  const bool speed = lensZoom && ctrl->IsShowLensZoomSpeedPanel();
  focusOpetationView->setVisible(!lensZoom);
  lensZoomOpetationView->setVisible(lensZoom && !speed);
  lensZoomSpeedOpetationView->setVisible(speed);
  // Brings the lever's knob back to the middle when its view is not shown, so it does not reappear
  // displaced.
  if (!speed) sliderLensZoomSpeed->ResetManipulator();
}

// Returns 1 for a shortcut this panel handled and 0 for others. Every handled path has to end with
// the busy flag cleared, either here, when nothing is started, or by the worker it starts.
long CameraControlsView::CameraControlsViewCallback(int function, void* data) {
  auto* panel = static_cast<CameraControlsView*>(data);
  if (!panel) return 0;
  switch (function) {
    case kShortcutShoot: {
      CKVCamera* kv = CKVCamera::GetInstance();
      // In this drive mode the release button is replaced by the message, so the shortcut does not
      // shoot either and only gives the flag back.
      if (kv && kv->isExposureDriveMode()) {
        ClearPanelShortcutBusy();
        return 1;
      }
      panel->shoot(true);
      return 1;
    }
    case kShortcutExposurePlus:
    case kShortcutExposureMinus: {
      port::appkit::Slider* slider = panel->exposureSlider;
      const int value = slider->value();
      const bool plus = function == kShortcutExposurePlus;
      // At the end of the range there is nothing to send. With a maximum of 30 and the slider at
      // 30, plus stops here and has to clear the flag itself, since didChangeExposure will not
      // run.
      if (plus ? value >= slider->maximum() : value <= slider->minimum()) {
        ClearPanelShortcutBusy();
        return 1;
      }
      // The slider moves first because didChangeExposure takes the new value from it. If the hard
      // switch refuses the change, that method puts the slider back.
      slider->setValue(value + (plus ? 1 : -1));
      panel->didChangeExposure(slider);
      return 1;
    }
    case kShortcutFocusFarLarge:
    case kShortcutFocusFarMedium:
    case kShortcutFocusFarSmall:
    case kShortcutAF:
    case kShortcutFocusNearSmall:
    case kShortcutFocusNearMedium:
    case kShortcutFocusNearLarge:
      // 1 to 3 step by 3, 2, 1; 4 focuses; 5 to 7 step by -1, -2, -3.
      panel->focusOperation(kShortcutAF - function);
      return 1;
    default:
      // The flag is left to the shortcut's other handlers.
      return 0;
  }
}
