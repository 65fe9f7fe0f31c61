/*
 * Builds the focus-bracketing window and keeps its controls in step with the sequential-shooting
 * controller. Controller events arrive on other threads and are turned into posts to the main
 * queue; a refresh goes the other way round, reading the controller on a worker and posting the
 * values back. Each such post tests a weak pointer to alive_ before it uses the window. Loading
 * installs the event callback, and closing or destruction takes it out again, because the callback
 * holds a plain pointer to this object.
 */
#include "focusbracketing/focus_bkt_setting_window_controller.h"

#include "focus_bkt_window_shared.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_events.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "port/appkit/geometry.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "settings/ruler_view.h"
#include "settings/settings_cell_support.h"
#include "shell/ui_utility.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

using Ctrl = KVTCtrlSequentialShooting;
using Self = FocusBKTSettingWindowController;
constexpr long kEventCameraDisconnected = 7;
constexpr long kEventBufferStatus = 111;
// The sliders run on the controller's own scale, so end point values go into setValue without
// conversion.
constexpr int kSliderMaximum = Ctrl::kSliderScale;

QLabel* MakeLabel(QWidget* parent, const char* key, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(ui::Text(key), parent);
  // A translated text that looks like markup is shown as it stands.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align);
  return label;
}

void MakeDark(QWidget* window) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor(40, 40, 40));
  palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
  palette.setColor(QPalette::Text, QColor(235, 235, 235));
  palette.setColor(QPalette::Button, QColor(58, 58, 58));
  palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
  palette.setColor(QPalette::Base, QColor(28, 28, 28));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

// Reports a slider's mouse-down and mouse-up before the slider handles them.
class SliderMouseWatch : public QObject {
 public:
  SliderMouseWatch(CustomSlider* slider, std::function<void(Self::SliderEvent)> heard)
      : QObject(slider), heard_(std::move(heard)) {
    // The watch is a child of the slider it filters, so the slider deletes it and nobody else has
    // to keep it.
    slider->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    // A filter sees mouse events even for a disabled widget, which would itself ignore them, so
    // the enabled state is tested here.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && static_cast<QWidget*>(watched)->isEnabled())
      heard_(type == QEvent::MouseButtonPress ? Self::SliderEvent::kMouseDown : Self::SliderEvent::kMouseUp);
    // False passes the event on, so the slider still handles the press or release itself.
    return false;
  }

 private:
  std::function<void(Self::SliderEvent)> heard_;
};

}  // namespace

FocusBKTSettingWindow::FocusBKTSettingWindow(FocusBKTSettingWindowController* controller)
    : QWidget(nullptr, Qt::Tool), m_controller(controller) {}

void FocusBKTSettingWindow::closeEvent(QCloseEvent* event) {
  // Runs the clean-up while the widgets still hold their state; a repeated close event is
  // harmless, as windowWillClose acts once.
  m_controller->windowWillClose();
  event->accept();
}

bool FocusBKTSettingWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) m_controller->windowDidResignKey();
  return QWidget::event(event);
}

template <class Work>
void FocusBKTSettingWindowController::Post(Work work) {
  // The weak pointer is tested when the block runs, not when it is posted. This relies on the
  // window being destroyed on the main thread as well, so that it cannot go away between the test
  // and the work.
  std::weak_ptr<bool> weak = alive_;
  port::dispatch::MainQueue()->Async([weak, self = this, work = std::move(work)]() mutable {
    if (weak.lock()) work(self);
  });
}

