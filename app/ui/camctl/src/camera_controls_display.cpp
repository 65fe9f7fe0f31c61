// The camera control panel's event handling and its two settings refreshes: reads on a global
// queue, every change to a control on the main queue in the order of the reads.
#include <QLabel>

#include "camctl/camera_controls_view.h"
#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "platform/debuglog.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/ui_utility.h"
#include "panel_shortcuts.h"
#include "ui/texts.h"

namespace {

constexpr long kWBColorTemp = 0x8007;
constexpr long kWBCustomFirst = 0x8008, kWBCustomLast = 0x800C;
constexpr long kFocusManual = 1;
constexpr long kReleaseBusy = 0x100;
constexpr long kComputerPriority = 2;
constexpr long kRestrictedOpenMode = 6;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Both ends count: 0x8008 and 0x800C are custom slots, 0x8007 is the colour temperature mode.
bool IsCustomSlot(long mode) { return mode >= kWBCustomFirst && mode <= kWBCustomLast; }

// The values a refresh reads off the main thread.
struct Readings {
  bool capsFromCamera = false, modeDial = false, bulb = false, movie = false, seamlessLive = false;
  long aeMode = 0, mode = 1;
  std::string aeModeText;
  std::vector<std::string> ssNames, avNames, isoNames, wbNames, fmNames;
  std::vector<long> ssValues, avValues, isoValues, wbValues, fmValues;
  std::string ssText, avText, isoText, wbText, wbTuneText, fmText;
  long ssValue = 0, avValue = 0, isoValue = 0, wbMode = 0, fmValue = 0;
};

// Gathers a refresh's values on the worker, so the posted steps can work from one copied set
// without calling the camera for them. Without a CKVCamera instance the flags taken from it stay
// false and mode is 1, as on a model without a dial.
Readings ReadValues(KVTCtrlCamera& c, bool lists) {
  Readings r;
  CKVCamera* kv = CKVCamera::GetInstance();
  if (kv) {
    r.capsFromCamera = kv->IsUseCameraCapInfoSupport();
    r.modeDial = kv->IsModeDialSupport();
    r.movie = kv->IsMovieMode();
    r.seamlessLive = kv->IsLiveviewSeanlessSupport();
  }
  r.bulb = c.IsBulbShootSupport();
  r.aeMode = c.GetAEMode();
  r.mode = r.modeDial ? c.GetMode() : 1;
  r.aeModeText = c.GetAEModeStr();
  r.ssText = c.GetShutterSpeedStr();
  r.ssValue = c.GetShutterSpeed();
  r.avText = c.GetApertureStr();
  r.avValue = c.GetAperture();
  r.isoText = c.GetIsoSensitivityStr();
  r.isoValue = c.GetIsoSensitivity();
  r.wbTuneText = c.GetWBTuneStr();
  r.wbMode = c.GetWBMode();
  // In colour temperature mode the text is the temperature itself, not the name of the mode.
  r.wbText = r.wbMode == kWBColorTemp ? c.GetWBColorTempStr() : c.GetWBModeStr();
  r.fmValue = c.GetFocusMode();
  r.fmText = c.GetFocusModeStr();
  // The shutter speed lists are needed even without lists when the capabilities come from the
  // camera: updateCameraSettingsDisplay then hands them to the shutter speed pop-up.
  if (lists || r.capsFromCamera) {
    r.ssNames = c.GetShutterSpeedDeviceCapNames(1);
    r.ssValues = c.GetShutterSpeedDeviceCapValues(1);
  }
  if (lists) {
    r.avNames = c.GetApertureDeviceCapNames();
    r.avValues = c.GetApertureDeviceCapValues();
    r.isoNames = c.GetIsoSensitivityDeviceCapNames();
    r.isoValues = c.GetIsoSensitivityDeviceCapValues();
    r.wbNames = c.GetWBModeDeviceCapNames();
    r.wbValues = c.GetWBModeDeviceCapValues();
    r.fmNames = c.GetFocusModeDeviceCapNames();
    r.fmValues = c.GetFocusModeDeviceCapValues();
  }
  return r;
}

// The selected item's tag becomes the camera's value.
void TagSelected(port::appkit::PopUpButton* popUp, long value) {
  // setCurrentPopupMenu may have added its item with a title only, so the value is attached
  // afterwards. With nothing selected there is nothing to tag.
  if (QAction* item = popUp->SelectedItem()) item->setData(QVariant::fromValue<qlonglong>(value));
}

}  // namespace

