// The focus-bracketing window's operations: dragging a slider, the arrow keys, the pickers and the
// shot count.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "focus_bkt_window_shared.h"
#include "focusbracketing/focus_bkt_setting_window_controller.h"
#include "port/dispatch.h"
#include "settings/settings_cell_support.h"

namespace {
using Ctrl = KVTCtrlSequentialShooting;
using Self = FocusBKTSettingWindowController;
constexpr int kMostShotDigits = 3;
constexpr const char* kFocusMode = "FocusMode";

FocusBKT_End_Position EndPointOf(const CustomSlider* slider) {
  return slider->property("tag").toInt() == FocusBKT_End_Position1 ? FocusBKT_End_Position1 : FocusBKT_End_Position2;
}
}  // namespace

void FocusBKTSettingWindowController::onChgSldFocusBKTEndPoint(CustomSlider* slider, SliderEvent kind) {
  txtShots_->setBFocus(false);
  sliderValueChaned(slider, kind);
}

void FocusBKTSettingWindowController::sliderValueChaned(CustomSlider* slider, SliderEvent kind) {
  if (kvtController_ == nullptr || closing_) return;
  if (kind == SliderEvent::kMouseDown) onDragStart(slider);
  if (kind == SliderEvent::kMouseUp) onDragEnd(slider);
  // The controller works out the shot count and refreshes on a worker.
  kvtController_->SetFocusBKTSliderEndPoint(EndPointOf(slider), slider->value());
}

void FocusBKTSettingWindowController::onDragStart(CustomSlider* slider) {
  Ctrl* c = kvtController_;
  if (c->GetSliderState() != Ctrl::kSliderIdle || shared_->sliderPosTaskRunning || shared_->mouseKeyUpTaskRunning)
    return;
  c->SetSliderValue(slider->value());
  c->SetSliderState(Ctrl::kSliderDragging);
  backgroundSetFocusBKTSliderPos(EndPointOf(slider), true);
}

void FocusBKTSettingWindowController::onDragEnd(CustomSlider* slider) {
  Ctrl* c = kvtController_;
  targetSliderId_ = EndPointOf(slider);
  if (c->GetSliderState() != Ctrl::kSliderIdle) c->SetSliderState(Ctrl::kSliderReleased);
  backgroundMouseKeyUpTask(slider->value());
}

// Computer priority and manual focus for the move, then, for a drag, the controller's slider worker
// until the drag ends.
void FocusBKTSettingWindowController::backgroundSetFocusBKTSliderPos(int sliderId, bool mouseDown) {
  // Marked here, not on the worker: a release right after the press must find the task running, or
  // its focus move would run before the switch to manual focus.
  shared_->sliderPosTaskRunning = true;
  std::shared_ptr<Shared> shared = shared_;
  RunWithController<Ctrl>(kvtController_, [shared, sliderId, mouseDown](Ctrl* c) {
    c->ChangedPCPriorityMode();
    c->changeFocusModeToMf();
    if (mouseDown && !shared->closed)
      c->OperateFocusPosSlider(sliderId);
    else if (mouseDown && c->GetSliderState() == Ctrl::kSliderReleased)
      c->SetSliderState(Ctrl::kSliderIdle);  // the window closed first: no worker to end the drag
    shared->sliderPosTaskRunning = false;
  });
}

// The focus goes to the slider's position, the focus mode and the priority back; the controls
// come back once the camera reports the focus mode again.
void FocusBKTSettingWindowController::backgroundMouseKeyUpTask(int value) {
  if (shared_->mouseKeyUpTaskRunning) return;
  setEnabled(false);
  shared_->mouseKeyUpTaskRunning = true;
  if (targetSliderId_ == FocusBKT_End_Position1) currentFocusControl_ = kFocusEndPoint1;
  if (targetSliderId_ == FocusBKT_End_Position2) currentFocusControl_ = kFocusEndPoint2;
  std::shared_ptr<Shared> shared = shared_;
  std::weak_ptr<bool> alive = alive_;
  RunWithController<Ctrl>(kvtController_, [shared, alive, self = this, value](Ctrl* c) {
    shared->PollUntil(kTaskWaitMs, [&] { return !shared->sliderPosTaskRunning; });
    c->UpdatePropValueLong(value);
    c->ChangedCameraPriorityMode();
    shared->PollUntil(kFocusModeWaitMs, [&] { return c->GetPropValueLong(kFocusMode) == c->GetCameraFocusMode(); });
    shared->mouseKeyUpTaskRunning = false;
    port::dispatch::MainQueue()->Async([alive, self] {
      if (alive.lock()) self->setEnabled(true);
    });
  });
}

void FocusBKTSettingWindowController::updateFocusSliderPos(long sliderId) {
  if (kvtController_ == nullptr) return;
  CustomSlider* slider = sliderOfTag(sliderId);
  kvtController_->SetSliderValue(slider->value());
  kvtController_->SetFocusBKTSliderEndPoint(EndPointOf(slider), slider->value());
}

void FocusBKTSettingWindowController::startKeyOperationWithSender(CustomSlider* sender) {
  keyIsDown_ = true;
  deleteTimer();
  if (kvtController_ != nullptr && !closing_ && !shared_->sliderPosTaskRunning && !shared_->mouseKeyUpTaskRunning)
    backgroundSetFocusBKTSliderPos(EndPointOf(sender), false);
}

