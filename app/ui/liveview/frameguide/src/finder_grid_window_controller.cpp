/*
 * Runs the modal window in which the user sets the frame guide lines and sees them previewed over
 * the live view. The constructor builds and places the widgets, connects them, then loads the
 * stored grid into them. From there a change to a control goes through a didChange method to the
 * preview alone. The setting and reset buttons check for movie mode, then hand the camera work to
 * OffMain and receive the answer on the main queue in WriteAnswered. m_writing marks that such
 * work is under way, m_alive lets a late answer be dropped, and a null m_kvtController means the
 * window has already closed.
 */
#include "frameguide/finder_grid_window_controller.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <cmath>
#include <exception>

#include "camera/kv_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_finder_grid.h"
#include "platform/debuglog.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "port/appkit/pop_up_button.h"
#include "port/dispatch.h"
#include "ui/texts.h"

using liveview::RectD;

namespace {

// The content view, in points; frames below are bottom-left as the window's geometry counts them.
constexpr double kContentWidth = 960, kContentHeight = 640;
// Place turns these into Qt's top-left frames: this one has its lower edge at 130, so its top
// lands at 640 - 130 - 480 = 30.
constexpr RectD kLiveviewFrame{30, 130, 640, 480};
constexpr RectD kHorizonSliderFrame{680, 370, 24, 250};  // x and width kept; the grid places the rest
constexpr RectD kVerticalSliderFrame{25, 100, 330, 24};  // y and height kept
constexpr RectD kChkHorizonFrame{720, 582, 224, 22};
constexpr RectD kLblHorizonPercentFrame{742, 558, 202, 20};
constexpr RectD kChkVerticalFrame{720, 522, 224, 22};
constexpr RectD kLblVerticalPercentFrame{742, 498, 202, 20};
constexpr RectD kLblColorFrame{720, 446, 100, 24};
constexpr RectD kPopColorFrame{824, 446, 120, 24};
constexpr RectD kLblTransmittanceFrame{720, 410, 100, 24};
constexpr RectD kPopAlphaFrame{824, 410, 120, 24};
constexpr RectD kChkSyncFrame{720, 360, 224, 22};
constexpr RectD kRadioHorizontalFrame{720, 334, 110, 22};
constexpr RectD kRadioVerticalFrame{834, 334, 110, 22};
constexpr RectD kLblMethodFrame{30, 52, 640, 40};
constexpr RectD kBtnHDFramingFrame{30, 14, 220, 28};
constexpr RectD kBtnCancelFrame{700, 14, 118, 28};
constexpr RectD kBtnSettingFrame{826, 14, 118, 28};
constexpr long kLiveviewEventMask = 0x67;
constexpr int kBackgroundGrey = FinderGridLiveview::kBackgroundGrey;

void MakeDark(QWidget* window) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey));
  palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
  palette.setColor(QPalette::Text, QColor(235, 235, 235));
  palette.setColor(QPalette::Button, QColor(58, 58, 58));
  palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
  palette.setColor(QPalette::Base, QColor(46, 46, 46));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

// Runs work with a reference on the controller off the main thread; its answer comes back on the
// main queue only while the window lives.
template <class Work, class Answer>
void OffMain(KVTCtrlFinderGridWindow* controller, const std::shared_ptr<bool>& alive, Work work, Answer answer) {
  // Closing the window releases the controller's own reference, perhaps while the work is still
  // queued. This extra one keeps the object alive until the work has its result, and the Release
  // after the work balances it.
  controller->AddRef();
  // A weak pointer lets the queued work know of the window without prolonging its life; the
  // destructor resets m_alive, after which lock() gives null.
  std::weak_ptr<bool> weak = alive;
  port::dispatch::GlobalQueue()->Async([controller, weak, work = std::move(work), answer = std::move(answer)] {
    const auto result = work(*controller);
    controller->Release();
    // The answer touches widgets, so it has to run on the main queue. The check for life is made
    // there too, at the last moment before the call.
    port::dispatch::MainQueue()->Async([weak, answer, result] {
      if (weak.lock()) answer(result);
    });
  });
}

}  // namespace

void FinderGridWindow::closeFromCode() {
  // close() delivers closeEvent before it returns, so the flag is set for just that event. Without
  // it the delegate would be told of the close a second time.
  m_closingFromCode = true;
  close();
  m_closingFromCode = false;
}

