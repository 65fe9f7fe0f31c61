// The camera control panel's release button, exposure slider, lock titles and hard-switch
// confirmation.
#include <QPushButton>
#include <QTimer>

#include "camctl/camera_controls_view.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/appkit/alert.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/flat_buttons.h"
#include "panel_shortcuts.h"
#include "ui/texts.h"

namespace {
// Passed to IsAPISupport wherever the hard switch is considered. Where that check fails, no
// question is asked and the exposure is written straight away.
constexpr long kHardSwitchAPI = 0x429B;
// The GetHardSwitch value at which an unconfirmed exposure change is refused and
// AskHeldByHardSwitch may answer true.
constexpr long kHardSwitchHeld = 1;
// Written once the user agrees in the alert. While the controller reports this value,
// ConfirmHardSwitch asks nothing.
constexpr long kHardSwitchComputer = 2;
// ConfirmHardSwitch treats this key specially: a declined question still reaches its completion,
// because the slider has to be put back.
constexpr const char* kExposureKey = "EXPOSURE";

void ClearShortcutBusy() { ClearPanelShortcutBusy(); }
}  // namespace

// The pictures stand in the order normal, hover, pressed, disabled, the order MakeImageButton uses
// for _N, _H, _S and _D.
const CameraControlsView::ImageSet CameraControlsView::kReady = {"M_RELEASE_N.png", "M_RELEASE_H.png", "M_RELEASE_S.png",
                                                                 "M_RELEASE_D.png"};
// The pressed picture also serves as the normal and the disabled one, so the button looks held
// down for as long as the shot runs, whether or not it can be pressed.
const CameraControlsView::ImageSet CameraControlsView::kRunning = {"M_RELEASE_S.png", "M_RELEASE_SH.png",
                                                                   "M_RELEASE_S.png", "M_RELEASE_S.png"};
// Differs from kRunning in the disabled picture only: here a disabled button looks disabled
// instead of held down.
const CameraControlsView::ImageSet CameraControlsView::kCancelable = {"M_RELEASE_S.png", "M_RELEASE_SH.png",
                                                                      "M_RELEASE_S.png", "M_RELEASE_D.png"};
const CameraControlsView::ImageSet CameraControlsView::kBulbReady = {"M_RELEASE_BULB_N.png", "M_RELEASE_BULB_H.png",
                                                                     "M_RELEASE_BULB_S.png", "M_RELEASE_BULB_D.png"};
const CameraControlsView::ImageSet CameraControlsView::kBulbRunning = {"M_RELEASE_BULB_S.png", "M_RELEASE_BULB_SH.png",
                                                                       "M_RELEASE_BULB_S.png", "M_RELEASE_BULB_S.png"};
const CameraControlsView::ImageSet CameraControlsView::kSequenceReady = {"M_RELEASE_BKT_N.png", "M_RELEASE_BKT_H.png",
                                                                         "M_RELEASE_BKT_S.png", "M_RELEASE_BKT_D.png"};
const CameraControlsView::ImageSet CameraControlsView::kSequenceRunning = {
    "M_RELEASE_BKT_S.png", "M_RELEASE_BKT_SH.png", "M_RELEASE_BKT_S.png", "M_RELEASE_BKT_D.png"};
// Shown between the press and the camera's answer, while the button is disabled, so the disabled
// picture is the pressed one.
const CameraControlsView::ImageSet CameraControlsView::kSequenceStarting = {
    "M_RELEASE_BKT_S.png", "M_RELEASE_BKT_H.png", "M_RELEASE_BKT_S.png", "M_RELEASE_BKT_S.png"};
const CameraControlsView::ImageSet CameraControlsView::kBulbStarting = {"M_RELEASE_BULB_S", "M_RELEASE_BULB_H.png",
                                                                        "M_RELEASE_BULB_S", "M_RELEASE_BULB_S.png"};
const CameraControlsView::ImageSet CameraControlsView::kBurstStarting = {"M_RELEASE_S", "M_RELEASE_H.png",
                                                                         "M_RELEASE_S", "M_RELEASE_S.png"};

