// The exposure-mode pop-up: its picture (the exposure mode's own, or on a dial model the dial
// position's, a custom position drawn over the exposure mode's base picture) and its menu, which on a
// dial model names a position and an exposure mode in one value, a custom position's exposure modes
// in its submenu. Reads run on a global queue, the menu changes on the main queue.
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "camctl/camera_controls_view.h"
#include "panel_lists.h"
#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "shell/ui_utility.h"
#include "ui/images.h"

namespace {

// The plain and the base picture of an exposure mode (P, S, A, M); null for any other.
struct AEModePictures {
  const char* plain;
  const char* base;
};
AEModePictures PicturesOf(long aeMode) {
  switch (aeMode) {
    case 1: return {"M_MODE_M2", "M_MODE_M3"};
    case 3: return {"M_MODE_A2", "M_MODE_A3"};
    case 4: return {"M_MODE_S2", "M_MODE_S3"};
    case 6: return {"M_MODE_P2", "M_MODE_P3"};
    default: return {nullptr, nullptr};
  }
}

QString DialPicture(long mode) {
  if (mode >= 2 && mode <= 8) return QString("M_MODE_C%1").arg(mode - 1);
  switch (mode) {
    case 129: return "M_MODE_FILTER";
    case 177: return "M_MODE_SP";
    case 240: return "M_MODE_AUTO";
    default: return {};
  }
}

}  // namespace

void CameraControlsView::updateBtnAEMode(long aeMode, long mode) {
  const AEModePictures own = PicturesOf(aeMode);
  const QString dialName = DialPicture(mode);
  const QPixmap dial = ui::Image(dialName);
  QPixmap picture;
  QString name;
  if (!dial.isNull()) {
    const QPixmap base = mode >= 2 && mode <= 8 && own.base ? ui::Image(own.base) : QPixmap();
    if (!base.isNull()) {
      picture = base.copy();
      QPainter painter(&picture);
      painter.drawPixmap(QRect(QPoint(0, 0), dial.size()), dial);
      name = dialName + " over " + own.base;
    } else {
      picture = dial;
      name = dialName;
    }
  } else if (own.plain) {
    picture = ui::Image(own.plain);
    name = own.plain;
  }
  aeModePictureName_ = name;
  popBtnAEMode->setCurrentImage(picture);
}

namespace {

constexpr long kCameraBusy = 0x1006;
constexpr long kComputerPriority = 2;

using namespace camctl_lists;

// The dial's positions that carry exposure modes of their own: custom settings, filter, scene, auto.
bool IsDialPosition(long mode) { return (mode >= 2 && mode <= 8) || mode == 129 || mode == 177 || mode == 240; }

long Combine(long mode, long aeMode) { return KVTCtrlCamera::CombineModeAndAEModeValue(mode, aeMode); }

}  // namespace

void CameraControlsView::updateAEModeMenu(bool flag) {
  Background([flag](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    AEModeMenuSource s;
    s.aeNames = c.GetAEModeDeviceCapNames(flag ? 1 : 0);
    s.aeValues = c.GetAEModeDeviceCapValues(flag ? 1 : 0);
    s.aeMode = c.GetAEMode();
    s.dial = kv && kv->IsModeDialSupport();
    if (!s.dial) {
      if (s.aeNames.empty()) s.aeText = c.GetAEModeStr();
    } else {
      s.seamlessFromCamera = kv->IsReleaseSeamlessSupport() && kv->IsUseCameraCapInfoSupport();
      s.computerPriority = kv->GetAppCameraPriorityMode(0, 0) == kComputerPriority;
      s.modeNames = c.GetModeDeviceCapNames(0);
      s.modeValues = c.GetModeDeviceCapValues(0);
      s.mode = c.GetMode();
      if (s.aeNames.empty() || s.modeNames.empty()) {
        s.modeText = c.GetModeStr();
        s.aeText = c.GetAEModeStr();
      }
      kv->GetAllAEModeCaps(s.allAEValues, s.allAENames);
    }
    post([s](CameraControlsView& view) { view.applyAEModeMenu(s); });
  });
}

