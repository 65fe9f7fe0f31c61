// Which of the camera control panel's controls accept input: the panel's enable flag, the camera's
// function locks (from the last polled condition, no camera traffic), movie mode, the priority
// mode and, under shared control, whether the camera's dials hold a value.
#include <QLabel>

#include "camctl/camera_controls_view.h"
#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/ui_utility.h"

namespace {

// Turns the camera's overall function lock, its category locks and movie mode into the enabled
// state of the panel's widgets. IsAllLock folds the overall lock into a requested state, and
// IsCategoryLock looks up one row of CTRLPANEL_LOCKOBJ_LIST, so the LockRow numbers must follow
// that list's order. The setters for the value controls and for the focus and zoom buttons combine
// these answers. What has to be asked of the camera itself is read in Background and reaches the
// widgets through post, later than the call returns. Showing and hiding the panel writes many of
// the same widgets directly, so the most recent write wins.
enum LockRow {
  kLockAperture = 0,
  kLockApertureByMode = 1,
  kLockShutter = 2,
  kLockISO = 3,
  kLockExposure = 4,
  kLockAEAF1 = 5,
  kLockAEAF2 = 6,
  kLockWB = 7,
  kLockAF1 = 8,
  kLockAEAF3 = 9,
  kLockAF2 = 10,
  kLockAEMode = 11,
  kLockISO3 = 12,
  kLockExposure3 = 13,
  kLockWB3 = 14,
};

constexpr long kModeA = 3, kModeS = 4, kModeP = 6;
constexpr long kCameraPriority = 1, kComputerPriority = 2;
// Both ends belong to the range: 0x8008 and 0x800C pass the test in setControlEnable, 0x8007 and
// 0x800D do not.
constexpr long kWBCustomFirst = 0x8008, kWBCustomLast = 0x800C;

bool L(int row) { return CameraControlsView::IsCategoryLock(row); }
void Enable(bool enabled, QObject* control) { UIUtility::setEnableWithUITarget(enabled, control); }

}  // namespace

// The result is an enabled state, not a lock state: true goes in and false comes out while the
// overall lock is on. Without a camera instance the request passes through unchanged.
bool CameraControlsView::IsAllLock(bool enable) {
  CKVCamera* kv = CKVCamera::GetInstance();
  return kv && kv->IsFunctionAllLock() ? false : enable;
}

// An index outside the list and an absent camera both answer false, which callers take as "not
// locked", so the other conditions alone decide then.
bool CameraControlsView::IsCategoryLock(int index) {
  if (index < 0 || index >= static_cast<int>(CTRLPANEL_LOCKOBJ_LIST.size())) return false;
  CKVCamera* kv = CKVCamera::GetInstance();
  if (!kv) return false;
  const CATEGORY& row = CTRLPANEL_LOCKOBJ_LIST[static_cast<std::size_t>(index)];
  return kv->IsFunctionCategoryLock(std::string(row.name), row.mask);
}

void CameraControlsView::setControlEnable(bool enable) {
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool e = IsAllLock(enable) && !(kv && kv->IsMovieMode());
  Enable(e && !L(kLockAEMode), popBtnAEMode);
  Enable(e && !L(kLockShutter), popBtnShutterSpeed);
  Enable(e && !L(kLockAperture), popBtnAperture);
  // Two rows guard the same control and either one is enough to disable it; exposure and white
  // balance follow the same pattern.
  Enable(L(kLockISO) ? false : e && !L(kLockISO3), popBtnISO);
  Enable(L(kLockExposure) ? false : e && !L(kLockExposure3), exposureSlider);
  const bool wb = L(kLockWB) ? false : e && !L(kLockWB3);
  Enable(wb, popBtnWhitebalance);
  Enable(wb, btnWhiteBalanceTune);
  // Without custom white balance support the mode need not be read, so the slider is hidden at
  // once and no background work starts.
  if (!kv || !kv->IsCustomWB()) {
    Enable(false, btnCWB);
    Enable(false, cwbSlider);
    cwbSlider->hide();
    return;
  }
  // The enabled state e is the one worked out at the call, while movie mode is asked again here,
  // so a switch to movie made in between still disables the controls.
  Background([e](KVTCtrlCamera& c, const ViewPoster& post) {
    const long mode = c.GetWBMode();
    CKVCamera* camera = CKVCamera::GetInstance();
    const bool movie = camera && camera->IsMovieMode();
    post([e, mode, movie](CameraControlsView& view) {
      if (mode < kWBCustomFirst || mode > kWBCustomLast || movie) {
        Enable(false, view.btnCWB);
        Enable(false, view.cwbSlider);
        view.cwbSlider->hide();
        return;
      }
      // This sets the button from the locks first; state 1 then overrides it below, so the order
      // of the two matters.
      Enable(e, view.btnCWB);
      if (view.btnCWB->state() == 1) {
        // A measurement under way stays operable whatever the locks say.
        Enable(true, view.cwbSlider);
        Enable(true, view.btnCWB);
        view.cwbSlider->show();
      } else {
        Enable(false, view.cwbSlider);
        view.cwbSlider->hide();
      }
    });
  });
}