// The returned function may be called from a worker. It brings the work to the main queue and runs
// it there with the view, which is how the camera lambdas in this class reach the controls.
CameraControlsView::ViewPoster CameraControlsView::Poster() {
  CameraControlsView* self = this;
  MainPoster main = MainQueuePoster();
  // Work for the view runs one piece at a time: one that finds another under way goes to the back.
  struct Run {
    // A named static function, because work that has to wait must post itself again and a lambda
    // cannot name itself.
    static void Post(const MainPoster& main, CameraControlsView* self, std::function<void(CameraControlsView&)> work) {
      main([main, self, work = std::move(work)]() mutable {
        // A depth above zero means that earlier work is still on the stack in a nested event loop,
        // such as the hard-switch alert's modal run. A button refresh arriving meanwhile tries
        // again every millisecond or so until the alert is closed.
        if (self->mainDepth_ > 0) {
          // Later, once the loop is back from the wait that let this run.
          QTimer::singleShot(1, self, [main, self, work = std::move(work)]() mutable { Post(main, self, std::move(work)); });
          return;
        }
        // Work is turned away above unless the depth is 0, so it is 1 while work runs and 0 again
        // afterwards.
        ++self->mainDepth_;
        work(*self);
        --self->mainDepth_;
      });
    }
  };
  return [main, self](std::function<void(CameraControlsView&)> work) { Run::Post(main, self, std::move(work)); };
}

// The count goes up on the calling thread, before the work is queued, so the destructor's wait
// also covers work that has not begun. The lambda shares ownership of the counter and needs no
// view to count down.
void CameraControlsView::RunInBackground(std::function<void()> work) {
  ++*inFlight_;
  port::dispatch::GlobalQueue()->Async([inFlight = inFlight_, work = std::move(work)] {
    work();
    --*inFlight;
  });
}

// Runs camera work on a worker and hands it a poster for the way back to the controls. Without a
// controller the work is dropped and never called, so a caller that sets a flag for the work to
// clear has to check camera() first.
void CameraControlsView::Background(std::function<void(KVTCtrlCamera& ctrl, const ViewPoster& post)> work) {
  KVTCtrlCamera* ctrl = camera();
  if (!ctrl) return;
  // Taken before queueing and given back after the work, so the controller outlives the call even
  // if the panel lets go of it meanwhile.
  ctrl->AddRef();
  RunInBackground([ctrl, post = Poster(), work = std::move(work)] {
    work(*ctrl, post);
    ctrl->Release();
  });
}

void CameraControlsView::setReleaseImages(const ImageSet& set) {
  // Only the address is kept, so pass one of the static sets and not a temporary.
  releaseSet_ = &set;
  btnRelease->setButtonFileNames(set.normal, set.enter, set.down, set.disable);
}

// Collects everything the release button's look depends on in one go. It is called from workers,
// and the main queue then decides from the copy without asking the camera. Without a CKVCamera the
// last three fields keep their defaults.
CameraControlsView::ReleaseState CameraControlsView::ReadReleaseState(KVTCtrlCamera& ctrl) {
  ReleaseState s;
  s.sequenceShooting = ctrl.IsSequentialShooting();
  // A running series is registered, whatever locks it holds itself (an exposure series from AF
  // holds the AF lock of its focusing press): its release button stops it.
  s.sequenceRegistered = s.sequenceShooting || ctrl.IsSequentialShootingSupport();
  s.bulb = ctrl.IsBulbShootSupport();
  s.burstDrive = ctrl.IsBurstShootSupport();
  s.bulbOrBurstShooting = ctrl.IsBulbShooting() || ctrl.IsBurstShooting();
  s.cancelSupport = ctrl.IsShootCancelSupport();
  s.normalShooting = ctrl.IsNormalShooting();
  s.standby = ctrl.IsShootStandby();
  if (CKVCamera* kv = CKVCamera::GetInstance()) {
    s.exposureDrive = kv->isExposureDriveMode();
    s.driveUnread = kv->CheckDriveMode();
    s.movie = kv->IsMovieMode();
  }
  return s;
}

void CameraControlsView::onShoot(QWidget*) { shoot(false); }

