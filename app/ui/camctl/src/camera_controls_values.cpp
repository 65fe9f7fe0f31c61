// What the shooting panel does with a chosen value or a pressed operation button: the camera work
// goes to the controller on a global queue (it frames its writes with 105 and 106, which disable and
// re-enable the panel); the controls change on the main queue only.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include "camctl/camera_controls_view.h"
#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "panel_shortcuts.h"
#include "shell/c_button.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace {

constexpr long kFocusManual = 1;

// Gives 0 when nothing is selected or the item holds no number, which callers cannot tell from a
// real tag of 0.
long SelectedTag(const CPopUpButton* popUp) {
  const QAction* item = popUp->SelectedItem();
  return item ? static_cast<long>(item->data().toLongLong()) : 0;
}

}  // namespace

// Needs every control to exist already, so Build calls it after the four panels are built.
void CameraControlsView::connectValueActions() {
  popBtnAEMode->onItemPicked = [this](QAction* item) { didChangeAEValue(item); };
  popBtnShutterSpeed->onItemPicked = [this](QAction*) { didChangeSSValue(popBtnShutterSpeed); };
  popBtnAperture->onItemPicked = [this](QAction*) { didChangeApertureValue(popBtnAperture); };
  popBtnISO->onItemPicked = [this](QAction*) { didChangeISOValue(popBtnISO); };
  popBtnWhitebalance->onItemPicked = [this](QAction* item) { didPickWBItem(item); };
  popBtnFocusMode->onItemPicked = [this](QAction*) { didChangeFocusModeValue(popBtnFocusMode); };

  QObject::connect(btnCWB, &QPushButton::clicked, this, [this] { disPushBtnCWB(btnCWB); });
  cwbSlider->SetAction([this] { didChangeCWBSlider(cwbSlider); });

  // The sign carries the direction: left buttons step by 3, 2, 1, right buttons by -1, -2, -3, and
  // 0 stands for autofocus. The keyboard shortcuts pass focusOperation the same values.
  const std::pair<CButton*, int> focus[] = {{btnMFMoveLeft3, 3},  {btnMFMoveLeft2, 2},  {btnMFMoveLeft1, 1}, {btnAF, 0},
                                            {btnMFMoveRight1, -1}, {btnMFMoveRight2, -2}, {btnMFMoveRight3, -3}};
  for (const auto& [button, step] : focus)
    QObject::connect(button, &QPushButton::clicked, this, [this, step = step] { focusOperation(step); });
  const std::pair<CButton*, int> zoom[] = {{btnLensZoomMoveWide2, kLensZoomWideLarge},
                                           {btnLensZoomMoveWide1, kLensZoomWideSmall},
                                           {btnLensZoomMoveTele1, kLensZoomTeleSmall},
                                           {btnLensZoomMoveTele2, kLensZoomTeleLarge}};
  for (const auto& [button, level] : zoom)
    QObject::connect(button, &QPushButton::clicked, this, [this, level = level] { lensZoomStep(level); });

  CButton* goTo[] = {btnFS1, btnFS2, btnFS3};
  CButton* menus[] = {popBtnFS1, popBtnFS2, popBtnFS3};
  // Slots count from 1 because the controller is given these numbers, hence the minus one for the
  // arrays. The slot is captured by value, so each button keeps its own.
  for (int slot = 1; slot <= 3; ++slot) {
    QObject::connect(goTo[slot - 1], &QPushButton::clicked, this, [this, slot] { disPushBtnFS(slot); });
    QObject::connect(menus[slot - 1], &QPushButton::clicked, this, [this, slot] { didPushPopUpBtnFS(slot); });
  }
  for (CToggleButton* lock : {btnAEL, btnAFL, btnWBL})
    QObject::connect(lock, &QPushButton::clicked, this, [this, lock] { didPushLockButton(lock); });
}

// Selects the already selected index once more. A control that is not a pop-up button is ignored.
void CameraControlsView::setCurrentItem(QWidget* control) {
  if (auto* popUp = dynamic_cast<port::appkit::PopUpButton*>(control))
    popUp->SelectItemAtIndex(popUp->IndexOfSelectedItem());
}