void FinderGridWindow::closeEvent(QCloseEvent* event) {
  // The title bar's close asks the delegate; closes from code have been through it already.
  if (!m_closingFromCode && !m_controller->windowShouldClose()) {
    // An ignored close event leaves the window open, with its controller and registrations
    // untouched.
    event->ignore();
    return;
  }
  // Both ways of closing come through here, so registrations are saved and the controller is
  // released whether the user or the code closed the window.
  m_controller->windowWillClose();
  // Not the dialog's own close handling: it rejects, which would close again.
  event->accept();
}

// Each widget has the window as parent and is deleted with it, so the raw pointers must not be
// used once m_window is reset. Signals are connected before windowDidLoad fills in the values,
// which is why the loading code blocks them.
FinderGridWindowController::FinderGridWindowController() : m_window(std::make_unique<FinderGridWindow>(this)) {
  QDialog* w = m_window.get();
  w->setObjectName("FinderGridWindowController");
  w->setModal(true);
  w->setFixedSize(int(kContentWidth), int(kContentHeight));
  // Created before its siblings, so that it lies beneath them: Qt stacks later children on top.
  m_backgroundView = new QWidget(w);
  m_backgroundView->setGeometry(0, 0, int(kContentWidth), int(kContentHeight));
  m_liveview = MakeView<FinderGridLiveview>(w);
  m_horizonSlider = new QSlider(Qt::Vertical, w);
  m_verticalSlider = new QSlider(Qt::Horizontal, w);
  // The range must be in place before a stored position is set, since QSlider clamps values to its
  // range and would cut them at its default maximum of 99.
  for (QSlider* s : {m_horizonSlider, m_verticalSlider}) s->setRange(0, frameguide::kSliderMaximum);
  m_chkHorizon = new QCheckBox(w);
  m_chkVertical = new QCheckBox(w);
  m_lblHorizonPercent = new QLabel(w);
  m_lblVerticalPercent = new QLabel(w);
  m_lblColor = new QLabel(w);
  m_lblTransmittance = new QLabel(w);
  m_popBtnColor = new port::appkit::PopUpButton(w);
  m_popBtnAlpha = new port::appkit::PopUpButton(w);
  // Kept for the record they stand for; both directions are written alike, so they stay hidden.
  m_chkSyncDirection = new QCheckBox(w);
  m_radioBtnHorizontal = new QRadioButton(w);
  m_radioBtnVertical = new QRadioButton(w);
  for (QWidget* hidden : std::initializer_list<QWidget*>{m_chkSyncDirection, m_radioBtnHorizontal, m_radioBtnVertical})
    hidden->hide();
  m_lblFinderGridSettingMethod = new QLabel(w);
  m_lblFinderGridSettingMethod->setWordWrap(true);
  m_btnHDFlaming = new QPushButton(w);
  m_btnCancel = new QPushButton(w);
  m_btnSetting = new QPushButton(w);
  m_btnSetting->setDefault(true);

  Place(m_liveview, kLiveviewFrame);
  // The layers are laid out after the view has its frame, not before.
  m_liveview->LayoutLayers();
  Place(m_horizonSlider, kHorizonSliderFrame);
  Place(m_verticalSlider, kVerticalSliderFrame);
  Place(m_chkHorizon, kChkHorizonFrame);
  Place(m_lblHorizonPercent, kLblHorizonPercentFrame);
  Place(m_chkVertical, kChkVerticalFrame);
  Place(m_lblVerticalPercent, kLblVerticalPercentFrame);
  Place(m_lblColor, kLblColorFrame);
  Place(m_popBtnColor, kPopColorFrame);
  Place(m_lblTransmittance, kLblTransmittanceFrame);
  Place(m_popBtnAlpha, kPopAlphaFrame);
  Place(m_chkSyncDirection, kChkSyncFrame);
  Place(m_radioBtnHorizontal, kRadioHorizontalFrame);
  Place(m_radioBtnVertical, kRadioVerticalFrame);
  Place(m_lblFinderGridSettingMethod, kLblMethodFrame);
  Place(m_btnHDFlaming, kBtnHDFramingFrame);
  Place(m_btnCancel, kBtnCancelFrame);
  Place(m_btnSetting, kBtnSettingFrame);

  // The window is the context object of these connections, so they end with it and no lambda runs
  // on a controller whose window is gone. toggled and valueChanged also fire on changes made from
  // code, not just on the user's.
  QObject::connect(m_chkHorizon, &QCheckBox::toggled, w, [this] { didChangeHorizon(); });
  QObject::connect(m_chkVertical, &QCheckBox::toggled, w, [this] { didChangeVertical(); });
  QObject::connect(m_horizonSlider, &QSlider::valueChanged, w, [this] { didChangeHorizonSlider(); });
  QObject::connect(m_verticalSlider, &QSlider::valueChanged, w, [this] { didChangeVerticalSlider(); });
  m_popBtnAlpha->onItemPicked = [this](QAction*) { didchangeAlphaValue(); };
  m_popBtnColor->onItemPicked = [this](QAction*) { didChangeColorValue(); };
  QObject::connect(m_btnSetting, &QPushButton::clicked, w, [this] { onSetting(); });
  // This button does not load values into the controls: it asks the camera for a frame guide reset
  // and closes the window when that succeeds.
  QObject::connect(m_btnHDFlaming, &QPushButton::clicked, w, [this] { onReset(); });
  QObject::connect(m_btnCancel, &QPushButton::clicked, w, [this] { onCancel(); });
  windowDidLoad();
}