// Events can arrive on the main thread or off it, as the lock case shows, so this view's own
// controls are changed only in steps sent to the main queue.
void CameraControlsView::update(long event) {
  CKVCamera* kv = CKVCamera::GetInstance();
  // Both flags include the null check of their view, so the cases below can use the pointer on the
  // flag alone.
  const bool limiter = kv && kv->IsFocusLimiterSupport() && focusLimiterView;
  const bool zoom = kv && kv->IsElectricLensZoomSupport() && lensZoomPosView;
  switch (event) {
    case 2:
    case KVT_EVENTTYPE_PROPERTY_CHANGED: {
      // Taken when the event arrives, not when the posted step runs: an enable or disable notice
      // that comes in between then makes this refresh outdated, and it leaves the enabled state
      // alone.
      const std::uint64_t askedAt = enableGeneration_.load();
      Poster()([askedAt](CameraControlsView& view) { view.updateCameraSettingsDisplay(true, askedAt); });
      if (limiter) focusLimiterView->update();
      if (zoom) lensZoomPosView->update();
      return;
    }
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
    case KVT_EVENTTYPE_VIEW_HIDE_CONTROLS:
      camera()->SetBulbShootCompleted(1);
      Poster()([](CameraControlsView& view) { view.setHideSetting(); });
      if (zoom) lensZoomPosView->hidePanel();
      return;
    case 108: {
      KVTCtrlCamera* ctrl = camera();
      // A running series keeps its shooting state through each of its releases: it ends it itself.
      if (!ctrl->IsSequentialShooting() && (ctrl->IsBulbShootSupport() || ctrl->IsBurstShootSupport()))
        ctrl->SetBulbShootCompleted(1);
      // The lambda may hold state by reference because the synchronous call returns only after it
      // has run.
      const ReleaseState state = ReadReleaseState(*ctrl);
      // The redraw is done before the event's delivery ends; the view outlives a delivery under way.
      port::dispatch::SyncOnMainQueue([this, &state] { applyReleseBtnImage(state); });
      return;
    }
    case 111:
      if (!kv || !kv->IsPriorityModeIntegrationSupport()) return;
      // One re-read at a time, however fast the notices come.
      if (!bufferUpdateQueued_.exchange(true)) {
        const std::uint64_t askedAt = enableGeneration_.load();
        Poster()([askedAt](CameraControlsView& view) {
          // Cleared before the read starts, so a notice that arrives during the read queues
          // another one and its change is not lost. Three notices before this step runs still
          // cause a single read.
          view.bufferUpdateQueued_ = false;
          view.updateBufferCapacity(askedAt);
        });
      }
      if (limiter) focusLimiterView->updateBufferCapacity();
      return;
    case KVT_EVENTTYPE_CAMERA_COMMAND_START:
      if (zoom) lensZoomPosView->hidePanel();
      if (limiter) focusLimiterView->forcedShowPanel();
      return;
    case 118:
      // A sequence whose image could not be saved stops; the flags change on the main thread.
      if (!camera()->IsSequentialShooting()) return;
      Poster()([](CameraControlsView& view) {
        view.isShooting = false;
        view.isStoping = true;
        view.setReleaseImages(kSequenceReady);
        view.btnRelease->SetEnabled(false);
      });
      // The shortcut's busy mark is cleared only once ShootStop has returned.
      Background([](KVTCtrlCamera& c, const ViewPoster&) {
        c.ShootStop(1);
        ClearPanelShortcutBusy();
      });
      return;
    case KVT_EVENTTYPE_LENS_ZOOM_START:
      if (limiter) focusLimiterView->hidePanel();
      if (zoom) lensZoomPosView->forceShowPanel();
      return;
    case KVT_EVENTTYPE_LOCK_CHANGED: {
      // A series switched on or off in the settings column tells this on the main thread: the
      // state is read on a worker then.
      if (port::dispatch::MainQueue()->IsCurrent()) {
        Background([](KVTCtrlCamera& c, const ViewPoster& post) {
          const ReleaseState state = ReadReleaseState(c);
          post([state](CameraControlsView& view) { view.applyReleseBtnImage(state); });
        });
        return;
      }
      const ReleaseState state = ReadReleaseState(*camera());
      Poster()([state](CameraControlsView& view) { view.applyReleseBtnImage(state); });
      return;
    }
    case KVT_EVENTTYPE_VIEW_CWB_CANCELLED:
      Poster()([](CameraControlsView& view) {
        // A custom white balance that is already off has nothing to undo.
        if (view.btnCWB->state() != 1) return;
        view.btnCWB->setState(0);
        UIUtility::setEnableWithUITarget(false, view.cwbSlider);
        view.cwbSlider->hide();
      });
      return;
    case KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET:
      if (zoom) lensZoomPosView->hidePanel();
      if (focusLimiterView) focusLimiterView->changeShowPanel();
      return;
    case KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW:
      if (limiter) focusLimiterView->temporaryShowPanel();
      if (zoom) lensZoomPosView->hidePanel();
      return;
    case KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1:
    case KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS2:
      if (limiter) focusLimiterView->forcedShowMarker(event == KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1 ? 1 : 2);
      return;
    case KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END:
      if (limiter) focusLimiterView->temporaryShowMarker();
      return;
    case KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW:
      if (limiter) focusLimiterView->hidePanel();
      if (zoom) lensZoomPosView->temporaryShowPanel();
      return;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE:
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE: {
      const bool enable = event == KVT_EVENTTYPE_VIEW_CONTROL_ENABLE;
      // Decides whether the notice may show the panel at all: with neither condition met, even an
      // enable notice hides it.
      const bool shows = kv && (kv->GetAppCameraPriorityMode(0, 0) == kComputerPriority ||
                                kv->IsPriorityModeIntegrationSupport());
      const bool restricted = kv && kv->m_pCameraServices &&
                              kv->m_pCameraServices->GetOpenExCameraMode() == kRestrictedOpenMode;
      // The 105 and 106 broadcasts and these notices both arrive: showing and hiding are idempotent.
      // Counted on arrival: a notice overtaken on its way to the main queue leaves the newer one's state.
      const std::uint64_t notice = ++enableGeneration_;
      Poster()([enable, shows, restricted, notice](CameraControlsView& view) {
        if (view.enableGeneration_.load() != notice) return;
        view.isCtrlEnable = enable;
        if (shows) {
          view.setShowSetting(view.isCtrlEnable);
        } else {
          view.cameraControlBaseView->hide();
        }
        // Its result is posted back to the main queue and so runs after this step. By then the
        // hiding below has taken effect, and a hidden panel sets isCtrlEnable to false there.
        view.updateCameraSettings(false);
        if (restricted) view.cameraControlBaseView->hide();
      });
      if (limiter) focusLimiterView->setEnableSetting(enable);
      return;
    }
    default:
      return;
  }
}