void CameraControlsView::didChangeAEValue(QAction* item) {
  if (!item) return;
  setCurrentItem(popBtnAEMode);
  const long tag = static_cast<long>(item->data().toLongLong());
  CKVCamera* kv = CKVCamera::GetInstance();
  // With a mode dial, one tag carries two values, the shooting mode and the exposure mode, which
  // have to be taken apart before they are shown and sent. Otherwise the tag is the exposure mode
  // itself and goes with a fixed 1.
  if (kv && kv->IsModeDialSupport()) {
    const long mode = KVTCtrlCamera::SeparateModeValue(tag);
    const long aeMode = KVTCtrlCamera::SeparateAEModeValue(tag);
    // The button changes before the camera is asked, so the choice shows at once even if the write
    // takes a while.
    updateBtnAEMode(aeMode, mode);
    Background([mode, aeMode](KVTCtrlCamera& c, const ViewPoster&) { c.SetModeAndAEMode(mode, aeMode); });
    return;
  }
  updateBtnAEMode(tag, 1);
  Background([tag](KVTCtrlCamera& c, const ViewPoster&) { c.SetAEMode(tag, 1); });
}

void CameraControlsView::didChangeSSValue(CPopUpButton* sender) {
  setCurrentItem(sender);
  // The tag is read while the lambda is being made, on the calling thread, so the worker gets a
  // plain number and never touches the control. The aperture, ISO and white balance handlers do
  // the same.
  Background([v = SelectedTag(sender)](KVTCtrlCamera& c, const ViewPoster&) { c.SetShutterSpeed(v); });
}

void CameraControlsView::didChangeApertureValue(CPopUpButton* sender) {
  setCurrentItem(sender);
  Background([v = SelectedTag(sender)](KVTCtrlCamera& c, const ViewPoster&) { c.SetAperture(v); });
}

void CameraControlsView::didChangeISOValue(CPopUpButton* sender) {
  setCurrentItem(sender);
  Background([v = SelectedTag(sender)](KVTCtrlCamera& c, const ViewPoster&) { c.SetIsoSensitivity(v); });
}

void CameraControlsView::didChangeWBValue(CPopUpButton* sender) {
  setCurrentItem(sender);
  Background([v = SelectedTag(sender)](KVTCtrlCamera& c, const ViewPoster&) { c.SetWBMode(v); });
}

// Tells the two kinds of item apart by their parent: an action owned by the main menu is a mode,
// one owned by another object is a temperature. A null item falls through to the mode that is
// currently selected.
void CameraControlsView::didPickWBItem(QAction* item) {
  // A temperature from the colour-temperature submenu, or a mode of the menu itself.
  if (item && item->parent() != popBtnWhitebalance->Menu()) return SetSubMenuColorTempSetting(item);
  didChangeWBValue(popBtnWhitebalance);
}

void CameraControlsView::didChangeFocusModeValue(CPopUpButton* sender) {
  setCurrentItem(sender);
  const long focusMode = SelectedTag(sender);
  // The preset buttons follow the choice at once, without waiting for the camera to accept the
  // mode.
  setPresetFocusButtonsVisible(focusMode == kFocusManual);
  Background([focusMode](KVTCtrlCamera& c, const ViewPoster&) { c.SetFocusMode(focusMode); });
}

void CameraControlsView::setPresetFocusButtonsVisible(bool visible) {
  for (CButton* b : {btnFS1, btnFS2, btnFS3, popBtnFS1, popBtnFS2, popBtnFS3}) b->setVisible(visible);
}