// The order matters: late answers are cut off first, then camera callbacks, then the widgets go,
// and the controller and container are released last because the live view may still need them
// while it is torn down.
FinderGridWindowController::~FinderGridWindowController() {
  m_alive.reset();
  // The instance is fetched again rather than remembered, as it may be null by now. The flag keeps
  // a delegate that was not added from being removed.
  if (m_cameraDelegateAdded) {
    if (CKVCamera* camera = CKVCamera::GetInstance()) camera->RemoveDelegate(this);
  }
  // The live view lets its own controller go with the window; the container its registrations.
  m_window.reset();
  // Null if windowWillClose has run, since that already gave the reference back.
  if (m_kvtController != nullptr) m_kvtController->Release();
  if (m_finderGridWindowContainer != nullptr) m_finderGridWindowContainer->Release();
}

void FinderGridWindowController::Place(QWidget* widget, RectD f) const {
  widget->setGeometry(port::appkit::FlipFrame(QRectF(f.x, f.y, f.width, f.height), kContentHeight).toRect());
}

// The inverse of Place: a widget with top 30 and height 480 reads back as y = 640 - 30 - 480 =
// 130. TransformSlider relies on the two agreeing.
RectD FinderGridWindowController::FrameOf(const QWidget* widget) const {
  const QRect g = widget->geometry();
  return {double(g.x()), kContentHeight - g.y() - g.height(), double(g.width()), double(g.height())};
}

// The live view gets its delegate after the controls are loaded, so its notifyTransform calls find
// the sliders ready. Emptying m_liveViewRect makes the next usable rectangle count as new, even if
// it equals the one applied during loading.
void FinderGridWindowController::windowDidLoad() {
  initializeControllrer();
  m_liveview->initializeProperty();
  m_liveview->setDelegate(this);
  m_liveViewRect = {};
}

