// The camera control panel's value pop-ups: their fillers, the refresh from the camera each time a
// menu opens and the reduction when it closes, and the two sliders' ranges. Names and values are
// used up to their common length only.
#include <QLabel>
#include <QWindow>
#include <algorithm>

#include "camctl/camera_controls_view.h"
#include "camctl/compensation_text.h"
#include "panel_lists.h"
#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "shell/ui_utility.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

// Fills the panel's pop-ups from the camera's lists of names and values and sets up the exposure
// and custom white balance sliders. MenuWillOpen sends most menus to refreshMenu, which notes the
// selection, reads the camera in Background and rebuilds the items in a posted step; MenuDidClose
// reduces or refills some of them afterwards. Item tags carry the camera values, and selections
// are mostly restored by tag. Rebuilding a list discards its items, so the shutter speed fillers
// first ask Unchanged whether that is needed. The capability flag of the camera decides in many
// places which filler runs.
constexpr long kCameraBusy = 0x1006;
// This value is left out of the focus menu on opening unless IsLiveviewSeanlessSupport holds, and
// it stands in for a missing selection when that menu closes.
constexpr long kFocusAFC = 0x8002;

using PopUp = port::appkit::PopUpButton;
using namespace camctl_lists;

// The list holds what the fillers would build from these names (an empty name makes no item, and a
// current value off the list may follow as its own last item), the current value among the tags. A
// refresh that finds it so leaves the list alone, so a menu the photographer holds open stays open.
bool Unchanged(const PopUp* popUp, const Names& names, const Values& values, long currentValue) {
  // More names than values makes the common length shorter than the names, and the list is then
  // treated as changed.
  const std::size_t n = Common(names, values);
  if (n != names.size() || popUp->IndexOfItemWithTag(currentValue) < 0) return false;
  const int count = popUp->NumberOfItems();
  int item = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (names[i].empty()) continue;
    // Tags alone are compared, so a name that changed while its value stayed the same does not
    // count as a change.
    if (item >= count || popUp->TagOfItem(item) != values[i]) return false;
    ++item;
  }
  // With names "a", "", "b" and values 1, 2, 3, the loop ends at item 2. Tags 1, 3 match exactly;
  // tags 1, 3, 9 match only if 9 is the current value.
  return item == count || (item + 1 == count && popUp->TagOfItem(item) == currentValue);
}

void AddItems(PopUp* popUp, const Names& names, const Values& values, port::appkit::MenuDelegate* delegate) {
  const std::size_t n = Common(names, values);
  for (std::size_t i = 0; i < n; ++i) {
    if (names[i].empty()) continue;
    popUp->AddItem(Q(names[i]), values[i]);
    popUp->SetMenuDelegate(delegate);
  }
}

}  // namespace

// An empty list of names leaves the menu without items. A curVal missing from the values leaves
// the selection as adding the items left it, unlike updateMenuForFocusMode, which passes on the
// negative index.
void CameraControlsView::updateMenu(PopUp* popUp, const Names& names, const Values& values, long curVal) {
  popUp->RemoveAllItems();
  if (names.empty()) return;
  const std::size_t n = Common(names, values);
  for (std::size_t i = 0; i < n; ++i)
    if (!names[i].empty()) popUp->AddItem(Q(names[i]), values[i]);
  for (std::size_t i = 0; i < n; ++i)
    if (values[i] == curVal) {
      popUp->SelectItemWithTag(curVal);
      return;
    }
}

void CameraControlsView::updateMenuForFocusMode(PopUp* popUp, const Names& names, const Values& values, long curVal) {
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool afc = kv && kv->IsLiveviewSeanlessSupport();
  popUp->RemoveAllItems();
  if (names.empty()) return;
  const std::size_t n = Common(names, values);
  for (std::size_t i = 0; i < n; ++i)
    if (!names[i].empty() && (afc || values[i] != kFocusAFC)) popUp->AddItem(Q(names[i]), values[i]);
  // If curVal was filtered out or is not in the list, the index is negative, and this file uses -1
  // to mean no selection.
  popUp->SelectItemAtIndex(popUp->IndexOfItemWithTag(curVal));
}