// One press means stop, cancel, nothing or start, tested in that order. The running shot has to be
// looked for before isShooting: a bulb exposure whose start no refresh has yet marked as finished
// would otherwise take the stopping press for a repeated start and ignore it.
void CameraControlsView::shoot(bool fromShortcut) {
  KVTCtrlCamera* ctrl = camera();
  // Stop a running bulb, continuous or sequence shot.
  const bool sequence = ctrl->IsSequentialShooting(), burst = ctrl->IsBurstShooting(), bulb = ctrl->IsBulbShooting();
  if (sequence || burst || bulb) {
    isShooting = false;
    // While this is set and the series is still running, applyReleseBtnImage leaves the button
    // disabled instead of offering the stop again.
    isStoping = true;
    setReleaseImages(sequence ? kSequenceReady : burst ? kReady : kBulbReady);
    btnRelease->SetEnabled(false);
    // The shortcut flag is cleared for a mouse click as well, so this path needs no fromShortcut.
    Background([](KVTCtrlCamera& c, const ViewPoster&) {
      c.ShootStop(1);
      ClearShortcutBusy();
    });
    return;
  }
  // Cancel a running single shot.
  if (ctrl->IsShootCancelSupport() && ctrl->IsNormalShooting()) {
    isCanceling = true;
    setReleaseImages(releaseState_.bulb ? kBulbReady : kReady);
    btnRelease->SetEnabled(false);
    // Set before the worker runs, so that when the cancelled Shoot call returns a failure,
    // tellReleaseNotTaken already knows to stay silent.
    releaseCancelled_ = true;
    Background([](KVTCtrlCamera& c, const ViewPoster& post) {
      // Read before the cancel, while the shot still runs, so a failed cancel can restore the
      // pictures for that kind of shot.
      const ReleaseState state = ReadReleaseState(c);
      const long failed = c.ShootCancel();
      post([failed, state](CameraControlsView& view) {
        // A successful cancel changes nothing here: the button stays disabled until a later
        // refresh decides.
        if (failed != 0) {
          // The shot goes on: its pictures back, and a press may cancel again.
          view.releaseCancelled_ = false;
          view.setReleaseImages(state.sequenceRegistered ? kSequenceStarting
                                : state.bulb             ? kBulbStarting
                                : state.burstDrive       ? kBurstStarting
                                                         : kRunning);
          view.btnRelease->SetEnabled(true);
        }
      });
      ClearShortcutBusy();
    });
    return;
  }
  // Start, unless a start is under way.
  if (isShooting) {
    // No worker is started for this press, so the flag has to be cleared here or the next shortcut
    // would stay blocked.
    if (fromShortcut) ClearShortcutBusy();
    return;
  }
  // Set at once on the calling thread, before the camera has heard anything, so a quick second
  // press ends in the test above. The refresh clears it again.
  isShooting = true;
  isStoping = false;
  isCanceling = false;
  releaseCancelled_ = false;
  btnRelease->SetEnabled(false);
  Background([fromShortcut](KVTCtrlCamera& c, const ViewPoster& post) {
    const ReleaseState state = ReadReleaseState(c);
    post([state](CameraControlsView& view) {
      view.setReleaseImages(state.sequenceRegistered ? kSequenceStarting
                            : state.bulb             ? kBulbStarting
                            : state.burstDrive       ? kBurstStarting
                                                     : kRunning);
    });
    // Blocks the worker only. The starting pictures were posted before it, so they can appear
    // while the camera is still busy.
    const long result = c.Shoot();
    // Bulb and continuous shots need a second press to end, so the button comes back as soon as
    // the start succeeded: that press finds IsBulbShooting or IsBurstShooting true and stops the
    // shot. A single shot leaves the button to the next refresh.
    if (result == 0 && (state.bulb || state.burstDrive))
      post([](CameraControlsView& view) { view.setReleaseBtnEnabled(true); });
    if (result != 0) post([](CameraControlsView& view) { view.tellReleaseNotTaken(); });
    // The controller clears the flag once the release was issued; a shot refused before that too.
    if (fromShortcut) ClearShortcutBusy();
  });
}

// Runs on the main queue after a non-zero Shoot result. The cancel flag it tests is reset by each
// new start and by a cancel that failed.
void CameraControlsView::tellReleaseNotTaken() {
  // A shot the photographer cancelled was meant not to be taken.
  if (releaseCancelled_) return;
  releaseNotice_.Show(window(), ui::Text("Release_Not_Taken"), ui::Text("Release_Not_Taken_Failed"));
}