// Without shared control the widgets are set before this returns, from the mode and the locks
// alone. With it, the dial states are read in the background and the rest follows in the posted
// step. The ISO button is touched only on the shared path.
void CameraControlsView::setControlEnableByCommandStatus(long mode) {
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool e1 = IsAllLock(true);
  const bool shared = kv && kv->GetAppCameraPriorityMode(0, 0) == kCameraPriority && kv->IsPriorityModeIntegrationSupport();
  const bool drisk = kv && kv->IsDrisk();
  const bool notSharedExposure = L(kLockExposure) ? false : e1 && !L(kLockExposure3);
  if (!shared) {
    switch (mode) {
      case kModeA:
        popBtnShutterSpeed->SetEnabled(false);
        popBtnAperture->SetEnabled(e1 && !L(kLockApertureByMode));
        Enable(notSharedExposure, exposureSlider);
        return;
      case kModeS:
        popBtnShutterSpeed->SetEnabled(e1 && !L(kLockShutter));
        popBtnAperture->SetEnabled(false);
        Enable(notSharedExposure, exposureSlider);
        return;
      case kModeP:
        popBtnShutterSpeed->SetEnabled(false);
        popBtnAperture->SetEnabled(false);
        Enable(notSharedExposure, exposureSlider);
        return;
      default:
        popBtnShutterSpeed->SetEnabled(e1 && !L(kLockShutter));
        popBtnAperture->SetEnabled(e1 && !L(kLockApertureByMode));
        // In the modes handled by default, such a camera gets no exposure slider whatever the
        // locks say; the three named modes do not make this distinction.
        if (drisk) {
          exposureSlider->SetEnabled(false);
        } else {
          Enable(notSharedExposure, exposureSlider);
        }
        return;
    }
  }
  // Shared control: the camera's dials decide; read on a global queue, applied on main.
  if (mode == kModeA || mode == kModeP) popBtnShutterSpeed->SetEnabled(false);
  // The posted step leaves the shutter button alone in kModeA and both buttons alone in kModeP, so
  // these early calls are what disables them there.
  if (mode == kModeP) popBtnAperture->SetEnabled(false);
  // The order is shutter, aperture, exposure, ISO, and cs below uses the same indexes. Changing
  // one array means changing the other.
  const bool locks[4] = {L(kLockShutter), L(kLockApertureByMode), L(kLockExposure) || L(kLockExposure3),
                         L(kLockISO) || L(kLockISO3)};
  Background([mode, drisk, locks](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* camera = CKVCamera::GetInstance();
    const bool allLock = camera && camera->IsFunctionAllLock();
    // A category lock or the overall lock beats the dial. With locks[1] true and the aperture dial
    // answering true, cs[1] is still false.
    auto rule = [allLock](bool locked, bool dial) { return locked ? false : (allLock ? false : dial); };
    const bool cs[4] = {rule(locks[0], c.IsShutterSpeedCommandStatus()), rule(locks[1], c.IsApertureCommandStatus()),
                        rule(locks[2], c.IsEVCommandStatus()), rule(locks[3], c.IsIsoSensitivityCommandStatus())};
    // Zero counts as a sensitivity here, since the test is >= 0. The result matters only in the
    // default branch below, where it disables the exposure slider even if cs[2] is true.
    const bool fixedSensitivity = camera && camera->IsUseCameraCapInfoSupport() && c.GetIsoSensitivity() >= 0;
    post([mode, drisk, cs, fixedSensitivity](CameraControlsView& view) {
      view.popBtnISO->SetEnabled(cs[3]);
      switch (mode) {
        case kModeA:
          view.popBtnAperture->SetEnabled(cs[1]);
          Enable(cs[2], view.exposureSlider);
          return;
        case kModeS:
          view.popBtnShutterSpeed->SetEnabled(cs[0]);
          view.popBtnAperture->SetEnabled(false);
          Enable(cs[2], view.exposureSlider);
          return;
        case kModeP:
          Enable(cs[2], view.exposureSlider);
          return;
        default:
          view.popBtnShutterSpeed->SetEnabled(cs[0]);
          view.popBtnAperture->SetEnabled(cs[1]);
          if (drisk) {
            view.exposureSlider->SetEnabled(false);
          } else {
            Enable(fixedSensitivity ? false : cs[2], view.exposureSlider);
          }
          return;
      }
    });
  });
}