// Sets texts and colours, joins the camera's events, then loads the grid of direction 1 into the
// controls and the preview. It creates the controller and container references that
// windowWillClose and the destructor give back, so it must run once per window.
void FinderGridWindowController::initializeControllrer() {
  m_window->setWindowTitle(ui::Text("Setting_Detail_SetUp_WindowTitle"));
  m_chkHorizon->setText(ui::Text("Setting_Detail_SetUp_ShowHorizon"));
  m_chkVertical->setText(ui::Text("Setting_Detail_SetUp_ShowVertical"));
  m_btnSetting->setText(ui::Text("Setting_Detail_SetUp_Setting"));
  m_btnHDFlaming->setText(ui::Text("Setting_Detail_SetUp_SetHDFraming"));
  m_btnCancel->setText(ui::Text("Setting_Detail_SetUp_Cancel"));
  m_lblColor->setText(ui::Text("Setting_Detail_SetUp_Color"));
  m_lblTransmittance->setText(ui::Text("Setting_Detail_SetUp_Transmittance"));
  m_lblFinderGridSettingMethod->setText(ui::Text("Setting_Detail_SetUp_HDFramingActivation"));
  MakeDark(m_window.get());

  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr) {
    // The first this is the key RemoveDelegate uses later; the last is the pointer handed back to
    // the callback as its window argument.
    camera->AddDelegate(this, &FinderGridWindowControllerCallback, this);
    m_cameraDelegateAdded = true;
  }
  m_finderGridWindowContainer = new KVTContainerFinderGridWindow();
  m_kvtController = new KVTCtrlFinderGridWindow();
  // A common camera gets a set image, and the live view's controller is not registered for events.
  // With no camera at all the registration is still made.
  if (camera != nullptr && camera->IsCommonCamera())
    m_liveview->SetCommonCameraImage();
  else
    m_finderGridWindowContainer->RegisterObject(m_liveview->kvtController(), kLiveviewEventMask, 1);
  m_finderGridWindowContainer->RegisterObject(m_kvtController, 0, 1);
  m_finderGridWindowContainer->PropertyRegisterRestore();
  // The two fetches come before GetFrameGuideGridInfo below, which supplies the values the
  // controls open with.
  m_kvtController->GetDeviceProp();
  m_kvtController->GetCameraFrameGuideGridInfo();
  m_chkSyncDirection->setChecked(true);

  // Zeroed first, so if the call fills nothing in, the record reads as unset and the window opens
  // with the horizontal guide on at its default position.
  SDK_FrameGuideGridInfo grid{};
  m_kvtController->GetFrameGuideGridInfo(&grid, 1);
  const frameguide::GridControls controls = frameguide::ControlsFromGrid(grid);
  {
    // The preview takes the state once, below, not at each control.
    const QSignalBlocker b1(m_chkHorizon), b2(m_chkVertical), b3(m_horizonSlider), b4(m_verticalSlider);
    m_chkHorizon->setChecked(controls.horizon);
    m_chkVertical->setChecked(controls.vertical);
    m_horizonSlider->setValue(controls.horizonSlider);
    m_verticalSlider->setValue(controls.verticalSlider);
  }
  // Called by hand because the signals were blocked, and because Qt emits nothing when a value
  // stays the same. Otherwise the percent labels, the sliders' enabled state and the preview could
  // miss the loaded values.
  didChangeHorizon();
  didChangeVertical();
  didChangeHorizonSlider();
  didChangeVerticalSlider();
  // The raw index is passed on, not the one in controls: an index outside the table leaves the
  // pop-up without a selection while the preview falls back to row 0.
  setAlphaPopupButton(m_popBtnAlpha, grid.value[13]);
  setGridPreviewAlpha(grid.value[13]);
  setColorPopupButton(m_popBtnColor, grid.value[12]);
  setGridPreviewColor(grid.value[12]);
  m_backgroundView->setAutoFillBackground(true);
  // Fits the sliders to the image at once, without waiting for the live view to report a change.
  TransformSlider(m_liveview->GetFrameGuideGridRect());
}

// Reached when the user closes the window from the title bar. It tells the delegate and consents;
// closes from code skip it because closeFinderGridWindow has told the delegate.
bool FinderGridWindowController::windowShouldClose() {
  if (m_delegate != nullptr) m_delegate->closeFinderGridWindow();
  return true;
}

// Saves the registrations while the controller still exists, then gives up its reference. The
// pointer is cleared so that the setting, reset and refresh methods can tell the window has closed
// and the destructor does not release twice. Work still queued holds a reference of its own.
void FinderGridWindowController::windowWillClose() {
  if (m_finderGridWindowContainer != nullptr) m_finderGridWindowContainer->PropertyRegisterSave();
  if (m_kvtController != nullptr) {
    m_kvtController->PropertyRegisterSave();
    m_kvtController->Release();
    m_kvtController = nullptr;
  }
  m_liveview->clearController();
}

// Exceptions derived from std::exception are logged here instead of passing into the camera code
// that makes the call. The result is 0 in either case.
long FinderGridWindowController::FinderGridWindowControllerCallback(char**, long event, void* window) {
  try {
    auto* self = static_cast<FinderGridWindowController*>(window);
    // The container can still be null: the delegate is added before the container is created, so
    // an event may arrive in between.
    if (event == KVT_EVENTTYPE_PROPERTY_CHANGED && self->m_finderGridWindowContainer != nullptr)
      self->m_finderGridWindowContainer->Update(event, nullptr);
  } catch (const std::exception& e) {
    debugmsg("FinderGridWindowControllerCallBack Exception:[%s]", e.what());
  }
  return 0;
}