void CameraControlsView::applyAEModeMenu(const AEModeMenuSource& s) {
  CPopUpImageButton* p = popBtnAEMode;
  using PopUp = port::appkit::PopUpButton;
  if (!s.dial) {
    p->RemoveAllItems();
    if (s.aeNames.empty()) {
      p->AddItem(Q(s.aeText), s.aeMode);
      return;
    }
    const std::size_t n = Common(s.aeNames, s.aeValues);
    for (std::size_t i = 0; i < n; ++i) p->AddItem(Q(s.aeNames[i]), s.aeValues[i]);
    if (!p->SelectItemWithTag(s.aeMode)) p->SelectItemAtIndex(-1);
    return;
  }
  p->RemoveAllItems();
  if (s.aeNames.empty() || s.modeNames.empty()) {
    // Only the current position, with its exposure mode.
    if (s.mode == 1) {
      p->AddItem(Q(s.aeText), Combine(1, s.aeMode));
    } else if (IsDialPosition(s.mode)) {
      QAction* item = p->AddItem(Q(s.modeText), Combine(s.mode, 0));
      QAction* sub = PopUp::AddItemToMenu(p->AttachSubmenu(item), Q(s.aeText), Combine(s.mode, s.aeMode));
      sub->setCheckable(true);
      sub->setChecked(true);
    }
    return;
  }
  const bool a = s.seamlessFromCamera, b = s.computerPriority;
  long select = 0;
  const std::size_t modes = Common(s.modeNames, s.modeValues);
  for (std::size_t i = 0; i < modes; ++i) {
    const long m = s.modeValues[i];
    if (s.modeNames[i].empty() && m != 1) continue;
    if (!a && !b && m != s.mode) continue;
    if (m == 1) {
      // With the computer in charge the four exposure modes are offered whatever the camera lists.
      const bool all = b && !a;
      const Names& names = all ? s.allAENames : s.aeNames;
      const Values& values = all ? s.allAEValues : s.aeValues;
      const std::size_t n = Common(names, values);
      for (std::size_t k = 0; k < n; ++k) {
        const long e = values[k];
        if (names[k].empty() || (!a && !b && e != s.aeMode)) continue;
        p->AddItem(Q(names[k]), Combine(1, e));
        if (s.mode == 1 && e == s.aeMode) select = Combine(1, e);
      }
      continue;
    }
    if (!IsDialPosition(m)) continue;
    QAction* item = p->AddItem(Q(s.modeNames[i]), Combine(m, 0));
    if (m != s.mode) continue;
    select = Combine(m, 0);
    QMenu* submenu = p->AttachSubmenu(item);
    const std::size_t n = Common(s.aeNames, s.aeValues);
    for (std::size_t k = 0; k < n; ++k) {
      if (s.aeNames[k].empty()) continue;
      QAction* sub = PopUp::AddItemToMenu(submenu, Q(s.aeNames[k]), Combine(m, s.aeValues[k]));
      sub->setCheckable(true);
      sub->setChecked(s.aeValues[k] == s.aeMode);
    }
  }
  if (!p->SelectItemWithTag(select)) p->SelectItemAtIndex(-1);
}

void CameraControlsView::aeModeMenuWillOpen() {
  const int itemCount = popBtnAEMode->NumberOfItems();
  Background([itemCount](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    if (kv && kv->IsUseCameraCapInfoSupport()) {
      if (c.UpdateCameraCapsInfoIsControlCamera("AEMode") == kCameraBusy && itemCount > 0) return;
      if (kv->IsModeDialSupport() && c.UpdateCameraCapsInfoIsControlCamera("Mode") == kCameraBusy && itemCount > 0)
        return;
    }
    post([](CameraControlsView& view) { view.updateAEModeMenu(false); });
  });
}

void CameraControlsView::aeModeMenuDidClose() {
  CKVCamera* kv = CKVCamera::GetInstance();
  // The menu holds the full list only while it is open; the selected item alone keeps title and value.
  if (kv && kv->IsUseCameraCapInfoSupport()) UIUtility::setCameraValueInfosToPopUpButtonForClose(popBtnAEMode, this);
}