// A request to enable is granted only if the panel's base view is not explicitly hidden and the
// camera is not in movie mode, while a request to disable always holds. Both conditions and the
// hiding rest on the last applied state, not on a fresh camera read.
void CameraControlsView::setReleaseBtnEnabled(bool enabled) {
  if (releaseState_.driveUnread) btnRelease->hide();
  btnRelease->SetEnabled(enabled && !cameraControlBaseView->isHidden() && !releaseState_.movie);
}

// Reads the state on a worker and applies it on the main queue, so callers return before the
// button has changed.
void CameraControlsView::changeReleseBtnImage() {
  Background([](KVTCtrlCamera& c, const ViewPoster& post) {
    const ReleaseState state = ReadReleaseState(c);
    post([state](CameraControlsView& view) { view.applyReleseBtnImage(state); });
  });
}

// Decides the button's picture, its enabling and the press flags from one snapshot. A series comes
// first, then bulb or continuous drive, then the single shot. In each, isCtrlEnable separates a
// panel at rest from one locked during camera work.
void CameraControlsView::applyReleseBtnImage(const ReleaseState& s) {
  // Has to come first, because setReleaseBtnEnabled below consults releaseState_.
  releaseState_ = s;
  shutterMessageBaseView->setVisible(s.exposureDrive);
  btnRelease->setVisible(!s.exposureDrive);
  if (s.sequenceRegistered) {
    if (isCtrlEnable) {
      setReleaseImages(s.sequenceShooting ? kSequenceRunning : kSequenceReady);
      setReleaseBtnEnabled(true);
      isStoping = false;
      isShooting = false;
    } else if (!s.sequenceShooting) {
      // The panel is locked and no series runs, so there is nothing to stop and nothing may be
      // started.
      btnRelease->SetEnabled(false);
    } else if (!isStoping) {
      setReleaseImages(kSequenceRunning);
      btnRelease->SetEnabled(true);
    }
  } else if (s.bulb || s.burstDrive) {
    // When bulb and continuous drive are both reported, the bulb pictures win.
    const ImageSet& running = s.bulb ? kBulbRunning : kRunning;
    const ImageSet& ready = s.bulb ? kBulbReady : kReady;
    if (s.bulbOrBurstShooting) {
      // The start is complete, so the next press counts as a stop.
      isShooting = false;
      setReleaseImages(running);
      setReleaseBtnEnabled(true);
    } else if (s.cancelSupport && s.normalShooting) {
      // The start has not been confirmed yet, so the button shows the running picture but cannot
      // be pressed. Once isShooting is cleared, it is offered for cancelling, unless a cancel is
      // already under way.
      if (isShooting) {
        setReleaseImages(running);
        setReleaseBtnEnabled(false);
      } else if (!isCanceling) {
        setReleaseImages(kRunning);
        setReleaseBtnEnabled(true);
      }
    } else if (isCtrlEnable) {
      isCanceling = false;
      // An enabled panel alone does not end a start here: isShooting falls only once the
      // controller also reports standby.
      if (s.standby) {
        setReleaseImages(ready);
        isShooting = false;
      }
      setReleaseBtnEnabled(true);
    } else {
      setReleaseImages(isShooting ? running : ready);
      btnRelease->SetEnabled(false);
    }
  } else if (isCtrlEnable) {
    isCanceling = false;
    // A single shot can still be in progress with the panel enabled. It then gets the held-down
    // look, and a press cancels it.
    setReleaseImages(s.cancelSupport && s.normalShooting ? kCancelable : kReady);
    setReleaseBtnEnabled(true);
    isShooting = false;
  } else if (s.cancelSupport && s.normalShooting) {
    if (!isCanceling) {
      setReleaseImages(kCancelable);
      setReleaseBtnEnabled(true);
    }
    isShooting = false;
  } else {
    setReleaseImages(kReady);
    btnRelease->SetEnabled(false);
    isShooting = false;
  }
  // Multiple exposure shows its message in the button's place, whatever was decided above.
  if (s.exposureDrive) btnRelease->hide();
}