// Refreshes the panel from the current values, without loading the full lists of every menu as
// updateCameraSettings does. With full false the menus are left alone, and only the release
// button, locks, lens zoom and enabled state follow. askedAt is the enableGeneration_ the caller
// saw; once a newer notice has raised it, this refresh no longer changes isCtrlEnable.
void CameraControlsView::updateCameraSettingsDisplay(bool full, std::uint64_t askedAt) {
  Background([full, askedAt](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    if (full) {
      const Readings r = ReadValues(c, false);
      post([r](CameraControlsView& view) {
        view.updateBtnAEMode(r.aeMode, r.mode);
        // This reads on a worker of its own and fills the menu in a later step, so the selection
        // below still works on the menu as it stands now.
        if (!r.capsFromCamera) view.updateAEModeMenu(true);
        if (r.modeDial) {
          view.setCurrentPopupMenuForModeAndAEMode(view.popBtnAEMode, r.mode, r.aeMode);
        } else {
          setCurrentPopupMenuForAEMode(view.popBtnAEMode, Q(r.aeModeText));
        }
        // The plain exposure mode is kept apart from the item tags, which on a dial model combine
        // position and exposure mode. Later enable steps read it back from here.
        view.popBtnAEMode->setProperty("tag", QVariant::fromValue<qlonglong>(r.aeMode));
        view.popBtnAEMode->SetMenuDelegate(&view);
        const std::string bulbText = ui::Text("KVCamera_ShutterSpeed_BULB").toStdString();
        if (r.capsFromCamera) {
          // In bulb mode the title is the bulb text and the value -1, so the shutter speed last
          // read is not shown as the current one.
          view.setCameraValueInfosToPopUpButtonShutterSpeedForUpdate(view.popBtnShutterSpeed, r.ssNames, r.ssValues,
                                                                     r.bulb ? bulbText : r.ssText,
                                                                     r.bulb ? -1 : r.ssValue, &view);
        } else {
          setCurrentPopupMenu(view.popBtnShutterSpeed, Q(r.bulb ? bulbText : r.ssText));
          TagSelected(view.popBtnShutterSpeed, r.ssValue);
          view.popBtnShutterSpeed->SetMenuDelegate(&view);
        }
        setCurrentPopupMenu(view.popBtnAperture, Q(r.avText));
        TagSelected(view.popBtnAperture, r.avValue);
        view.popBtnAperture->SetMenuDelegate(&view);
        setCurrentPopupMenu(view.popBtnISO, Q(r.isoText));
        TagSelected(view.popBtnISO, r.isoValue);
        view.popBtnISO->SetMenuDelegate(&view);
      });
      post([](CameraControlsView& view) { view.setCameraInfoToExposure(); });
      post([r](CameraControlsView& view) {
        view.btnWhiteBalanceTune->setText(ui::Text(r.wbTuneText.c_str()));
        view.setCurrentPopupMenuForWB(view.popBtnWhitebalance, r.wbMode, Q(r.wbText));
        // While isWBHoverShow is set, the call above can return without selecting anything, and
        // tagging would then write the new mode onto whichever item happens to be selected.
        if (!view.isWBHoverShow) TagSelected(view.popBtnWhitebalance, r.wbMode);
        setCurrentPopupMenu(view.popBtnFocusMode, Q(r.fmText));
        TagSelected(view.popBtnFocusMode, r.fmValue);
        view.popBtnFocusMode->SetMenuDelegate(&view);
        const bool manual = r.fmValue == kFocusManual;
        for (CButton* b : {view.btnFS1, view.btnFS2, view.btnFS3, view.popBtnFS1, view.popBtnFS2, view.popBtnFS3})
          b->setVisible(manual);
        // A running custom white balance follows the camera: a custom slot updates its size, while
        // any other mode ends it, but only with seamless live view support. Otherwise the button
        // stays on.
        if (view.btnCWB->state() == 1 && !r.movie) {
          if (IsCustomSlot(r.wbMode)) {
            view.setCameraInfoToCWBSize();
          } else if (r.seamlessLive) {
            view.btnCWB->setState(0);
            view.endCWB();
          }
        }
      });
    }
    const bool seamlessRelease = kv && kv->IsReleaseSeamlessSupport();
    bool seamlessEnable = false;
    if (seamlessRelease) {
      seamlessEnable = !c.GetIsProcessing();
      const long status = c.GetReleaseStatus(1, kRunningNone);
      // -1 has to be sorted out before the bit test: it has every bit set and would pass for busy.
      // A status of 0x104 contains 0x100 and so disables the controls.
      if (status != -1) {
        kv->UpdateCameraShootStatus(status);
        if (status & kReleaseBusy) seamlessEnable = false;
      }
    }
    const ReleaseState release = ReadReleaseState(c);
    post([seamlessRelease, seamlessEnable, release, askedAt](CameraControlsView& view) {
      // The release button is redrawn in any case; only the enabled state gives way to a newer
      // notice.
      if (seamlessRelease && view.enableGeneration_.load() == askedAt) view.isCtrlEnable = seamlessEnable;
      view.applyReleseBtnImage(release);
    });
    long status = 0;
    const bool statusRead = kv && kv->GetCameraReleaseStatus(&status);
    const bool standby = c.IsShootStandby();
    const bool movie = kv && kv->IsMovieMode();
    const long aeMode = c.GetAEMode();
    const bool ae = c.IsAE_L_ON(), af = c.IsAF_L_ON(), wb = c.IsWB_L_ON();
    const bool toggleVisible = kv && kv->IsElectricLensZoomSupport() && c.GetLensZoomToggleVisible();
    const bool toggleOn = c.GetLensZoomToggleOn();
    post([=](CameraControlsView& view) {
      if (view.enableGeneration_.load() == askedAt) {
        if (view.cameraControlBaseView->isHidden() || !standby) view.isCtrlEnable = false;
        // A busy release disables the controls without touching isCtrlEnable. The status counts
        // only if it was read and the camera supports seamless release.
        view.setControlEnable(seamlessRelease && statusRead && (status & kReleaseBusy) ? false : view.isCtrlEnable);
        if (view.isCtrlEnable && !movie) view.setControlEnableByCommandStatus(aeMode);
      }
      // These do not depend on the enable notices, so even an overtaken refresh applies them.
      view.btnLensZoomToggle->setVisible(toggleVisible);
      view.changeAFOperationPanel(toggleOn);
      setButtonTitleAtState(view.btnAEL, ae);
      setButtonTitleAtState(view.btnAFL, af);
      setButtonTitleAtState(view.btnWBL, wb);
      view.setFocusButtonsEnable(view.isCtrlEnable);
    });
  });
}