// There are three outcomes: a matching list is only reselected, a full list is rebuilt and
// enabled, and a current value without a list becomes one disabled item. With no current text the
// menu ends up empty and its enabled state is not touched, unless the list matched.
void CameraControlsView::setCameraValueInfosToPopUpButtonShutterSpeed(PopUp* popUp, const Names& names,
                                                                      const Values& values, const std::string& current,
                                                                      long currentValue,
                                                                      port::appkit::MenuDelegate* delegate) {
  if (Unchanged(popUp, names, values, currentValue)) {
    if (!current.empty()) popUp->SelectItemWithTitle(Q(current));
    popUp->SetEnabled(true);
    return;
  }
  popUp->RemoveAllItems();
  if (!names.empty() && !current.empty()) {
    AddItems(popUp, names, values, delegate);
    // A current value missing from the list gives no selection here, whereas the ForUpdate variant
    // adds an item for it.
    if (!popUp->SelectItemWithTag(currentValue)) popUp->SelectItemAtIndex(-1);
    popUp->SetEnabled(true);
  } else if (!current.empty()) {
    popUp->AddItem(Q(current), currentValue);
    popUp->SelectItemAtIndex(0);
    popUp->SetMenuDelegate(delegate);
    popUp->SetEnabled(false);
  }
}

void CameraControlsView::setCameraValueInfosToPopUpButtonShutterSpeedForUpdate(
    PopUp* popUp, const Names& names, const Values& values, const std::string& current, long currentValue,
    port::appkit::MenuDelegate* delegate) {
  if (Unchanged(popUp, names, values, currentValue) && !current.empty()) {
    popUp->SelectItemWithTag(currentValue);
    popUp->SetEnabled(true);
    return;
  }
  // The items are about to be removed, so an open menu is ended first; the early return above
  // spares a menu whose list still matches.
  popUp->CancelTracking();
  popUp->RemoveAllItems();
  if (!names.empty() && !current.empty()) {
    AddItems(popUp, names, values, delegate);
    // With values 1, 2 and current value 9 the tags become 1, 2, 9. Unchanged accepts that extra
    // last item, so the next update with the same data does not rebuild the list.
    if (!popUp->SelectItemWithTag(currentValue)) {
      popUp->AddItem(Q(current), currentValue);
      popUp->SelectItemWithTag(currentValue);
    }
    popUp->SetEnabled(true);
  } else if (!current.empty()) {
    popUp->AddItem(Q(current), currentValue);
    popUp->SelectItemAtIndex(0);
    popUp->SetMenuDelegate(delegate);
    popUp->SetEnabled(false);
  }
}

void CameraControlsView::MenuWillOpen(QMenu* menu) {
  if (menu == popBtnAEMode->Menu()) return aeModeMenuWillOpen();
  if (menu == popBtnWhitebalance->Menu()) return wbMenuWillOpen();
  for (CPopUpButton* popUp : {popBtnAperture, popBtnShutterSpeed, popBtnISO, popBtnFocusMode})
    if (popUp->Menu() == menu) {
      // The item count is taken now, before background work starts, and lets refreshMenu tell a
      // filled menu from an empty one when the camera is busy.
      refreshMenu(popUp, popUp->NumberOfItems());
      return;
    }
}