void CameraControlsView::setFocusButtonsEnable(bool enable) {
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool e = IsAllLock(enable) && !(kv && kv->IsMovieMode());
  const bool focusMode = kv && (kv->GetAppCameraPriorityMode(0, 0) == kComputerPriority || kv->IsLiveviewSeanlessSupport());
  Enable(focusMode && e && !L(kLockAperture), popBtnFocusMode);
  // isHidden reports the view's own hidden flag, so after setHideSetting these buttons stay
  // disabled until setShowSetting has shown the view again.
  const bool f = e && !cameraControlBaseView->isHidden() && !(kv && kv->IsDrisk());
  for (QObject* b : std::initializer_list<QObject*>{btnLensZoomToggle, btnMFMoveLeft3, btnMFMoveLeft2, btnMFMoveLeft1,
                                                    btnMFMoveRight1, btnMFMoveRight2, btnMFMoveRight3,
                                                    btnLensZoomMoveWide2, btnLensZoomMoveWide1, btnLensZoomMoveTele1,
                                                    btnLensZoomMoveTele2})
    Enable(f, b);
  Enable(L(kLockAF1) ? false : f && !L(kLockAF2), btnAF);
  KVTCtrlCamera* ctrl = camera();
  // When f is false the running direction is taken as 0, so both speed buttons get disabled even
  // if a zoom is in progress.
  const int running = f ? ctrl->GetLensZoomSpeedRunning() : 0;
  // The button of the direction zooming keeps its look while it is held.
  if (running != 1) Enable(f, btnLensZoomSpeedWide);
  if (running != 2) Enable(f, btnLensZoomSpeedTele);
  sliderLensZoomSpeed->SetEnabled(f);
  CButton* presets[] = {btnFS1, btnFS2, btnFS3};
  // Preset positions count from 1, so btnFS1 asks for position 1. With f false the position is not
  // asked for at all.
  for (int n = 0; n < 3; ++n) Enable(f && ctrl->IsPresetFocusPos(n + 1), presets[n]);
  for (CButton* b : {popBtnFS1, popBtnFS2, popBtnFS3}) Enable(f, b);
  const bool aeaf = L(kLockAEAF1) || L(kLockAEAF2) ? false : f && !L(kLockAEAF3);
  Enable(aeaf, btnAEL);
  Enable(aeaf, btnAFL);
  Enable(kv && kv->IsWBL() ? f : false, btnWBL);
  // Disabled buttons keep the on or off look they last had; the lock states are read only when the
  // buttons can be used.
  if (!f) return;
  Background([](KVTCtrlCamera& c, const ViewPoster& post) {
    const bool ae = c.IsAE_L_ON(), af = c.IsAF_L_ON(), wb = c.IsWB_L_ON();
    post([ae, af, wb](CameraControlsView& view) {
      view.btnAEL->setState(ae ? 1 : 0);
      view.btnAFL->setState(af ? 1 : 0);
      view.btnWBL->setState(wb ? 1 : 0);
    });
  });
}

// Only movie mode can overrule the request here; the function locks are not consulted, so they
// take effect through the other setters.
void CameraControlsView::setShowSetting(bool enable) {
  cameraControlBaseView->show();
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool s = kv && kv->IsMovieMode() ? false : enable;
  for (CButton* b : {btnAF, btnMFMoveLeft3, btnMFMoveLeft2, btnMFMoveLeft1, btnMFMoveRight1, btnMFMoveRight2,
                     btnMFMoveRight3, btnLensZoomMoveWide2, btnLensZoomMoveWide1, btnLensZoomMoveTele1,
                     btnLensZoomMoveTele2, btnRelease})
    b->SetEnabled(s);
  const int running = s ? camera()->GetLensZoomSpeedRunning() : 0;
  if (running != 1) btnLensZoomSpeedWide->SetEnabled(s);
  if (running != 2) btnLensZoomSpeedTele->SetEnabled(s);
  sliderLensZoomSpeed->SetEnabled(s);
  exposureSlider->SetEnabled(s);
  // The release button's picture and visibility follow once the shooting state is read.
  btnRelease->hide();
}

void CameraControlsView::setHideSetting() {
  isCtrlEnable = false;
  // Open menus are ended before the view that holds their buttons is hidden.
  for (port::appkit::PopUpButton* p : std::initializer_list<port::appkit::PopUpButton*>{
           popBtnAEMode, popBtnShutterSpeed, popBtnAperture, popBtnISO, popBtnWhitebalance, popBtnFocusMode})
    p->CancelTracking();
  closeWBShiftWindow();
  cameraControlBaseView->hide();
  // State 1 would make the posted step of setControlEnable show and enable the white balance
  // slider regardless of the locks, so it is cleared on hiding.
  btnCWB->setState(0);
  for (CButton* b : {btnAF, btnMFMoveLeft3, btnMFMoveLeft2, btnMFMoveLeft1, btnMFMoveRight1, btnMFMoveRight2,
                     btnMFMoveRight3, btnLensZoomMoveWide2, btnLensZoomMoveWide1, btnLensZoomMoveTele1,
                     btnLensZoomMoveTele2, btnRelease})
    b->SetEnabled(false);
  exposureSlider->SetEnabled(false);
  btnLensZoomToggle->setState(0);
  changeAFOperationPanel(false);
}