// Has to be called on the main thread, as it touches the white balance pop-up before handing over
// to the worker. With full true it loads the menus with their complete lists; with false it brings
// only the release button, locks, lens zoom and enabled state up to date.
void CameraControlsView::updateCameraSettings(bool full) {
  debugmsg("updateCameraSettings");
  if (!isWBHoverShow) popBtnWhitebalance->CancelTracking();
  const std::uint64_t askedAt = enableGeneration_.load();
  Background([full, askedAt](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    if (full) {
      const Readings r = ReadValues(c, true);
      post([r](CameraControlsView& view) {
        view.updateBtnAEMode(r.aeMode, r.mode);
        if (r.modeDial) {
          view.setCurrentPopupMenuForModeAndAEMode(view.popBtnAEMode, r.mode, r.aeMode);
        } else {
          setCurrentPopupMenuForAEMode(view.popBtnAEMode, Q(r.aeModeText));
        }
        view.popBtnAEMode->setProperty("tag", QVariant::fromValue<qlonglong>(r.aeMode));
        view.popBtnAEMode->SetMenuDelegate(&view);
        const std::string bulbText = ui::Text("KVCamera_ShutterSpeed_BULB").toStdString();
        UIUtility::setCameraValueInfosToPopUpButton(view.popBtnShutterSpeed, r.ssNames, r.ssValues,
                                                    r.bulb ? bulbText : r.ssText, r.bulb ? -1 : r.ssValue, &view);
        UIUtility::setCameraValueInfosToPopUpButton(view.popBtnAperture, r.avNames, r.avValues, r.avText, r.avValue,
                                                    &view);
        UIUtility::setCameraValueInfosToPopUpButton(view.popBtnISO, r.isoNames, r.isoValues, r.isoText, r.isoValue,
                                                    &view);
        view.setCameraInfoToExposure();
        view.setCameraInfosToPopUpButtonWhiteBalance(view.popBtnWhitebalance, r.wbNames, r.wbValues, r.wbText, false);
        view.popBtnWhitebalance->SetMenuDelegate(&view);
        UIUtility::setCameraValueInfosToPopUpButton(view.popBtnFocusMode, r.fmNames, r.fmValues, r.fmText, r.fmValue,
                                                    &view);
      });
    }
    const ReleaseState release = ReadReleaseState(c);
    const bool standby = c.IsShootStandby();
    const bool movie = kv && kv->IsMovieMode();
    const bool ae = c.IsAE_L_ON(), af = c.IsAF_L_ON(), wb = c.IsWB_L_ON();
    const bool toggleVisible = kv && kv->IsElectricLensZoomSupport() && c.GetLensZoomToggleVisible();
    const bool toggleOn = c.GetLensZoomToggleOn();
    post([=](CameraControlsView& view) {
      view.applyReleseBtnImage(release);
      if (view.enableGeneration_.load() == askedAt) {
        // Only ever switches off: a hidden panel or a camera not in standby clears the flag, and
        // setting it again is left to a notice or another refresh.
        if (view.cameraControlBaseView->isHidden() || !standby) view.isCtrlEnable = false;
        view.setControlEnable(view.isCtrlEnable);
        // The exposure mode comes from the property set by the last full refresh, because this one
        // may have read no values. Before any full refresh the property is unset and reads as 0.
        if (view.isCtrlEnable && !movie)
          view.setControlEnableByCommandStatus(view.popBtnAEMode->property("tag").toLongLong());
      }
      view.btnLensZoomToggle->setVisible(toggleVisible);
      view.changeAFOperationPanel(toggleOn);
      setButtonTitleAtState(view.btnAEL, ae);
      setButtonTitleAtState(view.btnAFL, af);
      setButtonTitleAtState(view.btnWBL, wb);
      view.setFocusButtonsEnable(view.isCtrlEnable);
    });
  });
}