// exec blocks until the dialog closes. A window that is already visible, such as one from
// OpenFinderGridWindow, is left as it is and the call returns at once.
void FinderGridWindowController::runModal() {
  if (m_window->isVisible()) return;
  m_window->exec();
}

// Turning the guide off disables its slider but keeps the slider's value, so turning it on again
// brings the lines back to the same place.
void FinderGridWindowController::didChangeHorizon() {
  const bool on = m_chkHorizon->isChecked();
  m_horizonSlider->setEnabled(on);
  m_liveview->SetIsShowHorizonGrid(on);
  m_liveview->RefreshGridLive();
}

void FinderGridWindowController::didChangeVertical() {
  const bool on = m_chkVertical->isChecked();
  m_verticalSlider->setEnabled(on);
  m_liveview->SetIsShowVerticalGrid(on);
  m_liveview->RefreshGridLive();
}

// One slider moves both lines: HorizonLines derives the mirrored pair, and the label is made from
// the same pair, so text and preview agree.
void FinderGridWindowController::didChangeHorizonSlider() {
  const frameguide::LinePair lines = frameguide::HorizonLines(m_horizonSlider->value());
  m_liveview->SetHorizonLeftLine(lines.left);
  m_liveview->SetHorizonRightLine(lines.right);
  m_liveview->RefreshGridLive();
  m_lblHorizonPercent->setText(QString::fromStdString(frameguide::PercentLabel(lines)));
}

void FinderGridWindowController::didChangeVerticalSlider() {
  const frameguide::LinePair lines = frameguide::VerticalLines(m_verticalSlider->value());
  m_liveview->SetVerticalLeftLine(lines.left);
  m_liveview->SetVerticalRightLine(lines.right);
  m_liveview->RefreshGridLive();
  m_lblVerticalPercent->setText(QString::fromStdString(frameguide::PercentLabel(lines)));
}

void FinderGridWindowController::didchangeAlphaValue() { setGridPreviewAlpha(m_popBtnAlpha->IndexOfSelectedItem()); }
void FinderGridWindowController::didChangeColorValue() { setGridPreviewColor(m_popBtnColor->IndexOfSelectedItem()); }

void FinderGridWindowController::setAlphaPopupButton(port::appkit::PopUpButton* popUp, long currentIndex) {
  popUp->RemoveAllItems();
  for (const frameguide::TransmittanceRow& row : frameguide::kTransmittance) popUp->AddItem(row.title);
  // -1 selects nothing. GridFromControls then keeps the record's own index instead of replacing it
  // with one the user did not choose.
  popUp->SelectItemAtIndex(currentIndex >= 0 && currentIndex < frameguide::kTableRows ? int(currentIndex) : -1);
}

void FinderGridWindowController::setColorPopupButton(port::appkit::PopUpButton* popUp, long currentIndex) {
  popUp->RemoveAllItems();
  // Colour titles are text keys to look up, whereas the transmittance titles above are shown as
  // they stand.
  for (const frameguide::ColourRow& row : frameguide::kColours) popUp->AddItem(ui::Text(row.key));
  popUp->SelectItemAtIndex(currentIndex >= 0 && currentIndex < frameguide::kTableRows ? int(currentIndex) : -1);
}

void FinderGridWindowController::setGridPreviewAlpha(long index) {
  // PreviewRow turns an index outside the table, including -1 for no selection, into row 0, so the
  // lookup stays within the table.
  m_liveview->setGridAlphaValue(frameguide::kTransmittance[frameguide::PreviewRow(index)].opacity);
  m_liveview->RefreshGridLive();
}

void FinderGridWindowController::setGridPreviewColor(long index) {
  const frameguide::ColourRow& row = frameguide::kColours[frameguide::PreviewRow(index)];
  // The table holds channels on a scale of 255 and the preview takes shares of 1: a value of 51
  // becomes 0.2.
  m_liveview->SetGridLineColorRed(float(row.red / 255.0));
  m_liveview->SetGridLineColorGreen(float(row.green / 255.0));
  m_liveview->SetGridLineColorBlue(float(row.blue / 255.0));
  m_liveview->RefreshGridLive();
}

