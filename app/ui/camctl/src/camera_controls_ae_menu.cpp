// The exposure-mode pop-up's picture: the exposure mode's own, or on a dial model the dial
// position's, a custom position drawn over the exposure mode's base picture.
#include <QPainter>

#include "camctl/camera_controls_view.h"
#include "camctl/camera_panel_buttons.h"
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