void FocusBKTSettingWindowController::finishKeyOperationWithSender(CustomSlider* sender) {
  keyIsDown_ = false;
  deleteTimer();
  if (closing_) return;
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> g(shared_->lock);
    generation = ++shared_->timerGeneration;
    shared_->timerPending = true;
  }
  std::weak_ptr<bool> alive = alive_;
  port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(kKeyDebounceMs),
                        [alive, self = this, sender, generation] {
                          if (!alive.lock()) return;
                          {
                            std::lock_guard<std::mutex> g(self->shared_->lock);
                            if (!self->shared_->timerPending || self->shared_->timerGeneration != generation) return;
                          }
                          self->fireSetFocusPos(sender);
                        });
}

void FocusBKTSettingWindowController::fireSetFocusPos(CustomSlider* slider) {
  targetSliderId_ = EndPointOf(slider);
  backgroundMouseKeyUpTask(slider->value());
  std::lock_guard<std::mutex> g(shared_->lock);
  shared_->timerPending = false;
}

// A key pressed again within the half second cancels the pending move.
void FocusBKTSettingWindowController::deleteTimer() {
  std::lock_guard<std::mutex> g(shared_->lock);
  ++shared_->timerGeneration;
  shared_->timerPending = false;
}

bool FocusBKTSettingWindowController::hasPendingFocusMove() {
  std::lock_guard<std::mutex> g(shared_->lock);
  return shared_->timerPending;
}

// A picker on: the controller disables the other controls and offers the picker on the live view;
// off: the controls come back.
void FocusBKTSettingWindowController::onPushFocusBKTEndPoint(QPushButton* picker, int endPoint) {
  const bool on = picker->isChecked();
  setControlEnable(!on);
  std::weak_ptr<bool> alive = alive_;
  RunWithController<Ctrl>(kvtController_, [alive, self = this, endPoint, on](Ctrl* c) {
    c->SetFocusBKTSpointBtnOn(static_cast<FocusBKT_End_Position>(endPoint), on);
    port::dispatch::MainQueue()->Async([alive, self] {
      if (!alive.lock()) return;
      self->txtShots_->clearFocus();
      self->txtShots_->setBFocus(false);
    });
  });
}

// The count's work runs in the order it was typed: a keystroke's value never lands after the next one's.
void FocusBKTSettingWindowController::RunCountWork(std::function<void(KVTCtrlSequentialShooting*)> work) {
  Ctrl* c = kvtController_;
  if (c == nullptr) return;
  c->AddRef();
  countQueue_->Async([c, work = std::move(work)] {
    work(c);
    c->Release();
  });
}

void FocusBKTSettingWindowController::becomeFocusTextField(CustomTextField* field) { field->setBFocus(true); }

QString FocusBKTSettingWindowController::filteredShotCount() {
  static const QRegularExpression notDigit("[^0-9]");
  QString text = txtShots_->text();
  text.remove(notDigit);
  if (text.toUtf8().size() > kMostShotDigits) text = text.left(kMostShotDigits);
  if (text != txtShots_->text()) txtShots_->setText(text);
  return text;
}

// While typing: the count as typed, capped at what the focus range allows.
void FocusBKTSettingWindowController::checkInputTextField() {
  const QString text = filteredShotCount();
  if (text.isEmpty() || kvtController_ == nullptr) return;
  const int v = text.toInt();
  std::weak_ptr<bool> alive = alive_;
  RunCountWork([alive, self = this, v, read = text.toStdString()](Ctrl* c) {
    if (v == c->GetFocusBKTShootCnt()) return;
    c->SetFocusBKTShootCnt(v);
    const int r = std::min(v, c->GetMaxFocusBKTShootCnt());
    if (r == v) return;
    port::dispatch::MainQueue()->Async([alive, self, r, read] {
      if (alive.lock()) self->showCountOver(read, r);
    });
  });
}

// Leaving the field: a count below 2 becomes 2 unless both end points are the same.
void FocusBKTSettingWindowController::checkInputTextFieldonFocusLost() {
  const QString text = filteredShotCount();
  if (text.isEmpty() || kvtController_ == nullptr) return;
  const int v = text.toInt();
  std::weak_ptr<bool> alive = alive_;
  RunCountWork([alive, self = this, v, read = text.toStdString()](Ctrl* c) {
    c->SetFocusBKTShootCntOnFocusLost(v);
    const bool same = c->GetFocusEndPoint(FocusBKT_End_Position1) == c->GetFocusEndPoint(FocusBKT_End_Position2);
    const int r = v > 1 || same ? v : 2;
    if (r == v) return;
    port::dispatch::MainQueue()->Async([alive, self, r, read] {
      if (alive.lock()) self->showCountOver(read, r);
    });
  });
}

void FocusBKTSettingWindowController::windowDidResignKey() {
  if (!closing_) checkInputTextFieldonFocusLost();
}

void FocusBKTSettingWindowController::didEndEditing() {
  std::weak_ptr<bool> alive = alive_;
  RunCountWork([alive, self = this](Ctrl* c) {
    const int count = c->GetFocusBKTShootCnt();
    port::dispatch::MainQueue()->Async([alive, self, count] {
      if (!alive.lock()) return;
      self->txtShots_->setBFocus(false);
      self->showCount(count);
      self->checkInputTextField();
    });
  });
}