FocusBKTSettingWindowController::FocusBKTSettingWindowController()
    : window_(std::make_unique<FocusBKTSettingWindow>(this)),
      shared_(std::make_shared<Shared>()),
      countQueue_(port::dispatch::CreateSerialQueue("focus-bracketing-count")) {
  QWidget* w = window_.get();
  w->setObjectName("FocusBKTSettingWindowController");
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(16, 12, 16, 12);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  int row = 0;
  // Adds one end point's block of rows and fills the member pointers passed by reference. The
  // first call takes rows 0 to 3 (caption and picker, slider, ruler, end captions). The second
  // sees row at 4, makes that an 8-point gap and takes rows 5 to 8, so the gap below is row 9 and
  // the shot count row 10.
  auto addEndPoint = [&](const char* key, QLabel*& label, QPushButton*& picker, CustomSlider*& slider, RulerView*& ruler,
                         QLabel*& near, QLabel*& far, int tag) {
    label = MakeLabel(w, key);
    picker = new QPushButton(w);
    picker->setCheckable(true);
    picker->setIcon(ui::Image("spoit"));
    picker->setIconSize(QSize(20, 20));
    picker->setFixedSize(30, 26);
    slider = new CustomSlider(w);
    // Stores the end point's number on the slider, in the same numbering that sliderOfTag takes.
    slider->setProperty("tag", tag);
    slider->setRange(0, kSliderMaximum);
    slider->setKeyDelegate(this);
    slider->setAction([this](CustomSlider* s) { onChgSldFocusBKTEndPoint(s, SliderEvent::kOther); });
    // Both routes end in onChgSldFocusBKTEndPoint: the slider's action arrives as kOther, the
    // watch adds the press and the release. The lambda copies the pointer, since the reference
    // parameter ends with this call.
    new SliderMouseWatch(slider, [this, slider](SliderEvent kind) { onChgSldFocusBKTEndPoint(slider, kind); });
    ruler = new RulerView(w);
    ruler->setFixedHeight(8);
    near = MakeLabel(w, "Setting_Detail_SeqShooting_FocusBKT_MOD");
    far = MakeLabel(w, "Setting_Detail_SeqShooting_FocusBKT_INF", Qt::AlignRight | Qt::AlignVCenter);
    if (row > 0) grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(label, row, 0, 1, 3);
    grid->addWidget(picker, row++, 3, Qt::AlignRight);
    grid->addWidget(slider, row++, 0, 1, 4);
    grid->addWidget(ruler, row++, 0, 1, 4);
    grid->addWidget(near, row, 0, 1, 2);
    grid->addWidget(far, row++, 2, 1, 2);
  };
  addEndPoint("Setting_Detail_SeqShooting_FocusBKT_EndPoint1", lblEndPoint1_, btnDropper1_, sldEndPoint1_, vieMemory1_,
              lblMOD1_, lblINF1_, FocusBKT_End_Position1);
  addEndPoint("Setting_Detail_SeqShooting_FocusBKT_EndPoint2", lblEndPoint2_, btnDropper2_, sldEndPoint2_, vieMemory2_,
              lblMOD2_, lblINF2_, FocusBKT_End_Position2);
  grid->setRowMinimumHeight(row++, 12);
  lblShots_ = MakeLabel(w, "Setting_Detail_SeqShooting_FocusBKT_SHOTS");
  txtShots_ = new CustomTextField(w);
  txtShots_->setFixedWidth(56);
  btnClose_ = new QPushButton(ui::Text("Setting_Detail_SeqShooting_FocusBKT_CloseButton"), w);
  grid->addWidget(lblShots_, row, 0);
  grid->addWidget(txtShots_, row, 1);
  grid->addWidget(btnClose_, row, 3, Qt::AlignRight);
  grid->setColumnStretch(2, 1);
  w->setFixedWidth(380);

  // The window is the context object of these connections, so they end with it and cannot call
  // into a destroyed controller.
  QObject::connect(btnDropper1_, &QPushButton::clicked, w, [this] { onPushFocusBKTEndPoint1(); });
  QObject::connect(btnDropper2_, &QPushButton::clicked, w, [this] { onPushFocusBKTEndPoint2(); });
  QObject::connect(btnClose_, &QPushButton::clicked, w, [this] { onPushClose(); });
  // textEdited comes from the user's typing and not from setText, so showCount does not set off
  // this check again.
  QObject::connect(txtShots_, &QLineEdit::textEdited, w, [this] { checkInputTextField(); });
  QObject::connect(txtShots_, &QLineEdit::editingFinished, w, [this] { checkInputTextFieldonFocusLost(); });
  // Return sets off editingFinished as well, so both handlers run for it.
  QObject::connect(txtShots_, &QLineEdit::returnPressed, w, [this] { didEndEditing(); });
}