// Ends in one of two ways: the position is written to the camera and remembered, or the slider
// returns to the remembered one. The position is read at once, so later slider moves do not alter
// this request.
void CameraControlsView::didChangeExposure(QWidget*) {
  const long position = exposureSlider->value();
  const ViewPoster post = Poster();
  KVTCtrlCamera* ctrl = camera();
  // This reference and the shortcut flag are given back only in the completion. That works
  // because, for the exposure key, ConfirmHardSwitch also calls it when the user declines.
  ctrl->AddRef();
  const std::shared_ptr<std::atomic<int>> inFlight = inFlight_;
  // Called on a queue of the panel's or in its alert, while the panel is there.
  ConfirmHardSwitch(kExposureKey, [ctrl, post, position, inFlight](bool confirmed) {
    // Counted by hand, since the completion has no view on which to call RunInBackground. The
    // extra hop is needed because a declined alert calls back on the main queue, where camera
    // calls should not block.
    ++*inFlight;
    port::dispatch::GlobalQueue()->Async([ctrl, post, position, confirmed, inFlight] {
      CKVCamera* kv = CKVCamera::GetInstance();
      const bool api = kv && kv->IsAPISupport(kHardSwitchAPI);
      const bool listed = kv && kv->IsTargetHardSwitch(kExposureKey);
      // Read before the switch is rewritten, so after a confirmation it may still be 1. That is
      // why the condition below tests confirmed as well: without it, 1 with the API present and
      // the key listed would put the slider back despite the user's consent.
      const long hardSwitch = ctrl->GetHardSwitch();
      if (confirmed) ctrl->SetHardSwitch(kHardSwitchComputer);
      // The switch holds the exposure only where the model lists it among its switches.
      if (hardSwitch != kHardSwitchHeld || !api || !listed || confirmed) {
        ctrl->SetEVPos(static_cast<unsigned long>(position));
        post([position](CameraControlsView& view) { view.prevExposureValue = position; });
      } else {
        post([](CameraControlsView& view) { view.exposureSlider->setValue(static_cast<int>(view.prevExposureValue)); });
      }
      ClearShortcutBusy();
      ctrl->Release();
      --*inFlight;
    });
  });
}

// Answers on the main queue. It says true only if the switch reads 1, the API is supported and the
// model lists the key; a missing CKVCamera gives false.
void CameraControlsView::AskHeldByHardSwitch(const std::string& key, std::function<void(bool)> onMain) {
  // The switch's value is read from the camera when no refresh has brought it yet.
  Background([key, onMain = std::move(onMain)](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    const bool held = c.GetHardSwitch() == kHardSwitchHeld && kv && kv->IsAPISupport(kHardSwitchAPI) &&
                      kv->IsTargetHardSwitch(key);
    post([onMain, held](CameraControlsView&) { onMain(held); });
  });
}

// The completion gets false on a worker when nothing had to be asked, and true on a worker after
// OK. After a declined question it gets false on the main queue for the exposure key and is not
// called at all for other keys, so other callers must not leave cleanup to it.
void CameraControlsView::ConfirmHardSwitch(const std::string& key, std::function<void(bool)> completion) {
  Background([key, completion = std::move(completion)](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    const bool ask = kv && kv->IsAPISupport(kHardSwitchAPI) && c.GetHardSwitch() != kHardSwitchComputer &&
                     kv->IsTargetHardSwitch(key);
    if (!ask) {
      completion(false);
      return;
    }
    // The alert runs inside posted work, so the view's other posted work waits until it is closed.
    post([key, completion](CameraControlsView& view) {
      port::appkit::Alert alert;
      alert.SetMessageText(ui::Text("Dialog_HardSwitch_Setting"));
      alert.AddButton(ui::Text("Dialog_HardSwitch_OK"));
      alert.AddButton(ui::Text("Dialog_HardSwitch_Cancel"));
      alert.SetParentWindow(view.window());
      // The first button added is the OK button, so the order of the AddButton calls matters.
      if (alert.RunModal() == port::appkit::kAlertFirstButtonReturn) {
        view.RunInBackground([completion] { completion(true); });
      } else if (key == kExposureKey) {
        completion(false);
      }
    });
  });
}

void CameraControlsView::setButtonTitleAtState(QPushButton* button, long state) {
  setTitleTextColor(button, state == 1 ? QColor(Qt::white) : QColor(Qt::lightGray));
}