void CameraControlsView::updateBufferCapacity(std::uint64_t askedAt) {
  // Re-reads run side by side and may come back in any order: only the newest one started sets
  // the controls (an older count applied last left them disabled with the buffer empty).
  const std::uint64_t read = ++bufferReadGeneration_;
  Background([askedAt, read](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    // With seamless release support the enabled state comes from updateCameraSettingsDisplay, so
    // this read must not set it as well.
    if (!kv || kv->IsReleaseSeamlessSupport()) return;
    long first = 0;
    kv->GetBufferCapacity(&first, nullptr);
    // A count of 3, say, keeps the controls disabled until a later read returns 0 and processing
    // has ended.
    const bool enable = first == 0 && !c.GetIsProcessing();
    post([enable, askedAt, read](CameraControlsView& view) {
      if (view.enableGeneration_.load() != askedAt || view.bufferReadGeneration_ != read) return;
      view.isCtrlEnable = enable;
      view.setEnableForUpdateBufferCapacity(enable);
    });
  });
}

// Movie mode overrides enable: the focus, lens zoom and exposure controls stay off however empty
// the buffer is.
void CameraControlsView::setEnableForUpdateBufferCapacity(bool enable) {
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool movie = kv && kv->IsMovieMode();
  const bool e = enable && !movie;
  for (QWidget* w : std::initializer_list<QWidget*>{btnAF, btnMFMoveLeft3, btnMFMoveLeft2, btnMFMoveLeft1, btnMFMoveRight1,
                                                    btnMFMoveRight2, btnMFMoveRight3, btnLensZoomMoveWide2,
                                                    btnLensZoomMoveWide1, btnLensZoomMoveTele1, btnLensZoomMoveTele2,
                                                    exposureSlider})
    w->setEnabled(e);
  setControlEnable(e);
  if (isCtrlEnable && !movie) setControlEnableByCommandStatus(popBtnAEMode->property("tag").toLongLong());
  setFocusButtonsEnable(e);
  // In priority mode 1 the release button simply follows e. In the other modes disabling leaves it
  // alone, and only enabling redraws it.
  if (kv && kv->GetAppCameraPriorityMode(0, 0) == 1) {
    btnRelease->SetEnabled(e);
  } else if (e) {
    // With the computer in charge the release button follows its own state: a property change that
    // came between this check's disabling and enabling found it off, and none may follow.
    changeReleseBtnImage();
  }
}