void CameraControlsView::refreshMenu(CPopUpButton* popUp, int itemCount) {
  enum Which { kAperture, kShutter, kISO, kFocus } which = popUp == popBtnAperture     ? kAperture
                                                          : popUp == popBtnShutterSpeed ? kShutter
                                                          : popUp == popBtnISO          ? kISO
                                                                                        : kFocus;
  const long previousTag = popUp->SelectedItem() ? popUp->SelectedItem()->data().toLongLong() : 0;
  // A tag of 0 can be a real value or the fallback above, so whether something was selected is
  // kept separately.
  const bool hadSelection = popUp->SelectedItem() != nullptr;
  Background([which, itemCount, previousTag, hadSelection](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    if (!kv) return;
    const bool capsFromCamera = kv->IsUseCameraCapInfoSupport();
    // Indexed by Which, so the keys must stay in the same order as that enum.
    static constexpr const char* kKeys[] = {"Aperture", "ShutterSpeed", "Sensitivity", "FocusMode"};
    if (which == kAperture && kv->IsPriorityModeIntegrationSupport() && !kv->IsLiveviewSeanlessSupport())
      kv->HideCameraMenu();
    // Aperture is refreshed either way, by one call or the other. The other three lists are
    // refreshed only when the camera supplies its capabilities.
    if (which == kAperture && !capsFromCamera) {
      c.updeteCameraCapsInfo(kKeys[which]);
    } else if (capsFromCamera) {
      // A busy camera leaves a list that has items as it is; an empty one is read again below.
      if (c.UpdateCameraCapsInfoIsControlCamera(kKeys[which]) == kCameraBusy && itemCount > 0) return;
    }
    Names names;
    Values values;
    std::string current;
    long currentValue = 0;
    switch (which) {
      case kAperture:
        names = c.GetApertureDeviceCapNames();
        values = c.GetApertureDeviceCapValues();
        current = c.GetApertureStr();
        currentValue = c.GetAperture();
        break;
      case kShutter:
        names = c.GetShutterSpeedDeviceCapNames(0);
        values = c.GetShutterSpeedDeviceCapValues(0);
        current = c.GetShutterSpeedStr();
        currentValue = c.GetShutterSpeed();
        break;
      case kISO:
        names = c.GetIsoSensitivityDeviceCapNames();
        values = c.GetIsoSensitivityDeviceCapValues();
        current = c.GetIsoSensitivityStr();
        currentValue = c.GetIsoSensitivity();
        break;
      case kFocus:
        names = c.GetFocusModeDeviceCapNames();
        values = c.GetFocusModeDeviceCapValues();
        current = c.GetFocusModeStr();
        currentValue = c.GetFocusMode();
        break;
    }
    const bool bulb = which == kShutter && c.IsBulbShootSupport();
    // Everything is captured by value, because the posted step can run after this background
    // function and its locals are gone.
    post([=](CameraControlsView& view) {
      const std::string bulbText = ui::Text("KVCamera_ShutterSpeed_BULB").toStdString();
      switch (which) {
        case kAperture: {
          PopUp* p = view.popBtnAperture;
          p->RemoveAllItems();
          if (names.empty()) {
            p->AddItem(Q(current), currentValue);
            p->SelectItemAtIndex(0);
          } else {
            // Every name makes an item here, an empty one too.
            const std::size_t n = Common(names, values);
            for (std::size_t i = 0; i < n; ++i) p->AddItem(Q(names[i]), values[i]);
            // The selection from before the opening is restored, not the value just read. If its
            // tag has left the list, the index is negative and nothing is selected.
            p->SelectItemAtIndex(hadSelection ? p->IndexOfItemWithTag(previousTag) : -1);
          }
          p->SetMenuDelegate(&view);
          break;
        }
        case kISO:
        case kFocus: {
          PopUp* p = which == kISO ? static_cast<PopUp*>(view.popBtnISO) : view.popBtnFocusMode;
          if (capsFromCamera && names.empty()) {
            p->RemoveAllItems();
            p->AddItem(Q(current), currentValue);
            p->SelectItemAtIndex(0);
          } else if (which == kISO) {
            updateMenu(p, names, values, previousTag);
          } else {
            view.updateMenuForFocusMode(p, names, values, previousTag);
          }
          p->SetMenuDelegate(&view);
          // The current value has no item to point at, so the open menu is ended and the selection
          // cleared instead of showing a different value as current.
          if (capsFromCamera && p->IndexOfItemWithTag(currentValue) < 0) {
            p->CancelTracking();
            p->SelectItemAtIndex(-1);
          }
          break;
        }
        case kShutter: {
          PopUp* p = view.popBtnShutterSpeed;
          if (capsFromCamera && names.empty()) {
            p->RemoveAllItems();
            p->AddItem(Q(current), currentValue);
            p->SelectItemAtIndex(0);
          } else if (bulb) {
            // Bulb is represented by tag -1 throughout this branch. Filling the menu first means
            // the capability filler finds a matching list if -1 is among the values, and then only
            // selects and enables.
            updateMenu(p, names, values, -1);
            if (capsFromCamera) {
              view.setCameraValueInfosToPopUpButtonShutterSpeed(p, names, values, bulbText, -1, &view);
            } else {
              UIUtility::setCameraValueInfosToPopUpButton(p, names, values, bulbText, -1, &view);
            }
          } else if (capsFromCamera) {
            view.setCameraValueInfosToPopUpButtonShutterSpeed(p, names, values, current, currentValue, &view);
          } else {
            updateMenu(p, names, values, previousTag);
          }
          p->SetMenuDelegate(&view);
          // This must be the same tag the branches above selected; checking currentValue in the
          // bulb case would look for the wrong item.
          const long shown = bulb ? -1 : currentValue;
          if (capsFromCamera && p->IndexOfItemWithTag(shown) < 0) {
            p->CancelTracking();
            p->SelectItemAtIndex(-1);
          }
          break;
        }
      }
    });
  });
}

