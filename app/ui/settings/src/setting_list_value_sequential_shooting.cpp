/*
 * Runs the settings cell for exposure bracketing, focus bracketing and time-lapse shooting,
 * keeping its check boxes, pop-ups and countdown in step with the controller. A reload goes from
 * Read on a worker to Apply on the main thread, where the pop-ups are filled, the camera facts are
 * stored in facts_ and ApplyEnable decides what can be used. Camera events enter through update,
 * interval progress through IntervalShootingCallBack, and both post their widget work to the main
 * thread. Numbered reloads and numbered enable notices keep a late result from overwriting a newer
 * state. initializeProperty must bind a controller before the handlers have any effect, and
 * willUnbind must run while that controller is still bound.
 */
#include "settings/setting_list_value_sequential_shooting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "controllers/kvt_events.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "shell/main_window_columns.h"
#include "port/appkit/alert.h"
#include "port/appkit/geometry.h"
#include "port/appkit/screen.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace {

using Ctrl = KVTCtrlSequentialShooting;
constexpr long kEventCameraDisconnected = 7;
constexpr long kEventBufferStatus = 111;
constexpr long kComputerPriority = 2;

// Without a key the label starts empty, and initializeProperty or the countdown sets its text
// later. Plain text format keeps Qt from reading a translated text as markup.
QLabel* MakeLabel(QWidget* parent, const char* key = nullptr) {
  auto* label = new QLabel(key ? ui::Text(key) : QString(), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// Works in a space whose y axis points up: (x0, y0) is the wanted top-left corner, while the
// result is the bottom-left one. With a visible area of 1920 by 1000 at the origin and a window of
// 400 by 500, a wish of (1800, 300) gives x = min(1800, 1520) = 1520 and y = max(min(-200, 500),
// 0) = 0.
WindowPlacement PlaceFocusBKTWindow(double x0, double y0, double w, double h, double vx, double vy, double vw,
                                    double vh) {
  // The right and bottom edges are applied last, so they win when the window is larger.
  const double x = std::min(std::max(x0, vx), vx + vw - w);
  // Subtracting h turns the wanted top edge into a bottom edge. A window taller than the visible
  // area ends at y = vy, so its top is what sticks out.
  const double y = std::max(std::min(y0 - h, vy + vh - h), vy);
  return {x, y};
}

// What the enable rules need of the camera, read on a worker.
struct SettingListValueSequentialShooting::Facts {
  // These defaults forbid nothing, so until a first reload is applied the flag given to
  // ApplyEnable decides alone. They also stand when Read finds no camera.
  bool movie = false;
  bool afaeLock = false;
  bool allLocked = false;
  bool drisk = false;
  bool processing = false;
  ReleaseState release;
};

// One complete reading, filled on a worker and moved to the main thread by value, so that Apply
// can fill the pop-ups without asking the controller for their lists again.
struct SettingListValueSequentialShooting::Reload {
  SettingReading order, step, shots;
  SettingReading hours, minutes, seconds, timeLapseShots;
  Facts facts;
};

// Builds the widgets without their texts, which initializeProperty supplies. The widgets have this
// cell as parent, so Qt deletes them with it.
SettingListValueSequentialShooting::SettingListValueSequentialShooting(Key key, QWidget* parent)
    : NSTableBaseCellView(key, parent), facts_(std::make_unique<Facts>()) {
  setObjectName("SettingListValueSequentialShooting");
  // The column's dark ground, as the other cells draw.
  setAttribute(Qt::WA_StyledBackground, true);
  // The style sheet selects the cell by its object name, so setObjectName has to come before this
  // line.
  setStyleSheet(DarkCellStyleSheet(objectName()) +
                " #radioBtnTimeLapse { color: white; text-align: left; } #radioBtnTimeLapse:disabled { color: gray; }");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 6, 12, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  chkBtnExposureBKT_ = new QCheckBox(this);
  lblOrder_ = MakeLabel(this);
  lblStep_ = MakeLabel(this);
  lblShots_ = MakeLabel(this);
  popOrder_ = new PopUpButton(this);
  popStep_ = new PopUpButton(this);
  popShots_ = new PopUpButton(this);
  chkBtnFocusBKT_ = new QCheckBox(this);
  btnFocusBKT_Setting_ = new QPushButton(this);
  radioBtnTimeLapse_ = new QPushButton(this);
  // A checkable button flips itself on a click before its handler runs, which is why
  // onRadioBtnTimeLapse sets the checked state again from the controller.
  radioBtnTimeLapse_->setCheckable(true);
  radioBtnTimeLapse_->setFlat(true);
  radioBtnTimeLapse_->setObjectName("radioBtnTimeLapse");
  lblInterval_ = MakeLabel(this);
  popH_ = new PopUpButton(this);
  popM_ = new PopUpButton(this);
  popS_ = new PopUpButton(this);
  lblH_ = MakeLabel(this);
  lblM_ = MakeLabel(this);
  lblS_ = MakeLabel(this);
  lblShoots_ = MakeLabel(this);
  spinTimeLapseShots_ = new ShotCountSpinBox(KVTCtrlTimelapse::kFirstListedShots, KVTCtrlTimelapse::kMostShots,
                                             CIntervalEventControl::kEndless, this);
  lblCountDownTime_ = MakeLabel(this);
  lblCountDownShots_ = MakeLabel(this);
  int row = 0;
  // The grid has seven columns because the interval row needs a label and three pairs of pop-up
  // and unit. The last widget of a row advances the counter: exposure takes row 0, its pop-ups 1
  // to 3, focus 4, time lapse 5, interval 6, shots 7 and the countdown 8.
  grid->addWidget(chkBtnExposureBKT_, row++, 0, 1, 7);
  for (auto [label, popUp] : std::initializer_list<std::pair<QLabel*, PopUpButton*>>{
           {lblOrder_, popOrder_}, {lblStep_, popStep_}, {lblShots_, popShots_}}) {
    grid->addWidget(label, row, 0, 1, 2);
    grid->addWidget(popUp, row++, 2, 1, 5);
  }
  grid->addWidget(chkBtnFocusBKT_, row, 0, 1, 4);
  grid->addWidget(btnFocusBKT_Setting_, row++, 4, 1, 3);
  grid->addWidget(radioBtnTimeLapse_, row++, 0, 1, 7);
  grid->addWidget(lblInterval_, row, 0);
  grid->addWidget(popH_, row, 1);
  grid->addWidget(lblH_, row, 2);
  grid->addWidget(popM_, row, 3);
  grid->addWidget(lblM_, row, 4);
  grid->addWidget(popS_, row, 5);
  grid->addWidget(lblS_, row++, 6);
  grid->addWidget(lblShoots_, row, 0, 1, 2);
  grid->addWidget(spinTimeLapseShots_, row++, 2, 1, 5);
  grid->addWidget(lblCountDownTime_, row, 0, 1, 4);
  grid->addWidget(lblCountDownShots_, row++, 4, 1, 3);
  // By now row is 9, an empty row that takes the spare height and keeps the controls together at
  // the top.
  grid->setRowStretch(row, 1);
  lblCountDownTime_->hide();
  lblCountDownShots_->hide();

  // Qt sends clicked for a user's click but not for setChecked, so ApplyEnable can set these boxes
  // without running the handlers and writing back to the controller.
  QObject::connect(chkBtnExposureBKT_, &QCheckBox::clicked, this, [this] { onChkBtnExposureBKT(); });
  QObject::connect(chkBtnFocusBKT_, &QCheckBox::clicked, this, [this] { onChkBtnFocusBKT(); });
  QObject::connect(btnFocusBKT_Setting_, &QPushButton::clicked, this, [this] { onPushFocusBKTSetting(); });
  QObject::connect(radioBtnTimeLapse_, &QPushButton::clicked, this, [this] { onRadioBtnTimeLapse(); });
  popOrder_->onItemPicked = [this](QAction*) { onPopBtnExposureBKT_ShootingOrder(); };
  popStep_->onItemPicked = [this](QAction*) { onPopBtnExposureBKT_BlacketingStep(); };
  popShots_->onItemPicked = [this](QAction*) { onPopBtnExposureBKT_NumberOfShoots(); };
  popH_->onItemPicked = [this](QAction*) { onPopBtnTimeLapse_H(); };
  popM_->onItemPicked = [this](QAction*) { onPopBtnTimeLapse_M(); };
  popS_->onItemPicked = [this](QAction*) { onPopBtnTimeLapse_S(); };
  // Unlike clicked, valueChanged is also sent when code changes the number, so Apply has to block
  // signals while it shows a count that was read.
  QObject::connect(spinTimeLapseShots_, &QSpinBox::valueChanged, this, [this] { onPopBtnTimeLapse_NumberOfShoots(); });
}

SettingListValueSequentialShooting::~SettingListValueSequentialShooting() {
  // The window goes before the controller it drives.
  if (focusBKTWindow_) {
    // Clearing the delegate first keeps the closing window from calling back into a cell that is
    // being destroyed.
    focusBKTWindow_->setDelegate(nullptr);
    focusBKTWindow_->window()->close();
    focusBKTWindow_.reset();
  }
}

void SettingListValueSequentialShooting::willUnbind() {
  // The interval thread stops calling the cell (a call under way ends first) while the controller
  // is still bound: the unbinding that follows forgets it.
  if (Ctrl* c = Controller()) c->TimelapseControl().RemoveDelegate();
}

// Gives null when nothing is bound or the bound controller is of another kind, so callers test the
// result before using it.
Ctrl* SettingListValueSequentialShooting::Controller() const { return dynamic_cast<Ctrl*>(kvtController()); }

// Binds the cell to a controller and may be called again for another one. The pointer must really
// point to a KVTBase, since the static_cast from void* cannot check it; a KVTBase of another kind
// ends as null and leaves the cell without a controller.
void SettingListValueSequentialShooting::initializeProperty(void* controller) {
  if (!isInitialized_) {
    chkBtnExposureBKT_->setText(ui::Text("Setting_Detail_SeqShooting_ExposureBKT"));
    lblOrder_->setText(ui::Text("Setting_Detail_SeqShooting_ExposureBKT_ORDER"));
    lblStep_->setText(ui::Text("Setting_Detail_SeqShooting_ExposureBKT_STEP"));
    lblShots_->setText(ui::Text("Setting_Detail_SeqShooting_ExposureBKT_SHOTS"));
    chkBtnFocusBKT_->setText(ui::Text("Setting_Detail_SeqShooting_FocusBKT"));
    btnFocusBKT_Setting_->setText(ui::Text("Setting_Detail_SeqShooting_FocusBKT_SetButton"));
    radioBtnTimeLapse_->setText(ui::Text("Setting_Detail_SeqShooting_TimeLapse"));
    lblH_->setText(ui::Text("Setting_Detail_SeqShooting_TimeLapse_H"));
    lblM_->setText(ui::Text("Setting_Detail_SeqShooting_TimeLapse_M"));
    lblS_->setText(ui::Text("Setting_Detail_SeqShooting_TimeLapse_S"));
    lblInterval_->setText(ui::Text("Setting_Detail_SeqShooting_TimeLapse_Interval"));
    lblShoots_->setText(ui::Text("Setting_Detail_SeqShooting_TimeLapse_SHOTS"));
    isInitialized_ = true;
  }
  // Has to happen before setKvtController: afterwards Controller() returns the new controller, and
  // the old one would go on calling this cell.
  if (Ctrl* old = Controller()) old->TimelapseControl().RemoveDelegate();
  setKvtController(dynamic_cast<Ctrl*>(static_cast<KVTBase*>(controller)));
  registerKVTCallBack();
  Ctrl* c = Controller();
  if (c == nullptr) return;
  // The callback receives this pointer back as void* and casts it to exactly this class, so it
  // must be passed as this type and not as a base.
  c->TimelapseControl().AddDelegate(&IntervalShootingCallBack, this);
  // Focus bracketing stays off until the reload started below has been read and Apply finds that
  // the facts allow it.
  chkBtnFocusBKT_->setEnabled(false);
  enableFocusBKT(false);
  updateCameraSettings();
}

// Runs on a worker and touches no widget. Each reading pairs the names and values on offer with
// the current text and the current value.
SettingListValueSequentialShooting::Reload SettingListValueSequentialShooting::Read(Ctrl* c) {
  Reload r;
  r.order = {c->GetShootingOrderCapNames(), c->GetShootingOrderCapValues(), c->GetShootingOrderStr(),
             c->GetExposureBKTShootOrder()};
  r.step = {c->GetBlacketingStepCapNames(), c->GetBlacketingStepCapValues(), c->GetBlacketingStepStr(),
            c->GetExposureBKTShootStep()};
  r.shots = {c->GetNumberOfShootsCapNames(), c->GetNumberOfShootsCapValues(), c->GetNumberOfShootsStr(),
             c->GetExposureBKTShootCnt()};
  KVTCtrlTimelapse& t = c->TimelapseControl();
  r.hours = {t.GetHourCapNames(), t.GetHourCapValues(), t.GetHourStr(), t.getHour()};
  r.minutes = {t.GetMinCapNames(), t.GetMinCapValues(), t.GetMinStr(), t.getMinute()};
  r.seconds = {t.GetSecCapNames(), t.GetSecCapValues(), t.GetSecStr(), t.getSecond()};
  r.timeLapseShots = {t.GetNumberOfShootCapNames(), t.GetNumberOfShootCapValues(), t.GetNumberOfShootStr(),
                      t.getCount()};
  CKVCamera* camera = CameraAtUse().get();
  // Processing comes from the controller and is read even without a camera; the other facts keep
  // their defaults in that case.
  r.facts.processing = c->GetIsProcessing();
  if (camera != nullptr) {
    r.facts.movie = camera->IsMovieMode();
    r.facts.afaeLock = camera->IsAFAELock(false);
    r.facts.allLocked = camera->IsFunctionAllLock();
    r.facts.drisk = camera->IsDrisk();
    r.facts.release = ReadReleaseState(camera);
  }
  return r;
}

// Starts a reload from the main thread. AskReload is evaluated while the closure is built, before
// the worker starts, so the request carries the order in which it was asked and the notice state
// of that moment.
void SettingListValueSequentialShooting::updateCameraSettings() {
  RunWithController<Ctrl>(Controller(), [post = MainQueuePoster(), self = this, asked = AskReload()](Ctrl* c) {
    Reload r = Read(c);
    post([self, c, r = std::move(r), asked] {
      // The cell may have been bound to another controller during the read. The pointer is
      // compared and the outdated values are dropped.
      if (self->Controller() == c) self->Apply(r, false, asked);
    });
  });
}

// Shows one reading on the main thread. Values and facts are stored in any case once the order
// test is passed; whether the enabling is recomputed depends on the notices that arrived since the
// reload was asked.
void SettingListValueSequentialShooting::Apply(const Reload& r, bool eventRefresh, Asked asked) {
  // A newer reload has been shown: this one's values are older.
  if (asked.number < reloadShown_) return;
  // If reloads 4 and 5 run together and 5 finishes first, this becomes 5, and 4 is then refused by
  // the test above because 4 < 5.
  reloadShown_ = asked.number;
  // A notice that came while this was read has set the enabling; the read may predate it, and
  // filling a pop-up enables it.
  const bool current = enableNotices_.load() == asked.notices;
  // The camera's facts may allow what the latest notice forbade: they only narrow it.
  const bool noticedEnabled = (asked.notices & kNoticedEnabled) != 0;
  // The enabling of the six pop-ups is saved before they are filled, because filling changes it
  // and the stale case below has to put it back.
  const std::array<PopUpButton*, 6> popUps = {popOrder_, popStep_, popShots_, popH_, popM_, popS_};
  std::array<bool, 6> enabled{};
  for (std::size_t i = 0; i < popUps.size(); ++i) enabled[i] = popUps[i]->isEnabled();
  UIUtility::setCameraValueInfosToPopUpButton(popOrder_, r.order.names, r.order.values, r.order.text,
                                              r.order.value);
  UIUtility::setCameraValueInfosToPopUpButton(popStep_, r.step.names, r.step.values, r.step.text, r.step.value);
  UIUtility::setCameraValueInfosToPopUpButton(popShots_, r.shots.names, r.shots.values, r.shots.text,
                                              r.shots.value);
  UIUtility::setCameraInfosToPopUpButton(popH_, r.hours.names, r.hours.values, r.hours.text);
  UIUtility::setCameraInfosToPopUpButton(popM_, r.minutes.names, r.minutes.values, r.minutes.text);
  UIUtility::setCameraInfosToPopUpButton(popS_, r.seconds.names, r.seconds.values, r.seconds.text);
  // Shown, not taken again; left alone while it has the keyboard, where the photographer may be
  // typing a count (the count is the application's own: what a reload reads is what was typed).
  if (!spinTimeLapseShots_->hasFocus()) {
    // The blocker lasts to the end of this block. Without it setCount would send valueChanged, and
    // the handler would write the value just read back to the controller.
    const QSignalBlocker quiet(spinTimeLapseShots_);
    spinTimeLapseShots_->setCount(static_cast<int>(r.timeLapseShots.value));
  }
  *facts_ = r.facts;
  // A newer notice has already decided the enabling, so the saved states are restored. The new
  // values and facts are kept, and the next call of ApplyEnable uses them.
  if (!current) {
    for (std::size_t i = 0; i < popUps.size(); ++i) popUps[i]->SetEnabled(enabled[i]);
    return;
  }
  // Both sides must agree: a latest notice of disable keeps the cell off whatever the camera
  // reports, and an enable still needs a release state and processing state that permit it.
  ApplyEnable(noticedEnabled && ReloadEnableFlag(r.facts.release, r.facts.processing));
  // After an event the focus check box comes back once nothing holds it, never on the model
  // without focus bracketing (the enable pass just switched it off there).
  if (eventRefresh && noticedEnabled && !r.facts.drisk && !chkBtnFocusBKT_->isEnabled() && !r.facts.processing && !r.facts.afaeLock &&
      !r.facts.movie && !r.facts.release.Blocks()) {
    chkBtnFocusBKT_->setEnabled(true);
    enableFocusBKT(true);
  }
}

// May run on the thread that delivers camera events, so widget changes are posted or left to the
// helpers that post them. Unlisted events are ignored.
void SettingListValueSequentialShooting::update(long event) {
  switch (event) {
    case 2:
    case kEventCameraDisconnected:
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      ReloadAfterEvent();
      execResetFocusBKTInfo();
      break;
    case kEventBufferStatus:
      if (CKVCamera* camera = CameraAtUse().get(); camera && camera->IsPriorityModeIntegrationSupport())
        updateBufferCapacity();
      break;
    case KVT_EVENTTYPE_EXPOSUREBKT_ERROR:
      showErrorDialog(event);
      break;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE: {
      const bool enable = event == KVT_EVENTTYPE_VIEW_CONTROL_ENABLE;
      // The notice is numbered here, at delivery, and not in the posted closure, so the numbers
      // follow the order of the events.
      const std::uint64_t notice = Notice(enable);
      PostToMain([this, enable, notice] {
        // If a disable and an enable arrive before the main thread gets to run, the closure of the
        // disable finds a newer number and does nothing, and the cell does not flicker.
        if (enableNotices_.load() == notice) setControlEnable(enable);
      });
      // A disable needs no new reading. After an enable the reload is asked once the notice is
      // numbered, so Apply does not take the reading for older than that notice.
      if (!enable) break;
      // The facts read during a series (its focusing press holds the AF lock) are gone with it.
      ReloadAfterEvent();
      break;
    }
    default:
      break;
  }
}

// Packs a running count and the enable state into one atomic word, the state in the bit that the
// shift frees. From 5 (count 2, enabled) a disable gives 6 (count 3), and the next enable gives 9
// (count 4). Two equal notices in a row therefore still differ.
std::uint64_t SettingListValueSequentialShooting::Notice(bool enable) {
  std::uint64_t seen = enableNotices_.load();
  std::uint64_t next = 0;
  // A failed exchange, which the weak form may report without cause, loads the present value into
  // seen, so next is worked out again and no two notices share a number.
  do {
    next = (((seen >> 1) + 1) << 1) | (enable ? kNoticedEnabled : 0);
  } while (!enableNotices_.compare_exchange_weak(seen, next));
  return next;
}

// Does the same as updateCameraSettings but passes true for eventRefresh, which lets Apply bring
// the focus check box back after whatever held it has ended.
void SettingListValueSequentialShooting::ReloadAfterEvent() {
  RunWithController<Ctrl>(Controller(), [post = MainQueuePoster(), self = this, asked = AskReload()](Ctrl* c) {
    Reload r = Read(c);
    post([self, c, r = std::move(r), asked] {
      if (self->Controller() == c) self->Apply(r, true, asked);
    });
  });
}

// Merges bursts of requests into at most two passes by the thread that came first. If A is
// resetting while B and C arrive, both leave a retry mark and return at once, and A makes one more
// pass for the two of them.
void SettingListValueSequentialShooting::execResetFocusBKTInfo() {
  {
    // The lock guards the two flags and is not held during the reset, so a caller that arrives
    // meanwhile does not wait for the camera.
    std::lock_guard<std::mutex> g(resetLock_);
    if (m_bBackGroundThreadRunning || m_bRequireRetryThread) {
      m_bRequireRetryThread = true;
      return;
    }
    m_bBackGroundThreadRunning = true;
  }
  auto runOnce = [this] {
    resetsRun_.fetch_add(1);
    // The controller is looked up anew in each pass because it can change or go between them. No
    // reset is made while IsLendsDetermination holds.
    if (Ctrl* c = Controller(); c != nullptr && !c->IsLendsDetermination()) c->ResetFocusBKTInfo();
  };
  runOnce();
  bool again = false;
  {
    // Testing the retry mark and giving up the running mark share one lock. A request therefore
    // either is seen here or finds nothing running and starts its own pass; it cannot fall in
    // between.
    std::lock_guard<std::mutex> g(resetLock_);
    again = m_bRequireRetryThread;
    if (!again) m_bBackGroundThreadRunning = false;
  }
  if (!again) return;
  runOnce();
  {
    std::lock_guard<std::mutex> g(resetLock_);
    m_bRequireRetryThread = false;
    m_bBackGroundThreadRunning = false;
  }
  // Reached after a second pass; when one pass was enough the method has already returned.
  changedPriorityMode();
}

// Closes the focus bracketing window when the camera has left computer priority. A camera with
// seamless release keeps it open in either mode.
void SettingListValueSequentialShooting::changedPriorityMode() {
  CKVCamera* camera = CameraAtUse().get();
  if (camera == nullptr) return;
  if (camera->IsReleaseSeamlessSupport() || camera->GetAppCameraPriorityMode(0, 1) == kComputerPriority) return;
  // The caller can be on the event thread, and the window may be closed on the main thread only.
  PostToMain([this] { closeFocusBKTWindowController(); });
}

void SettingListValueSequentialShooting::updateBufferCapacity() {
  // The outcome passes through setControlEnable, so the facts of the last reload can still narrow
  // an enable that the buffer check grants.
  RunBufferCheck(Controller(), MainQueuePoster(), [self = this](KVTBase*, bool enable) { self->setControlEnable(enable); });
}

void SettingListValueSequentialShooting::showErrorDialog(long code) {
  if (code != KVT_EVENTTYPE_EXPOSUREBKT_ERROR) return;
  // Posted, never waited on: the delivering thread carries the camera's events.
  PostToMain([this] {
    port::appkit::Alert alert;
    alert.SetMessageText(ui::Text("Setting_Detail_SeqShooting_IsoAuto_ErrorMessage"));
    alert.AddButton(ui::Text("BUTTON_OK"));
    alert.SetParentWindow(window());
    alert.RunModal();
  });
}

void SettingListValueSequentialShooting::setControlEnable(bool enable) {
  // The facts of the last reload; a fresh read follows on a worker for the locks that may change.
  ApplyEnable(enable);
}

// Sets the three modes from one flag e, which is true when the caller allows it and no movie mode,
// AF/AE lock or all-functions lock stands against it. The controls below a mode need that mode to
// be on as well: with e true and exposure bracketing off, its check box works but its three
// pop-ups stay grey.
void SettingListValueSequentialShooting::ApplyEnable(bool enable) {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  const Facts& f = *facts_;
  bool e = !f.movie && enable && !f.afaeLock;
  e = e && !f.allLocked;
  // The tick comes from the controller and not from the widget, so a setting the controller did
  // not accept disappears here.
  chkBtnExposureBKT_->setChecked(c->GetExposureBKTOn());
  chkBtnExposureBKT_->setEnabled(e);
  enableExposureBKT(e && chkBtnExposureBKT_->isEnabled() ? c->GetExposureBKTOn() : false);

  chkBtnFocusBKT_->setChecked(c->GetFocusBKTOn());
  chkBtnFocusBKT_->setEnabled(e);
  // On such a camera focus bracketing is cleared on screen and in the controller, whatever e says.
  // The controller call goes to a worker, as the other calls of SetFocusBKTOn do.
  if (f.drisk) {
    chkBtnFocusBKT_->setEnabled(false);
    chkBtnFocusBKT_->setChecked(false);
    RunWithController<Ctrl>(c, [](Ctrl* ctrl) { ctrl->SetFocusBKTOn(false, false); });
  } else if (chkBtnFocusBKT_->isChecked()) {
    enableFocusBKT(e);
  } else if (e) {
    chkBtnFocusBKT_->setEnabled(true);
    chkBtnFocusBKT_->setChecked(c->GetFocusBKTOn());
    enableFocusBKT(c->GetFocusBKTOn());
  } else {
    chkBtnFocusBKT_->setEnabled(false);
    enableFocusBKT(false);
  }

  radioBtnTimeLapse_->setChecked(c->GetTimeLapseOn());
  radioBtnTimeLapse_->setEnabled(e);
  enableTimelapse(e && radioBtnTimeLapse_->isEnabled() ? c->GetTimeLapseOn() : false);
}

void SettingListValueSequentialShooting::enableExposureBKT(bool e) {
  for (PopUpButton* p : {popOrder_, popStep_, popShots_}) p->SetEnabled(e);
  for (QLabel* l : {lblOrder_, lblStep_, lblShots_}) l->setEnabled(e);
}

void SettingListValueSequentialShooting::enableFocusBKT(bool e) { btnFocusBKT_Setting_->setEnabled(e); }

void SettingListValueSequentialShooting::enableTimelapse(bool e) {
  for (PopUpButton* p : {popH_, popM_, popS_}) p->SetEnabled(e);
  spinTimeLapseShots_->setEnabled(e);
  for (QLabel* l : {lblH_, lblM_, lblS_, lblInterval_, lblShoots_}) l->setEnabled(e);
}

// Keeps time lapse apart from bracketing. Either check box switches time lapse off, and time lapse
// switches both off; the two bracketing modes do not exclude each other. The dependent controls
// follow what the controller reports afterwards.
void SettingListValueSequentialShooting::updateCheckRadioState(QObject* sender) {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  if (sender == chkBtnExposureBKT_ || sender == chkBtnFocusBKT_) {
    radioBtnTimeLapse_->setChecked(false);
    c->SetTimeLapseOn(false);
    enableTimelapse(c->GetTimeLapseOn());
  } else if (sender == radioBtnTimeLapse_) {
    chkBtnExposureBKT_->setChecked(false);
    c->SetExposureBKTOn(false);
    enableExposureBKT(c->GetExposureBKTOn());
    chkBtnFocusBKT_->setChecked(false);
    // Focus bracketing is switched off on a worker, so its button is set later, from the state the
    // controller holds after the call.
    RunWithController<Ctrl>(c, [post = MainQueuePoster(), self = this](Ctrl* ctrl) {
      ctrl->SetFocusBKTOn(false, false);
      const bool on = ctrl->GetFocusBKTOn();
      post([self, on] { self->enableFocusBKT(on); });
    });
  }
}

// Refills the three pop-ups together, because a change to one part can alter what the other two
// offer.
void SettingListValueSequentialShooting::updateTimeLapse_TimeValue() {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  KVTCtrlTimelapse& t = c->TimelapseControl();
  UIUtility::setCameraInfosToPopUpButton(popH_, t.GetHourCapNames(), t.GetHourCapValues(), t.GetHourStr());
  UIUtility::setCameraInfosToPopUpButton(popM_, t.GetMinCapNames(), t.GetMinCapValues(), t.GetMinStr());
  UIUtility::setCameraInfosToPopUpButton(popS_, t.GetSecCapNames(), t.GetSecCapValues(), t.GetSecStr());
}

void SettingListValueSequentialShooting::updateTimelapse_Progress() {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  std::string time, shots;
  c->TimelapseControl().IntervalControl().getFormatRemainTime(time);
  c->TimelapseControl().IntervalControl().getFormatShootCount(shots);
  lblCountDownTime_->setText(QString::fromStdString(time));
  lblCountDownShots_->setText(QString::fromStdString(shots));
}

// The interval control calls this with the pointer given to AddDelegate. It can run on the
// interval thread, so the cases post their widget work; unknown codes do nothing, and the result
// is 0 throughout.
unsigned SettingListValueSequentialShooting::IntervalShootingCallBack(int code, void* cell) {
  auto* self = static_cast<SettingListValueSequentialShooting*>(cell);
  switch (code) {
    case kIntervalStarted:
      self->PostToMain([self] {
        // The interval and the shot count cannot be changed while a series runs.
        self->enableTimelapse(false);
        self->updateTimelapse_Progress();
        self->lblCountDownTime_->show();
        self->lblCountDownShots_->show();
      });
      break;
    case kIntervalCompleted:
      // StopShoot is called directly on the calling thread, before the screen is tidied. A
      // completed series then needs the same cleaning up as one that ended early, hence the fall
      // through.
      if (Ctrl* c = self->Controller()) c->StopShoot();
      [[fallthrough]];
    case kIntervalEnded:
      self->PostToMain([self] {
        self->lblCountDownTime_->hide();
        self->lblCountDownShots_->hide();
        // Back as the cell's enabling has it: a cell disabled meanwhile keeps them disabled.
        self->enableTimelapse(self->radioBtnTimeLapse_->isEnabled() && self->radioBtnTimeLapse_->isChecked());
      });
      break;
    case kIntervalProgress:
      self->PostToMain([self] { self->updateTimelapse_Progress(); });
      break;
    default:
      break;
  }
  return 0;
}

// The order matters: the controller takes the new state first, then time lapse is cleared, and the
// pop-ups follow the state the controller ended up with and not the tick.
void SettingListValueSequentialShooting::onChkBtnExposureBKT() {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  c->SetExposureBKTOn(chkBtnExposureBKT_->isChecked());
  updateCheckRadioState(chkBtnExposureBKT_);
  enableExposureBKT(c->GetExposureBKTOn());
}

void SettingListValueSequentialShooting::onPopBtnExposureBKT_ShootingOrder() {
  // An empty pop-up has no selected item and sends nothing. The setter gets the item's tag, not
  // its position in the list.
  if (Ctrl* c = Controller(); c && popOrder_->SelectedItem())
    c->SetExposureBKTShootOrder(int(popOrder_->TagOfItem(popOrder_->IndexOfSelectedItem())));
}

void SettingListValueSequentialShooting::onPopBtnExposureBKT_NumberOfShoots() {
  if (Ctrl* c = Controller(); c && popShots_->SelectedItem())
    c->SetExposureBKTShootCnt(int(popShots_->TagOfItem(popShots_->IndexOfSelectedItem())));
}

void SettingListValueSequentialShooting::onPopBtnExposureBKT_BlacketingStep() {
  Ctrl* c = Controller();
  if (c == nullptr || popStep_->SelectedItem() == nullptr) return;
  c->SetExposureBKTShootStep(int(popStep_->TagOfItem(popStep_->IndexOfSelectedItem())));
  // The shot counts offered depend on the step.
  UIUtility::setCameraInfosToPopUpButton(popShots_, c->GetNumberOfShootsCapNames(), c->GetNumberOfShootsCapValues(),
                                         c->GetNumberOfShootsStr());
}

// The tick is read here on the main thread because the worker must not touch widgets. Time lapse
// is cleared after the controller has taken the change, and unticking also closes the settings
// window.
void SettingListValueSequentialShooting::onChkBtnFocusBKT() {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  const bool on = chkBtnFocusBKT_->isChecked();
  RunWithController<Ctrl>(c, [post = MainQueuePoster(), self = this, on](Ctrl* ctrl) {
    ctrl->SetFocusBKTOn(on, true);
    const bool now = ctrl->GetFocusBKTOn();
    post([self, on, now] {
      if (!on) self->ForgetFocusBKTWindow();
      self->updateCheckRadioState(self->chkBtnFocusBKT_);
      self->enableFocusBKT(now);
    });
  });
}

// Opens one settings window at a time. It waits for focus bracketing to be switched on by a worker
// before it is shown.
void SettingListValueSequentialShooting::onPushFocusBKTSetting() {
  Ctrl* c = Controller();
  if (focusBKTWindow_ || c == nullptr) return;
  // Created before the worker starts, so a second press during the wait finds it and returns.
  focusBKTWindow_ = std::make_unique<FocusBKTSettingWindowController>();
  FocusBKTSettingWindowController* window = focusBKTWindow_.get();
  RunWithController<Ctrl>(c, [post = MainQueuePoster(), self = this, c, window](Ctrl* ctrl) {
    ctrl->SetFocusBKTOn(true, false);
    // Shown only while it is still the window this press made.
    post([self, c, window] {
      // The raw pointer serves as an identity and is used only once this comparison holds. If the
      // window was closed or the controller replaced during the wait, nothing is shown.
      if (self->focusBKTWindow_.get() != window || self->Controller() != c) return;
      window->setController(c);
      window->setDelegate(self);
      window->showWindow();
      // Placed after showing, because the frame that the window system adds is counted in
      // frameGeometry from then on.
      self->PlaceWindow(window->window());
    });
  });
}

// Answers in the space with y pointing up. A delegate's point is taken as it is, the column's is
// flipped, and with neither the origin is used. On a primary screen 1080 high, a column answer of
// y = 200 becomes 880; a window 500 high then has its bottom edge at 380.
SequentialShootingDelegate::Point SettingListValueSequentialShooting::WantedWindowOrigin() const {
  if (delegate_ != nullptr) return delegate_->delegateGetWindowOrigin();
  if (column_ == nullptr) return {};
  // The column answers in the toolkit's top-left screen space.
  const std::vector<port::appkit::Screen> screens = port::appkit::Screens();
  const double primaryHeight = screens.empty() ? 0 : screens.front().frame.height();
  const QPointF p = column_->delegateGetWindowOrigin();
  return {p.x(), primaryHeight - p.y()};
}

void SettingListValueSequentialShooting::PlaceWindow(QWidget* window) const {
  const std::vector<port::appkit::Screen> screens = port::appkit::Screens();
  const QRectF visible = screens.empty() ? QRectF() : screens.front().visibleFrame;
  const double primaryHeight = screens.empty() ? 0 : screens.front().frame.height();
  const SequentialShootingDelegate::Point wanted = WantedWindowOrigin();
  const QRect frame = window->frameGeometry();
  const WindowPlacement at = PlaceFocusBKTWindow(wanted.x, wanted.y, frame.width(), frame.height(), visible.x(),
                                                   visible.y(), visible.width(), visible.height());
  // Qt places windows by their top-left corner with y pointing down, so the clamped rectangle is
  // flipped back before the move.
  const QRectF placed = port::appkit::FlipFrame(QRectF(at.x, at.y, frame.width(), frame.height()), primaryHeight);
  window->move(placed.topLeft().toPoint());
}

void SettingListValueSequentialShooting::onRadioBtnTimeLapse() {
  Ctrl* c = Controller();
  if (c == nullptr) return;
  // The controller decides the direction of the switch, since the button has already flipped its
  // own look by the time this runs.
  if (c->GetTimeLapseOn()) {
    c->SetTimeLapseOn(false);
    radioBtnTimeLapse_->setChecked(false);
  } else {
    c->SetTimeLapseOn(true);
    radioBtnTimeLapse_->setChecked(true);
    updateCheckRadioState(radioBtnTimeLapse_);
    // Time lapse has just switched focus bracketing off, so its settings window closes too.
    ForgetFocusBKTWindow();
  }
  enableTimelapse(c->GetTimeLapseOn());
}

// Hours, minutes and seconds: the allowed minutes and seconds follow the hours.
void SettingListValueSequentialShooting::SetIntervalPart(PopUpButton* popUp, void (KVTCtrlTimelapse::*set)(int)) {
  Ctrl* c = Controller();
  if (c == nullptr || popUp->SelectedItem() == nullptr) return;
  (c->TimelapseControl().*set)(int(popUp->TagOfItem(popUp->IndexOfSelectedItem())));
  // Reading the lists back shows what the controller made of the pick, including any change to the
  // other parts.
  updateTimeLapse_TimeValue();
}

void SettingListValueSequentialShooting::onPopBtnTimeLapse_H() { SetIntervalPart(popH_, &KVTCtrlTimelapse::setHour); }
void SettingListValueSequentialShooting::onPopBtnTimeLapse_M() { SetIntervalPart(popM_, &KVTCtrlTimelapse::setMin); }
void SettingListValueSequentialShooting::onPopBtnTimeLapse_S() { SetIntervalPart(popS_, &KVTCtrlTimelapse::setSec); }

void SettingListValueSequentialShooting::onPopBtnTimeLapse_NumberOfShoots() {
  if (Ctrl* c = Controller()) c->TimelapseControl().setCount(spinTimeLapseShots_->count());
}

// The column is kept as a plain pointer and is not deleted by this cell; WantedWindowOrigin asks
// it when there is no delegate_.
void SettingListValueSequentialShooting::setDelegate(CameraOperationColumn* column) { column_ = column; }

void SettingListValueSequentialShooting::closeFocusBKTWindowController() { delegateCloseFocusBKTSettingWindow(true); }
void SettingListValueSequentialShooting::ForgetFocusBKTWindow() { delegateCloseFocusBKTSettingWindow(true); }

void SettingListValueSequentialShooting::delegateCloseFocusBKTSettingWindow(bool closeWindow) {
  // A repeated or nested call finds nothing and ends here, because the pointer is emptied before
  // the window is told to close.
  if (!focusBKTWindow_) return;
  // Forgotten first: closing tells this delegate again.
  std::shared_ptr<FocusBKTSettingWindowController> window(std::move(focusBKTWindow_));
  // A notice the window already posted may arrive after this cell is gone.
  window->setDelegate(nullptr);
  // With false the caller leaves the closing to the window itself, and just the cell's hold on it
  // is given up.
  if (closeWindow) window->window()->close();
  // Freed later: this may run inside the window's own handlers.
  port::dispatch::MainQueue()->Async([window] {});
}

void SettingListValueSequentialShooting::cancelMenuTracking() {
  for (PopUpButton* p : {popOrder_, popStep_, popShots_, popH_, popM_, popS_}) p->CancelTracking();
}