// Reads widgets, so it belongs on the main thread; processSetting therefore collects the values
// before it starts the work off it.
frameguide::GridControls FinderGridWindowController::Controls() const {
  frameguide::GridControls c;
  c.horizon = m_chkHorizon->isChecked();
  c.vertical = m_chkVertical->isChecked();
  c.horizonSlider = m_horizonSlider->value();
  c.verticalSlider = m_verticalSlider->value();
  c.colour = m_popBtnColor->IndexOfSelectedItem();
  c.transmittance = m_popBtnAlpha->IndexOfSelectedItem();
  return c;
}

// Reads the record of this direction first and changes just the fields the window edits, so the
// others go back as they were. It hands the result to the controller; the camera write follows in
// processSetting.
void FinderGridWindowController::SetDispFrameGuideGridInfo(long grid) {
  if (m_kvtController == nullptr) return;
  SDK_FrameGuideGridInfo read{};
  m_kvtController->GetFrameGuideGridInfo(&read, grid);
  m_kvtController->SetFrameGuideGridInfo(frameguide::GridFromControls(Controls(), read), grid);
}

void FinderGridWindowController::RefreshFrameGuideGridInf() {
  if (m_kvtController == nullptr) return;
  SDK_FrameGuideGridInfo grid{};
  // Unlike the first load, which takes direction 1, this reads the record for the current
  // direction.
  m_kvtController->GetFrameGuideGridInfo(&grid, m_kvtController->GetCurrentDirection());
  const frameguide::GridControls controls = frameguide::ControlsFromGrid(grid);
  {
    // Without the blockers each setter would run its handler and redraw the preview with a mixture
    // of old and new values.
    const QSignalBlocker b1(m_chkHorizon), b2(m_chkVertical), b3(m_horizonSlider), b4(m_verticalSlider);
    m_chkHorizon->setChecked(controls.horizon);
    m_chkVertical->setChecked(controls.vertical);
    m_horizonSlider->setValue(controls.horizonSlider);
    m_verticalSlider->setValue(controls.verticalSlider);
  }
  didChangeHorizon();
  didChangeVertical();
  didChangeHorizonSlider();
  didChangeVerticalSlider();
  setAlphaPopupButton(m_popBtnAlpha, grid.value[13]);
  setGridPreviewAlpha(grid.value[13]);
  setColorPopupButton(m_popBtnColor, grid.value[12]);
  setGridPreviewColor(grid.value[12]);
  m_liveview->RefreshGridLive();
}

// The delegate is told first, then the window is closed if it is still showing. The visibility
// test also makes a repeated call harmless to the window.
void FinderGridWindowController::closeFinderGridWindow() {
  if (m_delegate != nullptr) m_delegate->closeFinderGridWindow();
  if (m_window->isVisible()) m_window->closeFromCode();
}

void FinderGridWindowController::onCancel() {
  // Cancel does nothing while a movie check or a write is under way, so the window stays open to
  // receive the answer.
  if (!m_writing) closeFinderGridWindow();
}

// Passes the step true when it may write and false when the camera is in movie mode, in which case
// the step just closes the window. The step may run before this returns or later from the main
// queue, so callers must not count on either.
void FinderGridWindowController::WhenNotInMovieMode(void (FinderGridWindowController::*step)(bool)) {
  if (m_writing || m_kvtController == nullptr) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  // If the camera object reports no movie mode, or there is no camera, the step runs straight
  // away. Otherwise the controller is asked as well, and its answer decides.
  if (camera == nullptr || !camera->IsMovieMode()) {
    (this->*step)(true);
    return;
  }
  // Set before the work is queued, so a second click cannot start another round while the check is
  // pending.
  m_writing = true;
  OffMain(
      m_kvtController, m_alive, [](KVTCtrlFinderGridWindow& c) { return c.IsCameraMovieMode(); },
      [this, step](bool movie) {
        // Cleared before the step, because the step sets it again for its own write. The other
        // order would wipe out that mark and let Cancel and further clicks through during the
        // write.
        m_writing = false;
        (this->*step)(!movie);
      });
}

void FinderGridWindowController::onSetting() { WhenNotInMovieMode(&FinderGridWindowController::processSetting); }
void FinderGridWindowController::onReset() { WhenNotInMovieMode(&FinderGridWindowController::processReset); }