// The colour temperature submenu is recognised by its parent, since it is not the menu of a pop-up
// button itself. These special menus are handled before the capability check.
void CameraControlsView::MenuDidClose(QMenu* menu) {
  if (menu == popBtnWhitebalance->Menu()) return wbMenuDidClose();
  if (port::appkit::PopUpItems::SupermenuOf(menu) == popBtnWhitebalance->Menu()) return DidCloseWBColorTempMenu();
  if (menu == popBtnAEMode->Menu()) return aeModeMenuDidClose();
  CKVCamera* kv = CKVCamera::GetInstance();
  const bool capsFromCamera = kv && kv->IsUseCameraCapInfoSupport();
  if (capsFromCamera) {
    if (menu == popBtnAperture->Menu()) UIUtility::setCameraValueInfosToPopUpButtonForClose(popBtnAperture, this);
    if (menu == popBtnFocusMode->Menu()) UIUtility::setCameraValueInfosToPopUpButtonForClose(popBtnFocusMode, this);
    return;
  }
  if (menu != popBtnFocusMode->Menu()) return;
  // The selection is read here, before the background work, because the widget belongs to the main
  // thread.
  const long selected = popBtnFocusMode->SelectedItem() ? popBtnFocusMode->SelectedItem()->data().toLongLong() : kFocusAFC;
  Background([selected](KVTCtrlCamera& c, const ViewPoster& post) {
    const Names names = c.GetFocusModeDeviceCapNames();
    const Values values = c.GetFocusModeDeviceCapValues();
    post([names, values, selected](CameraControlsView& view) {
      // This filler does not drop kFocusAFC, so that value can be selected again after a menu that
      // left it out.
      updateMenu(view.popBtnFocusMode, names, values, selected);
      view.popBtnFocusMode->SetMenuDelegate(&view);
    });
  });
}

void CameraControlsView::setCameraInfoToExposure() {
  Background([](KVTCtrlCamera& c, const ViewPoster& post) {
    const unsigned long index = c.GetEV(1);
    const unsigned long count = c.GetEVRangeMax(1) + 1;
    unsigned long min = 0, max = 0;
    c.GetEVRange(&min, &max, 1);
    const unsigned long fallback = c.GetEVForDefaultCaps();
    long value = 0;
    // The success flag travels with the value, so CompensationText can tell a failed read from a
    // compensation of 0.
    const bool read = c.GetEVValue(&value);
    const QString name = CompensationText(c.GetEVName(), read, value);
    // The model is asked here: before the camera object keeps the device information, asking
    // would call the camera from the main thread.
    CKVCamera* kv = CKVCamera::GetInstance();
    const bool drisk = kv && kv->IsDrisk();
    post([index, count, min, max, fallback, name, drisk](CameraControlsView& view) {
      view.exposureValue->setText(name);
      // An empty list answers an all-ones maximum, so its count wraps to 0.
      if (count < 2 || max < min || max > 1000) {
        // A maximum of 0 gives a count of 1 and also lands here. The range, the position and the
        // scale picture stay as they were.
        view.exposureSlider->setValue(static_cast<int>(fallback));
      } else {
        // The range has to come before the value, since a Qt slider clamps to the range in force:
        // with 0 to 10 still set, index 20 would become 10.
        view.exposureSlider->setRange(static_cast<int>(min), static_cast<int>(max));
        view.exposureSlider->setTickInterval(1);
        view.exposureSlider->setValue(static_cast<int>(index));
        view.matchExposureSliderCoodinate(drisk);
      }
      // Read back from the slider, so a clamped value is remembered as it is shown.
      view.prevExposureValue = view.exposureSlider->value();
    });
  });
}

void CameraControlsView::matchExposureSliderCoodinate(bool drisk) {
  // A widget may have no native window yet; the ratio then counts as 1.
  const bool retina = window() && window()->windowHandle() && window()->windowHandle()->devicePixelRatio() > 1.0;
  // On a display with ratio 2 the slider starts at 10 with drisk and at 4 without; at ratio 1 it
  // starts at 9 and 3.
  const int x = drisk ? (retina ? 10 : 9) : (retina ? 4 : 3);
  exposureSlider->setGeometry(x, 0, drisk ? 120 : 132, 18);
  exposureSliderBackImg->setPixmap(ui::Image(drisk ? "M_EV_SCALE3.png" : "M_EV_SCALE5.png"));
}

void CameraControlsView::setCameraInfoToCWBSize() {
  Background([](KVTCtrlCamera& c, const ViewPoster& post) {
    const long count = c.GetCustomWBSizeNum();
    long first = c.GetCustomWBSizeIndex(1);
    if (first < 0) first = 1;
    long size = c.GetCustomWBSize(c.GetWBMode());
    if (size < 0) size = 1;
    post([count, first, size](CameraControlsView& view) {
      view.cwbSlider->setTickInterval(1);
      // Taking the larger value keeps the range from turning upside down: a count of 0 with first
      // 1 gives 1 to 1.
      view.cwbSlider->setRange(static_cast<int>(first), static_cast<int>(std::max(first, count)));
      view.cwbSlider->setValue(static_cast<int>(size));
    });
  });
}