// Fewer than two items count as a placeholder for the current value and are replaced; a longer
// menu is taken for a loaded list, where only the selection moves. A lone "1/60" thus becomes
// "1/125", while a full list keeps its items.
void CameraControlsView::setCurrentPopupMenu(port::appkit::PopUpButton* popUp, const QString& title) {
  if (popUp->NumberOfItems() < 2) {
    popUp->RemoveAllItems();
    popUp->AddItem(title);
    popUp->SelectItemAtIndex(0);
    return;
  }
  popUp->SelectItemWithTitle(title);
}

// Unlike setCurrentPopupMenu, this goes by whether the title is present, so even a long list is
// dropped when it lacks the current mode.
void CameraControlsView::setCurrentPopupMenuForAEMode(port::appkit::PopUpButton* popUp, const QString& title) {
  if (popUp->IndexOfItemWithTitle(title) >= 0) {
    popUp->SelectItemWithTitle(title);
    return;
  }
  popUp->RemoveAllItems();
  popUp->AddItem(title);
  popUp->SelectItemAtIndex(0);
  popUp->CancelTracking();
}

void CameraControlsView::setCurrentPopupMenuForModeAndAEMode(port::appkit::PopUpButton* popUp, long mode, long aeMode) {
  // Has to match the tags made by applyAEModeMenu. Exposure modes stand in the menu itself only
  // for position 1, so mode 1 with exposure mode 3 looks for (1, 3); position 3 looks for (3, 0),
  // its exposure modes being in the submenu.
  const long value = KVTCtrlCamera::CombineModeAndAEModeValue(mode, mode == 1 ? aeMode : 0);
  if (popUp->SelectItemWithTag(value)) return;
  popUp->RemoveAllItems();
  // The item needs no title, since updateBtnAEMode shows the mode as a picture; its tag still
  // carries the value.
  popUp->AddItem(QString(), value);
  popUp->SelectItemAtIndex(0);
  popUp->CancelTracking();
}