FocusBKTSettingWindowController::~FocusBKTSettingWindowController() {
  // The controller's events stop first (a delivery under way ends here), then nothing posted
  // reaches the window.
  if (!closing_) {
    // Skipped when windowWillClose has run, which has done the same steps. Otherwise the flag
    // tells the workers that the window is closed before the callback is taken out.
    shared_->closed = true;
    if (kvtController_ != nullptr) {
      if (callbackInstalled_) kvtController_->ResetFocusBKTCallback();
      if (kvtController_->GetSliderState() == Ctrl::kSliderDragging) kvtController_->SetSliderState(Ctrl::kSliderReleased);
    }
  }
  // Drops the one strong reference, so blocks still queued for the main queue find their weak
  // pointer expired.
  alive_.reset();
  // The slider's key delegate goes with the window, which goes last.
  for (CustomSlider* s : {sldEndPoint1_, sldEndPoint2_}) s->setKeyDelegate(nullptr);
}

void FocusBKTSettingWindowController::showWindow() {
  // Load comes before show, so the title, colours and window level are set when the window first
  // appears; the values from the controller follow later, from a worker.
  windowDidLoad();
  window_->show();
}

CustomSlider* FocusBKTSettingWindowController::sliderOfTag(long tag) const {
  // Any tag other than the first end point's gives the second slider, so the result is never null.
  return tag == FocusBKT_End_Position1 ? sldEndPoint1_ : sldEndPoint2_;
}

void FocusBKTSettingWindowController::windowDidLoad() {
  window_->setWindowTitle(ui::Text("Setting_Detail_SeqShooting_FocusBKT"));
  MakeDark(window_.get());
  port::appkit::SetWindowLevel(window_.get(), port::appkit::kFloatingWindowLevel);
  // No control keeps the first focus.
  std::weak_ptr<bool> weak = alive_;
  port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(1000), [weak, self = this] {
    if (weak.lock() && self->window_->focusWidget() != nullptr) self->window_->focusWidget()->clearFocus();
  });
  txtShots_->setDelegateCustomTextField(this);
  keyIsDown_ = false;
  targetSliderId_ = 0;
  {
    // These fields are shared with workers and change together under the lock. Both refresh flags
    // must start false: a leftover true would make updateCameraSettings only ask for a retry that
    // nobody runs.
    std::lock_guard<std::mutex> g(shared_->lock);
    ++shared_->timerGeneration;
    shared_->timerPending = false;
    shared_->requireRetry = false;
    shared_->backgroundRunning = false;
  }
  shared_->sliderPosTaskRunning = false;
  shared_->mouseKeyUpTaskRunning = false;
  currentFocusControl_ = kFocusNone;
  // Without a controller the window still opens, but with no values and no callback.
  if (kvtController_ == nullptr) return;
  std::weak_ptr<bool> alive = alive_;
  RunWithController<Ctrl>(kvtController_, [alive, self = this](Ctrl* c) {
    const int e1 = c->GetFocusBKTSliderEndPoint1Val();
    const int e2 = c->GetFocusBKTSliderEndPoint2Val();
    const int count = c->GetFocusBKTShootCnt();
    port::dispatch::MainQueue()->Async([alive, self, c, e1, e2, count] {
      // A window can be closed but not yet destroyed. Installing the callback then would leave it
      // in place, because windowWillClose has already passed the point where it takes it out.
      if (!alive.lock() || self->closing_) return;
      for (auto [slider, value] : {std::pair{self->sldEndPoint1_, e1}, std::pair{self->sldEndPoint2_, e2}}) {
        // Keeps setValue from sending signals, so a value read from the controller is not reported
        // as a change made by the user.
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
      }
      self->showCount(count);
      self->txtShots_->setFocusPolicy(Qt::StrongFocus);
      c->SetFocusBKTCallback(&FocusBKTSettingCallBack, self);
      // Records that there is a callback to take out; closing and the destructor leave the
      // controller's callback alone otherwise.
      self->callbackInstalled_ = true;
    });
    if (!c->IsLendsDetermination()) {
      c->ResetFocusBKTInfo();
      // Queued after the block that fills the window, so the close comes second and also takes out
      // the callback installed there.
      port::dispatch::MainQueue()->Async([alive, self] {
        if (alive.lock()) self->closeWindow();
      });
    }
  });
}