void FinderGridWindowController::processSetting(bool write) {
  if (!write || m_kvtController == nullptr) {
    closeFinderGridWindow();
    return;
  }
  // Both directions get the same control values, each merged into its own stored record, and both
  // must be in the controller before the work below sends them.
  SetDispFrameGuideGridInfo(1);
  SetDispFrameGuideGridInfo(2);
  CKVCamera* camera = CKVCamera::GetInstance();
  // Looked up here and captured as a plain bool, so the work needs neither the camera pointer nor
  // this object.
  const bool seamless = camera != nullptr && camera->IsLiveviewSeanlessSupport();
  m_writing = true;
  // The zoom switch reaches the camera, so it runs before the write, off the main thread.
  OffMain(
      m_kvtController, m_alive,
      [seamless](KVTCtrlFinderGridWindow& c) {
        if (seamless) c.SetForceEqualZoom(false, false);
        return c.SetCameraFrameGuideGridInfo();
      },
      [this](bool taken) { WriteAnswered(taken); });
}

// Has the same course as processSetting but ignores the controls: the values on screen are not
// stored, and the camera is asked to reset the guide instead.
void FinderGridWindowController::processReset(bool reset) {
  if (!reset || m_kvtController == nullptr) {
    closeFinderGridWindow();
    return;
  }
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool seamless = camera != nullptr && camera->IsLiveviewSeanlessSupport();
  m_writing = true;
  OffMain(
      m_kvtController, m_alive,
      [seamless](KVTCtrlFinderGridWindow& c) {
        if (seamless) c.SetForceEqualZoom(false, false);
        return c.SetFrameGuideReset();
      },
      [this](bool taken) { WriteAnswered(taken); });
}

// A successful write closes the window. After a failure it stays open with the controls unchanged,
// so the user can try again or cancel; m_writing is cleared first, since both would be refused
// otherwise.
void FinderGridWindowController::WriteAnswered(bool taken) {
  m_writing = false;
  if (taken) {
    closeFinderGridWindow();
    return;
  }
  port::appkit::Alert alert;
  alert.SetAlertStyle(port::appkit::Alert::Style::kWarning);
  alert.SetMessageText(ui::Text(kWriteFailedKey));
  alert.AddButton(ui::Text("BUTTON_OK"));
  alert.SetParentWindow(m_window.get());
  alert.RunModal();
}

void FinderGridWindowController::notifyTransform(RectD rect) { TransformSlider(rect); }

// Fits the sliders to the image rectangle, given relative to the live view. The horizontal guide's
// slider spans the upper half and the vertical guide's the left half, as the second line mirrors
// the first, and each reaches 5 points past both ends. For a full 640 by 480 image the first gets
// y = 130 + 240 - 5 = 365 and height 250, the second x = 30 - 5 = 25 and width 330.
void FinderGridWindowController::TransformSlider(RectD r) {
  // An unchanged rectangle needs no work, and an empty one would shrink the sliders to 10 points,
  // so the last good layout is kept.
  if (r == m_liveViewRect || r.width <= 0 || r.height <= 0) return;
  m_liveViewRect = r;
  const RectD live = FrameOf(m_liveview);
  RectD h = FrameOf(m_horizonSlider);
  h.height = std::ceil(r.height * 0.5) + 10;
  h.y = std::ceil(live.y + r.y + r.height * 0.5) - 5;
  Place(m_horizonSlider, h);
  RectD v = FrameOf(m_verticalSlider);
  v.width = std::ceil(r.width * 0.5) + 10;
  v.x = live.x + r.x - 5;
  Place(m_verticalSlider, v);
}

// Shows the window and returns without waiting for it to close. The caller owns the controller and
// must keep it, because destroying it takes the window away. Both arguments may be null.
std::unique_ptr<FinderGridWindowController> OpenFinderGridWindow(FinderGridWindowDelegate* delegate, QWidget* over) {
  auto controller = std::make_unique<FinderGridWindowController>();
  controller->setDelegate(delegate);
  QWidget* window = controller->window();
  port::appkit::SetWindowLevel(window, port::appkit::kStatusWindowLevel);
  // Built at the origin with the window's size, then centred on the parent's top-level window or
  // else on the primary screen. With neither, the window goes to 0, 0.
  QRect frame(QPoint(), window->size());
  if (over != nullptr) {
    frame.moveCenter(over->window()->frameGeometry().center());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    frame.moveCenter(screen->availableGeometry().center());
  }
  window->move(frame.topLeft());
  // Must come before show(): Qt does not apply a changed modality to a window that is already
  // visible.
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->activateWindow();
  window->raise();
  return controller;
}