void CameraControlsView::setCurrentPopupMenuForWB(port::appkit::PopUpButton* popUp, long mode, const QString& title) {
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool capsFromCamera = kv && kv->IsUseCameraCapInfoSupport();
  // A loaded list is kept and updated in place when the capabilities do not come from the camera.
  if (!capsFromCamera && popUp->NumberOfItems() > 1) {
    updateMenuForWB(mode, title);
    return;
  }
  if (capsFromCamera && isWBHoverShow) {
    // While isWBHoverShow is set the items are not rebuilt. At most the colour temperature entry
    // changes, from its general name to a value such as "5200K", and only if that mode is active
    // and a temperature above 0 is known.
    const int index = popUp->IndexOfItemWithTag(kWBColorTemp);
    if (index >= 0 && mode == kWBColorTemp && popUp->TitleOfItem(index) == ui::Text("KVCamera_WBMode_COLORTEMP") &&
        WBColorTempCurrentValue > 0)
      popUp->ItemAtIndex(index)->setText(QString("%1K").arg(WBColorTempCurrentValue));
    return;
  }
  // In the remaining cases the menu shrinks to the current mode, tagged with its value.
  popUp->RemoveAllItems();
  popUp->AddItem(title, mode);
  popUp->SelectItemAtIndex(0);
  popUp->CancelTracking();
}