long FocusBKTSettingWindowController::FocusBKTSettingCallBack(long event, void* window, long value, void*) {
  // The window argument is the self pointer given to SetFocusBKTCallback, handed back with each
  // event.
  static_cast<Self*>(window)->update(event, value);
  return 1;
}

void FocusBKTSettingWindowController::update(long event, long value) {
  // Runs on the controller's thread, so no case touches a widget here; each one posts its work to
  // the main queue.
  switch (event) {
    case 2:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      Post([](Self* self) {
        // Read on the main queue. While an arrow key is held the refresh is dropped, as it would
        // set the slider back to the controller's value under the user's key.
        if (!self->keyIsDown_) self->updateCameraSettings();
      });
      break;
    case kEventCameraDisconnected:
      Post([](Self* self) { self->closeFocusBKTWindow(); });
      break;
    case kEventBufferStatus:
      if (CKVCamera* camera = CameraAtUse().get(); camera && camera->IsPriorityModeIntegrationSupport())
        Post([](Self* self) { self->updateBufferCapacity(); });
      break;
    case KVT_EVENTTYPE_FOCUSBKT_SLIDER_TICK:
      // For this event the value is the id of the slider to move.
      Post([value](Self* self) { self->updateFocusSliderPos(value); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
      Post([](Self* self) { self->setControlEnable(false); });
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE:
      Post([](Self* self) { self->setControlEnable(true); });
      break;
    default:
      break;
  }
}

void FocusBKTSettingWindowController::showCount(int count) { txtShots_->setText(QString::asprintf("%d", count)); }

// A count worked out from the text the field held then: a key typed since is newer, and its own
// check follows. The text travels as a plain copy: a QString shares its data with the field's.
void FocusBKTSettingWindowController::showCountOver(const std::string& read, int count) {
  // If the field read "12" and the user has since typed "123", the texts differ and the count
  // worked out for "12" is dropped.
  if (txtShots_->text().toStdString() == read) showCount(count);
}

int FocusBKTSettingWindowController::getInputTextField() const {
  const QString text = txtShots_->text();
  // -1 keeps an empty field apart from a typed 0; text that is not a number gives 0.
  return text.isEmpty() ? -1 : text.toInt();
}

int FocusBKTSettingWindowController::refreshesRun() const { return shared_->refreshesRun.load(); }
bool FocusBKTSettingWindowController::isFocusMoveRunning() const { return shared_->mouseKeyUpTaskRunning.load(); }

// Refresh: the end points and the count from the controller, one run at a time with at most one
// more asked for meanwhile.
void FocusBKTSettingWindowController::updateCameraSettings() {
  Ctrl* c = kvtController_;
  // During a drag the slider is ahead of the controller, so a refresh would pull it back.
  if (c == nullptr || c->GetSliderState() == Ctrl::kSliderDragging) return;
  // Read here on the main thread, because the worker below must not touch the field.
  const int typed = getInputTextField();
  std::shared_ptr<Shared> shared = shared_;
  std::weak_ptr<bool> alive = alive_;
  RunWithController<Ctrl>(c, [shared, alive, self = this, typed](Ctrl* ctrl) {
    {
      std::lock_guard<std::mutex> g(shared->lock);
      // If two more refreshes are asked for while one runs, both only set requireRetry and return,
      // and the running worker makes one second run for the two of them.
      if (shared->backgroundRunning || shared->requireRetry) {
        shared->requireRetry = true;
        return;
      }
      shared->backgroundRunning = true;
    }
    auto runOnce = [&] {
      shared->refreshesRun.fetch_add(1);
      const bool lens = ctrl->IsLendsDetermination();
      const int e1 = ctrl->GetFocusBKTSliderEndPoint1Val();
      const int e2 = ctrl->GetFocusBKTSliderEndPoint2Val();
      int count = 0;
      // Decides whether the count replaces the text even while the user is in the field. A typed 0
      // or 1 is first handed to the controller and its answer is shown; an empty field (-1) is
      // filled in too. With 25 typed, forced is false and the text stays until the field loses the
      // focus.
      bool forced = true;
      if (typed == 0 || typed == 1) {
        ctrl->SetFocusBKTShootCntOnFocusLost(typed);
        count = ctrl->GetFocusBKTShootCnt();
      } else {
        count = ctrl->GetFocusBKTShootCnt();
        forced = typed == -1;
      }
      const bool processing = ctrl->GetIsProcessing();
      port::dispatch::MainQueue()->Async([alive, self, lens, e1, e2, count, forced] {
        if (!alive.lock()) return;
        if (!lens) self->closeWindow();
        for (auto [slider, value] : {std::pair{self->sldEndPoint1_, e1}, std::pair{self->sldEndPoint2_, e2}}) {
          const QSignalBlocker quiet(slider);
          slider->setValue(value);
        }
        if (!self->txtShots_->bFocus() || forced) self->showCount(count);
      });
      // The enable rule: the release status on release-seamless cameras, else the processing flag.
      const bool enable = ReloadEnableFlag(ReadReleaseState(CameraAtUse().get()), processing);
      port::dispatch::MainQueue()->Async([alive, self, enable] {
        if (alive.lock()) self->setControlEnable(enable);
      });
    };
    runOnce();
    bool again = false;
    {
      // The retry flag is read and the running flag cleared under one lock. Otherwise a request
      // could fall between the two steps, see a run still under way and never be served.
      std::lock_guard<std::mutex> g(shared->lock);
      again = shared->requireRetry;
      if (!again) shared->backgroundRunning = false;
    }
    if (!again) return;
    runOnce();
    // requireRetry stays set through the second run, so both flags are cleared together only now.
    std::lock_guard<std::mutex> g(shared->lock);
    shared->requireRetry = false;
    shared->backgroundRunning = false;
  });
}

void FocusBKTSettingWindowController::setControlEnable(bool enable) {
  std::weak_ptr<bool> alive = alive_;
  // The camera is asked on a worker, and only the two resulting flags travel back to the main
  // queue.
  RunWithController<Ctrl>(kvtController_, [alive, self = this, enable](Ctrl*) {
    CKVCamera* camera = CameraAtUse().get();
    const bool movie = camera != nullptr && camera->IsMovieMode();
    // The lock is asked for only when the controls would otherwise be enabled.
    const bool afae = enable && camera != nullptr && camera->IsAFAELock(false);
    const bool e = enable && !movie && !afae;
    port::dispatch::MainQueue()->Async([alive, self, e, movie] {
      // With enable false outside movie mode this passes e false and m true: the controls go grey
      // but an active picker can still be clicked.
      if (alive.lock()) self->applyControlEnable(e, !movie);
    });
  });
}

void FocusBKTSettingWindowController::applyControlEnable(bool e, bool m) {
  const bool on1 = btnDropper1_->isChecked(), on2 = btnDropper2_->isChecked();
  // Sets all controls alike first; the lines below then make the exception for the active picker,
  // so the order matters.
  setEnabled(e);
  if (!on1 && !on2) return;
  // An active picker stays usable, to cancel it, and is switched off once the controls come back.
  QPushButton* picker = on1 ? btnDropper1_ : btnDropper2_;
  picker->setEnabled(m);
  QLabel* const labels1[] = {lblEndPoint1_, lblMOD1_, lblINF1_};
  QLabel* const labels2[] = {lblEndPoint2_, lblMOD2_, lblINF2_};
  for (QLabel* l : on1 ? labels1 : labels2) UIUtility::setLabelControlEnable(l, m);
  // setChecked does not send clicked, so the picker's push handler does not run for this.
  if (e) picker->setChecked(false);
}

void FocusBKTSettingWindowController::setEnabled(bool enabled) {
  // While a focus move runs, the controls keep the state they have.
  if (shared_->mouseKeyUpTaskRunning) return;
  txtShots_->setEnabled(enabled);
  for (QPushButton* b : {btnDropper1_, btnDropper2_}) b->setEnabled(enabled);
  for (CustomSlider* s : {sldEndPoint1_, sldEndPoint2_}) s->setEnabled(enabled);
  for (QLabel* l : {lblEndPoint1_, lblEndPoint2_, lblShots_, lblMOD1_, lblMOD2_, lblINF1_, lblINF2_})
    UIUtility::setLabelControlEnable(l, enabled);
  if (currentFocusControl_ == kFocusEndPoint1 || currentFocusControl_ == kFocusEndPoint2) {
    (currentFocusControl_ == kFocusEndPoint1 ? sldEndPoint1_ : sldEndPoint2_)->setFocus();
    // The remembered end point serves one call: once cleared, later calls leave the focus where
    // the user has put it.
    targetSliderId_ = 0;
    currentFocusControl_ = kFocusNone;
  }
}

void FocusBKTSettingWindowController::updateBufferCapacity() {
  std::weak_ptr<bool> alive = alive_;
  RunBufferCheck(
      kvtController_,
      [alive](std::function<void()> block) {
        // The check gets its own way to the main queue, which drops the block if the window has
        // gone by the time it runs.
        port::dispatch::MainQueue()->Async([alive, block = std::move(block)] {
          if (alive.lock()) block();
        });
      },
      [self = this](KVTBase*, bool enable) { self->setControlEnable(enable); });
}

// Closing: the delegate closes the window; without one it closes itself.
void FocusBKTSettingWindowController::closeWindow() {
  // Without a delegate, close() sends a close event, and closeEvent then runs windowWillClose.
  if (delegate_ != nullptr)
    delegate_->delegateCloseFocusBKTSettingWindow(true);
  else
    window_->close();
}

void FocusBKTSettingWindowController::windowWillClose() {
  if (closing_) return;
  // Set before anything else, so a second call returns at once and the late block of windowDidLoad
  // installs no callback.
  closing_ = true;
  // The typed count is dealt with first, before the shared block is marked closed.
  checkInputTextFieldonFocusLost();
  shared_->closed = true;
  deleteTimer();
  Ctrl* c = kvtController_;
  if (c == nullptr) return;
  if (callbackInstalled_) c->ResetFocusBKTCallback();
  callbackInstalled_ = false;
  // A drag the window no longer sees the end of ends here, and its worker with it.
  if (c->GetSliderState() == Ctrl::kSliderDragging) c->SetSliderState(Ctrl::kSliderReleased);
  // The picker states are read on the main thread and copied, as the worker must not touch the
  // buttons.
  const bool on1 = btnDropper1_->isChecked(), on2 = btnDropper2_->isChecked();
  std::weak_ptr<bool> alive = alive_;
  RunWithController<Ctrl>(c, [alive, self = this, on1, on2](Ctrl* ctrl) {
    if (on1) ctrl->SetFocusBKTSpointBtnOn(FocusBKT_End_Position1, false);
    if (on2) ctrl->SetFocusBKTSpointBtnOn(FocusBKT_End_Position2, false);
    // Sent after the pickers are switched off in the controller; false tells the delegate to
    // forget the window, not to close it again.
    port::dispatch::MainQueue()->Async([alive, self] {
      if (alive.lock() && self->delegate_ != nullptr) self->delegate_->delegateCloseFocusBKTSettingWindow(false);
    });
  });
}