void CameraControlsView::disPushBtnCWB(CToggleButton* sender) {
  const bool on = sender->state() == 1;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  const bool picking = liveview->m_bCWBOn.load();
  if (on && picking) {
    sender->setState(0);
    return;
  }
  if (!on && !picking) {
    sender->setState(1);
    return;
  }
  if (!on) {
    endCWB();
    return;
  }
  // Reached only with the button on and no picking under way. The flag and the slider are set
  // before the camera work is queued.
  liveview->m_bCWBButtonPushed = true;
  UIUtility::setEnableWithUITarget(true, cwbSlider);
  cwbSlider->show();
  Background([](KVTCtrlCamera& c, const ViewPoster& post) {
    c.CustomWB(c.GetWBMode(), true);
    // The outcome of CustomWB is read from live view's flag, not from a return value. If picking
    // did not begin, the button goes back to off; the slider's size is refreshed either way.
    const bool started = KVTCtrlLiveview::GetInstance()->m_bCWBOn.load();
    post([started](CameraControlsView& view) {
      if (!started) view.btnCWB->setState(0);
      view.setCameraInfoToCWBSize();
    });
  });
}

// The slider goes away at once. The camera is told afterwards, with the white balance mode it has
// when the worker runs.
void CameraControlsView::endCWB() {
  UIUtility::setEnableWithUITarget(false, cwbSlider);
  cwbSlider->hide();
  Background([](KVTCtrlCamera& c, const ViewPoster&) { c.CustomWB(c.GetWBMode(), false); });
}

void CameraControlsView::didChangeCWBSlider(port::appkit::Slider* sender) {
  // The size is copied from the slider here, while the mode is read later on the worker.
  Background([size = static_cast<long>(sender->value())](KVTCtrlCamera& c, const ViewPoster&) {
    c.SetCustomWBSize(c.GetWBMode(), size);
  });
}

// Shared by the panel's buttons and the shortcuts. Zero focuses automatically; other values move
// the focus by that signed step. The shortcut flag is cleared after a mouse click too, which lets
// both use one path.
void CameraControlsView::focusOperation(int step) {
  Background([step](KVTCtrlCamera& c, const ViewPoster&) {
    if (step == 0)
      c.AF();
    else
      c.MFMove(step);
    // Whether or not the camera took the step, the next shortcut may come.
    ClearPanelShortcutBusy();
  });
}

void CameraControlsView::lensZoomStep(int level) {
  Background([level](KVTCtrlCamera& c, const ViewPoster&) { c.LensZoomMove(static_cast<LensZoomLevel>(level)); });
}

void CameraControlsView::disPushBtnFS(int slot) {
  Background([slot](KVTCtrlCamera& c, const ViewPoster&) { c.SetPresetFocusPos(slot); });
}

void CameraControlsView::didPushPopUpBtnFS(int slot) {
  // popup returns immediately, so the menu has to live in a member; a local one would be destroyed
  // before the user could choose. The next press replaces it.
  presetMenu_ = std::make_unique<QMenu>();
  QAction* store = presetMenu_->addAction(ui::Text("CAMERA_CONTROL_FOCUS_POS_PRESET"));
  QObject::connect(store, &QAction::triggered, this, [this, slot] { didPresetPS(slot); });
  CButton* menus[] = {popBtnFS1, popBtnFS2, popBtnFS3};
  // The point at the button's left edge and full height, mapped to the screen, opens the menu
  // directly below the button.
  presetMenu_->popup(menus[slot - 1]->mapToGlobal(QPoint(0, menus[slot - 1]->height())));
}

void CameraControlsView::didPresetPS(int slot) {
  Background([slot](KVTCtrlCamera& c, const ViewPoster& post) {
    const bool stored = c.PresetFocusPos(slot);
    post([slot, stored](CameraControlsView& view) {
      CButton* goTo[] = {view.btnFS1, view.btnFS2, view.btnFS3};
      // The button that drives to the position is usable only if storing succeeded, so a failed
      // attempt disables it. The slot is checked before it is used as an index.
      if (slot >= 1 && slot <= 3) UIUtility::setEnableWithUITarget(stored, goTo[slot - 1]);
    });
  });
}

void CameraControlsView::didPushLockButton(CToggleButton* sender) {
  // The buttons' states follow the camera's answer (0x4001) on the next refresh.
  const int which = sender == btnAEL ? 0 : sender == btnAFL ? 1 : 2;
  Background([which](KVTCtrlCamera& c, const ViewPoster&) {
    if (which == 0)
      c.AE_L();
    else if (which == 1)
      c.AF_L();
    else
      c.WB_L();
  });
}
